#include "Platform/PasteboardItem.h"

PasteboardItem::PasteboardItem() : d(std::make_shared<Data>()) {}

PasteboardItem::PasteboardItem(const QStringList& types, Loader loader)
    : d(std::make_shared<Data>()) {
  d->types = types;
  d->loader = std::move(loader);
}

void PasteboardItem::setData(const QString& type, const QByteArray& data) {
  if (!d->types.contains(type)) d->types.append(type);
  d->values.insert(type, data);
}

std::optional<QByteArray> PasteboardItem::dataForType(const QString& type) const {
  if (!d->types.contains(type)) return std::nullopt;
  auto found = d->values.constFind(type);
  if (found != d->values.constEnd()) return *found;
  std::optional<QByteArray> data = d->loader ? d->loader(type) : std::nullopt;
  d->values.insert(type, data);
  return data;
}

std::optional<QString> PasteboardItem::stringForType(const QString& type) const {
  const std::optional<QByteArray> data = dataForType(type);
  if (!data) return std::nullopt;
  return QString::fromUtf8(*data);
}
