// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

// A process-wide "a system picker is up" flag (the share menu, the translation popup): the
// history window stays open and the item lists hold their keys and clicks while it is set.
// Each begin() starts a new generation; an end (or a delayed reset) names the generation it
// ends, so the late reset of an earlier picker cannot clear the flag of a newer one.
// Main thread.
class PickerActivity : public QObject {
  Q_OBJECT
 public:
  static PickerActivity& share();
  static PickerActivity& translation();

  bool isActive() const { return m_active; }
  quint64 generation() const { return m_generation; }

  // Sets the flag; returns the generation to end.
  quint64 begin();
  // Clears the flag when `generation` is still the newest one; false otherwise.
  bool end(quint64 generation);
  // Clears the flag after `delayMs` (on the shared Clock), when no newer begin() came.
  void endAfter(quint64 generation, int delayMs);

 signals:
  void activeChanged(bool active);

 private:
  bool m_active = false;
  quint64 m_generation = 0;
};
