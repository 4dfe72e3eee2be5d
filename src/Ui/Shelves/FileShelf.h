// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

#include "Base/Settings.h"
#include "Ui/Shelves/FileShelfBoard.h"

class QMimeData;
class UserDefaults;

// What the shelf holds: files, pictures and one text. It is the working copy of the active shelf
// board; the cut-out copy preview's views and the detached "File Shelf" window show and edit the same
// object, which the copy preview controller owns. Every change is announced, so that each view
// redraws and the board is written back.
//
// The shelf also keeps the named boards ("detachedFileShelfBoards.v1", the active one under
// "detachedFileShelfActiveBoardID.v1") and the files it writes itself:
// - temporary shelf files in the shelf's temporary folder (ShelfTemporaryFiles::directory()):
//   "clipboard_image_<UUID>.png", "shelf_<UUID>_<name>", "clipboard_text_<UUID>.txt", "dropped_image_<UUID>.png" and the folder
//   "Zelkora_DetachedShelf"; only those under "Zelkora_DetachedShelf" or named "shelf_",
//   "clipboard_image_" or "detached_" are ever deleted (deleteTempShelfFiles);
// - board copies of temporary files under <application support>/Zelkora/FileShelfBoards/<board
//   id>/, deleted when they leave the shelf or their board goes.
// A file the user brought from elsewhere is never deleted. Main thread only.
class FileShelf : public QObject {
  Q_OBJECT
 public:
  // Where the shelf's own files go.
  struct Locations {
    QString temporaryDirectory;  // the temporary folder of shelf files
    QString boardsRoot;          // the folder that holds one folder per board
    // ShelfTemporaryFiles::directory() and <application support>/Zelkora/FileShelfBoards.
    static Locations standard();
  };

  static inline const QString kBoardsKey = Settings::fileShelfBoards.key();
  static inline const QString kActiveBoardKey = Settings::fileShelfActiveBoard.key();
  static inline const QString kDetachedFolderName = QStringLiteral("Zelkora_DetachedShelf");

  explicit FileShelf(QObject* parent = nullptr);
  ~FileShelf() override;

  // Tests point the shelf at folders of their own; the default is Locations::standard().
  void setLocations(Locations locations);
  const Locations& locations() const { return m_locations; }

  // ---- Contents ------------------------------------------------------------------------------

  const QList<QUrl>& shelfItems() const { return m_items; }
  void setShelfItems(QList<QUrl> items);

  const QList<QImage>& shelfImages() const { return m_images; }
  void setShelfImages(QList<QImage> images);

  const std::optional<QString>& shelfTextContent() const { return m_text; }
  void setShelfTextContent(std::optional<QString> text);

  // The text preview written to a "clipboard_text_" file when it was pinned; cleared when that
  // file leaves the shelf.
  const std::optional<QUrl>& convertedTextFileURL() const { return m_convertedTextFileURL; }
  void setConvertedTextFileURL(std::optional<QUrl> url) { m_convertedTextFileURL = std::move(url); }
  // The shelf's files were written to the clipboard: a converted text file among them is offered
  // from now on (by the clipboard, and by the item the capture makes of it), so it stops being
  // the copy preview's to delete when it closes; the program's temporary files go at quit or when the
  // history is cleared.
  void handOut(const QList<QUrl>& urls);

  // The files plus one for a text.
  int shelfEntryCount() const;

  // ---- Removal -------------------------------------------------------------------------------
  // Each released file has its access stopped, is deleted when it is a temporary shelf file or a
  // board copy, and the active board is synced. When a removal leaves neither files nor images,
  // the text goes too and shelfEmptiedByRemoval() is emitted (the controller drops its cached
  // preview and closes a copy preview that is not pinned); otherwise shelfLayoutChanged().

  // Removes the top (last) file and the last image. False when there were no files.
  bool removeTopShelfItem();
  // Removes the file at `index` and the image at the same index, if any. False out of range.
  bool removeShelfItem(int index);
  // Empties the shelf (files, images, text, converted text), deleting temporary files and the
  // active board's copies, and syncs the board. Never announces an emptied shelf.
  void clearAllShelfItems();

  // Moves temporary shelf files ("shelf_", "clipboard_image_") into a new folder
  // Zelkora_DetachedShelf/<UUID>/ as "detached_<name>" before the shelf is torn off, so that the
  // copy preview's clean-up cannot take them from the detached window.
  void preserveShelfTempFilesForDetach();

  // ---- Temporary files -----------------------------------------------------------------------

  // True for a path inside `temporaryDirectory` (also once ".." and linked folders are resolved)
  // that lies under "Zelkora_DetachedShelf" or is named "shelf_", "clipboard_image_" or
  // "detached_".
  static bool isDeletableTempShelfFile(const QUrl& url, const QString& temporaryDirectory);
  // Deletes `url` when it is such a file; everything else is left alone.
  void deleteTempShelfFiles(const QUrl& url) const;
  // True for a file inside the boards root folder (a board copy).
  bool isBoardFileCopy(const QUrl& url) const;
  void removeBoardFileCopy(const QUrl& url) const;
  void removeActiveBoardFileCopies() const;

