// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/ChatCompletionServer.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

// Accepts connections on a local port, collects a request from however many reads it takes,
// records it and writes the prepared reply. The bytes of a socket gather in m_buffers until
// readable() finds a whole request. A reply marked hold or hang leaves its socket in m_held, where
// send() and finish() reach it and where a disconnect sets m_clientClosed. setReply() has to come
// before the request it is meant for.
ChatCompletionServer::ChatCompletionServer(QObject* parent)
    : QObject(parent), m_server(new QTcpServer(this)) {
  connect(m_server, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readable(socket); });
      connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        if (socket == m_held) m_clientClosed = true;
        m_buffers.remove(socket);
        socket->deleteLater();
      });
    }
  });
}

ChatCompletionServer::~ChatCompletionServer() = default;

// Port 0 lets the system pick a free port, so address() is meaningful only after this has
// succeeded.
bool ChatCompletionServer::start() { return m_server->listen(QHostAddress::LocalHost, 0); }

QString ChatCompletionServer::address() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(m_server->serverPort());
}

QByteArray ChatCompletionServer::event(const QString& delta) {
  const QJsonObject chunk{
      {QStringLiteral("choices"),
       QJsonArray{QJsonObject{{QStringLiteral("index"), 0},
                              {QStringLiteral("delta"),
                               QJsonObject{{QStringLiteral("content"), delta}}}}}}};
  return "data: " + QJsonDocument(chunk).toJson(QJsonDocument::Compact) + "\n\n";
}

ChatCompletionServer::Reply ChatCompletionServer::streamed(const QStringList& deltas) {
  Reply reply;
  for (const QString& delta : deltas) reply.pieces << event(delta);
  reply.pieces << done();
  return reply;
}

// Runs again for later data and returns early until the headers and the announced body are
// complete.
void ChatCompletionServer::readable(QTcpSocket* socket) {
  QByteArray& buffer = m_buffers[socket];
  buffer += socket->readAll();
  const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
  if (headerEnd < 0) return;
  const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
  qsizetype length = 0;
  Request request;
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  request.method = first.value(0);
  request.target = first.value(1);
  for (const QByteArray& line : lines.mid(1)) {
    const qsizetype colon = line.indexOf(':');
    if (colon < 0) continue;
    const QByteArray name = line.left(colon).trimmed().toLower();
    const QByteArray value = line.mid(colon + 1).trimmed();
    if (name == "content-length") length = value.toLongLong();
    if (name == "content-type") request.contentType = value;
  }
  // The 4 is the blank line "\r\n\r\n": with headers of 100 bytes and a body of 20, nothing
  // happens before 124 bytes are in.
  if (buffer.size() < headerEnd + 4 + length) return;
  request.body = QJsonDocument::fromJson(buffer.mid(headerEnd + 4, length)).object();
  buffer.clear();
  m_requests << request;
  if (m_reply.hang) {
    m_held = socket;
    m_clientClosed = false;
    return;
  }
  QByteArray head = "HTTP/1.1 " + QByteArray::number(m_reply.status) +
                    (m_reply.status < 400 ? " OK" : " Error") + "\r\nContent-Type: " +
                    m_reply.contentType + "\r\nConnection: close\r\n\r\n";
  socket->write(head);
  for (const QByteArray& piece : m_reply.pieces) socket->write(piece);
  socket->flush();
  if (m_reply.hold) {
    m_held = socket;
    m_clientClosed = false;
    return;
  }
  // Qt closes the connection after the pending bytes are written, so the pieces still arrive.
  socket->disconnectFromHost();
}

// m_held becomes null once its socket is deleted, so a late piece is ignored.
void ChatCompletionServer::send(const QByteArray& piece) {
  if (!m_held) return;
  m_held->write(piece);
  m_held->flush();
}

void ChatCompletionServer::finish() {
  if (m_held) m_held->disconnectFromHost();
}
