// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudDatabase/PostgresLibrary.h"

#include <dlfcn.h>

#include <QCoreApplication>

#include <mutex>

// Loads the PostgreSQL client library once per process and fills one shared table of function
// pointers, which each later call returns. Either outcome is final: after a failed load or a
// missing function, further calls return nullptr with the same reason and try nothing again.
const PostgresLibrary* PostgresLibrary::get(QString* error) {
  static std::once_flag once;
  static PostgresLibrary functions{};
  // What failed, kept to be said in the user's language when asked: the loader's own message,
  // or the name of the function the library lacks.
  static QString notLoaded;
  static QString lacking;
  std::call_once(once, [] {
    // RTLD_NOW binds the library's undefined functions here, so an unmet dependency shows up as a
    // load failure rather than in the middle of a connection.
    void* handle = ::dlopen(ZELKORA_SONAME_PQ, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      notLoaded = QString::fromLocal8Bit(::dlerror());
      if (notLoaded.isEmpty()) notLoaded = QStringLiteral(ZELKORA_SONAME_PQ);
      return;
    }
#define ZELKORA_PQ_RESOLVE(name)                                                       \
  functions.name = reinterpret_cast<decltype(&::name)>(::dlsym(handle, #name));        \
  if (!functions.name && lacking.isEmpty()) lacking = QLatin1String(#name);
    // Resolving goes on past a missing function, but only the first missing name is kept for the
    // message.
    ZELKORA_PQ_FUNCTIONS(ZELKORA_PQ_RESOLVE)
#undef ZELKORA_PQ_RESOLVE
  });
  if (notLoaded.isEmpty() && lacking.isEmpty()) return &functions;
  if (error) {
    *error = !notLoaded.isEmpty()
                 ? QCoreApplication::translate("PostgresLibrary",
                                               "The PostgreSQL client library cannot be loaded: %1")
                       .arg(notLoaded)
                 : QCoreApplication::translate("PostgresLibrary",
                                               "The PostgreSQL client library lacks %1")
                       .arg(lacking);
  }
  return nullptr;
}
