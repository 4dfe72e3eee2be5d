// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Items/DockPosition.h"
#include "Ui/Preview/TextPreviewPopoverManager.h"

class QWidget;

// A history view's side of the hover previews: when the pointer rests on an item, its text (with
// its rich text) or its image in a preview beside the row; which settings switch it, which items
// it skips (concealed ones, and everything while the list scrolls or the detail panel is open),
// where it is anchored and how long texts are cut. The view tells it what it needs to know.
class HoverPreviewController : public QObject {
  Q_OBJECT

 public:
  struct Host {
    std::function<bool()> isScrolling;
    std::function<bool()> isDetailPanelExpanded;
    // The window the preview belongs to (the history window).
    std::function<QWidget*()> window;
    // The rectangle of the row under a point of the window, in its coordinates.
    std::function<std::optional<QRect>(const QPoint&)> rowRectAt;
    std::function<DockPosition()> dockPosition;
    // The pointer on the screen.
    std::function<QPoint()> pointer;
    // Whether `item` has been revealed in this view (concealed items show nothing until then).
    std::function<bool(const ClipboardItem&)> isRevealed;
  };

  static constexpr int kTextLimit = 5000;
  static constexpr int kHardLimit = 50000;
  static constexpr int kCloseDelayMs = 300;
  static constexpr int kAnchorSide = 6;
  // The largest picture a preview shows.
  static constexpr QSize kPictureBound{1200, 1000};

  explicit HoverPreviewController(Host host, QObject* parent = nullptr);

  // The pointer rests on `item`.
  void showHoverPreview(const ClipboardItemPtr& item);
  // The pointer left the item (or the list): the preview closes shortly unless it is pointed at.
  void hideHoverPreview();
  // Scrolling stopped with the pointer still over `item` in the window.
  void reopenAfterScroll(const ClipboardItemPtr& item);
  void hideNow();

  // Whether a preview is up now (it may have closed itself: its close button, its dismissal).
  bool isShowingPreview() const { return m_showing && m_manager && m_manager->isShown(); }
  TextPreviewPopoverManager* manager() const { return m_manager; }

  // The text a preview shows: cut to 5000 characters above 50000 always, and above 5000 when
  // `limit` is on, with a note saying so.
  static QString previewText(const QString& text, bool limit);
  // The 6 x 6 anchor beside the row under `pointer` (window coordinates) for a window of `size`
  // docked at `dock`; `windowOnRightHalf` says where a floating window lies on its screen.
  static QRect anchorRect(DockPosition dock, const QSize& size, const QPoint& pointer,
                          std::optional<QRect> row, bool windowOnRightHalf);

 private:
  void showText(const ClipboardItemPtr& item, const QString& text);
  void showImage(const ClipboardItemPtr& item, const QImage& image);
  bool present(const ClipboardItemPtr& item, QWidget* content, const QSize& size);

  Host m_host;
  QPointer<TextPreviewPopoverManager> m_manager;
  bool m_showing = false;
  // Counts the pointer's moves between items: a picture read for an earlier one is dropped.
  quint64 m_pictureRequest = 0;
};
