// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Network/NetworkLinkMetadataFetcher.h"

#include <QCoreApplication>
#include <QBuffer>
#include <QHash>
#include <QHostAddress>
#include <QHostInfo>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtEndian>
#include <utility>

#include "Platform/Linux/HtmlHeadScanner.h"

namespace {

bool isWebScheme(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QUrl withoutUserInfo(QUrl url) {
  url.setUserInfo(QString());
  return url;
}

// An absolute http(s) link for `href` relative to `base`; absent for any other scheme.
std::optional<QUrl> resolveWebLink(const QUrl& base, const std::optional<QString>& href) {
  if (!href || href->isEmpty()) return std::nullopt;
  const QUrl relative(*href, QUrl::TolerantMode);
  if (!relative.isValid()) return std::nullopt;
  const QUrl resolved = withoutUserInfo(base.resolved(relative));
  if (!resolved.isValid() || !isWebScheme(resolved) || resolved.host().isEmpty())
    return std::nullopt;
  return resolved;
}

bool headIsComplete(const QByteArray& body) {
  const QByteArray lower = body.toLower();
  return lower.contains("</head") || lower.contains("<body");
}

QByteArray addressBytes(const QHostAddress& address) {
  bool isV4 = false;
  const quint32 v4 = address.toIPv4Address(&isV4);
  if (isV4 && address.protocol() == QAbstractSocket::IPv4Protocol) {
    const quint32 big = qToBigEndian(v4);
    return QByteArray(reinterpret_cast<const char*>(&big), 4);
  }
  const Q_IPV6ADDR v6 = address.toIPv6Address();
  return QByteArray(reinterpret_cast<const char*>(v6.c), 16);
}

}  // namespace

// One GET of a link and of every redirect it answers with, each sent to an address checked
// before: the host is resolved here, every address it has must be one the rule allows, and the
// request goes to the first of them, with the name kept for the Host header and the certificate
// check. The network stack never resolves the name again, so a name cannot lead to one address
// when it is checked and to another when it is connected to. Redirects are followed here (at
// most kMaxRedirects, only to http(s) links, never from https to http).
class NetworkLinkMetadataFetcher::CheckedGet : public QObject {
 public:
  using Started = std::function<void(QNetworkReply*)>;
  using Failed = std::function<void(const Error&)>;

  CheckedGet(NetworkLinkMetadataFetcher& fetcher, Started started, Failed failed)
      : QObject(&fetcher), m_fetcher(fetcher), m_started(std::move(started)),
        m_failed(std::move(failed)) {}
  ~CheckedGet() override {
    if (m_lookup >= 0) QHostInfo::abortHostLookup(m_lookup);
    dropReply();
  }

  // The link being fetched, after the redirects so far.
  QUrl url() const { return m_url; }

  void start(const QUrl& url) {
    m_url = withoutUserInfo(url);
    if (!isWebScheme(m_url) || m_url.host().isEmpty()) return fail(makeError(unsupportedURL));
    const QHostAddress literal(m_url.host());
    if (!literal.isNull()) return connectTo({literal});
    m_lookup = QHostInfo::lookupHost(m_url.host(), this, [this](const QHostInfo& info) {
      m_lookup = -1;
      if (info.error() != QHostInfo::NoError || info.addresses().isEmpty())
        return fail(makeError(cannotFindHost));
      connectTo(info.addresses());
    });
  }

  // Ends the transfer; nothing more is reported.
  void stop() {
    m_failed = nullptr;
    m_started = nullptr;
    if (m_lookup >= 0) QHostInfo::abortHostLookup(m_lookup);
    m_lookup = -1;
    dropReply();
  }

 private:
  void fail(const Error& error) {
    dropReply();
    if (Failed failed = std::exchange(m_failed, nullptr)) failed(error);
  }

  void dropReply() {
    if (!m_reply) return;
    m_reply->disconnect();
    if (m_reply->isRunning()) m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
  }

