// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Platform/PasteboardItem.h"
#include "Platform/PasteboardOutlet.h"
#include "Platform/PasteboardType.h"

// What a copy back to the clipboard writes for each kind of item (HistoryCopyWrite.cpp): the
// representations one copy collects before the single write HistoryCopy makes of them through
// the gates. Nothing here writes to the clipboard. Used by HistoryCopy only.
namespace HistoryCopyWrite {

// The items of one copy in the making, with the pasteboard's item semantics: data written by type
// goes to the first item (made when there is none), each URL object is an item of its own.
class PasteboardWriteBatch {
 public:
  // Always succeeds: the data is offered when the write is made.
  bool setData(const QString& type, const QByteArray& data) {
    if (m_items.isEmpty()) m_items.append(PasteboardItem());
    m_items.first().setData(type, data);
    return true;
  }

  bool setString(const QString& type, const QString& text) { return setData(type, text.toUtf8()); }

  // File URLs go under the file-URL type, other links under the URL type.
  bool writeURLs(const QList<QUrl>& urls) {
    if (urls.isEmpty()) return false;
    for (const QUrl& url : urls) {
      PasteboardItem item;
      if (url.isLocalFile())
        item.setData(PasteboardType::fileURL, url.toEncoded());
      else
        item.setString(PasteboardType::url, url.toString(QUrl::FullyEncoded));
      m_items.append(item);
    }
    return true;
  }

  QStringList types() const {
    QStringList all;
    for (const PasteboardItem& item : m_items)
      for (const QString& type : item.types())
        if (!all.contains(type)) all.append(type);
    return all;
  }

  bool isEmpty() const { return m_items.isEmpty(); }
  const QList<PasteboardItem>& items() const { return m_items; }

 private:
  QList<PasteboardItem> m_items;
};

// What one copy collects before its single clipboard write.
struct PendingCopy {
  PasteboardWriteBatch write;
  bool success = false;
  bool failed = false;  // a branch that had nothing to write
  std::optional<QString> signature;
  // The decoded image was made for this copy only: the item lets go of it afterwards.
  bool releaseImage = false;
  // The files of a file list that can still be found (none when the item has no list).
  std::optional<QList<QUrl>> reachable;
  // The clipboard's change count when a file read began: a copy made by another program while
  // the file is read is the newer one, and this copy is dropped.
  std::optional<qint64> changeCountAtStart;
  // The leave the gates gave for this copy.
  std::optional<PasteboardOutlet::Pass> pass;
};

// A file whose contents a copy reads: an image file whose bytes the item does not hold, or an
// audio file.
struct FileRead {
  bool audio = false;
  QUrl url;
  QString extension;
  QImage decoded;  // the item's decoded image, when it holds one
};

// The file an item's copy reads on the copy worker first, if any.
std::optional<FileRead> fileToRead(const ClipboardItem& item);
// The worker's part of a file copy: the file's URL, and the image made from the file (the
// decoded image when there is one) or the audio file's bytes.
void readFileCopy(const FileRead& read, PendingCopy& copy);
// The branch of the item's kind that collects the copy's write.
void writeItem(const ClipboardItemPtr& item, PendingCopy& copy);
// The signature of a successful write whose branch made none: of the text or the image bytes,
// else of the file or files (never read for it).
void completeSignature(const ClipboardItem& item, PendingCopy& copy);
// Our metadata: the item, the signature and the time of the copy.
void writeMetadata(const ClipboardItem& item, PendingCopy& copy);
// The files of the item's file list that can still be found (none when it has no list).
std::optional<QList<QUrl>> reachableFiles(const ClipboardItem& item);
bool isReachableFile(const QUrl& url);
QString lowerExtension(const QUrl& url);
std::optional<QByteArray> tiffRepresentation(const QImage& image);
// What a log line may say about an item's text: concealed content shows as its kind, its length
// and the item's id only.
QString loggableText(const ClipboardItem& item);

}  // namespace HistoryCopyWrite
