#pragma once

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/VirtualClock.h"
#include "state/CorvellaStore.h"
#include "ui/DesignTestSupport.h"
#include "ui/RecordingActionDelegate.h"
#include "ui/design/ColorScheme.h"
#include "ui/onboarding/OnboardingRootView.h"
#include "ui/onboarding/OnboardingStateModel.h"

namespace corvella::test {

// Runs the calls queued so far, and then the deletions they left for later,
// as the event loop would after a click.
inline void runQueuedCalls()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The texts of the shown buttons under `root` that `include` accepts, left
// to right, then top to bottom (by their middles).
template <typename Filter> QStringList shownButtonTexts(const QWidget& root, Filter include)
{
    QList<QAbstractButton*> buttons = root.findChildren<QAbstractButton*>();
    buttons.removeIf([&](const QAbstractButton* button) { return !button->isVisibleTo(&root) || !include(button); });
    const auto middle = [&root](const QAbstractButton* button) {
        return button->mapTo(&root, button->rect().center());
    };
    std::sort(buttons.begin(), buttons.end(), [&](const QAbstractButton* a, const QAbstractButton* b) {
        const QPoint pa = middle(a);
        const QPoint pb = middle(b);
        return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList texts;
    for (const QAbstractButton* button : buttons) {
        texts << button->text();
    }
    return texts;
}

inline QStringList shownButtonTexts(const QWidget& root)
{
    return shownButtonTexts(root, [](const QAbstractButton*) { return true; });
}

// The footer's shown buttons, left to right.
inline QStringList footerButtonTexts(const OnboardingRootView& root)
{
    return shownButtonTexts(root,
                            [&root](const QAbstractButton* button) { return !root.stepView()->isAncestorOf(button); });
}

// The shown button with this text under `root`, or none.
inline QAbstractButton* shownButton(const QWidget& root, const QString& text)
{
    for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
        if (button->text() == text && button->isVisibleTo(&root)) {
            return button;
        }
    }
    return nullptr;
}

// Whether a shown label under `root` reads `text`.
inline bool showsLabel(const QWidget& root, const QString& text)
{
    for (const QLabel* label : root.findChildren<QLabel*>()) {
        if (label->text() == text && label->isVisibleTo(&root)) {
            return true;
        }
    }
    return false;
}

// Clicks the middle of a shown button; fails the test when there is none.
inline void clickButton(const QWidget& root, const QString& text)
{
    QAbstractButton* button = shownButton(root, text);
    ASSERT_NE(button, nullptr) << "no shown button " << text.toStdString();
    click(*button, QRectF(button->rect()).center());
}

// The onboarding root view over a sample store, with a recording delegate,
// shown off screen at the window's size on a virtual clock.
class OnboardingViewTest : public ::testing::Test {
protected:
    OnboardingViewTest() { store->setDelegate(&delegate); }

    // Builds and shows the root view at `step`.
    OnboardingRootView& present(int step, ColorScheme scheme = ColorScheme::dark)
    {
        state.setStep(step);
        root = std::make_unique<OnboardingRootView>(
            *store, state, [this](bool tileNow) { dismissals.push_back(tileNow); }, clock, scheme);
        root->resize(OnboardingRootView::contentSize);
        root->show();
        return *root;
    }

    VirtualClock clock;
    std::unique_ptr<CorvellaStore> store =
        CorvellaStore::previewSample(PopoverViewMode::compact, false, LayoutPreset::adaptiveGrid, 6);
    testing::RecordingActionDelegate delegate;
    OnboardingStateModel state;
    std::vector<bool> dismissals;
    std::unique_ptr<OnboardingRootView> root;
};

} // namespace corvella::test
