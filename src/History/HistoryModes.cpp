// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/HistoryModes.h"

#include <QCoreApplication>

namespace HistoryModes {

QString rawValue(PasteMode mode) {
  return mode == PasteMode::sequential ? QStringLiteral("Sequential") : QStringLiteral("Normal");
}

std::optional<PasteMode> pasteModeFromRawValue(const QString& raw) {
  if (raw == QLatin1String("Normal")) return PasteMode::normal;
  if (raw == QLatin1String("Sequential")) return PasteMode::sequential;
  return std::nullopt;
}

std::optional<HistoryTimePeriod> historyTimePeriodFromRawValue(qint64 raw) {
  if (raw < 0 || raw > 4) return std::nullopt;
  return static_cast<HistoryTimePeriod>(raw);
}

QString label(HistoryTimePeriod period) {
  switch (period) {
    case HistoryTimePeriod::hour: return QString::fromUtf8(QT_TRANSLATE_NOOP("HistoryModes", "1 Hour"));
    case HistoryTimePeriod::day: return QString::fromUtf8(QT_TRANSLATE_NOOP("HistoryModes", "1 Day"));
    case HistoryTimePeriod::week: return QString::fromUtf8(QT_TRANSLATE_NOOP("HistoryModes", "1 Week"));
    case HistoryTimePeriod::month: return QString::fromUtf8(QT_TRANSLATE_NOOP("HistoryModes", "1 Month"));
    case HistoryTimePeriod::year: return QString::fromUtf8(QT_TRANSLATE_NOOP("HistoryModes", "1 Year"));
  }
  return QString();
}

qint64 durationSeconds(HistoryTimePeriod period) {
  switch (period) {
    case HistoryTimePeriod::hour: return 3600;
    case HistoryTimePeriod::day: return 86400;
    case HistoryTimePeriod::week: return 604800;
    case HistoryTimePeriod::month: return 2592000;
    case HistoryTimePeriod::year: return 31536000;
  }
  return 0;
}

}  // namespace HistoryModes
