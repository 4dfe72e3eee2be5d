// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text/LineLists.h"

#include <QRegularExpression>
#include <QStringList>

namespace LineLists {

namespace {
bool isBlank(const QString& line) {
  for (const QChar c : line)
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\r')) return false;
  return true;
}
}  // namespace

QString toggleBullets(const QString& text) {
  QStringList lines = text.split(QLatin1Char('\n'));
  bool bulleted = true;
  for (const QString& line : lines) {
    if (line.isEmpty() || line == QStringLiteral("\r")) continue;
    if (!line.startsWith(QStringLiteral("• ")) && !line.startsWith(QStringLiteral("- "))) {
      bulleted = false;
      break;
    }
  }
  for (QString& line : lines) {
    if (bulleted) {
      if (line.startsWith(QStringLiteral("• ")) || line.startsWith(QStringLiteral("- ")))
        line.remove(0, 2);
    } else if (!isBlank(line)) {
      line.prepend(QStringLiteral("• "));
    }
  }
  return lines.join(QLatin1Char('\n'));
}

QString toggleNumbering(const QString& text) {
  static const QRegularExpression numbered(QStringLiteral(R"(^\d+\. )"));
  QStringList lines = text.split(QLatin1Char('\n'));
  bool isNumbered = true;
  for (const QString& line : lines) {
    if (line.isEmpty() || line == QStringLiteral("\r")) continue;
    if (!numbered.match(line).hasMatch()) {
      isNumbered = false;
      break;
    }
  }
  int counter = 1;
  for (QString& line : lines) {
    if (isNumbered) {
      const auto m = numbered.match(line);
      if (m.hasMatch()) line.remove(0, m.capturedLength());
    } else if (!isBlank(line)) {
      line.prepend(QString::number(counter++) + QStringLiteral(". "));
    }
  }
  return lines.join(QLatin1Char('\n'));
}

}  // namespace LineLists
