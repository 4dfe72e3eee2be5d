// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// Tells when the system runs short of memory, so caches can be trimmed.
class MemoryPressureSource : public QObject {
  Q_OBJECT
 public:
  enum class Level { Normal, Warning, Critical };
  Q_ENUM(Level)

  explicit MemoryPressureSource(QObject* parent = nullptr) : QObject(parent) {}
  ~MemoryPressureSource() override = default;

  // The last level raised (Normal until the first event).
  Level level() const { return m_level; }

  // The process-wide source (not owned): the kernel's pressure information that LinuxPlatform
  // installs, or a test's. Before one is installed, a source that stays at Normal: pressure only
  // ever trims caches, so nothing is lost by not hearing it. Lives on the main thread.
  static MemoryPressureSource& shared();
  static void setShared(MemoryPressureSource* source);

 signals:
  void pressureChanged(MemoryPressureSource::Level level);

 protected:
  // Records `level` and emits pressureChanged (on every event, also a repeated level).
  void raise(Level level);

 private:
  Level m_level = Level::Normal;
};
