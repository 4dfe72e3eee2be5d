// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/FooterText.h"

#include <QLocale>
#include <QRegularExpression>

namespace FooterText {

QString relativeSyncTimeText(const QDateTime& date, const QDateTime& now) {
  const qint64 interval = date.secsTo(now);
  if (interval < 60) return QStringLiteral("Just now");
  if (interval < 3600) return QStringLiteral("%1m ago").arg(interval / 60);
  if (interval < 86400) return QStringLiteral("%1h ago").arg(interval / 3600);
  return QLocale().toString(date, QLocale::ShortFormat);
}

QString cloudStatusText(bool isSyncing, const SyncResult& result,
                         const std::optional<QDateTime>& lastSyncDate, const QDateTime& now) {
  if (isSyncing) return QStringLiteral("🔄 Syncing clipboard items...");
  QString text = QStringLiteral("Sync");
  switch (result.kind) {
    case SyncResult::Kind::none: text += QStringLiteral(" ⚪ Not synced yet"); break;
    case SyncResult::Kind::success: text += QStringLiteral(" ✅ Ready"); break;
    case SyncResult::Kind::error:
      text += QStringLiteral(" ❌ Error: ") + sanitizedSyncError(result.message);
      break;
  }
  if (lastSyncDate)
    text += QStringLiteral("\nLast sync: ") + relativeSyncTimeText(*lastSyncDate, now);
  text += QStringLiteral("\n\nClick to sync now");
  return text;
}

QString sanitizedSyncError(const QString& message) {
  static const QString hidden = QStringLiteral("•••");
  // Anything written as scheme://..., which may carry user, password and host.
  static const QRegularExpression address(QStringLiteral(R"([A-Za-z][A-Za-z0-9+.\-]*://\S+)"));
  // key=value pairs of connection strings and credentials, quoted values included.
  static const QRegularExpression pair(
      QStringLiteral(R"(\b(password|passwd|pwd|pass|secret|token|api[_-]?key|apikey|user|)"
                     R"(username|host|hostaddr|port|dbname|database|sslkey|sslcert|sslpassword|)"
                     R"(sslrootcert|service|passfile)\s*[=:]\s*('(?:[^'\\]|\\.)*'|"[^"]*"|[^\s;,]+))"),
      QRegularExpression::CaseInsensitiveOption);
  QString text = message;
  text.replace(address, hidden);
  text.replace(pair, QStringLiteral("\\1=") + hidden);
  return text;
}

}  // namespace FooterText
