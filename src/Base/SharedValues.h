// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

// One copy of a value that many items carry alike (the application a copy came from, the device
// it was made on, that application's icon): the rows of a large history read such a value once
// per row, each read a separate allocation, while a few distinct values stand behind them all.
// shared() hands back an implicitly shared copy of the first equal value it was given, so every
// item holding it points at one buffer. Safe on any thread.
namespace SharedValues {
QString shared(const QString& value);
QByteArray shared(const QByteArray& value);

template <typename T>
std::optional<T> shared(const std::optional<T>& value) {
  if (!value) return std::nullopt;
  return shared(*value);
}
}  // namespace SharedValues
