/*
 * Checks how an appcast is read: whether the document counts as a feed at all, and which of its
 * items is offered as the newest. Each table row holds a small document and the expected outcome
 * of both questions, which are separate, since a proper feed may have no usable item. Most rows
 * pass their items through feed(), while rows about the document itself mostly write it out whole.
 * A last test, outside the table, covers the form in which the download address is returned.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "app/AppcastParser.h"

namespace corvella {
namespace {

// An appcast document around the given items.
QByteArray feed(const std::string& items)
{
    // Declares the sparkle prefix, so rows can use it freely; the undeclaredPrefix row builds its
    // own document to do without. The items are inserted as they are, so text in them must already
    // be escaped for XML.
    return QByteArray::fromStdString(R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
<channel><title>Corvella</title>)" + items + "</channel></rss>");
}

// A row that gives no notes expects the parser to report none, because the items are compared
// whole.
AppcastItem item(std::string version, std::string url, std::optional<std::string> notes = std::nullopt)
{
    return {.version = std::move(version), .downloadURL = std::move(url), .notes = std::move(notes)};
}

// When isFeed is true, an empty latest means that the feed was read but held no item fit to offer.
// When isFeed is false, the rows expect no item either.
struct FeedCase {
    std::string name;
    QByteArray document;
    bool isFeed;
    std::optional<AppcastItem> latest;
};

void PrintTo(const FeedCase& row, std::ostream* out) { *out << row.name; }

// The version rows fix an order of sources. The short version attribute is taken before the plain
// one, so 2.1 beats 210, and either beats the element, so 4 beats 9. A short version attribute of
// blanks gives way to the element and not to the plain attribute, so the result is 5, not 6. A
// sparkle:version element is not read at all, and an item left without a version is dropped.
class AppcastParserTest : public ::testing::TestWithParam<FeedCase> {};

TEST_P(AppcastParserTest, FindsTheNewestUsableItem)
{
    const AppcastReading reading = AppcastParser::parseLatestItem(GetParam().document);

    // Malformed XML makes the whole document no feed, even after a complete item:
    // malformedAfterAnItem expects false and loses the item already read. A root other than rss
    // has the same outcome.
    EXPECT_EQ(reading.isFeed, GetParam().isFeed);
    // The version is expected as the feed wrote it, prefix included: "V2" is compared as 2 but
    // returned as "V2".
    EXPECT_EQ(reading.latestItem, GetParam().latest);
}

// Two different addresses show which item or enclosure won where the versions alone would not
// tell.
const std::string a = "https://d.example.org/a.tar.gz";
const std::string b = "https://d.example.org/b.tar.gz";

// Versions compare number by number: 1.10.0 beats 1.2.0 because 10 is greater than 2, though as
// text it sorts lower. Missing parts count as zero, so 2.0 equals 2.0.0 and the earlier item
// stays. Within one item, a later enclosure with an unusable address still replaces the version,
// which gives 3 with the first address, whereas delta enclosures change neither. A nested item
// discards what the outer one had gathered. Notes end at the first nested element, so "Before
// <b>bold</b> after" yields "Before", and blank notes count as none.
INSTANTIATE_TEST_SUITE_P(
    Feeds, AppcastParserTest,
    ::testing::Values(
        // Choosing the newest.
        FeedCase{"newestByNumbersNotText",
                 feed(R"(<item><enclosure url=")" + a + R"(" sparkle:version="1.2.0"/></item>
                         <item><enclosure url=")" + b + R"(" sparkle:version="1.10.0"/></item>)"),
                 true, item("1.10.0", b)},
        FeedCase{"newestFirst",
                 feed(R"(<item><enclosure url=")" + a + R"(" sparkle:version="3"/></item>
                         <item><enclosure url=")" + b + R"(" sparkle:version="2.9"/></item>)"),
                 true, item("3", a)},
        FeedCase{"vPrefixedVersionsCompareByTheirNumbers",
                 feed(R"(<item><enclosure url=")" + a + R"(" sparkle:version="v1.4.34"/></item>
                         <item><enclosure url=")" + a + R"(" sparkle:version="v1.4.32"/></item>
                         <item><enclosure url=")" + b + R"(" sparkle:version="V2"/></item>
                         <item><enclosure url=")" + a + R"(" sparkle:version="v"/></item>
                         <item><enclosure url=")" + a + R"(" sparkle:version="1.0.0"/></item>)"),
                 true, item("V2", b)},
        FeedCase{"equalVersionsKeepTheFirst",
                 feed(R"(<item><enclosure url=")" + a + R"(" sparkle:version="2.0"/></item>
                         <item><enclosure url=")" + b + R"(" sparkle:version="2.0.0"/></item>)"),
                 true, item("2.0", a)},
        // Where the version comes from.
        FeedCase{"shortVersionAttributeBeforeVersionAttribute",
                 feed(R"(<item><enclosure url=")" + a
                      + R"(" sparkle:version="210" sparkle:shortVersionString="2.1"/></item>)"),
                 true, item("2.1", a)},
        FeedCase{"paddedVersionElement",
                 feed(R"(<item><sparkle:shortVersionString>
                            3.0.1  </sparkle:shortVersionString><enclosure url=")" + a + R"("/></item>)"),
                 true, item("3.0.1", a)},
        FeedCase{"unprefixedVersionElement",
                 feed(R"(<item><shortVersionString>3.2</shortVersionString><enclosure url=")" + a
                      + R"(" length="1"/></item>)"),
                 true, item("3.2", a)},
        FeedCase{"attributeWinsOverElement",
                 feed(R"(<item><sparkle:shortVersionString>9</sparkle:shortVersionString>
                         <enclosure url=")" + a + R"(" sparkle:version="4"/></item>)"),
                 true, item("4", a)},
        FeedCase{"blankAttributeFallsBackToElement",
                 feed(R"(<item><sparkle:shortVersionString>5</sparkle:shortVersionString>
                         <enclosure url=")" + a + R"(" sparkle:shortVersionString="  " sparkle:version="6"/></item>)"),
                 true, item("5", a)},
        // Dropped items.
        FeedCase{"versionElementIsNotRead",
                 feed(R"(<item><sparkle:version>2.0</sparkle:version><enclosure url=")" + a + R"("/></item>)"), true,
                 std::nullopt},
        FeedCase{"namesAreCaseSensitive",
                 feed(R"(<item><Enclosure url=")" + a + R"(" sparkle:version="2"/>
                         <enclosure url=")" + b + R"(" sparkle:ShortVersionString="2"/></item>)"),
                 true, std::nullopt},
        FeedCase{"withoutEnclosure", feed("<item><sparkle:shortVersionString>2</sparkle:shortVersionString></item>"),
                 true, std::nullopt},
        FeedCase{"invalidAddress", feed(R"(<item><enclosure url="https://bad host/a" sparkle:version="2"/></item>)"),
                 true, std::nullopt},
        FeedCase{"plainHTTPAddress",
                 feed(R"(<item><enclosure url="http://d.example.org/a" sparkle:version="2"/></item>)"), true,
                 std::nullopt},
        FeedCase{"otherScheme", feed(R"(<item><enclosure url="file:///tmp/a" sparkle:version="2"/></item>)"), true,
                 std::nullopt},
        FeedCase{"enclosureOutsideItem",
                 feed(R"(<enclosure url=")" + a + R"(" sparkle:version="2"/><item><title>x</title></item>)"), true,
                 std::nullopt},
        // Several enclosures, nested items.
        FeedCase{"unusableAddressKeepsTheEarlierOne",
                 feed(R"(<item><enclosure url=")" + a + R"(" sparkle:version="2"/>
                         <enclosure url="http://d.example.org/b" sparkle:version="3"/></item>)"),
                 true, item("3", a)},
        FeedCase{"deltaEnclosuresAreNotTheDownload",
                 feed(R"(<item><enclosure url=")" + a + R"(" sparkle:version="2.1"/>
                         <sparkle:deltas>
                           <enclosure url="https://d.example.org/2.0-2.1.delta" sparkle:version="2.1.1"
                                      sparkle:deltaFrom="2.0"/>
                           <enclosure url="https://d.example.org/1.9-2.1.delta" sparkle:version="2.1.1"
                                      sparkle:deltaFrom="1.9"/>
                         </sparkle:deltas></item>)"),
                 true, item("2.1", a)},
        FeedCase{"deltasBeforeTheFullEnclosure",
                 feed(R"(<item><sparkle:deltas><enclosure url="https://d.example.org/2.0-2.1.delta"
                         sparkle:version="2.1.1" sparkle:deltaFrom="2.0"/></sparkle:deltas>
                         <enclosure url=")" + a + R"(" sparkle:version="2.1"/></item>)"),
                 true, item("2.1", a)},
        FeedCase{"onlyDeltasIsNoDownload",
                 feed(R"(<item><sparkle:deltas><enclosure url="https://d.example.org/2.0-2.1.delta"
                         sparkle:version="2.1" sparkle:deltaFrom="2.0"/></sparkle:deltas></item>)"),
                 true, std::nullopt},
        FeedCase{"nestedItemStartsAfresh",
                 feed(R"(<item><description>outer</description><enclosure url=")" + a + R"(" sparkle:version="2"/>
                         <item><description>inner</description></item></item>)"),
                 true, std::nullopt},
        // Notes.
        FeedCase{"trimmedNotesWithEntities",
                 feed(R"(<item><description>
                           Faster &amp; &lt;safer&gt;
                         </description><enclosure url=")" + a + R"(" sparkle:version="2"/></item>)"),
                 true, item("2", a, "Faster & <safer>")},
        FeedCase{"blankNotes",
                 feed(R"(<item><description> &#10; </description><enclosure url=")" + a
                      + R"(" sparkle:version="2"/></item>)"),
                 true, item("2", a)},
        FeedCase{"cdataNotesAreSkipped",
                 feed(R"(<item><description><![CDATA[<p>Rich</p>]]></description><enclosure url=")" + a
                      + R"(" sparkle:version="2"/></item>)"),
                 true, item("2", a)},
        FeedCase{"textAfterANestedElementIsNotRead",
                 feed(R"(<item><description>Before <b>bold</b> after</description><enclosure url=")" + a
                      + R"(" sparkle:version="2"/></item>)"),
                 true, item("2", a, "Before")},
        // Documents that are no feed, and feeds without items.
        FeedCase{"noItems", feed(""), true, std::nullopt},
        FeedCase{"undeclaredPrefix",
                 R"(<rss><channel><item><enclosure url=")" + QByteArray::fromStdString(a)
                     + R"(" sparkle:version="2"/></item></channel></rss>)",
                 true, item("2", a)},
        FeedCase{"malformedAfterAnItem",
                 R"(<rss><channel><item><enclosure url=")" + QByteArray::fromStdString(a)
                     + R"(" sparkle:version="2"/></item><item></channel></rss>)",
                 false, std::nullopt},
        FeedCase{"rootIsNotRSS",
                 R"(<feed><item><enclosure url=")" + QByteArray::fromStdString(a)
                     + R"(" sparkle:version="2"/></item></feed>)",
                 false, std::nullopt},
        FeedCase{"empty", "", false, std::nullopt}, FeedCase{"notXML", "{\"version\": \"2\"}", false, std::nullopt}),
    [](const ::testing::TestParamInfo<FeedCase>& row) { return row.param.name; });

// The address comes back normalised: scheme and host in lower case, and %7E turned into the plain
// tilde, which needs no escape. %20 stays encoded, because a bare space is not allowed in an
// address, and the query is kept.
TEST(AppcastParserAddressTest, OffersTheAddressFullyEncoded)
{
    const AppcastReading reading = AppcastParser::parseLatestItem(
        feed(R"(<item><enclosure url="HTTPS://D.example.org/%7Efiles/a%20b.tar.gz?x=1" sparkle:version="2"/></item>)"));

    // Must be an ASSERT: the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(reading.latestItem);
    EXPECT_EQ(reading.latestItem->downloadURL, "https://d.example.org/~files/a%20b.tar.gz?x=1");
}

} // namespace
} // namespace corvella
