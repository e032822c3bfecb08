/*
 * Joins the sidebar and the pane area and sends a tab click through the tab model: the sidebar's
 * callback changes the model, and the model's signal then brings the sidebar's selection up to
 * date. Store changes reach the sidebar through a signal too. A scheme change builds a new
 * sidebar, while the pane area is kept and told the new scheme.
 */
#include "ui/settings/SettingsRootView.h"

#include <QPainter>

#include <cmath>

#include "state/CorvellaStore.h"
#include "ui/design/CorvellaPopoverBackdrop.h"
#include "ui/settings/SettingsSidebarView.h"
#include "ui/settings/SettingsTabContentView.h"
#include "ui/settings/SettingsTabModel.h"

namespace corvella {

SettingsRootView::SettingsRootView(CorvellaStore& store, SettingsTabModel& tabModel, Beeper& beeper, ColorScheme scheme,
                                   QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , tabModel_(tabModel)
    , scheme_(scheme)
    , sidebar_(makeSidebar())
    , content_(new SettingsTabContentView(store, tabModel, beeper, scheme, this))
{
    resize(windowSize);
}

// Also runs from the constructor's initializer list, so it may read only members declared before
// sidebar_: store_, tabModel_ and scheme_.
SettingsSidebarView* SettingsRootView::makeSidebar()
{
    auto* sidebar = new SettingsSidebarView(
        tabModel_.selectedTab(), QString::fromStdString(store_.appVersionString()), store_.isTrusted(),
        [this](SettingsTab tab) { select(tab); }, scheme_, this);
    // The sidebar is the context object of both connections, so deleting it in setColorScheme ends
    // them and neither lambda is left with a dangling pointer.
    connect(&tabModel_, &SettingsTabModel::selectedTabChanged, sidebar,
            [this, sidebar] { sidebar->setSelectedTab(tabModel_.selectedTab()); });
    connect(&store_, &CorvellaStore::changed, sidebar, [this, sidebar](StoreProperty property) {
        if (property == StoreProperty::appVersionString) {
            sidebar->setVersion(QString::fromStdString(store_.appVersionString()));
        } else if (property == StoreProperty::isTrusted) {
            sidebar->setTrusted(store_.isTrusted());
        }
    });
    return sidebar;
}

void SettingsRootView::select(SettingsTab tab)
{
    // Leaving the tab, or clicking it again, ends a recording of the
    // shortcuts pane.
    tabModel_.setRecordingAction(std::nullopt);
    // On a sidebar click the model's signal returns to the sidebar before this call ends, which is
    // what lets the highlight move with the spring.
    tabModel_.setSelectedTab(tab);
}

void SettingsRootView::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    scheme_ = scheme;
    // The caller makes sure no control of the sidebar is in a handler; the
    // pane follows from its own deferred replacement.
    delete sidebar_;
    sidebar_ = makeSidebar();
    // The window's size has not changed, so no resize event places the new sidebar, and a child
    // created under a visible parent stays hidden until it is shown.
    sidebar_->setGeometry(0, 0, SettingsSidebarView::sidebarWidth, height());
    sidebar_->show();
    content_->setColorScheme(scheme);
    update();
}

void SettingsRootView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    CorvellaPopoverBackdrop::paint(painter, QRectF(rect()), scheme_);
    const QColor separator =
        scheme_ == ColorScheme::dark ? QColor::fromRgbF(1, 1, 1, 0.10f) : QColor::fromRgbF(0, 0, 0, 0.09f);
    painter.fillRect(QRectF(SettingsSidebarView::sidebarWidth, 0, separatorWidth, height()), separator);
}

void SettingsRootView::resizeEvent(QResizeEvent*)
{
    const int sidebarWidth = SettingsSidebarView::sidebarWidth;
    // Rounds up to a whole coordinate, ceil(174 + 0.75) = 175, so the pane leaves the hairline
    // uncovered.
    const int contentLeft = int(std::ceil(sidebarWidth + separatorWidth));
    sidebar_->setGeometry(0, 0, sidebarWidth, height());
    content_->setGeometry(contentLeft, 0, width() - contentLeft, height());
}

} // namespace corvella
