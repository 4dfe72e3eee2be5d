// SPDX-License-Identifier: GPL-3.0-or-later
#include "Snippets/SnippetStoreMapping.h"

#include "Base/Clock.h"
#include "Diagnostics/DebugLog.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/StoredValueCoding.h"
#include "Store/StoreConnection.h"

#include <QCoreApplication>

namespace SnippetStoreMapping {

namespace {
// Converts snippets and folders between their stored rows and the form the program works with,
// sealing private content on the way in and opening it on the way out. writeSnippet looks up the
// row by id, refuses one it cannot open, seals into a copy and only then stores it; toSnippet goes
// the other way. Deleting sets a flag that both list requests filter on. Sealing and opening share
// one cipher and its key, so a private row should pass isReadable before toSnippet: without that,
// content that cannot be opened looks the same as content that is absent.
QDateTime now() { return Clock::shared().now(); }

// Shared by both list requests, so rows flagged by markDeleted drop out of snippets and folders
// alike.
const QString& livePredicate() {
  static const QString predicate = QStringLiteral("isLocallyDeleted = 0");
  return predicate;
}
}  // namespace

namespace {

// The text form of a sealed value in a text column.
const QString kSealedTextPrefix = QStringLiteral("zelkora-sealed:");

// The key is loaded (made on a first start) where it can be here and now; while the secret store
// has not answered, or when no key could be had, nothing is sealed.
std::optional<QByteArray> sealed(const QByteArray& plain) {
  ConcealedContentCipher& cipher = ConcealedContentCipher::shared();
  if (!cipher.hasKey() && !cipher.ensureKey()) return std::nullopt;
  return cipher.seal(plain);
}

// A private snippet's value as stored: sealed, or nothing stored at all (false) when it cannot
// be sealed; a private value is never written in the clear.
bool sealBytes(const std::optional<QByteArray>& plain, std::optional<QByteArray>* stored) {
  // An absent value needs no key: it clears the stored one and counts as success. On failure
  // `stored` is left as it was.
  if (!plain) {
    stored->reset();
    return true;
  }
  const std::optional<QByteArray> box = sealed(*plain);
  if (!box) return false;
  *stored = box;
  return true;
}

// A text column cannot hold raw sealed bytes, so the text goes to UTF-8, is sealed, turned into
// Base64 and given the prefix by which openedText knows it. An empty string is sealed like any
// other; only an absent one is stored as absent.
bool sealText(const std::optional<QString>& plain, std::optional<QString>* stored) {
  if (!plain) {
    stored->reset();
    return true;
  }
  const std::optional<QByteArray> box = sealed(plain->toUtf8());
  if (!box) return false;
  *stored = kSealedTextPrefix + QString::fromLatin1(box->toBase64());
  return true;
}

// A value that is not sealed comes back unchanged. Nothing returned means either that there was no
// value or that it did not open; opens() tells the two apart.
std::optional<QByteArray> openedBytes(const std::optional<QByteArray>& stored) {
  if (!stored || !ConcealedContentCipher::isSealed(*stored)) return stored;
  return ConcealedContentCipher::shared().open(*stored);
}

std::optional<QString> openedText(const std::optional<QString>& stored) {
  if (!stored || !stored->startsWith(kSealedTextPrefix)) return stored;
  // Undoes sealText in reverse order: prefix off, Base64 decoded, box opened, UTF-8 read.
  const QByteArray box = QByteArray::fromBase64(stored->mid(kSealedTextPrefix.size()).toLatin1());
  const std::optional<QByteArray> plain = ConcealedContentCipher::shared().open(box);
  if (!plain) return std::nullopt;
  return QString::fromUtf8(*plain);
}

// A private row whose sealed values the loaded key opens (none loaded: it cannot be read yet).
bool opens(const StoredSnippet& row) {
  // Absent and unsealed values count as open; only a sealed one has to be tried with the key. One
  // value that fails makes the whole row unreadable.
  const auto bytesOpen = [](const std::optional<QByteArray>& value) {
    return !value || !ConcealedContentCipher::isSealed(*value) || openedBytes(value).has_value();
  };
  const bool textOpens = !row.content || !row.content->startsWith(kSealedTextPrefix) ||
                         openedText(row.content).has_value();
  return textOpens && bytesOpen(row.rtfData) && bytesOpen(row.imageData);
}

}  // namespace

QString privateSnippetNotStoredMessage() {
  return QCoreApplication::translate(
      "SnippetStoreMapping",
      "The private snippet was not saved: the key that encrypts private content is not available "
      "yet (the keyring has not answered). Nothing was stored in the clear; try again in a "
      "moment.");
}

bool isReadable(const StoredSnippet& row) { return !row.isPrivate || opens(row); }

Snippet toSnippet(const StoredSnippet& row) {
  // Columns without a value get defaults, so an incomplete row still gives a usable snippet. A row
  // without an id gets a new one at each conversion.
  Snippet s;
  s.id = row.id.value_or(QUuid::createUuid());
  s.title = row.title.value_or(QString());
  // The row's flag decides, not the look of the text: a public snippet whose text happens to begin
  // with the sealed prefix is returned as written.
  s.content = row.isPrivate ? openedText(row.content) : row.content;
  s.rtfData = row.isPrivate ? openedBytes(row.rtfData) : row.rtfData;
  s.imageData = row.isPrivate ? openedBytes(row.imageData) : row.imageData;
  if (row.fileURLStrings && !row.fileURLStrings->isEmpty()) {
    QList<QUrl> urls;
    for (const QString& text : *row.fileURLStrings) {
      // Strict parsing drops malformed addresses one by one, so one good and one bad string give a
      // list of one. If none is left, the list is present but empty.
      const QUrl url(text, QUrl::StrictMode);
      if (url.isValid() && !url.isEmpty()) urls << url;
    }
    s.fileURLs = urls;
  }
  s.createdAt = row.createdAt.value_or(now());
  s.lastUsedAt = row.lastUsedAt.value_or(now());
  s.folderId = row.folderId;
  s.tags = row.tags.value_or(QStringList());
  s.hotkey = row.hotkey;
  s.isEnabled = row.isEnabled;
  s.isPrivate = row.isPrivate;
  return s;
}

SnippetFolder toSnippetFolder(const StoredSnippetFolder& row) {
  SnippetFolder f;
  f.id = row.id.value_or(QUuid::createUuid());
  f.name = row.name.value_or(QStringLiteral("Untitled"));
  f.color = row.color.value_or(QStringLiteral("#007AFF"));
  f.icon = row.icon.value_or(QStringLiteral("folder"));
  f.colorFillsCircle = row.colorFillsCircle;
  f.createdAt = row.createdAt.value_or(now());
  f.isExpanded = row.isExpanded;
  f.sortOrder = row.sortOrder;
  return f;
}

StoreQuery activeSnippetsRequest() {
  StoreQuery request = StoreQuery::where(livePredicate());
  request.sortDescriptors = {{QStringLiteral("lastUsedAt"), false}};
  return request;
}

StoreQuery activeFoldersRequest() {
  StoreQuery request = StoreQuery::where(livePredicate());
  request.sortDescriptors = {{QStringLiteral("sortOrder"), true}};
  return request;
}

std::optional<StoredSnippet> writeSnippet(const Snippet& snippet, StoreConnection& context,
                                          QString* error) {
  std::optional<StoredSnippet> existing =
      context.fetchOne<StoredSnippet>(StoredValueCoding::fromUuid(snippet.id));
  // A private row this run cannot open yet is never written over with what was read of it.
  if (existing && !isReadable(*existing)) {
    DebugLog::system(
        QStringLiteral("[SnippetManager] A private snippet cannot be opened yet; it is left as stored"));
    if (error) *error = privateSnippetNotStoredMessage();
    return std::nullopt;
  }
  // Starting from the stored row keeps the columns that are not set below.
  StoredSnippet row = existing.value_or(StoredSnippet());
  if (!row.id) row.id = snippet.id;
  row.createdAt = snippet.createdAt;
  row.title = snippet.title;
  // A private snippet (a password saved as one, say) is kept encrypted in the store, as a
  // concealed history item is; its title stays readable, as the lists show it.
  if (snippet.isPrivate) {
    // Sealing fills the local row only. If the second or third value fails, the function returns
    // before the upsert, so the store keeps its old row and not a mix of old and new values.
    if (!sealText(snippet.content, &row.content) || !sealBytes(snippet.rtfData, &row.rtfData) ||
        !sealBytes(snippet.imageData, &row.imageData)) {
      DebugLog::system(
          QStringLiteral("[SnippetManager] No content key: a private snippet was not written"));
      if (error) *error = privateSnippetNotStoredMessage();
      return std::nullopt;
    }
  } else {
    // A private snippet made public is written in the clear here, replacing its sealed values. The
    // readability check above matters for this too, as unopened content would otherwise be
    // replaced by nothing.
    row.content = snippet.content;
    row.rtfData = snippet.rtfData;
    row.imageData = snippet.imageData;
  }
  row.lastUsedAt = snippet.lastUsedAt;
  row.modifiedAt = now();
  row.folderId = snippet.folderId;
  row.tags = snippet.tags;
  row.hotkey = snippet.hotkey;
  row.isEnabled = snippet.isEnabled;
  row.isPrivate = snippet.isPrivate;
  // Writing a snippet whose row was marked deleted brings it back into the lists.
  row.isLocallyDeleted = false;
  if (snippet.fileURLs) {
    QStringList strings;
    // Full encoding gives toSnippet text that its strict parser accepts: "a b.txt" is stored as
    // "a%20b.txt".
    for (const QUrl& url : *snippet.fileURLs) strings << url.toString(QUrl::FullyEncoded);
    row.fileURLStrings = strings;
  } else {
    // Clears the list an earlier write may have left in the row. An empty list is stored as empty,
    // but toSnippet reads it back as absent.
    row.fileURLStrings.reset();
  }
  context.upsert(row);
  return row;
}

StoredSnippetFolder writeFolder(const SnippetFolder& folder, StoreConnection& context) {
  std::optional<StoredSnippetFolder> existing =
      context.fetchOne<StoredSnippetFolder>(StoredValueCoding::fromUuid(folder.id));
  StoredSnippetFolder row = existing.value_or(StoredSnippetFolder());
  // Id and creation time are set only for a new row, so a later write leaves a folder's first
  // creation time alone. writeSnippet differs: it takes the creation time from the snippet each
  // time.
  if (!existing) {
    row.id = folder.id;
    row.createdAt = folder.createdAt;
  }
  row.name = folder.name;
  row.color = folder.color;
  row.icon = folder.icon;
  row.colorFillsCircle = folder.colorFillsCircle;
  row.modifiedAt = now();
  row.isExpanded = folder.isExpanded;
  row.sortOrder = qint32(folder.sortOrder);
  row.isLocallyDeleted = false;
  context.upsert(row);
  return row;
}

namespace {
// One body for both tables; the row type chooses which is searched.
template <class Row>
bool markDeleted(const QUuid& id, StoreConnection& context, QString* error) {
  // Collected separately because an empty result alone could mean a failed read or no such row,
  // and `error` may be null.
  QString fetchError;
  std::optional<Row> row = context.fetchOne<Row>(StoredValueCoding::fromUuid(id), &fetchError);
  if (!fetchError.isEmpty()) {
    if (error) *error = fetchError;
    return false;
  }
  // No row means nothing is left to delete, so this is success and a repeated delete does no harm.
  if (!row) return true;
  row->isLocallyDeleted = true;
  row->modifiedAt = now();
  context.update(*row);
  return true;
}
}  // namespace

bool markSnippetDeleted(const QUuid& id, StoreConnection& context, QString* error) {
  return markDeleted<StoredSnippet>(id, context, error);
}

// Flags the folder's own row alone; snippets that name the folder in their folderId are not
// changed here.
bool markFolderDeleted(const QUuid& id, StoreConnection& context, QString* error) {
  return markDeleted<StoredSnippetFolder>(id, context, error);
}

}  // namespace SnippetStoreMapping
