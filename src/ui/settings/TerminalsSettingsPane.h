#pragma once

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <vector>

#include "ui/QueuedRefresh.h"
#include "ui/SyncedRows.h"
#include "ui/design/ColorScheme.h"
#include "ui/design/GlassSegmentedPicker.h"
#include "ui/design/PlainButton.h"
#include "ui/settings/AppRow.h"
#include "ui/settings/CategoryFilterPill.h"
#include "windows/ManagedApp.h"

class QLabel;

namespace corvella {

class CorvellaStore;

// The Apps tab: the tiling scope (the checked apps or every app), quick
// stacks that replace the checked set, and the list of known apps with a
// category filter, plus two ways to add a custom app (a running app from a
// menu, or one picked from disk). The filter is the pane's own state and
// starts at "All" with every new pane; everything else goes through the
// store's delegate.
class TerminalsSettingsPane : public QWidget {
    Q_OBJECT

public:
    TerminalsSettingsPane(CorvellaStore& store, ColorScheme scheme, QWidget* parent = nullptr);

    // The apps of `allTerminals` in `category` (all for none), running apps
    // first, then checked, then installed ones, then by name ignoring case;
    // ties keep the store's order.
    static std::vector<ManagedApp> listedApps(const CorvellaStore& store, std::optional<AppCategory> category);

    std::optional<AppCategory> selectedCategory() const { return selectedCategory_; }
    const std::vector<AppRow*>& rows() const { return rows_.rows(); }
    // "All", then one pill per category.
    const std::vector<CategoryFilterPill*>& categoryPills() const { return categoryPills_; }
    const std::vector<PlainButton*>& presetPills() const { return presetPills_; }
    GlassSegmentedPicker<AppScopeMode>& scopePicker() const { return *scopePicker_; }
    QString scopeDescription() const;
    bool showsQuickStacks() const;
    PlainButton& runningAppButton() const { return *runningAppButton_; }
    PlainButton& browseButton() const { return *browseButton_; }
    // The "+ Running App" menu while it is open.
    QMenu* runningAppMenu() const { return runningAppMenu_; }

private:
    QWidget* makeTitleRow();
    QWidget* makeScopeCard();
    QWidget* makeAppCard();
    void openRunningAppMenu();
    void selectCategory(std::optional<AppCategory> category);
    void toggle(const ManagedApp& app);
    void refresh();
    void refreshList();
    void rebuildList();
    AppRowState rowState(const ManagedApp& app) const;

    CorvellaStore& store_;
    ColorScheme scheme_;
    std::optional<AppCategory> selectedCategory_;
    PlainButton* runningAppButton_ = nullptr;
    PlainButton* browseButton_ = nullptr;
    QPointer<QMenu> runningAppMenu_;
    GlassSegmentedPicker<AppScopeMode>* scopePicker_ = nullptr;
    QLabel* scopeDescription_ = nullptr;
    QWidget* quickStacks_ = nullptr;
    std::vector<PlainButton*> presetPills_;
    std::vector<CategoryFilterPill*> categoryPills_;
    QWidget* rowColumn_;
    SyncedRows<AppRow, std::string> rows_;
    QueuedRefresh rebuild_;
};

} // namespace corvella
