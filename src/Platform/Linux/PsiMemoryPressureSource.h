// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "Platform/MemoryPressureSource.h"

class QSocketNotifier;

// Memory pressure from the kernel's pressure stall information: one trigger for Warning
// (some tasks stalled on memory for 15% of a window) and one for Critical (all tasks stalled).
// Where the file is missing or refuses triggers the source stays silent.
class PsiMemoryPressureSource : public MemoryPressureSource {
  Q_OBJECT
 public:
  explicit PsiMemoryPressureSource(const QString& path = QStringLiteral("/proc/pressure/memory"),
                                   QObject* parent = nullptr);
  ~PsiMemoryPressureSource() override;

  // True when at least one trigger is installed.
  bool isActive() const;

 private:
  struct Trigger {
    int fd = -1;
    QSocketNotifier* notifier = nullptr;
  };
  Trigger install(const QString& path, Level level, const char* const* triggerLines);

  Trigger m_warning;
  Trigger m_critical;
};
