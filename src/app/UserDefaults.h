#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The application's settings domain: typed values under text keys, with
// registered defaults kept apart from stored values, so that "is a value
// stored" and "what does the key read" stay different questions.
//
// A file-backed instance keeps its values in one JSON file and rewrites it
// atomically after every change; a write that fails leaves the file as it
// was and keeps the change in memory, with one warning when writing first
// fails and one when it works again. The file is read only when it is a
// regular file of at most maximumFileSize bytes, without blocking. A damaged,
// unreadable or oversized one is moved aside (never overwritten), with a
// warning naming the copy, and the domain starts from the registered
// defaults; one that is no regular file (a FIFO, a link to a device) is left
// alone with a warning, and changes are then held in memory only. Temporary
// files of interrupted writes are removed at start. Main thread only.

class QString;

namespace corvella {

// Raw bytes, kept apart from text so that stored data keeps its type.
struct SettingsData {
    std::string bytes;

    friend bool operator==(const SettingsData&, const SettingsData&) = default;
};

using SettingsValue = std::variant<bool, double, std::string, std::vector<std::string>, SettingsData>;

class UserDefaults {
public:
    // Far more than any settings the program writes.
    static constexpr std::size_t maximumFileSize = 4 * 1024 * 1024;

    // Values live only in memory (tests).
    UserDefaults() = default;
    // Values are read from `file` now and written back to it on every change.
    explicit UserDefaults(std::filesystem::path file);

    // "$XDG_CONFIG_HOME/<identifier>/settings.json" (XDG_CONFIG_HOME defaults
    // to ~/.config).
    static std::filesystem::path defaultFile();

    // Replaces the registration domain; never written to the file.
    void registerDefaults(std::map<std::string, SettingsValue> defaults);

    // The stored value, else the registered one, else none.
    std::optional<SettingsValue> object(std::string_view key) const;
    // Only the stored value, ignoring registered defaults.
    std::optional<SettingsValue> storedObject(std::string_view key) const;

    // Typed reads of object(): none when the key has no value or a value of
    // another type.
    std::optional<bool> boolean(std::string_view key) const;
    std::optional<double> number(std::string_view key) const;
    std::optional<std::string> text(std::string_view key) const;
    std::optional<std::vector<std::string>> textList(std::string_view key) const;
    std::optional<SettingsData> data(std::string_view key) const;

    void set(std::string_view key, SettingsValue value);
    void remove(std::string_view key);

    // The file a damaged settings file was moved to, when that happened.
    const std::optional<std::filesystem::path>& setAsideFile() const { return setAsideFile_; }
    // Why the last write failed, empty when the file is current.
    const std::string& lastWriteError() const { return lastWriteError_; }

private:
    void load();
    // Moves the file that `problem` ("is damaged") makes unusable aside.
    void setAside(const QString& problem);
    std::filesystem::path setAsideName() const;
    void save();
    // Logs the first failure of a run of failed writes and the write that
    // ends the run.
    void recordWriteOutcome(std::optional<std::string> failure);

    std::optional<std::filesystem::path> file_;
    std::map<std::string, SettingsValue, std::less<>> stored_;
    std::map<std::string, SettingsValue, std::less<>> registered_;
    std::optional<std::filesystem::path> setAsideFile_;
    std::string lastWriteError_;
};

} // namespace corvella
