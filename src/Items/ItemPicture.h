// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"

class DispatchQueue;

// The picture of an item for the views that show or hand it on: named on the GUI thread without
// reading anything, read on a worker. The item's own bytes may be tens of megabytes to decode,
// its bytes may be in the store, and its image file is one a clipboard owner named (see
// CopiedFile): none of these is read on the GUI thread, and the whole decode does not stay with
// the item.
namespace ItemPicture {

struct Source {
  // Decoded already (the item's cache): read() takes it (only to scale), readBytes the others.
  QImage decoded;
  // The item's own bytes in memory.
  std::optional<QByteArray> bytes;
  // The item whose bytes the store keeps.
  std::optional<QUuid> storedItem;
  // The item's image file.
  QString path;
  // The format of `bytes` or the stored bytes as the item names it ("png", "jpeg"), if it does.
  QString format;
  bool isSet() const { return !decoded.isNull() || bytes || storedItem || !path.isEmpty(); }
};

// Where the picture of `item` comes from (unset: it has none of its own). Cheap: reads nothing.
Source of(const ClipboardItem& item);

// The picture, at most `bound` pixels (its aspect kept) when `bound` is valid, read at that size
// where the format allows it; its orientation honoured; a null image when it cannot be read.
// Blocks on the disk: never on the GUI thread.
QImage read(const Source& source, QSize bound = QSize());

// The bytes as they are (the file's or the item's own), with their format's extension in lower
// case when known, at most `maxBytes`; none when they cannot be read. Blocks on the disk.
std::optional<std::pair<QByteArray, QString>> readBytes(const Source& source, qint64 maxBytes);

// The worker that reads pictures for the views (one after another).
DispatchQueue& queue();

// Reads the picture of `source` at `bound` on the worker and hands it to `done` on the main
// thread, unless `context` is gone by then.
void readLater(QObject* context, Source source, QSize bound, std::function<void(QImage)> done);

// Whether the picture of `source` must be read or decoded before it can be used (it is not
// decoded already).
inline bool needsRead(const Source& source) {
  return source.decoded.isNull() && (source.bytes || source.storedItem || !source.path.isEmpty());
}

// Reads the whole picture of `source` on the worker, gives it to `encode` there, and hands what
// that made to `done` on the main thread, unless `context` is gone by then.
using Encoder = std::function<std::optional<QByteArray>(const QImage&)>;
void encodeLater(QObject* context, Source source, Encoder encode,
                 std::function<void(std::optional<QByteArray>)> done);

}  // namespace ItemPicture
