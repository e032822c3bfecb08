#pragma once

#include <QWidget>

#include <optional>

#include "core/DisplaySelection.h"
#include "ui/QueuedRefresh.h"
#include "ui/SyncedRows.h"
#include "ui/design/ColorScheme.h"
#include "ui/design/GlassSegmentedPicker.h"
#include "ui/settings/DisplayRow.h"

namespace corvella {

class CorvellaStore;
class SettingsTopologyCanvas;
class SettingsToggleRow;

// The Displays tab: whether the target display is chosen automatically or
// pinned, a clickable map and a list of the attached displays with the
// active one highlighted, and the switch that gives the active display a
// layout profile of its own. Everything goes through the store's delegate.
class DisplaysSettingsPane : public QWidget {
    Q_OBJECT

public:
    DisplaysSettingsPane(CorvellaStore& store, ColorScheme scheme, QWidget* parent = nullptr);

    GlassSegmentedPicker<bool>& modePicker() const { return *modePicker_; }
    SettingsTopologyCanvas& canvas() const { return *canvas_; }
    const std::vector<DisplayRow*>& rows() const { return rows_.rows(); }
    SettingsToggleRow& profileRow() const { return *profileRow_; }

private:
    QWidget* makeTopologyCard();
    QWidget* makeProfileCard();
    void chooseMode(bool automatic);
    void pin(const DisplayInfo& display);
    bool isAutomatic() const;
    void refresh();
    void rebuildRows();

    CorvellaStore& store_;
    ColorScheme scheme_;
    GlassSegmentedPicker<bool>* modePicker_ = nullptr;
    SettingsTopologyCanvas* canvas_ = nullptr;
    QWidget* rowColumn_;
    SyncedRows<DisplayRow, std::string> rows_;
    SettingsToggleRow* profileRow_ = nullptr;
    QueuedRefresh rebuild_;
};

} // namespace corvella
