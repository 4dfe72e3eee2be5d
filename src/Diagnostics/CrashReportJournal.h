// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QStringList>

// Reads back what our own logger wrote to the systemd journal, for crash reports.
namespace CrashReportJournal {
// The syslog identifier our logger writes under.
inline constexpr const char* kSyslogIdentifier = "zelkora";

// Warning and error lines (priority warning or more severe) written under kSyslogIdentifier by
// this user between `since` and `until`, the newest `maxLines` of them, oldest first. Each line
// reads "<UTC time> <level>: <message>". Empty when the journal cannot be opened or read.
QStringList warningsAndErrors(const QDateTime& since, const QDateTime& until, int maxLines);
}  // namespace CrashReportJournal
