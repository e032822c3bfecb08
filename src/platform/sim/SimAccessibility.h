#pragma once

#include <memory>
#include <optional>

#include "platform/Accessibility.h"
#include "platform/Scheduler.h"
#include "platform/sim/SimulatedDesktop.h"

namespace corvella {

struct DesktopModel;

// Accessibility over the simulated desktop. Every element call is logged,
// then checked in this order: trust (apiDisabled), a running application
// (invalidUIElement), an answering application (cannotComplete after the
// time-out), a window element's window still open (invalidUIElement).
class SimAccessibility final : public Accessibility {
public:
    explicit SimAccessibility(std::shared_ptr<SimulatedDesktop> desktop);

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
    // The simulated desktop answers every call at once: a batch saves nothing.
    AXBatchScope beginBatch() override { return {}; }

    AXObserverCreation createObserver(std::int32_t pid, AXObserverCallback callback) override;
    AXError addNotification(AXObserverId observer, const AXElement& element, std::string_view notification) override;
    void destroyObserver(AXObserverId observer) override;

private:
    // Why an element call cannot go ahead; `timeout` is set for an application
    // that does not answer.
    struct Refusal {
        AXError code = AXError::failure;
        std::optional<Scheduler::Duration> timeout;
    };

    // Logs the call and runs `operation` on the model when the element can be
    // reached, all under the lock; a time-out is waited out after unlocking.
    // `check` runs first and may refuse with a code of its own.
    template <class Result, class Check, class Operation>
    Result elementCall(const AXElement& element, SimCall call, Check check, Operation operation);
    template <class Result, class Operation>
    Result elementCall(const AXElement& element, SimCall call, Operation operation);

    std::optional<Refusal> refusal(DesktopModel& model, const AXElement& element, bool messagesApplication) const;

    std::shared_ptr<SimulatedDesktop> desktop_;
};

} // namespace corvella
