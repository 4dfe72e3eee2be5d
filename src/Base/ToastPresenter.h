// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "Base/ToastMessage.h"

// Where services post toasts. The program has one presenter, installed by the user interface
// (the toast view wraps the history view); until one is installed there is none and toasts are
// dropped. Every operation is called on the main thread.
class ToastPresenter {
 public:
  virtual ~ToastPresenter() = default;

  // The installed presenter, or null (not owned).
  static ToastPresenter* shared();
  static void setShared(ToastPresenter* presenter);

  // Shows `toast` now, replacing the one on screen.
  virtual void show(const ToastMessage& toast) = 0;
  // Hides the toast on screen; harmless when none is shown.
  virtual void hide() = 0;
  // "Sync failed: " + message, icon "exclamationmark.icloud", error, 4 seconds.
  void showSyncError(const QString& message);
};
