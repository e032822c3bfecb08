#include "ui/preview/PreviewAppearance.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QStyleFactory>

#include "ui/design/DesignFonts.h"
#include "ui/design/Motion.h"

namespace corvella {

namespace {

// The size of texts that set none of their own.
constexpr double defaultTextPoints = 13;

// Inter at the default size, so that no text falls back on the platform's
// default family.
QFont applicationFont()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double logicalDpi = screen ? screen->logicalDotsPerInchY() : 96;
    return DesignFonts::font(defaultTextPoints, FontWeight::regular, FontDesign::standard, logicalDpi);
}

} // namespace

QColor PreviewAppearance::windowBackground(ColorScheme scheme)
{
    return ColorSchemes::pick(scheme, QColor::fromRgbF(0.08f, 0.09f, 0.13f), QColor::fromRgbF(0.92f, 0.94f, 0.97f));
}

QPalette PreviewAppearance::palette(ColorScheme scheme)
{
    const QColor window = windowBackground(scheme);
    // Foreground, base and shades follow from the window colour's lightness.
    return QPalette(window, window);
}

void PreviewAppearance::applyToApplication()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setFont(applicationFont());
    Motion::setAnimationsEnabled(false);
}

} // namespace corvella
