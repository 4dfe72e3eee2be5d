// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <dlfcn.h>

#include <QString>
#include <type_traits>

// Resolves the functions of a C library opened on first use: open() it, then resolve() each
// function into its pointer; ok() while everything was found, else error() says what failed.
class DynamicLibrary {
 public:
  // `what` names the library in the error ("libcanberra"); `soname` is the file to open.
  DynamicLibrary(const char* what, const char* soname) : m_what(QString::fromLatin1(what)) {
    m_handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!m_handle)
      m_error = QStringLiteral("%1 cannot be loaded: %2").arg(m_what, QString::fromLocal8Bit(::dlerror()));
  }

  template <typename Function>
  void resolve(Function& function, const char* name) {
    static_assert(std::is_pointer_v<Function>);
    function = nullptr;
    if (!m_handle) return;
    function = reinterpret_cast<Function>(::dlsym(m_handle, name));
    if (!function && m_error.isEmpty())
      m_error = QStringLiteral("%1 lacks the function %2").arg(m_what, QLatin1String(name));
  }

  bool ok() const { return m_handle && m_error.isEmpty(); }
  const QString& error() const { return m_error; }

 private:
  QString m_what;
  void* m_handle = nullptr;  // never closed
  QString m_error;
};
