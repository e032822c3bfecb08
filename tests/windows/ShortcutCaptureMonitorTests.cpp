/*
 * Sends key events through a Qt application and checks what ShortcutCaptureMonitor makes of them.
 * While it records, presses are kept from the receiver: a decisive one yields a capture, a clear
 * or a cancel, and an unusable one beeps and lets the recording go on. Outcomes are queued instead
 * of delivered on the spot, so a test must run the posted events before it can see one. The
 * receiver's event count tells whether a press was swallowed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <memory>
#include <string>
#include <vector>

#include "platform/sim/SimulatedPlatform.h"
#include "windows/ShortcutCaptureMonitor.h"

namespace corvella {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Physical keys by their evdev codes; events carry the X key code (evdev + 8).
constexpr quint32 evdevA = 30;
constexpr quint32 evdevR = 19;
constexpr quint32 evdevT = 20;
constexpr quint32 evdevK = 37;
constexpr quint32 evdevBackspace = 14;
constexpr quint32 evdevDelete = 111;
constexpr quint32 evdevEscape = 1;
constexpr quint32 evdevLeftControl = 29;
constexpr quint32 evdevLeftShift = 42;
constexpr quint32 evdevPrint = 99;  // no entry in the key-code table

struct Key {
    quint32 evdev;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
};

const Key controlOptionT{evdevT, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier};

// Counts the key events that reach it.
class KeyReceiver final : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
            ++keyEvents;
        }
        return QObject::event(event);
    }

    int keyEvents = 0;
};

class ShortcutCaptureMonitorTest : public ::testing::Test {
protected:
    void startRecording(std::vector<std::string>& into)
    {
        // Each outcome becomes a line of text, such as "capture 17/6144" for key code 17 with
        // Control and Option. The vector is held by reference, so it must outlive the recording.
        monitor.start(
            [&into](KeyCombo combo) {
                into.push_back("capture " + std::to_string(combo.keyCode) + "/" +
                               std::to_string(combo.carbonModifiers));
            },
            [&into] { into.push_back("clear"); }, [&into] { into.push_back("cancel"); });
    }

    void startRecording() { startRecording(outcomes); }

    // Sends the press to the receiver; true when the receiver got it.
    bool sendPress(const Key& key, QEvent::Type type = QEvent::KeyPress)
    {
        const int before = receiver.keyEvents;
        // The native scan code carries the physical key. The native virtual key and native
        // modifiers stay 0, so the monitor has to work from the scan code and Qt's own values.
        QKeyEvent event(type, key.qtKey, key.modifiers, key.evdev + 8, 0, 0);
        QCoreApplication::sendEvent(&receiver, &event);
        // An event that the monitor filters out never reaches KeyReceiver::event, which leaves the
        // count as it was.
        return receiver.keyEvents != before;
    }

    // Sends the press, then lets queued outcomes run.
    bool press(const Key& key)
    {
        const bool delivered = sendPress(key);
        QCoreApplication::sendPostedEvents();
        return delivered;
    }

    std::size_t beeps() const { return desktop->callCount(SimCallKind::beep); }

    std::shared_ptr<SimulatedDesktop> desktop = std::make_shared<SimulatedDesktop>();
    Platform platform = makeSimulatedPlatform(desktop);
    KeyReceiver receiver;
    ShortcutCaptureMonitor monitor{*platform.beeper};
    std::vector<std::string> outcomes;
};

struct CaptureCase {
    const char* name;
    Key key;
    // The outcome; empty when the press leaves the recording going.
    std::string outcome;
    bool beeps;
};

TEST_F(ShortcutCaptureMonitorTest, EachPressGivesItsOutcome)
{
    // Alt stands for Option and Meta for Command. The modifier values add up from Control 4096,
    // Option 2048, Shift 512 and Command 256, so shift control R gives 4608 and command shift K
    // gives 768. Shift or the keypad modifier is not enough for a shortcut, so those presses beep,
    // while a modifier key pressed alone is passed over silently.
    const CaptureCase cases[] = {
        {"control option T", controlOptionT, "capture 17/6144", false},
        {"shift control R", {evdevR, Qt::Key_R, Qt::ShiftModifier | Qt::ControlModifier}, "capture 15/4608", false},
        {"command shift K", {evdevK, Qt::Key_K, Qt::MetaModifier | Qt::ShiftModifier}, "capture 40/768", false},
        {"control Delete", {evdevBackspace, Qt::Key_Backspace, Qt::ControlModifier}, "capture 51/4096", false},
        {"option Escape", {evdevEscape, Qt::Key_Escape, Qt::AltModifier}, "capture 53/2048", false},
        {"Delete", {evdevBackspace, Qt::Key_Backspace, Qt::NoModifier}, "clear", false},
        {"Forward Delete", {evdevDelete, Qt::Key_Delete, Qt::NoModifier}, "clear", false},
        {"Escape", {evdevEscape, Qt::Key_Escape, Qt::NoModifier}, "cancel", false},
        {"shift A", {evdevA, Qt::Key_A, Qt::ShiftModifier}, "", true},
        {"shift Delete", {evdevBackspace, Qt::Key_Backspace, Qt::ShiftModifier}, "", true},
        {"keypad modifier only", {evdevA, Qt::Key_A, Qt::KeypadModifier}, "", true},
        {"control Print, a key without an entry", {evdevPrint, Qt::Key_Print, Qt::ControlModifier}, "", true},
        {"Control alone", {evdevLeftControl, Qt::Key_Control, Qt::ControlModifier}, "", false},
        {"Shift alone", {evdevLeftShift, Qt::Key_Shift, Qt::ShiftModifier}, "", false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        outcomes.clear();
        // Beeps are counted from the call log, so it has to start empty for each case.
        desktop->clearCallLog();
        startRecording();

        // No press gets through while recording, not even one that beeps or decides nothing.
        EXPECT_FALSE(press(testCase.key));
        EXPECT_EQ(beeps(), testCase.beeps ? 1u : 0u);

        // A press that decided nothing leaves the recording going; after an
        // outcome, keys reach the application again.
        const bool followUpReached = press(controlOptionT);
        if (testCase.outcome.empty()) {
            EXPECT_FALSE(followUpReached);
            EXPECT_THAT(outcomes, ElementsAre("capture 17/6144"));
        } else {
            EXPECT_TRUE(followUpReached);
            EXPECT_THAT(outcomes, ElementsAre(testCase.outcome));
        }
        monitor.stop();
    }
}

TEST_F(ShortcutCaptureMonitorTest, RecordingSwallowsKeysAndShortcutOverrides)
{
    EXPECT_TRUE(sendPress(controlOptionT, QEvent::ShortcutOverride));
    startRecording();

    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_T, controlOptionT.modifiers, evdevT + 8, 0, 0);
    // Starts out ignored, so that finding it accepted afterwards can only be the monitor's doing.
    // Accepting a ShortcutOverride keeps Qt from triggering a shortcut with that key.
    override.ignore();
    QCoreApplication::sendEvent(&receiver, &override);
    EXPECT_TRUE(override.isAccepted());
    EXPECT_FALSE(sendPress({evdevA, Qt::Key_A, Qt::NoModifier}));
    // The one event counted is the override sent before the recording began.
    EXPECT_EQ(receiver.keyEvents, 1);

    monitor.stop();
    EXPECT_TRUE(press({evdevA, Qt::Key_A, Qt::NoModifier}));
    EXPECT_THAT(outcomes, IsEmpty());
}

TEST_F(ShortcutCaptureMonitorTest, TheOutcomeArrivesAfterTheFilterReturnedAndMayStartAnotherRecording)
{
    std::vector<std::string> second;
    monitor.start([](KeyCombo) {}, [] {}, [&] {
        outcomes.push_back("cancel");
        // Starts a new recording from inside the callback of the old one, so the monitor must not
        // end or overwrite it once the callback returns.
        startRecording(second);
    });

    // sendPress and not press, so that the outcome is still queued when the next line looks.
    sendPress({evdevEscape, Qt::Key_Escape, Qt::NoModifier});
    EXPECT_THAT(outcomes, IsEmpty());
    QCoreApplication::sendPostedEvents();
    EXPECT_THAT(outcomes, ElementsAre("cancel"));

    EXPECT_FALSE(press(controlOptionT));
    EXPECT_THAT(second, ElementsAre("capture 17/6144"));
}

TEST_F(ShortcutCaptureMonitorTest, ASecondStartReplacesTheFirstRecording)
{
    std::vector<std::string> first;
    startRecording(first);
    startRecording();

    EXPECT_FALSE(press(controlOptionT));
    // The press before it ended the only recording left, so this one reaches the receiver.
    EXPECT_TRUE(press(controlOptionT));

    EXPECT_THAT(first, IsEmpty());
    EXPECT_THAT(outcomes, ElementsAre("capture 17/6144"));
}

TEST_F(ShortcutCaptureMonitorTest, OnlyTheFirstDecisivePressCounts)
{
    startRecording();

    sendPress({evdevBackspace, Qt::Key_Backspace, Qt::NoModifier});
    // Still swallowed although the outcome is settled: keys are held back until the queued outcome
    // has been delivered.
    EXPECT_FALSE(sendPress(controlOptionT));
    QCoreApplication::sendPostedEvents();

    EXPECT_THAT(outcomes, ElementsAre("clear"));
}

TEST_F(ShortcutCaptureMonitorTest, StoppingBeforeDeliveryDropsTheOutcome)
{
    startRecording();
    sendPress(controlOptionT);

    // The capture is already queued here, so stop has to drop that as well as end the recording.
    monitor.stop();
    QCoreApplication::sendPostedEvents();

    EXPECT_THAT(outcomes, IsEmpty());
}

} // namespace
} // namespace corvella
