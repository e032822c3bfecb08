/*
 * Runs a small HTTPS server on the loopback interface for tests that need a real TLS connection.
 * The constructor makes a certificate, sets up TLS and starts listening, and each accepted socket
 * then collects bytes until a full request head has arrived. The head is recorded and answered
 * according to the response currently set: a normal reply, a body cut short, an endless trickle or
 * silence. Everything is driven by Qt signals, so an event loop has to run for requests to be
 * served.
 */
#include "LoopbackHttpsServer.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <utility>

namespace corvella::testing {

namespace {

// Both parts are PEM text, and both are empty when openssl could not be run or failed.
struct CertificateAndKey {
    QByteArray certificate;
    QByteArray key;
};

// A file that cannot be opened gives an empty array, which the constructor later sees as a null
// certificate or key.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A fresh self-signed certificate for 127.0.0.1, made once per test program.
const CertificateAndKey& loopbackCertificate()
{
    // The static runs the lambda on first use only, so a failure is remembered as well and openssl
    // is not tried again.
    static const CertificateAndKey made = [] {
        // Deletes the folder when the lambda ends, so both files are read into memory before that.
        const QTemporaryDir folder;
        const QString certificatePath = folder.filePath(QStringLiteral("certificate.pem"));
        const QString keyPath = folder.filePath(QStringLiteral("key.pem"));
        QProcess openssl;
        // The key is written without a passphrase, so QSslKey can load it unaided. The subject
        // alternative name holds the IP address because clients check it against the host they
        // connect to.
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                       QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                       QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"),
                       QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                       QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                       QStringLiteral("-keyout"), keyPath, QStringLiteral("-out"), certificatePath});
        // waitForFinished() is false if openssl is not installed or takes more than 30 seconds.
        // The exit code means something only after it has returned true.
        if (!folder.isValid() || !openssl.waitForFinished(30000) || openssl.exitCode() != 0) {
            return CertificateAndKey{};
        }
        return CertificateAndKey{readFile(certificatePath), readFile(keyPath)};
    }();
    return made;
}

// Other codes share a filler phrase, since HTTP clients act on the number and not on the text.
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

LoopbackHttpsServer::LoopbackHttpsServer()
{
    const CertificateAndKey& made = loopbackCertificate();
    certificate_ = QSslCertificate(made.certificate, QSsl::Pem);
    const QSslKey key(made.key, QSsl::Ec, QSsl::Pem);
    // Returning here leaves the server not listening, so serverPort() is 0 and no client can
    // connect.
    if (certificate_.isNull() || key.isNull()) {
        return;
    }
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(certificate_);
    tls.setPrivateKey(key);
    tls.setPeerVerifyMode(QSslSocket::VerifyNone);
    server_.setSslConfiguration(tls);
    // Short, so that a client that never finishes its handshake cannot hold
    // the server up.
    server_.setHandshakeTimeout(5000);

    // Counts handshakes as they start, so a client that rejects the certificate and never sends a
    // request is still counted.
    QObject::connect(&server_, &QSslServer::startedEncryptionHandshake, &server_, [this] { ++connectionCount_; });
    QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* const socket = server_.nextPendingConnection()) {
            serve(*static_cast<QSslSocket*>(socket));
        }
    });
    // Port 0 lets the system pick a free one, so servers can run side by side. Listening starts
    // last, when the handlers are already connected.
    server_.listen(QHostAddress::LocalHost, 0);
}

QString LoopbackHttpsServer::address(const QString& scheme, const QString& path) const
{
    // The path is filled in last, so percent signs in it are not taken for placeholders.
    return QStringLiteral("%1://127.0.0.1:%2%3").arg(scheme).arg(server_.serverPort()).arg(path);
}

// Promises 1,000,000 bytes but sends 5 and then one more every 20 ms. At 50 bytes a second the
// body would take over five hours, so the client keeps receiving data without reaching the end.
void LoopbackHttpsServer::dribble(QSslSocket& socket)
{
    socket.write("HTTP/1.1 200 OK\r\nContent-Type: application/rss+xml\r\nContent-Length: 1000000\r\n\r\n<rss>");
    // The timer belongs to the socket and is destroyed with it, so the captured reference is not
    // used afterwards.
    auto* const timer = new QTimer(&socket);
    QObject::connect(timer, &QTimer::timeout, &socket, [&socket] { socket.write("x"); });
    timer->start(20);
}

void LoopbackHttpsServer::serve(QSslSocket& socket)
{
    QObject::connect(&socket, &QAbstractSocket::disconnected, &socket, &QObject::deleteLater);
    // Each connection has its own buffer, shared with the handler because it must outlive this
    // call.
    auto received = std::make_shared<QByteArray>();
    QObject::connect(&socket, &QIODevice::readyRead, &socket, [this, &socket, received] {
        *received += socket.readAll();
        // A head can arrive in several pieces. The search covers all bytes so far, so a blank line
        // split between two reads is still found.
        const qsizetype headEnd = received->indexOf("\r\n\r\n");
        if (headEnd < 0) {
            return;
        }
        requestHeads_.append(received->left(headEnd));
        received->clear();
        // The request is already recorded, but the connection stays open without an answer. This
        // is tested first, so it wins over dribble.
        if (response_.silent) {
            return;
        }
        if (response_.dribble) {
            dribble(socket);
            return;
        }
        // With cutOff the length is 100 too high: a body of 40 bytes is announced as 140, and the
        // close that follows leaves the client short.
        const QByteArray head = "HTTP/1.1 " + QByteArray::number(response_.status) + ' '
            + reasonPhrase(response_.status) + "\r\nContent-Type: application/rss+xml\r\nContent-Length: "
            + QByteArray::number(response_.body.size() + (response_.cutOff ? 100 : 0)) + "\r\nConnection: close\r\n\r\n";
        socket.write(head + response_.body);
        // Closes once everything written has gone out.
        socket.disconnectFromHost();
    });
}

} // namespace corvella::testing
