#include "ui/settings/SettingsSidebarView.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "ui/BoxLayouts.h"
#include "ui/PlatformText.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaEmblemBadge.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/DesignFonts.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SpringAnimation.h"
#include "ui/design/StatusDot.h"
#include "ui/design/SystemSymbols.h"
#include "ui/settings/SettingsText.h"

namespace corvella {

namespace {

constexpr double rowPoints = 12;
constexpr double rowHorizontalPadding = 10;
constexpr double rowVerticalPadding = 7;
constexpr double rowSymbolWidth = 16;
constexpr double rowSpacing = 9;
constexpr double rowCornerRadius = 8;
constexpr double dotDiameter = 6;
// Kept free above the header, where a window drawn without a title bar has
// its buttons.
constexpr int topStrip = 26;
constexpr int stackSpacing = 6;
constexpr Spring selectionSpring{0.16, 0.85, 0};

QFont rowFont(bool selected, const QPaintDevice& device)
{
    return DesignFonts::font(rowPoints, selected ? FontWeight::semibold : FontWeight::medium, FontDesign::standard,
                             device);
}

QString footerTextFor(bool isTrusted)
{
    return PlatformText::word(isTrusted ? PlatformWord::trustedSidebarFooter : PlatformWord::untrustedSidebarFooter);
}

QColor footerDotFor(bool isTrusted)
{
    return isTrusted ? CorvellaPalette::emerald().base : CorvellaPalette::crimson().base;
}

} // namespace

SettingsSidebarRow::SettingsSidebarRow(SettingsTab tab, ColorScheme scheme, QWidget* parent)
    : QAbstractButton(parent)
    , tab_(tab)
    , scheme_(scheme)
{
    setText(QString::fromUtf8(sidebarTitle(tab)));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SettingsSidebarRow::setSelected(bool isSelected)
{
    if (isSelected_ != isSelected) {
        isSelected_ = isSelected;
        update();
    }
}

void SettingsSidebarRow::setHighlight(double highlight)
{
    if (highlight_ != highlight) {
        highlight_ = highlight;
        update();
    }
}

void SettingsSidebarRow::setShowsPermissionDot(bool shows)
{
    if (showsPermissionDot_ != shows) {
        showsPermissionDot_ = shows;
        update();
    }
}

QSize SettingsSidebarRow::sizeHint() const
{
    const QFontMetricsF metrics(rowFont(true, *this));
    const double height = std::max(metrics.height(), rowPoints) + 2 * rowVerticalPadding;
    const double width = 2 * rowHorizontalPadding + rowSymbolWidth + rowSpacing + metrics.horizontalAdvance(text());
    return {int(std::ceil(width)), int(std::ceil(height))};
}

void SettingsSidebarRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    const double highlight = std::clamp(highlight_, 0.0, 1.0);
    if (highlight > 0) {
        painter.save();
        painter.setOpacity(highlight);
        ContinuousCorners::fillOutlined(painter, frame, rowCornerRadius, CorvellaPalette::selectionBlueFill(scheme_),
                                        CorvellaPalette::selectionOutlineBlue(scheme_), 0.75);
        painter.restore();
    }

    const QColor secondary = SystemColors::secondary(scheme_);
    const QRectF symbolBox(rowHorizontalPadding, 0, rowSymbolWidth, frame.height());
    SystemSymbols::draw(painter, sidebarSymbol(tab_), symbolBox, rowPoints,
                        isSelected_ ? CorvellaPalette::accentTextBlue(scheme_) : secondary);

    const double titleX = symbolBox.right() + rowSpacing;
    painter.setFont(rowFont(isSelected_, *this));
    painter.setPen(isSelected_ ? SystemColors::primary(scheme_) : secondary);
    painter.drawText(QRectF(titleX, 0, frame.width() - titleX - rowHorizontalPadding, frame.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text());

    if (showsPermissionDot_) {
        const QRectF dot(frame.width() - rowHorizontalPadding - dotDiameter, (frame.height() - dotDiameter) / 2,
                         dotDiameter, dotDiameter);
        painter.setPen(Qt::NoPen);
        painter.setBrush(CorvellaPalette::crimson().base);
        painter.drawEllipse(dot);
    }
}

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
    layout->addSpacing(topStrip + stackSpacing);
    layout->addWidget(makeHeader(version));
    for (SettingsTab tab : allSettingsTabs()) {
        auto* row = new SettingsSidebarRow(tab, scheme, this);
        connect(row, &QAbstractButton::clicked, this, [this, tab] { select(tab); });
        rows_.push_back(row);
        layout->addWidget(row);
    }
    layout->addStretch(1);
    layout->addWidget(makeFooter());

    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { applyHighlight(value.toDouble()); });
    setTrusted(isTrusted);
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
    if (!onSelect_) {
        return;
    }
    // A selection the owner sets from the callback moves with the spring.
    isReportingClick_ = true;
    onSelect_(tab);
    isReportingClick_ = false;
}

void SettingsSidebarView::setSelectedTab(SettingsTab tab)
{
    if (selectedTab_ == tab) {
        return;
    }
    previousTab_ = selectedTab_;
    selectedTab_ = tab;
    if (isReportingClick_) {
        animation_->run(0.0, 1.0);
    } else {
        animation_->stop();
        applyHighlight(1);
    }
}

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
    painter.fillRect(rect(), QColor::fromRgbF(0, 0, 0, scheme_ == ColorScheme::dark ? 0.22f : 0.035f));
}

} // namespace corvella
