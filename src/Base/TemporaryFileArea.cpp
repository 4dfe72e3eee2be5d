// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/TemporaryFileArea.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QUuid>
#include <cerrno>
#include <cstring>
#include <limits>

#include "Base/Clock.h"
#include "Base/Paths.h"

namespace {

// Closes a file descriptor when it goes out of scope.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() {
    // Descriptor 0 is a valid one, so "none" is -1 and the test is for >= 0.
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  // The source is emptied, or both destructors would close the same descriptor.
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Hands the descriptor to the caller, who must close it. Used where the result of ::close
  // matters, which the destructor ignores.
  int release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }

 private:
  int fd_;
};

// `error` may be null: folderPath and the sweep pass nullptr when they need no message.
void setError(QString* error, const QString& text) {
  if (error) *error = text;
}

// Takes the code as an argument, so a caller can save errno first and clean up before making the
// message.
QString errnoText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// Opens (creating it when missing) the folder `name` inside `parent` as a private folder of ours:
// a link is refused, so is a folder of another owner; a wrong mode is set to 0700.
Fd openPrivateFolder(int parent, const QByteArray& name, QString* error) {
  // EEXIST is the usual case after the first run. What already stands under the name is judged
  // below, on the opened descriptor.
  if (::mkdirat(parent, name.constData(), 0700) != 0 && errno != EEXIST) {
    setError(error,
             QStringLiteral("cannot create %1: %2").arg(QString::fromUtf8(name), errnoText(errno)));
    return Fd();
  }
  // O_NOFOLLOW makes the open fail on a link and O_DIRECTORY on a file. The later checks use this
  // descriptor, not the name, so they hold for the very folder that is returned even if the name
  // is changed meanwhile.
  Fd fd(::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!fd.valid()) {
    setError(error,
             QStringLiteral("refusing %1: %2").arg(QString::fromUtf8(name), errnoText(errno)));
    return Fd();
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    setError(error, QStringLiteral("refusing %1: not a folder").arg(QString::fromUtf8(name)));
    return Fd();
  }
  if (st.st_uid != ::geteuid()) {
    setError(error,
             QStringLiteral("refusing %1: owned by another user").arg(QString::fromUtf8(name)));
    return Fd();
  }
  // The mask 07777 takes in the setuid, setgid and sticky bits too: 0755 and 02700 are both set to
  // 0700, while an exact 0700 needs no call.
  if ((st.st_mode & 07777) != 0700 && ::fchmod(fd.get(), 0700) != 0) {
    setError(error, QStringLiteral("cannot make %1 private: %2")
                        .arg(QString::fromUtf8(name), errnoText(errno)));
    return Fd();
  }
  return fd;
}

// The base has to exist already: it is opened here, not created.
Fd openBase(QString* error) {
  const QString base = TemporaryFileArea::baseDirectory();
  if (base.isEmpty()) {
    setError(error, QStringLiteral("no folder for temporary files"));
    return Fd();
  }
  Fd fd(::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid())
    setError(error, QStringLiteral("cannot open %1: %2").arg(base, errnoText(errno)));
  return fd;
}

// The base descriptor closes on return; the folder opened through it stays usable on its own.
Fd openRoot(QString* error) {
  Fd base = openBase(error);
  if (!base.valid()) return Fd();
  return openPrivateFolder(base.get(), TemporaryFileArea::kRootFolderName, error);
}

// Walks base, root, purpose folder by descriptor, creating the last two when missing. That suits
// writing; removals go through openExistingPurposeFolder, which creates nothing.
Fd openPurposeFolder(TemporaryFileArea::Purpose purpose, QString* error) {
  Fd root = openRoot(error);
  if (!root.valid()) return Fd();
  return openPrivateFolder(root.get(), TemporaryFileArea::subfolderName(purpose).toUtf8(), error);
}

