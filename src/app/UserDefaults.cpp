/*
 * Keeps typed settings in the map stored_ and mirrors it to one JSON document shaped like
 * {"values": {key: {tag: value}}}. Construction fills the map through load and storedValues; set
 * and remove change the map first and then have save write all of it out again. The typed reads go
 * through object, which falls back to registered_, and then through as, which checks the type.
 * file_ switches persistence: while it is empty, save returns at once and the values live in
 * memory, so the functions that dereference it must run before it is reset.
 */
#include "app/UserDefaults.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include <sys/stat.h>

#include "app/ControllerLog.h"
#include "core/StrictJson.h"
#include "platform/ApplicationIdentifier.h"
#include "platform/FileReplacement.h"
#include "platform/RegularFile.h"

namespace corvella {

namespace {

using json::Json;

// A temporary file of a write younger than this may belong to a write under
// way in another instance (one runs per display), so it is left alone.
constexpr std::chrono::seconds staleTemporaryAge{60};

// Each value is written as an object with one member that names its type, so
// that every value reads back with the type it was written with. JSON has no
// NaN or infinity: such numbers are written as the texts below.
Json numberToJson(double number)
{
    if (std::isnan(number)) {
        return "nan";
    }
    if (std::isinf(number)) {
        return number > 0 ? "inf" : "-inf";
    }
    return number;
}

std::optional<double> numberFromJson(const Json& value)
{
    if (const auto number = json::readDouble(value)) {
        return number;
    }
    // If the value is no text either, textValue is empty and equals none of the three names, so
    // the result is none.
    const auto textValue = json::readString(value);
    if (textValue == "nan") {
        return std::nan("");
    }
    if (textValue == "inf") {
        return INFINITY;
    }
    if (textValue == "-inf") {
        return -INFINITY;
    }
    return std::nullopt;
}

// The tag is picked from the variant's current alternative, and valueFromJson must know the same
// five tags: a tag it does not know makes the whole file count as damaged at the next start. The
// number 1.5 becomes {"number": 1.5} and infinity becomes {"number": "inf"}.
Json valueToJson(const SettingsValue& value)
{
    Json tagged = Json::object();
    std::visit(
        [&tagged](const auto& item) {
            using T = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<T, bool>) {
                tagged["boolean"] = item;
            } else if constexpr (std::is_same_v<T, double>) {
                tagged["number"] = numberToJson(item);
            } else if constexpr (std::is_same_v<T, std::string>) {
                tagged["text"] = item;
            } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
                tagged["textList"] = item;
            } else {
                // The last branch takes SettingsData. Raw bytes need not be valid UTF-8, which
                // JSON text requires, so they travel as Base64: the bytes "Man" are stored as
                // {"data": "TWFu"}.
                const auto bytes = QByteArray::fromStdString(item.bytes).toBase64();
                tagged["data"] = bytes.toStdString();
            }
        },
        value);
    return tagged;
}

std::optional<std::vector<std::string>> textListFromJson(const Json& value)
{
    if (!value.is_array()) {
        return std::nullopt;
    }
    std::vector<std::string> list;
    for (const auto& element : value) {
        auto item = json::readString(element);
        if (!item) {
            // One element that is no text rejects the whole list, so a shortened list is never
            // returned. An empty array is a valid, empty list.
            return std::nullopt;
        }
        list.push_back(std::move(*item));
    }
    return list;
}

std::optional<SettingsData> dataFromJson(const Json& value)
{
    const auto encoded = json::readString(value);
    if (!encoded) {
        return std::nullopt;
    }
    // Without the abort option Qt skips characters outside the Base64 alphabet and would return
    // altered bytes as if they were the stored ones.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromStdString(*encoded),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    return SettingsData{decoded.decoded.toStdString()};
}

std::optional<SettingsValue> valueFromJson(const Json& tagged)
{
    // Exactly one member is required, so the tag is unambiguous. A known tag with a value of the
    // wrong kind, such as {"boolean": "yes"}, matches no branch that returns and ends as none,
    // like an unknown tag.
    if (!tagged.is_object() || tagged.size() != 1) {
        return std::nullopt;
    }
    const auto member = tagged.begin();
    const std::string& tag = member.key();
    const Json& value = member.value();
    if (tag == "boolean" && value.is_boolean()) {
        return value.get<bool>();
    }
    if (tag == "number") {
        if (auto number = numberFromJson(value)) {
            return *number;
        }
    } else if (tag == "text") {
        if (auto textValue = json::readString(value)) {
            return *textValue;
        }
    } else if (tag == "textList") {
        if (auto list = textListFromJson(value)) {
            return *list;
        }
    } else if (tag == "data") {
        if (auto bytes = dataFromJson(value)) {
            return *bytes;
        }
    }
    return std::nullopt;
}

