/*
 * A fixed 22 by 22 widget that hands its bundle identifier and colour scheme to the shared icon
 * painter each time it is painted, on a painter already set to its opacity.
 */
#include "ui/settings/AppRowIcon.h"

#include <QPainter>

#include <utility>

#include "ui/design/TerminalIconView.h"

namespace corvella {

namespace {

constexpr int iconSize = 22;

} // namespace

AppRowIcon::AppRowIcon(std::string bundleID, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , bundleID_(std::move(bundleID))
    , scheme_(scheme)
{
    setFixedSize(iconSize, iconSize);
}

void AppRowIcon::setOpacity(double opacity)
{
    // Setting the opacity it already has schedules no repaint.
    if (opacity_ != opacity) {
        opacity_ = opacity;
        update();
    }
}

void AppRowIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setOpacity(opacity_);
    TerminalIconView::paint(painter, QRectF(rect()), bundleID_, scheme_);
}

} // namespace corvella
