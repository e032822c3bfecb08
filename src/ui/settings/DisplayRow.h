#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "core/DisplaySelection.h"
#include "ui/design/ColorScheme.h"

class QLabel;

namespace corvella {

class PlainButton;

// One display in the Displays pane's list: its symbol, name, kind badge and
// sizes, and a button that pins it, labelled by whether it is the active
// display and how it was chosen.
class DisplayRow : public QWidget {
    Q_OBJECT

public:
    DisplayRow(const DisplayInfo& display, std::function<void(const DisplayInfo&)> onPin, ColorScheme scheme,
               QWidget* parent = nullptr);

    const DisplayInfo& display() const { return display_; }
    void setState(const DisplayInfo& display, bool isActive, bool isAutomatic);

    QString detailText() const;
    QString kindText() const;
    PlainButton& pinButton() const { return *pinButton_; }
    bool isActive() const { return isActive_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DisplayInfo display_;
    ColorScheme scheme_;
    bool isActive_ = false;
    QLabel* symbol_;
    QLabel* name_;
    PlainButton* kindBadge_;
    QLabel* detail_;
    PlainButton* pinButton_;
};

} // namespace corvella
