// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include "Diagnostics/CrashReportPrompts.h"

// Records every alert and answers with a preset answer.
class MemoryCrashReportPrompts : public CrashReportPrompts {
 public:
  Answer showAlert(const Alert& alert) override;

  QList<Alert> shownAlerts;
  Answer nextAnswer;
};
