/*
 * Keeps hot-key registrations and the single handler in the desktop's model. Registering logs the
 * request, validates the key and modifiers, looks for a clash and then stores the combination
 * under a fresh reference, which unregistering later uses to find it. Each step runs under the
 * desktop's lock. The handler is only stored or dropped here, never called, and registering does
 * not require one.
 */
#include "platform/sim/SimHotKeys.h"

#include <algorithm>
#include <utility>

#include "platform/KeyCodeTable.h"
#include "platform/sim/DesktopModel.h"

namespace corvella {

namespace {

// Command, shift, option and control.
constexpr std::uint32_t carbonModifierBits = 256 | 512 | 2048 | 4096;

bool isTaken(const DesktopModel& model, const SimHotKey& asked)
{
    // Signature and id are left out on purpose of the comparison: the same keys under another id
    // still count as taken.
    const auto combination = std::pair(asked.keyCode, asked.carbonModifiers);
    const bool refused = std::find(model.refusedHotKeys.begin(), model.refusedHotKeys.end(), combination) !=
                         model.refusedHotKeys.end();
    return refused || std::any_of(model.hotKeys.begin(), model.hotKeys.end(), [&](const auto& entry) {
               return std::pair(entry.second.keyCode, entry.second.carbonModifiers) == combination;
           });
}

} // namespace

SimHotKeys::SimHotKeys(std::shared_ptr<SimulatedDesktop> desktop)
    : desktop_(std::move(desktop))
{
}

HotKeyStatus SimHotKeys::installHandler(HotKeyHandler handler)
{
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        // A failed install also drops the handler that was there before, so the caller is left
        // with none.
        if (model.hotKeyHandlerInstallFails) {
            model.hotKeyHandler.reset();
            return HotKeyStatus::notHandled;
        }
        // Replaces an earlier handler; there is one for all hot keys.
        model.hotKeyHandler = std::make_shared<const HotKeyHandler>(std::move(handler));
        return HotKeyStatus::ok;
    });
}

void SimHotKeys::removeHandler()
{
    DesktopAccess::locked(*desktop_, [](DesktopModel& model) { model.hotKeyHandler.reset(); });
}

HotKeyRegistration SimHotKeys::registerHotKey(std::uint32_t keyCode, std::uint32_t carbonModifiers,
                                              std::uint32_t signature, std::uint32_t id)
{
    const SimHotKey asked{.keyCode = keyCode, .carbonModifiers = carbonModifiers, .signature = signature, .id = id};
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        model.log({.kind = SimCallKind::hotKeyRegistration, .hotKey = asked});
        // The four allowed bits add up to 6912. Modifiers of 768 (256 + 512) leave nothing outside
        // that mask and pass, while 1280 (1024 + 256) leaves 1024 and is invalid. Zero modifiers
        // pass as well.
        if (!KeyCodeTable::evdevFromMac(keyCode) || (carbonModifiers & ~carbonModifierBits) != 0) {
            return HotKeyRegistration{.status = HotKeyStatus::invalid, .ref = std::nullopt};
        }
        if (isTaken(model, asked)) {
            return HotKeyRegistration{.status = HotKeyStatus::alreadyTaken, .ref = std::nullopt};
        }
        // Drawn only on success, and unregistering does not give the number back, so an old
        // reference does not come to mean a newer hot key.
        const std::uint64_t ref = model.nextHotKeyRef++;
        model.hotKeys.emplace(ref, asked);
        return HotKeyRegistration{.status = HotKeyStatus::ok, .ref = HotKeyRef{ref}};
    });
}

HotKeyStatus SimHotKeys::unregisterHotKey(HotKeyRef ref)
{
    return DesktopAccess::locked(*desktop_, [&](DesktopModel& model) {
        const auto found = model.hotKeys.find(ref.value);
        if (found == model.hotKeys.end()) {
            // An unknown reference is logged without a hot key, as there is none to describe.
            model.log({.kind = SimCallKind::hotKeyUnregistration});
            return HotKeyStatus::invalid;
        }
        // Logged before the erase, which would invalidate the entry being copied.
        model.log({.kind = SimCallKind::hotKeyUnregistration, .hotKey = found->second});
        model.hotKeys.erase(found);
        return HotKeyStatus::ok;
    });
}

} // namespace corvella
