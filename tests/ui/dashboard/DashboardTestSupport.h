#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QRectF>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/DesignTestSupport.h"
#include "ui/RecordingActionDelegate.h"
#include "state/CorvellaStore.h"
#include "ui/dashboard/CorvellaDashboardView.h"
#include "ui/dashboard/DashboardBody.h"
#include "ui/dashboard/PopoverPlacement.h"
#include "ui/design/GlassSegmentedPicker.h"

namespace corvella::test {

using Calls = std::vector<std::string>;

// Runs what the views queued for after this event-loop turn.
inline void settle() { QCoreApplication::processEvents(); }

inline void clickCentre(QWidget& widget) { click(widget, QRectF(widget.rect()).center()); }

// Rectangles the views compute in fractions of a point agree to a hundredth.
constexpr double tolerance = 0.01;

inline void expectNear(const QRectF& actual, const QRectF& expected, const std::string& label)
{
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << label;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << label;
    EXPECT_NEAR(actual.width(), expected.width(), tolerance) << label;
    EXPECT_NEAR(actual.height(), expected.height(), tolerance) << label;
}

// Taps the segment of `value`, which must be one of the picker's options.
template <typename Value>
void tapOption(GlassSegmentedPicker<Value>& picker, const Value& value)
{
    const auto& options = picker.options();
    const auto found = std::find_if(options.begin(), options.end(),
                                    [&value](const SegmentedOption<Value>& option) { return option.value == value; });
    ASSERT_NE(found, options.end());
    const auto segments = GlassSegmentedPickerBase::segmentRects(picker.width(), int(options.size()));
    click(picker, segments[std::size_t(found - options.begin())].center());
}

// The card a body put into `slot`.
template <typename Card, typename Slot>
Card& cardIn(const Slot& slot)
{
    auto* card = dynamic_cast<Card*>(slot.card());
    if (card == nullptr) {
        throw std::logic_error("the slot holds another card");
    }
    return *card;
}

// The sample store with a recording delegate attached, and the dashboard
// built on it at the panel's size, on the offscreen screen and laid out.
class DashboardTest : public ::testing::Test {
protected:
    DashboardTest() { store->setDelegate(&delegate); }

    // Another sample store in place of the first, before the view is made.
    void useSample(PopoverViewMode mode, LayoutPreset preset, int slotCount)
    {
        store = CorvellaStore::previewSample(mode, false, preset, slotCount);
        store->setDelegate(&delegate);
    }

    std::unique_ptr<CorvellaDashboardView> makeView(ColorScheme scheme = ColorScheme::dark)
    {
        auto view = std::make_unique<CorvellaDashboardView>(*store, scheme);
        const Size size = PopoverPlacement::maximumSize(store->viewMode(), store->showStudioDrawer());
        view->resize(int(size.width), int(size.height));
        view->show();
        settle();
        return view;
    }

    AnimationsOff animationsOff;
    std::unique_ptr<CorvellaStore> store =
        CorvellaStore::previewSample(PopoverViewMode::compact, false, LayoutPreset::adaptiveGrid, 3);
    testing::RecordingActionDelegate delegate;
};

} // namespace corvella::test
