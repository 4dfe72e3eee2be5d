// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/CountText.h"

#include <QCoreApplication>
#include <QLocale>

namespace CountText {

QString count(qint64 number, const QString& singular, const QString& plural) {
  // Exactly 1 takes the singular; 0 and -1 take the plural.
  return QLocale().toString(number) + QLatin1Char(' ') + (number == 1 ? singular : plural);
}

QString bytes(qint64 number) {
  // Both signs are tested directly because negating the lowest qint64 would overflow. 999 gives
  // "999 bytes"; 1,000 falls through to "1.0 kB".
  if (number < 1000 && number > -1000)
    return count(number, QCoreApplication::translate("CountText", "byte"),
                 QCoreApplication::translate("CountText", "bytes"));
  return QLocale().formattedDataSize(number, 1, QLocale::DataSizeSIFormat);
}

}  // namespace CountText
