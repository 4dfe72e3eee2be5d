// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkPreview/LinkPreviewLogging.h"

#include <QUrl>
#include <QUrlQuery>
namespace LinkPreviewLogging {

QString redactedLink(const QString& link) {
  const QUrl url(link, QUrl::StrictMode);
  if (!url.isValid() || url.scheme().isEmpty()) return QStringLiteral("<not a link>");
  QString text = url.scheme() + QLatin1Char(':');
  if (!url.host().isEmpty()) {
    text += QStringLiteral("//") + url.host(QUrl::FullyEncoded);
    if (url.port() >= 0) text += QLatin1Char(':') + QString::number(url.port());
  }
  const QString path = url.path(QUrl::FullyEncoded);
  if (path.size() > 1)
    text += QStringLiteral("/[path, %1 characters]").arg(path.size() - 1);
  else
    text += path;
  if (url.hasQuery()) {
    const qsizetype count = QUrlQuery(url).queryItems(QUrl::FullyEncoded).size();
    text += QStringLiteral("?[%1 parameter%2]").arg(count).arg(count == 1 ? "" : "s");
  }
  if (url.hasFragment()) text += QLatin1Char('#');
  return text;
}

}  // namespace LinkPreviewLogging
