/*
 * Paints a symbol and a title from the left and the window count at the right, on a faint outlined
 * fill. The count is measured before the title is placed, because the title gets only the width
 * that is left. Nothing in the size hint depends on the count or the scheme, so a change of either
 * needs just a repaint.
 */
#include "ui/dashboard/UndoButton.h"

#include <QPainter>

#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

constexpr double undoHeight = 24;
constexpr double undoPadding = 9;
constexpr double undoCornerRadius = 6.5;
constexpr double undoSpacing = 6;
constexpr const char* undoSymbol = "arrow.uturn.backward";
constexpr double undoSymbolPoints = 10;
constexpr TextStyle undoTextStyle{10.5, FontWeight::semibold};
constexpr TextStyle undoCountStyle{10};

} // namespace

UndoButton::UndoButton(ColorScheme scheme, QWidget* parent)
    : QAbstractButton(parent)
    , scheme_(scheme)
{
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString UndoButton::countText(int count)
{
    // Only exactly 1 takes the singular, so the initial count of 0 reads "0 windows".
    return QString::number(count) + (count == 1 ? QStringLiteral(" window") : QStringLiteral(" windows"));
}

void UndoButton::setCount(int count)
{
    if (count_ != count) {
        count_ = count;
        update();
    }
}

void UndoButton::setColorScheme(ColorScheme scheme)
{
    scheme_ = scheme;
    update();
}

// The width of 0 makes no demand on the card; the Expanding policy stretches the button over the
// width it is given.
QSize UndoButton::sizeHint() const { return {0, int(undoHeight)}; }

void UndoButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = scheme_ == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme_);
    const QRectF frame(rect());
    ContinuousCorners::fillOutlined(painter, frame, undoCornerRadius,
                                    SystemColors::withOpacity(primary, dark ? 0.065 : 0.055),
                                    SystemColors::withOpacity(primary, dark ? 0.10 : 0.09), 0.75);

    const QRectF inside = frame.adjusted(undoPadding, 0, -undoPadding, 0);
    const double symbolWidth = DashboardPainting::symbolWidth(undoSymbol, undoSymbolPoints, *this);
    SystemSymbols::draw(painter, undoSymbol, QRectF(inside.left(), frame.top(), symbolWidth, frame.height()),
                        undoSymbolPoints, primary);
    const QString count = countText(count_);
    const double countWidth = DashboardPainting::textWidth(count, undoCountStyle, *this);
    // The rectangle is just as wide as the measured text, which puts the count's end at the right
    // padding.
    DashboardPainting::drawLine(painter, count, undoCountStyle, SystemColors::secondary(scheme_),
                                QRectF(inside.right() - countWidth, frame.top(), countWidth, frame.height()));
    const double titleLeft = inside.left() + symbolWidth + undoSpacing;
    // At a button width of 240, a symbol 12 wide puts the title at 9 + 12 + 6 = 27. A count 50
    // wide starts at 231 - 50 = 181, so the title gets 181 - 6 - 27 = 148.
    DashboardPainting::drawLine(
        painter, QStringLiteral("Undo Last Tile"), undoTextStyle, primary,
        QRectF(titleLeft, frame.top(), inside.right() - countWidth - undoSpacing - titleLeft, frame.height()));
}

} // namespace corvella
