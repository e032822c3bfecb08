/*
 * Turns each command a view sends into a line of text that tests can compare. Every override
 * passes its name and arguments to record(), which formats each argument with the text() overload
 * for its type, stores the finished line and then runs the test's callback. The overrides return
 * nothing and leave the store alone, so a view sees a change only if the callback makes one. A new
 * command needs an override here and, for a new argument type, a text() overload.
 */
#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "state/CorvellaActionDelegate.h"

namespace corvella::testing {

// Stands in for the controller behind a store: records every command as one
// line of text, "name(argument, argument)", so a test compares what a view
// sent in one expectation:
//
//     EXPECT_EQ(delegate.calls, (std::vector<std::string>{"triggerSelectGap(12)"}));
//
// Arguments print as plain text: numbers in their shortest exact form (0.55),
// booleans as true or false, enumerations by their raw values, hot-key
// actions by name, key combinations as KeyCombo(code, modifiers), texts
// unquoted, and an absent optional as none.
//
// `onCall`, when set, runs inside each command after it is recorded, as the
// controller's work would: a test changes the store there to see how a view
// copes with a command that changes what it shows.
class RecordingActionDelegate final : public CorvellaActionDelegate {
public:
    // In the order the commands arrived, across all kinds of command. Nothing here empties it, so
    // a test that wants only later commands has to clear it itself.
    std::vector<std::string> calls;
    // Receives the same text that was just added to `calls`, so a test can react to one command
    // and ignore the others.
    std::function<void(const std::string& call)> onCall;

    void tileNow() override { record("tileNow"); }
    // With no window given this records toggleZoom(none), and with window 12 toggleZoom(12), so a
    // test can tell the two requests apart.
    void toggleZoom(std::optional<std::uint32_t> windowID) override { record("toggleZoom", windowID); }
    void promoteWindow(std::optional<std::uint32_t> windowID) override { record("promoteWindow", windowID); }
    void rotateSlots() override { record("rotateSlots"); }
    void undoLastTile() override { record("undoLastTile"); }
    void triggerFocusWindow(std::uint32_t windowID) override { record("triggerFocusWindow", windowID); }
    void triggerSwapSlots(std::uint32_t dragged, std::uint32_t target) override
    {
        // Both arguments have the same type, so only their order in the text shows which was
        // dragged: (3, 5) and (5, 3) are different requests.
        record("triggerSwapSlots", dragged, target);
    }
    void requestAccess() override { record("requestAccess"); }

    void triggerSelectPreset(LayoutPreset preset) override { record("triggerSelectPreset", preset); }
    void triggerSelectGap(double gap) override { record("triggerSelectGap", gap); }
    void triggerSetOuterMarginLinked(bool linked) override { record("triggerSetOuterMarginLinked", linked); }
    void triggerSetOuterMargin(double margin) override { record("triggerSetOuterMargin", margin); }
    void triggerSetMainRatio(double ratio) override { record("triggerSetMainRatio", ratio); }
    void triggerChooseAutomaticDisplay() override { record("triggerChooseAutomaticDisplay"); }
    void triggerChoosePinnedDisplay(std::optional<std::string> uuid, std::string name) override
    {
        record("triggerChoosePinnedDisplay", uuid, name);
    }
    void triggerTogglePerDisplayProfile(bool enabled) override { record("triggerTogglePerDisplayProfile", enabled); }

    void triggerSetAppScopeMode(AppScopeMode mode) override { record("triggerSetAppScopeMode", mode); }
    void triggerApplyAppPreset(AppBundlePreset preset) override { record("triggerApplyAppPreset", preset); }
    void triggerToggleTerminal(std::string bundleID) override { record("triggerToggleTerminal", bundleID); }
    void triggerAddRunningApp(std::string name, std::string bundleID) override
    {
        record("triggerAddRunningApp", name, bundleID);
    }
    void triggerAddCustomTerminalApp() override { record("triggerAddCustomTerminalApp"); }
    void triggerRemoveCustomTerminalApp(std::string bundleID) override
    {
        record("triggerRemoveCustomTerminalApp", bundleID);
    }
    void triggerLaunchTerminal() override { record("triggerLaunchTerminal"); }

    void triggerSetAutomatic(bool automatic) override { record("triggerSetAutomatic", automatic); }
    void triggerSetLaunchAtLogin(bool enabled) override { record("triggerSetLaunchAtLogin", enabled); }
    void triggerSetViewMode(PopoverViewMode mode) override { record("triggerSetViewMode", mode); }
    void triggerSetShowStudioDrawer(bool shown) override { record("triggerSetShowStudioDrawer", shown); }
    void triggerSetMenuBarStyle(MenuBarIconStyle style) override { record("triggerSetMenuBarStyle", style); }
    void triggerSetShowMenuBarCount(bool shown) override { record("triggerSetShowMenuBarCount", shown); }
    void triggerSetShowHUDFeedback(bool shown) override { record("triggerSetShowHUDFeedback", shown); }
    void triggerSetShowSlotFlash(bool shown) override { record("triggerSetShowSlotFlash", shown); }
    void triggerCheckForUpdates() override { record("triggerCheckForUpdates"); }
    // Inside this body `tileNow` is the parameter, which hides the method of that name, so the
    // line records true or false.
    void triggerCompleteOnboarding(bool tileNow) override { record("triggerCompleteOnboarding", tileNow); }
    void triggerResetAllPreferences() override { record("triggerResetAllPreferences"); }
    void triggerTestHUD() override { record("triggerTestHUD"); }
    void triggerRelaunchApp() override { record("triggerRelaunchApp"); }

