/*
 * Turns Carbon key codes and modifiers into X key grabs, and grabbed key presses into calls of one
 * handler. Registering translates the combination, refuses one already held here, grabs it on the
 * root window and records a binding; the router then passes events to consume, and handlePress
 * looks the binding up by keycode and modifiers. Grabbing and matching share numLockMask_, which
 * each grab reads afresh from the server. Handler and bindings are independent: removing the
 * handler leaves the keys grabbed.
 */
#include "platform/x11/X11HotKeys.h"

#include <algorithm>
#include <utility>

#include <xcb/xcb_keysyms.h>

#include "platform/KeyCodeTable.h"

namespace corvella::x11 {

namespace {

constexpr std::uint32_t carbonCommand = 256;
constexpr std::uint32_t carbonShift = 512;
constexpr std::uint32_t carbonOption = 2048;
constexpr std::uint32_t carbonControl = 4096;
constexpr xcb_keysym_t numLockKeysym = 0xFF7F;
constexpr std::uint16_t modifierBits = 0xFF;  // Shift, Lock, Control, Mod1 to Mod5

// The modifier bit the Num Lock key sets, from the server's modifier mapping.
std::uint16_t findNumLockMask(XcbConnection& connection)
{
    const Deadline deadline = deadlineAfter(defaultCallBound);
    const auto mapping = connection.await<xcb_get_modifier_mapping_reply_t>(
        xcb_get_modifier_mapping(connection.raw()).sequence, deadline);
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection.raw());
    if (!mapping || symbols == nullptr) {
        xcb_key_symbols_free(symbols);
        return 0;
    }
    // A separate allocation that ends in 0, so it outlives the symbol table freed on the next
    // line.
    XcbPointer<xcb_keycode_t> numLockKeys(xcb_key_symbols_get_keycode(symbols, numLockKeysym));
    xcb_key_symbols_free(symbols);
    if (!numLockKeys) {
        return 0;
    }
    const xcb_keycode_t* keycodes = xcb_get_modifier_mapping_keycodes(mapping.value.get());
    const int perModifier = mapping->keycodes_per_modifier;
    for (int modifier = 0; modifier < 8; ++modifier) {
        for (int k = 0; k < perModifier; ++k) {
            // The mapping is a flat table of eight rows, one per modifier bit, with 0 for an
            // unused slot. With 4 keycodes per modifier, Mod2 is row 4 and starts at index 16; Num
            // Lock found there gives 1 << 4 = 16.
            const xcb_keycode_t keycode = keycodes[modifier * perModifier + k];
            for (const xcb_keycode_t* numLock = numLockKeys.get(); keycode != 0 && *numLock != 0; ++numLock) {
                if (*numLock == keycode) {
                    return static_cast<std::uint16_t>(1u << modifier);
                }
            }
        }
    }
    return 0;
}

} // namespace

std::optional<std::uint16_t> x11Modifiers(std::uint32_t carbonModifiers)
{
    if ((carbonModifiers & ~(carbonCommand | carbonShift | carbonOption | carbonControl)) != 0) {
        return std::nullopt;
    }
    // Command with Shift, 256 + 512, becomes Mod4 | Shift = 64 + 1 = 65. No modifiers at all give
    // 0, which is a valid mask and not a failure.
    std::uint16_t mask = 0;
    mask |= (carbonModifiers & carbonControl) != 0 ? XCB_MOD_MASK_CONTROL : 0;
    mask |= (carbonModifiers & carbonOption) != 0 ? XCB_MOD_MASK_1 : 0;
    mask |= (carbonModifiers & carbonShift) != 0 ? XCB_MOD_MASK_SHIFT : 0;
    mask |= (carbonModifiers & carbonCommand) != 0 ? XCB_MOD_MASK_4 : 0;
    return mask;
}

X11HotKeys::X11HotKeys(std::shared_ptr<X11Context> context) : context_(std::move(context))
{
    context_->router.add(this);
}

