#pragma once

#include <optional>
#include <string_view>
#include <utility>
#include <variant>

#include "platform/Accessibility.h"

namespace corvella {

// The value of an attribute when the read succeeds and holds a T; none for a
// failed read, no value, or a value of another type.
template <typename T>
std::optional<T> readAttribute(Accessibility& accessibility, const AXElement& element, std::string_view attribute)
{
    AXAttributeResult result = accessibility.attributeValue(element, attribute);
    if (result.code != AXError::success || !result.value) {
        return std::nullopt;
    }
    if (T* value = std::get_if<T>(&*result.value)) {
        return std::move(*value);
    }
    return std::nullopt;
}

} // namespace corvella
