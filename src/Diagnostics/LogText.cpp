// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/LogText.h"

namespace LogText {

QString summary(qsizetype length, const QString& kind) {
  return QLatin1Char('[') + kind + QStringLiteral(", ") + QString::number(length) +
         (length == 1 ? QStringLiteral(" character]") : QStringLiteral(" characters]"));
}

}  // namespace LogText
