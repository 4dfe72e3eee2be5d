// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Collection/CollectionItemSnippets.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QLocale>
#include <QPointer>
#include <QTextBoundaryFinder>

#include "Base/Clock.h"
#include "Diagnostics/DebugLog.h"
#include "Items/ItemPicture.h"
#include "Ui/Dialogs/DialogReveal.h"

namespace CollectionItemSnippets {

namespace {

// Builds snippets from history items and hands them to the library. createSnippets() walks the
// items: a plain one goes straight to store(), a concealed one only from the reveal callback.
// store() loads the content, then either stores a complete snippet at once or fills in the text
// and files now and adds the picture when the encoder calls back. Both callbacks hold the library
// by a guarded pointer, because it may be destroyed before they run.
std::optional<QByteArray> encodeImage(const QImage& image) {
  if (image.isNull()) return std::nullopt;
  // TIFF is tried first, and PNG serves when no TIFF writer is installed or the save fails. Each
  // round has its own byte array, so a partial first try cannot leak into the second.
  for (const char* format : {"TIFF", "PNG"}) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.save(&buffer, format) && !bytes.isEmpty()) return bytes;
  }
  return std::nullopt;
}

bool storeSnippet(SnippetLibrary& library, const Snippet& snippet) {
  const SnippetLibrary::Result result = library.createSnippet(snippet);
  if (!result.ok) {
    DebugLog::warning(
        DebugConfig::LogType::store,
        QStringLiteral("❌ [SnippetManager] A snippet from an item could not be stored: ") +
            result.error);
    return false;
  }
  DebugLog::debug(DebugConfig::LogType::clipboard,
             QStringLiteral("[SnippetManager] Created snippet from clipboard item: ") +
                      DebugLog::shortId(snippet.id));
  return true;
}

// Stores the snippet of `item`: at once, or once its picture is read and encoded on the picture
// worker when it must be (an image file, bytes to decode). Whether it was stored at once.
bool store(SnippetLibrary& library, const ClipboardItem& item, const std::optional<QUuid>& folderId) {
  // Nothing is built from an item whose content cannot be read.
  if (!item.readContent()) return false;
  const ItemPicture::Source picture = ItemPicture::of(item);
  if (!ItemPicture::needsRead(picture)) return storeSnippet(library, snippetOf(item, folderId));
  Snippet snippet = snippetWithoutPicture(item, folderId);
  // The callback owns a copy of the snippet and does not refer to the item. The false returned
  // below means "not stored yet", so the caller's count leaves this one out.
  ItemPicture::encodeLater(&library, picture, encodeImage,
                           [held = QPointer<SnippetLibrary>(&library), snippet](
                               std::optional<QByteArray> encoded) mutable {
                             snippet.imageData = std::move(encoded);
                             if (held) storeSnippet(*held, snippet);
                           });
  return false;
}

}  // namespace

QString title(const ClipboardItem& item) {
  if (item.content() && !item.content()->isEmpty()) {
    if (item.isConcealed())
      return QCoreApplication::translate("CollectionItemSnippets", "Text Snippet");
    const QString& text = *item.content();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int graphemes = 0;
    // Counted in graphemes so that a cut never splits an emoji or a combined letter. With exactly
    // 30 the cut is the end of the text and no dots follow; with 31 the cut stays after the 30th,
    // the loop stops and "..." is added.
    qsizetype cut = text.size();
    while (finder.toNextBoundary() != -1) {
      ++graphemes;
      if (graphemes == kTitleLimit) cut = finder.position();
      if (graphemes > kTitleLimit) break;
    }
    QString head = text.left(cut);
    head.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return graphemes > kTitleLimit ? head + QStringLiteral("...") : head;
  }
  if (item.filename()) return *item.filename();
  const QLocale locale;
  return QCoreApplication::translate("CollectionItemSnippets", "Snippet %1")
      .arg(locale.toString(Clock::shared().now(), locale.dateTimeFormat(QLocale::ShortFormat)));
}

Snippet snippetOf(const ClipboardItem& item, const std::optional<QUuid>& folderId) {
  Snippet snippet = snippetWithoutPicture(item, folderId);
  // Only a picture decoded already; store() has the others read off the GUI thread.
  snippet.imageData = encodeImage(ItemPicture::of(item).decoded);
  return snippet;
}

Snippet snippetWithoutPicture(const ClipboardItem& item, const std::optional<QUuid>& folderId) {
  Snippet snippet;
  snippet.id = QUuid::createUuid();
  snippet.title = title(item);
  snippet.content = item.content();
  snippet.rtfData = item.rtfData();
  // The list of files wins over the single file when an item has both.
  if (item.fileURLs()) snippet.fileURLs = item.fileURLs();
  else if (item.fileURL()) snippet.fileURLs = QList<QUrl>{*item.fileURL()};
  snippet.createdAt = Clock::shared().now();
  snippet.lastUsedAt = Clock::shared().now();
  snippet.folderId = folderId;
  snippet.isEnabled = true;
  // A password stays hidden in the snippet library too.
  snippet.isPrivate = item.isConcealed();
  return snippet;
}

int createSnippets(SnippetLibrary& library, const ClipboardItemList& items,
                   const std::optional<QUuid>& folderId) {
  int stored = 0;
  QPointer<SnippetLibrary> held(&library);
  for (const ClipboardItemPtr& item : items) {
    // Null entries are skipped and not counted.
    if (!item) continue;
    if (!item->isConcealed()) {
      stored += store(library, *item, folderId) ? 1 : 0;
      continue;
    }
    // The item is captured by its shared pointer, so it outlives this loop. Its snippet is missing
    // from the returned count.
    DialogReveal::whenRevealed(item, QStringLiteral("snippet"), [held, item, folderId] {
      if (held) store(*held, *item, folderId);
    });
  }
  return stored;
}

}  // namespace CollectionItemSnippets
