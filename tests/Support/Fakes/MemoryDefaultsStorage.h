// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <mutex>

#include "Base/UserDefaults.h"

// Settings kept in memory. One instance can back two UserDefaults in turn (through a
// SharedMemoryDefaultsStorage handle) to simulate a relaunch.
class MemoryDefaultsStorage : public DefaultsStorage {
 public:
  MemoryDefaultsStorage() = default;
  explicit MemoryDefaultsStorage(const QVariantMap& values) : m_values(values) {}

  QVariantMap load(QString* error) override;
  bool save(const QVariantMap& values, QString* error) override;

  QVariantMap values() const;
  // Number of successful saves so far.
  int saveCount() const;
  // While set, load() reports this error and answers nothing.
  void setLoadError(const QString& error);
  // While set, save() fails with this error.
  void setSaveError(const QString& error);

 private:
  mutable std::mutex m_mutex;
  QVariantMap m_values;
  int m_saveCount = 0;
  QString m_loadError;
  QString m_saveError;
};

// A storage that forwards to a MemoryDefaultsStorage it does not own, so that several
// UserDefaults (one after another) can share it.
class SharedMemoryDefaultsStorage : public DefaultsStorage {
 public:
  explicit SharedMemoryDefaultsStorage(std::shared_ptr<MemoryDefaultsStorage> storage)
      : m_storage(std::move(storage)) {}
  QVariantMap load(QString* error) override { return m_storage->load(error); }
  bool save(const QVariantMap& values, QString* error) override {
    return m_storage->save(values, error);
  }

 private:
  std::shared_ptr<MemoryDefaultsStorage> m_storage;
};
