// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/DetailPanelActions.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QMessageBox>
#include <QSaveFile>
#include <cmath>

#include "Base/Clock.h"
#include "Base/CopiedFile.h"
#include "Base/ImageKind.h"
#include "Base/NotificationCenter.h"
#include "Base/SaveFileWriting.h"
#include "Base/TemporaryFileArea.h"
#include "History/HistoryCopy.h"
#include "History/HistoryEditing.h"
#include "History/HistoryFeed.h"
#include "Items/AppNotifications.h"
#include "Items/ItemPicture.h"
#include "Items/ThumbnailCache.h"
#include "Platform/FileManager.h"
#include "Platform/Pasteboard.h"
#include "Ui/Kit/TextHelpers.h"

namespace DetailActions {
namespace {

// Builds the list of actions a clipboard item offers, does the saving, link checking and preview
// writing behind them, and wires the panel's hooks to the history and the desktop. Saving takes
// two steps: saveSourceOf gathers a SaveSource from the item, then writeToFile works from that
// alone and does not go back to the item. writeToFile compares format names only after
// normalizedFormat has folded them, so "JPEG", "jpeg" and "jpg" count as one format, as do "tif"
// and "tiff". The hooks made by forManager keep a plain pointer to the feed, which must therefore
// outlive them.
QString normalizedFormat(QString format) {
  format = format.toLower();
  if (format == QStringLiteral("jpeg")) return QStringLiteral("jpg");
  if (format == QStringLiteral("tif")) return QStringLiteral("tiff");
  return format;
}

// Prefers the item's own picture and falls back to the cached thumbnail. The result can still be
// null, so a caller has to check it.
QImage imageOf(const ClipboardItem& item) {
  const QImage cached = item.image();
  if (!cached.isNull()) return cached;
  return ThumbnailCache::shared().cachedThumbnail(item.id());
}

bool commit(QSaveFile& file, const QByteArray& bytes, QString* error) {
  return SaveFileWriting::writeAndCommit(file, bytes, error);
}

}  // namespace

// The order of the appends is the order of the list. Five actions are unconditional; edit, open,
// reveal and copyPlain depend on the item. The last field, the closure, stays empty here, so the
// caller has to attach the effect by key.
QList<ToolbarAction> toolbarActions(const ClipboardItem& item, bool showCopiedFeedback) {
  QList<ToolbarAction> actions;
  const bool singleURL = item.fields().cachedIsSingleURL;
  actions.append(
      {QStringLiteral("copy"),
       showCopiedFeedback ? QStringLiteral("checkmark") : QStringLiteral("square.on.square"),
       QCoreApplication::translate("DetailActions", "Copy"),
       std::nullopt,
       {}});
  actions.append({QStringLiteral("paste"),
                  QStringLiteral("doc.on.clipboard"),
                  QCoreApplication::translate("DetailActions", "Paste"),
                  std::nullopt,
                  {}});
  actions.append({QStringLiteral("delete"),
                  QStringLiteral("trash"),
                  QCoreApplication::translate("DetailActions", "Delete"),
                  QColor(255, 59, 48),
                  {}});
  // Concealed text gets no Edit, since editing would show it.
  if (item.hasText() && !item.isConcealed())
    actions.append({QStringLiteral("edit"),
                    QStringLiteral("pencil"),
                    QCoreApplication::translate("DetailActions", "Edit"),
                    std::nullopt,
                    {}});
  // A single URL takes precedence for icon and label, even when the item is also a file or an
  // image.
  if (item.isFile() || singleURL || item.isImage())
    actions.append({QStringLiteral("open"),
                    singleURL ? QStringLiteral("safari") : QStringLiteral("arrow.up.forward.app"),
                    singleURL ? QCoreApplication::translate("DetailActions", "Open URL")
                              : QCoreApplication::translate("DetailActions", "Open"),
                    std::nullopt,
                    {}});
  if (item.isFile() && item.fileURL())
    actions.append({QStringLiteral("reveal"),
                    QStringLiteral("folder"),
                    QCoreApplication::translate("DetailActions", "Show in Files"),
                    std::nullopt,
                    {}});
  if (item.rtfData())
    actions.append({QStringLiteral("copyPlain"),
                    QStringLiteral("textformat"),
                    QCoreApplication::translate("DetailActions", "Copy as Plain Text"),
                    std::nullopt,
                    {}});
  actions.append({QStringLiteral("save"),
                  QStringLiteral("square.and.arrow.down"),
                  QCoreApplication::translate("DetailActions", "Save as File"),
                  std::nullopt,
                  {}});
  actions.append({QStringLiteral("share"),
                  QStringLiteral("square.and.arrow.up"),
                  QCoreApplication::translate("DetailActions", "Share"),
                  std::nullopt,
                  {}});
  return actions;
}

// Each started 28 points below 410 hides one more of the nine possible actions. At 409 the ceiling
// of 1/28 is 1, leaving 8; at 300 the ceiling of 110/28 is 4, leaving 5. From 186 points down the
// result stays at 1.
int maxVisibleToolbarActions(double panelWidth) {
  if (panelWidth >= 410) return std::numeric_limits<int>::max();
  const int hidden = int(std::ceil((410 - panelWidth) / 28));
  return std::max(1, 9 - hidden);
}

// The image test comes first, so an image item is suggested as "Image" plus its format even when
// it also has a file URL. An item with neither image, file nor text gives an empty name.
QString suggestedSaveName(const ClipboardItem& item) {
  if (item.isImage()) {
    const auto& format = item.fields().originalImageFormat();
    return QCoreApplication::translate("DetailActions", "Image") + QLatin1Char('.') +
           (format ? *format : QStringLiteral("png"));
  }
  if (item.fileURL()) return QFileInfo(item.fileURL()->path()).fileName();
  if (const auto& content = item.content()) {
    QString name = TextHelpers::prefix(*content, 30);
    // A slash would be read as a folder separator and a newline would break the name: "a/b",
    // newline, "c" becomes "a-b c.txt". Trimming comes before the suffix is added, so no blank is
    // left in front of ".txt".
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    name.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return name.trimmed() + QStringLiteral(".txt");
  }
  return {};
}

QString saveFilter(const ClipboardItem& item) {
  if (item.isImage()) {
    QStringList patterns;
    for (const QString& extension : ImageKind::fileExtensions())
      patterns << QStringLiteral("*.") + extension;
    // %1: the file name patterns of the picture formats, "*.png *.jpg ...".
    return QCoreApplication::translate("DetailActions", "Images (%1)")
        .arg(patterns.join(QLatin1Char(' ')));
  }
  if (item.fileURL()) return {};
  if (item.hasText()) return QCoreApplication::translate("DetailActions", "Text (*.txt)");
  return {};
}

// For a non-image, at most one of filePath and text is set, and the file wins. Both stay unset for
// an item without content, which writeToFile reports as having nothing to save.
SaveSource saveSourceOf(const ClipboardItem& item) {
  SaveSource source;
  source.isImage = item.isImage();
  if (!source.isImage) {
    if (item.fileURL())
      source.filePath = item.fileURL()->toLocalFile();
    else if (const auto& content = item.content())
      source.text = *content;
    return source;
  }
  source.picture = ItemPicture::of(item);
  // An image file that is not a local one (or a picture named nowhere) may still have a thumbnail.
  if (source.picture.decoded.isNull())
    source.thumbnail = ThumbnailCache::shared().cachedThumbnail(item.id());
  return source;
}

// The extension of `path` matters only for images; files and texts are written as they are,
// whatever the name. Output goes through QSaveFile, so an existing file at `path` is replaced only
// by a successful commit.
bool writeToFile(const SaveSource& source, const QString& path, QString* error) {
  const QString chosen = normalizedFormat(QFileInfo(path).suffix());
  if (!source.isImage) {
    QSaveFile out(path);
    if (source.filePath) {
      CopiedFile::Status status;
      // The source is opened before the output, so an unreadable source fails without starting to
      // write.
      const std::unique_ptr<QFile> opened =
          CopiedFile::open(*source.filePath, std::numeric_limits<qint64>::max(), &status);
      if (!opened) {
        if (error) *error = CopiedFile::describe(status);
        return false;
      }
      QFile& in = *opened;
      if (!out.open(QIODevice::WriteOnly)) {
        if (error) *error = out.errorString();
        return false;
      }
      // Copies in pieces of at most 1 MiB, so a large file is not held in memory whole. An empty
      // read counts as a failure only when the device reports an error; a failed read or short
      // write cancels the save, so no partial copy replaces the target.
      while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
          if (error) *error = in.errorString();
          out.cancelWriting();
          return false;
        }
        if (out.write(chunk) != chunk.size()) {
          if (error) *error = out.errorString();
          out.cancelWriting();
          return false;
        }
      }
      return SaveFileWriting::commitIfComplete(out, true, error);
    }
    // Tests whether a text is present, not whether it has characters: an empty text still produces
    // an empty file.
    if (source.text) {
      if (!out.open(QIODevice::WriteOnly)) {
        if (error) *error = out.errorString();
        return false;
      }
      return commit(out, source.text->toUtf8(), error);
    }
    if (error)
      *error = QCoreApplication::translate("DetailActions", "The item has nothing to save.");
    return false;
  }
  // An image: its own bytes (or its file's) when the chosen extension names their format (or
  // names none).
  const ItemPicture::Source& picture = source.picture;
  QByteArray bytes;
  // Bytes held by the picture or its stored item are tried first, then the file at its path if
  // that file's suffix matches. A "jpeg" picture saved as "photo.jpg" matches after folding and
  // keeps its exact bytes, with no loss from encoding it again.
  const bool own = picture.bytes || picture.storedItem;
  if (own && (chosen.isEmpty() || (!picture.format.isEmpty() && normalizedFormat(picture.format) == chosen))) {
    if (auto read = ItemPicture::readBytes(picture, std::numeric_limits<qint64>::max()))
      bytes = std::move(read->first);
  } else if (!picture.path.isEmpty() && normalizedFormat(QFileInfo(picture.path).suffix()) == chosen) {
    if (auto read = CopiedFile::read(picture.path, CopiedFile::dataLimitBytes())) bytes = std::move(*read);
  }
  // Reached with no bytes when the formats differ or when the read above failed. Either way the
  // picture is decoded, with the thumbnail as last resort, and encoded afresh.
  if (bytes.isEmpty()) {
    QImage image = ItemPicture::read(picture);
    if (image.isNull()) image = source.thumbnail;
    if (image.isNull()) {
      if (error)
        *error = QCoreApplication::translate("DetailActions", "The image could not be read.");
      return false;
    }
    // A name without an extension gets PNG data. Checking the writer's list first lets an unknown
    // extension, such as "doc", be named in the message instead of failing as a general encoding
    // error.
    const QByteArray format = (chosen.isEmpty() ? QStringLiteral("png") : chosen).toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format)) {
      if (error)
        *error =
            QCoreApplication::translate("DetailActions", "Images cannot be saved as .%1 files.")
                .arg(chosen);
      return false;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format.constData())) {
      if (error)
        *error = QCoreApplication::translate("DetailActions", "The image could not be encoded.");
      return false;
    }
  }
  // The output is opened only once the complete bytes are in memory, so no failure above touches
  // an existing file.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) {
    if (error) *error = out.errorString();
    return false;
  }
  return commit(out, bytes, error);
}

