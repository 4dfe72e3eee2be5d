// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Shelves/FileShelf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QMimeDatabase>
#include <QPointer>
#include <QSaveFile>
#include <QThreadPool>

#include "Base/Dispatch.h"
#include "Base/FileBookmark.h"
#include "Base/Paths.h"
#include "Base/SaveFileWriting.h"
#include "Base/TemporaryFileArea.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/LogText.h"
#include "Items/ThumbnailCache.h"
#include "Ui/Shelves/ShelfTemporaryFiles.h"

namespace {

// Keeps a list of file URLs and a matching list of pictures, and mirrors the files into the active
// one of several named boards. Adding or removing a file changes both lists, emits signals and
// then runs syncActiveShelfBoard(), which copies temporary files into the board's folder, rewrites
// the board's file list and saves it. Switching boards goes the other way: the old board is
// synced, the active id changes, and restoreActiveShelfBoard() rebuilds the lists, with pictures
// following from a worker thread. Deletions first pass path tests against the temporary and boards
// folders. Saving has no effect until loadShelfBoards() has set m_defaults.
constexpr int kPictureSide = 512;

QString upperUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

QString localPath(const QUrl& url) { return url.isLocalFile() ? url.toLocalFile() : url.path(); }

// `path` lies strictly inside `folder` once both are cleaned ("/tmp/../home" and "/tmpx" do not).
bool isInside(const QString& path, const QString& folder) {
  if (path.isEmpty() || folder.isEmpty()) return false;
  const QString cleanFolder = QDir::cleanPath(folder);
  // cleanPath() works on the text alone and follows no links, which is why
  // isDeletableTempShelfFile() compares canonical folders as well. The added slash also makes the
  // folder itself fail the test.
  return QDir::cleanPath(path).startsWith(cleanFolder + QLatin1Char('/'));
}

// A name that can only ever be one entry of a folder.
QString safeFileName(const QString& name, const QString& fallback) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
      name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
    return fallback;
  return name;
}

std::optional<QByteArray> bookmarkOf(const QString& path) { return FileBookmark::create(path); }

}  // namespace

FileShelf::Locations FileShelf::Locations::standard() {
  return {ShelfTemporaryFiles::directory(),
          QDir(Paths::applicationSupport())
              .filePath(QString::fromLatin1(Paths::kProductFolderName) +
                        QStringLiteral("/FileShelfBoards"))};
}

FileShelf::FileShelf(QObject* parent) : QObject(parent), m_locations(Locations::standard()) {}

FileShelf::~FileShelf() {
  // Every URL in m_scopedURLs had a successful startAccessing(), so each one needs its matching
  // stop before the set goes away.
  for (const QUrl& url : std::as_const(m_scopedURLs)) FileBookmark::stopAccessing(localPath(url));
}

// Nothing on disk is moved. Files already written under the previous folders no longer pass the
// path tests, so they are then neither copied into a board nor deleted by the shelf.
void FileShelf::setLocations(Locations locations) { m_locations = std::move(locations); }

void FileShelf::setShelfItems(QList<QUrl> items) {
  // An equal list is dropped without a signal. A new one replaces the URLs only: the pictures are
  // left as they are and the board is not synced, so the caller has to do both where needed.
  if (items == m_items) return;
  m_items = std::move(items);
  emit shelfItemsChanged();
}

void FileShelf::setShelfImages(QList<QImage> images) {
  m_images = std::move(images);
  emit shelfImagesChanged();
}

void FileShelf::setShelfTextContent(std::optional<QString> text) {
  if (text == m_text) return;
  m_text = std::move(text);
  emit shelfTextContentChanged();
}

// Pictures do not count, since they stand for the files. Three files and a text give 4.
int FileShelf::shelfEntryCount() const {
  return static_cast<int>(m_items.size()) + (m_text ? 1 : 0);
}

void FileShelf::handOut(const QList<QUrl>& urls) {
  if (m_convertedTextFileURL && urls.contains(*m_convertedTextFileURL))
    m_convertedTextFileURL.reset();
}

// ---- Removal -------------------------------------------------------------------------------

void FileShelf::releaseShelfURL(const QUrl& url) {
  // Callers have taken the URL out of the list already. The converted text reference is dropped
  // first so that it cannot outlive its file's place on the shelf, and access ends before the file
  // may be deleted. The two deletions cover different folders; a file in neither stays on disk.
  if (m_convertedTextFileURL && *m_convertedTextFileURL == url) m_convertedTextFileURL.reset();
  stopAccessingShelfURL(url);
  deleteTempShelfFiles(url);
  removeBoardFileCopy(url);
}

