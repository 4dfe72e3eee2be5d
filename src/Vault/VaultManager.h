// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

#include "Vault/VaultStore.h"

class UserDefaults;

enum class VaultItemType { text, image, file };

// One entry of the vault's index: a file in the items folder and the fingerprint of the content
// it was saved from.
struct VaultItem {
  QString fingerprint;
  QString relativePath;  // the file's name inside the items folder
  VaultItemType itemType = VaultItemType::text;
  qint64 fileSize = 0;
  QDateTime createdDate;
  QDateTime originalDate;
  std::optional<QString> sourceApp;
  bool operator==(const VaultItem&) const = default;
};

struct VaultIndex {
  qint64 version = 1;
  QList<VaultItem> items;
  QDateTime lastModified;
  bool operator==(const VaultIndex&) const = default;
};

// The vault on disk: a private folder ("Vault" in the product's data folder) holding
// "index.json" and the folder "Items" with one file per saved entry. Text is saved as ".txt",
// images in the format they were copied in, files as copies of their first file; the index
// remembers each entry's content fingerprint so the same content is never saved twice.
//
// The folders are readable by the user alone (0700) and every file is written 0600, through a
// temporary file that replaces the old one, so a reader never sees half a file. The file work
// runs on a worker thread; the results and the published state change on the main thread.
class VaultManager : public VaultStore {
  Q_OBJECT
 public:
  // `root` replaces the vault folder (tests); empty means the product's own.
  explicit VaultManager(UserDefaults& defaults, const QString& root = QString(),
                        QObject* parent = nullptr);
  ~VaultManager() override;

  static QString defaultRoot();
  QString root() const { return m_root; }
  QString itemsFolder() const;
  QString indexPath() const;

  bool isProcessing() const override { return m_processing; }
  void saveItems(const ClipboardItemList& items, Done done) override;
  void clearVault(ClearDone done) override;
  VaultStats stats() const override { return m_stats; }
  void refreshStats() override;
  bool saveTextItems() const override;
  void setSaveTextItems(bool save) override;
  QString folderPath() const override { return itemsFolder(); }

  const VaultIndex& index() const { return m_index; }
  // Blocks until the work started so far has finished and its results are published (tests).
  void waitForIdle();

 private:
  void setProcessing(bool processing);
  void publishStats(const VaultStats& stats);

  UserDefaults& m_defaults;
  QString m_root;
  VaultIndex m_index;
  VaultStats m_stats;
  bool m_processing = false;
  int m_pending = 0;
  quint64 m_statsGeneration = 0;
};

// The pure parts of the vault: names, fingerprints and the index file's form.
namespace VaultFiles {

// The first 16 upper-case hexadecimal digits of the SHA-256 of `bytes`.
QString dataFingerprint(const QByteArray& bytes);
// Surrounding whitespace trimmed, CR LF and lone CR made LF.
QString normalizedText(const QString& text);
// Up to 25 of [A-Za-z0-9_-] from the first 30 characters, or "text".
QString sanitizedTextFilePrefix(const QString& text);
// The format name of the bytes (StoredImage::formatName): "gif", "webp", "png", "jpg", "heic",
// ...; "unknown" for bytes of no image format.
QString imageFileExtension(const QByteArray& bytes);
// `name` when free (or holding exactly `bytes`), else base_1.ext, base_2.ext, ...
QString uniqueFileName(const QString& name, const QByteArray& bytes, const QString& folder);

// "index.json": sorted keys, two-space indentation, dates to the second in UTC.
QByteArray encodeIndex(const VaultIndex& index);
// Nothing when the text is not a complete index of this form.
std::optional<VaultIndex> decodeIndex(const QByteArray& json, QString* error = nullptr);

// Writes `bytes` to `path` through a temporary file in the same folder that then replaces it;
// the file is readable and writable by the user alone. An error text on failure.
std::optional<QString> writeAtomically(const QString& path, const QByteArray& bytes);

// What the vault reads of one history item, taken on the main thread so the worker never
// touches the item itself.
struct ItemSnapshot {
  QUuid id;
  std::optional<QString> content;
  std::optional<QUrl> fileURL;
  std::optional<QList<QUrl>> fileURLs;
  std::optional<QByteArray> fileData;
  std::optional<QByteArray> originalImageData;
  QImage image;  // a decoded picture when there are no copied bytes and no file to load it from
  bool isImage = false;
  bool isFile = false;
  bool hasText = false;
  bool isConcealed = false;
  QDateTime date;
  std::optional<QString> sourceApp;
};
ItemSnapshot snapshot(const ClipboardItem& item);
// What is written for one item: the item itself, or, for an item of several copied files, one
// snapshot per file (each a file item of its own, an image file as an image).
QList<ItemSnapshot> filesToWrite(const ItemSnapshot& item);
QString computeFingerprint(const ItemSnapshot& item);

struct Written {
  QString name;
  VaultItemType type = VaultItemType::text;
  qint64 size = 0;
};
// Writes the item's one file into `folder`; an error text when it cannot.
std::optional<Written> writeItemFile(const ItemSnapshot& item, const QString& folder,
                                     QString* error);

}  // namespace VaultFiles
