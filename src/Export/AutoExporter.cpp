// SPDX-License-Identifier: GPL-3.0-or-later
#include "Export/AutoExporter.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QFile>
#include <QImageWriter>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>

#include "Base/Clock.h"
#include "Base/CopiedFile.h"
#include "Base/Dispatch.h"
#include "Base/FileBookmark.h"
#include "Base/Paths.h"
#include "Base/SHA256Digest.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugConfig.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "Vault/HistoryGate.h"

namespace {

// A copied file is streamed into the folder, so its size needs no cap.
constexpr qint64 kAnySize = std::numeric_limits<qint64>::max();

template <class Compose>
void log(Compose&& compose) {
  DebugLog::debug(DebugConfig::LogType::clipboard,
                  [&] { return QStringLiteral("[AutoExporter] ") + compose(); });
}

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A file as the log names it: by its kind and the length of its name, never by the name or its
// folder.
QString fileText(const QString& path) { return LogText::file(QUrl::fromLocalFile(path)); }

QByteArray encodedPath(const QString& path) { return QFile::encodeName(path); }

// A name that can stand inside a folder without reaching out of it.
bool isPlainFileName(const QString& name) {
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

// The extension of a file name (after the last dot, not for a leading dot), and the name
// without it.
QString extensionOf(const QString& name) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0 || dot == name.size() - 1) return {};
  return name.mid(dot + 1);
}
QString baseNameOf(const QString& name) {
  const QString extension = extensionOf(name);
  return extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
}

// A file of the item's image format as an extension: letters and digits only, else "png".
QString imageExtension(const std::optional<QString>& format) {
  if (!format || format->isEmpty() || format->size() > 16) return QStringLiteral("png");
  for (QChar c : *format)
    if (!(c.isLetterOrNumber() && c.unicode() < 128)) return QStringLiteral("png");
  return *format;
}

QString timestamp() {
  return Clock::shared().now().toLocalTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

// The names of the hidden temporary files the exporter writes into a folder where it cannot
// write a file without a name: ".zelkora-export-" and six characters.
constexpr char kStagingPrefix[] = ".zelkora-export-";

// A file being written: a file without a name in the target folder, which gets its final name
// only once complete, and never over an existing entry. A process that dies meanwhile leaves
// nothing in the folder. Where the file system has no nameless files, a hidden temporary file
// stands in (see kStagingPrefix; removeStaleStagingFiles clears those a killed process left).
class StagedFile {
 public:
  explicit StagedFile(const QString& folder) {
    const QByteArray path = encodedPath(folder);
    m_fd = ::open(path.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (m_fd >= 0) return;
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
      m_error = errno;
      return;
    }
    QByteArray pattern = path + '/' + kStagingPrefix + "XXXXXX";
    m_fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (m_fd < 0) {
      m_error = errno;
      return;
    }
    m_path = pattern;
  }
  ~StagedFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_path.isEmpty()) ::unlink(m_path.constData());
  }
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  bool isOpen() const { return m_fd >= 0; }
  int error() const { return m_error; }

  bool write(const char* data, qint64 size) {
    while (size > 0) {
      const ssize_t written = ::write(m_fd, data, size_t(size));
      if (written < 0) {
        if (errno == EINTR) continue;
        m_error = errno;
        return false;
      }
      data += written;
      size -= written;
    }
    return true;
  }

  // Flushes the bytes and gives the file its mode.
  bool finish(mode_t mode) {
    if (::fchmod(m_fd, mode) != 0 || ::fdatasync(m_fd) != 0) {
      m_error = errno;
      return false;
    }
    return true;
  }

  // Gives the file the name `destination`. Fails with EEXIST when something is there already.
  bool placeAt(const QString& destination) {
    const QByteArray target = encodedPath(destination);
    int result = 0;
    if (m_path.isEmpty()) {
      // A link never replaces anything.
      const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
      result = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(),
                        AT_SYMLINK_FOLLOW);
    } else {
      result = ::renameat2(AT_FDCWD, m_path.constData(), AT_FDCWD, target.constData(),
                           RENAME_NOREPLACE);
      if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // File systems without the no-replace rename: a hard link never replaces either.
        result = ::link(m_path.constData(), target.constData());
        if (result == 0) ::unlink(m_path.constData());
      }
    }
    if (result != 0) {
      m_error = errno;
      return false;
    }
    m_path.clear();
    return true;
  }

 private:
  int m_fd = -1;
  int m_error = 0;
  QByteArray m_path;  // the stand-in's name; empty for a file without a name
};