X11HotKeys::~X11HotKeys()
{
    context_->router.remove(this);
    for (const Binding& binding : bindings_) {
        ungrab(binding);
    }
    // The ungrabs are only queued until a flush sends them.
    xcb_flush(context_->connections->main().raw());
}

HotKeyStatus X11HotKeys::installHandler(HotKeyHandler handler)
{
    if (!context_->connections->main().alive()) {
        return HotKeyStatus::notHandled;
    }
    handler_ = std::make_shared<HotKeyHandler>(std::move(handler));
    return HotKeyStatus::ok;
}

void X11HotKeys::removeHandler() { handler_.reset(); }

// Also refreshes numLockMask_, so grab must call this before it reads the member. Without a Num
// Lock key the mask is 0 and only Caps Lock is left in the result.
std::uint16_t X11HotKeys::lockMasks()
{
    numLockMask_ = findNumLockMask(context_->connections->main());
    return static_cast<std::uint16_t>(numLockMask_ | XCB_MOD_MASK_LOCK);
}

HotKeyRegistration X11HotKeys::registerHotKey(std::uint32_t keyCode, std::uint32_t carbonModifiers,
                                              std::uint32_t signature, std::uint32_t id)
{
    const auto keycode = KeyCodeTable::x11FromMac(keyCode);
    const auto modifiers = x11Modifiers(carbonModifiers);
    // An X keycode has 8 bits; without the range check the cast below would turn 256 into 0, which
    // means any key in a grab.
    if (!keycode || *keycode > 255 || !modifiers) {
        return HotKeyRegistration{HotKeyStatus::invalid, std::nullopt};
    }
    if (!context_->connections->main().alive()) {
        return HotKeyRegistration{HotKeyStatus::notHandled, std::nullopt};
    }
    Binding binding;
    binding.keycode = static_cast<xcb_keycode_t>(*keycode);
    binding.modifiers = *modifiers;
    binding.signature = signature;
    binding.id = id;
    // The server refuses only combinations held by other clients, so a duplicate of our own has to
    // be caught here. Otherwise two bindings would share one grab, and unregistering either would
    // release it for both.
    const bool held = std::any_of(bindings_.begin(), bindings_.end(), [&](const Binding& other) {
        return other.keycode == binding.keycode && other.modifiers == binding.modifiers;
    });
    if (held) {
        return HotKeyRegistration{HotKeyStatus::alreadyTaken, std::nullopt};
    }
    const HotKeyStatus status = grab(binding);
    if (status != HotKeyStatus::ok) {
        return HotKeyRegistration{status, std::nullopt};
    }
    // Refs count up from 1 and are not reused; a registration that failed uses none up.
    binding.ref = HotKeyRef{++lastRef_};
    bindings_.push_back(binding);
    return HotKeyRegistration{HotKeyStatus::ok, binding.ref};
}