// The cached flag alone is not enough: the trimmed text must also parse strictly and use http or
// https. A "mailto:" or "file:" address gives nothing.
std::optional<QUrl> singleLinkOf(const ClipboardItem& item) {
  if (!item.fields().cachedIsSingleURL || !item.content()) return std::nullopt;
  const QUrl url(item.content()->trimmed(), QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) return std::nullopt;
  return url;
}

QString writePreviewImageFile(const ClipboardItem& item, QObject* context, int keepMs,
                              QString* error) {
  const auto& record = item.fields();
  QByteArray bytes;
  QString extension;
  // The "a." is only a dummy base name, there to ask whether the temporary area accepts this
  // extension. If it does not, or the original data is missing, the image is encoded as PNG
  // instead.
  if (item.hasOriginalImageData() && item.originalImageData() && record.originalImageFormat() &&
      TemporaryFileArea::isAllowedFileName(QStringLiteral("a.") +
                                           record.originalImageFormat()->toLower())) {
    bytes = *item.originalImageData();
    extension = record.originalImageFormat()->toLower();
  } else {
    const QImage image = imageOf(item);
    if (image.isNull()) {
      if (error) *error = QCoreApplication::translate("DetailActions", "The item has no image.");
      return {};
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    extension = QStringLiteral("png");
  }
  const auto path = TemporaryFileArea::writeNewFile(TemporaryFileArea::Purpose::preview,
                                                    extension, bytes, error, item.id());
  if (!path) return {};
  const QString written = *path;
  // The path is captured by value because the callback runs after this function has returned.
  Clock::shared().callAfter(keepMs, context, [written] { QFile::remove(written); });
  return written;
}

}  // namespace DetailActions

