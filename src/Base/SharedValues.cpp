// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/SharedValues.h"

#include <mutex>

#include <QSet>

namespace SharedValues {
namespace {
// Past this many distinct values of a kind a new one is handed back as it came: the values kept
// here are never let go, and a history whose values all differ gains nothing from them.
constexpr qsizetype kDistinctLimit = 2048;
// Values this long are few and rarely repeated; hashing them costs more than sharing saves.
constexpr qsizetype kLengthLimit = 256 * 1024;

template <typename T>
T sharedIn(QSet<T>& values, std::mutex& lock, const T& value) {
  if (value.isEmpty() || value.size() > kLengthLimit) return value;
  std::lock_guard guard(lock);
  const auto found = values.constFind(value);
  if (found != values.cend()) return *found;
  if (values.size() >= kDistinctLimit) return value;
  // A copy of the bytes of its own: `value` may be a view into a buffer much larger than itself.
  T kept = value;
  kept.detach();
  if (kept.capacity() > kept.size()) kept.squeeze();
  values.insert(kept);
  return kept;
}
}  // namespace

QString shared(const QString& value) {
  static std::mutex lock;
  static QSet<QString> values;
  return sharedIn(values, lock, value);
}

QByteArray shared(const QByteArray& value) {
  static std::mutex lock;
  static QSet<QByteArray> values;
  return sharedIn(values, lock, value);
}
}  // namespace SharedValues
