#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "ui/design/ColorScheme.h"
#include "ui/design/PlainButton.h"
#include "windows/ManagedApp.h"

class QLabel;

namespace corvella {

class AppRowIcon;
class GlassSwitch;

// What an app row shows besides the app itself.
struct AppRowState {
    bool isEnabled = false; // managed: in the enabled set, or every app in the All Apps scope
    bool isInstalled = false;
    bool isRunning = false;

    friend bool operator==(const AppRowState&, const AppRowState&) = default;
};

// One application in the Apps pane's list: its icon (dimmed when it is
// neither installed nor managed), name, category and status badges, bundle
// identifier, a remove button for custom apps and its switch.
class AppRow : public QWidget {
    Q_OBJECT

public:
    AppRow(const ManagedApp& app, std::function<void(const ManagedApp&)> onRemove,
           std::function<void(const ManagedApp&)> onToggle, ColorScheme scheme, QWidget* parent = nullptr);

    const ManagedApp& app() const { return app_; }
    const AppRowState& state() const { return state_; }
    void setState(const ManagedApp& app, const AppRowState& state);

    // The name of a category on the rows' badges and the pane's filters.
    static QString categoryTitle(AppCategory category);

    // "Running", "Installed", or empty without a status badge.
    QString statusText() const;
    QString categoryText() const;
    double iconOpacity() const;
    // None for apps of the catalogue.
    PlainButton* removeButton() const { return removeButton_; }
    GlassSwitch& glassSwitch() const { return *switch_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ManagedApp app_;
    ColorScheme scheme_;
    AppRowState state_;
    AppRowIcon* icon_;
    QLabel* name_;
    PlainButton* categoryBadge_;
    PlainButton* runningBadge_;
    PlainButton* installedBadge_;
    QLabel* bundleID_;
    PlainButton* removeButton_ = nullptr;
    GlassSwitch* switch_;
};

} // namespace corvella
