/*
 * Implements the knobs that tests use to set up, change and read the simulated desktop. Plain
 * setters and getters do their work in the DesktopModel under one mutex. Knobs that fire events
 * work in two steps: under the lock they change state and collect the subscribers' tokens, then
 * they release it and call the subscribers through deliverEach. Hot keys follow the same pattern
 * with a single handler. The mutex is not recursive, so a callback run under it would deadlock as
 * soon as it called back into the desktop.
 */
#include "platform/sim/SimulatedDesktop.h"

#include <algorithm>
#include <utility>

#include "platform/sim/DesktopModel.h"

namespace corvella {

namespace {

// Calls each subscriber that is still subscribed when its turn comes, one at a
// time with the lock released, so a callback may unsubscribe itself or others
// and call back into the desktop. `find` gives a token's callback under the
// lock, or null when it is gone.
template <class Find, class... Arguments>
void deliverEach(std::mutex& mutex, DesktopModel& model, const std::vector<std::uint64_t>& tokens, Find find,
                 const Arguments&... arguments)
{
    // The tokens are a snapshot taken before delivery. With tokens {1, 2}, if callback 1 removes
    // 2, the lookup for 2 gives null and it is skipped; a subscriber added by callback 1 is not in
    // the list and waits for the next event.
    for (const std::uint64_t token : tokens) {
        // Declared outside the locked block so that the pointer outlives the lock. It also keeps
        // the callable alive while it runs, even when the callback unsubscribes itself.
        decltype(find(model, token)) callback;
        {
            const std::lock_guard lock(mutex);
            callback = find(model, token);
        }
        if (callback) {
            (*callback)(arguments...);
        }
    }
}

// Must be called with the lock held, since it walks a live map. Keys come out in the map's own
// order, which for a std::map is ascending, and that becomes the delivery order.
template <class Map>
std::vector<std::uint64_t> keysOf(const Map& map)
{
    std::vector<std::uint64_t> keys;
    keys.reserve(map.size());
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    return keys;
}

std::shared_ptr<const std::function<void()>> findPlain(
    const std::map<std::uint64_t, std::shared_ptr<const std::function<void()>>>& subscribers, std::uint64_t token)
{
    const auto found = subscribers.find(token);
    // Returns a shared pointer, not a reference into the map, so the caller may use it after the
    // lock is gone.
    return found != subscribers.end() ? found->second : nullptr;
}

// A registration on the application element covers all windows of that pid, while one on a window
// covers just that window. The name must match exactly in both cases.
bool registeredFor(const SimObserver& observer, const AXElement& window, std::string_view notification)
{
    // Id 0 with the window's pid forms the application element that registrations are compared
    // with.
    const AXElement application(AXElement::Kind::application, window.pid(), 0);
    return std::any_of(observer.registrations.begin(), observer.registrations.end(), [&](const auto& registration) {
        return registration.second == notification &&
               (registration.first == application || registration.first == window);
    });
}

} // namespace

SimulatedDesktop::SimulatedDesktop(VirtualClock* clock)
    : model_(std::make_unique<DesktopModel>()), clock_(clock)
{
}

// Defined here because the header only forward-declares DesktopModel, and unique_ptr needs the
// complete type to delete it.
SimulatedDesktop::~SimulatedDesktop() = default;

// Screens --------------------------------------------------------------------

void SimulatedDesktop::addScreen(Screen screen)
{
    const std::lock_guard lock(mutex_);
    model_->screens.push_back(std::move(screen));
}

void SimulatedDesktop::setScreens(std::vector<Screen> screens)
{
    const std::lock_guard lock(mutex_);
    model_->screens = std::move(screens);
}

// Applications ---------------------------------------------------------------

std::int32_t SimulatedDesktop::addApplication(SimApplicationSpec spec)
{
    const std::lock_guard lock(mutex_);
    return model_->addApplication(std::move(spec));
}

// Hands out a copy, so editing the result changes nothing until it is passed to setApplication.
SimApplicationSpec SimulatedDesktop::application(std::int32_t pid) const
{
    const std::lock_guard lock(mutex_);
    return model_->knownApplication(pid).spec;
}

void SimulatedDesktop::setApplication(std::int32_t pid, SimApplicationSpec spec)
{
    const std::lock_guard lock(mutex_);
    SimApplication& application = model_->runningApplication(pid);
    // Overrides whatever pid the caller filled in, so the spec can't disagree with the key it is
    // stored under. A spec built from scratch carries 0 here.
    spec.pid = pid;
    // Only the spec is replaced; the focused window and any read results set for the application
    // stay.
    application.spec = std::move(spec);
}

void SimulatedDesktop::setFrontmost(std::optional<std::int32_t> pid)
{
    const std::lock_guard lock(mutex_);
    if (!pid) {
        model_->frontmost.reset();
        return;
    }
    // Called only for its check: a pid that is not running throws here, before the frontmost
    // application is touched.
    model_->runningApplication(*pid);
    model_->makeFrontmost(*pid);
}

void SimulatedDesktop::setOwnBundleIdentifier(std::optional<std::string> identifier)
{
    const std::lock_guard lock(mutex_);
    model_->ownBundleIdentifier = std::move(identifier);
}

// Windows --------------------------------------------------------------------

std::uint32_t SimulatedDesktop::addWindow(SimWindowSpec spec)
{
    const std::lock_guard lock(mutex_);
    // Checked before a number is drawn, so a refused window uses none up.
    model_->runningApplication(spec.pid);
    const std::uint32_t number = model_->nextWindowNumber++;
    model_->windows.emplace(number,
                            SimWindow{.spec = std::move(spec), .open = true, .readResults = {}, .writeFaults = {}});
    // The start of the vector is the front of the stack: after adding 101 and then 102, it reads
    // 102, 101.
    model_->stack.insert(model_->stack.begin(), StackItem{number});
    return number;
}

SimWindowSpec SimulatedDesktop::window(std::uint32_t number) const
{
    const std::lock_guard lock(mutex_);
    return model_->knownWindow(number).spec;
}

void SimulatedDesktop::setWindow(std::uint32_t number, SimWindowSpec spec)
{
    const std::lock_guard lock(mutex_);
    SimWindow& window = model_->openWindow(number);
    // Keeps the original owner whatever the new spec says, so a window can't move to another
    // application.
    spec.pid = window.spec.pid;
    window.spec = std::move(spec);
}

void SimulatedDesktop::removeWindow(std::uint32_t number)
{
    const std::lock_guard lock(mutex_);
    SimWindow& window = model_->openWindow(number);
    // The entry stays in the map, marked closed, so windowElement and postWindowNotification can
    // still find the number afterwards.
    window.open = false;
    std::erase(model_->stack, StackItem{number});
    // The lookup succeeds even for a terminated owner, because postTermination only marks an
    // application as not running and keeps its entry.
    SimApplication& owner = model_->applications.at(window.spec.pid);
    // Without this the application would go on naming a closed window as its focused one. An owner
    // without a focused window compares unequal and is left alone.
    if (owner.focusedWindow == number) {
        owner.focusedWindow.reset();
    }
}

void SimulatedDesktop::raiseWindow(std::uint32_t number)
{
    const std::lock_guard lock(mutex_);
    // The result is unused; the call throws for an unknown or removed window before the stack
    // changes.
    model_->openWindow(number);
    model_->raise(number);
}

// Touches only the owner's record. Neither the stacking order nor the frontmost application
// follows, so a test that wants those calls raiseWindow and setFrontmost as well.
void SimulatedDesktop::setFocusedWindow(std::uint32_t number)
{
    const std::lock_guard lock(mutex_);
    const SimWindow& window = model_->openWindow(number);
    model_->applications.at(window.spec.pid).focusedWindow = number;
}

AXElement SimulatedDesktop::windowElement(std::uint32_t number) const
{
    const std::lock_guard lock(mutex_);
    return windowElementOf(model_->knownWindow(number).spec.pid, number);
}

void SimulatedDesktop::addListEntry(WindowListEntry entry)
{
    const std::lock_guard lock(mutex_);
    // The entry goes straight into the stack without drawing a window number or adding to the
    // windows map, so the knobs that take a number can't reach it.
    model_->stack.insert(model_->stack.begin(), StackItem{std::move(entry)});
}

// Faults ---------------------------------------------------------------------

void SimulatedDesktop::setWindowReadResult(std::uint32_t number, std::string attribute,
                                           std::optional<AXAttributeResult> result)
{
    const std::lock_guard lock(mutex_);
    AttributeResults& results = model_->knownWindow(number).readResults;
    // A result replaces an earlier one for the same attribute. Passing none removes it, which does
    // nothing if there was none.
    if (result) {
        results.insert_or_assign(std::move(attribute), std::move(*result));
    } else {
        results.erase(attribute);
    }
}

// Affects reads of the application element only; results for its windows are held per window and
// set through setWindowReadResult.
void SimulatedDesktop::setApplicationReadResult(std::int32_t pid, std::string attribute,
                                                std::optional<AXAttributeResult> result)
{
    const std::lock_guard lock(mutex_);
    AttributeResults& results = model_->knownApplication(pid).readResults;
    if (result) {
        results.insert_or_assign(std::move(attribute), std::move(*result));
    } else {
        results.erase(attribute);
    }
}

void SimulatedDesktop::failWindowWrites(std::uint32_t number, std::string attribute, AXError code,
                                        std::optional<std::size_t> times)
{
    const std::lock_guard lock(mutex_);
    auto& faults = model_->knownWindow(number).writeFaults;
    // An empty `times` compares unequal to 0, so "every write" falls through to the branch that
    // stores the fault.
    if (code == AXError::success || times == std::size_t{0}) {
        faults.erase(attribute);
    } else {
        // A second call for the same attribute replaces both code and count. After `times` 3 and
        // then 1, one failure remains, not four.
        faults.insert_or_assign(std::move(attribute), WriteFault{.code = code, .remaining = times});
    }
}

void SimulatedDesktop::setWindowListAvailable(bool available)
{
    const std::lock_guard lock(mutex_);
    model_->windowListAvailable = available;
}

// Trust ----------------------------------------------------------------------

void SimulatedDesktop::setTrusted(bool trusted)
{
    const std::lock_guard lock(mutex_);
    model_->trusted = trusted;
}

void SimulatedDesktop::postTrustChange(bool trusted)
{
    std::vector<std::uint64_t> tokens;
    {
        // Setting the flag and collecting the tokens under one lock means observers that read the
        // trust state find the new value. They are called even when the value did not change.
        const std::lock_guard lock(mutex_);
        model_->trusted = trusted;
        tokens = keysOf(model_->trustObservers);
    }
    deliverEach(mutex_, *model_, tokens,
                [](const DesktopModel& model, std::uint64_t token) { return findPlain(model.trustObservers, token); });
}

// Workspace events -----------------------------------------------------------

std::int32_t SimulatedDesktop::postLaunch(SimApplicationSpec spec)
{
    std::int32_t pid = 0;
    RunningApplication launched;
    {
        const std::lock_guard lock(mutex_);
        pid = model_->addApplication(std::move(spec));
        // The record is copied while the lock is held, because delivery runs without it and
        // callbacks may change the application meanwhile.
        launched = model_->record(model_->applications.at(pid));
    }
    postWorkspaceEvent(WorkspaceEvent::applicationLaunched, launched);
    return pid;
}

void SimulatedDesktop::postTermination(std::int32_t pid)
{
    RunningApplication terminated;
    {
        const std::lock_guard lock(mutex_);
        SimApplication& application = model_->runningApplication(pid);
        // The application is marked rather than erased, so its windows and later lookups by pid
        // still have an entry to refer to.
        application.running = false;
        std::erase(model_->workspaceOrder, pid);
        if (model_->frontmost == pid) {
            // No other application takes over: there is no frontmost one until a test or an
            // activation sets it.
            model_->frontmost.reset();
        }
        // Taken after the flag is cleared, so that the record sent to observers shows the
        // application as terminated.
        terminated = model_->record(application);
    }
    postWorkspaceEvent(WorkspaceEvent::applicationTerminated, terminated);
}

void SimulatedDesktop::postHide(std::int32_t pid)
{
    setHidden(pid, true, WorkspaceEvent::applicationHidden);
}

void SimulatedDesktop::postUnhide(std::int32_t pid)
{
    setHidden(pid, false, WorkspaceEvent::applicationUnhidden);
}

// Shared by postHide and postUnhide. It doesn't compare with the old value, so hiding a hidden
// application notifies again.
void SimulatedDesktop::setHidden(std::int32_t pid, bool hidden, WorkspaceEvent event)
{
    RunningApplication changed;
    {
        const std::lock_guard lock(mutex_);
        SimApplication& application = model_->runningApplication(pid);
        application.spec.hidden = hidden;
        changed = model_->record(application);
    }
    postWorkspaceEvent(event, changed);
}

// The model holds no state for this event, so nothing changes first, and the notification carries
// no application.
void SimulatedDesktop::postActiveSpaceChange()
{
    postWorkspaceEvent(WorkspaceEvent::activeSpaceChanged, std::nullopt);
}

void SimulatedDesktop::postScreenChange(std::vector<Screen> screens)
{
    // setScreens takes and releases the lock itself, so observers already see the new screens and
    // can query them.
    setScreens(std::move(screens));
    postWorkspaceEvent(WorkspaceEvent::screenParametersChanged, std::nullopt);
}

void SimulatedDesktop::postWorkspaceEvent(WorkspaceEvent event, std::optional<RunningApplication> application)
{
    std::vector<std::uint64_t> tokens;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& [token, subscriber] : model_->workspaceObservers) {
            // Only subscribers to this event are collected, so the others cost no lookup during
            // delivery.
            if (subscriber.event == event) {
                tokens.push_back(token);
            }
        }
    }
    // Built once and passed by const reference, so the observers all see the same notification.
    const WorkspaceNotification notification{.event = event, .application = std::move(application)};
    deliverEach(
        mutex_, *model_, tokens,
        [](const DesktopModel& model, std::uint64_t token) -> std::shared_ptr<const WorkspaceObserver> {
            const auto found = model.workspaceObservers.find(token);
            return found != model.workspaceObservers.end() ? found->second.observer : nullptr;
        },
        notification);
}

