// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemoryDefaultsStorage.h"

// Holds one map of values that save() replaces whole and load() hands back, under a mutex shared
// by all methods. A non-empty preset error makes the matching call fail until it is set to an
// empty string.
QVariantMap MemoryDefaultsStorage::load(QString* error) {
  std::lock_guard lock(m_mutex);
  if (!m_loadError.isEmpty()) {
    if (error) *error = m_loadError;
    return {};
  }
  if (error) error->clear();
  return m_values;
}

bool MemoryDefaultsStorage::save(const QVariantMap& values, QString* error) {
  std::lock_guard lock(m_mutex);
  if (!m_saveError.isEmpty()) {
    if (error) *error = m_saveError;
    return false;
  }
  // Reached only on success: a failed save keeps the previous values and isn't counted.
  m_values = values;
  ++m_saveCount;
  if (error) error->clear();
  return true;
}

QVariantMap MemoryDefaultsStorage::values() const {
  std::lock_guard lock(m_mutex);
  return m_values;
}

int MemoryDefaultsStorage::saveCount() const {
  std::lock_guard lock(m_mutex);
  return m_saveCount;
}

void MemoryDefaultsStorage::setLoadError(const QString& error) {
  std::lock_guard lock(m_mutex);
  m_loadError = error;
}

void MemoryDefaultsStorage::setSaveError(const QString& error) {
  std::lock_guard lock(m_mutex);
  m_saveError = error;
}
