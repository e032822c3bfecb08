#pragma once

#include <QAbstractButton>

#include "core/DisplaySelection.h"
#include "ui/design/ColorScheme.h"

namespace corvella {

// One display in the topology card's list: its symbol, name and size, on
// blue while it is the active display. A click pins the target to it.
class DisplayTopologyRow : public QAbstractButton {
    Q_OBJECT

public:
    DisplayTopologyRow(DisplayInfo display, ColorScheme scheme, QWidget* parent = nullptr);

    const DisplayInfo& display() const { return display_; }
    bool isActive() const { return isActive_; }
    void setActive(bool isActive);
    void setColorScheme(ColorScheme scheme);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DisplayInfo display_;
    bool isActive_ = false;
    ColorScheme scheme_;
};

} // namespace corvella
