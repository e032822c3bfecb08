#pragma once

#include <QWidget>

#include "state/StoreTypes.h"
#include "ui/design/ColorScheme.h"
#include "ui/design/GlassSegmentedPicker.h"

class QLabel;

namespace corvella {

class BentoGlassCard;
class CorvellaStore;
class PlainButton;
class SettingsToggleRow;
class StatusDot;

// The General tab: the product and its welcome guide, the update check,
// launch at login and the tray icon's look, the Accessibility health with a
// HUD test, and resetting every preference in two steps. The armed reset is
// the pane's own state and starts disarmed with every new pane; everything
// else goes through the store's delegate.
class GeneralSettingsPane : public QWidget {
    Q_OBJECT

public:
    GeneralSettingsPane(CorvellaStore& store, ColorScheme scheme, QWidget* parent = nullptr);

    // The update card's caption for a status.
    static QString updateStatusCaption(const UpdateCheckStatus& status, const std::string& appVersion);
    // The trusted health line for a number of observed processes.
    static QString observerSentence(int processCount);

    bool isResetArmed() const { return confirmReset_; }
    QString updateCaption() const;
    PlainButton& updateButton() const { return *updateButton_; }
    PlainButton& downloadButton() const { return *downloadButton_; }
    PlainButton& welcomeButton() const { return *welcomeButton_; }
    PlainButton& accessibilityButton() const { return *accessibilityButton_; }
    PlainButton& resetButton() const { return *resetButton_; }
    SettingsToggleRow& launchAtLoginRow() const { return *launchAtLoginRow_; }
    SettingsToggleRow& paneCounterRow() const { return *paneCounterRow_; }
    GlassSegmentedPicker<MenuBarIconStyle>& menuBarStylePicker() const { return *menuBarStylePicker_; }
    QString accessibilityTitle() const;
    QString accessibilityDetail() const;
    BentoGlassCard& healthCard() const { return *healthCard_; }

private:
    QWidget* makeIdentityCard();
    QWidget* makeUpdatesCard();
    QWidget* makeSystemCard();
    QWidget* makeHealthCard();
    QWidget* makeAccessibilityRow();
    QWidget* makeResetRow();
    void pressUpdateButton();
    void pressAccessibilityButton();
    void pressReset();
    void refresh();
    void refreshReset();

    CorvellaStore& store_;
    ColorScheme scheme_;
    bool confirmReset_ = false;
    QLabel* identityLine_ = nullptr;
    PlainButton* welcomeButton_ = nullptr;
    QLabel* updateCaption_ = nullptr;
    PlainButton* updateButton_ = nullptr;
    PlainButton* downloadButton_ = nullptr;
    SettingsToggleRow* launchAtLoginRow_ = nullptr;
    GlassSegmentedPicker<MenuBarIconStyle>* menuBarStylePicker_ = nullptr;
    SettingsToggleRow* paneCounterRow_ = nullptr;
    BentoGlassCard* healthCard_ = nullptr;
    StatusDot* accessibilityDot_ = nullptr;
    QLabel* accessibilityTitle_ = nullptr;
    QLabel* accessibilityDetail_ = nullptr;
    PlainButton* accessibilityButton_ = nullptr;
    PlainButton* resetButton_ = nullptr;
};

} // namespace corvella