void FileShelf::finishRemoval(bool resizeWhenLeft) {
  // Both lists have to be empty. A picture left without a file still counts as content, so the
  // text is kept and the layout signal is sent instead.
  if (m_items.isEmpty() && m_images.isEmpty()) {
    DebugLog::console(QStringLiteral("❌ [REMOVE] Shelf empty, clearing cached fallback values"));
    setShelfTextContent(std::nullopt);
    emit shelfEmptiedByRemoval();
    return;
  }
  if (resizeWhenLeft) emit shelfLayoutChanged();
}

bool FileShelf::removeTopShelfItem() {
  if (m_items.isEmpty()) {
    DebugLog::console(QStringLiteral("❌ [REMOVE] Nothing to remove - shelf is empty"));
    return false;
  }
  DebugLog::console(QStringLiteral("🧪 [REMOVE] removeTopShelfItem() start - shelfItems=%1, "
                                   "shelfImages=%2")
                        .arg(m_items.size())
                        .arg(m_images.size()));
  const QUrl url = m_items.takeLast();
  DebugLog::console(QStringLiteral("❌ [REMOVE] Removed top item: ") + LogText::file(url));
  releaseShelfURL(url);
  if (!m_images.isEmpty()) m_images.removeLast();
  emit shelfItemsChanged();
  emit shelfImagesChanged();
  // The item is already out of m_items, so the board written here no longer names the deleted
  // file. It also means that the board is saved before finishRemoval() tells listeners that the
  // shelf is empty.
  syncActiveShelfBoard();
  DebugLog::console(QStringLiteral("❌ [REMOVE] Remaining items: %1").arg(m_items.size()));
  finishRemoval(true);
  return true;
}

bool FileShelf::removeShelfItem(int index) {
  if (index < 0 || index >= m_items.size()) {
    DebugLog::console(QStringLiteral("❌ [REMOVE] Index %1 out of bounds (count: %2)")
                          .arg(index)
                          .arg(m_items.size()));
    return false;
  }
  const QUrl url = m_items.takeAt(index);
  DebugLog::console(
      QStringLiteral("❌ [REMOVE] Removed item %1: %2").arg(index).arg(LogText::file(url)));
  releaseShelfURL(url);
  // The picture list can be shorter than the file list, because setShelfImages() sets it
  // independently. With 3 files and 2 pictures, removing index 2 leaves the pictures untouched.
  if (index < m_images.size()) m_images.removeAt(index);
  emit shelfItemsChanged();
  emit shelfImagesChanged();
  syncActiveShelfBoard();
  finishRemoval(true);
  return true;
}

void FileShelf::clearAllShelfItems() {
  if (m_items.isEmpty() && m_images.isEmpty()) return;
  for (const QUrl& url : std::as_const(m_items)) {
    stopAccessingShelfURL(url);
    deleteTempShelfFiles(url);
    removeBoardFileCopy(url);
  }
  // This has to come before syncActiveShelfBoard(), which overwrites the board's file list with
  // the emptied shelf. After that, copies named only in the board could no longer be found for
  // deletion.
  removeActiveBoardFileCopies();
  m_items.clear();
  m_images.clear();
  m_convertedTextFileURL.reset();
  emit shelfItemsChanged();
  emit shelfImagesChanged();
  setShelfTextContent(std::nullopt);
  syncActiveShelfBoard();
  emit shelfLayoutChanged();
}

void FileShelf::preserveShelfTempFilesForDetach() {
  // The work is done on a copy of the list, so m_items changes in one step at the end and
  // listeners never see it half converted.
  QList<QUrl> items = m_items;
  QString folder;
  for (qsizetype i = 0; i < items.size(); ++i) {
    const QUrl url = items.at(i);
    if (!url.isLocalFile()) continue;
    const QString source = url.toLocalFile();
    const QString name = QFileInfo(source).fileName();
    if (!isInside(source, m_locations.temporaryDirectory)) continue;
    // Files already named "detached_" do not match, so a second call leaves earlier results where
    // they are.
    if (!name.startsWith(QLatin1String("shelf_")) &&
        !name.startsWith(QLatin1String("clipboard_image_")))
      continue;
    if (!QFileInfo(source).isFile()) continue;
    auto fail = [&](const QString& error) {
      DebugLog::console(
          QStringLiteral("🗂️ [DETACHED SHELF] Failed to preserve temp shelf file ") +
          LogText::file(QUrl::fromLocalFile(source)) + QStringLiteral(": ") + error);
    };
    // The folder is created when the first file qualifies, so a shelf without temporary files
    // leaves no empty folder behind. Later files of the same call share it; if creating it failed,
    // the next file tries again under a new UUID.
    if (folder.isEmpty()) {
      const QString candidate = QDir(detachedFolder()).filePath(upperUuid());
      QString error;
      if (!makeDetachedFolder(candidate, &error)) {
        fail(QStringLiteral("cannot create its folder: ") + error);
        continue;
      }
      folder = candidate;
    }
    const QString destination = QDir(folder).filePath(QStringLiteral("detached_") + name);
    if (QFileInfo::exists(destination)) QFile::remove(destination);
    // The copy keeps the source's owner-only mode.
    if (!QFile::copy(source, destination)) {
      fail(QStringLiteral("cannot copy it into its folder"));
      continue;
    }
    // Reached only after a successful copy. A file that could not be copied keeps both its old URL
    // and its source, so the shelf entry still points at something.
    items[i] = QUrl::fromLocalFile(destination);
    QFile::remove(source);
  }
  m_items = std::move(items);
  emit shelfItemsChanged();
}

