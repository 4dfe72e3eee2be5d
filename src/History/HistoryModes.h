// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The history's paste mode and the periods of its time limit, with their stored and shown forms.
namespace HistoryModes {

enum class PasteMode { normal, sequential };
QString rawValue(PasteMode mode);
std::optional<PasteMode> pasteModeFromRawValue(const QString& raw);

enum class HistoryTimePeriod { hour = 0, day = 1, week = 2, month = 3, year = 4 };
std::optional<HistoryTimePeriod> historyTimePeriodFromRawValue(qint64 raw);
// The period's English name ("1 Week"), as the log writes it; shown translated in the
// "HistoryModes" context.
QString label(HistoryTimePeriod period);
qint64 durationSeconds(HistoryTimePeriod period);

}  // namespace HistoryModes
