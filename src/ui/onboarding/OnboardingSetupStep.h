#pragma once

#include <QWidget>

#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "ui/QueuedRefresh.h"
#include "ui/SyncedRows.h"
#include "ui/design/ColorScheme.h"
#include "windows/ManagedApp.h"

namespace corvella {

class GlassSwitch;
class KeycapBadge;
class OnboardingAppRow;

// The last onboarding step: the apps to manage (the first six offered, two
// per row), the four main shortcuts and the launch-at-login switch. It only
// reports taps; what it shows changes through setContent.
//
// App rows are rebuilt only when the apps shown or their order change, and
// then from a queued refresh, so a row is never deleted inside its own click
// (toggling an app re-sorts the list). Everything else updates in place.
class OnboardingSetupStep : public QWidget {
    Q_OBJECT

public:
    static constexpr int shownAppCount = 6;

    struct Content {
        std::vector<ManagedApp> terminals; // in display order
        std::set<std::string> enabledBundleIDs;
        bool launchAtLogin = false;
        std::string tileShortcut;
        std::string zoomShortcut;
        std::string promoteShortcut;
        std::string rotateShortcut;
    };

    OnboardingSetupStep(Content content, std::function<void(const std::string& bundleID)> onToggleTerminal,
                        std::function<void()> onToggleLaunchAtLogin, ColorScheme scheme, QWidget* parent = nullptr);

    void setContent(Content content);

    const std::vector<OnboardingAppRow*>& rows() const { return rows_.rows(); }
    GlassSwitch& launchAtLoginSwitch() const { return *launchAtLogin_; }
    // Tile, zoom, slot 1 and rotate, in that order.
    const std::array<KeycapBadge*, 4>& shortcutBadges() const { return shortcutBadges_; }

private:
    QWidget* makeAppsCard();
    QWidget* makeShortcutsCard(std::function<void()> onToggleLaunchAtLogin);
    // The apps the content offers here.
    std::vector<ManagedApp> shownApps() const;
    void rebuildRows();
    void showContent();

    Content content_;
    std::function<void(const std::string&)> onToggleTerminal_;
    ColorScheme scheme_;
    QGridLayout* grid_;
    SyncedRows<OnboardingAppRow, std::string> rows_;
    QueuedRefresh rebuild_;
    std::array<KeycapBadge*, 4> shortcutBadges_{};
    GlassSwitch* launchAtLogin_ = nullptr;
};

} // namespace corvella