// ---- Temporary files -----------------------------------------------------------------------

bool FileShelf::isDeletableTempShelfFile(const QUrl& url, const QString& temporaryDirectory) {
  if (!url.isLocalFile()) return false;
  const QString path = QDir::cleanPath(url.toLocalFile());
  if (!isInside(path, temporaryDirectory)) return false;
  // The folder the file lies in must really be inside the temporary folder: a link planted there
  // (a "Zelkora_DetachedShelf" pointing at the user's files) must not lead the deletion out.
  const QString realTemp = QFileInfo(temporaryDirectory).canonicalFilePath();
  // The parent folder is resolved, not the file: removing a file that is itself a link takes away
  // the link and leaves its target alone. canonicalFilePath() is empty for a path that does not
  // exist.
  const QString realParent = QFileInfo(QFileInfo(path).path()).canonicalFilePath();
  // (A folder that does not exist holds nothing to delete; the name rule alone answers for it.)
  if (!realTemp.isEmpty() && !realParent.isEmpty() && realParent != realTemp &&
      !isInside(realParent, realTemp))
    return false;
  // The slashes on both sides demand a whole folder name, so the detached folder itself does not
  // match. This rule is what lets dropped pictures, texts and "Dropped Data" files be deleted, as
  // their names carry none of the prefixes below.
  if (path.contains(QLatin1Char('/') + kDetachedFolderName + QLatin1Char('/'))) return true;
  const QString name = QFileInfo(path).fileName();
  return name.startsWith(QLatin1String("shelf_")) ||
         name.startsWith(QLatin1String("clipboard_image_")) ||
         name.startsWith(QLatin1String("detached_"));
}

void FileShelf::deleteTempShelfFiles(const QUrl& url) const {
  if (!isDeletableTempShelfFile(url, m_locations.temporaryDirectory)) return;
  const QString name = LogText::file(url);
  QFile file(url.toLocalFile());
  if (file.remove())
    DebugLog::console(QStringLiteral("🗑️ [CLEANUP] Deleted temp file: ") + name);
  else
    DebugLog::console(QStringLiteral("🗑️ [CLEANUP] Failed to delete temp file: ") + name +
                      QStringLiteral(" - ") + file.errorString());
}

bool FileShelf::isBoardFileCopy(const QUrl& url) const {
  return url.isLocalFile() && isInside(url.toLocalFile(), m_locations.boardsRoot);
}

void FileShelf::removeBoardFileCopy(const QUrl& url) const {
  if (isBoardFileCopy(url)) QFile::remove(url.toLocalFile());
}

void FileShelf::removeActiveBoardFileCopies() const {
  const auto board = activeShelfBoard();
  if (!board) return;
  for (const FileShelfBoardFile& file : board->files)
    removeBoardFileCopy(QUrl::fromLocalFile(file.path));
}

QString FileShelf::detachedFolder() const {
  return QDir(m_locations.temporaryDirectory).filePath(kDetachedFolderName);
}

bool FileShelf::makeDetachedFolder(const QString& folder, QString* error) const {
  // The detached folder, and the folder of one detach inside it, are private folders of ours: a
  // folder of that name another user made first in a shared temporary folder is refused.
  const QString root = detachedFolder();
  // The outer folder has to exist and be accepted first, because `folder` may lie inside it. If it
  // is refused, the inner one is not attempted.
  if (!TemporaryFileArea::makePrivateFolder(root, error)) return false;
  return folder == root || TemporaryFileArea::makePrivateFolder(folder, error);
}

