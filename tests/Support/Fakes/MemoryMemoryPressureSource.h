// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Platform/MemoryPressureSource.h"

// A memory-pressure source for tests: simulate() raises a level at once.
class MemoryMemoryPressureSource : public MemoryPressureSource {
  Q_OBJECT
 public:
  explicit MemoryMemoryPressureSource(QObject* parent = nullptr) : MemoryPressureSource(parent) {}

  void simulate(Level level) { raise(level); }
};
