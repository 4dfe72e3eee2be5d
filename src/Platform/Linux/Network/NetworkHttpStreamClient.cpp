// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Network/NetworkHttpStreamClient.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

// Sends HTTP requests and hands the answer on piece by piece: post() sets up the request, connects
// handlers to the reply and returns a handle that can cancel it. The handlers share one CallState,
// through which `started` comes at most once, before any body bytes, and a refusal made here takes
// precedence over the error Qt reports. describe() words the remaining network errors for the
// user.
QString describe(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError:
      return QCoreApplication::translate("NetworkHttpStreamClient",
                                         "The server refused the connection.");
    case QNetworkReply::HostNotFoundError:
      return QCoreApplication::translate("NetworkHttpStreamClient",
                                         "The server's name was not found.");
    case QNetworkReply::TimeoutError:
    // Qt ends a transfer that exceeds its timeout by aborting it, which can surface as a
    // cancellation. Aborts made by refuse() carry their own text and don't get here.
    case QNetworkReply::OperationCanceledError:
      return QCoreApplication::translate("NetworkHttpStreamClient",
                                         "The server did not answer in time.");
    case QNetworkReply::RemoteHostClosedError:
      return QCoreApplication::translate("NetworkHttpStreamClient",
                                         "The server closed the connection.");
    case QNetworkReply::SslHandshakeFailedError:
      return QCoreApplication::translate("NetworkHttpStreamClient",
                                         "A secure connection to the server could not be made.");
    default: break;
  }
  return QCoreApplication::translate("NetworkHttpStreamClient", "The server could not be reached.");
}

// The system's proxy for each address, for one manager only (the process-wide factory stays).
class SystemProxyFactory : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    return systemProxyForQuery(query);
  }
};

// Our handlers hang on `context` (a child of the reply): deleting it drops them without
// touching the reply's own connections, which its abort needs.
class ReplyCall : public HttpStreamClient::Call {
 public:
  ReplyCall(QNetworkReply* reply, QObject* context) : m_reply(reply), m_context(context) {}
  ~ReplyCall() override { cancel(); }
  // The context goes first: abort() emits `finished` before it returns, and our handler must not
  // run for a cancelled call. `m_reply` is cleared before the abort, so a nested or second call
  // finds nothing to do.
  void cancel() override {
    delete m_context.data();
    if (!m_reply) return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->abort();
    reply->deleteLater();
  }

 private:
  // Both pointers turn null when Qt deletes the reply, so a handle kept after the end of the call
  // has nothing left to abort.
  QPointer<QNetworkReply> m_reply;
  QPointer<QObject> m_context;
};

}  // namespace