template <typename T>
std::optional<T> as(const std::optional<SettingsValue>& value)
{
    // A value of another type gives none and is not converted. Since object has already chosen the
    // stored value over the registered one, a stored text under a key whose default is a bool
    // makes boolean return none, not the default.
    if (value && std::holds_alternative<T>(*value)) {
        return std::get<T>(*value);
    }
    return std::nullopt;
}

// The values of a settings file's text; none when any of them is damaged.
std::optional<std::map<std::string, SettingsValue, std::less<>>> storedValues(const std::string& contents)
{
    const auto parsed = json::parse(contents);
    const auto* values = parsed ? json::member(*parsed, "values") : nullptr;
    // An empty "values" object is accepted and gives an empty map, which load treats as a good
    // file; only a missing member or one that is no object counts as damage.
    if (values == nullptr || !values->is_object()) {
        return std::nullopt;
    }
    std::map<std::string, SettingsValue, std::less<>> loaded;
    for (const auto& [key, tagged] : values->items()) {
        auto value = valueFromJson(tagged);
        if (!value) {
            // Skipping just this entry would lose it for good, because the next save rewrites the
            // file from the loaded values alone.
            return std::nullopt;
        }
        loaded.emplace(key, std::move(*value));
    }
    return loaded;
}

} // namespace

UserDefaults::UserDefaults(std::filesystem::path file)
    : file_(std::move(file))
{
    // Runs before load, which may reset file_.
    FileReplacement::removeStaleTemporaries(*file_, staleTemporaryAge);
    load();
}

std::filesystem::path UserDefaults::defaultFile()
{
    std::filesystem::path configHome;
    // A relative XDG_CONFIG_HOME is ignored, as is an empty one: with "conf" there and HOME set to
    // "/home/u", the directory is taken below "/home/u/.config". The temporary directory serves
    // only when HOME is unset or empty too.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
        configHome = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        configHome = std::filesystem::path(home) / ".config";
    } else {
        configHome = std::filesystem::temp_directory_path();
    }
    return configHome / std::string(applicationIdentifier) / "settings.json";
}

void UserDefaults::registerDefaults(std::map<std::string, SettingsValue> defaults)
{
    // Cleared first because insert keeps existing entries and would leave old defaults in place.
    // The two maps have different comparator types, so the entries are copied over instead of the
    // map being assigned.
    registered_.clear();
    registered_.insert(defaults.begin(), defaults.end());
}

