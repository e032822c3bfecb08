/*
 * Lays out a symbol, two stacked lines of text and a button in one row over a tinted rounded
 * background. The colours live in three places: the looks of the symbol and the button, the scheme
 * handed to each label, and scheme_, which painting reads. A change of scheme therefore has to
 * reach all three. The callback for access is moved straight into the button, so the banner itself
 * takes no part in a click.
 */
#include "ui/dashboard/AccessibilityBannerView.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/PlatformText.h"
#include "ui/dashboard/DashboardLabel.h"
#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/PlainButton.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr int padding = 9;
constexpr int spacing = 8;
// The texts and the button end up 12 apart: these 4 plus one row spacing of 8.
constexpr int minimumSpacer = 4;
constexpr double cornerRadius = 10;
constexpr TextStyle buttonTextStyle{10.5, FontWeight::semibold};

PlainButton::Look symbolLook(ColorScheme scheme)
{
    PlainButton::Look look;
    look.symbol = "hand.raised.fill";
    look.symbolPoints = 12;
    look.foreground = SystemColors::orange(scheme);
    // Read back from symbolPoints, so it has to follow that assignment; the badge is as high as
    // its symbol, 12.
    look.height = look.symbolPoints;
    return look;
}

PlainButton::Look enableButtonLook(ColorScheme scheme, const QPaintDevice& device)
{
    PlainButton::Look look;
    look.textStyle = buttonTextStyle;
    look.foreground = Qt::white;
    look.shape = PlainButton::Shape::capsule;
    look.fill = SystemColors::orange(scheme);
    look.horizontalPadding = 9;
    look.height = DashboardPainting::lineHeight(buttonTextStyle, device) + 2 * 4.5;
    return look;
}

} // namespace

AccessibilityBannerView::AccessibilityBannerView(AccessibilityBannerCallbacks callbacks, ColorScheme scheme,
                                                 QWidget* parent)
    : QWidget(parent)
    , scheme_(scheme)
    , symbol_(PlainButton::badge({}, symbolLook(scheme)))
    , title_(new DashboardLabel(PlatformText::word(PlatformWord::accessRequiredTitle), {11, FontWeight::semibold},
                                TextTone::primary, scheme))
    , detail_(new DashboardLabel(PlatformText::word(PlatformWord::accessBannerDetail), {10}, TextTone::secondary,
                                 scheme))
    , enableButton_(new PlainButton(PlatformText::word(PlatformWord::requestAccessButton), {},
                                    std::move(callbacks.onEnable)))
{
    // The button is created with an empty look, as its height needs the banner as the device to
    // measure on.
    enableButton_->setLook(enableButtonLook(scheme, *this));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(title_);
    texts->addWidget(detail_);

    // Installed on the banner itself, so the widgets added to it, and those in `texts`, become the
    // banner's children and are deleted with it.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, padding, padding, padding);
    row->setSpacing(spacing);
    row->addWidget(symbol_, 0, Qt::AlignVCenter);
    // The only stretch in the row: the texts take the spare width and push the button to the right
    // edge.
    row->addLayout(texts, 1);
    // Spacer items take no row spacing of their own.
    row->addSpacing(minimumSpacer);
    row->addWidget(enableButton_, 0, Qt::AlignVCenter);
}

void AccessibilityBannerView::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    scheme_ = scheme;
    symbol_->setLook(symbolLook(scheme));
    title_->setColorScheme(scheme);
    detail_->setColorScheme(scheme);
    // The looks are built anew as a whole, since the fill is fixed when a look is made.
    enableButton_->setLook(enableButtonLook(scheme, *this));
    update();
}

void AccessibilityBannerView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // One orange at two strengths, 0.12 and 0.32, taken from scheme_ at each paint; hence the
    // update() after a change of scheme.
    const QColor orange = SystemColors::orange(scheme_);
    ContinuousCorners::fillOutlined(painter, QRectF(rect()), cornerRadius, SystemColors::withOpacity(orange, 0.12),
                                    SystemColors::withOpacity(orange, 0.32), 0.75);
}

} // namespace corvella
