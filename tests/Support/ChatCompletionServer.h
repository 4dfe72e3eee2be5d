// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QTcpServer;
class QTcpSocket;

// A small language-model server on 127.0.0.1 for tests: it takes POSTs to any path, records
// them with their JSON body, and answers as the test says: at once with a status and body
// pieces, or piece by piece as the test sends them (streaming), or never. The answer has no
// length and ends when the connection closes, as servers stream. Runs on the thread's event
// loop, so tests spin the loop while they wait.
class ChatCompletionServer : public QObject {
  Q_OBJECT
 public:
  struct Request {
    QByteArray method;
    QByteArray target;
    QByteArray contentType;
    QJsonObject body;
  };
  struct Reply {
    int status = 200;
    QByteArray contentType = "text/event-stream";
    QList<QByteArray> pieces;
    // Keep the connection open after the pieces (the test sends more, then finishes).
    bool hold = false;
    // Read the request but answer nothing at all.
    bool hang = false;
  };

  explicit ChatCompletionServer(QObject* parent = nullptr);
  ~ChatCompletionServer() override;

  bool start();
  // "http://127.0.0.1:<port>"
  QString address() const;
  void setReply(const Reply& reply) { m_reply = reply; }
  const QList<Request>& requests() const { return m_requests; }
  // Another piece on the newest held answer, and its end.
  void send(const QByteArray& piece);
  void finish();
  // Whether the newest answer's connection was closed by the client.
  bool clientClosed() const { return m_clientClosed; }

  // One streamed delta event, and the end event.
  static QByteArray event(const QString& delta);
  static QByteArray done() { return "data: [DONE]\n\n"; }
  // A whole streamed answer of these deltas.
  static Reply streamed(const QStringList& deltas);

 private:
  void readable(QTcpSocket* socket);

  QTcpServer* m_server = nullptr;
  Reply m_reply;
  QList<Request> m_requests;
  QHash<QTcpSocket*, QByteArray> m_buffers;
  QPointer<QTcpSocket> m_held;
  bool m_clientClosed = false;
};
