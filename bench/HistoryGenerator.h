// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Writes a synthetic clipboard history straight into a store, for benchmarks that need a large
// history on disk. The mix: of every 100 items one image, two file items and 97 texts, the texts
// 80% of 10-200 bytes, 18% of 200 bytes-2 KB and 2% of 2-50 KB; 3% of all items are pinned.
// ZELKORA_BENCH_PICTURES=N makes N of every 1,000 items pictures of a realistic size instead
// (screenshot-like PNGs of about 100 KB) in place of as many texts.
// Dates run back one minute per item from `newest`.

#include <QBuffer>
#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QString>
#include <QUuid>

#include "Store/StoredClipboardItem.h"
#include "Store/StoreConnection.h"

namespace HistoryGenerator {

struct Mix {
  int imagePerMille = 10;
  int filePerMille = 20;
  int pinnedPerMille = 30;
  int picturePerMille = qEnvironmentVariableIntValue("ZELKORA_BENCH_PICTURES");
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

// A screenshot-like picture: a window of flat panels, lines of text and a photo (noise) in it.
// A few dozen variants, made once each.
inline QByteArray samplePicture(int index) {
  static QHash<int, QByteArray> made;
  const int variant = index % 48;
  if (const auto it = made.constFind(variant); it != made.constEnd()) return *it;
  QRandomGenerator random(quint32(variant) + 1000);
  QImage image(800, 500, QImage::Format_RGB32);
  image.fill(QColor::fromHsv(variant * 7 % 360, 30, 245));
  QPainter painter(&image);
  for (int i = 0; i < 14; ++i)
    painter.fillRect(random.bounded(760), random.bounded(470), 40 + random.bounded(300),
                     12 + random.bounded(120),
                     QColor::fromHsv(random.bounded(360), random.bounded(120), 150 + random.bounded(100)));
  painter.setPen(Qt::black);
  for (int line = 0; line < 18; ++line)
    painter.drawText(24, 30 + line * 24, text(random, 40 + random.bounded(40)));
  painter.end();
  for (int y = 300; y < 470; ++y)
    for (int x = 520; x < 760; ++x) image.setPixel(x, y, random.generate() | 0xff000000u);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  made.insert(variant, bytes);
  return bytes;
}

// One row of the mix; `index` decides its kind.
inline StoredClipboardItem makeRow(QRandomGenerator& random, int index, const QDateTime& newest,
                               const Mix& mix = {}) {
  StoredClipboardItem row;
  row.id = QUuid::createUuid();
  row.date = newest.addSecs(-60 * qint64(index));
  row.isPinned = random.bounded(1000) < mix.pinnedPerMille;
  row.sourceApp = QStringLiteral("org.gnome.TextEditor");
  const int kind = random.bounded(1000);
  if (kind < mix.imagePerMille) {
    row.imageData = samplePng(index);
    row.sourceApp = QStringLiteral("org.gnome.Loupe");
  } else if (kind >= 1000 - mix.picturePerMille) {
    row.imageData = samplePicture(index);
    row.sourceApp = QStringLiteral("org.gnome.Screenshot");
  } else if (kind < mix.imagePerMille + mix.filePerMille) {
    row.fileURLStrings = QStringList{QStringLiteral("/tmp/zelkora-bench/file-%1.txt").arg(index)};
    row.sourceApp = QStringLiteral("org.gnome.Nautilus");
  } else {
    row.content = text(random, textBytes(random));
  }
  return row;
}

// Writes `count` rows in transactions of `batch` rows. False (and `error`) when a save failed.
inline bool writeHistory(StoreConnection& context, int count, quint32 seed = 42,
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