// Accessibility notifications ------------------------------------------------

void SimulatedDesktop::postWindowNotification(std::uint32_t number, std::string_view notification)
{
    std::vector<std::uint64_t> observers;
    // Gets its real value under the lock below. It is declared out here because the delivery needs
    // it once the lock is released.
    AXElement element(AXElement::Kind::window, 0, 0);
    {
        const std::lock_guard lock(mutex_);
        element = windowElementOf(model_->knownWindow(number).spec.pid, number);
        for (const auto& [id, observer] : model_->axObservers) {
            // An observer belongs to one pid, so one created for another application is passed
            // over whatever it registered.
            if (observer.pid == element.pid() && registeredFor(observer, element, notification)) {
                observers.push_back(id);
            }
        }
    }
    deliverEach(
        mutex_, *model_, observers,
        [](const DesktopModel& model, std::uint64_t id) -> std::shared_ptr<const AXObserverCallback> {
            const auto found = model.axObservers.find(id);
            // The string built for the call lives until deliverEach returns, so it stays valid for
            // every callback.
            return found != model.axObservers.end() ? found->second.callback : nullptr;
        },
        element, std::string(notification));
}

// Hot keys -------------------------------------------------------------------

void SimulatedDesktop::refuseHotKey(std::uint32_t keyCode, std::uint32_t carbonModifiers)
{
    const std::lock_guard lock(mutex_);
    // Refusals add up, and this knob has no counterpart that takes one back.
    model_->refusedHotKeys.emplace_back(keyCode, carbonModifiers);
}

