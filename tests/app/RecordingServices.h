#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/DisplaySelection.h"
#include "state/AppChooser.h"
#include "state/OnboardingWindow.h"
#include "state/OverlayPresenter.h"
#include "state/PopoverPanel.h"
#include "state/ScreenScale.h"
#include "state/SettingsWindow.h"
#include "state/StatusItem.h"

// Stand-ins for the program's windows and overlays that record what the
// controller asked of them. They call none of their callbacks by themselves:
// a test that wants a callback calls it.

namespace corvella {

// Readable failures for toasts.
inline void PrintTo(const SpatialHUDMessage& message, std::ostream* out)
{
    *out << '"' << message.title << "\" / \"" << message.subtitle << '"';
}

} // namespace corvella

namespace corvella::testing {

// Keeps an open flag besides its records, so that code asking isOpen gets an answer that fits the
// calls made so far.
class RecordingPopover final : public PopoverPanel {
public:
    struct Opening {
        std::optional<Rect> statusItemGeometry;
        PopoverViewMode viewMode;
        bool studioOpen;
    };
    struct Resize {
        PopoverViewMode viewMode;
        bool studioOpen;

        // Lets a test compare a recorded resize, or the whole list, with expected values.
        friend bool operator==(const Resize&, const Resize&) = default;
    };

    bool isOpen() const override { return open_; }
    void open(std::optional<Rect> statusItemGeometry, PopoverViewMode viewMode, bool studioOpen) override
    {
        // Recorded even if the panel is already open, so opening twice without closing gives two
        // entries.
        openings.push_back({statusItemGeometry, viewMode, studioOpen});
        open_ = true;
    }
    void close() override
    {
        // Counts only a change from open to closed: one open followed by two closes leaves
        // closings at 1.
        if (open_) {
            ++closings;
        }
        open_ = false;
    }
    void resizeKeepingTopRightPinned(PopoverViewMode viewMode, bool studioOpen) override
    {
        resizes.push_back({viewMode, studioOpen});
    }

    std::vector<Opening> openings;
    int closings = 0;
    // Asked whether open or not: a closed panel ignores them.
    std::vector<Resize> resizes;

private:
    bool open_ = false;
};

class RecordingSettingsWindow final : public SettingsWindow {
public:
    // An empty optional is stored too, which tells a request without a tab from one that names a
    // tab.
    void show(std::optional<SettingsTab> tab) override { shownTabs.push_back(tab); }

    std::vector<std::optional<SettingsTab>> shownTabs;
};

class RecordingOnboarding final : public OnboardingWindow {
public:
    void show(int startingAt) override { shownSteps.push_back(startingAt); }

    std::vector<int> shownSteps;
};

// Nothing is shown and nothing expires here: toasts and flashes stay in their lists even after
// dismissAll, which only adds to its count.
class RecordingOverlay final : public OverlayPresenter {
public:
    // Keeps the display beside the message, so a test can check where a toast was meant to appear
    // as well as its text.
    struct Toast {
        SpatialHUDMessage message;
        DisplayInfo display;
    };
    struct Flash {
        std::vector<SlotSnapshot> slots;
        Rect primaryFrame;
    };

    void showHUD(const SpatialHUDMessage& message, const DisplayInfo& display) override
    {
        toasts.push_back({message, display});
    }
    void flashSlotBadges(const std::vector<SlotSnapshot>& slots, const Rect& primaryFrame) override
    {
        flashes.push_back({slots, primaryFrame});
    }
    void dismissAll() override { ++dismissals; }

    std::vector<Toast> toasts;
    std::vector<Flash> flashes;
    int dismissals = 0;
};

// The last element of menus is the menu opened most recently. Each model is stored as a copy, so
// later openings do not alter the earlier ones.
class RecordingStatusItem final : public StatusItem {
public:
    void setImage(const StatusImageContent& content) override { images.push_back(content); }
    // Tool tips are accepted and dropped; no test can read them from here.
    void setToolTip(const std::string&) override {}
    std::optional<Rect> geometry() const override { return iconGeometry; }
    void showQuickMenu(const QuickMenuModel& model) override { menus.push_back(model); }

    // Empty until a test sets it, so by default the controller is told that the icon's place is
    // unknown.
    std::optional<Rect> iconGeometry;
    std::vector<StatusImageContent> images;
    std::vector<QuickMenuModel> menus;
};

// Answers every request with `chosenPath` (none: cancelled, the default) and
// records the title and message it was asked with.
class ScriptedAppChooser final : public AppChooser {
public:
    struct Request {
        std::string title;
        std::string message;
    };

    std::optional<std::string> chooseApplication(const std::string& title, const std::string& message) override
    {
        requests.push_back({title, message});
        // The path is kept after the answer, so further requests get the same one until the test
        // changes it.
        return chosenPath;
    }

    std::optional<std::string> chosenPath;
    std::vector<Request> requests;
};

// Device-pixel ratios set by the test, per connector name; 1 for the rest.
class ScriptedScreenScale final : public ScreenScale {
public:
    double devicePixelRatio(const std::string& connectorName) const override
    {
        const auto found = ratios.find(connectorName);
        return found != ratios.end() ? found->second : 1;
    }

    std::map<std::string, double> ratios;
};

} // namespace corvella::testing
