// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace DateFormatting {
// The locale's medium date and time in local time: the abbreviated-month date without weekday
// and the time with seconds, without time zone (en_US: "Dec 16, 2026 9:07:37 PM").
QString mediumDateTime(const QDateTime& moment, const QLocale& locale = QLocale());
}  // namespace DateFormatting