// Removes the regular files last modified before `cutoffMs` and goes down into subfolders, which
// stay even when emptied. `folder` remains the caller's to close.
void sweepFolder(int folder, qint64 cutoffMs, int depth) {
  // Our own layout is two levels deep; a deeper tree is still swept, within reason.
  if (depth > 16) return;
  // fdopendir takes over the descriptor it gets and closedir closes it. Working on a duplicate
  // keeps `folder` open for the fstatat, openat and unlinkat calls below and for the caller.
  const int dupFd = ::dup(folder);
  if (dupFd < 0) return;
  DIR* dir = ::fdopendir(dupFd);
  // On failure fdopendir has not taken the duplicate, so it must be closed here.
  if (!dir) {
    ::close(dupFd);
    return;
  }
  while (dirent* entry = ::readdir(dir)) {
    const char* name = entry->d_name;
    // Without this, "." would send the sweep into the same folder again and ".." into its parent.
    // It also spares the item records.
    if (name[0] == '.') continue;  // hidden, ".", ".."
    struct stat st {};
    // Without following links, `st` describes the link itself, which then fails both type tests
    // below.
    if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (st.st_uid != ::geteuid()) continue;
      // O_NOFOLLOW again, since the name may have become a link after the fstatat above.
      Fd child(::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (child.valid()) sweepFolder(child.get(), cutoffMs, depth + 1);
      continue;
    }
    if (!S_ISREG(st.st_mode)) continue;  // links and special files are left alone
    // Whole milliseconds, the fraction cut off: 12 s and 345678901 ns give 12000 + 345 = 12345.
    const qint64 modifiedMs =
        static_cast<qint64>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    // Strictly older: with a cutoff of 10000, a file of 9999 goes and one of 10000 stays.
    if (modifiedMs < cutoffMs) ::unlinkat(folder, name, 0);
  }
  ::closedir(dir);
}

// The files written through the area by this process: their purpose and name, by size and
// digest of their bytes (removeFilesHolding), and the item they were made of (removeFilesOf).
struct WrittenFile {
  TemporaryFileArea::Purpose purpose;
  QString name;
  size_t digest = 0;
  QUuid item;
};
// Guards writtenFiles, and is also held around each append to and settling of an item record. A
// settle reads the record and then replaces it, so a line appended in between would be lost.
QMutex writtenMutex;
// Keyed by the size in bytes. Several files may share a size, hence a multi-hash.
QMultiHash<qsizetype, WrittenFile> writtenFiles;

// A fast hash with the size beside it: a file taken for another of the same size and hash is
// only a temporary copy removed early.
size_t digestOf(const QByteArray& data) { return qHash(data, size_t(0x5a1c0ffe)); }

// Every purpose, for the erases that look in each folder.
constexpr TemporaryFileArea::Purpose kAllPurposes[] = {
    TemporaryFileArea::Purpose::pasteboardCopy, TemporaryFileArea::Purpose::dragDrop,
    TemporaryFileArea::Purpose::popupPaste,     TemporaryFileArea::Purpose::contextMenu,
    TemporaryFileArea::Purpose::sharedDrag,     TemporaryFileArea::Purpose::cleanShotAnnotate,
    TemporaryFileArea::Purpose::preview,        TemporaryFileArea::Purpose::copyPreviewText,
    TemporaryFileArea::Purpose::mailAttachment,
};

// Each folder keeps, in a hidden file of its own, which item each of its files was made of: one
// line "<item id> <file name>" per file, the later line for a name winning. An erase finds the
// files of an item there also after a restart; the sweeps leave hidden entries alone.
constexpr const char* kItemRecordName = ".items";
// rewriteItemRecord builds the new record under this name and then renames it. The leading dot
// keeps it out of the sweeps.
constexpr const char* kItemRecordDraftName = ".items.new";
// A record larger than this is no record of ours and is not read.
constexpr qint64 kMaxItemRecordBytes = 8 * 1024 * 1024;

struct RecordEntry {
  QUuid item;
  QString name;
};

// Asked of the open descriptor, so the answer holds for the file that is then read or written.
bool isOwnRegularFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

// The record's entries, the lines that are not well formed left out.
QList<RecordEntry> readItemRecord(int folder) {
  // O_NONBLOCK keeps the open from waiting should the name be a pipe; isOwnRegularFile then turns
  // the pipe away.
  Fd fd(::openat(folder, kItemRecordName, O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid() || !isOwnRegularFile(fd.get())) return {};
  QByteArray bytes;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    // A read interrupted by a signal has not reached the end and is tried again.
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    bytes.append(buffer, got);
    // Checked after each piece, so at most one buffer more than the limit is held. The record then
    // counts as empty, and settleItemRecord removes it.
    if (bytes.size() > kMaxItemRecordBytes) return {};
  }
  QList<RecordEntry> entries;
  for (const QByteArray& line : bytes.split('\n')) {
    // The first space ends the id; later ones belong to the name, as in "<id> my picture.png". The
    // empty piece after the last newline has no space and is skipped.
    const qsizetype space = line.indexOf(' ');
    if (space <= 0) continue;
    const QUuid item = QUuid::fromString(QLatin1StringView(line.left(space)));
    const QString name = QString::fromUtf8(line.mid(space + 1));
    // An id that cannot be parsed comes back null. The name is checked again because it was read
    // from disk and may be passed to unlinkat: one with a slash could lead out of the folder.
    if (item.isNull() || !TemporaryFileArea::isAllowedFileName(name)) continue;
    entries.append({item, name});
  }
  return entries;
}

