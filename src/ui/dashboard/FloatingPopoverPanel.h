#pragma once

#include <QRect>
#include <QWidget>

#include <functional>

class QVariantAnimation;

namespace corvella {

// The dashboard's window: frameless, above other windows, on every desktop,
// managed by the window manager and taking the keyboard focus when shown. To
// the window manager it is a popup (NativeWindows::markAsPopup): no
// taskbar or pager entry, out of window cycling, not movable. It closes only
// when its controller says so, the window manager's close included, and the
// dashboard's own menus and tool tips work inside it.
//
// Its content fills it. With a compositor (and a panel made translucent) the
// rounded corners stay transparent; without one a rounded shape mask cuts
// them off and the panel is raised once more after it is shown. Fading and
// resizing are animated only while animations are on and a compositor runs;
// otherwise opacity and geometry jump to their end values.
//
// Main thread only.
class FloatingPopoverPanel final : public QWidget {
    Q_OBJECT

public:
    static constexpr double cornerRadius = 14;
    static constexpr int fadeInDuration = 140; // ms, ease-out
    static constexpr int resizeDuration = 180; // ms, ease-in-ease-out

    // `translucent` asks for transparent corners, which only a compositor
    // can show; it is fixed for the panel's life.
    FloatingPopoverPanel(QSize size, bool translucent);

    bool isMasked() const { return masked_; }

    // Takes the content and makes it fill the panel.
    void setContent(QWidget* content);

    // Shows the panel at `geometry`, activates it and fades it in.
    void present(const QRect& geometry, bool compositorRunning);
    // Hides the panel at once, without a fade.
    void dismiss();
    // Moves the panel to `geometry`.
    void animateGeometry(const QRect& geometry);

    // Run on Escape when the panel itself gets the key, and on a close from
    // the window manager; nothing when unset.
    std::function<void()> onEscape;
    // Run when the application's palette changes, so the content can take
    // the new colour scheme.
    std::function<void()> onAppearanceChange;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    bool animates() const;
    void applyMask();

    QWidget* content_ = nullptr;
    bool translucent_;
    bool compositorRunning_ = false;
    bool masked_ = false;
    QVariantAnimation* fade_;
    QVariantAnimation* resize_;
};

} // namespace corvella