void SimulatedDesktop::setHotKeyHandlerInstallFails(bool fails)
{
    const std::lock_guard lock(mutex_);
    model_->hotKeyHandlerInstallFails = fails;
}

bool SimulatedDesktop::pressHotKey(std::uint32_t keyCode, std::uint32_t carbonModifiers)
{
    // press() matches on key code and modifiers alone, so the zero signature and id are just
    // fillers; the handler receives those of the stored registration.
    return press({.keyCode = keyCode, .carbonModifiers = carbonModifiers, .signature = 0, .id = 0});
}

// Turns the id into its combination, then goes through press() like a real key press. The lock is
// released in between, so the registration is looked up again and the answer is false if it has
// gone by then. An unknown id answers false without pressing.
bool SimulatedDesktop::pressHotKeyId(std::uint32_t id)
{
    std::optional<SimHotKey> registration;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& entry : model_->hotKeys) {
            if (entry.second.id == id) {
                registration = entry.second;
                break;
            }
        }
    }
    return registration && press(*registration);
}

bool SimulatedDesktop::press(const SimHotKey& combination)
{
    std::shared_ptr<const HotKeyHandler> handler;
    std::optional<SimHotKey> registration;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& entry : model_->hotKeys) {
            if (entry.second.keyCode == combination.keyCode &&
                entry.second.carbonModifiers == combination.carbonModifiers) {
                registration = entry.second;
                break;
            }
        }
        // Copying the shared pointer keeps the handler alive for the call below, even if it is
        // uninstalled as soon as the lock is released.
        handler = model_->hotKeyHandler;
    }
    // Both are needed: a registered combination without a handler, or a handler without a matching
    // registration, counts as not delivered.
    if (!registration || !handler) {
        return false;
    }
    (*handler)(registration->signature, registration->id);
    return true;
}

