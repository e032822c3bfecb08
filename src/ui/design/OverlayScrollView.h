#pragma once

#include <QScrollArea>

#include "ui/design/ColorScheme.h"

namespace corvella {

class OverlayScroller;

// A vertically scrolling area that looks like part of the glass surface: no
// background, no frame, and a thin overlay knob that hides itself. The
// content starts at the top-left, is exactly as wide as the visible area and
// as high as it wants to be at that width; never wider, so it never scrolls
// sideways. The content's own layout changes update the scroll range before
// the next paint, and keep the scroll position.
class OverlayScrollView : public QScrollArea {
    Q_OBJECT

public:
    explicit OverlayScrollView(ColorScheme scheme, QWidget* parent = nullptr);

    // Shows `content`, replacing (and deleting) the previous content.
    void setContent(QWidget* content);
    QWidget* content() const { return widget(); }

    // The knob's colours; the content takes its scheme from its owner.
    void setColorScheme(ColorScheme scheme);

    OverlayScroller& scroller() const { return *scroller_; }

    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitContent();

    OverlayScroller* scroller_;
};

} // namespace corvella
