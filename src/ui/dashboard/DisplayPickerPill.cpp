/*
 * Shows the current display choice as a capsule button and opens a menu to change it. setValues
 * stores what the label and the next menu are built from; a click runs openMenu, whose items
 * report the choice through the callbacks. The pill does not change its own preference: the label
 * switches when new values arrive. While the menu is open the pill keeps a hold on the shared
 * refresh, which must outlive the pill because only a reference is stored.
 */
#include "ui/dashboard/DisplayPickerPill.h"

#include <QPainter>

#include <cmath>
#include <utility>
#include <variant>

#include "ui/PlainText.h"
#include "ui/dashboard/DashboardPainting.h"
#include "ui/design/ContinuousCorners.h"
#include "ui/design/DisplayTopology.h"
#include "ui/design/SystemColors.h"
#include "ui/design/SystemSymbols.h"

namespace corvella {

namespace {

constexpr TextStyle labelStyle{10, FontWeight::semibold};
constexpr double leadingPadding = 8;
constexpr double innerTrailingPadding = 4;
constexpr double outerTrailingPadding = 4;
constexpr double verticalPadding = 3.5;
// The pull-down's indicator after the label.
constexpr const char* indicatorSymbol = "chevron.down";
constexpr double indicatorPoints = 9;

bool isPinned(const DisplayPreference& preference)
{
    return std::holds_alternative<DisplayPreference::Pinned>(preference.choice);
}

// Only the chosen item is checkable: the menu draws an empty box for a
// checkable item that is not checked.
void markIfChosen(QAction& item, bool chosen)
{
    item.setCheckable(chosen);
    item.setChecked(chosen);
}

} // namespace

DisplayPickerPill::DisplayPickerPill(Callbacks callbacks, QueuedRefresh& refresh, ColorScheme scheme, QWidget* parent)
    : QAbstractButton(parent)
    , callbacks_(std::move(callbacks))
    , refresh_(refresh)
    , scheme_(scheme)
{
    // A click does not move the keyboard focus to the pill.
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });
}

void DisplayPickerPill::setValues(const Values& values)
{
    if (values_ != values) {
        values_ = values;
        // "Auto" and "Pinned" differ in width, so the fixed-size pill has to be laid out again.
        updateGeometry();
        update();
    }
}

void DisplayPickerPill::setColorScheme(ColorScheme scheme)
{
    scheme_ = scheme;
    update();
}

QString DisplayPickerPill::labelText() const
{
    // Follows the preference alone, so it reads "Pinned" even when the pinned display is not
    // connected.
    return isPinned(values_.preference) ? QStringLiteral("Pinned") : QStringLiteral("Auto");
}

QSize DisplayPickerPill::sizeHint() const
{
    // Adds up the same pieces, in the same order, that paintEvent places from left to right; a
    // change to one must be made in the other. The fixed paddings come to 8 + 4 + 4 = 16.
    const double width = leadingPadding + DashboardPainting::textWidth(labelText(), labelStyle, *this) +
        innerTrailingPadding + DashboardPainting::symbolWidth(indicatorSymbol, indicatorPoints, *this) +
        outerTrailingPadding;
    const double height = DashboardPainting::lineHeight(labelStyle, *this) + 2 * verticalPadding;
    return {int(std::ceil(width)), int(std::ceil(height))};
}

QSize DisplayPickerPill::minimumSizeHint() const { return sizeHint(); }

void DisplayPickerPill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = scheme_ == ColorScheme::dark;
    const QColor primary = SystemColors::primary(scheme_);
    const QRectF frame(rect());
    // Half the height as the radius makes the ends round.
    ContinuousCorners::fillOutlined(painter, frame, frame.height() / 2,
                                    SystemColors::withOpacity(primary, dark ? 0.08 : 0.065),
                                    SystemColors::withOpacity(primary, dark ? 0.12 : 0.1), 0.75);
    const QColor foreground = dark ? QColor::fromRgbF(1, 1, 1, 0.84f) : SystemColors::withOpacity(primary, 0.78);
    const double textWidth = DashboardPainting::textWidth(labelText(), labelStyle, *this);
    DashboardPainting::drawLine(painter, labelText(), labelStyle, foreground,
                                QRectF(leadingPadding, 0, textWidth, frame.height()));
    const double indicatorWidth = DashboardPainting::symbolWidth(indicatorSymbol, indicatorPoints, *this);
    SystemSymbols::draw(painter, indicatorSymbol,
                        QRectF(leadingPadding + textWidth + innerTrailingPadding, 0, indicatorWidth, frame.height()),
                        indicatorPoints, foreground);
}

void DisplayPickerPill::openMenu()
{
    // Only one menu exists at a time. It deletes itself on closing, and the QPointer then becomes
    // null, which allows the next one.
    if (menu_) {
        return;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* automatic = menu->addAction(QStringLiteral("Automatic (Prefer External)"));
    markIfChosen(*automatic, !isPinned(values_.preference));
    // popup() returns at once and the choice comes later, so the handlers keep their own copies of
    // the callback and the display; setValues may replace values_ in the meantime. The callbacks
    // are called unchecked and must be set.
    connect(automatic, &QAction::triggered, this, [onChooseAuto = callbacks_.onChooseAuto] { onChooseAuto(); });
    menu->addSeparator();
    for (const DisplayInfo& display : values_.displays) {
        const QString title = QString::fromStdString(display.name) + QStringLiteral(" (") +
            DisplayTopology::sizeText(display.frame) + QStringLiteral(")");
        QAction* item = menu->addAction(PlainText::menuTitle(title));
        // Both tests are needed: under the automatic choice a display can be active too, but then
        // only the first item is checked.
        markIfChosen(*item, isPinned(values_.preference) && DisplayTopology::isActive(display, values_.activeDisplay));
        connect(item, &QAction::triggered, this,
                [onChoosePinned = callbacks_.onChoosePinned, display] { onChoosePinned(display.uuid, display.name); });
    }
    // The refresh waits until the menu is gone: a command chosen in it may
    // change what the card shows.
    menuHold_ = refresh_.hold();
    connect(menu, &QMenu::aboutToHide, this, [this] { menuHold_.release(); });
    menu_ = menu;
    // Opens the menu with its corner at the pill's lower left, in global coordinates.
    menu->popup(mapToGlobal(QPoint(0, height())));
}

} // namespace corvella