  void connectTo(const QList<QHostAddress>& addresses) {
    for (const QHostAddress& address : addresses)
      if (!m_fetcher.m_services.mayConnectTo ||
          !m_fetcher.m_services.mayConnectTo(addressBytes(address)))
        return fail(
            Error{QString::fromLatin1(kURLErrorDomain), cannotConnectToHost,
                  QCoreApplication::translate("NetworkLinkMetadataFetcher",
                                              "The link leads to this computer or a local network, "
                                              "which link previews do not fetch from.")});
    QUrl target = m_url;
    target.setHost(addresses.first().toString());
    QNetworkRequest request(target);
    QByteArray host = m_url.host(QUrl::FullyEncoded).toUtf8();
    if (host.contains(':')) host = '[' + host + ']';
    const int defaultPort = m_url.scheme().toLower() == QLatin1String("https") ? 443 : 80;
    if (m_url.port(defaultPort) != defaultPort) host += ':' + QByteArray::number(m_url.port());
    request.setRawHeader("Host", host);
    request.setPeerVerifyName(m_url.host());
    // HTTP/1.1 only: over HTTP/2 the authority would be the address, not the name.
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) Zelkora link preview"));
    m_reply = m_fetcher.manager()->get(request);
    // A redirect is taken here before the caller sees anything of it.
    QObject::connect(m_reply, &QNetworkReply::metaDataChanged, this, [this] { followRedirect(); });
    QObject::connect(m_reply, &QNetworkReply::finished, this, [this] { followRedirect(); });
    if (m_started) m_started(m_reply);
  }

  void followRedirect() {
    if (!m_reply) return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray location = m_reply->rawHeader("Location");
    if (status < 300 || status >= 400 || location.isEmpty()) return;
    dropReply();
    if (++m_redirects > kMaxRedirects) return fail(makeError(httpTooManyRedirects));
    const QUrl next = m_url.resolved(QUrl::fromEncoded(location.trimmed(), QUrl::TolerantMode));
    if (!next.isValid() || !isWebScheme(next) || next.host().isEmpty())
      return fail(makeError(unsupportedURL));
    if (m_url.scheme().toLower() == QLatin1String("https") &&
        next.scheme().toLower() != QLatin1String("https"))
      return fail(makeError(httpTooManyRedirects));
    start(next);
  }

  NetworkLinkMetadataFetcher& m_fetcher;
  Started m_started;
  Failed m_failed;
  QUrl m_url;
  int m_lookup = -1;
  int m_redirects = 0;
  QNetworkReply* m_reply = nullptr;
};

NetworkLinkMetadataFetcher::NetworkLinkMetadataFetcher(NetworkModuleServices services)
    : m_services(std::move(services)) {}
NetworkLinkMetadataFetcher::~NetworkLinkMetadataFetcher() = default;

QNetworkAccessManager* NetworkLinkMetadataFetcher::manager() {
  if (!m_manager) {
    m_manager = std::make_unique<QNetworkAccessManager>();
    // Redirects are followed by CheckedGet; no cookie jar is used and no authentication handler
    // is connected, so challenges fail.
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
  }
  return m_manager.get();
}

NetworkLinkMetadataFetcher::Error NetworkLinkMetadataFetcher::makeError(int code) {
  static const QHash<int, const char*> descriptions = {
      {cancelled, QT_TRANSLATE_NOOP("NetworkLinkMetadataFetcher", "The request was cancelled.")},
      {timedOut, QT_TRANSLATE_NOOP("NetworkLinkMetadataFetcher", "The request timed out.")},
      {unsupportedURL,
       QT_TRANSLATE_NOOP("NetworkLinkMetadataFetcher", "The link is not supported.")},
      {cannotFindHost,
       QT_TRANSLATE_NOOP("NetworkLinkMetadataFetcher",
                         "A server with the specified hostname could not be found.")},
      {cannotConnectToHost,
       QT_TRANSLATE_NOOP("NetworkLinkMetadataFetcher", "Could not connect to the server.")},
      {networkConnectionLost,
       QT_TRANSLATE_NOOP("NetworkLinkMetadataFetcher", "The network connection was lost.")},
      {httpTooManyRedirects,
       QT_TRANSLATE_NOOP("NetworkLinkMetadataFetcher", "Too many redirects.")},
      {notConnectedToInternet, QT_TRANSLATE_NOOP("NetworkLinkMetadataFetcher",
                                                 "The Internet connection appears to be offline.")},
      {badServerResponse,
       QT_TRANSLATE_NOOP("NetworkLinkMetadataFetcher", "The server answered with an error.")},
      {userAuthenticationRequired,
       QT_TRANSLATE_NOOP("NetworkLinkMetadataFetcher", "The server requires authentication.")},
      {cannotDecodeContentData,
       QT_TRANSLATE_NOOP("NetworkLinkMetadataFetcher", "The page could not be read.")},
      {secureConnectionFailed,
       QT_TRANSLATE_NOOP("NetworkLinkMetadataFetcher",
                         "A secure connection to the server could not be made.")},
  };
  const char* description = descriptions.value(code, nullptr);
  return Error{QString::fromLatin1(kURLErrorDomain), code,
               description ? QCoreApplication::translate("NetworkLinkMetadataFetcher", description)
                           : QCoreApplication::translate("NetworkLinkMetadataFetcher",
                                                         "An unknown error occurred.")};
}

