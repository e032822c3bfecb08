#pragma once

#include <QRectF>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "state/StoreTypes.h"
#include "ui/design/ColorScheme.h"

namespace corvella {

// The compact / bento choice in the dashboard header: two symbol segments on
// a capsule track, the selected one on a raised capsule. A tap on a segment
// calls `onSelect` with its mode, also when it is already selected; the
// owner sets the selection.
class PopoverModeSwitcher : public QWidget {
    Q_OBJECT

public:
    static constexpr QSizeF segmentSize{24, 20};
    static constexpr double padding = 2;
    static constexpr double spacing = 2;

    PopoverModeSwitcher(PopoverViewMode selection, std::function<void(PopoverViewMode)> onSelect, ColorScheme scheme,
                        QWidget* parent = nullptr);

    PopoverViewMode selection() const { return selection_; }
    void setSelection(PopoverViewMode selection);
    void setColorScheme(ColorScheme scheme);

    // Where the segment of `mode` lies in the switcher.
    static QRectF segmentRect(PopoverViewMode mode);
    static QString toolTip(PopoverViewMode mode);

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<PopoverViewMode> segmentAt(QPointF position) const;

    PopoverViewMode selection_;
    std::function<void(PopoverViewMode)> onSelect_;
    ColorScheme scheme_;
    std::optional<PopoverViewMode> pressed_;
};

} // namespace corvella
