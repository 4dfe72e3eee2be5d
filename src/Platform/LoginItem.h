// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Whether the program starts by itself when the user logs in to the desktop. Main thread.
class LoginItem {
 public:
  virtual ~LoginItem() = default;

  virtual bool isEnabled() const = 0;
  // Registers (true) or removes (false) the start at login. False, with the reason in `error`
  // (English, for the log) and in `shown` (the user's language, for a window), when the desktop's
  // record could not be changed.
  virtual bool setEnabled(bool enabled, QString* error = nullptr, QString* shown = nullptr) = 0;
};