// The newline can end the line because isAllowedFileName refuses control characters, so no
// accepted name contains one.
QByteArray recordLine(const RecordEntry& entry) {
  return entry.item.toByteArray(QUuid::WithoutBraces) + ' ' + entry.name.toUtf8() + '\n';
}

// One write may take only part of the data: of 100 bytes the first call may take 60, and the loop
// goes on with the other 40.
bool writeAll(int fd, const QByteArray& data) {
  const char* bytes = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, bytes, static_cast<size_t>(left));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    left -= written;
  }
  return true;
}

// A failure here is not reported. The file itself is already written, and writtenFiles still knows
// its item for this run.
void appendItemRecord(int folder, const RecordEntry& entry) {
  Fd fd(::openat(folder, kItemRecordName, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                 0600));
  if (fd.valid() && isOwnRegularFile(fd.get())) writeAll(fd.get(), recordLine(entry));
}

// Replaces the record with `entries` (none: no record).
void rewriteItemRecord(int folder, const QList<RecordEntry>& entries) {
  if (entries.isEmpty()) {
    ::unlinkat(folder, kItemRecordName, 0);
    return;
  }
  QByteArray bytes;
  for (const RecordEntry& entry : entries) bytes += recordLine(entry);
  ::unlinkat(folder, kItemRecordDraftName, 0);
  // O_EXCL needs the name to be free, hence the unlink just before: a draft left by an interrupted
  // rewrite would make this open fail.
  Fd fd(::openat(folder, kItemRecordDraftName,
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
  if (!fd.valid()) return;
  // The draft takes the record's place only when writing and closing both succeeded; otherwise it
  // is deleted and the old record stays. The rename replaces the record in one step, so a reader
  // finds the old one or the new one, not a half-written one.
  const bool written = writeAll(fd.get(), bytes);
  if (::close(fd.release()) != 0 || !written ||
      ::renameat(folder, kItemRecordDraftName, folder, kItemRecordName) != 0)
    ::unlinkat(folder, kItemRecordDraftName, 0);
}

bool holdsRegularFile(int folder, const QString& name) {
  struct stat st {};
  return ::fstatat(folder, QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
         S_ISREG(st.st_mode);
}

// Goes through the folder's record: the files of `items` (those the record names as theirs last)
// are removed, and the record keeps only the other files that are still there.
void settleItemRecord(int folder, const QSet<QUuid>& items) {
  // Call with writtenMutex held. With an empty `items` no file is removed, and the record just
  // loses the names that are gone from the folder.
  const QList<RecordEntry> entries = readItemRecord(folder);
  if (entries.isEmpty()) {
    ::unlinkat(folder, kItemRecordName, 0);
    return;
  }
  QHash<QString, QUuid> owner;
  // A later insert replaces the earlier one. After the lines "A x.png" and "B x.png" the file
  // belongs to B, so an erase of A leaves it in place.
  for (const RecordEntry& entry : entries) owner.insert(entry.name, entry.item);
  QList<RecordEntry> kept;
  for (auto it = owner.cbegin(); it != owner.cend(); ++it) {
    if (items.contains(it.value())) {
      const QByteArray name = QFile::encodeName(it.key());
      if (holdsRegularFile(folder, it.key())) ::unlinkat(folder, name.constData(), 0);
    } else if (holdsRegularFile(folder, it.key())) {
      kept.append({it.value(), it.key()});
    }
  }
  // Compared with the lines read, not with the distinct names: three lines for two files still
  // present keep 2 of 3, so the record is rewritten without the repeat. Equal sizes mean nothing
  // was dropped, and the write is saved.
  if (kept.size() != entries.size()) rewriteItemRecord(folder, kept);
}

}  // namespace

// These names are the layout on disk. After a change, removals and item records no longer reach
// files under the old name; only the age sweep, which walks the whole root, still does.
QString TemporaryFileArea::subfolderName(Purpose purpose) {
  switch (purpose) {
    case Purpose::pasteboardCopy:
      return QStringLiteral("PasteboardCopy");
    case Purpose::dragDrop:
      return QStringLiteral("DragDrop");
    case Purpose::popupPaste:
      return QStringLiteral("PopupPaste");
    case Purpose::contextMenu:
      return QStringLiteral("ContextMenu");
    case Purpose::sharedDrag:
      return QStringLiteral("SharedDrag");
    case Purpose::cleanShotAnnotate:
      return QStringLiteral("CleanShotAnnotate");
    case Purpose::preview:
      return QStringLiteral("Preview");
    case Purpose::copyPreviewText:
      return QStringLiteral("CopyPreviewText");
    case Purpose::mailAttachment:
      return QStringLiteral("MailAttachment");
  }
  // Reached only by a value outside the enumeration.
  return QString();
}

bool TemporaryFileArea::makePrivateFolder(const QString& path, QString* error) {
  const QString clean = QDir::cleanPath(path);
  const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
  // Refuses a bare name without a slash, and "/" itself, which has no last part to create.
  // "/run/user/1000/" is cleaned to "/run/user/1000" and splits at 9 into "/run/user" and "1000".
  if (slash < 0 || slash == clean.size() - 1) {
    setError(error, QStringLiteral("not a folder path"));
    return false;
  }
  // For "/name" the part left of the slash is empty, so the root is named outright.
  const QString parentPath = slash == 0 ? QStringLiteral("/") : clean.left(slash);
  Fd parent(::open(QFile::encodeName(parentPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!parent.valid()) {
    setError(error, QStringLiteral("cannot open its parent folder: %1").arg(errnoText(errno)));
    return false;
  }
  return openPrivateFolder(parent.get(), QFile::encodeName(clean.mid(slash + 1)), error).valid();
}

QString TemporaryFileArea::baseDirectory() {
  const QString runtime = Paths::runtimeDir();
  if (!runtime.isEmpty()) return runtime;
  return Paths::caches();
}

QString TemporaryFileArea::privateBaseDirectory(QString* error) {
  const QString base = baseDirectory();
  if (base.isEmpty()) {
    setError(error, QStringLiteral("no folder for temporary files"));
    return QString();
  }
  if (!makePrivateFolder(base, error)) return QString();
  return QDir::cleanPath(base);
}

QString TemporaryFileArea::rootPath() {
  const QString base = baseDirectory();
  if (base.isEmpty()) return QString();
  return QDir(base).filePath(QString::fromLatin1(kRootFolderName));
}

QString TemporaryFileArea::folderPath(Purpose purpose) {
  // Opened for its effect: this creates and checks the folder. The descriptor closes on return and
  // the caller gets just the path.
  Fd folder = openPurposeFolder(purpose, nullptr);
  if (!folder.valid()) return QString();
  return QDir(rootPath()).filePath(subfolderName(purpose));
}

const QStringList& TemporaryFileArea::allowedExtensions() {
  static const QStringList extensions = {
      // images
      QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
      QStringLiteral("tiff"), QStringLiteral("tif"), QStringLiteral("bmp"), QStringLiteral("webp"),
      QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("avif"), QStringLiteral("svg"),
      // documents and text
      QStringLiteral("pdf"), QStringLiteral("txt"), QStringLiteral("rtf"), QStringLiteral("html"),
      QStringLiteral("md"), QStringLiteral("csv"), QStringLiteral("json")};
  return extensions;
}

bool TemporaryFileArea::isAllowedFileName(const QString& fileName) {
  // The limit counts UTF-8 bytes, as file systems commonly do: 130 letters "é" and ".png" are 134
  // characters but 264 bytes, and are refused.
  if (fileName.isEmpty() || fileName.toUtf8().size() > 255) return false;
  if (fileName.startsWith(QLatin1Char('.'))) return false;
  // Two dots are refused anywhere, so "a..b.png" fails too.
  if (fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
      fileName.contains(QChar(u'\0')) || fileName.contains(QStringLiteral("..")))
    return false;
  for (const QChar c : fileName) {
    if (c.category() == QChar::Other_Control) return false;
  }
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0) return false;
  // The comparison is case-sensitive and the list lower-case: "a.png" passes, "a.PNG" does not.
  // "a." has an empty extension and fails as well.
  return allowedExtensions().contains(fileName.mid(dot + 1));
}

std::optional<QString> TemporaryFileArea::writeFile(Purpose purpose, const QString& fileName,
                                                    const QByteArray& data, QString* error,
                                                    const QUuid& item) {
  if (!isAllowedFileName(fileName)) {
    setError(error, QStringLiteral("file name not allowed"));
    return std::nullopt;
  }
  Fd folder = openPurposeFolder(purpose, error);
  if (!folder.valid()) return std::nullopt;
  const QByteArray name = QFile::encodeName(fileName);
  Fd file(::openat(folder.get(), name.constData(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                   purpose == Purpose::mailAttachment ? 0600 : 0666));
  // The messages leave the name out: it is made from the item, and they reach the logs.
  if (!file.valid()) {
    setError(error, QStringLiteral("cannot create the file: %1").arg(errnoText(errno)));
    return std::nullopt;
  }
  const char* bytes = data.constData();
  qsizetype left = data.size();
  while (left > 0) {
    const ssize_t written = ::write(file.get(), bytes, static_cast<size_t>(left));
    if (written < 0) {
      if (errno == EINTR) continue;
      // Saved before the unlink, which may overwrite errno.
      const int code = errno;
      ::unlinkat(folder.get(), name.constData(), 0);
      setError(error, QStringLiteral("cannot write the file: %1").arg(errnoText(code)));
      return std::nullopt;
    }
    bytes += written;
    left -= written;
  }
  // A write error may surface only at the close, so its result is checked and the file removed on
  // failure. Released first, so that the destructor does not close the descriptor a second time.
  if (::close(file.release()) != 0) {
    const int code = errno;
    ::unlinkat(folder.get(), name.constData(), 0);
    setError(error, QStringLiteral("cannot write the file: %1").arg(errnoText(code)));
    return std::nullopt;
  }
  {
    // Computed before taking the lock, since it reads all the data. The file is registered only
    // now, when it is complete; the failed paths above leave no entry behind.
    const size_t digest = digestOf(data);
    QMutexLocker locker(&writtenMutex);
    writtenFiles.insert(data.size(), WrittenFile{purpose, fileName, digest, item});
    // Without an item there is no record line, and after a restart the file can be found only by
    // its folder or its age.
    if (!item.isNull()) appendItemRecord(folder.get(), {item, fileName});
  }
  return QDir(QDir(rootPath()).filePath(subfolderName(purpose))).filePath(fileName);
}

std::optional<QString> TemporaryFileArea::writeNewFile(Purpose purpose, const QString& extension,
                                                       const QByteArray& data, QString* error,
                                                       const QUuid& item) {
  // Lower-cased because writeFile would refuse "PNG". The extension comes without its dot: ".png"
  // would give "<uuid>..png", which is refused.
  const QString name =
      QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1Char('.') + extension.toLower();
  return writeFile(purpose, name, data, error, item);
}

void TemporaryFileArea::cleanupStaleFiles(qint64 ageSeconds) {
  Fd base = openBase(nullptr);
  if (!base.valid()) return;
  // The sweep never creates the area; a missing, linked or foreign root is left alone.
  Fd root(::openat(base.get(), kRootFolderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!root.valid()) return;
  struct stat st {};
  if (::fstat(root.get(), &st) != 0 || st.st_uid != ::geteuid()) return;
  // The age is in seconds, the cutoff in milliseconds: 86400 puts it 86400000 ms before now.
  const qint64 cutoff = Clock::shared().now().toMSecsSinceEpoch() - ageSeconds * 1000;
  sweepFolder(root.get(), cutoff, 0);
  // The files the sweep took (or that went otherwise) are forgotten.
  QMutexLocker locker(&writtenMutex);
  // Must follow the sweep: settling with no items drops the lines whose files are no longer there.
  for (const Purpose purpose : kAllPurposes) {
    Fd folder(::openat(root.get(), subfolderName(purpose).toUtf8().constData(),
                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat own {};
    if (folder.valid() && ::fstat(folder.get(), &own) == 0 && own.st_uid == ::geteuid())
      settleItemRecord(folder.get(), {});
  }
  // Also keeps holdsWrittenFileOfSize from answering for files that are gone.
  writtenFiles.removeIf([&](const auto& entry) {
    const QString path = QDir(QDir(rootPath()).filePath(subfolderName(entry.value().purpose)))
                             .filePath(entry.value().name);
    struct stat file {};
    return ::lstat(QFile::encodeName(path).constData(), &file) != 0;
  });
}

namespace {

// The purpose's folder when it exists and is ours; it is never created for a removal.
Fd openExistingPurposeFolder(TemporaryFileArea::Purpose purpose) {
  Fd base = openBase(nullptr);
  if (!base.valid()) return Fd();
  Fd root(::openat(base.get(), TemporaryFileArea::kRootFolderName,
                   O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!root.valid()) return Fd();
  Fd folder(::openat(root.get(), TemporaryFileArea::subfolderName(purpose).toUtf8().constData(),
                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!folder.valid() || ::fstat(folder.get(), &st) != 0 || st.st_uid != ::geteuid()) return Fd();
  return folder;
}

}  // namespace

bool TemporaryFileArea::removeFile(Purpose purpose, const QString& fileName) {
  // Keeps the removal inside the folder: a name with a slash or ".." does not get as far as
  // unlinkat.
  if (!isAllowedFileName(fileName)) return false;
  Fd folder = openExistingPurposeFolder(purpose);
  if (!folder.valid()) return false;
  const QByteArray name = QFile::encodeName(fileName);
  struct stat st {};
  if (::fstatat(folder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(st.st_mode))
    return false;
  return ::unlinkat(folder.get(), name.constData(), 0) == 0;
}

bool TemporaryFileArea::holdsWrittenFileOfSize(qsizetype size) {
  QMutexLocker locker(&writtenMutex);
  return writtenFiles.contains(size);
}

void TemporaryFileArea::removeFilesHolding(const QList<QByteArray>& contents) {
  // Entries are collected and forgotten under the lock; the files are deleted after it is
  // released.
  QList<WrittenFile> doomed;
  {
    QMutexLocker locker(&writtenMutex);
    if (writtenFiles.isEmpty()) return;
    for (const QByteArray& content : contents) {
      // The size is compared first because hashing reads the whole content. Empty contents are
      // passed over, so empty files are not removed here.
      if (content.isEmpty() || !writtenFiles.contains(content.size())) continue;
      const size_t digest = digestOf(content);
      // Entries of one size lie next to each other, so the loop ends where the key changes.
      // Erasing already yields the next entry, hence no increment in that branch.
      for (auto it = writtenFiles.find(content.size());
           it != writtenFiles.end() && it.key() == content.size();) {
        if (it->digest == digest) {
          doomed.append(*it);
          it = writtenFiles.erase(it);
        } else {
          ++it;
        }
      }
    }
  }
  // (A file removed or swept meanwhile is simply not there any more.)
  for (const WrittenFile& file : doomed) removeFile(file.purpose, file.name);
}

void TemporaryFileArea::removeFilesOf(const QList<QUuid>& items) {
  QSet<QUuid> wanted(items.cbegin(), items.cend());
  // Files written without an item carry the null id; left in the set, it would match all of them.
  wanted.remove(QUuid());
  if (wanted.isEmpty()) return;
  QList<WrittenFile> doomed;
  // Held until the records are settled, so that no writeFile can add a line while a record is
  // being replaced.
  QMutexLocker locker(&writtenMutex);
  // The predicate also copies each matching entry to `doomed` before it is dropped.
  writtenFiles.removeIf([&](const auto& entry) {
    if (!wanted.contains(entry.value().item)) return false;
    doomed.append(entry.value());
    return true;
  });
  // The folders' records know the files of earlier runs too.
  for (const Purpose purpose : kAllPurposes) {
    Fd folder = openExistingPurposeFolder(purpose);
    if (folder.valid()) settleItemRecord(folder.get(), wanted);
  }
  locker.unlock();
  // Most of these may already be gone through the records, and removeFile's false is ignored. This
  // pass catches files whose record line could not be written.
  for (const WrittenFile& file : doomed) removeFile(file.purpose, file.name);
}

void TemporaryFileArea::removeFiles(Purpose purpose) {
  {
    QMutexLocker locker(&writtenMutex);
    // Forgotten first, so this happens even when the folder does not exist.
    writtenFiles.removeIf([purpose](const auto& entry) { return entry.value().purpose == purpose; });
  }
  Fd folder = openExistingPurposeFolder(purpose);
  if (!folder.valid()) return;
  // Everything older than the end of time: every regular file of the folder.
  sweepFolder(folder.get(), std::numeric_limits<qint64>::max(), 0);
  // Taken only now, as the sweep touches no shared state. Settling drops the lines of the swept
  // files and, when none is left, the record itself.
  QMutexLocker locker(&writtenMutex);
  settleItemRecord(folder.get(), {});
}
