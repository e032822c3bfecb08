#pragma once

#include <QRectF>
#include <QWidget>

#include <string>

#include "ui/design/ColorScheme.h"

class QPainter;

namespace corvella {

// A slot badge's content: the slot number over the application's icon, on
// the backdrop, inside a rounded rectangle of radius 16. A focused badge
// shows the number and the outline in the brand accent.
class SlotFlashMedallionView : public QWidget {
    Q_OBJECT

public:
    static constexpr double cornerRadius = 16;

    SlotFlashMedallionView(int slotNumber, std::string bundleID, bool isFocused, ColorScheme scheme,
                           QWidget* parent = nullptr);

    int slotNumber() const { return slotNumber_; }
    bool isFocused() const { return isFocused_; }

    static void paint(QPainter& painter, const QRectF& frame, int slotNumber, const std::string& bundleID,
                      bool isFocused, ColorScheme scheme);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int slotNumber_;
    std::string bundleID_;
    bool isFocused_;
    ColorScheme scheme_;
};

} // namespace corvella