bool FileShelf::isInTemporaryDirectory(const QString& path) const {
  return isInside(path, m_locations.temporaryDirectory);
}

// ---- Boards --------------------------------------------------------------------------------

UserDefaults* FileShelf::defaults() const { return m_defaults; }

std::optional<FileShelfBoard> FileShelf::activeShelfBoard() const {
  // The result is a copy of the board. Callers that want to change a board look it up again in
  // m_boards by id, as restoreActiveShelfBoard() does.
  if (!m_activeBoardID) return std::nullopt;
  for (const FileShelfBoard& board : m_boards)
    if (board.id == *m_activeBoardID) return board;
  return std::nullopt;
}

void FileShelf::setActiveBoardID(std::optional<QUuid> id) {
  if (id == m_activeBoardID) return;
  m_activeBoardID = id;
  emit activeShelfBoardIDChanged();
}

void FileShelf::loadShelfBoards(UserDefaults* defaults) {
  // The pointer is kept for all later saves and is not deleted by the shelf, so a store passed in
  // has to outlive it or at least its last save.
  m_defaults = defaults ? defaults : &UserDefaults::standard();
  std::optional<QList<FileShelfBoard>> stored;
  const QVariant value = m_defaults->value(kBoardsKey);
  // The list is accepted as bytes or as a string, which is turned into UTF-8 first. A value of
  // another type leaves `stored` empty and leads to the default board.
  if (value.typeId() == QMetaType::QByteArray)
    stored = FileShelfBoard::decodeList(value.toByteArray());
  else if (value.typeId() == QMetaType::QString)
    stored = FileShelfBoard::decodeList(value.toString().toUtf8());
  // From here on there is at least one board, which the first() call below needs.
  // deleteShelfBoard() keeps to the same rule by emptying the last board instead of removing it.
  if (stored && !stored->isEmpty())
    m_boards = std::move(*stored);
  else
    m_boards = {FileShelfBoard{QUuid::createUuid(), tr("Default"), {}}};
  emit shelfBoardsChanged();

  std::optional<QUuid> active;
  const QUuid storedID = QUuid::fromString(m_defaults->stringForKey(kActiveBoardKey));
  // Text that is missing or is not a UUID parses to a null id, which is never taken as a match.
  // With no match, the first board becomes active.
  for (const FileShelfBoard& board : std::as_const(m_boards))
    if (!storedID.isNull() && board.id == storedID) active = storedID;
  setActiveBoardID(active ? active : std::optional<QUuid>(m_boards.first().id));
  restoreActiveShelfBoard();
}

void FileShelf::saveShelfBoards() {
  if (!m_defaults) return;
  m_defaults->set(kBoardsKey, FileShelfBoard::encodeList(m_boards));
  if (m_activeBoardID)
    m_defaults->set(kActiveBoardKey, m_activeBoardID->toString(QUuid::WithoutBraces).toUpper());
  else
    m_defaults->remove(kActiveBoardKey);
}

QString FileShelf::shelfBoardFolder(const QUuid& id) const {
  return QDir(m_locations.boardsRoot).filePath(id.toString(QUuid::WithoutBraces).toUpper());
}

QString FileShelf::uniqueBoardFilePath(const QString& folder, const QString& name) {
  const QDir dir(folder);
  const QString first = dir.filePath(name);
  // exists() follows links and reports false for one whose target is gone, so the link test is
  // needed to treat that name as taken too.
  if (!QFileInfo::exists(first) && !QFileInfo(first).isSymLink()) return first;
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  // A dot at the start or the end does not begin an extension. If taken, "photo.png" becomes
  // "photo 2.png" and "a.tar.gz" becomes "a.tar 2.gz", while ".profile" becomes ".profile 2" and
  // "notes." becomes "notes. 2".
  const bool hasExtension = dot > 0 && dot < name.size() - 1;
  const QString stem = hasExtension ? name.left(dot) : name;
  const QString extension = hasExtension ? name.mid(dot) : QString();
  for (int n = 2;; ++n) {
    const QString candidate = dir.filePath(stem + QStringLiteral(" %1").arg(n) + extension);
    if (!QFileInfo::exists(candidate) && !QFileInfo(candidate).isSymLink()) return candidate;
  }
}

