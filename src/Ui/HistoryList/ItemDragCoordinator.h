// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/HistoryList/ItemDragData.h"
#include "Ui/Kit/InSessionShake.h"

class HistoryFeed;
class QDrag;
class QMimeData;
class QTimer;
class StickyDragOverlay;

// Drags history items out of any view of the program, one process-wide instance for every view.
// A drag offers Copy only and is marked as this program's own. While it runs, a shake of the
// pointer left and right turns it into a sticky note: from then on it hands other programs
// nothing, a pane follows it, and where it is let go the drag ends without a drop (the window
// under it is told the drag left) and the first item opens as a note. A sticky drag (Ctrl held, or a shake before the drag began) is one from its start.
//
// Views with a press handler of their own call `drag` once the press has moved far enough; views
// without one install an ItemDragGesture on their viewport. Main thread.
class ItemDragCoordinator : public QObject {
  Q_OBJECT
 public:
  // Opens `item` as a sticky note centred on `globalDrop`.
  using OnStickyEnd = std::function<void(const ClipboardItemPtr&, QPoint globalDrop)>;

  struct Drag {
    // What the drag carries, in the view's order.
    QList<ClipboardItemPtr> items;
    // Shown under the pointer (none: a small one of the platform's).
    QImage preview;
    // Where the press was, in the pressed item's own rectangle of `pressedRectSize`: the pointer
    // holds the preview at the same share of it.
    QPoint pressInItem;
    QSizeF pressedRectSize;
    // Told that an item is being dragged, for as long as the drag runs.
    QPointer<HistoryFeed> manager;
    // Where a drag that became a sticky note ends (none: the program's default opener).
    OnStickyEnd onStickyEnd;
    // ItemDragData::optionsFor the keys held when the drag begins.
    ItemDragData::Options options;
    // For the drag log: how far the press had moved when the drag began, and whether a sticky
    // drag comes from a shake (else from Ctrl).
    std::optional<double> startDistance;
    bool fromShake = false;
  };

  enum class Outcome {
    // Another program or one of ours took it.
    dropped,
    // Let go where nothing took it, or cancelled.
    notTaken,
    // It ended as a sticky note (or would have, without an opener).
    stickyNote,
    // Nothing to drag.
    refused,
  };

  // A drag that began within this distance of its press and that nothing took is a click.
  static constexpr double kShortDragDistance = 14.0;

  static ItemDragCoordinator& shared();
  ~ItemDragCoordinator() override;

  // A press that may become a drag: the drag log numbers its lines (and the drag's) with a new
  // sequence. A drag that no press announced gets a sequence of its own.
  void announcePress();

  Outcome drag(QWidget* source, Drag drag);
  Outcome stickyDrag(QWidget* source, Drag drag);

  // Where the sticky notes of drags from `source` (or a widget inside it) open, when the drag
  // itself names no opener; for as long as `source` lives.
  void setStickyEndFor(QWidget* source, OnStickyEnd onEnd);
  // The program's sticky-note opener, for drags from anywhere else.
  void setDefaultStickyEnd(OnStickyEnd onEnd) { m_defaultStickyEnd = std::move(onEnd); }

  // What a drag of several items carries: texts alone are joined by an empty line into one text
  // (or one text file with Ctrl+Shift); otherwise the files and pictures of all of them. One item:
  // ItemDragData::mimeData. Always every item's id, joined with ","; what goes to other programs
  // goes through PasteboardOutlet::offer with `pass`.
  static std::unique_ptr<QMimeData> mimeData(const PasteboardOutlet::Pass& pass,
                                             const QList<ClipboardItemPtr>& items,
                                             ItemDragData::Options options = {});
  // The leave for dragging `items` into another program now, asked of the one way out: none
  // while the history is locked, nor while a concealed item waits for the password the reveal
  // gate asks for (its prompt shows; once the password is typed, the next drag of the same items
  // within kGrantMs goes without asking again, and a toast says so). Every drag of history items
  // asks here first.
  std::optional<PasteboardOutlet::Pass> dragPass(const QList<ClipboardItemPtr>& items);
  static constexpr qint64 kGrantMs = 120000;
  // The point of a preview `image` big that the pointer holds: the pointer's share of `bounds`
  // on each axis (clamped to the preview), the centre when a size is not positive.
  // Whether a sticky note can show `item` (notes show text only): the tear-off (Ctrl-drag, a
  // shake) starts only for such items.
  static bool showsAsNote(const ClipboardItem& item);
  static QPoint dragImageAnchor(QPointF pointer, QSizeF image, QSizeF bounds);

  // Seams for tests: what runs the drag (the platform's drag loop) and where the pointer is.
  using Runner = std::function<Qt::DropAction(QDrag*, Qt::DropActions offered)>;
  void setRunner(Runner runner) { m_runner = std::move(runner); }
  using PointerSource = std::function<QPoint()>;
  void setPointerSource(PointerSource source) { m_pointer = std::move(source); }
  // Feeds the pointer now (the drag loop does it by itself every few milliseconds).
  void samplePointer();
  // The pane of a running sticky drag.
  StickyDragOverlay* overlay() const { return m_overlay.get(); }

 protected:
  // Once the drag is a note, letting it go ends it without a drop.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ItemDragCoordinator();
  Outcome run(QWidget* source, Drag drag, bool sticky);
  void enterSticky();
  QPoint pointer() const;

  Runner m_runner;
  PointerSource m_pointer;
  OnStickyEnd stickyEndFor(QWidget* source, const OnStickyEnd& given);

  // The leave the password gave to a drag that asked for it, for the same items' next drag.
  struct Granted {
    QList<QUuid> ids;
    PasteboardOutlet::Pass pass;
    qint64 untilMs = 0;
  };
  std::optional<Granted> m_granted;
  OnStickyEnd m_defaultStickyEnd;
  QList<std::pair<QPointer<QWidget>, OnStickyEnd>> m_stickyEnds;
  bool m_running = false;
  bool m_sequenceAnnounced = false;
  bool m_sticky = false;
  // The release of a sticky drag is watched (from inside the drag loop, ahead of the platform's).
  bool m_watchingRelease = false;
  QPointer<QDrag> m_drag;
  QImage m_preview;
  QList<ClipboardItemPtr> m_items;
  // From the pointer to the centre of the preview.
  QPoint m_centreOffset;
  InSessionShake m_shake;
  int m_rollsLogged = 0;
  QTimer* m_sampler = nullptr;
  std::unique_ptr<StickyDragOverlay> m_overlay;
};
