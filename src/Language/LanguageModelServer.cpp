// SPDX-License-Identifier: GPL-3.0-or-later
#include "Language/LanguageModelServer.h"

#include <arpa/inet.h>

#include <cstring>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"

namespace LanguageModelServer {

// Decides from the settings whether there is a language-model server to use and at which URL.
// endpointFor() turns the typed address into an endpoint, isLoopbackHost() tells whether its host
// is this machine, and resolve() combines both with the stored confirmation. Nothing here touches
// the network: host names are compared as text, not looked up.
bool isLoopbackHost(const QString& rawHost) {
  QString host = rawHost.trimmed().toLower();
  if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
    host = host.mid(1, host.size() - 2);
  // The fully qualified form "localhost." names the same host.
  if (host.endsWith(QLatin1Char('.'))) host.chop(1);
  if (host == QLatin1String("localhost")) return true;
  const QByteArray bytes = host.toLatin1();
  unsigned char v4[4];
  // inet_pton takes only the full four-part form, so a short one such as "127.1" counts as another
  // machine.
  if (inet_pton(AF_INET, bytes.constData(), v4) == 1) return v4[0] == 127;
  unsigned char v6[16];
  if (inet_pton(AF_INET6, bytes.constData(), v6) == 1) {
    static const unsigned char loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    if (std::memcmp(v6, loopback, 16) == 0) return true;
    static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    return std::memcmp(v6, mapped, 12) == 0 && v6[12] == 127;
  }
  return false;
}

std::optional<QUrl> endpointFor(const QString& address) {
  const QString trimmed = address.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  QUrl url(trimmed, QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  // An address without a scheme ends here too: "localhost:8080" reads as the scheme "localhost".
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
  if (url.host().isEmpty() || !url.userInfo().isEmpty()) return std::nullopt;
  url.setQuery(QString());
  url.setFragment(QString());
  QString path = url.path();
  while (path.endsWith(QLatin1Char('/'))) path.chop(1);
  if (path.endsWith(QLatin1String("/chat/completions"))) {
  } else if (path.endsWith(QLatin1String("/v1"))) {
    path += QLatin1String("/chat/completions");
  } else {
    path += QLatin1String("/v1/chat/completions");
  }
  url.setPath(path);
  return url;
}

bool needsConfirmation(const QString& address) {
  const std::optional<QUrl> endpoint = endpointFor(address);
  return endpoint && !isLoopbackHost(endpoint->host());
}

Resolved resolve(const UserDefaults& defaults) {
  Resolved r;
  const QString address = Settings::languageModelServerURL.get(defaults).trimmed();
  r.model = Settings::languageModelName.get(defaults).trimmed();
  if (address.isEmpty()) return r;
  const std::optional<QUrl> endpoint = endpointFor(address);
  if (!endpoint) {
    r.status = Status::invalid;
    return r;
  }
  // The confirmation holds for the exact text of the address; another port or path has to be
  // confirmed again.
  if (!isLoopbackHost(endpoint->host()) &&
      Settings::languageModelConfirmedRemoteServer.get(defaults).trimmed() != address) {
    r.status = Status::remoteUnconfirmed;
    return r;
  }
  r.status = Status::usable;
  r.endpoint = *endpoint;
  return r;
}

}  // namespace LanguageModelServer
