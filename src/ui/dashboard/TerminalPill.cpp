/*
 * Draws one app as a clickable pill from four stored values: the app, two flags and the scheme.
 * The flags go through pillLabel(), and its result serves both the size hint and the painting, so
 * both work with the same sizes. A click changes nothing in here; the pill keeps showing its old
 * state until setState() is called.
 */
#include "ui/dashboard/TerminalPill.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/PlainText.h"
#include "ui/dashboard/DashboardPainting.h"
#include "ui/dashboard/ManagedAppParts.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr double pillHorizontalPadding = 6.5;
constexpr double pillVerticalPadding = 5;
constexpr double pillCornerRadius = 7;

// An excluded app differs in weight, colour and icon opacity, while the icon and text sizes stay
// the same. A dot diameter of 0 stands for an app that is not running.
ManagedAppParts::AppLabel pillLabel(bool isEnabled, bool isRunning, ColorScheme scheme)
{
    return {
        .iconSize = 14,
        .iconOpacity = isEnabled ? 1.0 : 0.45,
        .nameStyle = {10.5, isEnabled ? FontWeight::semibold : FontWeight::medium},
        .nameColor = isEnabled ? SystemColors::primary(scheme) : SystemColors::secondary(scheme),
        .dotDiameter = isRunning ? 4.5 : 0.0,
        .spacing = 5,
    };
}

QString pillToolTip(const ManagedApp& app, bool isEnabled)
{
    const QString name = QString::fromStdString(app.name);
    return PlainText::toolTip(isEnabled ? QStringLiteral("Tiling ") + name + QStringLiteral(" (click to exclude)")
                                        : QStringLiteral("Click to include ") + name);
}

} // namespace

// isEnabled here is not QWidget's enabled flag: the pill of an excluded app must still take the
// click that includes it.
TerminalPill::TerminalPill(ManagedApp app, bool isEnabled, bool isRunning, ColorScheme scheme, QWidget* parent)
    : QAbstractButton(parent)
    , app_(std::move(app))
    , isEnabled_(isEnabled)
    , isRunning_(isRunning)
    , scheme_(scheme)
{
    setFocusPolicy(Qt::NoFocus);
    // The pills share the row equally, whatever their names.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Built from app_, because the argument has already been moved from.
    setToolTip(pillToolTip(app_, isEnabled_));
}

void TerminalPill::setState(bool isEnabled, bool isRunning)
{
    if (isEnabled_ == isEnabled && isRunning_ == isRunning) {
        return;
    }
    isEnabled_ = isEnabled;
    isRunning_ = isRunning;
    setToolTip(pillToolTip(app_, isEnabled_));
    update();
}

void TerminalPill::setColorScheme(ColorScheme scheme)
{
    scheme_ = scheme;
    update();
}

QSize TerminalPill::sizeHint() const
{
    // The icon alone gives a height of 14 + 2 * 5 = 24; a taller text line raises it.
    const ManagedAppParts::AppLabel label = pillLabel(isEnabled_, isRunning_, scheme_);
    const double height = std::max(label.iconSize, DashboardPainting::lineHeight(label.nameStyle, *this));
    return {int(std::ceil(label.width(QString::fromStdString(app_.name), *this) + 2 * pillHorizontalPadding)),
            int(std::ceil(height + 2 * pillVerticalPadding))};
}

// A width of 0 lets the row squeeze a pill below the width of its label.
QSize TerminalPill::minimumSizeHint() const { return {0, sizeHint().height()}; }

void TerminalPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = scheme_ == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme_);
    const QColor accent = CorvellaPalette::terminalAccent(app_.bundleID);
    const QColor fill = !isEnabled_
        ? SystemColors::withOpacity(primary, 0.045)
        : (dark ? SystemColors::withOpacity(accent, 0.18) : QColor::fromRgbF(1, 1, 1, 0.92f));
    const QColor outline =
        isEnabled_ ? SystemColors::withOpacity(accent, dark ? 0.52 : 0.45) : SystemColors::withOpacity(primary, 0.09);
    const QRectF frame(rect());
    ContinuousCorners::fillOutlined(painter, frame, pillCornerRadius, fill, outline, 0.75);

    // The label centred, cut off inside the padding when the pill is narrow.
    const ManagedAppParts::AppLabel label = pillLabel(isEnabled_, isRunning_, scheme_);
    const QString name = QString::fromStdString(app_.name);
    const QRectF inside = frame.adjusted(pillHorizontalPadding, 0, -pillHorizontalPadding, 0);
    // In a pill 100 wide, inside runs from 6.5 to 93.5. A label of 60 starts at 50 - 30 = 20; one
    // of 120 is limited to 87 and starts at 6.5, so it never begins left of the padding.
    const double width = std::min(label.width(name, *this), inside.width());
    label.paint(painter, name, app_.bundleID, inside.center().x() - width / 2, inside, scheme_);
}

} // namespace corvella