NetworkHttpStreamClient::NetworkHttpStreamClient()
    : m_manager(std::make_unique<QNetworkAccessManager>()) {
  // Requests without `useSystemProxy` connect directly, whatever proxy is set for the application.
  m_manager->setProxy(QNetworkProxy::NoProxy);
  m_manager->setCookieJar(nullptr);
  m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

NetworkHttpStreamClient::~NetworkHttpStreamClient() = default;

namespace {

// Held by shared pointer in the handlers' captures, so it lives as long as one of them does.
struct CallState {
  HttpStreamClient::Callbacks callbacks;
  bool started = false;
  qint64 received = 0;
  // Why the call was ended here, when it was.
  std::optional<QString> refused;
};

}  // namespace

std::shared_ptr<HttpStreamClient::Call> NetworkHttpStreamClient::post(const Request& request,
                                                                      Callbacks callbacks) {
  QNetworkRequest req(request.url);
  for (const auto& [name, value] : request.headers) req.setRawHeader(name, value);
  if (request.followHttpsRedirects) {
    // With this policy Qt waits at each redirect until redirectAllowed is emitted, which the
    // handler below does for https targets alone.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::UserVerifiedRedirectPolicy);
    req.setMaximumRedirectsAllowed(5);
  } else {
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                     QNetworkRequest::ManualRedirectPolicy);
  }
  req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  // The timer starts again whenever bytes move, so a long answer may take longer than this in
  // total.
  req.setTransferTimeout(request.idleTimeoutMs);
  QNetworkAccessManager* manager = m_manager.get();
  if (request.useSystemProxy) {
    // Made at the first request that wants the system's proxy, then reused. The manager takes
    // ownership of the factory.
    if (!m_proxied) {
      m_proxied = std::make_unique<QNetworkAccessManager>();
      m_proxied->setProxyFactory(new SystemProxyFactory);
      m_proxied->setCookieJar(nullptr);
    }
    manager = m_proxied.get();
  }
  // Any method other than "GET" is sent as a POST.
  QNetworkReply* reply = request.method == "GET" ? manager->get(req)
                                                 : manager->post(req, request.body);
  // A capped answer is read in small pieces, never gathered whole by Qt first.
  if (request.maxBodyBytes >= 0) reply->setReadBufferSize(64 * 1024);
  // A child of the reply, so the handlers vanish with it; ReplyCall deletes it earlier to silence
  // them.
  auto* context = new QObject(reply);
  auto state = std::make_shared<CallState>();
  state->callbacks = std::move(callbacks);
  const qint64 maxBody = request.maxBodyBytes;
  // The reason is stored before abort(), because that emits `finished` at once and the handler
  // there reads it. The first reason stays.
  const auto refuse = [reply, state](const QString& why) {
    if (state->refused) return;
    state->refused = why;
    reply->abort();
  };
  if (request.followHttpsRedirects)
    connect(reply, &QNetworkReply::redirected, context, [reply, refuse](const QUrl& next) {
      if (next.scheme() == QLatin1String("https"))
        emit reply->redirectAllowed();
      else
        refuse(QCoreApplication::translate("NetworkHttpStreamClient",
                                           "The server sent the request away from HTTPS."));
    });
  // Called from three signals, since any of them may be the first to find the status; `started`
  // lets just one report it.
  const auto start = [reply, state, maxBody, refuse] {
    if (state->started || state->refused) return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // No status means that no answer has come, as after a refused connection; the caller then gets
    // `finished` without `started`.
    if (!status.isValid()) return;
    // The headers of a redirect that is followed are not the answer's.
    const int code = status.toInt();
    // A 302 with a Location is skipped when redirects are followed. Under the manual policy, or
    // without a Location, it is reported like any other answer.
    if (code >= 300 && code < 400 &&
        reply->request().attribute(QNetworkRequest::RedirectPolicyAttribute).toInt() ==
            QNetworkRequest::UserVerifiedRedirectPolicy &&
        reply->hasRawHeader("Location"))
      return;
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // A declared length above the cap is refused before any byte is delivered; one equal to it
    // passes. A negative cap means no limit.
    if (maxBody >= 0 && length.isValid() && length.toLongLong() > maxBody) {
      refuse(QCoreApplication::translate("NetworkHttpStreamClient", "The answer is too large."));
      return;
    }
    state->started = true;
    if (state->callbacks.started)
      state->callbacks.started(code, reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());
  };
  const auto deliver = [reply, state, maxBody, refuse] {
    if (state->refused) return;
    const QByteArray bytes = reply->readAll();
    if (bytes.isEmpty()) return;
    state->received += bytes.size();
    // The length may be missing, so the bytes are counted as well. With a cap of 100, pieces of 60
    // and 50 make 110: the first has been delivered, the second is withheld and the call ends with
    // the refusal.
    if (maxBody >= 0 && state->received > maxBody) {
      refuse(QCoreApplication::translate("NetworkHttpStreamClient", "The answer is too large."));
      return;
    }
    if (state->callbacks.received) state->callbacks.received(bytes);
  };
  connect(reply, &QNetworkReply::metaDataChanged, context, start);
  connect(reply, &QNetworkReply::readyRead, context, [start, deliver] {
    start();
    deliver();
  });
  connect(reply, &QNetworkReply::finished, context, [reply, state, start, deliver] {
    // Covers answers without a body, which may never signal readyRead, and bytes still waiting at
    // the end.
    start();
    deliver();
    // Read after start() and deliver(), as either may have just refused the answer. A 404 is Qt's
    // error 203, inside the range below, so once `started` has reported it the call finishes
    // without an error.
    std::optional<QString> error = state->refused;
    // A status that came with its body is the caller's to judge.
    if (!error && reply->error() != QNetworkReply::NoError &&
        !(state->started && reply->error() >= 201 && reply->error() < 500))
      error = describe(reply->error());
    // Deferred, because this runs inside the reply's own signal.
    reply->deleteLater();
    if (state->callbacks.finished) state->callbacks.finished(error);
  });
  // The caller must keep this handle: letting go of the last pointer to it cancels the call, and
  // `finished` does not come.
  return std::make_shared<ReplyCall>(reply, context);
}
