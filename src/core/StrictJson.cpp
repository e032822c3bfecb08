#include "core/StrictJson.h"

#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace corvella::json {

namespace {

// The members of an object, as the vector that Json's ordered object is.
Json::object_t::Container& membersOf(Json& object)
{
    return object.get_ref<Json::object_t&>();
}

// Builds the document as Json's own parser does, except that every open
// object keeps an index of its keys, so that a key is found in constant time
// instead of by a walk over the members read so far.
class DocumentBuilder final : public nlohmann::json_sax<Json> {
public:
    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t& /*text*/) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t& value) override { return add(Json::binary(std::move(value))); }

    bool start_object(std::size_t /*elements*/) override
    {
        open_.push_back(place(Json::object()));
        keyIndexes_.emplace_back();
        return true;
    }

    bool key(string_t& name) override
    {
        auto& members = membersOf(*open_.back());
        const auto [entry, isNew] = keyIndexes_.back().try_emplace(name, members.size());
        if (isNew) {
            members.emplace_back(std::move(name), nullptr);
        }
        member_ = &members[entry->second].second;
        return true;
    }

    bool end_object() override
    {
        open_.pop_back();
        keyIndexes_.pop_back();
        return true;
    }

    bool start_array(std::size_t /*elements*/) override
    {
        open_.push_back(place(Json::array()));
        return true;
    }

    bool end_array() override
    {
        open_.pop_back();
        return true;
    }

    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& /*error*/) override
    {
        return false;
    }

    Json takeDocument() { return std::move(document_); }

private:
    bool add(Json value)
    {
        place(std::move(value));
        return true;
    }

    // Puts a value where the document expects the next one: the whole
    // document, the end of the open array or the member of the last key.
    Json* place(Json value)
    {
        if (open_.empty()) {
            document_ = std::move(value);
            return &document_;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        *member_ = std::move(value);
        return member_;
    }

    Json document_;
    // The arrays and objects being read, innermost last. They stay in place:
    // nothing is added to a container while a value inside it is open.
    std::vector<Json*> open_;
    // Per open object, the position of each of its keys among its members.
    std::vector<std::unordered_map<std::string, std::size_t>> keyIndexes_;
    Json* member_ = nullptr;
};

} // namespace

const Json* member(const Json& object, std::string_view key)
{
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::optional<double> readDouble(const Json& value)
{
    if (!value.is_number()) {
        return std::nullopt;
    }
    return value.get<double>();
}

std::optional<std::uint32_t> readUInt32(const Json& value)
{
    constexpr auto largest = std::numeric_limits<std::uint32_t>::max();
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= largest) {
            return static_cast<std::uint32_t>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= 0 && number <= static_cast<std::int64_t>(largest)) {
            return static_cast<std::uint32_t>(number);
        }
    }
    return std::nullopt;
}

std::optional<std::string> readString(const Json& value)
{
    if (!value.is_string()) {
        return std::nullopt;
    }
    return value.get<std::string>();
}

bool hasOnlyFiniteNumbers(const Json& value)
{
    if (value.is_number_float()) {
        return std::isfinite(value.get<double>());
    }
    if (value.is_structured()) {
        for (const auto& element : value) {
            if (!hasOnlyFiniteNumbers(element)) {
                return false;
            }
        }
    }
    return true;
}

std::optional<std::string> encode(const Json& value)
{
    if (!hasOnlyFiniteNumbers(value)) {
        return std::nullopt;
    }
    // Text that is not valid UTF-8 (a name read from another program) is
    // written with replacement characters rather than failing the save.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> parse(std::string_view text)
{
    DocumentBuilder builder;
    if (!Json::sax_parse(text, &builder)) {
        return std::nullopt;
    }
    return builder.takeDocument();
}

void appendNewMember(Json& object, std::string key, Json value)
{
    membersOf(object).emplace_back(std::move(key), std::move(value));
}

} // namespace corvella::json
