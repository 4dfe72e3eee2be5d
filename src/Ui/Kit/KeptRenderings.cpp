// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/KeptRenderings.h"

#include <sys/stat.h>

#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <cstring>
#include <future>

#include "Base/Paths.h"
#include "Base/SaveFileWriting.h"

namespace {

constexpr quint32 kMagic = 0x5a52454e;  // "ZREN"
constexpr quint32 kFormat = 1;
// A few sizes of each picture are drawn; more than this are not kept, nor pictures larger than a
// large icon.
constexpr qsizetype kMostEntries = 1024;
constexpr int kLargestSide = 256;

int bytesPerPixel(QImage::Format format) { return format == QImage::Format_Alpha8 ? 1 : 4; }

class Store {
 public:
  static Store& shared() {
    static Store store;
    return store;
  }

  std::optional<QImage> find(const QString& key, const QByteArray& digest) {
    load();
    const auto it = m_entries.constFind(key);
    if (it == m_entries.constEnd() || it->digest != digest) return std::nullopt;
    return it->image;
  }

  void keep(const QString& key, const QByteArray& digest, const QImage& image) {
    load();
    if (file().isEmpty() || image.isNull() || image.width() > kLargestSide ||
        image.height() > kLargestSide ||
        (m_entries.size() >= kMostEntries && !m_entries.contains(key)))
      return;
    m_entries.insert(key, {digest, image.format() == QImage::Format_Alpha8
                                       ? image
                                       : image.convertToFormat(
                                             QImage::Format_ARGB32_Premultiplied)});
    m_dirty = true;
    scheduleSave();
  }

  void setFile(const QString& path) {
    waitForWrite();
    ++m_writeRound;
    m_path = path;
    m_pathSet = true;
    m_loaded = false;
    m_dirty = false;
    m_entries.clear();
  }

  QString file() {
    if (!m_pathSet) {
      m_path = QDir(Paths::caches()).filePath(QStringLiteral("renderings.cache"));
      m_pathSet = true;
    }
    return m_path;
  }

  // Writes what is kept now, on the calling thread, once a write under way elsewhere is done.
  bool save() {
    waitForWrite();
    if (!m_dirty || file().isEmpty()) return true;
    if (!write(m_path, m_entries)) return false;
    m_dirty = false;
    return true;
  }

 private:
  struct Entry {
    QByteArray digest;
    QImage image;
  };

  // Writes `entries` to `path` (any thread).
  static bool write(const QString& path, const QHash<QString, Entry>& entries) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return false;
    // Renderings of the history's items: readable by the user only, from the first byte.
    if (::fchmod(out.handle(), 0600) != 0) {
      out.cancelWriting();
      return false;
    }
    QDataStream stream(&out);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << kMagic << kFormat << quint32(entries.size());
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
      const QImage& image = it->image;
      const qsizetype rowBytes = qsizetype(image.width()) * bytesPerPixel(image.format());
      QByteArray pixels;
      pixels.reserve(rowBytes * image.height());
      for (int y = 0; y < image.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
      stream << it.key() << it->digest << qint32(image.format()) << qint32(image.width())
             << qint32(image.height()) << pixels;
    }
    return SaveFileWriting::commitIfComplete(out, stream.status() == QDataStream::Ok);
  }

  // The scheduled write runs on a thread of its own: putting the file on disk waits for the
  // disk to take it, which on a busy one held the main thread for a tenth of a second or more
  // a moment after the start. It writes a copy of the entries (their images are shared, not
  // copied); a rendering kept meanwhile leaves the store to be written again.
  void writeInBackground() {
    waitForWrite();
    if (!m_dirty || file().isEmpty()) return;
    m_dirty = false;
    const QString path = m_path;
    const QHash<QString, Entry> entries = m_entries;
    const quint64 round = ++m_writeRound;
    QCoreApplication* app = QCoreApplication::instance();
    QPointer<QCoreApplication> receiver(app);
    m_writing = std::async(std::launch::async, [this, path, entries, round, receiver] {
      if (write(path, entries)) return;
      // Not written: written again at quit (unless the file changed since).
      if (receiver)
        QMetaObject::invokeMethod(receiver, [this, path, round] {
          if (round == m_writeRound && path == m_path) m_dirty = true;
        }, Qt::QueuedConnection);
    });
  }

  void waitForWrite() {
    if (m_writing.valid()) m_writing.get();
  }

  // A file that is missing, of another format or damaged is left out whole (it is written anew).
  void load() {
    if (m_loaded) return;
    m_loaded = true;
    QFile in(file());
    if (m_path.isEmpty() || !in.open(QIODevice::ReadOnly)) return;
    QDataStream stream(&in);
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0, format = 0, count = 0;
    stream >> magic >> format >> count;
    if (stream.status() != QDataStream::Ok || magic != kMagic || format != kFormat ||
        count > quint32(kMostEntries))
      return;
    QHash<QString, Entry> entries;
    for (quint32 i = 0; i < count; ++i) {
      QString key;
      QByteArray digest, pixels;
      qint32 imageFormat = 0, width = 0, height = 0;
      stream >> key >> digest >> imageFormat >> width >> height >> pixels;
      const auto kind = QImage::Format(imageFormat);
      if (stream.status() != QDataStream::Ok ||
          (kind != QImage::Format_Alpha8 && kind != QImage::Format_ARGB32_Premultiplied) ||
          width < 1 || height < 1 || width > kLargestSide || height > kLargestSide)
        return;
      const qsizetype rowBytes = qsizetype(width) * bytesPerPixel(kind);
      if (pixels.size() != rowBytes * height) return;
      QImage image(width, height, kind);
      for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels.constData() + rowBytes * y, size_t(rowBytes));
      entries.insert(key, {digest, image});
    }
    m_entries = std::move(entries);
  }

  void scheduleSave() {
    QCoreApplication* app = QCoreApplication::instance();
    if (m_saveScheduled || !app) return;
    m_saveScheduled = true;
    // A moment after the first window is drawn, and at quit for what came later.
    QTimer::singleShot(2000, app, [this] {
      m_saveScheduled = false;
      writeInBackground();
    });
    if (!m_quitHooked) {
      m_quitHooked = true;
      QObject::connect(app, &QCoreApplication::aboutToQuit, app, [this] { save(); });
    }
  }

  QHash<QString, Entry> m_entries;
  QString m_path;
  bool m_pathSet = false;
  bool m_loaded = false;
  bool m_dirty = false;
  bool m_saveScheduled = false;
  bool m_quitHooked = false;
  // The write under way on its own thread, if any, and a count of the writes begun.
  std::future<void> m_writing;
  quint64 m_writeRound = 0;
};

}  // namespace

namespace KeptRenderings {

std::optional<QImage> find(const QString& key, const QByteArray& digest) {
  return Store::shared().find(key, digest);
}

void keep(const QString& key, const QByteArray& digest, const QImage& image) {
  Store::shared().keep(key, digest, image);
}

void setFile(const QString& path) { Store::shared().setFile(path); }

QString file() { return Store::shared().file(); }

bool save() { return Store::shared().save(); }

}  // namespace KeptRenderings
