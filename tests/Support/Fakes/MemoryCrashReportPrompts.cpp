// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryCrashReportPrompts.h"

// Logs the alert, then returns `nextAnswer`, which stays set for later alerts.
CrashReportPrompts::Answer MemoryCrashReportPrompts::showAlert(const Alert& alert) {
  shownAlerts.append(alert);
  return nextAnswer;
}