NetworkLinkMetadataFetcher::Error NetworkLinkMetadataFetcher::errorFor(QNetworkReply* reply) {
  // What each failure of the network layer is, as the link-preview service judges errors.
  static const QHash<QNetworkReply::NetworkError, int> codes = {
      {QNetworkReply::HostNotFoundError, cannotFindHost},
      {QNetworkReply::ConnectionRefusedError, cannotConnectToHost},
      {QNetworkReply::ProxyConnectionRefusedError, cannotConnectToHost},
      {QNetworkReply::ProxyNotFoundError, cannotConnectToHost},
      {QNetworkReply::RemoteHostClosedError, networkConnectionLost},
      {QNetworkReply::ProxyConnectionClosedError, networkConnectionLost},
      {QNetworkReply::TimeoutError, timedOut},
      {QNetworkReply::ProxyTimeoutError, timedOut},
      {QNetworkReply::OperationCanceledError, cancelled},
      {QNetworkReply::SslHandshakeFailedError, secureConnectionFailed},
      {QNetworkReply::TemporaryNetworkFailureError, notConnectedToInternet},
      {QNetworkReply::NetworkSessionFailedError, notConnectedToInternet},
      {QNetworkReply::ProtocolUnknownError, unsupportedURL},
      {QNetworkReply::ProtocolInvalidOperationError, unsupportedURL},
      {QNetworkReply::TooManyRedirectsError, httpTooManyRedirects},
      {QNetworkReply::InsecureRedirectError, httpTooManyRedirects},
      {QNetworkReply::AuthenticationRequiredError, userAuthenticationRequired},
      {QNetworkReply::ProxyAuthenticationRequiredError, userAuthenticationRequired},
  };
  if (const auto code = codes.constFind(reply->error()); code != codes.cend())
    return makeError(*code);
  if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400)
    return makeError(badServerResponse);
  return makeError(-1);
}

