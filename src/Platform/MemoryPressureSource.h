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

  // The process-wide source: the kernel's pressure information on Linux, unless a test or the
  // application installed another one with setShared (not owned). Lives on the main thread.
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