// Removes the hidden temporary files of earlier exports that a killed process left in `folder`
// (the exporter's queue is the only writer of such files, and runs one job at a time).
void removeStaleStagingFiles(const QString& folder) {
  DIR* directory = ::opendir(encodedPath(folder).constData());
  if (!directory) return;
  const int fd = ::dirfd(directory);
  const size_t prefixLength = std::strlen(kStagingPrefix);
  while (const dirent* entry = ::readdir(directory)) {
    if (std::strncmp(entry->d_name, kStagingPrefix, prefixLength) != 0 ||
        std::strlen(entry->d_name) != prefixLength + 6)
      continue;
    struct stat info {};
    if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid())
      continue;
    ::unlinkat(fd, entry->d_name, 0);
  }
  ::closedir(directory);
}

mode_t creationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

struct FolderAccess {
  QString path;
  ~FolderAccess() {
    if (!path.isEmpty()) FileBookmark::stopAccessing(path);
  }
};

// The files the exporter wrote, by folder, name and file identity (device and inode): the
// cleanup deletes only these, never a file that merely carries the prefix. Kept in the program's
// own folder, written whole through a temporary file (mode 0600). Used on the exporter's queue.
namespace ExportLedger {

struct Entry {
  QString folder;
  QString name;
  quint64 device = 0;
  quint64 inode = 0;
  // The file's birth time (its change time where the file system keeps none), in nanoseconds:
  // an inode number can be reused at once by a new file of the same name.
  qint64 stamp = 0;
};

QString path() { return Paths::productFolder() + QStringLiteral("/autoexport-files.tsv"); }

QList<Entry> read() {
  QList<Entry> entries;
  QFile file(path());
  if (!file.open(QIODevice::ReadOnly)) return entries;
  while (!file.atEnd()) {
    const QList<QByteArray> fields = file.readLine().trimmed().split('\t');
    if (fields.size() != 5) continue;
    Entry entry{QString::fromUtf8(QByteArray::fromBase64(fields[0])),
                QString::fromUtf8(QByteArray::fromBase64(fields[1])), fields[2].toULongLong(),
                fields[3].toULongLong(), fields[4].toLongLong()};
    if (!entry.folder.isEmpty() && !entry.name.isEmpty()) entries.append(entry);
  }
  return entries;
}

void write(const QList<Entry>& entries) {
  QDir().mkpath(Paths::productFolder());
  QByteArray bytes;
  for (const Entry& e : entries)
    bytes += e.folder.toUtf8().toBase64() + '\t' + e.name.toUtf8().toBase64() + '\t' +
             QByteArray::number(e.device) + '\t' + QByteArray::number(e.inode) + '\t' +
             QByteArray::number(e.stamp) + '\n';
  const QByteArray target = QFile::encodeName(path());
  QByteArray staging = target + ".XXXXXX";
  const int fd = ::mkostemp(staging.data(), O_CLOEXEC);
  if (fd < 0) return;
  bool ok = true;
  qint64 done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += n;
  }
  ok = ok && ::fsync(fd) == 0;
  ::close(fd);
  if (!ok || ::rename(staging.constData(), target.constData()) != 0) ::unlink(staging.constData());
}

// The identity of the regular file `folder`/`name` (not following a link), or nothing.
struct Identity {
  quint64 device = 0;
  quint64 inode = 0;
  qint64 stamp = 0;
};
std::optional<Identity> identity(const QString& folder, const QString& name) {
  struct statx info {};
  if (::statx(AT_FDCWD, encodedPath(folder + QLatin1Char('/') + name).constData(),
              AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_INO | STATX_BTIME | STATX_CTIME, &info) != 0 ||
      !S_ISREG(info.stx_mode))
    return std::nullopt;
  const statx_timestamp& time = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_ctime;
  return Identity{(quint64(info.stx_dev_major) << 32) | info.stx_dev_minor, info.stx_ino,
                  qint64(time.tv_sec) * 1000000000 + time.tv_nsec};
}

bool isCurrent(const Entry& entry) {
  const auto id = identity(entry.folder, entry.name);
  return id && id->device == entry.device && id->inode == entry.inode && id->stamp == entry.stamp;
}

