/*
 * Shows one pane at a time in a scroll view and builds a new one when the tab or the scheme
 * changes. Both changes only request a replacement; the callback reads the selected tab and the
 * scheme when it runs, so the pane fits the state of that moment. Until then paneTab_ still names
 * the tab of the pane on screen, which may differ from the model's.
 */
#include "ui/settings/SettingsTabContentView.h"

#include <QVBoxLayout>

#include "state/CorvellaStore.h"
#include "ui/design/OverlayScrollView.h"
#include "ui/settings/DisplaysSettingsPane.h"
#include "ui/settings/GeneralSettingsPane.h"
#include "ui/settings/LayoutsSettingsPane.h"
#include "ui/settings/SettingsTabModel.h"
#include "ui/settings/ShortcutsSettingsPane.h"
#include "ui/settings/TerminalsSettingsPane.h"

namespace corvella {

SettingsTabContentView::SettingsTabContentView(CorvellaStore& store, SettingsTabModel& tabModel, Beeper& beeper,
                                               ColorScheme scheme, QWidget* parent)
    : QWidget(parent)
    , store_(store)
    , tabModel_(tabModel)
    , beeper_(beeper)
    , scheme_(scheme)
    , scrollView_(new OverlayScrollView(scheme, this))
    , paneTab_(tabModel.selectedTab())
    , replacePane_([this] { showSelectedPane(); })
{
    // The first pane is built directly, so pane() is not null once the constructor is done.
    showSelectedPane();
    connect(&tabModel_, &SettingsTabModel::selectedTabChanged, this, [this] {
        // Compares with the pane on screen, so a selection that returns to its tab makes no
        // request of its own.
        if (tabModel_.selectedTab() != paneTab_) {
            replacePane_.request();
        }
    });
}

void SettingsTabContentView::setColorScheme(ColorScheme scheme)
{
    if (scheme_ == scheme) {
        return;
    }
    // Stored before the request because makePane passes scheme_ to the new pane.
    scheme_ = scheme;
    scrollView_->setColorScheme(scheme);
    replacePane_.request();
}

void SettingsTabContentView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scrollView_->setGeometry(rect());
}

void SettingsTabContentView::showSelectedPane()
{
    paneTab_ = tabModel_.selectedTab();
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 26, 20, 20);
    layout->setSpacing(0);
    // pane_ moves to the new pane before setContent deletes the old page, so it is not left
    // pointing at a deleted widget.
    pane_ = makePane(paneTab_);
    layout->addWidget(pane_);
    // Takes up the spare height, so a short pane stays at the top.
    layout->addStretch(1);
    // Deletes the previous page with its pane.
    scrollView_->setContent(page);
}

QWidget* SettingsTabContentView::makePane(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::layouts:
        return new LayoutsSettingsPane(store_, scheme_);
    case SettingsTab::displays:
        return new DisplaysSettingsPane(store_, scheme_);
    case SettingsTab::terminals:
        return new TerminalsSettingsPane(store_, scheme_);
    case SettingsTab::shortcuts:
        return new ShortcutsSettingsPane(store_, tabModel_, beeper_, scheme_);
    case SettingsTab::general:
        return new GeneralSettingsPane(store_, scheme_);
    }
    // Serves a value without a case above, so the caller gets a pane in any event. Leaving out a
    // default label lets compilers warn about an enumerator that has no case.
    return new LayoutsSettingsPane(store_, scheme_);
}

} // namespace corvella
