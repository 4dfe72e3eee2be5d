// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include "Base/ColorScheme.h"

// The desktop's light or dark preference. `changed` is emitted on the main thread whenever the
// preference changes.
class SystemAppearance : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  virtual ColorScheme colorScheme() const = 0;

 signals:
  void changed();
};
