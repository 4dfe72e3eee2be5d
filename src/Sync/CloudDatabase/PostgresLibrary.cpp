// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudDatabase/PostgresLibrary.h"

#include <dlfcn.h>

#include <mutex>

const PostgresLibrary* PostgresLibrary::get(QString* error) {
  static std::once_flag once;
  static PostgresLibrary functions{};
  static QString failure;
  std::call_once(once, [] {
    void* handle = ::dlopen(ZELKORA_SONAME_PQ, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      failure = QStringLiteral("The PostgreSQL client library cannot be loaded: ") +
                QString::fromLocal8Bit(::dlerror());
      return;
    }
#define ZELKORA_PQ_RESOLVE(name)                                                       \
  functions.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));        \
  if (!functions.name && failure.isEmpty())                                            \
    failure = QStringLiteral("The PostgreSQL client library lacks ") + QLatin1String(#name);
    ZELKORA_PQ_FUNCTIONS(ZELKORA_PQ_RESOLVE)
#undef ZELKORA_PQ_RESOLVE
  });
  if (!failure.isEmpty()) {
    if (error) *error = failure;
    return nullptr;
  }
  return &functions;
}
