// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/CrashReportJournal.h"

#include <systemd/sd-journal.h>
#include <unistd.h>

#include <deque>

namespace {

QString fieldValue(sd_journal* journal, const char* field) {
  const void* data = nullptr;
  size_t length = 0;
  if (sd_journal_get_data(journal, field, &data, &length) < 0 || !data) return QString();
  const QByteArray raw(static_cast<const char*>(data), static_cast<qsizetype>(length));
  const qsizetype separator = raw.indexOf('=');
  return separator < 0 ? QString() : QString::fromUtf8(raw.mid(separator + 1));
}

QString levelName(const QString& priority) {
  switch (priority.toInt()) {
    case 0:
      return QStringLiteral("emergency");
    case 1:
      return QStringLiteral("alert");
    case 2:
      return QStringLiteral("critical");
    case 3:
      return QStringLiteral("error");
    default:
      return QStringLiteral("warning");
  }
}

struct JournalCloser {
  void operator()(sd_journal* journal) const { sd_journal_close(journal); }
};

}  // namespace

namespace CrashReportJournal {

QStringList warningsAndErrors(const QDateTime& since, const QDateTime& until, int maxLines) {
  if (maxLines <= 0 || !since.isValid() || !until.isValid() || until < since) return {};
  sd_journal* raw = nullptr;
  if (sd_journal_open(&raw, SD_JOURNAL_LOCAL_ONLY) < 0 || !raw) return {};
  std::unique_ptr<sd_journal, JournalCloser> journal(raw);

  // Matches on one field are alternatives; matches on different fields must all hold.
  const QByteArray identifier = QByteArray("SYSLOG_IDENTIFIER=") + kSyslogIdentifier;
  const QByteArray uid = "_UID=" + QByteArray::number(static_cast<qulonglong>(getuid()));
  if (sd_journal_add_match(raw, identifier.constData(), 0) < 0 ||
      sd_journal_add_match(raw, uid.constData(), 0) < 0)
    return {};
  for (int priority = 0; priority <= 4; ++priority) {
    const QByteArray match = "PRIORITY=" + QByteArray::number(priority);
    if (sd_journal_add_match(raw, match.constData(), 0) < 0) return {};
  }

  const auto toUsec = [](const QDateTime& moment) {
    return static_cast<uint64_t>(std::max<qint64>(0, moment.toMSecsSinceEpoch())) * 1000;
  };
  const uint64_t untilUsec = toUsec(until);
  if (sd_journal_seek_realtime_usec(raw, toUsec(since)) < 0) return {};

  std::deque<QString> lines;
  while (sd_journal_next(raw) > 0) {
    uint64_t usec = 0;
    if (sd_journal_get_realtime_usec(raw, &usec) < 0) continue;
    if (usec > untilUsec) break;
    const QDateTime moment =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(usec / 1000), Qt::UTC);
    lines.push_back(moment.toString(Qt::ISODateWithMs) + QLatin1Char(' ') +
                    levelName(fieldValue(raw, "PRIORITY")) + QStringLiteral(": ") +
                    fieldValue(raw, "MESSAGE"));
    if (static_cast<int>(lines.size()) > maxLines) lines.pop_front();
  }
  return QStringList(lines.begin(), lines.end());
}

}  // namespace CrashReportJournal
