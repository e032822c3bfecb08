#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <memory>

#include "state/StatusItem.h"

class QMenu;

namespace corvella {

// The status item over a QSystemTrayIcon, shown from construction. Tray hosts
// give a square slot, so the status image (MenuBarRenderer) is drawn centred
// on a square canvas.
// The tray's darkness is the lightness of the application palette's window
// colour, and a palette change is reported through onAppearanceChange.
//
// Main thread only, with the application object alive.
class SystemTrayStatusItem final : public QObject, public StatusItem {
    Q_OBJECT

public:
    SystemTrayStatusItem();
    ~SystemTrayStatusItem() override;

    void setImage(const StatusImageContent& content) override;
    void setToolTip(const std::string& toolTip) override;
    std::optional<Rect> geometry() const override;
    void showQuickMenu(const QuickMenuModel& model) override;

    QSystemTrayIcon& trayIcon() { return trayIcon_; }

    // Whether the tray is dark, read from the application palette.
    static bool isDarkBar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleActivation(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon trayIcon_;
    // The menu on screen, if any; it deletes itself once hidden.
    QPointer<QMenu> openMenu_;
};

} // namespace corvella
