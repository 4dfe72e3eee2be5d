// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

// One item of the pasteboard: its type identifiers in the owner's order and the bytes of each.
// The bytes may be fetched lazily (the X11 pasteboard reads a target only when asked); a fetched
// representation is kept for the life of the item. Copies share the same data.
class PasteboardItem {
 public:
  using Loader = std::function<std::optional<QByteArray>(const QString& type)>;

  PasteboardItem();
  // An item whose bytes come from `loader` on first request.
  PasteboardItem(const QStringList& types, Loader loader);

  // Appends (or replaces) a representation held in memory.
  void setData(const QString& type, const QByteArray& data);
  void setString(const QString& type, const QString& text) { setData(type, text.toUtf8()); }

  const QStringList& types() const { return d->types; }
  bool hasType(const QString& type) const { return d->types.contains(type); }
  // Absent when the item does not declare the type or the owner gave nothing.
  std::optional<QByteArray> dataForType(const QString& type) const;
  // The bytes as UTF-8 text.
  std::optional<QString> stringForType(const QString& type) const;
  // The lower-case hexadecimal SHA-256 of a type's bytes, computed once and kept with the item (a
  // pasteboard that reads ahead asks it for large images with the reading, off the GUI thread).
  // Absent when dataForType is.
  std::optional<QString> sha256ForType(const QString& type) const;

 private:
  struct Data {
    QStringList types;
    // An item holds a few types: a list costs a fraction of a hash's first table, which a list
    // of 100,000 copied files (one item each) pays 100,000 times.
    QList<std::pair<QString, std::optional<QByteArray>>> values;
    QList<std::pair<QString, QString>> digests;
    Loader loader;
    const std::optional<QByteArray>* find(const QString& type) const;
  };
  std::shared_ptr<Data> d;
};