  // ---- Boards --------------------------------------------------------------------------------

  const QList<FileShelfBoard>& shelfBoards() const { return m_boards; }
  const std::optional<QUuid>& activeShelfBoardID() const { return m_activeBoardID; }
  std::optional<FileShelfBoard> activeShelfBoard() const;

  // Reads the boards from `defaults` (the process-wide store when null) and puts the active board
  // on the shelf. The controller calls it once; until then the board operations keep to memory.
  void loadShelfBoards(UserDefaults* defaults = nullptr);
  void saveShelfBoards();
  // Writes the shelf into the active board (a file in the temporary folder is copied into the
  // board's folder first and the shelf then points at the copy) and saves.
  void syncActiveShelfBoard();
  // Replaces the shelf's files and images by the active board's; files that are gone are
  // dropped from the board. The images are empty placeholders until the files' pictures, read
  // off the main thread, arrive (shelfImagesChanged).
  void restoreActiveShelfBoard();

  void selectShelfBoard(const QUuid& id);
  void createShelfBoard(const QString& name);
  void renameShelfBoard(const QUuid& id, const QString& name);
  void deleteShelfBoard(const QUuid& id);
  QString uniqueShelfBoardName(const QString& base, const std::optional<QUuid>& except) const;

  QString shelfBoardFolder(const QUuid& id) const;
  // The first free path for `name` in `folder`: "name", then "stem 2.ext", "stem 3.ext", ...
  static QString uniqueBoardFilePath(const QString& folder, const QString& name);

  void stopAccessingShelfURL(const QUrl& url);
  void stopAccessingAllShelfURLs();

  // ---- Drop intake ---------------------------------------------------------------------------

  // Shelves what a drop on the shelf window brings: file URLs as they are, other links and text
  // as text files, pictures as PNG files, and any other content as a file of its own.
  void handleShelfDrop(const QMimeData& data);
  // Appends a file (once) with its picture and syncs the active board.
  void addFileToShelf(const QUrl& url);
  void addDroppedURLToShelf(const QUrl& url);
  void addDroppedTextToShelf(const QString& text);
  void addDroppedImageToShelf(const QImage& image);
  std::optional<QUrl> writeDroppedImageFile(const QImage& image);
  std::optional<QUrl> writeDroppedTextFile(const QString& text);
  std::optional<QUrl> writeDroppedDataFile(const QByteArray& data, const QString& mimeType);
  // The name of a dropped text's file: its first five alphanumeric runs (or "Dropped Text"), at
  // most 48 characters, then "_", eight characters of a new UUID and ".txt".
  static QString droppedTextFileName(const QString& text);

  // The picture shown for a shelf file: the image itself, else the desktop's icon for it.
  static QImage shelfPicture(const QUrl& url, int iconSide = 128);
  // Whether the file is an image by its type (name and contents' signature), never loading it.
  static bool isImageFileURL(const QUrl& url);

  // The detached window's drop handler marks the preview as used, so that it does not hide.
  void noteInteraction() { emit shelfInteracted(); }

 signals:
  void shelfItemsChanged();
  void shelfImagesChanged();
  void shelfTextContentChanged();
  void shelfBoardsChanged();
  void activeShelfBoardIDChanged();
  // A removal left the shelf without files and images.
  void shelfEmptiedByRemoval();
  // The shelf changed in size; a pinned copy preview fits its width to it.
  void shelfLayoutChanged();
  void shelfInteracted();

 private:
  void releaseShelfURL(const QUrl& url);
  void finishRemoval(bool resizeWhenLeft);
  QString detachedFolder() const;
  // Makes the detached folder, and `folder` (itself or a folder in it), private folders of ours.
  bool makeDetachedFolder(const QString& folder, QString* error = nullptr) const;
  bool isInTemporaryDirectory(const QString& path) const;
  std::optional<QUrl> persistedShelfFileURL(const QUrl& url, const QUuid& boardID);
  struct Resolved {
    QUrl url;
    std::optional<FileShelfBoardFile> updatedFile;
  };
  std::optional<Resolved> resolveShelfBoardFile(const FileShelfBoardFile& file);
  UserDefaults* defaults() const;
  void setActiveBoardID(std::optional<QUuid> id);
  // Reads the pictures of `urls` on a worker thread, then fills their placeholders.
  void loadShelfPictures(const QList<QUrl>& urls);
  void fillShelfPictures(const QList<QUrl>& urls, const QHash<QUrl, QImage>& pictures);

  QList<QUrl> m_items;
  QList<QImage> m_images;
  std::optional<QString> m_text;
  std::optional<QUrl> m_convertedTextFileURL;
  QSet<QUrl> m_scopedURLs;
  QList<FileShelfBoard> m_boards;
  std::optional<QUuid> m_activeBoardID;
  UserDefaults* m_defaults = nullptr;
  Locations m_locations;
};
