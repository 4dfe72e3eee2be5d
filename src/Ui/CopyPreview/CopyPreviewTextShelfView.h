// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "Items/ClipboardItem.h"

class CopyPreviewViewHost;
class CopyPreviewCards;
class CopyPreviewFileShelfView;

// The copy preview's content for copied text: the text cards while the copy preview is a peek (a tap pins
// it, turning the text into a file on the shelf), the file shelf once it is pinned.
class CopyPreviewTextShelfView : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kPinnedTextShelfYOffset = 10;
  static constexpr double kMinimumCardWidth = 180;

  CopyPreviewTextShelfView(ClipboardItemPtr textItem, QList<ClipboardItemPtr> textItems,
                      double contentWidth, double contentHeight, CopyPreviewViewHost* host,
                      QWidget* parent = nullptr);

  // The card width: the single-line card width while Settings::copyPreviewTextSingleLine is on
  // (true when absent), else the stack size preference raised to at least 180.
  double cardWidth() const;
  // The preview's width: at least the card width plus 20.
  double previewWidth() const;

  CopyPreviewCards* preview() const { return m_preview; }
  CopyPreviewFileShelfView* fileShelf() const { return m_fileShelf; }

  void activateShelfMode();
  QSize sizeHint() const override;

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void layoutChildren();

  ClipboardItemPtr m_textItem;
  QList<ClipboardItemPtr> m_textItems;
  double m_contentWidth;
  double m_contentHeight;
  QPointer<CopyPreviewViewHost> m_host;
  CopyPreviewCards* m_preview = nullptr;
  CopyPreviewFileShelfView* m_fileShelf = nullptr;
};