    void triggerSetShortcut(HotKeyAction action, KeyCombo combo) override
    {
        record("triggerSetShortcut", action, combo);
    }
    void triggerClearShortcut(HotKeyAction action) override { record("triggerClearShortcut", action); }
    void triggerResetShortcuts() override { record("triggerResetShortcuts"); }
    void triggerSetShortcutRecording(bool recording) override { record("triggerSetShortcutRecording", recording); }
    void triggerSetRaiseOnManualTile(bool raise) override { record("triggerSetRaiseOnManualTile", raise); }
    void triggerOpenSettings(std::optional<SettingsTab> tab) override { record("triggerOpenSettings", tab); }
    void triggerOpenOnboarding() override { record("triggerOpenOnboarding"); }
    void triggerOpenUpdateDownload(std::string url) override { record("triggerOpenUpdateDownload", url); }
    void triggerQuit() override { record("triggerQuit"); }

private:
    // Beware of passing a string literal to record() as an argument: a char pointer converts to
    // bool in preference to std::string, and would print as "true".
    static std::string text(bool value) { return value ? "true" : "false"; }
    // An argument of plain int matches neither this overload nor those for bool and double
    // exactly, and the call would be ambiguous, so integers have to arrive as this type.
    static std::string text(std::uint32_t value) { return std::to_string(value); }
    static std::string text(const std::string& value) { return value; }
    static std::string text(double value)
    {
        // Large enough for any double: the longest shortest form, such as
        // -2.2250738585072014e-308, has 24 characters. That is why the error code is not looked
        // at.
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
        // to_chars writes no terminating zero, so the string is built from the two ends. A whole
        // number gets no decimal point: a gap of 12.0 prints as "12", and 0.55 as "0.55".
        return std::string(buffer, end);
    }
    static std::string text(LayoutPreset value) { return std::string(rawValue(value)); }
    static std::string text(AppScopeMode value) { return std::string(rawValue(value)); }
    static std::string text(AppBundlePreset value) { return std::string(rawValue(value)); }
    static std::string text(PopoverViewMode value) { return std::string(rawValue(value)); }
    static std::string text(MenuBarIconStyle value) { return std::string(rawValue(value)); }
    static std::string text(SettingsTab value) { return std::string(rawValue(value)); }
    static std::string text(KeyCombo value)
    {
        // The comma here is part of one argument: a combination with code 15 and modifiers 256
        // prints as KeyCombo(15, 256) inside the command's own parentheses.
        return "KeyCombo(" + text(value.keyCode) + ", " + text(value.carbonModifiers) + ")";
    }
    static std::string text(HotKeyAction value)
    {
        // Without a default case, compilers can warn when a new action is not named here.
        switch (value) {
        case HotKeyAction::tile:
            return "tile";
        case HotKeyAction::zoom:
            return "zoom";
        case HotKeyAction::promote:
            return "promote";
        case HotKeyAction::rotate:
            return "rotate";
        case HotKeyAction::rotateCounterClockwise:
            return "rotateCounterClockwise";
        case HotKeyAction::cycleLayout:
            return "cycleLayout";
        case HotKeyAction::toggleAuto:
            return "toggleAuto";
        }
        // Reached only by a value with no case above. It prints the id, for example
        // HotKeyAction(9), so the recorded line still identifies the action.
        return "HotKeyAction(" + text(id(value)) + ")";
    }
    template <typename T>
    static std::string text(const std::optional<T>& value)
    {
        // A present value prints just as it would without the optional, through the overload for
        // its own type. A present text "none" therefore looks the same as an absent one.
        return value ? text(*value) : "none";
    }

    // Accepts any number of arguments. With none, the fold below does nothing and the line is the
    // name with empty parentheses, as in tileNow().
    template <typename... Arguments>
    void record(std::string_view name, const Arguments&... arguments)
    {
        std::string call(name);
        call += '(';
        // Empty before the first argument and ", " after it. The comma fold runs from left to
        // right, so triggerSwapSlots with 3 and 5 grows from "triggerSwapSlots(" to
        // "triggerSwapSlots(3", then "triggerSwapSlots(3, 5".
        std::string_view separator;
        ((call += separator, call += text(arguments), separator = ", "), ...);
        call += ')';
        // Stored before the callback runs, so a command sent from inside the callback is listed
        // after the one that caused it. The callback gets the local string, not the stored one, so
        // it may clear or extend `calls` freely.
        calls.push_back(call);
        // Calling an empty std::function throws, and most tests need no callback. One that sends
        // commands itself comes back through here and has to stop on its own.
        if (onCall) {
            onCall(call);
        }
    }
};

} // namespace corvella::testing
