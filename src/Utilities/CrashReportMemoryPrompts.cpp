#include "Utilities/CrashReportMemoryPrompts.h"

CrashReportPrompts::Answer CrashReportMemoryPrompts::showAlert(const Alert& alert) {
  shownAlerts.append(alert);
  return nextAnswer;
}
