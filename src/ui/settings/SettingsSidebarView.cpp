/*
 * Lays out the sidebar as a column of header, tab rows and footer, and keeps the rows in step with
 * the selection and the trusted state. A click goes out through the callback, and the selection
 * moves only when the owner answers with setSelectedTab. That call either starts the spring or
 * jumps to the end, and both ways lead to applyHighlight, which sets every row from the selected
 * and previous tabs. The trusted state feeds the footer's dot and text and the dot on the General
 * row.
 */
#include "ui/settings/SettingsSidebarView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>


#include "ui/BoxLayouts.h"
#include "ui/PlatformText.h"
#include "ui/design/CorvellaEmblemBadge.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SpringAnimation.h"
#include "ui/design/StatusDot.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr double dotDiameter = 6;
// Kept free above the header, where a window drawn without a title bar has
// its buttons.
constexpr int topStrip = 26;
constexpr int stackSpacing = 6;
constexpr Spring selectionSpring{0.16, 0.85, 0};

QString footerTextFor(bool isTrusted)
{
    return PlatformText::word(isTrusted ? PlatformWord::trustedSidebarFooter : PlatformWord::untrustedSidebarFooter);
}

QColor footerDotFor(bool isTrusted)
{
    return isTrusted ? CorvellaPalette::emerald().base : CorvellaPalette::crimson().base;
}

} // namespace

SettingsSidebarView::SettingsSidebarView(SettingsTab selectedTab, const QString& version, bool isTrusted,
                                         std::function<void(SettingsTab)> onSelect, ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , onSelect_(std::move(onSelect))
    , scheme_(scheme)
    , selectedTab_(selectedTab)
    , isTrusted_(isTrusted)
    , animation_(new SpringAnimation(selectionSpring, this))
{
    setFixedWidth(sidebarWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->setSpacing(stackSpacing);
    // Qt puts no layout spacing beside a spacer item, so the gap before the header is added by
    // hand: 26 + 6 = 32.
    layout->addSpacing(topStrip + stackSpacing);
    layout->addWidget(makeHeader(version));
    for (SettingsTab tab : allSettingsTabs()) {
        auto* row = new SettingsSidebarRow(tab, scheme, this);
        // The tab is captured by value, since the loop variable is gone by the time a click
        // arrives.
        connect(row, &QAbstractButton::clicked, this, [this, tab] { select(tab); });
        rows_.push_back(row);
        layout->addWidget(row);
    }
    // The stretch takes all spare height, which keeps the rows at the top and the footer at the
    // bottom.
    layout->addStretch(1);
    layout->addWidget(makeFooter());

    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyHighlight(value.toDouble()); });
    // Needs the rows and the footer, so it comes after both are made. The footer already shows
    // this state; the call is what sets the dot on the General row.
    setTrusted(isTrusted);
    // Shows the first selection at full strength without animation; there is no previous tab yet,
    // so the other rows get 0.
    applyHighlight(1);
}

QWidget* SettingsSidebarView::makeHeader(const QString& version)
{
    auto* header = new QWidget(this);
    QVBoxLayout* texts = BoxLayouts::column(1);
    texts->addWidget(PlainLabel::make(
        QStringLiteral("Corvella"), {{13.5, FontWeight::semibold, FontDesign::rounded}, SystemColors::primary(scheme_)}));
    version_ = PlainLabel::make(QStringLiteral("v") + version,
                                   {{10, FontWeight::medium, FontDesign::monospaced}, SystemColors::secondary(scheme_)});
    texts->addWidget(version_);

    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(10, 0, 10, 10);
    layout->setSpacing(9);
    layout->addWidget(new CorvellaEmblemBadge(26), 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
    return header;
}

QWidget* SettingsSidebarView::makeFooter()
{
    auto* footer = new QWidget(this);
    // Reads isTrusted_, which the constructor's initialisers have set before the footer is made.
    footerDot_ = new StatusDot(dotDiameter, footerDotFor(isTrusted_));
    footerText_ = PlainLabel::make(footerTextFor(isTrusted_),
                                      {{10, FontWeight::medium, FontDesign::standard}, SystemColors::secondary(scheme_)});
    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(10, 0, 10, 12);
    layout->setSpacing(6);
    layout->addWidget(footerDot_, 0, Qt::AlignVCenter);
    layout->addWidget(footerText_, 1);
    return footer;
}

void SettingsSidebarView::select(SettingsTab tab)
{
    // Calling an empty std::function throws, so without a callback a click does nothing.
    if (!onSelect_) {
        return;
    }
    // A selection the owner sets from the callback moves with the spring.
    isReportingClick_ = true;
    // The flag covers only this call: an owner that sets the selection later, from a queued call
    // for example, gets the jump instead of the spring.
    onSelect_(tab);
    isReportingClick_ = false;
}

void SettingsSidebarView::setSelectedTab(SettingsTab tab)
{
    // Besides saving work, this keeps the previous tab different from the selected one, so no row
    // is asked to fade in and out at once.
    if (selectedTab_ == tab) {
        return;
    }
    previousTab_ = selectedTab_;
    selectedTab_ = tab;
    if (isReportingClick_) {
        animation_->run(0.0, 1.0);
    } else {
        // A spring still running from an earlier click would go on sending values and undo the
        // full highlight set next.
        animation_->stop();
        applyHighlight(1);
    }
}

// Crossfades the two rows involved: at 0.25 the new row shows a quarter of its background and the
// old one 0.75, while any other row shows none. The selected flag switches at the first step, so
// colours and weight change at once and only the background fades. A row left half faded by a
// quick second click drops to 0 here.
void SettingsSidebarView::applyHighlight(double transition)
{
    for (SettingsSidebarRow* row : rows_) {
        const bool selected = row->tab() == selectedTab_;
        row->setSelected(selected);
        if (selected) {
            row->setHighlight(transition);
        } else if (row->tab() == previousTab_) {
            row->setHighlight(1 - transition);
        } else {
            row->setHighlight(0);
        }
    }
}

void SettingsSidebarView::setVersion(const QString& version) { version_->setText(QStringLiteral("v") + version); }

void SettingsSidebarView::setTrusted(bool isTrusted)
{
    isTrusted_ = isTrusted;
    footerDot_->setColor(footerDotFor(isTrusted));
    footerText_->setText(footerTextFor(isTrusted));
    for (SettingsSidebarRow* row : rows_) {
        row->setShowsPermissionDot(row->tab() == SettingsTab::general && !isTrusted);
    }
}

QString SettingsSidebarView::versionText() const { return version_->text(); }
QString SettingsSidebarView::footerText() const { return footerText_->text(); }
QColor SettingsSidebarView::footerDotColor() const { return footerDot_->color(); }

void SettingsSidebarView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The black is translucent, so the strip darkens whatever is behind it; the dark scheme needs
    // the stronger tint to show.
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, scheme_ == ColorScheme::dark ? 0.22f : 0.035f));
}

} // namespace corvella