void record(const QString& folder, const QString& name) {
  const auto id = identity(folder, name);
  if (!id) return;
  QList<Entry> entries = read();
  // A long list sheds the files that are gone or were replaced.
  if (entries.size() > 5000)
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Entry& e) { return !isCurrent(e); }),
                  entries.end());
  entries.append({folder, name, id->device, id->inode, id->stamp});
  write(entries);
}

}  // namespace ExportLedger

AutoExporter::FolderPanelPresenter& folderPanelPresenter() {
  static AutoExporter::FolderPanelPresenter presenter;
  return presenter;
}

// The failure reporter: installed and called on the main thread.
AutoExporter::FailureReporter& failureReporter() {
  static AutoExporter::FailureReporter reporter;
  return reporter;
}

// The same failure is told again only after this long (a full disk fails every copy).
constexpr qint64 kFailureQuietMs = 10 * 60 * 1000;

std::atomic<AutoExporter*> sharedExporter{nullptr};

}  // namespace

struct AutoExporter::Core {
  QMutex hashCacheLock;
  QSet<QString> recentExportHashes;
  // When each failure was last told (monotonic milliseconds), and the folders whose left-over
  // temporary files were removed in this process; guarded by hashCacheLock.
  QHash<QString, qint64> toldFailures;
  QSet<QString> sweptFolders;

  // Logs the failure and tells the user (through the installed reporter, on the main thread),
  // unless the same was told a moment ago. The user's message may name the folder and the file;
  // the log's line, `logLine` when given, must not.
  void fail(const QString& message, const QString& logLine = QString()) {
    log([&] { return logLine.isEmpty() ? message : logLine; });
    const qint64 now = Clock::shared().monotonicMs();
    {
      QMutexLocker locker(&hashCacheLock);
      const auto told = toldFailures.constFind(message);
      if (told != toldFailures.cend() && now - *told < kFailureQuietMs) return;
      toldFailures.insert(message, now);
    }
    Dispatch::mainAsync([message] {
      if (const FailureReporter& report = failureReporter()) report(message);
    });
  }

  // Once per folder and process, before the first file goes into it.
  void sweepOnce(const QString& folder) {
    {
      QMutexLocker locker(&hashCacheLock);
      if (sweptFolders.contains(folder)) return;
      sweptFolders.insert(folder);
    }
    removeStaleStagingFiles(folder);
  }

  static bool deduplicationEnabled() {
    return Settings::autoExportEnableDeduplication.get();
  }

  bool isRecentlyExported(const QString& digest) {
    QMutexLocker locker(&hashCacheLock);
    return recentExportHashes.contains(digest);
  }

  void recordExportHash(const QString& digest) {
    if (!deduplicationEnabled()) return;
    QMutexLocker locker(&hashCacheLock);
    recentExportHashes.insert(digest);
    if (recentExportHashes.size() > maxHashCacheSize)
      recentExportHashes.erase(recentExportHashes.begin());
  }

  // The export folder with access started and its left-over temporary files removed, or
  // nothing (the user is told why).
  std::optional<QString> resolveExportFolder() {
    QString why;
    std::optional<QString> folder = resolveBookmarkedFolder(&why);
    if (!folder) {
      fail(QCoreApplication::translate(
               "AutoExporter",
               "The export folder cannot be used: %1. Choose it again in Settings, Import/Export.")
               .arg(QCoreApplication::translate("AutoExporter", why.toUtf8().constData())),
           QStringLiteral("The export folder cannot be used: ") + why +
               QStringLiteral(". Choose it again in Settings, Import/Export."));
      return std::nullopt;
    }
    sweepOnce(*folder);
    return folder;
  }

  // The folder of the bookmark setting with access started, or nothing (`why` says why).
  static std::optional<QString> resolveBookmarkedFolder(QString* why) {
    const QByteArray bookmark = Settings::autoExportFolderBookmark.get();
    if (bookmark.isEmpty()) {
      *why = QString::fromUtf8(QT_TRANSLATE_NOOP("AutoExporter", "no folder is chosen"));
      return std::nullopt;
    }
    QString error;
    const std::optional<FileBookmark::Resolution> resolution =
        FileBookmark::resolve(bookmark, &error);
    if (!resolution) {
      *why = error.isEmpty()
                 ? QString::fromUtf8(QT_TRANSLATE_NOOP("AutoExporter", "it cannot be found"))
                 : error;
      return std::nullopt;
    }
    if (resolution->isStale) {
      *why = QString::fromUtf8(QT_TRANSLATE_NOOP("AutoExporter", "it was moved or replaced"));
      return std::nullopt;
    }
    if (!FileBookmark::startAccessing(resolution->path)) {
      *why = QString::fromUtf8(QT_TRANSLATE_NOOP("AutoExporter", "it cannot be opened"));
      return std::nullopt;
    }
    return resolution->path;
  }

