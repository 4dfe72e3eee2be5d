// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/ItemDragData.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMutex>
#include <QUuid>
#include <QWaitCondition>

#include "Base/Dispatch.h"
#include "Base/TemporaryFileArea.h"
#include "Diagnostics/LogText.h"
#include "History/ItemTextKinds.h"
#include "Platform/PasteboardType.h"
#include "Ui/HistoryList/DragLog.h"
#include "Ui/HistoryList/BoardDropTarget.h"
#include "Ui/Kit/OwnDrags.h"

namespace ItemDragData {

namespace {

using Purpose = TemporaryFileArea::Purpose;

// The files earlier drags wrote, by item id (and picture index).
QHash<QString, QString>& writtenFiles() {
  // Built on the first call and kept until the program ends, so reuse of files does not outlast a
  // run. Nothing here locks the table, so its users must stay on one thread.
  static QHash<QString, QString> files;
  return files;
}

// "<ID>[_<n>]_<8 hex>.<extension>": named after the item, never after its content, and new on
// every write.
QString freshName(const ClipboardItem& item, const QString& part, const QString& extension) {
  // With part "3" and extension "png" the name is the item's id, then "_3_", then the first eight
  // hex digits of a new UUID, then ".png". An empty part leaves out its underscore as well.
  QString name = idText(item.id());
  if (!part.isEmpty()) name += QLatin1Char('_') + part;
  return name + QLatin1Char('_') + idText(QUuid::createUuid()).left(8) + QLatin1Char('.') +
         extension;
}

// " PNG " becomes "png", so the exact comparisons with the allowed list and with "jpg" work
// whatever case the format was stored in.
QString normalizedExtension(const QString& extension) { return extension.trimmed().toLower(); }

bool allowed(const QString& extension) {
  return TemporaryFileArea::allowedExtensions().contains(extension);
}

QByteArray pngOf(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // An empty array means the encoding failed, as it does for a null image. Callers test for that
  // instead of offering an empty file.
  if (!image.save(&buffer, "PNG")) return {};
  return bytes;
}

// The bytes and extension of picture `index` as it was copied: the stored bytes', else the
// picture encoded as PNG. (An image file that is there is dragged as itself.)
std::optional<std::pair<QByteArray, QString>> pictureBytes(const ClipboardItem& item, int index) {
  // A stack is settled here and never falls through to the item's single picture below. An index
  // outside the stack gives nothing, and its pictures are encoded as PNG because the stored
  // original bytes are not consulted for them.
  if (item.images() && !item.images()->isEmpty()) {
    if (index < 0 || index >= item.images()->size()) return std::nullopt;
    const QByteArray png = pngOf(item.images()->at(index));
    if (png.isEmpty()) return std::nullopt;
    return std::make_pair(png, QStringLiteral("png"));
  }
  if (const auto& data = item.originalImageData(); data && !data->isEmpty()) {
    // A missing format counts as PNG. Bytes whose extension is not on the allowed list, or that
    // exceed 67,108,864 bytes (64 MiB), are not used as they are: control falls through to
    // encoding the decoded picture.
    QString extension = normalizedExtension(item.originalImageFormat().value_or(QString()));
    if (extension.isEmpty()) extension = QStringLiteral("png");
    if (allowed(extension) && data->size() <= kMaxPictureFileBytes)
      return std::make_pair(*data, extension);
  }
  const QByteArray png = pngOf(item.image());
  if (png.isEmpty()) return std::nullopt;
  return std::make_pair(png, QStringLiteral("png"));
}

// Whether the item has a picture of its own to give (without decoding it).
bool hasPicture(const ClipboardItem& item) {
  // The cheap tests come first, and none of them decodes. A true result is therefore no promise
  // that the picture can be decoded or written, which is why mimeData still handles both failures.
  if (!item._cachedImage.isNull()) return true;
  if (item.originalImageData() && !item.originalImageData()->isEmpty()) return true;
  if (const auto& url = item.fileURL(); url && url->isLocalFile())
    return QFileInfo(url->toLocalFile()).isFile();
  return false;
}

// The image file of the item, when it is one and is there.
std::optional<QString> ownImageFile(const ClipboardItem& item) {
  const auto& url = item.fileURL();
  // All three conditions matter: a remote address has no path to look up, and a file that is no
  // picture takes another route. The existence test on the next lines lets an image whose file is
  // gone fall back to the picture the item still holds.
  if (!url || !url->isLocalFile() || !item.isImage()) return std::nullopt;
  const QString path = url->toLocalFile();
  if (!QFileInfo(path).isFile()) return std::nullopt;
  return path;
}

}  // namespace

// Shared between the drag data and the job on the picture queue. The shared pointer keeps it alive
// for whichever finishes last, so a MimeData may be destroyed while the read is still running.
// `type` is set before the job is queued and not changed afterwards, so it is read without the
// lock; `done` and `bytes` are touched only under `mutex`.
struct MimeData::Pending {
  QString type;
  mutable QMutex mutex;
  QWaitCondition finished;
  bool done = false;
  QByteArray bytes;
};

// The new state replaces any earlier offer and is in place before the job is queued, so formats()
// lists the type at once, before a byte has been read. The job holds the state and not `this`, so
// it does not depend on this object's lifetime.
void MimeData::offerPictureLater(const QString& type, ItemPicture::Source source, qint64 maxBytes) {
  auto pending = std::make_shared<Pending>();
  pending->type = type;
  m_picture = pending;
  ItemPicture::queue().async([pending, source = std::move(source), maxBytes] {
    const auto read = ItemPicture::readBytes(source, maxBytes);
    QMutexLocker lock(&pending->mutex);
    // A failed read leaves `bytes` empty, but `done` is set all the same. Without that, a program
    // waiting in retrieveData would never wake.
    if (read) pending->bytes = read->first;
    pending->done = true;
    // Wakes all waiters rather than one, because offerPictureOf lets several objects share this
    // state.
    pending->finished.wakeAll();
  });
}

// Copies the pointer, so both objects wait on the same read and return the same bytes. If `other`
// offers no such picture, this object's own offer is dropped too.
void MimeData::offerPictureOf(const MimeData& other) { m_picture = other.m_picture; }

QString MimeData::laterPictureType() const { return m_picture ? m_picture->type : QString(); }

QStringList MimeData::formats() const {
  QStringList list = QMimeData::formats();
  // The type is listed once even when the base data already has it; retrieveData then answers with
  // the later picture and not with the base data.
  if (m_picture && !list.contains(m_picture->type)) list.append(m_picture->type);
  return list;
}

bool MimeData::hasFormat(const QString& type) const {
  return (m_picture && type == m_picture->type) || QMimeData::hasFormat(type);
}

QVariant MimeData::retrieveData(const QString& type, QMetaType preferred) const {
  if (!m_picture || type != m_picture->type) return QMimeData::retrieveData(type, preferred);
  // Blocks the calling thread until the job has set `done`. The wait sits in a loop because a
  // wake-up alone does not prove that the read has finished. An empty array comes back when the
  // picture could not be read.
  QMutexLocker lock(&m_picture->mutex);
  while (!m_picture->done) m_picture->finished.wait(&m_picture->mutex);
  return m_picture->bytes;
}

const QString& itemIdType() { return BoardDropTarget::itemIdMimeType(); }

QByteArray uriList(const QList<QUrl>& urls) {
  QByteArray list;
  for (const QUrl& url : urls) list += url.toEncoded() + "\r\n";
  return list;
}

bool offer(const PasteboardOutlet::Pass& pass, const PasteboardItem& kinds, MimeData& data) {
  if (PasteboardOutlet::offer(pass, kinds, data)) return true;
  // Both calls are needed: the later picture is held outside the base class's data, so clearing
  // that alone would leave its type on offer.
  data.clear();
  data.withdrawLaterPicture();
  return false;
}

// The two options are never both set: Shift alone gives `plainText`, Ctrl+Shift gives `asFile`,
// and Ctrl alone gives neither because tearsOff claims it. Other modifiers have no influence.
Options optionsFor(Qt::KeyboardModifiers keys) {
  const bool shift = keys.testFlag(Qt::ShiftModifier);
  const bool ctrl = keys.testFlag(Qt::ControlModifier);
  return Options{shift && !ctrl, shift && ctrl};
}

bool tearsOff(Qt::KeyboardModifiers keys) {
  return keys.testFlag(Qt::ControlModifier) && !keys.testFlag(Qt::ShiftModifier);
}

QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// Judges by what the item holds and does not look at the disk. An image whose file is gone and
// that holds no picture passes here, yet can still end in mimeData's id fallback.
bool carriesRepresentations(const ClipboardItem& item) {
  const bool fileOrImage = item.isImage() || (item.images() && !item.images()->isEmpty()) ||
                           item.fileURL() || (item.fileURLs() && !item.fileURLs()->isEmpty());
  return fileOrImage || (item.content() && !item.content()->isEmpty());
}

std::optional<QString> pictureFile(const ClipboardItem& item, int index) {
  const bool stack = item.images() && !item.images()->isEmpty();
  // The key counts pictures from 0 while the file name counts from 1: index 2 of a stack is stored
  // under "<ID>_2" but written as "<ID>_3_" and so on.
  const QString key = stack ? idText(item.id()) + QLatin1Char('_') + QString::number(index)
                            : idText(item.id());
  const auto found = writtenFiles().constFind(key);
  if (found != writtenFiles().constEnd()) {
    // The table can outlive its files, so the file is checked before it is reused. A stale entry
    // is removed first, so that a failed rewrite does not leave it behind.
    if (QFileInfo(*found).isFile()) return *found;
    writtenFiles().remove(key);
  }
  const auto bytes = pictureBytes(item, index);
  if (!bytes) return std::nullopt;
  const std::optional<QString> path = TemporaryFileArea::writeFile(
      Purpose::dragDrop, freshName(item, stack ? QString::number(index + 1) : QString(), bytes->second),
      bytes->first, nullptr, item.id());
  // Only a successful write is remembered; after a failure the next drag tries again.
  if (path) writtenFiles().insert(key, *path);
  DragLog::debug([&] {
    return path ? QStringLiteral("created temporary ") + bytes->second + QStringLiteral(" file item=") +
                      idText(item.id()).left(8) + QStringLiteral(" file=") +
                      LogText::file(QUrl::fromLocalFile(*path))
                : QStringLiteral("failed creating temporary image file item=") + idText(item.id()).left(8) +
                      QStringLiteral(" ext=") + bytes->second +
                      QStringLiteral(" error=the file could not be written");
  });
  return path;
}

// Unlike pictureFile, this keeps no record of what it wrote, so dragging the same text twice
// writes two files with different names.
std::optional<QString> textFile(const ClipboardItem& item, const QString& text) {
  const std::optional<QString> path = TemporaryFileArea::writeFile(
      Purpose::dragDrop, freshName(item, QString(), QStringLiteral("txt")), text.toUtf8(), nullptr,
      item.id());
  DragLog::debug([&] {
    return path ? QStringLiteral("created temporary txt file item=") + idText(item.id()).left(8) +
                      QStringLiteral(" file=") +
                      LogText::file(QUrl::fromLocalFile(*path)) +
                      QStringLiteral(" chars=") + QString::number(text.size())
                : QStringLiteral("failed creating temporary text file item=") + idText(item.id()).left(8) +
                      QStringLiteral(" ext=txt error=the file could not be written");
  });
  return path;
}

// Each route fills `kinds`, passes it through offered() and ends in finish(). Picture data set
// directly on `data` must come after offered(), because the outlet takes no part in it and a
// refusal would have to clear it.
std::unique_ptr<MimeData> mimeData(const PasteboardOutlet::Pass& pass, const ClipboardItem& item,
                                   Options options) {
  namespace PT = PasteboardType;
  auto data = std::make_unique<MimeData>();
  OwnDrags::mark(data.get());
  const QString id = idText(item.id());
  // What goes to other programs, handed to the one way out, which refuses it while the history
  // is locked and marks a concealed item's.
  PasteboardItem kinds;
  const auto offered = [&] { return offer(pass, kinds, *data); };
  // Ends the route: the id for drops inside the program, and the route's drag log line
  // ("<head>item=<summary><fields> pasteboardTypes=[...]").
  const auto finish = [&](const QString& head, const QString& fields = QString()) {
    // The id goes on last, since a refused offer empties `data`. Refused drags get it too, so a
    // drop inside the program can still name the item.
    data->setData(itemIdType(), id.toUtf8());
    DragLog::debug([&] {
      return head + QStringLiteral("item=") + DragLog::itemLogSummary(item) + fields +
             QStringLiteral(" pasteboardTypes=") + DragLog::pasteboardTypesSummary(*data);
    });
    // `data` is captured by reference and moved out, so a route must return right after finish()
    // and not touch `data` again. The log line above is written while it still exists.
    return std::move(data);
  };
  const auto refused = [&] {
    return finish(QStringLiteral("drag refused while the history is locked "));
  };
  const auto fileURLs = [](const QStringList& paths) {
    QList<QUrl> urls;
    for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
    return urls;
  };
  const auto fileField = [](const QString& path) {
    return QStringLiteral(" file=") + LogText::file(QUrl::fromLocalFile(path));
  };

  // A file that is no picture: the file itself.
  if (item.fileURL() && !item.isImage()) {
    kinds.setData(PT::fileURL, uriList({*item.fileURL()}));
    if (!offered()) return refused();
    DebugLog::console(QStringLiteral("Adding file URL to drag: ") + LogText::file(*item.fileURL()));
    return finish(QStringLiteral("file drag item prepared "),
                  QStringLiteral(" file=") + LogText::file(*item.fileURL()));
  }
  // Several files: the files (the item's own single file is not among them).
  if (item.fileURLs() && !item.fileURLs()->isEmpty()) {
    kinds.setData(PT::fileURL, uriList(*item.fileURLs()));
    if (!offered()) return refused();
    DebugLog::console(QStringLiteral("Adding multiple file URLs to drag: ") +
                      LogText::files(*item.fileURLs()));
    return finish(QStringLiteral("stack file drag item prepared "),
                  QStringLiteral(" files=") + LogText::files(*item.fileURLs()));
  }
  // A stack of pictures: a file for each one that can be written, and the first one's data.
  if (item.images() && !item.images()->isEmpty()) {
    // Asked before pictureFile so that no picture is written to disk while the history is locked.
    // The offer further down is still checked on its own.
    if (!PasteboardOutlet::isOpen()) return refused();
    QStringList paths;
    // A picture that cannot be written is skipped, so there may be fewer files than pictures. With
    // none at all `kinds` stays empty and the drag still carries the first picture's data.
    for (int i = 0; i < item.images()->size(); ++i)
      if (const auto path = pictureFile(item, i)) {
        paths << *path;
        DebugLog::console(QStringLiteral("Adding image from stack as temporary file URL to drag: ") +
                          LogText::file(QUrl::fromLocalFile(*path)));
      }
    if (!paths.isEmpty()) kinds.setData(PT::fileURL, uriList(fileURLs(paths)));
    if (!offered()) return refused();
    data->setImageData(item.images()->first());
    return finish(QStringLiteral("stack image temp-file drag item prepared "),
                  QStringLiteral(" files=") + LogText::files(fileURLs(paths)));
  }
  // An image file: the file itself, and its bytes as their type (read off the GUI thread unless
  // the item holds them).
  if (const std::optional<QString> file = ownImageFile(item)) {
    kinds.setData(PT::fileURL, uriList({QUrl::fromLocalFile(*file)}));
    // The type comes from the file name without opening the file, so "photo.jpg" gives
    // "image/jpeg" with no read on this thread.
    const QString type = QMimeDatabase().mimeTypeForFile(*file, QMimeDatabase::MatchExtension).name();
    if (item.originalImageData() && !item.originalImageData()->isEmpty())
      kinds.setData(PT::identifierForTarget(type), *item.originalImageData());
    if (!offered()) return refused();
    DebugLog::console(QStringLiteral("Adding image file URL to drag: ") +
                      LogText::file(QUrl::fromLocalFile(*file)));
    // The cheapest source wins: bytes the item holds are already in `kinds`, then a picture
    // decoded earlier, and last a read on the picture queue. If the name does not suggest an image
    // type, the file goes alone.
    const bool ownBytes = item.originalImageData() && !item.originalImageData()->isEmpty();
    if (!ownBytes && !item._cachedImage.isNull())
      data->setImageData(item._cachedImage.image());
    else if (!ownBytes && type.startsWith(QLatin1String("image/")))
      data->offerPictureLater(type, ItemPicture::of(item), kMaxPictureFileBytes);
    return finish(QStringLiteral("image file drag item prepared "), fileField(*file));
  }
  // One picture: its file, and its data for programs that take a picture rather than a file.
  if (hasPicture(item)) {
    if (!PasteboardOutlet::isOpen()) return refused();
    const std::optional<QString> path = pictureFile(item);
    if (path) {
      kinds.setData(PT::fileURL, uriList(fileURLs({*path})));
      DebugLog::console(QStringLiteral("Adding temporary file URL for image to drag: ") +
                        LogText::file(QUrl::fromLocalFile(*path)));
    } else {
      DebugLog::console(QStringLiteral("Fallback: Adding image data to drag (temp file creation failed)"));
    }
    const bool ownBytes = item.originalImageData() && !item.originalImageData()->isEmpty();
    if (ownBytes) {
      QString format = normalizedExtension(item.originalImageFormat().value_or(QString()));
      if (format.isEmpty()) format = QStringLiteral("png");
      // The MIME name is "image/jpeg", so a stored "JPG" is lowered to "jpg" and then turned into
      // "jpeg". The file extension chosen in pictureBytes is not affected.
      if (format == QLatin1String("jpg")) format = QStringLiteral("jpeg");
      kinds.setData(PT::identifierForTarget(QStringLiteral("image/") + format), *item.originalImageData());
    }
    if (!offered()) return refused();
    // item.image() is asked for only when there are no original bytes to offer, which spares a
    // decode the drag does not need.
    if (!ownBytes)
      if (const QImage image = item.image(); !image.isNull()) data->setImageData(image);
    // If neither a file nor any data came of it, control runs on to the text and at last to the
    // id, instead of starting an empty drag.
    if (data->hasUrls() || !data->formats().isEmpty())
      return path ? finish(QStringLiteral("image temp-file drag item prepared "), fileField(*path))
                  : finish(QStringLiteral("image data fallback prepared "));
  }
  const QString text = item.content().value_or(QString());
  if (!text.isEmpty()) {
    // Ctrl+Shift: the text as a file; never a concealed one, which stays out of files.
    if (options.asFile && !item.isConcealed()) {
      DebugLog::console(QStringLiteral("🎯 [DragSourceView] Ctrl+Shift+drag detected - forcing file drop mode"));
      if (!PasteboardOutlet::isOpen()) return refused();
      if (const auto path = textFile(item, text)) {
        kinds.setData(PT::fileURL, uriList(fileURLs({*path})));
        if (!offered()) return refused();
        return finish(QStringLiteral("text option file drag item prepared "), fileField(*path));
      }
    } else {
      DebugLog::console(options.plainText
                            ? QStringLiteral("🎯 [DragSourceView] Shift+drag detected - forcing plain text (no RTF)")
                            : QStringLiteral("🎯 [DragSourceView] Adding text drag (Shift+drag for plain text only, Ctrl+Shift+drag forces file)"));
      // The kinds a copy of it writes; with Shift, its text alone.
      if (options.plainText) {
        kinds.setData(PT::string, text.toUtf8());
        if (item.rtfData())
          DebugLog::console(QStringLiteral("🎯 [DragSourceView] Stripping RTF data due to Shift+drag"));
      } else {
        kinds = textKinds(item);
        if (item.rtfData() && !item.isConcealed())
          DebugLog::console(QStringLiteral("🎯 [DragSourceView] Item has RTF data (%1 bytes), adding to pasteboard")
                                .arg(item.rtfData()->size()));
      }
      // A single link also as an address, for the programs that open what is dropped on them.
      if (item.cachedIsSingleURL() && !item.isConcealed()) {
        const QUrl url(text.trimmed(), QUrl::StrictMode);
        if (url.isValid() && !url.scheme().isEmpty()) kinds.setData(PT::fileURL, uriList({url}));
      }
      if (!offered()) return refused();
      // The length of a concealed text is kept out of the log line; the word "concealed" stands in
      // its place.
      return finish(QStringLiteral("text direct drag item prepared "),
                    QStringLiteral(" contentLength=") +
                        (item.isConcealed() ? QStringLiteral("concealed") : QString::number(text.size())) +
                        QStringLiteral(" rtf=") + QString::number(item.rtfData() ? item.rtfData()->size() : 0) +
                        QStringLiteral(" singleURL=") + DebugLog::boolText(item.cachedIsSingleURL()) +
                        QStringLiteral(" fileURLAdvertised=false"));
    }
  }
  // Nothing of its own to give (or its file could not be written): its id as plain text.
  DebugLog::console(QStringLiteral("🎯 [DragSourceView] Creating fallback drag item for object (id: ") +
                    id.left(8) + QLatin1Char(')'));
  data->setText(id);
  return finish(QStringLiteral("fallback object drag item prepared "));
}

bool isWindowResizeGesture(const QPoint& pointer, const std::optional<QRect>& windowFrame,
                           std::optional<Qt::CursorShape> cursor) {
  // The cursor is judged first, so a resize cursor decides even when there is no window frame. Any
  // other shape leaves the decision to the distance from the edges.
  if (cursor) {
    switch (*cursor) {
      case Qt::SizeHorCursor:
      case Qt::SizeVerCursor:
      case Qt::SizeBDiagCursor:
      case Qt::SizeFDiagCursor:
      case Qt::SplitHCursor:
      case Qt::SplitVCursor:
        return true;
      default:
        break;
    }
  }
  if (!windowFrame || windowFrame->isEmpty()) return false;
  constexpr int kEdge = 15;
  // With a frame at left 100 and width 400, a pointer at 115 gives x = 15 and counts as the edge,
  // 116 does not; on the right, 485 gives 385 and counts, 484 does not. Points outside the frame
  // also count, and a frame 30 or less across is all edge.
  const int x = pointer.x() - windowFrame->left();
  const int y = pointer.y() - windowFrame->top();
  return x <= kEdge || x >= windowFrame->width() - kEdge || y <= kEdge ||
         y >= windowFrame->height() - kEdge;
}

}  // namespace ItemDragData
