#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/Beeper.h"
#include "state/CorvellaStore.h"
#include "ui/DesignTestSupport.h"
#include "ui/RecordingActionDelegate.h"
#include "ui/design/GlassSegmentedPicker.h"

namespace corvella::test {

// Counts the refused key presses of a recording.
class CountingBeeper final : public Beeper {
public:
    void beep() override { ++beeps; }
    int beeps = 0;
};

// The preview's sample store with a recording delegate attached, the fixture
// of every view test.
struct SampleStore {
    SampleStore()
        : store(CorvellaStore::previewSample(PopoverViewMode::compact, false, LayoutPreset::adaptiveGrid, 6))
    {
        store->setDelegate(&delegate);
    }

    std::unique_ptr<CorvellaStore> store;
    testing::RecordingActionDelegate delegate;
};

// Runs queued calls until none is left (deferred rebuilds queue more work).
inline void settle()
{
    for (int round = 0; round < 4; ++round) {
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }
}

// The one button under `root` whose text is `text`; fails the test when
// there is none or more than one.
inline QAbstractButton* buttonWithText(const QWidget& root, const QString& text)
{
    QAbstractButton* found = nullptr;
    int count = 0;
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (button->text() == text) {
            found = button;
            ++count;
        }
    }
    EXPECT_EQ(count, 1) << "buttons titled " << text.toStdString();
    return found;
}

inline void clickCenter(QWidget& widget) { click(widget, QRectF(widget.rect()).center()); }

// A click on segment `index` of a picker of `count` options.
inline void clickSegment(GlassSegmentedPickerBase& picker, int index, int count)
{
    click(picker, GlassSegmentedPickerBase::segmentRects(picker.width(), count)[std::size_t(index)].center());
}

// Shows `pane` as wide as the settings window shows panes, laid out.
inline void showPane(QWidget& pane)
{
    constexpr int paneWidth = 473;
    pane.resize(paneWidth, pane.heightForWidth(paneWidth));
    pane.show();
    settle();
}

// A press at `from`, a drag through `through` and the release at the last
// point, with the left button.
inline void drag(QWidget& widget, QPointF from, const std::vector<QPointF>& through)
{
    sendMouse(widget, QEvent::MouseButtonPress, from);
    QPointF last = from;
    for (QPointF point : through) {
        QMouseEvent move(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &move);
        last = point;
    }
    sendMouse(widget, QEvent::MouseButtonRelease, last);
}

// Counts the key presses that reach it, as a focused widget would.
class KeyReceiver final : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            ++presses;
        }
        return QObject::event(event);
    }

    int presses = 0;
};

// Physical keys by their evdev codes; key events carry the X key code
// (evdev + 8), which the capture reads.
struct Key {
    quint32 evdev;
    int qtKey;
    Qt::KeyboardModifiers modifiers;
};

inline const Key controlOptionT{20, Qt::Key_T, Qt::ControlModifier | Qt::AltModifier};
inline const Key shiftA{30, Qt::Key_A, Qt::ShiftModifier};
inline const Key escape{1, Qt::Key_Escape, Qt::NoModifier};
inline const Key backspace{14, Qt::Key_Backspace, Qt::NoModifier};

// A key press sent to `receiver`, as the keyboard would.
inline void press(QObject& receiver, const Key& key)
{
    QKeyEvent event(QEvent::KeyPress, key.qtKey, key.modifiers, key.evdev + 8, 0, 0);
    QCoreApplication::sendEvent(&receiver, &event);
}

} // namespace corvella::test