void NetworkLinkMetadataFetcher::fetchMetadata(const QUrl& url, int timeoutMs,
                                               Completion completion) {
  m_services.mainAsync(this, [this, url, timeoutMs, completion = std::move(completion)] {
    struct State {
      bool done = false;
      QByteArray body;
      CheckedGet* get = nullptr;
    };
    auto state = std::make_shared<State>();
    auto finish = [state, completion](const std::optional<Metadata>& metadata,
                                      const std::optional<Error>& error) {
      if (state->done) return;
      state->done = true;
      completion(metadata, error);
      state->get->stop();
      state->get->deleteLater();
    };
    auto answerWithPage = [state, finish](QNetworkReply* reply) {
      const QUrl pageURL = state->get->url();
      Metadata metadata;
      metadata.url = pageURL;
      const QString contentType =
          reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
      if (contentType.startsWith(QLatin1String("image/"))) {
        metadata.imageURL = pageURL;
      } else {
        // Read in the charset the server names, else the one the page names.
        const HtmlHeadScanner::Result page = HtmlHeadScanner::scan(
            state->body, HtmlHeadScanner::charsetOfContentType(reply->rawHeader("Content-Type")));
        metadata.title = page.ogTitle ? page.ogTitle : page.title;
        metadata.imageURL = resolveWebLink(pageURL, page.ogImage);
        if (!metadata.imageURL) metadata.iconURL = resolveWebLink(pageURL, page.iconHref);
      }
      finish(metadata, std::nullopt);
    };
    // Each reply that is not a redirect: an error status ends the fetch at once (its body, which
    // a server may send slowly, or never finish, is not read).
    auto started = [state, finish, answerWithPage](QNetworkReply* reply) {
      const auto endOnErrorStatus = [reply, state, finish] {
        if (state->done) return true;
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() < 400)
          return false;
        finish(std::nullopt, makeError(badServerResponse));
        return true;
      };
      QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, endOnErrorStatus);
      QObject::connect(reply, &QNetworkReply::readyRead, reply,
                       [reply, state, answerWithPage, endOnErrorStatus] {
                         if (endOnErrorStatus()) return;
                         const int status =
                             reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         if (status >= 300 && status < 400) {
                           reply->readAll();  // the body of a redirect
                           return;
                         }
                         const qint64 room = kMaxPageBytes - state->body.size();
                         state->body.append(reply->read(qMax<qint64>(0, room)));
                         const bool isHtml = !reply->header(QNetworkRequest::ContentTypeHeader)
                                                  .toString()
                                                  .toLower()
                                                  .startsWith(QLatin1String("image/"));
                         if (status >= 200 && status < 300 &&
                             (state->body.size() >= kMaxPageBytes ||
                              (isHtml && headIsComplete(state->body))))
                           answerWithPage(reply);
                       });
      QObject::connect(reply, &QNetworkReply::finished, reply,
                       [reply, state, finish, answerWithPage] {
                         if (state->done) return;
                         if (reply->error() != QNetworkReply::NoError) {
                           finish(std::nullopt, errorFor(reply));
                           return;
                         }
                         const int status =
                             reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                         if (status >= 400) {
                           finish(std::nullopt, makeError(badServerResponse));
                           return;
                         }
                         state->body.append(
                             reply->read(qMax<qint64>(0, kMaxPageBytes - state->body.size())));
                         answerWithPage(reply);
                       });
    };
    state->get = new CheckedGet(*this, started,
                                [finish](const Error& error) { finish(std::nullopt, error); });
    m_services.callAfter(timeoutMs, state->get,
                         [finish] { finish(std::nullopt, makeError(timedOut)); });
    state->get->start(url);
  });
}

void NetworkLinkMetadataFetcher::loadImage(const QUrl& url, ImageCompletion completion) {
  m_services.mainAsync(this, [this, url, completion = std::move(completion)] {
    struct State {
      bool done = false;
      QByteArray body;
      CheckedGet* get = nullptr;
    };
    auto state = std::make_shared<State>();
    auto finish = [state, completion](const QImage& image) {
      if (state->done) return;
      state->done = true;
      completion(image);
      state->get->stop();
      state->get->deleteLater();
    };
    auto started = [state, finish](QNetworkReply* reply) {
      // An error status ends the load at once, without reading its body.
      const auto endOnErrorStatus = [reply, state, finish] {
        if (state->done) return true;
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() < 400)
          return false;
        finish(QImage());
        return true;
      };
      QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, endOnErrorStatus);
      QObject::connect(reply, &QNetworkReply::readyRead, reply,
                       [reply, state, finish, endOnErrorStatus] {
                         if (endOnErrorStatus()) return;
                         state->body.append(reply->readAll());
                         if (state->body.size() > kMaxImageBytes) finish(QImage());
                       });
      QObject::connect(reply, &QNetworkReply::finished, reply, [reply, state, finish] {
        if (state->done) return;
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status >= 400) {
          finish(QImage());
          return;
        }
        state->body.append(reply->readAll());
        if (state->body.size() > kMaxImageBytes) {
          finish(QImage());
          return;
        }
        QBuffer buffer(&state->body);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        finish(reader.read());
      });
    };
    state->get = new CheckedGet(*this, started, [finish](const Error&) { finish(QImage()); });
    m_services.callAfter(kImageTimeoutMs, state->get, [finish] { finish(QImage()); });
    state->get->start(url);
  });
}