  void exportImage(const QImage& image) {
    QByteArray png;
    if (!image.isNull()) {
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      QImageWriter writer(&buffer, "png");
      if (!writer.write(image)) png.clear();
    }
    if (png.isEmpty()) {
      fail(QCoreApplication::translate("AutoExporter", "A copied image could not be saved as PNG."),
           QStringLiteral("A copied image could not be saved as PNG."));
      return;
    }
    exportImageData(png, QStringLiteral("png"));
  }

  void exportImageData(const QByteArray& data, const QString& extension) {
    const QString digest = SHA256Digest::hexDigestOf(data);
    if (deduplicationEnabled() && isRecentlyExported(digest)) {
      log([] { return QStringLiteral("Skipping duplicate image"); });
      return;
    }
    const std::optional<QString> folder = resolveExportFolder();
    if (!folder) return;
    FolderAccess access{*folder};

    StagedFile staged(*folder);
    bool written = staged.isOpen() && staged.write(data.constData(), data.size()) &&
                   staged.finish(creationMode());
    QString destination;
    if (written) {
      // Names are unique to the second; a second image of the same second gets "_2", "_3", ...
      const QString name = generateFilename(extension);
      const QString base = baseNameOf(name), suffix = extensionOf(name);
      written = false;
      for (int attempt = 1; attempt <= 1000; ++attempt) {
        const QString candidate =
            attempt == 1
                ? name
                : base + QLatin1Char('_') + QString::number(attempt) + QLatin1Char('.') + suffix;
        destination = *folder + QLatin1Char('/') + candidate;
        if (staged.placeAt(destination)) {
          written = true;
          break;
        }
        if (staged.error() != EEXIST) break;
      }
    }
    if (!written) {
      fail(QCoreApplication::translate("AutoExporter",
                                       "A copied image could not be saved into %1: %2")
               .arg(*folder, errnoText(staged.error())),
           QStringLiteral("A copied image could not be saved into the export folder: ") +
               errnoText(staged.error()));
      return;
    }
    ExportLedger::record(*folder, destination.section(QLatin1Char('/'), -1));
    log([&] {
      return QStringLiteral("Exported an image into the export folder: ") + fileText(destination);
    });
    recordExportHash(digest);
    cleanupOldFiles(*folder);
  }

