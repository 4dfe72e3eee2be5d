// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <mutex>

#include "Platform/PasswordVerifier.h"

// A password check for tests: accepts `password`, refuses every other one, or answers
// `unavailable` while `available` is false. Records what it was given. Thread-safe (the
// authentication manager calls it on a worker thread).
class MemoryPasswordVerifier : public PasswordVerifier {
 public:
  explicit MemoryPasswordVerifier(QByteArray password = "right") : m_password(std::move(password)) {}

  Result verify(QByteArray& password) override {
    std::lock_guard lock(m_mutex);
    m_given.append(password);
    Result result;
    if (!m_available) {
      result.message = QStringLiteral("no authentication source");
    } else if (password == m_password) {
      result.outcome = Outcome::accepted;
    } else {
      result.outcome = Outcome::refused;
      result.message = QStringLiteral("Authentication failure");
    }
    wipeSecret(password);
    return result;
  }

  void setAvailable(bool available) {
    std::lock_guard lock(m_mutex);
    m_available = available;
  }
  QList<QByteArray> given() const {
    std::lock_guard lock(m_mutex);
    return m_given;
  }

 private:
  mutable std::mutex m_mutex;
  QByteArray m_password;
  bool m_available = true;
  QList<QByteArray> m_given;
};
