// SPDX-License-Identifier: GPL-3.0-or-later
#include "Snippets/SnippetStoreMapping.h"

#include "Base/Clock.h"
#include "Diagnostics/DebugLog.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/StoredValueCoding.h"
#include "Store/StoreContext.h"

namespace SnippetStoreMapping {

namespace {
QDateTime now() { return Clock::shared().now(); }

const QString& livePredicate() {
  static const QString predicate = QStringLiteral("isLocallyDeleted = 0");
  return predicate;
}
}  // namespace

namespace {

// The text form of a sealed value in a text column.
const QString kSealedTextPrefix = QStringLiteral("zelkora-sealed:");

std::optional<QByteArray> sealed(const QByteArray& plain) {
  ConcealedContentCipher& cipher = ConcealedContentCipher::shared();
  if (!cipher.hasKey()) cipher.ensureKey();
  return cipher.seal(plain);
}

std::optional<QByteArray> sealedBytes(const std::optional<QByteArray>& plain) {
  if (!plain) return std::nullopt;
  if (const std::optional<QByteArray> box = sealed(*plain)) return box;
  // No key yet (the secret store has not answered): kept as it is rather than lost; the next
  // write of the snippet encrypts it.
  DebugLog::system(QStringLiteral("[SnippetManager] No content key yet: a private snippet is stored unencrypted"));
  return plain;
}

std::optional<QString> sealedText(const std::optional<QString>& plain) {
  if (!plain) return std::nullopt;
  const std::optional<QByteArray> box = sealed(plain->toUtf8());
  if (!box) {
    DebugLog::system(QStringLiteral("[SnippetManager] No content key yet: a private snippet is stored unencrypted"));
    return plain;
  }
  return kSealedTextPrefix + QString::fromLatin1(box->toBase64());
}

std::optional<QByteArray> openedBytes(const std::optional<QByteArray>& stored) {
  if (!stored || !ConcealedContentCipher::isSealed(*stored)) return stored;
  return ConcealedContentCipher::shared().open(*stored);
}

std::optional<QString> openedText(const std::optional<QString>& stored) {
  if (!stored || !stored->startsWith(kSealedTextPrefix)) return stored;
  const QByteArray box = QByteArray::fromBase64(stored->mid(kSealedTextPrefix.size()).toLatin1());
  const std::optional<QByteArray> plain = ConcealedContentCipher::shared().open(box);
  if (!plain) return std::nullopt;
  return QString::fromUtf8(*plain);
}

}  // namespace

Snippet toSnippet(const StoredSnippet& row) {
  Snippet s;
  s.id = row.id.value_or(QUuid::createUuid());
  s.title = row.title.value_or(QString());
  s.content = row.isPrivate ? openedText(row.content) : row.content;
  s.rtfData = row.isPrivate ? openedBytes(row.rtfData) : row.rtfData;
  s.imageData = row.isPrivate ? openedBytes(row.imageData) : row.imageData;
  if (row.fileURLStrings && !row.fileURLStrings->isEmpty()) {
    QList<QUrl> urls;
    for (const QString& text : *row.fileURLStrings) {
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

FetchRequest activeSnippetsRequest() {
  FetchRequest request = FetchRequest::where(livePredicate());
  request.sortDescriptors = {{QStringLiteral("lastUsedAt"), false}};
  return request;
}

FetchRequest activeFoldersRequest() {
  FetchRequest request = FetchRequest::where(livePredicate());
  request.sortDescriptors = {{QStringLiteral("sortOrder"), true}};
  return request;
}

StoredSnippet writeSnippet(const Snippet& snippet, StoreContext& context) {
  StoredSnippet row = context.fetchOne<StoredSnippet>(StoredValueCoding::fromUuid(snippet.id))
                      .value_or(StoredSnippet());
  if (!row.id) row.id = snippet.id;
  row.createdAt = snippet.createdAt;
  row.title = snippet.title;
  // A private snippet (a password saved as one, say) is kept encrypted in the store, as a
  // concealed history item is; its title stays readable, as the lists show it.
  row.content = snippet.isPrivate ? sealedText(snippet.content) : snippet.content;
  row.rtfData = snippet.isPrivate ? sealedBytes(snippet.rtfData) : snippet.rtfData;
  row.imageData = snippet.isPrivate ? sealedBytes(snippet.imageData) : snippet.imageData;
  row.lastUsedAt = snippet.lastUsedAt;
  row.modifiedAt = now();
  row.folderId = snippet.folderId;
  row.tags = snippet.tags;
  row.hotkey = snippet.hotkey;
  row.isEnabled = snippet.isEnabled;
  row.isPrivate = snippet.isPrivate;
  row.isLocallyDeleted = false;
  if (snippet.fileURLs) {
    QStringList strings;
    for (const QUrl& url : *snippet.fileURLs) strings << url.toString(QUrl::FullyEncoded);
    row.fileURLStrings = strings;
  } else {
    row.fileURLStrings.reset();
  }
  context.upsert(row);
  return row;
}

StoredSnippetFolder writeFolder(const SnippetFolder& folder, StoreContext& context) {
  std::optional<StoredSnippetFolder> existing =
      context.fetchOne<StoredSnippetFolder>(StoredValueCoding::fromUuid(folder.id));
  StoredSnippetFolder row = existing.value_or(StoredSnippetFolder());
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
template <class Row>
bool markDeleted(const QUuid& id, StoreContext& context, QString* error) {
  QString fetchError;
  std::optional<Row> row = context.fetchOne<Row>(StoredValueCoding::fromUuid(id), &fetchError);
  if (!fetchError.isEmpty()) {
    if (error) *error = fetchError;
    return false;
  }
  if (!row) return true;
  row->isLocallyDeleted = true;
  row->modifiedAt = now();
  context.update(*row);
  return true;
}
}  // namespace

bool markSnippetDeleted(const QUuid& id, StoreContext& context, QString* error) {
  return markDeleted<StoredSnippet>(id, context, error);
}

bool markFolderDeleted(const QUuid& id, StoreContext& context, QString* error) {
  return markDeleted<StoredSnippetFolder>(id, context, error);
}

}  // namespace SnippetStoreMapping
