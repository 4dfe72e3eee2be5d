// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QHostAddress;
class QTcpServer;
class QTcpSocket;

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: it answers GET requests with canned responses
// registered by path (with or without the query), 404 for anything else, and records every
// request. It runs on the thread's event loop, so tests spin the loop while they wait.
class LocalHttpServer : public QObject {
  Q_OBJECT
 public:
  struct Response {
    int status = 200;
    QByteArray contentType = "text/html; charset=utf-8";
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Accept the connection and read the request, but never answer.
    bool hang = false;
    // Send the status line, the headers (with the whole body's length) and the first half of
    // the body, then keep the connection open without sending the rest.
    bool holdBody = false;
  };
  struct Request {
    QByteArray method;
    QByteArray target;                      // path and query as sent
    QHash<QByteArray, QByteArray> headers;  // lower-case names
  };

  explicit LocalHttpServer(QObject* parent = nullptr);
  ~LocalHttpServer() override;

  // Listens on 127.0.0.1 on a free port.
  bool start();
  // Listens on `address` (any address of the network namespace the calling thread is in, with
  // QHostAddress::AnyIPv4) on a free port.
  bool start(const QHostAddress& address);
  quint16 port() const;
  // "http://127.0.0.1:<port>" + path.
  QString url(const QString& path) const;

  void route(const QByteArray& path, const Response& response);
  void html(const QByteArray& path, const QByteArray& body);
  void redirect(const QByteArray& path, const QByteArray& location, int status = 302);
  void hang(const QByteArray& path);
  // Closes every open connection (a hanging request ends with a network error).
  void closeConnections();

  QList<Request> requests() const { return m_requests; }
  // Requests whose path (query removed) equals `path`.
  int requestCount(const QByteArray& path) const;

  // The link fetcher's address rule for tests that fetch from this server: 127.0.0.1 counts as
  // public, every other address as the program judges it (PublicAddress::mayFetchFrom).
  static bool countsAsPublic(const QByteArray& address);

  // A PNG image of the given size, filled with one colour.
  static QByteArray pngBytes(int width, int height, const QColor& color = Qt::red);

 private:
  void handleReadable(QTcpSocket* socket);
  void answer(QTcpSocket* socket, const Response& response);

  QTcpServer* m_server = nullptr;
  QHash<QByteArray, Response> m_routes;
  QList<Request> m_requests;
  QHash<QTcpSocket*, QByteArray> m_buffers;
};
