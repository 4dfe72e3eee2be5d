// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <memory>
#include <optional>

#include "Actions/SnippetLibrary.h"
#include "Items/ClipboardItem.h"

// The history export file: one JSON document with the history items and the snippet library.
// Dates are seconds since 2001-01-01 00:00:00 UTC, identifiers upper-case UUIDs, bytes Base64,
// every "/" inside a string written as "\/", optional fields without a value left out. Reading is
// strict: any malformed value makes the whole document unreadable.
namespace HistoryDocument {

struct Item {
  QUuid id;
  std::optional<QString> content;
  std::optional<QByteArray> rtfData;
  std::optional<QByteArray> imageData;
  std::optional<QUrl> fileURL;
  std::optional<QString> filename;
  std::optional<QList<QUrl>> fileURLs;
  std::optional<QList<QByteArray>> imageDataArray;
  QDateTime date;
  bool isPinned = false;
  std::optional<QString> sourceAppBundleIdentifier;
  std::optional<QUrl> sourceURL;
  std::optional<QUuid> categoryId;
  std::optional<QByteArray> sourceAppIconData;
  std::optional<QString> extractedText;
  std::optional<QString> ocrProcessingStatus;
  std::optional<QString> linkPreviewCanonicalURL;
  std::optional<QString> sourceDevice;
  std::optional<QString> customTag;
  bool isConcealed = false;
  // The content was cut where the capture cuts a text as it was read (StreamReader::
  // setTextLimit): the file's is longer.
  bool contentCut = false;
};

struct Document {
  QString version = QStringLiteral("2.0");
  QDateTime exportDate;
  QList<Item> items;
  std::optional<QList<Snippet>> snippets;
  std::optional<QList<SnippetFolder>> snippetFolders;
};

// ---- values ----
double referenceSeconds(const QDateTime& date);
QDateTime fromReferenceSeconds(double seconds);
// A JSON string literal with "/" escaped.
void appendString(QByteArray& out, const QString& text);
void appendNumber(QByteArray& out, double value);

// ---- writing, one piece at a time ----
// The opening of the document up to the start of the items list.
QByteArray header(const QDateTime& exportDate);
// One item object (without separators).
QByteArray encodeItem(const Item& item);
// The same, appended to `out`.
void appendItem(QByteArray& out, const Item& item);
// The end of the items list and the snippet library.
QByteArray footer(const QList<Snippet>& snippets, const QList<SnippetFolder>& folders);
// The whole document at once (small documents, tests).
QByteArray encode(const Document& document);

// ---- reading ----
// A document read from a file a piece at a time, so that neither its text nor its items are
// ever held whole: each item is parsed and checked when it is reached, the rest of the document
// (its version, date and snippet library, which may come before or after the items) at the end.
class StreamReader {
 public:
  explicit StreamReader(QIODevice& device);
  ~StreamReader();
  StreamReader(const StreamReader&) = delete;
  StreamReader& operator=(const StreamReader&) = delete;
  // The next item of the document; false after the last one, or when the document cannot be
  // read (error() says why).
  bool next(Item* item);
  // A longer "content" is read only as far as the capture keeps of it (this many characters,
  // cut as the capture cuts), and the item says so (Item::contentCut). None (0) unless set.
  void setTextLimit(qsizetype characters);
  // Reads to the end (skipping items not taken yet): the document without its items, or
  // nothing when it cannot be read.
  std::optional<Document> finish();
  const QString& error() const;

 private:
  struct Private;
  std::unique_ptr<Private> d;
};
// A whole document at once, read as StreamReader reads it.
std::optional<Document> decode(const QByteArray& bytes, QString* error);
// The same, letting go of the text (unless shared) once it is read.
std::optional<Document> decode(QByteArray&& bytes, QString* error);

// The row fields the store keeps apart from the item.
struct RowFields {
  std::optional<QByteArray> sourceAppIconData;
  std::optional<QString> extractedText;
  std::optional<QString> ocrProcessingStatus;
};
// The document item of a history item. The image bytes are the copied bytes the history holds,
// else (items that name no file) the item's image as TIFF; a file item travels as its location.
// Any thread (see Source).

// What an export reads of a history item, taken on the main thread and read on any: the item's
// record, and the image of an item that holds neither its image bytes nor a file.
struct Source {
  std::shared_ptr<const ClipboardItem::Record> record;
  QImage image;
};
Source sourceOf(const ClipboardItem& item);
// What the item's store row holds for a record that keeps its text, rich text or image bytes
// there (Record::contentInStore, rtfInStore, imageInStore).
struct StoredPieces {
  std::optional<QString> content;
  std::optional<QByteArray> rtfData;
  std::optional<QByteArray> imageData;
};
inline bool needsStoredPieces(const ClipboardItem::Record& record) {
  return record.contentInStore() || record.rtfInStore || record.imageInStore;
}
Item makeItem(const Source& source, const std::optional<StoredPieces>& stored,
              const std::optional<RowFields>& row);

// The history item a document item becomes, with the row fields to store beside it, or nothing
// (with the reason in `refusal`) when the item holds nothing this program can keep or is dated
// ahead of now. File locations are kept only where the copied-file rules let a copy name them;
// text is cut at capture's limit; bytes that do not decode as an image never become an image
// item.
struct ImportedItem {
  ClipboardItemPtr item;
  RowFields row;
};
std::optional<ImportedItem> makeClipboardItem(const Item& item, QString* refusal = nullptr);

}  // namespace HistoryDocument
