#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

#include <memory>
#include <optional>

#include "state/StatusItem.h"

class QMenu;

namespace corvella {

// The status item over a QSystemTrayIcon, shown from construction. A new image
// is drawn once per turn of the event loop, and only when it differs from the
// one shown; a tool tip is set only when it differs. Tray hosts
// give a square slot, so the icon is the status image's square rendition
// (MenuBarRenderer::renderForSlot), drawn in the pixels of the usual slot
// sizes at one pixel per point and at the screen's pixel ratio, and of the
// tray's own slot.
// Two kinds of tray host exist. In an XEmbed tray Qt gives the icon a window
// of its own: the tray's darkness is read off the screen behind it once the
// tray has shown it (TrayBackground), and again whenever the tray repaints
// it or the image changes. A StatusNotifierItem host draws the icon in its
// own window and tells nothing of its place or colour: a click's place
// stands in for the icon's (StatusItemClick::pointerPlace), and the host
// shows the quick menu by itself from a copy the icon exports. Where the
// darkness is not read (there, and in an XEmbed tray until it is), the icon
// is the rendition that reads on any tray.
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

    // The place of the tray's bar that a click at `pointer` (Qt's global
    // coordinates) was on, standing in for the icon's: the pixel under the
    // pointer, stretched across the bar to the edge of the screen's
    // available area when the pointer is outside it.
    static QRect placeAcrossBar(QPoint pointer, const QRect& screen, const QRect& available);

    // Whether the tray was read as dark; none while it could not be read.
    std::optional<bool> trayIsDark() const { return trayIsDark_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A StatusNotifierItem host shows the menu the icon exports on a right
    // click, and tells the program of that click only by asking for it.
    void exportQuickMenu();
    // Brings the exported copy in line with the quick menu as it is now.
    void refreshExportedMenu();
    void refillExportedMenu(const QuickMenuModel& model);
    void handleActivation(QSystemTrayIcon::ActivationReason reason);
    // Reports a click of `button` with the modifiers held and the pointer's place now.
    void report(StatusItemButton button);
    void drawIcon();
    // Reads the tray behind the icon and redraws the icon when the tray's
    // darkness is not the one it was drawn for.
    void checkTrayBackground();
    void scheduleTrayBackgroundCheck();

    // Outlives the tray icon, which refers to it.
    std::unique_ptr<QMenu> exportedMenu_;
    QuickMenuModel exportedItems_;
    bool refillingExportedMenu_ = false;
    // What the icon shown was drawn from.
    struct DrawnIcon {
        StatusImageContent content;
        std::optional<bool> darkBar;  // none: the rendition for any tray
        int slotSide = 0;
        double scale = 1;

        friend bool operator==(const DrawnIcon&, const DrawnIcon&) = default;
    };

    QSystemTrayIcon trayIcon_;
    StatusImageContent content_;
    std::optional<DrawnIcon> drawn_;
    bool drawPending_ = false;
    // Read off the tray; none until it could be.
    std::optional<bool> trayIsDark_;
    bool trayBackgroundCheckPending_ = false;
    // The menu on screen, if any; it deletes itself once hidden.
    QPointer<QMenu> openMenu_;
};

} // namespace corvella
