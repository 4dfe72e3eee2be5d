// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "Support/Fakes/MemorySecretStore.h"

// A secret store whose reads wait until released (for at most ten seconds), as a keyring that
// prompts or is slow does. Writes and removals go straight to the entries.
class GatedSecretStore : public SecretStore {
 public:
  Result read(const QString& service, const QString& account) override {
    {
      std::unique_lock lock(m_mutex);
      m_released.wait_for(lock, std::chrono::seconds(10), [&] { return m_open; });
    }
    return m_entries.read(service, account);
  }
  Result write(const QString& service, const QString& account, const QByteArray& data) override {
    return m_entries.write(service, account, data);
  }
  Result remove(const QString& service, const QString& account) override {
    return m_entries.remove(service, account);
  }
  void release() {
    std::lock_guard lock(m_mutex);
    m_open = true;
    m_released.notify_all();
  }
  MemorySecretStore& entries() { return m_entries; }

 private:
  MemorySecretStore m_entries;
  std::mutex m_mutex;
  std::condition_variable m_released;
  bool m_open = false;
};
