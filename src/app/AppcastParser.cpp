/*
 * Streams an update feed through a small state machine and hands back its newest usable item. One
 * pass over the XML tokens drives the start, text and end handlers, which gather the open item's
 * version, address and notes in member fields; the item's end tag then stores them as one entry or
 * drops them. The choice among the stored entries counts only once the document has been read to
 * its end without an error, so a feed cut off midway yields nothing, even when complete items came
 * first.
 */
#include "app/AppcastParser.h"

#include <QUrl>
#include <QXmlStreamReader>

#include "app/VersionComparison.h"

namespace corvella {

namespace {

const QString itemElement = QStringLiteral("item");
const QString enclosureElement = QStringLiteral("enclosure");
const QString descriptionElement = QStringLiteral("description");
const QString deltasElement = QStringLiteral("sparkle:deltas");
const QString shortVersionAttribute = QStringLiteral("sparkle:shortVersionString");
const QString versionAttribute = QStringLiteral("sparkle:version");

// Names are matched as written, so the spelling without a prefix has to be accepted separately.
bool isVersionElement(const QString& name)
{
    return name == shortVersionAttribute || name == QStringLiteral("shortVersionString");
}

// The address in the form the download opener accepts: a valid https address
// with a host. The feed comes from outside, so no other scheme is offered.
std::optional<std::string> downloadAddress(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty()) {
        return std::nullopt;
    }
    return url.toString(QUrl::FullyEncoded).toStdString();
}

} // namespace

AppcastReading AppcastParser::parseLatestItem(const QByteArray& document)
{
    QXmlStreamReader reader(document);
    // Without namespace processing the "sparkle:" names read as written, and
    // an undeclared prefix is no error.
    reader.setNamespaceProcessing(false);
    AppcastParser parser;
    bool rootIsRSS = false;
    bool sawRoot = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!sawRoot) {
                sawRoot = true;
                rootIsRSS = reader.qualifiedName() == QStringLiteral("rss");
            }
            parser.startElement(reader.qualifiedName().toString(), reader.attributes());
            break;
        case QXmlStreamReader::Characters:
            // The reader reports CDATA sections as Characters tokens too, so they have to be told
            // apart here.
            if (!reader.isCDATA()) {
                parser.characters(reader.text().toString());
            }
            break;
        case QXmlStreamReader::EndElement:
            parser.endElement(reader.qualifiedName().toString());
            break;
        default:
            break;
        }
    }
    // A parse error also makes atEnd() true, so leaving the loop does not by itself mean that the
    // document was well formed.
    if (reader.hasError() || !rootIsRSS) {
        return {};
    }
    return {.isFeed = true, .latestItem = parser.latestItem()};
}

void AppcastParser::startElement(const QString& name, const QXmlStreamAttributes& attributes)
{
    currentElement_ = name;
    if (name == itemElement) {
        // A nested item starts the item afresh.
        inItem_ = true;
        // The fields are cleared here and not when an item ends, so a value missing from this item
        // can't be filled from the one before.
        enclosureVersion_.clear();
        elementVersion_.clear();
        currentNotes_.clear();
        currentDownloadURL_.reset();
        deltasDepth_ = 0;
    } else if (name == deltasElement) {
        ++deltasDepth_;
    } else if (inItem_ && deltasDepth_ == 0 && name == enclosureElement && !attributes.isEmpty()) {
        readEnclosure(attributes);
    }
}

void AppcastParser::readEnclosure(const QXmlStreamAttributes& attributes)
{
    // An unusable address leaves an earlier enclosure's address in place.
    if (attributes.hasAttribute(QStringLiteral("url"))) {
        if (auto address = downloadAddress(attributes.value(QStringLiteral("url")).toString())) {
            currentDownloadURL_ = std::move(address);
        }
    }
    // Within one enclosure the short version wins: "2.1" beside a "sparkle:version" of "210" gives
    // "2.1". An enclosure with neither attribute keeps the version read from an earlier one.
    if (attributes.hasAttribute(shortVersionAttribute)) {
        enclosureVersion_ = attributes.value(shortVersionAttribute).toString();
    } else if (attributes.hasAttribute(versionAttribute)) {
        enclosureVersion_ = attributes.value(versionAttribute).toString();
    }
}

void AppcastParser::characters(const QString& text)
{
    if (!inItem_) {
        return;
    }
    if (isVersionElement(currentElement_)) {
        // Appended, because the reader may deliver the text of one element in several pieces, for
        // example around a comment.
        elementVersion_ += text;
    } else if (currentElement_ == descriptionElement) {
        currentNotes_ += text;
    }
}

void AppcastParser::endElement(const QString& name)
{
    if (name == itemElement) {
        // Must run while the fields still hold this item; it also ends the intake of text until
        // the next item starts.
        finishItem();
    } else if (name == deltasElement && deltasDepth_ > 0) {
        // The depth can already be 0 here, when an item that began inside the deltas element reset
        // it. Going below 0 would make startElement skip enclosures, since it tests for exactly 0.
        --deltasDepth_;
    }
    // Text after a nested element's end tag belongs to no element.
    currentElement_.clear();
}

void AppcastParser::finishItem()
{
    const QString enclosureVersion = enclosureVersion_.trimmed();
    // An attribute of blanks only counts as missing, so the element's text is used instead.
    const QString version = enclosureVersion.isEmpty() ? elementVersion_.trimmed() : enclosureVersion;
    if (!version.isEmpty() && currentDownloadURL_) {
        const QString notes = currentNotes_.trimmed();
        items_.push_back({
            .version = version.toStdString(),
            .downloadURL = *currentDownloadURL_,
            .notes = notes.isEmpty() ? std::nullopt : std::optional(notes.toStdString()),
        });
    }
    inItem_ = false;
}

std::optional<AppcastItem> AppcastParser::latestItem() const
{
    if (items_.empty()) {
        return std::nullopt;
    }
    // The feed's order does not matter: for 2.0, 2.1, 1.9 the pointer starts at 2.0, moves to 2.1
    // and stays there. It points into items_, which does not change during the loop.
    const AppcastItem* newest = &items_.front();
    for (const AppcastItem& item : items_) {
        if (isVersion(item.version, newest->version)) {
            newest = &item;
        }
    }
    return *newest;
}

} // namespace corvella