  // The SHA-256 of a file's bytes, read in pieces.
  static std::optional<QString> fileDigest(const QString& path) {
    const std::unique_ptr<QFile> file = CopiedFile::open(path, kAnySize);
    if (!file) return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(file.get())) return std::nullopt;
    return SHA256Digest::hexString(hash.result());
  }

  void exportFile(const QUrl& source) {
    const QString sourcePath = source.isLocalFile() ? source.toLocalFile() : QString();
    const bool accessing = !sourcePath.isEmpty() && FileBookmark::startAccessing(sourcePath);
    exportFileAt(sourcePath.isEmpty() ? source.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)
                                      : sourcePath,
                 !sourcePath.isEmpty());
    if (accessing) FileBookmark::stopAccessing(sourcePath);
  }

  void exportFileAt(const QString& sourcePath, bool isLocal) {
    struct stat info {};
    if (!isLocal || ::stat(encodedPath(sourcePath).constData(), &info) != 0) {
      log([&] { return QStringLiteral("Source file does not exist: ") + fileText(sourcePath); });
      return;
    }
    // The copied-file rules of capture: nothing of a hidden folder of the home, of a pseudo
    // file system, no FIFO or device, no private file with several names.
    CopiedFile::Status status;
    if (!CopiedFile::check(sourcePath, kAnySize, &status)) {
      log([&] {
        return QStringLiteral("Not exporting ") + fileText(sourcePath) + QStringLiteral(": ") +
               CopiedFile::describe(status);
      });
      return;
    }
    const QString sourceName = sourcePath.section(QLatin1Char('/'), -1);
    if (deduplicationEnabled()) {
      const std::optional<QString> digest = fileDigest(sourcePath);
      if (digest && isRecentlyExported(*digest)) {
        log([&] { return QStringLiteral("Skipping duplicate file: ") + fileText(sourceName); });
        return;
      }
    }
    const std::optional<QString> folder = resolveExportFolder();
    if (!folder) return;
    FolderAccess access{*folder};

    QString destination;
    QString failure;
    // What the log says of the failure, when `failure` names the file.
    QString loggedFailure;
    std::optional<QString> copiedDigest;
    if (!isPlainFileName(sourceName)) {
      failure = QCoreApplication::translate(
                    "AutoExporter", "The file name \"%1\" cannot be used in the export folder")
                    .arg(sourceName);
      loggedFailure = QStringLiteral("its name cannot be used in the export folder");
    } else {
      // Opened under the same rules again: the check above may have seen another file.
      const std::unique_ptr<QFile> opened = CopiedFile::open(sourcePath, kAnySize, &status);
      StagedFile staged(*folder);
      QCryptographicHash hash(QCryptographicHash::Sha256);
      bool ok = staged.isOpen();
      int error = staged.error();
      if (ok && !opened) {
        ok = false;
        failure = CopiedFile::describe(status);
      }
      if (ok && ::fstat(opened->handle(), &info) != 0) {
        ok = false;
        failure = errnoText(errno);
      }
      QByteArray chunk;
      while (ok && !opened->atEnd()) {
        chunk = opened->read(1 << 20);
        if (chunk.isEmpty() && opened->error() != QFileDevice::NoError) {
          ok = false;
          failure = opened->errorString();
          break;
        }
        hash.addData(chunk);
        ok = staged.write(chunk.constData(), chunk.size());
      }
      ok = ok && staged.finish(info.st_mode & 07777 & ~mode_t(S_ISUID | S_ISGID));
      if (ok) {
        destination = *folder + QLatin1Char('/') + sourceName;
        ok = staged.placeAt(destination);
        if (!ok && staged.error() == EEXIST) {
          // One more name; when that is taken too the copy fails.
          const QString extension = extensionOf(sourceName);
          destination = *folder + QLatin1Char('/') + baseNameOf(sourceName) + QLatin1Char('_') +
                        timestamp() +
                        (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
          ok = staged.placeAt(destination);
        }
      }
      if (ok)
        copiedDigest = SHA256Digest::hexString(hash.result());
      else if (failure.isEmpty())
        failure = errnoText(staged.error() ? staged.error() : error);
    }
    if (!copiedDigest) {
      fail(QCoreApplication::translate("AutoExporter",
                                       "The copied file %1 could not be saved into %2: %3")
               .arg(sourceName, *folder, failure),
           QStringLiteral("A copied file %1 could not be saved into the export folder: %2")
               .arg(fileText(sourceName), loggedFailure.isEmpty() ? failure : loggedFailure));
      return;
    }
    ExportLedger::record(*folder, destination.section(QLatin1Char('/'), -1));
    log([&] {
      return QStringLiteral("Exported a file into the export folder: ") + fileText(destination);
    });
    recordExportHash(*copiedDigest);
    cleanupOldFiles(*folder);
  }

  // Keeps at most autoExportMaxFiles of the files the exporter wrote into the folder (its
  // ledger: a file of the user's that happens to carry the prefix is never touched), oldest
  // removed first.
  static void cleanupOldFiles(const QString& folder) {
    const qint64 maximum = Settings::autoExportMaxFiles.get();
    if (maximum <= 0) return;
    struct Entry {
      QString name;
      bool hasBirthTime = false;
      qint64 seconds = 0;
      qint64 nanoseconds = 0;
    };
    std::vector<Entry> entries;
    QList<ExportLedger::Entry> ledger = ExportLedger::read();
    QList<ExportLedger::Entry> kept;
    for (const ExportLedger::Entry& written : ledger) {
      if (written.folder != folder) {
        kept.append(written);
        continue;
      }
      if (!ExportLedger::isCurrent(written)) continue;  // gone, or replaced by someone else
      kept.append(written);
      struct statx info {};
      if (::statx(AT_FDCWD, encodedPath(folder + QLatin1Char('/') + written.name).constData(),
                  AT_SYMLINK_NOFOLLOW, STATX_TYPE | STATX_BTIME, &info) != 0)
        continue;
      Entry entry{written.name};
      if (info.stx_mask & STATX_BTIME) {
        entry.hasBirthTime = true;
        entry.seconds = info.stx_btime.tv_sec;
        entry.nanoseconds = info.stx_btime.tv_nsec;
      }
      entries.push_back(entry);
    }
    if (kept.size() != ledger.size()) ExportLedger::write(kept);
    if (qint64(entries.size()) <= maximum) return;

    // Oldest first; an entry without a creation date counts as the distant past.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.hasBirthTime != b.hasBirthTime) return !a.hasBirthTime;
      if (a.seconds != b.seconds) return a.seconds < b.seconds;
      if (a.nanoseconds != b.nanoseconds) return a.nanoseconds < b.nanoseconds;
      return a.name < b.name;
    });
    const qint64 excess = qint64(entries.size()) - maximum;
    for (qint64 i = 0; i < excess; ++i) {
      const QString& name = entries[size_t(i)].name;
      if (::unlink(encodedPath(folder + QLatin1Char('/') + name).constData()) == 0) {
        kept.erase(std::remove_if(kept.begin(), kept.end(),
                                  [&](const ExportLedger::Entry& e) {
                                    return e.folder == folder && e.name == name;
                                  }),
                   kept.end());
        log([&] {
          return QStringLiteral("Deleted old file ") + LogText::file(QUrl::fromLocalFile(name));
        });
      } else {
        const int error = errno;
        log([&] { return QStringLiteral("Failed to delete old file: ") + errnoText(error); });
      }
    }
    ExportLedger::write(kept);
    log([&] {
      return QStringLiteral("Cleaned up ") + QString::number(excess) +
             QStringLiteral(" old file(s), ") + QString::number(maximum) +
             QStringLiteral(" remaining");
    });
  }
};

