// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/SharedText.h"

#include <QHash>
#include <QMutex>

namespace {

struct Table {
  QMutex mutex;
  // The values, each in an optional that is never freed (fields point at it).
  QHash<QString, const std::optional<QString>*> values;
};

Table& table() {
  static Table* made = new Table;
  return *made;
}

}  // namespace

void SharedText::assign(const QString& value) {
  // Items made one after the other mostly carry the same value.
  thread_local const std::optional<QString>* last = nullptr;
  if (last && (value.constData() == (*last)->constData() || value == **last)) {
    m_bits = reinterpret_cast<std::uintptr_t>(last);
    return;
  }
  Table& shared = table();
  {
    QMutexLocker lock(&shared.mutex);
    const std::optional<QString>* entry = shared.values.value(value, nullptr);
    if (!entry && shared.values.size() < kMostShared) {
      entry = new std::optional<QString>(value);
      shared.values.insert(value, entry);
    }
    if (entry) {
      last = entry;
      m_bits = reinterpret_cast<std::uintptr_t>(entry);
      return;
    }
  }
  m_bits = own(value);
}

std::uintptr_t SharedText::own(const QString& value) {
  return reinterpret_cast<std::uintptr_t>(new std::optional<QString>(value)) | 1;
}

void SharedText::release() noexcept {
  if (m_bits & 1) delete reinterpret_cast<std::optional<QString>*>(m_bits & ~std::uintptr_t(1));
  m_bits = 0;
}
