#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "ui/design/GlassSegmentedPicker.h"

namespace corvella {

// The options of a picker over whole numbers, each labelled with its number
// and `unit` ("8pt", "55%").
inline std::vector<SegmentedOption<std::int64_t>> numberOptions(std::initializer_list<std::int64_t> values,
                                                                const QString& unit)
{
    std::vector<SegmentedOption<std::int64_t>> options;
    for (const std::int64_t value : values) {
        options.push_back({value, QString::number(value) + unit});
    }
    return options;
}

} // namespace corvella
