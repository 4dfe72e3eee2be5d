// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/MemoryPressureSource.h"

#include <QCoreApplication>
#include <atomic>

namespace {
std::atomic<MemoryPressureSource*> installedSource{nullptr};
}

MemoryPressureSource& MemoryPressureSource::shared() {
  if (MemoryPressureSource* installed = installedSource.load(std::memory_order_acquire))
    return *installed;
  // Never destroyed: caches made before the program's source was installed stay connected.
  static MemoryPressureSource* created = [] {
    auto* source = new MemoryPressureSource;
    if (QCoreApplication* app = QCoreApplication::instance()) source->moveToThread(app->thread());
    return source;
  }();
  return *created;
}

void MemoryPressureSource::setShared(MemoryPressureSource* source) {
  installedSource.store(source, std::memory_order_release);
}

void MemoryPressureSource::raise(Level level) {
  m_level = level;
  emit pressureChanged(level);
}
