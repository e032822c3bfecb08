/*
 * Keeps the platform's hot-key registrations in step with the last bindings given, and routes
 * presses through one shared handler to onAction_. Each registration carries the action's id,
 * which dispatch turns back into the action. bindings_ survives suspension and unregistering, so
 * resume can simply run install again.
 */
#include "windows/HotKeyManager.h"

#include "platform/PlatformWords.h"
#include "windows/Logging.h"

namespace corvella {

namespace {

constexpr std::uint32_t hotKeySignature = fourCharCode("CRVL");

} // namespace

HotKeyManager::HotKeyManager(HotKeys& hotKeys, ActionCallback onAction)
    : hotKeys_(hotKeys), onAction_(std::move(onAction))
{
}

HotKeyManager::~HotKeyManager()
{
    unregisterAll();
    removeHandler();
}

void HotKeyManager::install(const HotKeyBindings& bindings)
{
    // Stored before the suspension check, so that resume picks up bindings that arrived meanwhile.
    // When resume passes bindings_ itself, this is a harmless self-assignment.
    bindings_ = bindings;
    unregisterAll();
    if (suspended_) {
        return;
    }
    installHandlerIfNeeded();
    failedActions_.clear();
    // Walking the fixed action list rather than the map gives the registration order and skips
    // actions without a binding.
    for (const HotKeyAction action : allHotKeyActions()) {
        const auto binding = bindings.find(action);
        if (binding != bindings.end()) {
            registerHotKey(action, binding->second.keyCode, binding->second.carbonModifiers);
        }
    }
}

void HotKeyManager::suspend()
{
    suspended_ = true;
    unregisterAll();
}

void HotKeyManager::resume()
{
    if (suspended_) {
        // Cleared first, since install would otherwise return before registering anything.
        suspended_ = false;
        install(bindings_);
    }
}

void HotKeyManager::unregisterAll()
{
    for (const auto& [action, ref] : refs_) {
        hotKeys_.unregisterHotKey(ref);
    }
    refs_.clear();
}

void HotKeyManager::removeHandler()
{
    if (handlerInstalled_) {
        hotKeys_.removeHandler();
        handlerInstalled_ = false;
    }
}

std::set<HotKeyAction> HotKeyManager::registeredActions() const
{
    std::set<HotKeyAction> actions;
    for (const auto& [action, ref] : refs_) {
        actions.insert(action);
    }
    return actions;
}

void HotKeyManager::installHandlerIfNeeded()
{
    if (handlerInstalled_) {
        return;
    }
    // The signature is not checked: only our registrations reach this handler.
    const HotKeyStatus status =
        hotKeys_.installHandler([this](std::uint32_t, std::uint32_t hotKeyID) { dispatch(hotKeyID); });
    if (status != HotKeyStatus::ok) {
        qCCritical(hotkeyLog, "%s failed: %d", platformWord(PlatformWord::hotKeyHandlerCall), static_cast<int>(status));
        return;
    }
    // Set only on success, so after a failure the next install tries again.
    handlerInstalled_ = true;
}

void HotKeyManager::registerHotKey(HotKeyAction action, std::uint32_t keyCode, std::uint32_t modifiers)
{
    const HotKeyRegistration registration = hotKeys_.registerHotKey(keyCode, modifiers, hotKeySignature, id(action));
    // A status of ok without a reference is also recorded as failed, since there would be nothing
    // to unregister later.
    if (registration.status == HotKeyStatus::ok && registration.ref) {
        refs_[action] = *registration.ref;
        return;
    }
    failedActions_.insert(action);
    qCCritical(hotkeyLog, "%s failed for action %u: %d", platformWord(PlatformWord::hotKeyRegistrationCall), id(action),
               static_cast<int>(registration.status));
}

void HotKeyManager::dispatch(std::uint32_t hotKeyID)
{
    // Ids outside the known actions are ignored.
    if (const auto action = hotKeyActionFromRawValue(hotKeyID)) {
        onAction_(*action);
    }
}

} // namespace corvella
