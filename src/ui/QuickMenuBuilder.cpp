#include "ui/QuickMenuBuilder.h"

#include <QAction>
#include <QString>
#include <QTimer>

#include "ui/PlainText.h"

namespace corvella {

namespace {

QString plainTitle(const std::string& title)
{
    return PlainText::menuTitle(QString::fromStdString(title));
}

// The key equivalent goes after a tab, where the menu draws it as its
// shortcut column; it is shown only, since the key is grabbed globally or
// handled by the application, not by this menu.
QString titleWithKey(const QuickMenuItem& item)
{
    QString text = plainTitle(item.title);
    if (item.keyEquivalent) {
        text += QLatin1Char('\t') + plainTitle(*item.keyEquivalent);
    }
    return text;
}

} // namespace

std::unique_ptr<QMenu> QuickMenuBuilder::build(const QuickMenuModel& model)
{
    auto menu = std::make_unique<QMenu>();
    addItems(*menu, model);
    return menu;
}

void QuickMenuBuilder::refill(QMenu& menu, const QuickMenuModel& model)
{
    menu.clear();
    // The submenus are children of the menu; clearing removed only their actions.
    qDeleteAll(menu.findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
    addItems(menu, model);
}

void QuickMenuBuilder::addItems(QMenu& menu, const QuickMenuModel& items)
{
    for (const auto& item : items) {
        if (item.visible) {
            addItem(menu, item);
        }
    }
}

void QuickMenuBuilder::addItem(QMenu& menu, const QuickMenuItem& item)
{
    if (item.kind == QuickMenuItem::Kind::separator) {
        menu.addSeparator();
        return;
    }
    QAction* action = nullptr;
    if (!item.submenu.empty()) {
        // Owned by its parent menu, so it goes with it.
        auto* submenu = new QMenu(plainTitle(item.title), &menu);
        addItems(*submenu, item.submenu);
        action = menu.addMenu(submenu);
    } else {
        action = menu.addAction(titleWithKey(item));
        if (item.action) {
            QObject::connect(action, &QAction::triggered, action, [run = item.action] {
                QTimer::singleShot(0, run);
            });
        }
    }
    action->setEnabled(item.enabled);
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
}

} // namespace corvella
