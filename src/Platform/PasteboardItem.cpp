// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/PasteboardItem.h"

#include "Base/SHA256Digest.h"

// Keeps one item's declared types and gathers their bytes on demand. A read checks the declared
// types, then the kept values, and only then runs the loader, whose answer is kept. Copies share
// one Data, so what a const read on one copy keeps is seen by the others.
PasteboardItem::PasteboardItem() : d(std::make_shared<Data>()) {}

PasteboardItem::PasteboardItem(const QStringList& types, Loader loader)
    : d(std::make_shared<Data>()) {
  d->types = types;
  d->loader = std::move(loader);
}

// The pointer leads into `values`, so use it before anything is appended. Null means not asked
// yet; a pointer to nullopt means asked without result.
const std::optional<QByteArray>* PasteboardItem::Data::find(const QString& type) const {
  for (const auto& [held, data] : values)
    if (held == type) return &data;
  return nullptr;
}

void PasteboardItem::setData(const QString& type, const QByteArray& data) {
  if (!d->types.contains(type)) d->types.append(type);
  // The kept digest belongs to the old bytes; the next sha256ForType hashes the new ones.
  d->digests.removeIf([&](const auto& digest) { return digest.first == type; });
  for (auto& [held, value] : d->values)
    if (held == type) {
      value = data;
      return;
    }
  d->values.append({type, data});
}

std::optional<QByteArray> PasteboardItem::dataForType(const QString& type) const {
  if (!d->types.contains(type)) return std::nullopt;
  if (const std::optional<QByteArray>* found = d->find(type)) return *found;
  std::optional<QByteArray> data = d->loader ? d->loader(type) : std::nullopt;
  // A nullopt answer is kept too, so the loader runs at most once in turn for a type that gave
  // nothing.
  d->values.append({type, data});
  return data;
}

std::optional<QString> PasteboardItem::stringForType(const QString& type) const {
  const std::optional<QByteArray> data = dataForType(type);
  if (!data) return std::nullopt;
  return QString::fromUtf8(*data);
}

std::optional<QString> PasteboardItem::sha256ForType(const QString& type) const {
  if (!d->types.contains(type)) return std::nullopt;
  for (const auto& [held, digest] : d->digests)
    if (held == type) return digest;
  const std::optional<QByteArray> data = dataForType(type);
  if (!data) return std::nullopt;
  QString digest = SHA256Digest::hexDigestOf(*data);
  d->digests.append({type, digest});
  return digest;
}
