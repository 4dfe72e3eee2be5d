#pragma once

// Writes a synthetic clipboard history straight into a store, for benchmarks that need a large
// history on disk. The mix: of every 100 items one image, two file items and 97 texts, the texts
// 80% of 10-200 bytes, 18% of 200 bytes-2 KB and 2% of 2-50 KB; 3% of all items are pinned.
// Dates run back one minute per item from `newest`.

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>
#include <QUuid>

#include "Store/CDClipboardItem.h"
#include "Store/StoreContext.h"

namespace HistoryGenerator {

struct Mix {
  int imagePerMille = 10;
  int filePerMille = 20;
  int pinnedPerMille = 30;
};

inline QString text(QRandomGenerator& random, int bytes) {
  static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz ABCDEFGHIJ0123456789.,;:-\n";
  QByteArray data(bytes, Qt::Uninitialized);
  for (int i = 0; i < bytes; ++i) data[i] = alphabet[random.bounded(int(sizeof(alphabet) - 1))];
  return QString::fromLatin1(data);
}

inline int textBytes(QRandomGenerator& random) {
  const int bucket = random.bounded(100);
  if (bucket < 80) return 10 + random.bounded(191);
  if (bucket < 98) return 200 + random.bounded(1849);
  return 2048 + random.bounded(49153);
}

inline QByteArray samplePng(int seed) {
  QImage image(48, 32, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(seed % 360, 160, 220));
  QPainter painter(&image);
  painter.drawEllipse(8, 4, 24, 24);
  painter.end();
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// One row of the mix; `index` decides its kind.
inline CDClipboardItem makeRow(QRandomGenerator& random, int index, const QDateTime& newest,
                               const Mix& mix = {}) {
  CDClipboardItem row;
  row.id = QUuid::createUuid();
  row.date = newest.addSecs(-60 * qint64(index));
  row.isPinned = random.bounded(1000) < mix.pinnedPerMille;
  row.sourceApp = QStringLiteral("org.gnome.TextEditor");
  const int kind = random.bounded(1000);
  if (kind < mix.imagePerMille) {
    row.imageData = samplePng(index);
    row.sourceApp = QStringLiteral("org.gnome.Loupe");
  } else if (kind < mix.imagePerMille + mix.filePerMille) {
    row.fileURLStrings = QStringList{QStringLiteral("/tmp/zelkora-bench/file-%1.txt").arg(index)};
    row.sourceApp = QStringLiteral("org.gnome.Nautilus");
  } else {
    row.content = text(random, textBytes(random));
  }
  return row;
}

// Writes `count` rows in transactions of `batch` rows. False (and `error`) when a save failed.
inline bool writeHistory(StoreContext& context, int count, quint32 seed = 42,
                         QString* error = nullptr, int batch = 5000) {
  QRandomGenerator random(seed);
  const QDateTime newest = QDateTime::currentDateTimeUtc();
  for (int i = 0; i < count; ++i) {
    context.insert(makeRow(random, i, newest));
    if ((i + 1) % batch == 0 || i + 1 == count) {
      if (!context.save(error)) return false;
    }
  }
  return true;
}

}  // namespace HistoryGenerator
