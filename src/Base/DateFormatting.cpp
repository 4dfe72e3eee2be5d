// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/DateFormatting.h"

#include <QRegularExpression>

namespace {

// Qt has short and long formats only; the medium one is derived from the long one.
QString mediumDateFormat(const QLocale& locale) {
  QString format = locale.dateFormat(QLocale::LongFormat);
  // Drop the weekday with the separator that follows or precedes it.
  static const QRegularExpression weekday(QStringLiteral("dddd[,\\s]*|[,\\s]*dddd"));
  format.remove(weekday);
  format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
  return format.trimmed();
}

QString mediumTimeFormat(const QLocale& locale) {
  QString format = locale.timeFormat(QLocale::LongFormat);
  static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?"));
  format.remove(zone);
  return format.trimmed();
}

}  // namespace

namespace DateFormatting {

QString mediumDateTime(const QDateTime& moment, const QLocale& locale) {
  const QDateTime local = moment.toLocalTime();
  return locale.toString(local.date(), mediumDateFormat(locale)) + QLatin1Char(' ') +
         locale.toString(local.time(), mediumTimeFormat(locale));
}

}  // namespace DateFormatting