std::optional<QUrl> FileShelf::persistedShelfFileURL(const QUrl& url, const QUuid& boardID) {
  const QString source = localPath(url);
  // Three results are possible: the same URL when no copy is needed, the copy's URL, or nothing
  // when copying failed. The temporary source is left in place after a copy.
  if (!url.isLocalFile() || !isInTemporaryDirectory(source)) return url;
  const QString name =
      safeFileName(QFileInfo(source).fileName(), QStringLiteral("Shelf File"));
  const QString folder = shelfBoardFolder(boardID);
  QString error;
  if (!QDir().mkpath(folder)) {
    error = QStringLiteral("cannot create ") + folder;
  } else {
    const QString destination = uniqueBoardFilePath(folder, name);
    QFile file(source);
    if (file.copy(destination)) return QUrl::fromLocalFile(destination);
    error = file.errorString();
  }
  DebugLog::console(QStringLiteral("🗂️ [SHELF BOARD] Failed to persist file ") +
                    LogText::file(QUrl::fromLocalFile(source)) + QStringLiteral(": ") + error);
  return std::nullopt;
}

void FileShelf::syncActiveShelfBoard() {
  if (!m_activeBoardID) return;
  const auto boardIt = std::find_if(m_boards.begin(), m_boards.end(), [&](const auto& board) {
    return board.id == *m_activeBoardID;
  });
  if (boardIt == m_boards.end()) return;
  const QUuid boardID = boardIt->id;

  QList<FileShelfBoardFile> files;
  bool replaced = false;
  for (qsizetype i = 0; i < m_items.size(); ++i) {
    const QUrl url = m_items.at(i);
    // A failed copy falls back to the temporary URL, so the file stays on the shelf and in the
    // board, and the next sync tries again. Once replaced by a copy outside the temporary folder,
    // an entry is not copied again.
    const QUrl kept = persistedShelfFileURL(url, boardID).value_or(url);
    const QString path = localPath(kept);
    files.append(FileShelfBoardFile{path, bookmarkOf(path)});
    if (kept != url) {
      m_items[i] = kept;
      replaced = true;
    }
  }
  // The board list may have changed while copying (never today, but keep to the id).
  for (FileShelfBoard& board : m_boards)
    if (board.id == boardID) board.files = files;
  if (replaced) emit shelfItemsChanged();
  saveShelfBoards();
  emit shelfBoardsChanged();
}

std::optional<FileShelf::Resolved> FileShelf::resolveShelfBoardFile(
    const FileShelfBoardFile& file) {
  // The bookmark is tried before the stored path, and the path it resolves to may differ from the
  // stored one. The path is the fallback when there is no bookmark, it does not resolve, or its
  // file is gone.
  if (file.bookmarkData) {
    if (auto resolution = FileBookmark::resolve(*file.bookmarkData);
        resolution && QFileInfo::exists(resolution->path)) {
      const QUrl url = QUrl::fromLocalFile(resolution->path);
      // Access is started once per URL, even if the board lists a file twice, because each URL in
      // the set gets a single stop later.
      if (!m_scopedURLs.contains(url) && FileBookmark::startAccessing(resolution->path))
        m_scopedURLs.insert(url);
      Resolved result{url, std::nullopt};
      // A stale bookmark still gave a usable path, so the file is shown either way. If no new
      // bookmark can be made, updatedFile stays empty and the caller keeps the old entry.
      if (resolution->isStale) {
        if (auto bookmark = bookmarkOf(resolution->path))
          result.updatedFile = FileShelfBoardFile{resolution->path, bookmark};
      }
      return result;
    }
  }
  if (!file.path.isEmpty() && QFileInfo::exists(file.path))
    return Resolved{QUrl::fromLocalFile(file.path), std::nullopt};
  return std::nullopt;
}

void FileShelf::restoreActiveShelfBoard() {
  // This must precede the resolving below, which starts access for the new board's files; done
  // later, it would end that access as well.
  stopAccessingAllShelfURLs();
  const auto board = activeShelfBoard();
  if (!board) {
    m_items.clear();
    m_images.clear();
    emit shelfItemsChanged();
    emit shelfImagesChanged();
    return;
  }
  QList<QUrl> urls;
  QList<FileShelfBoardFile> files;
  bool changed = false;
  for (const FileShelfBoardFile& file : board->files) {
    auto resolved = resolveShelfBoardFile(file);
    if (!resolved) {
      changed = true;
      continue;
    }
    urls.append(resolved->url);
    if (resolved->updatedFile) changed = true;
    files.append(resolved->updatedFile.value_or(file));
  }
  // The board is written back only when an entry was dropped or its bookmark renewed. Since
  // `board` is a copy, the stored one is found again by its id.
  if (changed) {
    for (FileShelfBoard& stored : m_boards)
      if (stored.id == board->id) stored.files = files;
    saveShelfBoards();
    emit shelfBoardsChanged();
  }
  m_items = urls;
  emit shelfItemsChanged();
  // Until their pictures are read (off the main thread) the files have empty placeholders.
  m_images = QList<QImage>(urls.size());
  emit shelfImagesChanged();
  loadShelfPictures(urls);
}