std::optional<SettingsValue> UserDefaults::object(std::string_view key) const
{
    if (auto stored = storedObject(key)) {
        return stored;
    }
    const auto found = registered_.find(key);
    return found == registered_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<SettingsValue> UserDefaults::storedObject(std::string_view key) const
{
    // The transparent comparator std::less<> lets find take the string_view without building a
    // std::string.
    const auto found = stored_.find(key);
    return found == stored_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<bool> UserDefaults::boolean(std::string_view key) const { return as<bool>(object(key)); }
std::optional<double> UserDefaults::number(std::string_view key) const { return as<double>(object(key)); }
std::optional<std::string> UserDefaults::text(std::string_view key) const { return as<std::string>(object(key)); }

std::optional<std::vector<std::string>> UserDefaults::textList(std::string_view key) const
{
    return as<std::vector<std::string>>(object(key));
}

std::optional<SettingsData> UserDefaults::data(std::string_view key) const { return as<SettingsData>(object(key)); }

void UserDefaults::set(std::string_view key, SettingsValue value)
{
    const auto found = stored_.find(key);
    if (found != stored_.end()) {
        found->second = std::move(value);
    } else {
        stored_.emplace(std::string(key), std::move(value));
    }
    save();
}

void UserDefaults::remove(std::string_view key)
{
    const auto found = stored_.find(key);
    if (found == stored_.end()) {
        // Removing a key that has no stored value writes nothing. After a real removal, object
        // reads the registered default again.
        return;
    }
    stored_.erase(found);
    save();
}

void UserDefaults::load()
{
    struct stat facts {};
    // stat follows links, so a link to a regular file is accepted. When the lookup fails, as for a
    // file not yet written, nothing is loaded and file_ stays set, so the next change tries to
    // create it.
    if (::stat(file_->c_str(), &facts) != 0) {
        return;
    }
    if (!S_ISREG(facts.st_mode)) {
        // A FIFO would block the start and a device could be read without
        // end; neither is replaced by a file of ours nor moved.
        qCWarning(controllerLog).noquote()
            << QStringLiteral("The settings file %1 is not a regular file: it is left alone, the defaults are "
                              "used and changes are kept until the program quits")
                   .arg(QString::fromStdString(file_->string()));
        file_.reset();
        return;
    }
    const auto contents = readRegularFile(*file_, maximumFileSize);
    if (auto values = contents ? storedValues(*contents) : std::nullopt) {
        stored_ = std::move(*values);
        return;
    }
    // The shift turns bytes into MiB: 4194304 >> 20 is 4.
    setAside(contents ? QStringLiteral("is damaged")
                      : QStringLiteral("cannot be read or is larger than %1 MiB").arg(maximumFileSize >> 20));
}

void UserDefaults::setAside(const QString& problem)
{
    // Keep the damaged file for the user to inspect instead of replacing it
    // with the defaults at the next write.
    const auto aside = setAsideName();
    std::error_code error;
    std::filesystem::rename(*file_, aside, error);
    if (error) {
        // It cannot be moved aside: keep it untouched and hold changes in
        // memory only.
        recordWriteOutcome("it " + problem.toStdString() + " and could not be moved aside: " + error.message());
        // Reset only after recordWriteOutcome, which takes the path for its warning from file_.
        // From here on save returns early, so lastWriteError_ keeps this reason.
        file_.reset();
        return;
    }
    // file_ keeps the original path, now free, so the next change starts a new file there.
    setAsideFile_ = aside;
    qCWarning(controllerLog).noquote()
        << QStringLiteral("The settings file %1 %2; it was moved to %3 and the defaults are used")
               .arg(QString::fromStdString(file_->string()), problem, QString::fromStdString(aside.string()));
}

std::filesystem::path UserDefaults::setAsideName() const
{
    const auto stamp = QDateTime::currentDateTimeUtc().toString("yyyyMMdd-hhmmss").toStdString();
    const std::string base = file_->string() + ".damaged-" + stamp;
    std::filesystem::path aside = base;
    // The stamp has whole seconds: a second damaged file within the same
    // second gets a number instead of replacing the first one's copy.
    std::error_code ignored;
    // symlink_status looks at the name itself, so a link whose target is gone still counts as
    // taken. The names tried are the base, then the base with "-2", "-3" and so on.
    for (int number = 2; std::filesystem::symlink_status(aside, ignored).type() != std::filesystem::file_type::not_found;
         ++number) {
        aside = base + "-" + std::to_string(number);
    }
    return aside;
}

void UserDefaults::save()
{
    if (!file_) {
        return;
    }
    Json values = Json::object();
    for (const auto& [key, value] : stored_) {
        json::appendNewMember(values, key, valueToJson(value));
    }
    Json document = Json::object();
    json::appendNewMember(document, "values", std::move(values));
    // With the replace handler, text that is not valid UTF-8 is written with replacement
    // characters; the default handler would throw out of set or remove.
    const auto text = document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";

    std::error_code ignored;
    // The error is ignored here because the outcome of the write that follows is what gets
    // recorded.
    std::filesystem::create_directories(file_->parent_path(), ignored);
    recordWriteOutcome(FileReplacement::replace(*file_, text));
}

// An empty lastWriteError_ means that no failure is outstanding, which is how one run of failures
// gives one warning: of fail, fail, success, success, the first logs the failure, the third logs
// the recovery, and the other two stay silent. file_ must be set.
void UserDefaults::recordWriteOutcome(std::optional<std::string> failure)
{
    const QString path = QString::fromStdString(file_->string());
    if (failure) {
        if (lastWriteError_.empty()) {
            qCWarning(controllerLog).noquote()
                << QStringLiteral("Cannot write the settings file %1 (%2); changes are kept until the program quits")
                       .arg(path, QString::fromStdString(*failure));
        }
        // Updated on every failure, logged or not, so lastWriteError gives the latest reason.
        lastWriteError_ = std::move(*failure);
        return;
    }
    if (!lastWriteError_.empty()) {
        qCWarning(controllerLog).noquote() << QStringLiteral("The settings file %1 is written again").arg(path);
        lastWriteError_.clear();
    }
}

} // namespace corvella
