// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The one instance of an interface that the whole process uses: installed (not owned) at
// start-up by the program, or by a test, and taken back with setShared(nullptr).
template <class Interface>
class ProcessWideInstance {
 public:
  static Interface& shared() {
    Q_ASSERT(s_instance);
    return *s_instance;
  }
  static void setShared(Interface* instance) { s_instance = instance; }
  static bool hasShared() { return s_instance != nullptr; }

 private:
  static inline Interface* s_instance = nullptr;
};
