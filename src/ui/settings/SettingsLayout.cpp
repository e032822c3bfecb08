#include "ui/settings/SettingsLayout.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/design/BentoGlassCard.h"
#include "ui/design/ContinuousCorners.h"

namespace corvella {

namespace {

template <typename Layout> Layout* marginless(int spacing, QWidget* owner)
{
    auto* layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QVBoxLayout* SettingsLayout::column(int spacing, QWidget* owner) { return marginless<QVBoxLayout>(spacing, owner); }
QHBoxLayout* SettingsLayout::row(int spacing, QWidget* owner) { return marginless<QHBoxLayout>(spacing, owner); }

QVBoxLayout* SettingsLayout::column(int spacing, std::initializer_list<QWidget*> widgets)
{
    QVBoxLayout* layout = column(spacing);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    return layout;
}

PlainButton::Look SettingsLayout::pill()
{
    PlainButton::Look look;
    look.textStyle = {11};
    look.dotDiameter = 5;
    look.symbolPoints = 10;
    look.spacing = 4;
    look.shape = PlainButton::Shape::capsule;
    look.horizontalPadding = 10;
    look.verticalPadding = 5.5;
    return look;
}

PlainButton::Look SettingsLayout::neutralPill(double points, double verticalPadding, ColorScheme scheme)
{
    const QColor primary = SystemColors::primary(scheme);
    PlainButton::Look look = pill();
    look.textStyle = {points, FontWeight::semibold, FontDesign::standard};
    look.foreground = primary;
    look.fill = SystemColors::withOpacity(primary, 0.08);
    look.outline = SystemColors::withOpacity(primary, 0.12);
    look.verticalPadding = verticalPadding;
    return look;
}

BentoGlassCard* SettingsLayout::card(const QColor& accent, ColorScheme scheme, QWidget* content, double padding)
{
    auto* card = new BentoGlassCard(accent, false, padding, scheme);
    card->setContent(content);
    return card;
}

void SettingsLayout::paintRowBackground(QWidget& widget, double cornerRadius, const QColor& fill)
{
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousCorners::roundedRect(QRectF(widget.rect()), cornerRadius), fill);
}

} // namespace corvella
