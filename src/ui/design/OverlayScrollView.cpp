#include "ui/design/OverlayScrollView.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

#include "ui/design/OverlayScroller.h"

namespace corvella {

OverlayScrollView::OverlayScrollView(ColorScheme scheme, QWidget* parent)
    : QScrollArea(parent)
    , scroller_(nullptr)
{
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar still holds the scroll position; the overlay knob shows it.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroller_ = new OverlayScroller(*verticalScrollBar(), scheme, this);
}

void OverlayScrollView::setContent(QWidget* content)
{
    if (content == widget()) {
        return;
    }
    if (QWidget* previous = takeWidget()) {
        previous->removeEventFilter(this);
        delete previous;
    }
    if (content == nullptr) {
        return;
    }
    setWidget(content);
    // The area paints the content's background by default; glass shows through.
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
    fitContent();
    scroller_->raise();
}

void OverlayScrollView::setColorScheme(ColorScheme scheme) { scroller_->setColorScheme(scheme); }

bool OverlayScrollView::eventFilter(QObject* watched, QEvent* event)
{
    // The content's layout asks for a new size: refit before it lays out, so
    // the range matches the content before the next paint.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) {
        fitContent();
    }
    return QScrollArea::eventFilter(watched, event);
}

void OverlayScrollView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    const QRect area = viewport()->geometry();
    scroller_->setGeometry(area.right() + 1 - OverlayScroller::scrollerWidth, area.top(),
                           OverlayScroller::scrollerWidth, area.height());
    fitContent();
}

void OverlayScrollView::fitContent()
{
    QWidget* content = widget();
    if (content == nullptr) {
        return;
    }
    const int visibleWidth = viewport()->width();
    // A height for the width is exact; the minimum of wrapping texts is the
    // height of a narrower layout and would leave room below the content.
    const int wanted = content->hasHeightForWidth()
        ? content->heightForWidth(visibleWidth)
        : std::max(content->sizeHint().height(), content->minimumSizeHint().height());
    content->resize(visibleWidth, wanted);
}

} // namespace corvella
