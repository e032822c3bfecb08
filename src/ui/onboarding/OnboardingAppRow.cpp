/*
 * Lays out and paints one row by hand, with a look chosen by the app's state. Painting goes in
 * layers: the outlined fill, the icon at the left, the mark at the right, then the name in what
 * remains between them. isEnabled_ is apart from the widget's own enabled state, so a row that is
 * off still takes clicks, and a click changes nothing here until setEnabledApp is called.
 */
#include "ui/onboarding/OnboardingAppRow.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/ElidedLine.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"
#include "ui/design/TerminalIconView.h"

namespace corvella {

namespace {

constexpr double markPoints = 13;
constexpr double outlineWidth = 0.75;

} // namespace

OnboardingAppRow::OnboardingAppRow(std::string bundleID, const QString& name, bool isEnabled, ColorScheme scheme,
                                   QWidget* parent)
    : QAbstractButton(parent)
    , bundleID_(std::move(bundleID))
    , isEnabled_(isEnabled)
    , scheme_(scheme)
{
    setText(name);
    setFocusPolicy(Qt::NoFocus);
    // Takes spare width but keeps the height from sizeHint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void OnboardingAppRow::setEnabledApp(bool isEnabled)
{
    if (isEnabled != isEnabled_) {
        isEnabled_ = isEnabled;
        update();
    }
}

OnboardingAppRow::Look OnboardingAppRow::look(const std::string& bundleID, bool isEnabled, ColorScheme scheme)
{
    const QColor primary = SystemColors::primary(scheme);
    if (!isEnabled) {
        return {SystemColors::withOpacity(primary, 0.045), SystemColors::withOpacity(primary, 0.09),
                SystemColors::tertiary(scheme), 0.45};
    }
    const QColor accent = CorvellaPalette::terminalAccent(bundleID);
    // The light fill is nearly opaque white without a tint, so there the accent shows in the
    // outline and the mark.
    const QColor fill =
        scheme == ColorScheme::dark ? SystemColors::withOpacity(accent, 0.16) : QColor::fromRgbF(1, 1, 1, 0.92f);
    return {fill, SystemColors::withOpacity(accent, 0.55), accent, 1};
}

QFont OnboardingAppRow::nameFont() const
{
    return DesignFonts::font(11.5, isEnabled_ ? FontWeight::semibold : FontWeight::medium, FontDesign::standard, *this);
}

QSize OnboardingAppRow::sizeHint() const
{
    // The tallest of icon, name and mark sets the height; when that is the icon, the row is 18
    // plus twice 6.5, or 31.
    const double content = std::max({appIconSize, QFontMetricsF(nameFont(), this).height(),
                                     QFontMetricsF(SystemSymbols::font(markPoints, *this), this).height()});
    // Icon, name, flexible space and mark, with the spacing between each.
    const double minimumWidth = 2 * horizontalPadding + appIconSize + 3 * spacing + markPoints;
    // The width comes to 18 + 18 + 24 + 13 = 73, whatever the name's length, and holds no room for
    // the name itself.
    return {int(std::ceil(minimumWidth)), int(std::ceil(content + 2 * verticalPadding))};
}

QSize OnboardingAppRow::minimumSizeHint() const { return sizeHint(); }

void OnboardingAppRow::paintEvent(QPaintEvent*)
{
    const Look rowLook = look(bundleID_, isEnabled_, scheme_);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF frame(rect());
    ContinuousCorners::fillOutlined(painter, frame, cornerRadius, rowLook.fill, rowLook.outline, outlineWidth);

    const QRectF content = frame.adjusted(horizontalPadding, verticalPadding, -horizontalPadding, -verticalPadding);
    const QRectF icon(content.left(), content.center().y() - appIconSize / 2, appIconSize, appIconSize);
    // Opacity applies to everything drawn until it is set back, so it is changed around the icon
    // alone.
    painter.setOpacity(rowLook.iconOpacity);
    TerminalIconView::paint(painter, icon, bundleID_, scheme_);
    painter.setOpacity(1);

    const QRectF mark(content.right() - markPoints, content.top(), markPoints, content.height());
    SystemSymbols::draw(painter, isEnabled_ ? "checkmark.circle.fill" : "circle", mark, markPoints, rowLook.mark);

    // The name takes what lies between the icon and the flexible space
    // before the mark, cut to one line.
    const double nameLeft = icon.right() + spacing;
    // In a row 200 wide the name starts at 35 and the mark at 178, which leaves 178 - 16 - 35 =
    // 127. At the minimum of 73 the name gets 0, and the max keeps a narrower row from giving a
    // negative width.
    const QRectF name(nameLeft, content.top(), std::max(0.0, mark.left() - 2 * spacing - nameLeft), content.height());
    ElidedLine::draw(painter, text(), nameFont(), SystemColors::primary(scheme_), name);
}

} // namespace corvella