void FileShelf::loadShelfPictures(const QList<QUrl>& urls) {
  if (urls.isEmpty()) return;
  // The guarded pointer is merely carried through the worker and is tested and used back on the
  // main thread, so a shelf destroyed in the meantime is skipped.
  QPointer<FileShelf> self(this);
  QThreadPool::globalInstance()->start([self, urls] {
    // The decoded pictures of the image files; the desktop's icons of the others are looked up
    // on the main thread.
    QHash<QUrl, QImage> pictures;
    for (const QUrl& url : urls)
      if (isImageFileURL(url))
        pictures.insert(url, ThumbnailCache::thumbnailFromImageSource(url.toLocalFile(),
                                                                      kPictureSide));
    Dispatch::mainAsync([self, urls, pictures] {
      if (self) self->fillShelfPictures(urls, pictures);
    });
  });
}

void FileShelf::fillShelfPictures(const QList<QUrl>& urls, const QHash<QUrl, QImage>& pictures) {
  // The shelf may have changed meanwhile: only the placeholders of files still there are filled.
  bool changed = false;
  for (qsizetype i = 0; i < m_items.size() && i < m_images.size(); ++i) {
    const QUrl& url = m_items.at(i);
    // A picture that is already set is not overwritten, so a late result from an earlier load does
    // no harm. Files outside this request keep their placeholders for the load that asked for
    // them.
    if (!m_images.at(i).isNull() || !urls.contains(url)) continue;
    const QImage picture = pictures.value(url);
    // An image that could not be read and a file that is no image both come out of the hash as
    // null, and both get the icon.
    m_images[i] = picture.isNull() ? ThumbnailCache::fileIcon(url, 128) : picture;
    changed = true;
  }
  if (changed) emit shelfImagesChanged();
}

void FileShelf::selectShelfBoard(const QUuid& id) {
  if (m_activeBoardID == id) return;
  // This has to run while m_activeBoardID still names the old board; afterwards the shelf's files
  // would be written into the new one. It comes before the existence test, so an unknown id saves
  // the current board and changes nothing else.
  syncActiveShelfBoard();
  const bool exists =
      std::any_of(m_boards.cbegin(), m_boards.cend(), [&](const auto& b) { return b.id == id; });
  if (!exists) return;
  setActiveBoardID(id);
  if (m_defaults)
    m_defaults->set(kActiveBoardKey, id.toString(QUuid::WithoutBraces).toUpper());
  restoreActiveShelfBoard();
}

void FileShelf::createShelfBoard(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return;
  syncActiveShelfBoard();
  FileShelfBoard board{QUuid::createUuid(), uniqueShelfBoardName(trimmed, std::nullopt), {}};
  // The board is in the list before its id becomes active, so a listener to
  // activeShelfBoardIDChanged() can already look it up.
  m_boards.append(board);
  emit shelfBoardsChanged();
  setActiveBoardID(board.id);
  stopAccessingAllShelfURLs();
  // The lists are emptied directly and not through clearAllShelfItems(), which would delete the
  // files that the previous board still refers to.
  m_items.clear();
  m_images.clear();
  emit shelfItemsChanged();
  emit shelfImagesChanged();
  saveShelfBoards();
}

void FileShelf::renameShelfBoard(const QUuid& id, const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return;
  for (FileShelfBoard& board : m_boards) {
    if (board.id != id) continue;
    // The board's own name is excluded from the comparison. Otherwise, changing "work" to "Work"
    // would clash with itself and give "Work 2".
    board.name = uniqueShelfBoardName(trimmed, id);
    saveShelfBoards();
    emit shelfBoardsChanged();
    return;
  }
}

void FileShelf::deleteShelfBoard(const QUuid& id) {
  const auto found =
      std::find_if(m_boards.cbegin(), m_boards.cend(), [&](const auto& b) { return b.id == id; });
  if (m_boards.size() < 2) {
    clearAllShelfItems();
    for (FileShelfBoard& board : m_boards)
      if (board.id == id) board.files.clear();
    saveShelfBoards();
    emit shelfBoardsChanged();
    return;
  }
  // Copies are deleted before the board is removed, because the removal invalidates `found` and
  // takes the list of paths with it. Files outside the boards folder are left alone.
  if (found != m_boards.cend())
    for (const FileShelfBoardFile& file : found->files)
      removeBoardFileCopy(QUrl::fromLocalFile(file.path));
  m_boards.removeIf([&](const FileShelfBoard& board) { return board.id == id; });
  emit shelfBoardsChanged();
  // Deleting an inactive board leaves the shelf as it is. For the active one there is no sync
  // first, since the shelf's contents belonged to the board that has just gone.
  if (m_activeBoardID == id) {
    setActiveBoardID(m_boards.first().id);
    restoreActiveShelfBoard();
  }
  saveShelfBoards();
}

