#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "ui/design/ColorScheme.h"

namespace corvella {

class SpringAnimation;

// One choice of a segmented picker: a value (its identity) and its label.
template <typename Value>
struct SegmentedOption {
    Value value;
    QString label;
};

// The selection of a picker over whole numbers (options of std::int64_t)
// that shows a stored value: the value rounded half away from zero, through
// the whole-number guard. A ratio shown in percent is scaled first, so
// roundedSelection(0.625 * 100) is 63, which no Main Split option matches.
std::int64_t roundedSelection(double value);

// The untyped part of GlassSegmentedPicker: equal segments on a rounded track,
// the selected one (if any) on a raised pill. A tap reports the segment and
// changes nothing: the owner sets the selection, and a selection set while the
// tap is reported moves with the tap spring.
class GlassSegmentedPickerBase : public QWidget {
    Q_OBJECT

public:
    static constexpr double controlHeight = 24;
    static constexpr double trackPadding = 2;
    static constexpr double segmentSpacing = 2;
    static constexpr double segmentHeight = 20;

    void setColorScheme(ColorScheme scheme);
    std::optional<int> selectedIndex() const { return selectedIndex_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The segments of `count` options across a track `trackWidth` wide.
    static std::vector<QRectF> segmentRects(double trackWidth, int count);

protected:
    GlassSegmentedPickerBase(QStringList labels, std::optional<int> selectedIndex, ColorScheme scheme, QWidget* parent);

    void setLabels(QStringList labels);
    void setSelectedIndex(std::optional<int> index);

    // Called for every completed tap on a segment, the selected one included.
    virtual void segmentTapped(int index) = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<int> segmentAt(QPointF position) const;
    void paintTrack(QPainter& painter) const;
    void paintPill(QPainter& painter, const QRectF& segment, double opacity) const;
    void paintLabel(QPainter& painter, const QRectF& segment, const QString& label, bool selected) const;

    QStringList labels_;
    std::optional<int> selectedIndex_;
    ColorScheme scheme_;
    std::optional<int> pressedIndex_;
    bool isReportingTap_ = false;
    // The pill fades from the previous selection to the new one.
    std::optional<int> previousIndex_;
    double transition_ = 1;
    SpringAnimation* animation_;
};

// A segmented control over values of type `Value` (equality comparable).
// `onSelect` receives the tapped option's value, also when it is already
// selected; when `selection` matches no option no segment is drawn selected.
template <typename Value>
class GlassSegmentedPicker final : public GlassSegmentedPickerBase {
public:
    using OnSelect = std::function<void(const Value&)>;

    GlassSegmentedPicker(Value selection, std::vector<SegmentedOption<Value>> options, OnSelect onSelect,
                         ColorScheme scheme, QWidget* parent = nullptr)
        : GlassSegmentedPickerBase(labelsOf(options), indexOf(options, selection), scheme, parent)
        , selection_(std::move(selection))
        , options_(std::move(options))
        , onSelect_(std::move(onSelect))
    {
    }

    const Value& selection() const { return selection_; }
    const std::vector<SegmentedOption<Value>>& options() const { return options_; }

    void setSelection(Value selection)
    {
        selection_ = std::move(selection);
        setSelectedIndex(indexOf(options_, selection_));
    }

    void setOptions(std::vector<SegmentedOption<Value>> options)
    {
        options_ = std::move(options);
        setLabels(labelsOf(options_));
        setSelectedIndex(indexOf(options_, selection_));
    }

    void setOnSelect(OnSelect onSelect) { onSelect_ = std::move(onSelect); }

protected:
    void segmentTapped(int index) override
    {
        if (onSelect_) {
            // Copies: the callback may replace the options or the callback,
            // or delete the picker.
            const Value value = options_[std::size_t(index)].value;
            const std::function<void(Value)> onSelect = onSelect_;
            onSelect(value);
        }
    }

private:
    static QStringList labelsOf(const std::vector<SegmentedOption<Value>>& options)
    {
        QStringList labels;
        for (const SegmentedOption<Value>& option : options) {
            labels.append(option.label);
        }
        return labels;
    }

    static std::optional<int> indexOf(const std::vector<SegmentedOption<Value>>& options, const Value& value)
    {
        const auto found = std::find_if(options.begin(), options.end(), [&value](const SegmentedOption<Value>& option) {
            return option.value == value;
        });
        if (found == options.end()) {
            return std::nullopt;
        }
        return int(found - options.begin());
    }

    Value selection_;
    std::vector<SegmentedOption<Value>> options_;
    OnSelect onSelect_;
};

} // namespace corvella
