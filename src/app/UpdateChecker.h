#pragma once

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QUrl>

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "state/StoreTypes.h"

namespace corvella {

// Tells whether a newer version is published: fetches the update feed
// "appcast/corvella.xml" below the update server's base address, picks its
// newest item and compares it with the running version. One exists for the
// life of the process; its status starts idle.
//
// Main thread only, with a running event loop for the request. Destroying the
// checker drops the checks in flight without calling back.
class UpdateChecker {
public:
    struct Options {
        // The update server's base address; anything but an https address
        // means no server, and a check then reports up to date at once.
        std::string baseAddress;
        // A check that has not finished this long after it was sent fails
        // as unreachable.
        std::chrono::milliseconds timeout = std::chrono::seconds(10);
        // Trusted besides the system's certificate authorities (tests only).
        QList<QSslCertificate> extraCertificateAuthorities;

        // The build's setting CORVELLA_UPDATE_BASE_URL, unless the environment
        // variable of that name is set, which then holds the base address.
        static Options fromBuildAndEnvironment();
    };

    // The status messages of a failed check.
    static constexpr const char* unreachableMessage = "Offline or update server unreachable.";
    static constexpr const char* unreadableFeedMessage = "Could not load update feed.";
    // A reply body longer than this fails the check unread.
    static constexpr std::size_t maximumFeedSize = 1024 * 1024;

    // A checker without an update server.
    UpdateChecker();
    explicit UpdateChecker(Options options);

    UpdateChecker(const UpdateChecker&) = delete;
    UpdateChecker& operator=(const UpdateChecker&) = delete;

    // Publishes checking (unless no server is configured), then up to date,
    // available or failed; `completion` runs after the last status change.
    // Returns before the request finishes. Checks may overlap: each publishes
    // its own steps, and the last one to finish leaves its outcome.
    void checkForUpdates(std::function<void()> completion);

    // The outcome of the last check; idle before the first.
    const UpdateCheckStatus& status() const { return status_; }

    // Called after every change of status.
    std::function<void()> onStatusChange;

    // The version of the running program: the application version, else
    // "1.0.0".
    static std::string runningVersion();

private:
    struct FeedReply;

    std::optional<QUrl> feedAddress() const;
    void requestFeed(const QUrl& address, std::function<void(const FeedReply&)> done);
    static UpdateCheckStatus outcome(const FeedReply& reply, const std::string& running);
    void setStatus(UpdateCheckStatus status);

    Options options_;
    UpdateCheckStatus status_;
    // Parent of each check's access manager and context of its callbacks.
    // Last, so that the checks in flight go first when the checker is
    // destroyed.
    QObject requests_;
};

} // namespace corvella
