// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QUrl>
#include <functional>
#include <optional>

#include "Ui/Shelves/FileShelf.h"

// What the copy preview's content views need of the copy preview controller: the shared shelf, the
// copy preview's state and a few of its operations. The controller fills the functions and emits the
// signals when its state changes; the views never hold the controller itself.
class CopyPreviewViewHost : public QObject {
  Q_OBJECT
 public:
  explicit CopyPreviewViewHost(FileShelf* shelf, QObject* parent = nullptr)
      : QObject(parent), m_shelf(shelf) {}

  FileShelf* shelf() const { return m_shelf; }

  // previewState == pinned.
  std::function<bool()> isPinned;
  // A drag is over the copy preview as a whole (isGlobalDropTargeted).
  std::function<bool()> isGlobalDropTargeted;
  // Sets hasBeenInteractedWith, previewState = pinned and resizes for the pinned state.
  std::function<void()> pin;
  // The pin of a text preview (addConvertedTextFileToShelf).
  std::function<void()> addConvertedTextFileToShelf;
  // Removes the top shelf entry with its clean-up (removeTopShelfItem).
  std::function<void()> removeTopShelfItem;
  // The X button's frame in the window's coordinates (shelfOverlayXButtonFrame), or none.
  std::function<void(std::optional<QRectF> frame)> setShelfOverlayXButtonFrame;
  // A drag out of the copy preview starts or ends (isDraggingSessionActive).
  std::function<void(bool active)> setDraggingSessionActive;
  // The current content size (copyPreviewContentWidth / Height; 0 until measured), the
  // single-line card width and the stack size preference.
  std::function<double()> contentWidth;
  std::function<double()> contentHeight;
  std::function<double()> singleLineCardWidth;
  std::function<double()> stackSizePreference;

  bool pinned() const { return isPinned && isPinned(); }
  bool globalDropTargeted() const { return isGlobalDropTargeted && isGlobalDropTargeted(); }

 signals:
  void previewStateChanged();
  void globalDropTargetedChanged();
  void sizesChanged();

 private:
  QPointer<FileShelf> m_shelf;
};

// Writes to the general pasteboard for the copy preview: clears it, then writes the files (one item
// each) or the pictures (one PNG item each). No marker of the program's own writes is added, so
// the capture sees these like any other copy. False when the pasteboard could not be taken.
// Files of `shelf` that were written are handed out (FileShelf::handOut).
namespace CopyPreviewPasteboard {
bool clear();
bool writeFileURLs(const QList<QUrl>& urls, FileShelf* shelf);
bool writeImages(const QList<QImage>& images);
}  // namespace CopyPreviewPasteboard