QString FileShelf::uniqueShelfBoardName(const QString& base,
                                        const std::optional<QUuid>& except) const {
  // Names are compared in lower case, but the given spelling is kept. With "Work" and "work 2"
  // present, "WORK" becomes "WORK 3".
  QSet<QString> taken;
  for (const FileShelfBoard& board : m_boards)
    if (!except || board.id != *except) taken.insert(board.name.toLower());
  if (!taken.contains(base.toLower())) return base;
  for (int n = 2;; ++n) {
    const QString candidate = base + QStringLiteral(" %1").arg(n);
    if (!taken.contains(candidate.toLower())) return candidate;
  }
}

void FileShelf::stopAccessingShelfURL(const QUrl& url) {
  // remove() is true only for a URL in the set, so files whose access was never started get no
  // stop call.
  if (m_scopedURLs.remove(url)) FileBookmark::stopAccessing(localPath(url));
}

void FileShelf::stopAccessingAllShelfURLs() {
  for (const QUrl& url : std::as_const(m_scopedURLs)) FileBookmark::stopAccessing(localPath(url));
  m_scopedURLs.clear();
}

// ---- Drop intake ---------------------------------------------------------------------------

void FileShelf::handleShelfDrop(const QMimeData& data) {
  // The first kind of content present decides, in the order URLs, picture, text, anything else. A
  // link dragged with its title as text is therefore taken as a URL, and its text is not shelved a
  // second time.
  if (data.hasUrls()) {
    for (const QUrl& url : data.urls())
      if (url.isValid()) addDroppedURLToShelf(url);
    return;
  }
  if (data.hasImage()) {
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (!image.isNull()) addDroppedImageToShelf(image);
    return;
  }
  if (data.hasText()) {
    addDroppedTextToShelf(data.text());
    return;
  }
  const QStringList formats = data.formats();
  if (formats.isEmpty()) return;
  if (auto url = writeDroppedDataFile(data.data(formats.first()), formats.first()))
    addFileToShelf(*url);
}

void FileShelf::addFileToShelf(const QUrl& url) {
  const QUrl fileURL = url.isLocalFile() ? url : QUrl::fromLocalFile(url.path());
  // A file already on the shelf is ignored without signals. Otherwise the URL and its picture are
  // appended together, so that the same index serves both lists.
  if (m_items.contains(fileURL)) return;
  m_items.append(fileURL);
  m_images.append(shelfPicture(fileURL));
  emit shelfItemsChanged();
  emit shelfImagesChanged();
  // For a temporary file this may replace the URL just appended by that of the board's copy, so
  // `fileURL` need not be in m_items afterwards.
  syncActiveShelfBoard();
  emit shelfLayoutChanged();
}

void FileShelf::addDroppedURLToShelf(const QUrl& url) {
  if (url.isLocalFile())
    addFileToShelf(url);
  else
    addDroppedTextToShelf(url.toString(QUrl::FullyEncoded));
}

void FileShelf::addDroppedTextToShelf(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return;
  if (auto url = writeDroppedTextFile(trimmed)) addFileToShelf(*url);
}

void FileShelf::addDroppedImageToShelf(const QImage& image) {
  if (auto url = writeDroppedImageFile(image)) addFileToShelf(*url);
}

std::optional<QUrl> FileShelf::writeDroppedImageFile(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  const QString folder = detachedFolder();
  const QString path = QDir(folder).filePath(QStringLiteral("dropped_image_") +
                                             upperUuid().left(8) + QStringLiteral(".png"));
  QFile file(path);
  // The order matters: the folder must be ours before a file is made in it. NewOnly makes the open
  // fail if the name exists, so an existing file is never overwritten.
  if (!makeDetachedFolder(folder) ||
      !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ShelfTemporaryFiles::kOwnerOnly) ||
      !image.save(&file, "PNG")) {
    // The file has no error of its own when the folder was refused or the PNG could not be
    // encoded, hence the general wording for that case.
    DebugLog::console(QStringLiteral("🖼️ [DETACHED SHELF] Failed to create image file: ") +
                      (file.error() == QFileDevice::NoError ? QStringLiteral("cannot write it")
                                                            : file.errorString()));
    // An open file is one that this call created, so the partial picture can be removed. If
    // opening failed, whatever has that name is not ours to delete.
    if (file.isOpen()) file.remove();
    return std::nullopt;
  }
  file.close();
  return QUrl::fromLocalFile(path);
}

