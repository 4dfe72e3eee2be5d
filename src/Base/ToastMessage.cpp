// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/ToastMessage.h"

// Fills a toast from its four arguments; the id stays the fresh one its member initializer
// creates.
ToastMessage ToastMessage::make(const QString& message, const QString& icon, ToastType type,
                                double duration) {
  ToastMessage toast;
  toast.message = message;
  toast.icon = icon;
  toast.type = type;
  toast.duration = duration;
  return toast;
}