AutoExporter& AutoExporter::shared() {
  // Never destroyed: a job may still be running when the program ends.
  static AutoExporter* instance = [] {
    auto* exporter = new AutoExporter();
    sharedExporter.store(exporter, std::memory_order_release);
    return exporter;
  }();
  return *instance;
}

void AutoExporter::resetShared() {
  if (AutoExporter* exporter = sharedExporter.load(std::memory_order_acquire)) {
    exporter->waitUntilIdle();
    // (Exports held for an unlock are forgotten with it.)
    exporter->m_gateContext = std::make_unique<QObject>();
    QMutexLocker locker(&exporter->m_core->hashCacheLock);
    exporter->m_core->recentExportHashes.clear();
    exporter->m_core->toldFailures.clear();
    exporter->m_core->sweptFolders.clear();
  }
  setFolderPanelPresenter({});
  setFailureReporter({});
}

AutoExporter::AutoExporter()
    : m_core(std::make_shared<Core>()),
      m_queue(std::make_unique<DispatchQueue>(kQueueLabel)),
      m_gateContext(std::make_unique<QObject>()) {}

AutoExporter::~AutoExporter() {
  m_gateContext.reset();
  m_core.reset();
  m_queue.reset();  // waits for the job that runs; the others find no exporter
}

QString AutoExporter::caseName(ExportableContentType type) {
  switch (type) {
    case ExportableContentType::clipboardImage:
      return QStringLiteral("clipboardImage");
    case ExportableContentType::file:
      return QStringLiteral("file");
  }
  return {};
}

std::optional<AutoExporter::ExportableContentType> AutoExporter::detectContentType(
    const ClipboardItem& item) const {
  if (item.fileURL()) return ExportableContentType::file;
  if (item.fileURLs() && !item.fileURLs()->isEmpty()) return ExportableContentType::file;
  if (item.originalImageData()) return ExportableContentType::clipboardImage;
  if (item.isImage()) return ExportableContentType::clipboardImage;
  return std::nullopt;
}

