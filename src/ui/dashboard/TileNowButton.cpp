/*
 * Paints the button by fixing its two ends first, the symbol on the left and the keycap on the
 * right, and giving the title the room between them. sizeHint() adds up the same parts, so a new
 * shortcut changes the layout as well as the picture. The colour scheme reaches only the keycap;
 * the gradient, the white title and the shadow are the same in both schemes.
 */
#include "ui/dashboard/TileNowButton.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/KeycapBadge.h"
#include "ui/design/SoftShadow.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

constexpr double tileNowHeight = 28;
constexpr double tileNowPadding = 10;
constexpr double tileNowCornerRadius = 7.5;
constexpr double tileNowSpacing = 6;
constexpr double tileNowMinimumSpacer = 2;
constexpr const char* tileNowSymbol = "square.grid.3x2.fill";
constexpr double tileNowSymbolPoints = 10.5;
constexpr TextStyle tileNowTextStyle{11.5, FontWeight::semibold};

} // namespace

TileNowButton::TileNowButton(ColorScheme scheme, QWidget* parent)
    : QAbstractButton(parent)
    , scheme_(scheme)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SoftShadow::apply(*this, SystemColors::withOpacity(CorvellaPalette::brand().base, 0.28), 3.5, {0, 1});
}

void TileNowButton::setShortcut(const QString& shortcut)
{
    if (shortcut_ != shortcut) {
        shortcut_ = shortcut;
        // The cap's width is part of sizeHint(), so the layout has to ask again; a repaint alone
        // would keep the old minimum width.
        updateGeometry();
        update();
    }
}

void TileNowButton::setColorScheme(ColorScheme scheme)
{
    scheme_ = scheme;
    update();
}

QSize TileNowButton::sizeHint() const
{
    // Between title and cap lie 6 + 2 + 6 = 14: a spacing on each side of the smallest spacer.
    const double width = 2 * tileNowPadding +
        DashboardPainting::symbolWidth(tileNowSymbol, tileNowSymbolPoints, *this) + tileNowSpacing +
        DashboardPainting::textWidth(QStringLiteral("Tile Now"), tileNowTextStyle, *this) + tileNowSpacing +
        tileNowMinimumSpacer + tileNowSpacing + KeycapBadge::size(shortcut_, *this).width();
    return {int(std::ceil(width)), int(tileNowHeight)};
}

// The hint is also the minimum, so a layout that honours it does not squeeze the title into the
// cap.
QSize TileNowButton::minimumSizeHint() const { return sizeHint(); }

void TileNowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    QLinearGradient gradient(frame.topLeft(), frame.bottomRight());
    gradient.setColorAt(0, CorvellaPalette::brand().base);
    gradient.setColorAt(1, CorvellaPalette::brand().deep);
    painter.fillPath(ContinuousCorners::roundedRect(frame, tileNowCornerRadius), gradient);

    const QRectF inside = frame.adjusted(tileNowPadding, 0, -tileNowPadding, 0);
    const double symbolWidth = DashboardPainting::symbolWidth(tileNowSymbol, tileNowSymbolPoints, *this);
    SystemSymbols::draw(painter, tileNowSymbol, QRectF(inside.left(), frame.top(), symbolWidth, frame.height()),
                        tileNowSymbolPoints, Qt::white);
    const QSizeF cap = KeycapBadge::size(shortcut_, *this);
    // The cap keeps its own size, set against the right padding and centred in the height.
    const QRectF capFrame(inside.right() - cap.width(), frame.center().y() - cap.height() / 2, cap.width(),
                          cap.height());
    KeycapBadge::paint(painter, capFrame, shortcut_, true, scheme_);
    const double titleLeft = inside.left() + symbolWidth + tileNowSpacing;
    // The title's space ends one spacing before the cap. At the hinted width this leaves it at
    // least 6 + 2 = 8 more than the text measures.
    DashboardPainting::drawLine(
        painter, QStringLiteral("Tile Now"), tileNowTextStyle, Qt::white,
        QRectF(titleLeft, frame.top(), capFrame.left() - tileNowSpacing - titleLeft, frame.height()));
}

} // namespace corvella