std::vector<SimHotKey> SimulatedDesktop::hotKeyRegistrations() const
{
    const std::lock_guard lock(mutex_);
    std::vector<SimHotKey> registrations;
    for (const auto& entry : model_->hotKeys) {
        registrations.push_back(entry.second);
    }
    return registrations;
}

bool SimulatedDesktop::hotKeyHandlerInstalled() const
{
    const std::lock_guard lock(mutex_);
    return model_->hotKeyHandler != nullptr;
}

// Workspace services ---------------------------------------------------------

void SimulatedDesktop::addInstalledApplication(std::string bundleIdentifier, InstalledApplication application)
{
    const std::lock_guard lock(mutex_);
    // Adding the same identifier again replaces the earlier entry.
    model_->installedApplications.insert_or_assign(std::move(bundleIdentifier), std::move(application));
}

void SimulatedDesktop::addApplicationOnDisk(std::string path, ApplicationDescription description)
{
    const std::lock_guard lock(mutex_);
    model_->applicationsOnDisk.insert_or_assign(std::move(path), std::move(description));
}

void SimulatedDesktop::setOpenedURLSchemes(std::vector<std::string> schemes)
{
    const std::lock_guard lock(mutex_);
    model_->openedURLSchemes = std::move(schemes);
}

void SimulatedDesktop::setNewInstanceStarts(bool starts)
{
    const std::lock_guard lock(mutex_);
    model_->newInstanceStarts = starts;
}

