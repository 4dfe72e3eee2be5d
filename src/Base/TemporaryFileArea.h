// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <optional>

// The folder where features put files they hand to other applications (pasteboard copies, drags,
// the context menu's open actions). Layout: <private base>/Zelkora_Temp/<purpose folder>, where
// the base is $XDG_RUNTIME_DIR, or the cache folder when there is none.
//
// Every folder of the area is private: owned by us and mode 0700 (a wrong mode is corrected,
// another owner or a symbolic link is refused): only the user's own programs reach its files.
// Files are created exclusively (never through an existing name or a link) with the user's usual
// mode (0666 less the umask), since the programs that take them keep that mode in the copies they
// make (a picture pasted into a file manager); the logs and reports of a support mail stay the
// user's alone (0600). Names come from our own identifiers with an extension from
// allowedExtensions(). Files older than a day are swept at launch and every six
// hours. Each folder records in a hidden file which item each of its files was made of, so that
// an item's erase finds them also after a restart.
class TemporaryFileArea {
 public:
  TemporaryFileArea() = delete;

  enum class Purpose {
    pasteboardCopy,
    dragDrop,
    popupPaste,
    contextMenu,
    sharedDrag,
    cleanShotAnnotate,
    // Files the detail panel, Quick Look and the hover preview hand to a viewer.
    preview,
    // The copy preview's text preview as a file (to drag or put on the shelf), and the copied picture
    // the copy preview put on its shelf.
    copyPreviewText,
    // Logs and bug reports attached to a support mail.
    mailAttachment,
  };

  static constexpr const char* kRootFolderName = "Zelkora_Temp";
  static constexpr qint64 kStaleAgeSeconds = 86400;       // 24 hours
  static constexpr qint64 kSweepIntervalSeconds = 21600;  // 6 hours

  // "PasteboardCopy", "DragDrop", ...
  static QString subfolderName(Purpose purpose);
  // The private base folder that holds "Zelkora_Temp".
  static QString baseDirectory();
  // The base folder made private as the purposes' folders are (makePrivateFolder), for files
  // kept in it directly. Empty (and `error` set) when it is not and cannot be made so.
  static QString privateBaseDirectory(QString* error = nullptr);
  // <base>/Zelkora_Temp (not created).
  static QString rootPath();

  // The purpose's folder as a local path (without a final slash), created (with "Zelkora_Temp")
  // when missing. Empty when the folder cannot be made or is not safe to use (a link, another
  // owner).
  static QString folderPath(Purpose purpose);
  // Makes `path` (its parent must exist) a private folder of ours, as the purposes' folders are:
  // created 0700 when missing; a link, something not a folder or a folder of another owner is
  // refused (false, `error` set without the path); a wrong mode is set to 0700.
  static bool makePrivateFolder(const QString& path, QString* error = nullptr);

  // Writes `data` to a new file `fileName` in the purpose's folder. Fails (nullopt, `error` set)
  // when the name is not allowed, the file already exists or the folder is not safe. A file made
  // of a history item (its picture converted for a paste, a drag's file) names the item: it goes
  // with the item's erase (removeFilesOf), whatever its bytes.
  static std::optional<QString> writeFile(Purpose purpose, const QString& fileName,
                                          const QByteArray& data, QString* error = nullptr,
                                          const QUuid& item = QUuid());
  // As writeFile with a fresh name "<uuid>.<extension>".
  static std::optional<QString> writeNewFile(Purpose purpose, const QString& extension,
                                             const QByteArray& data, QString* error = nullptr,
                                             const QUuid& item = QUuid());

  // A plain file name (no folder part, no "..", not hidden) with an allowed extension.
  static bool isAllowedFileName(const QString& fileName);
  // Lower-case extensions files of the area may have.
  static const QStringList& allowedExtensions();

  // Removes the regular file `fileName` of the purpose's folder (never a link); false when there
  // is none.
  static bool removeFile(Purpose purpose, const QString& fileName);
  // Removes every regular file of the purpose's folder (links and hidden entries stay).
  static void removeFiles(Purpose purpose);
  // Removes the files this process wrote to the area (writeFile, writeNewFile) whose bytes are
  // one of `contents`: the copies of an item handed to other programs go with the item. Files
  // are known by their size and digest, kept in memory only; a content of a size no such file
  // has is not even read.
  static void removeFilesHolding(const QList<QByteArray>& contents);
  // Removes the files written to the area for one of these items, by this run of the program or
  // an earlier one.
  static void removeFilesOf(const QList<QUuid>& items);
  // Whether a file this process wrote to the area (and did not remove since) has `size` bytes:
  // a content of another size need not be read for removeFilesHolding.
  static bool holdsWrittenFileOfSize(qsizetype size);

  // Removes regular files older than `ageSeconds` (by modification time, against
  // Clock::shared()) from the whole tree. Hidden entries and folders stay; links are neither
  // followed nor removed; nothing outside the tree is touched.
  static void cleanupStaleFiles(qint64 ageSeconds);
};
