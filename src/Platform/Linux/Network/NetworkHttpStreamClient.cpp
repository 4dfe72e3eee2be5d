// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Network/NetworkHttpStreamClient.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

namespace {

QString describe(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::ConnectionRefusedError:
      return QStringLiteral("The server refused the connection.");
    case QNetworkReply::HostNotFoundError: return QStringLiteral("The server's name was not found.");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
      return QStringLiteral("The server did not answer in time.");
    case QNetworkReply::RemoteHostClosedError:
      return QStringLiteral("The server closed the connection.");
    case QNetworkReply::SslHandshakeFailedError:
      return QStringLiteral("A secure connection to the server could not be made.");
    default: break;
  }
  return QStringLiteral("The server could not be reached.");
}

// Our handlers hang on `context` (a child of the reply): deleting it drops them without
// touching the reply's own connections, which its abort needs.
class ReplyCall : public HttpStreamClient::Call {
 public:
  ReplyCall(QNetworkReply* reply, QObject* context) : m_reply(reply), m_context(context) {}
  ~ReplyCall() override { cancel(); }
  void cancel() override {
    delete m_context.data();
    if (!m_reply) return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->abort();
    reply->deleteLater();
  }

 private:
  QPointer<QNetworkReply> m_reply;
  QPointer<QObject> m_context;
};

}  // namespace

NetworkHttpStreamClient::NetworkHttpStreamClient()
    : m_manager(std::make_unique<QNetworkAccessManager>()) {
  m_manager->setProxy(QNetworkProxy::NoProxy);
  m_manager->setCookieJar(nullptr);
  m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

NetworkHttpStreamClient::~NetworkHttpStreamClient() = default;

std::shared_ptr<HttpStreamClient::Call> NetworkHttpStreamClient::post(const Request& request,
                                                                      Callbacks callbacks) {
  QNetworkRequest req(request.url);
  for (const auto& [name, value] : request.headers) req.setRawHeader(name, value);
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  req.setTransferTimeout(request.idleTimeoutMs);
  QNetworkReply* reply = request.method == "GET" ? m_manager->get(req)
                                                 : m_manager->post(req, request.body);
  auto* context = new QObject(reply);
  auto state = std::make_shared<Callbacks>(std::move(callbacks));
  auto started = std::make_shared<bool>(false);
  const auto start = [reply, state, started] {
    if (*started) return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return;
    *started = true;
    if (state->started)
      state->started(status.toInt(), reply->header(QNetworkRequest::ContentTypeHeader).toByteArray());
  };
  connect(reply, &QNetworkReply::metaDataChanged, context, start);
  connect(reply, &QNetworkReply::readyRead, context, [reply, state, start] {
    start();
    const QByteArray bytes = reply->readAll();
    if (!bytes.isEmpty() && state->received) state->received(bytes);
  });
  connect(reply, &QNetworkReply::finished, context, [reply, state, start, started] {
    start();
    const QByteArray rest = reply->readAll();
    if (!rest.isEmpty() && state->received) state->received(rest);
    std::optional<QString> error;
    // A status that came with its body is the caller's to judge.
    if (reply->error() != QNetworkReply::NoError && !(*started && reply->error() >= 201 &&
                                                      reply->error() < 500))
      error = describe(reply->error());
    reply->deleteLater();
    if (state->finished) state->finished(error);
  });
  return std::make_shared<ReplyCall>(reply, context);
}
