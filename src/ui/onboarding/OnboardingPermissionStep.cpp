/*
 * Builds a column of title block, status card and privacy note, and keeps the card in step with
 * the trust flag. The make functions create the widgets whose look depends on trust and store them
 * in members, leaving their changing parts blank. showTrust then fills in the colour, symbol and
 * texts and sets the buttons' visibility. It runs once at the end of construction and again
 * whenever setTrusted changes the flag, so it needs all those members to exist.
 */
#include "ui/onboarding/OnboardingPermissionStep.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

#include "ui/BoxLayouts.h"
#include "ui/PlatformText.h"
#include "ui/design/BentoGlassCard.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/PlainButton.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SystemColors.h"
#include "ui/onboarding/OnboardingStepLayout.h"
#include "ui/onboarding/OnboardingSymbolView.h"

namespace corvella {

namespace {

constexpr int badgeSide = 36;
constexpr double lockPoints = 11;

PlainButton* makeOpenSettingsButton()
{
    // The new button has no parent yet; the column in makeStatusCard takes it over.
    return new PlainButton(PlatformText::word(PlatformWord::openAccessSettingsButton),
                           {.textStyle = {11.5, FontWeight::semibold},
                            .foreground = Qt::white,
                            .symbol = platformWords().requestAccessSymbol,
                            .symbolPoints = 11,
                            .spacing = 6,
                            .shape = PlainButton::Shape::roundedRect,
                            .cornerRadius = 8,
                            .fill = CorvellaPalette::brand().base,
                            .fillEnd = CorvellaPalette::brand().deep,
                            .height = 30,
                            .fillsWidth = true});
}

PlainButton* makeRelaunchButton(ColorScheme scheme)
{
    return new PlainButton(PlatformText::word(PlatformWord::relaunchButton),
                           {.textStyle = {10.5, FontWeight::medium},
                            .foreground = SystemColors::secondary(scheme),
                            .symbol = "arrow.clockwise",
                            .symbolPoints = 9.5,
                            .spacing = 4});
}

} // namespace

OnboardingPermissionStep::OnboardingPermissionStep(bool isTrusted, std::function<void()> onOpenSettings,
                                                   std::function<void()> onRelaunch, ColorScheme scheme,
                                                   QWidget* parent)
    : QWidget(parent)
    , isTrusted_(isTrusted)
    , scheme_(scheme)
{
    // Building this list runs makeStatusCard, which sets openSettings_ and relaunch_. The
    // connections below depend on that and must stay after it.
    OnboardingStepLayout::centredColumn(
        *this, 12,
        {OnboardingStepLayout::titleBlock(PlatformText::word(PlatformWord::permissionStepTitle),
                                          PlatformText::word(PlatformWord::permissionStepSubtitle), 400, scheme),
         makeStatusCard(), makePrivacyNote()});
    // With this step as the context object, the connection ends when the step is destroyed, even
    // if the callback would outlive it.
    connect(openSettings_, &QAbstractButton::clicked, this, std::move(onOpenSettings));
    connect(relaunch_, &QAbstractButton::clicked, this, std::move(onRelaunch));
    // Until this call the badge has no symbol and both status labels are empty.
    showTrust();
}

void OnboardingPermissionStep::setTrusted(bool isTrusted)
{
    // Repeated values cause no update, so callers may pass the current trust on without comparing
    // first.
    if (isTrusted != isTrusted_) {
        isTrusted_ = isTrusted;
        showTrust();
    }
}

QString OnboardingPermissionStep::statusTitle(bool isTrusted)
{
    return PlatformText::word(isTrusted ? PlatformWord::accessGrantedTitle : PlatformWord::accessWaitingTitle);
}

QString OnboardingPermissionStep::statusDetail(bool isTrusted)
{
    return isTrusted ? QStringLiteral("Corvella is ready to arrange your app windows.")
                     : PlatformText::word(PlatformWord::accessWaitingDetail);
}

// The card and the badge both take their colour from here, which keeps them matched.
QColor OnboardingPermissionStep::accent(bool isTrusted)
{
    return (isTrusted ? CorvellaPalette::emerald() : CorvellaPalette::amber()).base;
}

const char* OnboardingPermissionStep::statusSymbol(bool isTrusted)
{
    return isTrusted ? "checkmark.shield.fill" : "hand.raised.fill";
}

QWidget* OnboardingPermissionStep::makeStatusCard()
{
    // The card starts with the accent for the current flag, and showTrust replaces it on later
    // changes.
    card_ = new BentoGlassCard(accent(isTrusted_), true, 13, scheme_);
    // Everything inside goes into one plain widget, because the card is handed a single content
    // widget.
    auto* content = new QWidget;
    QVBoxLayout* column = BoxLayouts::column(10, content);
    column->addWidget(makeStatusRow());
    openSettings_ = makeOpenSettingsButton();
    column->addWidget(openSettings_);
    relaunch_ = makeRelaunchButton(scheme_);
    // Centring leaves this button at its own width, while the one above fills the card.
    column->addWidget(relaunch_, 0, Qt::AlignHCenter);
    card_->setContent(content);
    return card_;
}

QWidget* OnboardingPermissionStep::makeStatusRow()
{
    auto* row = new QWidget;
    QHBoxLayout* layout = BoxLayouts::row(10, row);
    // The badge's size is fixed here, but its symbol and colours wait for showTrust.
    badge_ = new OnboardingSymbolView({}, 16, {}, QSize(badgeSide, badgeSide));
    layout->addWidget(badge_);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    statusTitle_ = PlainLabel::make({}, {{13, FontWeight::semibold}, SystemColors::primary(scheme_)});
    // The long waiting detail wraps inside the card instead of being cut.
    statusDetail_ = PlainLabel::make({}, {{10.5, FontWeight::regular}, SystemColors::secondary(scheme_), true});
    texts->addWidget(statusTitle_);
    texts->addWidget(statusDetail_);
    // The stretch gives the texts all the width the badge leaves, which is the room the detail has
    // before it wraps.
    layout->addLayout(texts, 1);
    return row;
}

QWidget* OnboardingPermissionStep::makePrivacyNote() const
{
    // The lock uses a different emerald in each scheme; it does not depend on trust and is never
    // updated later.
    const bool dark = scheme_ == ColorScheme::dark;
    auto* note = new QWidget;
    QHBoxLayout* layout = BoxLayouts::row(8, note);
    // Equal stretches here and at the end of the row keep the lock and its text centred together.
    layout->addStretch();
    // QSize takes whole numbers, so a fractional point size is rounded up rather than cutting the
    // symbol.
    const int lockSide = int(std::ceil(lockPoints));
    layout->addWidget(new OnboardingSymbolView(
        "lock.fill", lockPoints, (dark ? CorvellaPalette::emerald() : CorvellaPalette::emeraldLight()).base,
        QSize(lockSide, lockSide)));
    layout->addWidget(
        PlainLabel::make(QStringLiteral("100% local · Zero analytics · Never reads window contents — only window frames."),
                         {{10.5, FontWeight::regular}, SystemColors::secondary(scheme_)}));
    layout->addStretch();
    return note;
}

// Everything that depends on trust is set here in one go; a new part that varies with it belongs
// here as well, or it would keep its first look.
void OnboardingPermissionStep::showTrust()
{
    const QColor color = accent(isTrusted_);
    card_->setAccent(color);
    badge_->setSymbol(statusSymbol(isTrusted_), color);
    // The circle is the symbol's own colour at 18% opacity.
    badge_->setCircleFill(SystemColors::withOpacity(color, 0.18));
    statusTitle_->setText(statusTitle(isTrusted_));
    statusDetail_->setText(statusDetail(isTrusted_));
    // Hidden widgets take no room in a Qt layout, so the card's content needs less height once
    // access is granted.
    openSettings_->setVisible(!isTrusted_);
    relaunch_->setVisible(!isTrusted_);
}

} // namespace corvella