// Grabs the combination with each mix of the lock keys; all or none.
HotKeyStatus X11HotKeys::grab(Binding& binding)
{
    XcbConnection& connection = context_->connections->main();
    const std::uint16_t locks = lockMasks();
    std::vector<xcb_void_cookie_t> cookies;
    // With modifiers 65, Num Lock on 16 and Caps Lock on 2, the masks are 65, 81, 67 and 83. The
    // search below drops repeats, so a Num Lock mask of 0 leaves just 65 and 67.
    for (const std::uint16_t lock : {std::uint16_t{0}, numLockMask_, std::uint16_t{XCB_MOD_MASK_LOCK}, locks}) {
        const auto mask = static_cast<std::uint16_t>(binding.modifiers | lock);
        if (std::find(binding.grabbedMasks.begin(), binding.grabbedMasks.end(), mask) == binding.grabbedMasks.end()) {
            binding.grabbedMasks.push_back(mask);
            cookies.push_back(xcb_grab_key_checked(connection.raw(), 0, connection.root(), mask, binding.keycode,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
    }
    HotKeyStatus status = HotKeyStatus::ok;
    // All grabs were sent before the first check, so the waits overlap. Every cookie is checked
    // even after a failure, and the first error decides the status.
    for (const xcb_void_cookie_t cookie : cookies) {
        XcbPointer<xcb_generic_error_t> error(xcb_request_check(connection.raw(), cookie));
        if (error && status == HotKeyStatus::ok) {
            // BadAccess: another client holds the combination.
            status = error->error_code == XCB_ACCESS ? HotKeyStatus::alreadyTaken : HotKeyStatus::notHandled;
        }
    }
    // On a broken connection the checks report no error, which would otherwise pass for success.
    if (!connection.alive()) {
        status = HotKeyStatus::notHandled;
    }
    if (status != HotKeyStatus::ok) {
        // Releases the grabs that succeeded; ungrabbing a refused one releases
        // nothing, since grabs belong to the client that made them.
        ungrab(binding);
        xcb_flush(connection.raw());
    }
    return status;
}

HotKeyStatus X11HotKeys::unregisterHotKey(HotKeyRef ref)
{
    const auto found =
        std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& binding) { return binding.ref == ref; });
    if (found == bindings_.end()) {
        return HotKeyStatus::invalid;
    }
    // Must come before the erase, which destroys the masks that ungrab reads.
    ungrab(*found);
    bindings_.erase(found);
    // A round trip: when it returns, the server has let the combination go.
    XcbConnection& connection = context_->connections->main();
    connection.await<xcb_get_input_focus_reply_t>(xcb_get_input_focus(connection.raw()).sequence,
                                                  deadlineAfter(defaultCallBound));
    return HotKeyStatus::ok;
}

// Uses the masks recorded when grabbing, so a Num Lock key that has since moved to another
// modifier does not matter. Only queues the requests; the callers flush or make a round trip.
void X11HotKeys::ungrab(const Binding& binding)
{
    XcbConnection& connection = context_->connections->main();
    for (const std::uint16_t mask : binding.grabbedMasks) {
        xcb_ungrab_key(connection.raw(), binding.keycode, connection.root(), mask);
    }
}

void X11HotKeys::consume(const xcb_generic_event_t& event)
{
    // Events that another client sent are not key presses of the user's.
    if ((event.response_type & 0x80) != 0) {
        return;
    }
    const std::uint8_t type = event.response_type & 0x7F;
    if (type == XCB_KEY_PRESS) {
        handlePress(reinterpret_cast<const xcb_key_press_event_t&>(event));
    } else if (type == XCB_KEY_RELEASE) {
        const auto& release = reinterpret_cast<const xcb_key_release_event_t&>(event);
        // X reports auto-repeat as pairs of release and press, so the filter needs the releases
        // and their server times as well as the presses.
        repeats_.release(release.detail, release.time);
    }
}

void X11HotKeys::handlePress(const xcb_key_press_event_t& event)
{
    if (!repeats_.press(event.detail, event.time)) {
        return;
    }
    // The state also carries pointer buttons above the low 8 bits, and the lock keys. With Num
    // Lock on 16, a state of 83 loses 16 and 2 and matches a binding for 65.
    const auto pressed = static_cast<std::uint16_t>(event.state & modifierBits & ~(XCB_MOD_MASK_LOCK | numLockMask_));
    const auto found = std::find_if(bindings_.begin(), bindings_.end(), [&](const Binding& binding) {
        return binding.keycode == event.detail && binding.modifiers == pressed;
    });
    if (found == bindings_.end() || !handler_) {
        return;
    }
    // The handler may replace or remove itself, or unregister this binding.
    const std::shared_ptr<HotKeyHandler> handler = handler_;
    const std::uint32_t signature = found->signature;
    const std::uint32_t id = found->id;
    (*handler)(signature, id);
}

} // namespace corvella::x11
