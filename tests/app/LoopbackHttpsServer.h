#pragma once

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QSslServer>
#include <QString>

// An HTTPS server on 127.0.0.1 for tests, with a self-signed certificate for
// that address made by the openssl command. Every request gets the one
// response set last, then the connection is closed; a silent server accepts
// connections and answers nothing, a dribbling one answers without end. Runs on the thread's event loop; stops
// when destroyed.

namespace corvella::testing {

class LoopbackHttpsServer {
public:
    struct Response {
        int status = 200;
        QByteArray body;
        bool silent = false;
        // Announces more body than it sends before closing.
        bool cutOff = false;
        // Announces a long body and sends it one byte every 20 ms.
        bool dribble = false;
    };

    LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    // False when the certificate could not be made or no port was free.
    bool isListening() const { return server_.isListening(); }
    // "<scheme>://127.0.0.1:<port><path>".
    QString address(const QString& scheme, const QString& path) const;
    // The certificate the server presents, to be trusted as its own authority.
    const QSslCertificate& certificate() const { return certificate_; }

    void respondWith(Response response) { response_ = std::move(response); }

    // Connections that reached the server, a TLS handshake begun or not.
    int connectionCount() const { return connectionCount_; }
    // The head (request line and header lines) of each request received.
    const QList<QByteArray>& requestHeads() const { return requestHeads_; }

private:
    void serve(QSslSocket& socket);
    static void dribble(QSslSocket& socket);

    QSslServer server_;
    QSslCertificate certificate_;
    Response response_;
    int connectionCount_ = 0;
    QList<QByteArray> requestHeads_;
};

} // namespace corvella::testing