std::optional<QUrl> FileShelf::writeDroppedTextFile(const QString& text) {
  const QString folder = detachedFolder();
  const QString path = QDir(folder).filePath(droppedTextFileName(text));
  // QSaveFile writes under another name and takes the final one on commit, so a partly written
  // text does not appear at `path`.
  QSaveFile file(path);
  QString error;
  if (!makeDetachedFolder(folder, &error))
    error = QStringLiteral("cannot create its folder: ") + error;
  else if (!file.open(QIODevice::WriteOnly))
    error = file.errorString();
  else
    SaveFileWriting::writeAndCommit(file, text.toUtf8(), &error);
  if (!error.isEmpty()) {
    DebugLog::console(QStringLiteral("📄 [DETACHED SHELF] Failed to create text file: ") +
                      (error.isEmpty() ? QStringLiteral("cannot write it") : error));
    return std::nullopt;
  }
  return QUrl::fromLocalFile(path);
}

std::optional<QUrl> FileShelf::writeDroppedDataFile(const QByteArray& data,
                                                    const QString& mimeType) {
  // The file name is fixed apart from its suffix, so each drop gets a folder of its own to keep
  // two of them apart.
  const QString folder = QDir(detachedFolder()).filePath(upperUuid());
  // A type the database does not know has no suffix: "application/pdf" gives "Dropped Data.pdf",
  // an unknown type plain "Dropped Data".
  const QString suffix = QMimeDatabase().mimeTypeForName(mimeType).preferredSuffix();
  const QString name = QStringLiteral("Dropped Data") +
                       (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
  const QString path = QDir(folder).filePath(safeFileName(name, QStringLiteral("Dropped Data")));
  QFile file(path);
  // A short write counts as failure as well, and the incomplete file is removed below.
  if (!makeDetachedFolder(folder) ||
      !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, ShelfTemporaryFiles::kOwnerOnly) ||
      file.write(data) != data.size()) {
    if (file.isOpen()) file.remove();
    return std::nullopt;
  }
  file.close();
  return QUrl::fromLocalFile(path);
}

QString FileShelf::droppedTextFileName(const QString& text) {
  QStringList pieces;
  QString current;
  for (const QChar c : text) {
    // Combining marks stay with their letter, and everything else ends a run. "Hello, world! 42"
    // gives "Hello world 42", and "don't" gives the two runs "don" and "t".
    if (c.isLetterOrNumber() || c.isMark()) {
      current.append(c);
    } else if (!current.isEmpty()) {
      pieces.append(current);
      current.clear();
      // `current` has just been cleared, so after this break the line below the loop adds no sixth
      // piece. That line is for text that ends inside a run.
      if (pieces.size() == 5) break;
    }
  }
  if (!current.isEmpty() && pieces.size() < 5) pieces.append(current);
  QString stem = pieces.isEmpty() ? QStringLiteral("Dropped Text") : pieces.join(QLatin1Char(' '));
  // The cut may fall in the middle of a word. The whole name is at most 48 + 1 + 8 + 4 = 61
  // characters long.
  stem = stem.left(48);
  return stem + QLatin1Char('_') + upperUuid().left(8) + QStringLiteral(".txt");
}

bool FileShelf::isImageFileURL(const QUrl& url) {
  if (!url.isLocalFile()) return false;
  const QFileInfo info(url.toLocalFile());
  if (!info.exists() || info.isDir()) return false;
  static const QMimeDatabase database;
  // MatchExtension goes by the name and does not read the contents. A text named "a.png" therefore
  // counts as an image here, which is why callers check for a null picture and fall back to the
  // icon.
  const QMimeType type = database.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
  return type.isValid() && type.name().startsWith(QLatin1String("image/"));
}

// The image is decoded at once on the calling thread, unlike in loadShelfPictures(), so adding a
// large picture waits for its thumbnail.
QImage FileShelf::shelfPicture(const QUrl& url, int iconSide) {
  if (isImageFileURL(url)) {
    QImage image = ThumbnailCache::thumbnailFromImageSource(url.toLocalFile(), kPictureSide);
    if (!image.isNull()) return image;
  }
  return ThumbnailCache::fileIcon(url, iconSide);
}
