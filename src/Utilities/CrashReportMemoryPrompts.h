#pragma once

#include <QList>

#include "Utilities/CrashReportPrompts.h"

// Records every alert and answers with a preset answer.
class CrashReportMemoryPrompts : public CrashReportPrompts {
 public:
  Answer showAlert(const Alert& alert) override;

  QList<Alert> shownAlerts;
  Answer nextAnswer;
};
