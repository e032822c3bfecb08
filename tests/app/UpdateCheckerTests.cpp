/*
 * Runs the update checker against an HTTPS server on the loopback address and compares the
 * statuses it publishes, in order. A test sets the server's reply, builds options that point to
 * the server and trust its certificate, and lets check run the event loop until the completion
 * callback arrives. A check that goes to the network publishes Checking and then one outcome; one
 * without a usable address publishes only its outcome. The running version is global application
 * state, so whatever changes it puts the old value back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <chrono>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "../windows/CapturedLog.h"
#include "EventLoopWait.h"
#include "LoopbackHttpsServer.h"
#include "app/UpdateChecker.h"

namespace corvella {
namespace {

using namespace std::chrono_literals;
using testing::LoopbackHttpsServer;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

const UpdateCheckStatus checking{UpdateCheckStatus::Checking{}};

UpdateCheckStatus upToDate(std::string version)
{
    return {UpdateCheckStatus::UpToDate{std::move(version)}};
}

UpdateCheckStatus failed(const char* message)
{
    return {UpdateCheckStatus::Failed{message}};
}

// A feed whose items are given as XML.
QByteArray feed(const QByteArray& items)
{
    // The sparkle prefix must be declared here, because the items use it on their attributes and a
    // namespace-aware parser rejects an undeclared prefix.
    return R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
<channel><title>Corvella</title>)"
        + items + "</channel></rss>";
}

// The newer item comes second and its version tests the comparison: part by part, 1.10.0 is above
// 1.2.0 and 1.9.9, but as text it would be below both. The two items give their versions in
// different attributes. The second description has an entity and surrounding line breaks, which
// must be decoded and trimmed in the notes.
const QByteArray newerFeed = feed(R"(
<item><title>1.2.0</title><description>Old</description>
  <enclosure url="https://downloads.example.org/corvella-1.2.0.tar.gz" sparkle:shortVersionString="1.2.0"/></item>
<item><title>1.10.0</title><description>
  Faster tiling &amp; fixes.
</description>
  <enclosure url="https://downloads.example.org/corvella-1.10.0.tar.gz" sparkle:version="1.10.0"/></item>)");

TEST(UpdateCheckerTest, StartsIdleWithoutCallback)
{
    const UpdateChecker checker;

    EXPECT_TRUE(std::holds_alternative<UpdateCheckStatus::Idle>(checker.status().state));
    EXPECT_FALSE(checker.onStatusChange);
}

TEST(UpdateCheckerTest, RunningVersionIsTheApplicationVersionElseOneZeroZero)
{
    // The version belongs to the whole process, so it is restored at the end for the tests that
    // follow.
    const QString saved = QCoreApplication::applicationVersion();

    QCoreApplication::setApplicationVersion(QStringLiteral("2.3.4"));
    EXPECT_EQ(UpdateChecker::runningVersion(), "2.3.4");
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(UpdateChecker::runningVersion(), "1.0.0");

    QCoreApplication::setApplicationVersion(saved);
}

TEST(UpdateCheckerTest, TheEnvironmentVariableOverridesTheBuildSetting)
{
    qputenv("CORVELLA_UPDATE_BASE_URL", "https://updates.example.org/corvella/");
    EXPECT_EQ(UpdateChecker::Options::fromBuildAndEnvironment().baseAddress, "https://updates.example.org/corvella/");
    // A variable that is set but empty still counts as an override: the address becomes empty and
    // the build setting is not used.
    qputenv("CORVELLA_UPDATE_BASE_URL", "");
    EXPECT_EQ(UpdateChecker::Options::fromBuildAndEnvironment().baseAddress, "");
    // Keeps the override from reaching later tests in the same process.
    qunsetenv("CORVELLA_UPDATE_BASE_URL");
}

// Checks against a real HTTPS server on the loopback address, with the
// running version 1.9.9.
class UpdateCheckerServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before the assertion, because googletest still runs TearDown after a fatal failure
        // in SetUp, though it skips the test body.
        savedVersion_ = QCoreApplication::applicationVersion();
        QCoreApplication::setApplicationVersion(QStringLiteral("1.9.9"));
        ASSERT_TRUE(server.isListening()) << "no loopback HTTPS server (is the openssl command installed?)";
    }

    void TearDown() override { QCoreApplication::setApplicationVersion(savedVersion_); }

    // Trusts the server's certificate; the feed lies below "/updates".
    UpdateChecker::Options serverOptions() const
    {
        return {
            .baseAddress = server.address(QStringLiteral("https"), QStringLiteral("/updates")).toStdString(),
            .extraCertificateAuthorities = {server.certificate()},
        };
    }

    // Runs one check to its end; returns every status it published, in order.
    std::vector<UpdateCheckStatus> check(UpdateChecker& checker)
    {
        std::vector<UpdateCheckStatus> published;
        // Installed before the check starts, since otherwise the first status could be missed.
        checker.onStatusChange = [&] { published.push_back(checker.status()); };
        bool finished = false;
        checker.checkForUpdates([&] { finished = true; });
        EXPECT_TRUE(runEventLoopUntil([&] { return finished; })) << "the check did not finish";
        // The callback refers to the local vector, so it is removed before the function returns;
        // the checker may live on in the caller.
        checker.onStatusChange = nullptr;
        return published;
    }

    // For tests that need only one check: the checker is built for this call and destroyed after
    // it.
    std::vector<UpdateCheckStatus> check(UpdateChecker::Options options)
    {
        UpdateChecker checker(std::move(options));
        return check(checker);
    }

    LoopbackHttpsServer server;

private:
    QString savedVersion_;
};

TEST_F(UpdateCheckerServerTest, ANewerItemIsOfferedWithItsAddressAndNotes)
{
    server.respondWith({.body = newerFeed});

    EXPECT_THAT(check(serverOptions()),
                ElementsAre(checking, UpdateCheckStatus{UpdateCheckStatus::Available{
                                          .version = "1.10.0",
                                          .downloadURL = "https://downloads.example.org/corvella-1.10.0.tar.gz",
                                          .notes = "Faster tiling & fixes.",
                                      }}));
    // A single connection and a single request show that the check reads the feed only and doesn't
    // fetch the download it offers.
    EXPECT_EQ(server.connectionCount(), 1);
    ASSERT_EQ(server.requestHeads().size(), 1);
    const QByteArray head = server.requestHeads().front();
    // The feed's path is appended to that of the base address: "/updates" plus
    // "/appcast/corvella.xml".
    EXPECT_TRUE(head.startsWith("GET /updates/appcast/corvella.xml HTTP/1.1\r\n")) << head.toStdString();
    // Header names ignore case, hence the conversion to lower case before the search.
    EXPECT_FALSE(head.toLower().contains("\r\ncookie:")) << head.toStdString();
}

struct ReplyCase {
    std::string name;
    int httpStatus;
    QByteArray body;
    UpdateCheckStatus outcome;
};

// Makes googletest report the row's name and not its bytes, which matters for the rows with very
// large bodies.
void PrintTo(const ReplyCase& row, std::ostream* out) { *out << row.name; }

class UpdateCheckerReplyTest : public UpdateCheckerServerTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(UpdateCheckerReplyTest, TheReplyDecidesTheOutcome)
{
    server.respondWith({.status = GetParam().httpStatus, .body = GetParam().body});

    EXPECT_THAT(check(serverOptions()), ElementsAre(checking, GetParam().outcome));
    // Holds for the failing rows too: an error reply is not followed by another attempt.
    EXPECT_EQ(server.requestHeads().size(), 1);
}

// A well-formed feed without items, `size` bytes long.
QByteArray paddedFeed(std::size_t size)
{
    const QByteArray start = "<rss><!--";
    const QByteArray end = "--></rss>";
    // The padding sits inside an XML comment, so the document stays well-formed at any length.
    // Start and end take 9 bytes each, so size must be at least 18; a size of 100 gives 82 filler
    // bytes.
    return start + QByteArray(qsizetype(size) - start.size() - end.size(), 'x') + end;
}

// Names the test instances after their rows. googletest wants these names unique and made of
// letters, digits and underscores only.
std::string replyCaseName(const ::testing::TestParamInfo<ReplyCase>& row)
{
    return row.param.name;
}

// A readable feed without anything to offer means up to date, not failure: an equal version, no
// items, or version 7 behind a plain http address. The 404 row carries a valid newer feed to show
// that the HTTP status outweighs the body, and the web page is well-formed markup that is not a
// feed. The last two rows mark the size limit: exactly maximumFeedSize bytes are still read, one
// more is refused.
INSTANTIATE_TEST_SUITE_P(
    Replies, UpdateCheckerReplyTest,
    ::testing::Values(
        ReplyCase{"newestNotNewer", 200,
                  feed(R"(<item><enclosure url="https://d.example.org/c.tar.gz" sparkle:version="1.9.9"/></item>)"),
                  upToDate("1.9.9")},
        ReplyCase{"noUsableItem", 200,
                  feed(R"(<item><enclosure url="http://d.example.org/c.tar.gz" sparkle:version="7"/></item>)"),
                  upToDate("1.9.9")},
        ReplyCase{"notFound", 404, newerFeed, failed(UpdateChecker::unreadableFeedMessage)},
        ReplyCase{"serverError", 500, {}, failed(UpdateChecker::unreadableFeedMessage)},
        ReplyCase{"emptyBody", 200, {}, failed(UpdateChecker::unreadableFeedMessage)},
        ReplyCase{"webPage", 200, "<html><body><item>2.0</item></body></html>",
                  failed(UpdateChecker::unreadableFeedMessage)},
        ReplyCase{"malformed", 200, "<rss><channel><item>", failed(UpdateChecker::unreadableFeedMessage)},
        ReplyCase{"largestReadable", 200, paddedFeed(UpdateChecker::maximumFeedSize), upToDate("1.9.9")},
        ReplyCase{"oversized", 200, paddedFeed(UpdateChecker::maximumFeedSize + 1),
                  failed(UpdateChecker::unreadableFeedMessage)}),
    replyCaseName);

TEST_F(UpdateCheckerServerTest, AServerThatSendsNothingTimesOutAsUnreachable)
{
    server.respondWith({.silent = true});
    UpdateChecker::Options options = serverOptions();
    // Short, to keep the test quick, since the check has to wait the time-out out in full.
    options.timeout = 200ms;

    EXPECT_THAT(check(options), ElementsAre(checking, failed(UpdateChecker::unreachableMessage)));
    // The request did arrive, so the failure comes from the missing reply and not from the
    // connection.
    EXPECT_EQ(server.requestHeads().size(), 1);
}

// Each byte would restart a time-out that waits for silence.
TEST_F(UpdateCheckerServerTest, AServerThatDribblesTimesOutAtTheDeadlineAsUnreachable)
{
    server.respondWith({.dribble = true});
    UpdateChecker::Options options = serverOptions();
    options.timeout = 300ms;

    EXPECT_THAT(check(options), ElementsAre(checking, failed(UpdateChecker::unreachableMessage)));
}

TEST_F(UpdateCheckerServerTest, AReplyCutOffIsUnreachable)
{
    // The body announces a newer version, so this also shows that nothing is offered from an
    // incomplete reply.
    server.respondWith({.body = newerFeed, .cutOff = true});

    EXPECT_THAT(check(serverOptions()), ElementsAre(checking, failed(UpdateChecker::unreachableMessage)));
}

TEST_F(UpdateCheckerServerTest, AnUntrustedCertificateIsUnreachable)
{
    server.respondWith({.body = newerFeed});
    UpdateChecker::Options options = serverOptions();
    // With the server's certificate no longer accepted the TLS handshake fails, which is why the
    // server must not see a request.
    options.extraCertificateAuthorities.clear();

    EXPECT_THAT(check(options), ElementsAre(checking, failed(UpdateChecker::unreachableMessage)));
    EXPECT_THAT(server.requestHeads(), IsEmpty());
}

TEST_F(UpdateCheckerServerTest, WithoutAnHttpsServerAddressNothingIsSent)
{
    server.respondWith({.body = newerFeed});
    const std::string plainAddress = server.address(QStringLiteral("http"), QStringLiteral("/updates")).toStdString();

    // No address, an address without TLS, and one that is not a valid URL because of the space in
    // its host.
    for (const std::string& baseAddress : {std::string(), plainAddress, std::string("https://bad host/")}) {
        SCOPED_TRACE(baseAddress);
        const CapturedLog log;
        UpdateChecker::Options options = serverOptions();
        options.baseAddress = baseAddress;

        // No request, and no checking status on the way.
        EXPECT_THAT(check(options), ElementsAre(upToDate("1.9.9")));
        // Only the plain http address is worth a warning; the empty and the invalid one pass
        // silently.
        EXPECT_EQ(log.texts(QtWarningMsg, "controller").size(), baseAddress == plainAddress ? 1U : 0U);
    }
    // Leaves time for a stray connection to arrive before the count is taken.
    runEventLoopFor(100ms);
    EXPECT_EQ(server.connectionCount(), 0);
}

TEST_F(UpdateCheckerServerTest, ADestroyedCheckerNeverCallsBack)
{
    // The server never answers, so the check is still pending when the checker is destroyed.
    server.respondWith({.silent = true});
    auto checker = std::make_unique<UpdateChecker>(serverOptions());
    int calls = 0;
    checker->checkForUpdates([&] { ++calls; });
    // Set after the check has started, so that a Checking status published by that call isn't
    // counted.
    checker->onStatusChange = [&] { ++calls; };
    // Waits until the request has reached the server, so that the checker is destroyed in the
    // middle of a real transfer.
    ASSERT_TRUE(runEventLoopUntil([&] { return server.requestHeads().size() == 1; }));

    checker.reset();
    // Gives events left over from the aborted check a chance to run and wrongly raise the count.
    runEventLoopFor(100ms);

    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace corvella