void AutoExporter::exportIfEnabled(const ClipboardItemPtr& item) {
  if (!item || !Settings::autoExportEnabled.get()) return;
  // A locked history writes nothing out of itself: the item waits, in memory, for the next
  // unlock and is exported then (as the settings are at that time).
  if (!HistoryGate::shared().isOpen()) {
    log([] { return QStringLiteral("History locked - export held until it is unlocked"); });
    HistoryGate::shared().whenOpen(
        m_gateContext.get(), [this, item] { exportIfEnabled(item); }, HistoryGate::Ask::afterUnlock);
    return;
  }
  const std::optional<ExportableContentType> type = detectContentType(*item);
  if (!type) {
    log([] { return QStringLiteral("No exportable content type detected"); });
    return;
  }
  const Settings::Setting<bool>& typeSwitch = *type == ExportableContentType::file
                                                  ? Settings::autoExportFiles
                                                  : Settings::autoExportClipboardImages;
  if (!typeSwitch.get()) {
    log([&] {
      return QStringLiteral("Content type ") + caseName(*type) +
             QStringLiteral(" not enabled for export");
    });
    return;
  }
  // Password managers' content is never written out in the clear.
  if (item->isConcealed()) {
    log([] { return QStringLiteral("Skipping concealed content"); });
    return;
  }

  std::weak_ptr<Core> weak = m_core;
  if (*type == ExportableContentType::file) {
    const QList<QUrl> sources = item->fileURL() ? QList<QUrl>{*item->fileURL()} : *item->fileURLs();
    for (const QUrl& source : sources)
      m_queue->async([weak, source] {
        if (std::shared_ptr<Core> core = weak.lock()) core->exportFile(source);
      });
    return;
  }
  if (const std::optional<QByteArray>& data = item->originalImageData()) {
    const QString extension = imageExtension(item->originalImageFormat());
    m_queue->async([weak, bytes = *data, extension] {
      if (std::shared_ptr<Core> core = weak.lock()) core->exportImageData(bytes, extension);
    });
    return;
  }
  const QImage image = item->image();
  if (image.isNull()) return;
  m_queue->async([weak, image] {
    if (std::shared_ptr<Core> core = weak.lock()) core->exportImage(image);
  });
}

QString AutoExporter::filenamePrefix() {
  QString prefix = Settings::autoExportFilenamePrefix.get();
  prefix.replace(QLatin1Char('/'), QLatin1Char('_'));
  prefix.replace(QChar(0), QLatin1Char('_'));
  return prefix;
}

QString AutoExporter::generateFilename(const QString& extension) {
  QString lower = extension.toLower();
  if (lower == QLatin1String("jpeg")) lower = QStringLiteral("jpg");
  if (lower == QLatin1String("heif")) lower = QStringLiteral("heic");
  lower.replace(QLatin1Char('/'), QLatin1Char('_'));
  return filenamePrefix() + QLatin1Char('_') + timestamp() + QLatin1Char('.') + lower;
}

void AutoExporter::setFailureReporter(FailureReporter reporter) {
  failureReporter() = std::move(reporter);
}

void AutoExporter::setFolderPanelPresenter(FolderPanelPresenter presenter) {
  folderPanelPresenter() = std::move(presenter);
}

void AutoExporter::selectExportFolder(std::function<void(bool)> completion) {
  FolderPanel panel;
  panel.title = QCoreApplication::translate("AutoExporter", "Select Export Folder");
  panel.message = QCoreApplication::translate(
      "AutoExporter", "Choose a folder where copied content will be automatically saved");
  panel.startDirectory = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
  const FolderPanelPresenter& presenter = folderPanelPresenter();
  if (!presenter) {
    if (completion) completion(false);
    return;
  }
  presenter(panel, [this, completion](std::optional<QString> folder) {
    const bool stored = setExportFolder(folder);
    if (completion) completion(stored);
  });
}

bool AutoExporter::setExportFolder(const std::optional<QString>& folderPath) {
  if (!folderPath || folderPath->isEmpty()) return false;
  const QString path = QDir(*folderPath).absolutePath();
  QString error;
  const std::optional<QByteArray> bookmark = FileBookmark::create(path, &error);
  if (!bookmark) {
    log([&] { return QStringLiteral("Failed to create bookmark: ") + error; });
    return false;
  }
  // The path first: one longer than the setting holds is refused, and the folder stays as it was.
  if (!Settings::autoExportFolderPath.set(path)) {
    log([] { return QStringLiteral("Export folder path is too long to keep"); });
    return false;
  }
  Settings::autoExportFolderBookmark.set(*bookmark);
  log([] { return QStringLiteral("Export folder set"); });
  return true;
}

void AutoExporter::waitUntilIdle() { m_queue->waitUntilIdle(); }
