#include "Platform/Linux/Network/NetworkLinkMetadataFetcher.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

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

constexpr const char* kRefusedRedirectProperty = "zelkoraRefusedRedirect";

bool headIsComplete(const QByteArray& body) {
  const QByteArray lower = body.toLower();
  return lower.contains("</head") || lower.contains("<body");
}

}  // namespace

NetworkLinkMetadataFetcher::NetworkLinkMetadataFetcher(NetworkModuleServices services)
    : m_services(std::move(services)) {}
NetworkLinkMetadataFetcher::~NetworkLinkMetadataFetcher() = default;

QNetworkAccessManager* NetworkLinkMetadataFetcher::manager() {
  if (!m_manager) {
    m_manager = std::make_unique<QNetworkAccessManager>();
    // Redirects to anything but http(s) are refused (see startGet); no cookie jar is used and
    // no authentication handler is connected, so challenges fail.
    m_manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
  }
  return m_manager.get();
}

QNetworkReply* NetworkLinkMetadataFetcher::startGet(const QUrl& url) {
  QNetworkRequest request(withoutUserInfo(url));
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setHeader(QNetworkRequest::UserAgentHeader,
                    QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) Zelkora link preview"));
  QNetworkReply* reply = manager()->get(request);
  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl& target) {
    if (!isWebScheme(target) || target.host().isEmpty()) {
      reply->setProperty(kRefusedRedirectProperty, true);
      reply->abort();
    }
  });
  return reply;
}

NetworkLinkMetadataFetcher::Error NetworkLinkMetadataFetcher::makeError(int code) {
  static const QHash<int, QString> descriptions = {
      {cancelled, QStringLiteral("The request was cancelled.")},
      {timedOut, QStringLiteral("The request timed out.")},
      {unsupportedURL, QStringLiteral("The link is not supported.")},
      {cannotFindHost, QStringLiteral("A server with the specified hostname could not be found.")},
      {cannotConnectToHost, QStringLiteral("Could not connect to the server.")},
      {networkConnectionLost, QStringLiteral("The network connection was lost.")},
      {httpTooManyRedirects, QStringLiteral("Too many redirects.")},
      {notConnectedToInternet, QStringLiteral("The Internet connection appears to be offline.")},
      {badServerResponse, QStringLiteral("The server answered with an error.")},
      {userAuthenticationRequired, QStringLiteral("The server requires authentication.")},
      {cannotDecodeContentData, QStringLiteral("The page could not be read.")},
      {secureConnectionFailed,
       QStringLiteral("A secure connection to the server could not be made.")},
  };
  return Error{QString::fromLatin1(kURLErrorDomain), code,
               descriptions.value(code, QStringLiteral("An unknown error occurred."))};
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
  // A redirect to something other than an http(s) link.
  if (reply->property(kRefusedRedirectProperty).toBool()) return makeError(unsupportedURL);
  if (const auto code = codes.constFind(reply->error()); code != codes.cend())
    return makeError(*code);
  if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() >= 400)
    return makeError(badServerResponse);
  return makeError(-1);
}

void NetworkLinkMetadataFetcher::fetchMetadata(const QUrl& url, int timeoutMs,
                                               Completion completion) {
  m_services.mainAsync(this, [this, url, timeoutMs, completion = std::move(completion)] {
    if (!isWebScheme(url) || url.host().isEmpty()) {
      completion(std::nullopt, makeError(unsupportedURL));
      return;
    }
    QNetworkReply* reply = startGet(url);
    struct State {
      bool done = false;
      QByteArray body;
    };
    auto state = std::make_shared<State>();
    auto finish = [reply, state, completion](const std::optional<Metadata>& metadata,
                                             const std::optional<Error>& error) {
      if (state->done) return;
      state->done = true;
      completion(metadata, error);
      reply->disconnect();
      if (reply->isRunning()) reply->abort();
      reply->deleteLater();
    };
    auto answerWithPage = [reply, state, finish] {
      const QUrl pageURL = withoutUserInfo(reply->url());
      Metadata metadata;
      metadata.url = pageURL;
      const QString contentType =
          reply->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
      if (contentType.startsWith(QLatin1String("image/"))) {
        metadata.imageURL = pageURL;
      } else {
        const HtmlHeadScanner::Result page = HtmlHeadScanner::scan(state->body);
        metadata.title = page.ogTitle ? page.ogTitle : page.title;
        metadata.imageURL = resolveWebLink(pageURL, page.ogImage);
        if (!metadata.imageURL) metadata.iconURL = resolveWebLink(pageURL, page.iconHref);
      }
      finish(metadata, std::nullopt);
    };
    // An error status ends the fetch at once: its body (which a server may send slowly, or never
    // finish) is not read.
    const auto endOnErrorStatus = [reply, state, finish] {
      if (state->done) return true;
      if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() < 400) return false;
      finish(std::nullopt, makeError(badServerResponse));
      return true;
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, endOnErrorStatus);
    QObject::connect(
        reply, &QNetworkReply::readyRead, reply, [reply, state, answerWithPage, endOnErrorStatus] {
          if (endOnErrorStatus()) return;
          const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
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
              (state->body.size() >= kMaxPageBytes || (isHtml && headIsComplete(state->body))))
            answerWithPage();
        });
    QObject::connect(
        reply, &QNetworkReply::finished, reply, [reply, state, finish, answerWithPage] {
          if (state->done) return;
          if (reply->error() != QNetworkReply::NoError) {
            finish(std::nullopt, errorFor(reply));
            return;
          }
          const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
          if (status >= 400) {
            finish(std::nullopt, makeError(badServerResponse));
            return;
          }
          state->body.append(reply->read(qMax<qint64>(0, kMaxPageBytes - state->body.size())));
          answerWithPage();
        });
    m_services.callAfter(timeoutMs, reply,
                         [finish] { finish(std::nullopt, makeError(timedOut)); });
  });
}

void NetworkLinkMetadataFetcher::loadImage(const QUrl& url, ImageCompletion completion) {
  m_services.mainAsync(this, [this, url, completion = std::move(completion)] {
    if (!isWebScheme(url) || url.host().isEmpty()) {
      completion(QImage());
      return;
    }
    QNetworkReply* reply = startGet(url);
    struct State {
      bool done = false;
      QByteArray body;
    };
    auto state = std::make_shared<State>();
    auto finish = [reply, state, completion](const QImage& image) {
      if (state->done) return;
      state->done = true;
      completion(image);
      reply->disconnect();
      if (reply->isRunning()) reply->abort();
      reply->deleteLater();
    };
    // An error status ends the load at once, without reading its body.
    const auto endOnErrorStatus = [reply, state, finish] {
      if (state->done) return true;
      if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() < 400) return false;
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
    m_services.callAfter(kImageTimeoutMs, reply, [finish] { finish(QImage()); });
  });
}
