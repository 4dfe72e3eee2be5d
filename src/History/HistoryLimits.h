// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <functional>
#include <limits>

#include "History/HistoryErase.h"
#include "History/HistoryModes.h"

// The history's limits as the parts of the history read them: the count limit, or the time
// period that replaces it. The manager holds them (with their settings and change signals); a
// part built on its own gets a stand-in. Main thread.
class HistoryLimits {
 public:
  // A count limit of none.
  static constexpr qint64 kUnlimited = std::numeric_limits<qint64>::max();

  virtual ~HistoryLimits() = default;

  virtual qint64 maxItems() const = 0;
  virtual bool useTimeLimitInsteadOfCount() const = 0;
  virtual HistoryModes::HistoryTimePeriod historyTimePeriod() const = 0;
  // Sets the count limit and trims the history to it; `trimmed`, when given, runs once what went
  // is erased (see HistoryErase::Result), at once when nothing went.
  virtual void setMaxItems(qint64 value,
                           std::function<void(HistoryErase::Result)> trimmed = {}) = 0;
};
