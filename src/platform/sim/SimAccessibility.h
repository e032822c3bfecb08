#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/Accessibility.h"
#include "platform/Scheduler.h"
#include "platform/sim/SimulatedDesktop.h"

namespace corvella {

struct DesktopModel;

// Accessibility over the simulated desktop, answering as the X11 backend does.
// Every element call is logged, then checked in this order: its own arguments,
// trust (apiDisabled), an answering application (cannotComplete after the
// time-out), the names the element has (attributeUnsupported), a running
// application and a window element's window still open (invalidUIElement).
// Setting a messaging time-out asks nobody: it only checks its value.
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
    // A call's checks of its own, each a code when it refuses: `arguments`
    // before anything else, `names` once the application has answered.
    struct CallChecks {
        std::function<std::optional<AXError>(DesktopModel&)> arguments;
        std::function<std::optional<AXError>()> names;
    };

    // Logs the call and runs `operation` on the model when the element can be
    // reached, all under the lock; a time-out is waited out after unlocking.
    template <class Result, class Operation>
    Result elementCall(const AXElement& element, SimCall call, const CallChecks& checks, Operation operation);

    // Trust, then an answering application.
    static std::optional<Refusal> callRefusal(DesktopModel& model, const AXElement& element);
    // A running application, and a window element's window still open.
    static std::optional<AXError> elementRefusal(DesktopModel& model, const AXElement& element);

    std::shared_ptr<SimulatedDesktop> desktop_;
};

} // namespace corvella