// revealItem and shareItem are left empty here, so the panel's own fallbacks apply to them.
DetailPanelServices DetailPanelServices::forManager(HistoryFeed& manager) {
  DetailPanelServices s;
  HistoryFeed* m = &manager;
  // The copy calls return nothing, so success is read from the clipboard: its change count must
  // have moved and the contents must be ours. A count of 7 before and after means false; 8
  // afterwards means true only if we still own it. The count has to be taken before `write` runs.
  auto copied = [](const std::function<void()>& write) {
    if (!Pasteboard::hasGeneral()) return false;
    Pasteboard& board = Pasteboard::general();
    const qint64 before = board.changeCount();
    write();
    return board.changeCount() != before && board.ownsContents();
  };
  s.copyItem = [m, copied](const ClipboardItemPtr& item) {
    // A file copy still reading is taken on: it is written later.
    bool pending = false;
    // The pending state is asked for right after the copy starts. Without a clipboard the closure
    // never runs and both values stay false.
    const bool written = copied([&] {
      m->copyBack().copyItemToPasteboard(item);
      pending = m->copyBack().isCopyPending();
    });
    return written || pending;
  };
  s.copyPlainText = [m, copied](const ClipboardItemPtr& item) {
    return copied([&] { m->copyBack().copyItemAsPlainText(item); });
  };
  s.playCopySound = [m] { m->playCopySound(std::nullopt, std::nullopt); };
  // The copy is requested before the notification is posted; the other way round, the paste could
  // deliver the earlier clipboard contents.
  s.pasteItem = [m](const ClipboardItemPtr& item) {
    m->copyBack().copyItemToPasteboard(item);
    NotificationCenter::defaultCenter().post(AppNotifications::triggerPasteAfterCopy());
  };
  s.deleteItem = [m](const QUuid& id) { m->editing().deleteItem(id); };
  s.editItem = [m](const ClipboardItemPtr& item, const QString& text,
                   const std::optional<QByteArray>& rtf, DetailPanelServices::EditAnswer answer) {
    m->editing().editClipboardItem(item, text, rtf, std::move(answer));
  };
  // The return type is spelled out because the two returns, an entry and nullptr, would not deduce
  // to one type.
  s.displayedItem = [m](const QUuid& id) -> ClipboardItemPtr {
    for (const ClipboardItemPtr& entry : m->displayItems())
      if (entry->id() == id) return entry;
    return nullptr;
  };
  s.openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  s.revealInFileManager = [](const QUrl& url) { FileManager::reveal({url}); };
  s.chooseSaveFile = [](const QString& name, const QString& filter) {
    return QFileDialog::getSaveFileName(
        QApplication::activeWindow(), QCoreApplication::translate("DetailActions", "Save as File"),
        QDir::home().filePath(name), filter);
  };
  s.showError = [](const QString& message) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zelkora"), message, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Messages can contain file names or system text; plain format keeps anything that looks like
    // markup from being rendered.
    box.setTextFormat(Qt::PlainText);
    box.exec();
  };
  return s;
}