// Small services -------------------------------------------------------------

void SimulatedDesktop::setLoginItemStatus(LoginItemStatus status)
{
    const std::lock_guard lock(mutex_);
    model_->loginItemStatus = status;
}

void SimulatedDesktop::setLoginItemFailure(std::optional<std::string> errorMessage)
{
    const std::lock_guard lock(mutex_);
    model_->loginItemFailure = std::move(errorMessage);
}

void SimulatedDesktop::setPrefersReducedMotion(bool prefers)
{
    const std::lock_guard lock(mutex_);
    model_->prefersReducedMotion = prefers;
}

// Unlike the trust change, this alters no state; the observers are simply called in token order.
void SimulatedDesktop::postOutsidePress()
{
    std::vector<std::uint64_t> tokens;
    {
        const std::lock_guard lock(mutex_);
        tokens = keysOf(model_->outsidePressObservers);
    }
    deliverEach(mutex_, *model_, tokens, [](const DesktopModel& model, std::uint64_t token) {
        return findPlain(model.outsidePressObservers, token);
    });
}

// Call log -------------------------------------------------------------------

std::vector<SimCall> SimulatedDesktop::callLog() const
{
    const std::lock_guard lock(mutex_);
    // Returns a copy, so calls logged later don't appear in a log the test already holds.
    return model_->calls;
}

std::vector<SimCall> SimulatedDesktop::callLog(SimCallKind kind) const
{
    const std::lock_guard lock(mutex_);
    std::vector<SimCall> calls;
    std::copy_if(model_->calls.begin(), model_->calls.end(), std::back_inserter(calls),
                 [kind](const SimCall& call) { return call.kind == kind; });
    return calls;
}

std::size_t SimulatedDesktop::callCount(SimCallKind kind) const
{
    const std::lock_guard lock(mutex_);
    // Counts in place, which spares copying the calls as callLog(kind) would.
    return static_cast<std::size_t>(std::count_if(model_->calls.begin(), model_->calls.end(),
                                                  [kind](const SimCall& call) { return call.kind == kind; }));
}

// Failed writes are included, since calls are logged whatever they answered; use window() to see
// what took effect. A call without a window number never equals `number` and drops out.
std::vector<SimCall> SimulatedDesktop::writesTo(std::uint32_t number) const
{
    const std::lock_guard lock(mutex_);
    std::vector<SimCall> writes;
    std::copy_if(model_->calls.begin(), model_->calls.end(), std::back_inserter(writes), [number](const SimCall& call) {
        return call.kind == SimCallKind::attributeWrite && call.window == number;
    });
    return writes;
}

// Empties the log only. Windows, faults and observers stay, so a test can clear it after its setup
// and then check just the calls that follow.
void SimulatedDesktop::clearCallLog()
{
    const std::lock_guard lock(mutex_);
    model_->calls.clear();
}

} // namespace corvella
