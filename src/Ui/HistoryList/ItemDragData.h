// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMimeData>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Items/ItemPicture.h"
#include "Platform/PasteboardOutlet.h"

// What a dragged history item carries: its id for drops inside the program, and its own data
// for other applications. By the first that applies: a file that is no picture as its file; several
// files as their files; an image file as that file (and its bytes as their image type, read off
// the GUI thread for a program that asks); other pictures as picture files written for the drag
// (and the picture's data); text as a copy of it writes it (its HTML and other kinds byte for byte)
// unless `plainText`, with its address for a single link,
// or as a text file written for the drag when `asFile`. An item with none of these offers its id
// as plain text.
//
// Files written for a drag go to the program's private drag folder, named after the item's id;
// a later drag of the same picture reuses its file while it is there. They go when the item is
// erased, and are swept with the folder's other files after a day.
namespace ItemDragData {

// What a drag carries: the data set on it, and a picture whose bytes are read on the picture
// worker from the moment the drag is prepared, for a program that asks for its type (the GUI
// thread reads no file for it). A program asking before the read is done waits for it.
class MimeData : public QMimeData {
  Q_OBJECT
 public:
  // Offers the bytes of `source` as they are (at most `maxBytes`), as `type` ("image/png").
  void offerPictureLater(const QString& type, ItemPicture::Source source, qint64 maxBytes);
  // Offers the picture `other` offers that way, read once for both.
  void offerPictureOf(const MimeData& other);
  // The type of the picture offered that way, if one is.
  QString laterPictureType() const;
  // Offers that picture no more (clear() leaves it).
  void withdrawLaterPicture() { m_picture.reset(); }

  QStringList formats() const override;
  bool hasFormat(const QString& type) const override;

 protected:
  QVariant retrieveData(const QString& type, QMetaType preferred) const override;

 private:
  struct Pending;
  std::shared_ptr<Pending> m_picture;
};

// The ids of items of this program, as upper-case hyphenated text (the type boards take too).
const QString& itemIdType();

// The addresses as a URI list, the form a drag offers files and links in.
QByteArray uriList(const QList<QUrl>& urls);
// Hands `kinds` to the one way out (PasteboardOutlet::offer) onto `data`: false while the history
// is locked, and `data` then holds nothing.
bool offer(const PasteboardOutlet::Pass& pass, const PasteboardItem& kinds, MimeData& data);

// Whether the item offers its own data (files, images or text that is not empty).
bool carriesRepresentations(const ClipboardItem& item);

struct Options {
  // Shift: the text without its formatting.
  bool plainText = false;
  // Ctrl+Shift: the text as a file.
  bool asFile = false;
};
// What the keys held when a drag begins ask of it. Alt-dragging moves windows on Linux desktops,
// so the text as a file is Ctrl+Shift (Ctrl alone tears a note off, Shift alone drops the
// formatting).
Options optionsFor(Qt::KeyboardModifiers keys);
// Whether the held keys make a drag a tear-off into a sticky note: Ctrl without Shift.
bool tearsOff(Qt::KeyboardModifiers keys);
// What a drag of the item carries (see above), with the leave the one way out gave for it: its
// kinds are handed to PasteboardOutlet::offer, a text's as a copy writes them; while the history
// is locked the drag names the item for this program's own drops only.
std::unique_ptr<MimeData> mimeData(const PasteboardOutlet::Pass& pass, const ClipboardItem& item,
                                   Options options = {});
QString idText(const QUuid& id);

// The file of picture `index` of the item (0 for an item's one picture) written for a drag, or
// the one an earlier drag wrote while it still exists; none when it cannot be written.
std::optional<QString> pictureFile(const ClipboardItem& item, int index = 0);
// A new text file holding `text`, named after the item's id; none when it cannot be written.
std::optional<QString> textFile(const ClipboardItem& item, const QString& text);
// Pictures bigger than this are not copied into a file for a drag (their data still goes).
constexpr qint64 kMaxPictureFileBytes = 64 * 1024 * 1024;

// Whether a press belongs to resizing the window rather than to the row: a resize cursor shows,
// or the pointer is within 15 of the window frame's edges (none: no window).
bool isWindowResizeGesture(const QPoint& pointer, const std::optional<QRect>& windowFrame,
                           std::optional<Qt::CursorShape> cursor);

}  // namespace ItemDragData
