/*
 * Builds a clickable preset card from child widgets and paints its background by hand. The
 * selected look has two independent parts: setSelected() switches the glyph and the title colour
 * at once, while setHighlight() stores how far paintEvent() blends from the neutral background to
 * the blue one. A caller has to set both, which lets the background fade after the title has
 * already changed.
 */
#include "ui/settings/LayoutPresetButton.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "ui/BoxLayouts.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/CorvellaPalette.h"
#include "ui/design/LayoutSchematicGlyph.h"
#include "ui/design/PlainLabel.h"
#include "ui/design/SystemColors.h"

namespace corvella {

namespace {

constexpr double presetCornerRadius = 9;

} // namespace

LayoutPresetButton::LayoutPresetButton(LayoutPreset preset, ColorScheme scheme, QWidget* parent)
    : QAbstractButton(parent)
    , preset_(preset)
    , scheme_(scheme)
    , glyph_(new LayoutSchematicGlyph(preset, false, scheme))
    , title_(PlainLabel::make(QString::fromUtf8(title(preset)),
                                 {{11.5, FontWeight::semibold, FontDesign::standard}, SystemColors::primary(scheme)}))
{
    // paintEvent() does not draw this text; the labels show the words, and the button's own text
    // names it for accessibility.
    setText(QString::fromUtf8(title(preset)));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMinimumHeight(54);

    // The namespace is spelled out because the label declared here hides the function of the same
    // name.
    QLabel* subtitle =
        PlainLabel::make(QString::fromUtf8(corvella::subtitle(preset)),
                            {{9.5, FontWeight::regular, FontDesign::standard}, SystemColors::secondary(scheme), true});
    // Caps the wrapped subtitle at two lines, rounded up to a whole pixel: a line spacing of 11.4
    // gives 22.8, so 23.
    subtitle->setMaximumHeight(int(std::ceil(2 * QFontMetricsF(subtitle->font()).lineSpacing())));
    QVBoxLayout* texts = BoxLayouts::column(2);
    texts->addWidget(title_);
    texts->addWidget(subtitle);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(9, 9, 9, 9);
    layout->setSpacing(10);
    layout->addWidget(glyph_, 0, Qt::AlignVCenter);
    layout->addLayout(texts, 1);
    // Mouse events pass through the children, so the whole card acts as one button.
    for (QWidget* child : std::initializer_list<QWidget*>{glyph_, title_, subtitle}) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void LayoutPresetButton::setSelected(bool isSelected)
{
    if (isSelected_ == isSelected) {
        return;
    }
    isSelected_ = isSelected;
    glyph_->setSelected(isSelected);
    PlainLabel::apply(*title_,
                        {{11.5, FontWeight::semibold, FontDesign::standard},
                         isSelected ? CorvellaPalette::accentTextBlue(scheme_) : SystemColors::primary(scheme_)});
}

void LayoutPresetButton::setHighlight(double highlight)
{
    if (highlight_ != highlight) {
        highlight_ = highlight;
        update();
    }
}

void LayoutPresetButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = scheme_ == ColorScheme::dark;
    const QRectF frame(rect());
    const QColor primary = SystemColors::primary(scheme_);
    const auto paintLayer = [&](const QColor& fill, const QColor& outline, double lineWidth, double opacity) {
        if (opacity <= 0) {
            return;
        }
        // The opacity replaces the previous layer's, so the two do not multiply.
        painter.setOpacity(opacity);
        ContinuousCorners::fillOutlined(painter, frame, presetCornerRadius, fill, outline, lineWidth);
    };
    // A highlight of 0.25 paints the neutral layer at 0.75 and the blue one at 0.25. Values
    // outside 0 to 1 are accepted by setHighlight() and limited here.
    const double selected = std::clamp(highlight_, 0.0, 1.0);
    paintLayer(SystemColors::withOpacity(primary, dark ? 0.045 : 0.04),
               SystemColors::withOpacity(primary, dark ? 0.09 : 0.08), 0.75, 1 - selected);
    paintLayer(CorvellaPalette::selectionBlueFill(scheme_), CorvellaPalette::selectionOutlineBlue(scheme_), 1.1,
               selected);
}

} // namespace corvella
