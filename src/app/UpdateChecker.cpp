#include "app/UpdateChecker.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QVariant>

#include <memory>
#include <utility>

#include "app/AppcastParser.h"
#include "app/ControllerLog.h"
#include "app/VersionComparison.h"

namespace corvella {

namespace {

// Also the name of the build setting, which the build passes in as a macro.
constexpr const char* baseAddressVariable = "CORVELLA_UPDATE_BASE_URL";
constexpr const char* builtInBaseAddress = CORVELLA_UPDATE_BASE_URL;

const QString feedPath = QStringLiteral("appcast/corvella.xml");

UpdateCheckStatus upToDate(std::string version)
{
    return {UpdateCheckStatus::UpToDate{std::move(version)}};
}

UpdateCheckStatus failed(const char* message)
{
    return {UpdateCheckStatus::Failed{message}};
}

} // namespace

// What came back for one request of the feed.
struct UpdateChecker::FeedReply {
    std::optional<int> httpStatus;  // none when no response arrived
    bool transferFailed = false;    // no connection, TLS failure, time-out, cut off
    bool bodyTooLarge = false;      // reading stopped past maximumFeedSize
    QByteArray body;
};

UpdateChecker::Options UpdateChecker::Options::fromBuildAndEnvironment()
{
    Options options;
    options.baseAddress = qEnvironmentVariableIsSet(baseAddressVariable)
                              ? qEnvironmentVariable(baseAddressVariable).toStdString()
                              : std::string(builtInBaseAddress);
    return options;
}

UpdateChecker::UpdateChecker()
    : UpdateChecker(Options{})
{
}

UpdateChecker::UpdateChecker(Options options)
    : options_(std::move(options))
{
}

void UpdateChecker::checkForUpdates(std::function<void()> completion)
{
    std::string running = runningVersion();
    const std::optional<QUrl> address = feedAddress();
    if (!address) {
        setStatus(upToDate(std::move(running)));
        if (completion) {
            completion();
        }
        return;
    }
    setStatus({UpdateCheckStatus::Checking{}});
    auto finish = [this, running = std::move(running), completion = std::move(completion)](const FeedReply& reply) {
        setStatus(outcome(reply, running));
        if (completion) {
            completion();
        }
    };
    requestFeed(*address, std::move(finish));
}

std::string UpdateChecker::runningVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.isEmpty() ? std::string("1.0.0") : version.toStdString();
}

std::optional<QUrl> UpdateChecker::feedAddress() const
{
    if (options_.baseAddress.empty()) {
        return std::nullopt;
    }
    QUrl address(QString::fromStdString(options_.baseAddress), QUrl::StrictMode);
    if (!address.isValid()) {
        return std::nullopt;
    }
    if (address.scheme() != QStringLiteral("https")) {
        // The feed decides what the user is offered to download: it is only
        // trusted from an authenticated server.
        qCWarning(controllerLog) << "The update server address is not an https address; update checks are off";
        return std::nullopt;
    }
    if (address.host().isEmpty()) {
        return std::nullopt;
    }
    QString path = address.path();
    if (!path.endsWith(QLatin1Char('/'))) {
        path += QLatin1Char('/');
    }
    address.setPath(path + feedPath);
    return address;
}

void UpdateChecker::requestFeed(const QUrl& address, std::function<void(const FeedReply&)> done)
{
    // A manager of its own per check, and no cookies or credentials reused:
    // nothing of one check carries over to the next. A new manager has no
    // cache.
    auto* const manager = new QNetworkAccessManager(&requests_);
    QNetworkRequest request(address);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    if (!options_.extraCertificateAuthorities.isEmpty()) {
        QSslConfiguration tls = request.sslConfiguration();
        tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + options_.extraCertificateAuthorities);
        request.setSslConfiguration(tls);
    }

    QNetworkReply* const reply = manager->get(request);
    // One deadline for the whole check. Qt's transfer time-out starts again
    // with every byte, so a server sending one byte every few seconds would
    // keep the check going for ever.
    auto* const deadline = new QTimer(manager);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(options_.timeout);
    auto received = std::make_shared<FeedReply>();
    QObject::connect(reply, &QNetworkReply::readyRead, &requests_, [reply, received] {
        received->body += reply->readAll();
        if (static_cast<std::size_t>(received->body.size()) > maximumFeedSize) {
            received->bodyTooLarge = true;
            received->body.clear();
            reply->abort();
        }
    });
    QObject::connect(
        reply, &QNetworkReply::finished, &requests_, [reply, manager, deadline, received, done = std::move(done)] {
            deadline->stop();
            // An aborted or timed-out reply is closed and has nothing left to read.
            if (!received->bodyTooLarge && reply->isReadable()) {
                received->body += reply->readAll();
                received->bodyTooLarge = static_cast<std::size_t>(received->body.size()) > maximumFeedSize;
            }
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            if (status.isValid()) {
                received->httpStatus = status.toInt();
            }
            received->transferFailed = reply->error() != QNetworkReply::NoError;
            // Not deleted here: the reply is still emitting.
            manager->deleteLater();
            done(*received);
        });
}

UpdateCheckStatus UpdateChecker::outcome(const FeedReply& reply, const std::string& running)
{
    if (reply.bodyTooLarge) {
        return failed(unreadableFeedMessage);
    }
    if (!reply.httpStatus) {
        return failed(unreachableMessage);
    }
    if (*reply.httpStatus < 200 || *reply.httpStatus > 299) {
        return failed(unreadableFeedMessage);
    }
    if (reply.transferFailed) {
        return failed(unreachableMessage);
    }
    const AppcastReading reading = AppcastParser::parseLatestItem(reply.body);
    // An empty or unreadable body, or another kind of document, is a failed
    // check, not a sign that the running version is the newest.
    if (!reading.isFeed) {
        return failed(unreadableFeedMessage);
    }
    if (reading.latestItem && isVersion(reading.latestItem->version, running)) {
        return {UpdateCheckStatus::Available{
            .version = reading.latestItem->version,
            .downloadURL = reading.latestItem->downloadURL,
            .notes = reading.latestItem->notes,
        }};
    }
    return upToDate(running);
}

void UpdateChecker::setStatus(UpdateCheckStatus status)
{
    status_ = std::move(status);
    if (onStatusChange) {
        onStatusChange();
    }
}

} // namespace corvella
