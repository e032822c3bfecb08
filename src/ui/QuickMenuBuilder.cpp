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

std::optional<Qt::Key> qtKey(const QString& key)
{
    if (key.size() != 1) {
        return std::nullopt;
    }
    const char16_t c = key.at(0).unicode();
    switch (c) {
    case u' ':
        return Qt::Key_Space;
    case u'\t':
        return Qt::Key_Tab;
    case u'\r':
        return Qt::Key_Return;
    case u'\u232B':
        return Qt::Key_Backspace;
    case u'\u238B':
        return Qt::Key_Escape;
    case u'\u21A9':
        return Qt::Key_Return;
    case u'\u21E5':
        return Qt::Key_Tab;
    case u'\u2190':
        return Qt::Key_Left;
    case u'\u2192':
        return Qt::Key_Right;
    case u'\u2191':
        return Qt::Key_Up;
    case u'\u2193':
        return Qt::Key_Down;
    default:
        break;
    }
    // Qt's keys for printable ASCII are their upper-case code points.
    if (c > u' ' && c < 0x7F) {
        return static_cast<Qt::Key>(QChar(c).toUpper().unicode());
    }
    return std::nullopt;
}

} // namespace

std::optional<QKeySequence> QuickMenuBuilder::keySequence(const QuickMenuKeyEquivalent& equivalent)
{
    const auto key = qtKey(QString::fromStdString(equivalent.key));
    if (!key) {
        return std::nullopt;
    }
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ControlModifier, equivalent.control);
    modifiers.setFlag(Qt::AltModifier, equivalent.option);
    modifiers.setFlag(Qt::ShiftModifier, equivalent.shift);
    modifiers.setFlag(Qt::MetaModifier, equivalent.command);
    return QKeySequence(QKeyCombination(modifiers, *key));
}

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
        action = menu.addAction(plainTitle(item.title));
        if (item.action) {
            QObject::connect(action, &QAction::triggered, action, [run = item.action] {
                QTimer::singleShot(0, run);
            });
        }
    }
    action->setEnabled(item.enabled);
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    if (item.keyEquivalent) {
        if (const auto sequence = keySequence(*item.keyEquivalent)) {
            action->setShortcut(*sequence);
            // Shown beside the title only; the key itself is grabbed globally
            // or handled by the application, not by this menu.
            action->setShortcutContext(Qt::WidgetShortcut);
            action->setShortcutVisibleInContextMenu(true);
        }
    }
}

} // namespace corvella
