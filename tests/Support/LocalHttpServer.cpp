// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/LocalHttpServer.h"

#include <QBuffer>
#include <QHostAddress>
#include <QImage>
#include <QTcpServer>
#include <QTcpSocket>

#include "Platform/Linux/PublicAddress.h"

namespace {
// Serves canned responses over TCP on the event loop of its thread. Each connection gathers bytes
// in its own buffer until the blank line after the headers; the request is then recorded, looked
// up in the routes and answered, with a 404 where no route fits. An answer announces that the
// connection closes, and sockets are deleted once they disconnect. Call start() before port() or
// url(), since the system picks the port.
QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 307:
      return "Temporary Redirect";
    case 404:
      return "Not Found";
    case 500:
      return "Internal Server Error";
    default:
      return "Status";
  }
}
}  // namespace

LocalHttpServer::LocalHttpServer(QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this)) {
  connect(m_server, &QTcpServer::newConnection, this, [this] {
    // One signal can stand for several waiting connections, so take them all.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
      // Reparented from the listening server to this object, where closeConnections() looks for
      // direct children.
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { handleReadable(socket); });
      connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        m_buffers.remove(socket);
        // Deleted later, as the socket is still emitting this signal.
        socket->deleteLater();
      });
    }
  });
}

LocalHttpServer::~LocalHttpServer() = default;

bool LocalHttpServer::start() { return start(QHostAddress::LocalHost); }

bool LocalHttpServer::start(const QHostAddress& address) { return m_server->listen(address, 0); }

quint16 LocalHttpServer::port() const { return m_server->serverPort(); }

QString LocalHttpServer::url(const QString& path) const {
  // Names the loopback address even when start() was given another one.
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LocalHttpServer::route(const QByteArray& path, const Response& response) {
  m_routes.insert(path, response);
}

void LocalHttpServer::html(const QByteArray& path, const QByteArray& body) {
  Response response;
  response.body = body;
  route(path, response);
}

void LocalHttpServer::redirect(const QByteArray& path, const QByteArray& location, int status) {
  Response response;
  response.status = status;
  response.headers.append(qMakePair(QByteArray("Location"), location));
  response.body = "moved";
  route(path, response);
}

void LocalHttpServer::closeConnections() {
  for (QTcpSocket* socket : findChildren<QTcpSocket*>(Qt::FindDirectChildrenOnly)) socket->abort();
}

void LocalHttpServer::hang(const QByteArray& path) {
  Response response;
  response.hang = true;
  route(path, response);
}

// Compares without the query: a request for /a?x=1 counts for /a, while a `path` that has a query
// itself matches nothing.
int LocalHttpServer::requestCount(const QByteArray& path) const {
  int count = 0;
  for (const Request& request : m_requests)
    if (request.target.split('?').first() == path) ++count;
  return count;
}

bool LocalHttpServer::countsAsPublic(const QByteArray& address) {
  // The length is given because the address holds zero bytes, which would end a plain C string.
  return address == QByteArray("\x7f\x00\x00\x01", 4) || PublicAddress::mayFetchFrom(address);
}

QByteArray LocalHttpServer::pngBytes(int width, int height, const QColor& color) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(color);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

void LocalHttpServer::handleReadable(QTcpSocket* socket) {
  QByteArray& buffer = m_buffers[socket];
  buffer.append(socket->readAll());
  const qsizetype end = buffer.indexOf("\r\n\r\n");
  if (end < 0) return;
  const QList<QByteArray> lines = buffer.left(end).split('\n');
  buffer.clear();
  Request request;
  // For "GET /a?x=1 HTTP/1.1" the method is GET and the target /a?x=1; value() gives an empty
  // array for a missing part.
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  request.method = first.value(0);
  request.target = first.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    // Splits at the first colon only, so a Host value with a port stays whole; of repeated names
    // the last wins.
    const qsizetype colon = lines[i].indexOf(':');
    if (colon > 0)
      request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                             lines[i].mid(colon + 1).trimmed());
  }
  m_requests.append(request);
  const QByteArray path = request.target.split('?').first();
  // The exact target wins over the bare path: /a?x=1 is tried first, then /a.
  if (m_routes.contains(request.target)) {
    answer(socket, m_routes.value(request.target));
  } else if (m_routes.contains(path)) {
    answer(socket, m_routes.value(path));
  } else {
    Response missing;
    missing.status = 404;
    missing.body = "<html><head><title>Not Found</title></head></html>";
    answer(socket, missing);
  }
}

void LocalHttpServer::answer(QTcpSocket* socket, const Response& response) {
  if (response.hang) return;
  QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                   reasonPhrase(response.status) + "\r\n";
  out += "Content-Type: " + response.contentType + "\r\n";
  out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
  for (const auto& header : response.headers) out += header.first + ": " + header.second + "\r\n";
  out += "Connection: close\r\n\r\n";
  if (response.holdBody) {
    // Content-Length names the whole body, so the client keeps waiting: of 10 bytes it gets 5.
    socket->write(out + response.body.left(response.body.size() / 2));
    return;
  }
  out += response.body;
  socket->write(out);
  // Lets the written bytes go out before the socket closes.
  socket->disconnectFromHost();
}
