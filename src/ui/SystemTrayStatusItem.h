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
// (MenuBarRenderer::renderForSlot), drawn for the usual slot sizes and the
// tray's own.
// The tray's darkness is read off the screen behind the icon once the tray
// has shown it (TrayBackground), and again whenever the tray repaints it or
// the image changes; until then, and where the screen cannot be read, it is
// the lightness of the application palette's window colour. A palette change
// is reported through onAppearanceChange.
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
    // Whether the icon is drawn for a dark tray now.
    bool drawsForDarkBar() const { return drawnForDarkBar_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void handleActivation(QSystemTrayIcon::ActivationReason reason);
    void drawIcon();
    // Reads the tray behind the icon and redraws the icon when the tray's
    // darkness is not the one it was drawn for.
    void checkTrayBackground();
    void scheduleTrayBackgroundCheck();

    // What the icon shown was drawn from.
    struct DrawnIcon {
        StatusImageContent content;
        bool darkBar = true;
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
    bool drawnForDarkBar_ = true;
    bool trayBackgroundCheckPending_ = false;
    // The menu on screen, if any; it deletes itself once hidden.
    QPointer<QMenu> openMenu_;
};

} // namespace corvella
