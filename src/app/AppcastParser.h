#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamAttributes>

#include <optional>
#include <string>
#include <vector>

namespace corvella {

// One usable item of an update feed.
struct AppcastItem {
    std::string version;                 // trimmed, never empty
    std::string downloadURL;             // an https address, fully encoded
    std::optional<std::string> notes;    // the trimmed description; none when empty

    friend bool operator==(const AppcastItem&, const AppcastItem&) = default;
};

// What a feed document yields.
struct AppcastReading {
    // A well-formed document whose root element is "rss".
    bool isFeed = false;
    // Its newest usable item; none when it has none (or is no feed).
    std::optional<AppcastItem> latestItem;
};

// Reads an RSS appcast. Names are compared as written, prefix included
// ("sparkle:version"), and case-sensitively. An item needs a version (from its
// enclosure's "sparkle:shortVersionString" or "sparkle:version" attribute, else
// a "sparkle:shortVersionString" element) and an enclosure "url" that is an
// https address; other items are dropped. The enclosures of a
// "sparkle:deltas" element are patches against older versions, not the full
// download, and are never read. Only plain character data is read: CDATA
// sections are skipped.
class AppcastParser {
public:
    // The newest usable item of `document`: the first item unless a later one
    // is newer; of equal versions the first one stays.
    static AppcastReading parseLatestItem(const QByteArray& document);

private:
    void startElement(const QString& name, const QXmlStreamAttributes& attributes);
    void readEnclosure(const QXmlStreamAttributes& attributes);
    void characters(const QString& text);
    void endElement(const QString& name);
    void finishItem();
    std::optional<AppcastItem> latestItem() const;

    bool inItem_ = false;
    int deltasDepth_ = 0;  // open "sparkle:deltas" elements in the current item
    QString currentElement_;
    QString enclosureVersion_;
    QString elementVersion_;
    std::optional<std::string> currentDownloadURL_;
    QString currentNotes_;
    std::vector<AppcastItem> items_;
};

} // namespace corvella
