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
  text += url.path(QUrl::FullyEncoded);
  if (url.hasQuery()) {
    QStringList names;
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyEncoded);
    for (const auto& item : items) names.append(item.first + QLatin1Char('='));
    text += QLatin1Char('?') + names.join(QLatin1Char('&'));
  }
  if (url.hasFragment()) text += QLatin1Char('#');
  return text;
}

}  // namespace LinkPreviewLogging
