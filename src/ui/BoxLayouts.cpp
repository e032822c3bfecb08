/*
 * Creates box layouts with zero margins and a given spacing through one shared template.
 */
#include "ui/BoxLayouts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace corvella {

namespace {

template <typename Layout> Layout* marginless(int spacing, QWidget* owner)
{
    // With a null owner the layout belongs to no widget yet, and the caller must add it to another
    // layout or set it on a widget.
    auto* layout = new Layout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QVBoxLayout* BoxLayouts::column(int spacing, QWidget* owner) { return marginless<QVBoxLayout>(spacing, owner); }
QHBoxLayout* BoxLayouts::row(int spacing, QWidget* owner) { return marginless<QHBoxLayout>(spacing, owner); }

QVBoxLayout* BoxLayouts::column(int spacing, std::initializer_list<QWidget*> widgets)
{
    // One argument selects the overload with the default owner, not this one again.
    QVBoxLayout* layout = column(spacing);
    for (QWidget* widget : widgets) {
        layout->addWidget(widget);
    }
    return layout;
}

} // namespace corvella
