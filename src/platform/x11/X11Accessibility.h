/*
 * Declares the X11 side of the platform's accessibility interface. The object keeps no state of
 * its own besides a share of the context, where connections, timeouts, batches and observers live,
 * so instances built on the same context see the same registrations and timeouts.
 */
#pragma once

#include <memory>

#include "platform/Accessibility.h"
#include "platform/x11/X11Context.h"

namespace corvella::x11 {

// Accessibility over EWMH: an application element per process that owns
// client windows, a window element per client window (named by its id).
class X11Accessibility final : public Accessibility {
public:
    // The context must not be null, as the methods dereference it without a check.
    explicit X11Accessibility(std::shared_ptr<X11Context> context) : context_(std::move(context)) {}

    bool isTrusted() override;
    bool isTrustedWithPrompt() override;
    ObserverToken addTrustChangedObserver(std::function<void()> callback) override;
    void removeTrustChangedObserver(ObserverToken token) override;

    AXElement applicationElement(std::int32_t pid) override;
    AXError setMessagingTimeout(const AXElement& element, double seconds) override;
    AXAttributeResult attributeValue(const AXElement& element, std::string_view attribute) override;
    AXSettableResult isAttributeSettable(const AXElement& element, std::string_view attribute) override;
    AXError setAttributeValue(const AXElement& element, std::string_view attribute, const AXValue& value) override;
    AXError performAction(const AXElement& element, std::string_view action) override;
    AXWindowNumberResult windowNumber(const AXElement& element) override;
    AXBatchScope beginBatch() override;

    AXObserverCreation createObserver(std::int32_t pid, AXObserverCallback callback) override;
    AXError addNotification(AXObserverId observer, const AXElement& element, std::string_view notification) override;
    void destroyObserver(AXObserverId observer) override;

private:
    // Shared and not owned alone, because the scope returned by beginBatch keeps a copy and may
    // outlive this object.
    std::shared_ptr<X11Context> context_;
};

} // namespace corvella::x11
