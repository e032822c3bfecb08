#pragma once

#include <QAbstractButton>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DisplaySelection.h"
#include "ui/QueuedRefresh.h"
#include "ui/design/ColorScheme.h"

namespace corvella {

// The live grid card's pill for choosing the target display: "Auto" or
// "Pinned", opening a menu of "Automatic (Prefer External)" and one item per
// connected display, the current choice checked and no other item marked at
// all (not even with an empty box). A display is checked only
// when it is the active one under a pinned choice, so with the pinned
// display disconnected nothing is. The dashboard's refresh waits while the
// menu is open.
class DisplayPickerPill : public QAbstractButton {
    Q_OBJECT

public:
    struct Values {
        std::vector<DisplayInfo> displays;
        std::optional<DisplayInfo> activeDisplay;
        DisplayPreference preference = DisplayPreference::automatic({});

        friend bool operator==(const Values&, const Values&) = default;
    };

    struct Callbacks {
        std::function<void()> onChooseAuto;
        std::function<void(std::optional<std::string> uuid, std::string name)> onChoosePinned;
    };

    DisplayPickerPill(Callbacks callbacks, QueuedRefresh& refresh, ColorScheme scheme, QWidget* parent = nullptr);

    const Values& values() const { return values_; }
    void setValues(const Values& values);
    void setColorScheme(ColorScheme scheme);

    QString labelText() const;
    // The menu while it is open, none otherwise.
    QMenu* menu() const { return menu_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void openMenu();

    Callbacks callbacks_;
    QueuedRefresh& refresh_;
    ColorScheme scheme_;
    Values values_;
    QPointer<QMenu> menu_;
    QueuedRefresh::Hold menuHold_;
};

} // namespace corvella
