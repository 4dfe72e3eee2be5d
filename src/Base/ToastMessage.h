// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUuid>

// A short notice shown by the toast presenter: its text, a symbol name, a kind and how long it
// stays (a loading toast stays until it is hidden or replaced).
struct ToastMessage {
  enum class ToastType : quint8 { info, success, warning, error, loading };

  QUuid id = QUuid::createUuid();
  QString message;
  QString icon;
  ToastType type = ToastType::info;
  double duration = 0;

  static ToastMessage make(const QString& message, const QString& icon, ToastType type,
                           double duration);
  bool operator==(const ToastMessage&) const = default;
};
