// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QUuid>

// An unclean previous exit: the run that never wrote its clean-exit mark.
struct CrashReport {
  QUuid crashedSessionId;
  QDateTime lastLaunchDate;
  QString appVersion;  // the version string of that run (equal to the running one)

  friend bool operator==(const CrashReport&, const CrashReport&) = default;
};
