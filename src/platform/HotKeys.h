#pragma once

#include <cstdint>
#include <functional>
#include <optional>

// Global hot keys, registered in their stored form: a macOS virtual key code
// (KeyCodeTable.h translates it) and a Carbon modifier mask (command 256,
// shift 512, option 2048, control 4096; see KeyCombo).
//
// Threads: main thread only; the handler runs on the main thread (see
// EventSource.h).

namespace corvella {

// Status codes; the numbers are fixed because logs print them.
enum class HotKeyStatus : std::int32_t {
    ok = 0,
    // The service cannot take the request at all (no connection to the
    // display server, or a handler that cannot be installed).
    notHandled = -9874,
    // The combination is held already: by another program, or by an earlier
    // registration of ours.
    alreadyTaken = -9878,
    // A key code without an entry in the key-code table, modifier bits other
    // than the four, or an unknown registration reference.
    invalid = -9879,
};

// Names one registration for unregistering.
struct HotKeyRef {
    std::uint64_t value = 0;

    friend bool operator==(const HotKeyRef&, const HotKeyRef&) = default;
};

struct HotKeyRegistration {
    HotKeyStatus status = HotKeyStatus::notHandled;
    std::optional<HotKeyRef> ref;  // present exactly when the status is ok
};

// Receives the signature and id of the registration whose combination was
// pressed: once per press, never for auto-repeat or synthetic key events.
using HotKeyHandler = std::function<void(std::uint32_t signature, std::uint32_t id)>;

// The four characters of a hot-key signature ("CRVL") as one number, the
// first character in the highest byte.
constexpr std::uint32_t fourCharCode(const char (&code)[5])
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        value = (value << 8) | static_cast<unsigned char>(code[i]);
    }
    return value;
}

class HotKeys {
public:
    virtual ~HotKeys() = default;

    // Installs the one handler of presses, replacing an earlier one; ok, or
    // notHandled when it cannot be installed (then no press is delivered).
    virtual HotKeyStatus installHandler(HotKeyHandler handler) = 0;
    // Removes the handler; registrations stay, but presses go nowhere. After
    // it returns the old handler is never called again.
    virtual void removeHandler() = 0;
    // Registers a combination, system-wide, under a signature and an id.
    // Registrations do not depend on the handler being installed.
    virtual HotKeyRegistration registerHotKey(std::uint32_t keyCode, std::uint32_t carbonModifiers,
                                              std::uint32_t signature, std::uint32_t id) = 0;
    // Gives a combination up; when it returns, other programs can take it.
    // ok, or invalid for an unknown or already removed reference.
    virtual HotKeyStatus unregisterHotKey(HotKeyRef ref) = 0;
};

} // namespace corvella
