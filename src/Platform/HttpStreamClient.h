// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

// Sends one HTTP request (a POST, or a GET) and hands its answer over piece by piece as it
// arrives (a streamed reply). Unless the request says otherwise, only the address asked for is
// reached: no redirect is followed and no proxy is used.
// Callbacks come on the main thread; after cancel() none comes.
class HttpStreamClient {
 public:
  struct Request {
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // "POST" or "GET" (a GET sends no body).
    QByteArray method = "POST";
    // The call ends with an error when nothing arrives for this long (connecting included).
    int idleTimeoutMs = 60000;
    // Follows redirects to HTTPS addresses (at most 5); one to any other scheme ends the call
    // with an error.
    bool followHttpsRedirects = false;
    // Goes through the proxy the system is set up with (its environment), if any.
    bool useSystemProxy = false;
    // More body than this (its announced length, or what arrives) ends the call with an error
    // before it is read; negative: no limit.
    qint64 maxBodyBytes = -1;
  };
  struct Callbacks {
    // The HTTP status and the content type, once the headers have come.
    std::function<void(int status, const QByteArray& contentType)> started;
    // Each piece of the body as it arrives.
    std::function<void(const QByteArray& bytes)> received;
    // Exactly once: no error, or a fixed English description of what went wrong (never the
    // body). An HTTP error status alone is not an error here: `started` has said it.
    std::function<void(const std::optional<QString>& error)> finished;
  };

  class Call {
   public:
    virtual ~Call() = default;
    virtual void cancel() = 0;
  };

  virtual ~HttpStreamClient() = default;
  // Main thread.
  virtual std::shared_ptr<Call> post(const Request& request, Callbacks callbacks) = 0;

  // The program's client (not owned; null before one is installed).
  static HttpStreamClient* shared();
  static void setShared(HttpStreamClient* client);
};
