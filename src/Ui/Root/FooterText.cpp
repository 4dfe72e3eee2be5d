// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/FooterText.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace FooterText {

// The difference is in whole seconds and the divisions drop the remainder: 3599 s reads "59m ago"
// and 7199 s "1h ago". A `date` later than `now` gives a negative interval and so reads "Just
// now".
QString relativeSyncTimeText(const QDateTime& date, const QDateTime& now) {
  const qint64 interval = date.secsTo(now);
  if (interval < 60) return QCoreApplication::translate("FooterText", "Just now");
  if (interval < 3600)
    return QCoreApplication::translate("FooterText", "%1m ago").arg(interval / 60);
  if (interval < 86400)
    return QCoreApplication::translate("FooterText", "%1h ago").arg(interval / 3600);
  return QLocale().toString(date, QLocale::ShortFormat);
}

// A running sync returns at once, so neither the last result nor the last date shows beside it.
// Otherwise the lines are joined with newlines, which spokenText() later takes as sentence ends.
QString cloudStatusText(bool isSyncing, const SyncResult& result,
                         const std::optional<QDateTime>& lastSyncDate, const QDateTime& now) {
  if (isSyncing) return QCoreApplication::translate("FooterText", "🔄 Syncing clipboard items...");
  QString text;
  switch (result.kind) {
    case SyncResult::Kind::none:
      text = QCoreApplication::translate("FooterText", "Sync ⚪ Not synced yet");
      break;
    case SyncResult::Kind::success:
      text = QCoreApplication::translate("FooterText", "Sync ✅ Ready");
      break;
    case SyncResult::Kind::error:
      text = QCoreApplication::translate("FooterText", "Sync ❌ Error: %1")
                 .arg(sanitizedSyncError(result.message));
      break;
  }
  if (lastSyncDate)
    text += QCoreApplication::translate("FooterText", "\nLast sync: %1")
                .arg(relativeSyncTimeText(*lastSyncDate, now));
  text += QCoreApplication::translate("FooterText", "\n\nClick to sync now");
  return text;
}

// Two passes, whole addresses first, so that a pair inside an address goes with it. "Password :
// abc; retry" becomes "Password=•••; retry": the key keeps its spelling, the separator turns into
// "=", and an unquoted value ends at a space, semicolon or comma.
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

// Works on code points, since many emoji take two QChars. "Sync ✅ Ready\nLast sync: 5m
// ago\n\nClick to sync now" becomes "Sync Ready. Last sync: 5m ago. Click to sync now".
QString spokenText(const QString& tip) {
  QString plain;
  for (const char32_t code : tip.toUcs4()) {
    // Pictographs, their colour and joining marks.
    if (QChar::category(code) == QChar::Symbol_Other || code == 0xFE0F || code == 0x200D) continue;
    plain += QString::fromUcs4(&code, 1);
  }
  QStringList sentences;
  for (const QString& line : plain.split(QLatin1Char('\n'))) {
    QString sentence = line.simplified();
    // Blank lines are left out, so back() below never meets an empty string.
    if (sentence.isEmpty()) continue;
    // The full stop is added only when another sentence follows, and not after a line that already
    // ends in punctuation.
    if (!sentences.isEmpty() && !sentences.last().back().isPunct()) sentences.last() += QLatin1Char('.');
    sentences << sentence;
  }
  return sentences.join(QLatin1Char(' '));
}

}  // namespace FooterText
