// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/ItemDragCoordinator.h"

#include <QCursor>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QUuid>
#include <QWidget>
#include <algorithm>

#include "Base/Clock.h"
#include "Base/ToastPresenter.h"
#include "Platform/PasteboardType.h"
#include "Diagnostics/LogText.h"
#include "Diagnostics/TestProbe.h"
#include "History/HistoryFeed.h"
#include "Ui/HistoryList/DragLog.h"
#include "Ui/Kit/OwnDrags.h"
#include "Ui/Kit/StickyDragOverlay.h"

namespace {

// Carries history items through one drag at a time, inside a single blocking call. run() settles
// whether the drag may start, fills the payload, starts a timer and enters the drag loop; while
// the loop runs, the timer calls samplePointer(), which can turn an ordinary drag sticky through
// enterSticky(). The members hold the state of the running drag and are how these calls talk to
// each other: run() reads m_sticky again after the loop to learn what the drag became, then clears
// them. A pass from dragPass() must be in hand before mimeData() builds an ordinary drag's
// payload.
constexpr int kSampleMs = 12;

// A file or picture outranks text: an item with both a file URL and content is not a text item
// here. An item with missing or empty content is not one either, so it sends a drag of several
// items down the mixed path in mimeData().
bool isTextItem(const ClipboardItem& item) {
  const bool fileOrImage = item.isImage() || (item.images() && !item.images()->isEmpty()) ||
                           item.fileURL() || (item.fileURLs() && !item.fileURLs()->isEmpty());
  return !fileOrImage && item.content() && !item.content()->isEmpty();
}

// The entries are dereferenced unchecked, so callers drop null items first. Order is kept: two
// items give "first,second".
QByteArray idsOf(const QList<ClipboardItemPtr>& items) {
  QStringList ids;
  for (const ClipboardItemPtr& item : items) ids << ItemDragData::idText(item->id());
  return ids.join(QLatin1Char(',')).toUtf8();
}

}  // namespace

ItemDragCoordinator& ItemDragCoordinator::shared() {
  // Allocated once and never deleted, so no destructor of it runs among the static ones at program
  // exit, when the application object may already be gone.
  static ItemDragCoordinator* coordinator = new ItemDragCoordinator;
  return *coordinator;
}

ItemDragCoordinator::ItemDragCoordinator() {
  m_sampler = new QTimer(this);
  m_sampler->setInterval(kSampleMs);
  connect(m_sampler, &QTimer::timeout, this, &ItemDragCoordinator::samplePointer);
}

void ItemDragCoordinator::setStickyEndFor(QWidget* source, OnStickyEnd onEnd) {
  // Each call also sweeps out entries whose widget has been destroyed. Removing the source's old
  // entry first keeps one opener per widget, so a second call replaces the first, and a call with
  // an empty function just unregisters the widget.
  m_stickyEnds.removeIf([source](const auto& entry) { return !entry.first || entry.first == source; });
  if (source && onEnd) m_stickyEnds.append({source, std::move(onEnd)});
}

// The drag's own opener wins, then the one registered for the nearest widget going up from the
// source, then the default. With openers on a panel and on a list inside it, a drag from the
// list's viewport finds the list's. A null source skips the walk and gets the default, which may
// be empty.
ItemDragCoordinator::OnStickyEnd ItemDragCoordinator::stickyEndFor(QWidget* source,
                                                                   const OnStickyEnd& given) {
  if (given) return given;
  for (QWidget* widget = source; widget; widget = widget->parentWidget())
    for (const auto& [owner, onEnd] : m_stickyEnds)
      if (owner == widget) return onEnd;
  return m_defaultStickyEnd;
}

ItemDragCoordinator::~ItemDragCoordinator() = default;

QPoint ItemDragCoordinator::pointer() const { return m_pointer ? m_pointer() : QCursor::pos(); }

// Three shapes come out of this: a single item is handed to ItemDragData, a list of texts becomes
// one text or file, and anything else becomes a mix. For the last two, contents are gathered in
// `kinds` and moved into the result by offer(); the item ids are written to the result directly.
std::unique_ptr<QMimeData> ItemDragCoordinator::mimeData(const PasteboardOutlet::Pass& pass,
                                                         const QList<ClipboardItemPtr>& given,
                                                         ItemDragData::Options options) {
  namespace PT = PasteboardType;
  QList<ClipboardItemPtr> items;
  for (const ClipboardItemPtr& item : given)
    if (item) items << item;
  // Counted after the nulls are gone, so a list of one null and one item is treated as a single
  // item. With nothing left, the result is marked as our own and returned without any ids.
  if (items.size() == 1) return ItemDragData::mimeData(pass, *items.first(), options);
  auto data = std::make_unique<ItemDragData::MimeData>();
  OwnDrags::mark(data.get());
  if (items.isEmpty()) return data;
  const QByteArray ids = idsOf(items);
  // What goes to other programs goes through the one way out (nothing while the history is
  // locked, a concealed text marked).
  PasteboardItem kinds;
  // Captures by reference, so it offers whatever `kinds` holds at the moment of the call; fill
  // `kinds` before calling it.
  const auto offered = [&] { return ItemDragData::offer(pass, kinds, *data); };
  using ItemDragData::uriList;
  // One item that is not text is enough to send the whole selection to the mixed path below.
  const bool allText = std::all_of(items.begin(), items.end(),
                                   [](const ClipboardItemPtr& item) { return isTextItem(*item); });
  if (allText) {
    QStringList texts;
    bool concealed = false;
    for (const ClipboardItemPtr& item : items) {
      texts << *item->content();
      concealed = concealed || item->isConcealed();
    }
    // The texts "ab" and "c" become "ab", an empty line and "c", which is logged as length 5:
    // three characters and two line feeds. One concealed text hides the length for the whole
    // selection.
    const QString combined = texts.join(QStringLiteral("\n\n"));
    // (No length when a password is among the texts.)
    const QString length = concealed ? QStringLiteral("concealed") : QString::number(combined.size());
    DebugLog::console(QStringLiteral("🎯 [DragSourceView] Multi-item text drag: %1 items, combined length: %2")
                          .arg(items.size())
                          .arg(length));
    DragLog::debug([&] {
      return QStringLiteral("multi-text drag contentLength=%1 itemCount=%2 option=")
                 .arg(length)
                 .arg(items.size()) +
             DebugLog::boolText(options.asFile);
    });
    QString prepared;
    // Asked before the file is written, so a closed outlet leaves no combined text file on disk.
    if (!combined.isEmpty() && PasteboardOutlet::isOpen()) {
      std::optional<QString> file;
      if (options.asFile) {
        DebugLog::console(QStringLiteral("🎯 [DragSourceView] Ctrl+Shift+drag - creating combined .txt file"));
        DragLog::debug(QStringLiteral("multi-text option drag: forcing file mode"));
      }
      // A concealed text never goes into a file.
      if (options.asFile && !concealed) file = ItemDragData::textFile(*items.first(), combined);
      // When a file was asked for but there is none, because a text is concealed or textFile()
      // gave nothing, neither branch runs. The texts are not offered as plain text instead; the
      // fallback below takes over.
      if (file) {
        kinds.setData(PT::fileURL, uriList({QUrl::fromLocalFile(*file)}));
        if (offered())
          prepared = QStringLiteral("multi-text file item prepared file=") +
                     LogText::file(QUrl::fromLocalFile(*file)) + QStringLiteral(" pasteboardTypes=");
      } else if (!options.asFile) {
        kinds.setData(PT::string, combined.toUtf8());
        if (offered()) prepared = QStringLiteral("multi-text direct text item prepared pasteboardTypes=");
      }
    }
    if (data->formats().isEmpty()) {
      data->setText(QString::fromUtf8(ids));
      prepared = QStringLiteral("fallback object drag item prepared pasteboardTypes=");
    }
    // Written after the check for empty formats. Set any earlier, this format would itself make
    // the data look filled and the fallback would never apply.
    data->setData(ItemDragData::itemIdType(), ids);
    DragLog::debug([&] { return prepared + DragLog::pasteboardTypesSummary(*data); });
    return data;
  }
  // A mix: the files and pictures of each item, the first picture's data, the texts of the rest.
  QList<QUrl> urls;
  QStringList texts;
  bool picture = false;
  std::unique_ptr<ItemDragData::MimeData> pictureOf;
  for (const ClipboardItemPtr& item : items) {
    std::unique_ptr<ItemDragData::MimeData> one = ItemDragData::mimeData(pass, *item, options);
    // A text item adds its text and nothing else. All other items go on to add their URLs and, for
    // the first picture found, its data.
    if (isTextItem(*item)) {
      if (one->hasText()) texts << one->text();
      continue;
    }
    if (one->hasUrls()) urls << one->urls();
    // The first picture's data, as it came (one still to be read is handed on as it is).
    if (!picture && !one->laterPictureType().isEmpty()) {
      data->offerPictureOf(*one);
      picture = true;
    }
    // The flag is tested before the inner loop and not inside it, so the first item with picture
    // data contributes all its image formats, for example both image/png and image/jpeg, while
    // later items contribute none.
    if (!picture)
      for (const QString& format : one->formats())
        if (format.startsWith(QLatin1String("image/")) ||
            format == QLatin1String("application/x-qt-image")) {
          if (format == QLatin1String("application/x-qt-image"))
            data->setImageData(one->imageData());
          else
            kinds.setData(PT::identifierForTarget(format), one->data(format));
          picture = true;
        }
  }
  // The URLs of all items go into one list under one type. Setting them item by item would have
  // each item write to the same type again.
  if (!urls.isEmpty()) kinds.setData(PT::fileURL, uriList(urls));
  if (!texts.isEmpty()) kinds.setData(PT::string, texts.join(QStringLiteral("\n\n")).toUtf8());
  if (!kinds.types().isEmpty()) offered();
  if (data->formats().isEmpty()) data->setText(QString::fromUtf8(ids));
  data->setData(ItemDragData::itemIdType(), ids);
  return data;
}

// Answers for this drag at once or not at all: it does not wait for a prompt. The answer either
// arrives while ask() is still running and is returned, or comes later and is stored in m_granted
// for a repeated drag.
std::optional<PasteboardOutlet::Pass> ItemDragCoordinator::dragPass(
    const QList<ClipboardItemPtr>& items) {
  QList<QUuid> ids;
  bool concealed = false;
  for (const ClipboardItemPtr& item : items)
    if (item) {
      ids << item->id();
      concealed = concealed || item->isConcealed();
    }
  const qint64 now = Clock::shared().monotonicMs();
  // The password typed for a drag that asked for it: these items' next drag goes without asking.
  if (m_granted && m_granted->ids == ids && now <= m_granted->untilMs) {
    const PasteboardOutlet::Pass pass = m_granted->pass;
    // The pass is copied out first, as the reset destroys the stored one. A grant is used up here
    // even if the outlet turns out to be closed.
    m_granted.reset();
    if (PasteboardOutlet::isOpen()) return pass;
  }
  // A drag of other items throws the grant away too: after a password typed for A, dragging B and
  // then A asks again for A.
  m_granted.reset();
  std::optional<PasteboardOutlet::Pass> given;
  // The callback may outlive this call, and `given` is a local it holds by reference. This flag is
  // shared on the heap so that a late answer can see the call is over and leave `given` alone.
  auto asking = std::make_shared<bool>(true);
  QPointer<ItemDragCoordinator> self(this);
  PasteboardOutlet::ask(concealed, QStringLiteral("drag"),
                        [&given, asking, self, ids](std::optional<PasteboardOutlet::Pass> pass) {
                          if (*asking) {
                            given = std::move(pass);
                            return;
                          }
                          // The prompt answered after the drag was given up: the gesture is
                          // gone, and the next drag of the same items carries them.
                          if (!self || !pass) return;
                          // With kGrantMs at 120000, an answer at 50000 ms on the monotonic clock
                          // lets the same items go until 170000 ms. A refusal has returned above
                          // and stores nothing.
                          self->m_granted = Granted{ids, *pass, Clock::shared().monotonicMs() + kGrantMs};
                          if (ToastPresenter* presenter = ToastPresenter::shared())
                            presenter->show(ToastMessage::make(
                                tr("Drag the item again to drop it."),
                                QStringLiteral("lock.open"), ToastMessage::ToastType::info, 3.0));
                        });
  *asking = false;
  if (!given)
    DragLog::debug(QStringLiteral("normal drag refused by the history's gates"));
  return given;
}

// Looks at the content alone, not at files or pictures. Both ways into a sticky drag, the start in
// run() and the shake in samplePointer(), ask this first.
bool ItemDragCoordinator::showsAsNote(const ClipboardItem& item) {
  return item.content() && !item.content()->isEmpty();
}

QPoint ItemDragCoordinator::dragImageAnchor(QPointF p, QSizeF image, QSizeF bounds) {
  if (image.width() <= 0 || image.height() <= 0 || bounds.width() <= 0 || bounds.height() <= 0)
    return QPoint(int(image.width() * 0.5), int(image.height() * 0.5));
  // A press at (50, 10) in a 200 by 40 row is a quarter along each axis, so a 100 by 80 preview is
  // held at (25, 20). A press beyond the row, say at x 250, is clamped to the preview's edge, 100.
  return QPoint(int(image.width() * std::clamp(p.x() / bounds.width(), 0.0, 1.0)),
                int(image.height() * std::clamp(p.y() / bounds.height(), 0.0, 1.0)));
}

void ItemDragCoordinator::announcePress() {
  // A press during a drag must not start a new sequence, or the rest of the running drag's log
  // lines would carry the wrong number.
  if (m_running) return;
  DragLog::beginSequence();
  m_sequenceAnnounced = true;
}

ItemDragCoordinator::Outcome ItemDragCoordinator::drag(QWidget* source, Drag drag) {
  return run(source, std::move(drag), false);
}

ItemDragCoordinator::Outcome ItemDragCoordinator::stickyDrag(QWidget* source, Drag drag) {
  return run(source, std::move(drag), true);
}

// Blocks until the drag is over, with events being handled meanwhile. Every refusal returns before
// m_running and the other drag members are set, so there is nothing to undo on those paths.
ItemDragCoordinator::Outcome ItemDragCoordinator::run(QWidget* source, Drag request, bool sticky) {
  // Later steps dereference the items without a check, and a list of nulls alone must count as
  // empty.
  request.items.removeAll(ClipboardItemPtr());
  // Events handled inside the drag loop could begin a second drag, which would overwrite the
  // members the first one still uses.
  if (!source || m_running) return Outcome::refused;
  // A drag that no press of a gesture announced is a sequence of its own in the log.
  if (!m_sequenceAnnounced) DragLog::beginSequence();
  m_sequenceAnnounced = false;
  if (request.items.isEmpty()) {
    // (A shake drag without items ends silently.)
    if (!sticky) DragLog::debug(QStringLiteral("normal drag blocked: no items"));
    else if (!request.fromShake) DragLog::debug(QStringLiteral("detach drag failed: no item"));
    return Outcome::refused;
  }
  // A note shows text only: an image or a file item is dragged as itself, never into a pane that
  // leads nowhere.
  if (sticky && !showsAsNote(*request.items.first())) {
    DragLog::debug(QStringLiteral("detach drag refused: the item has no text for a note"));
    // Falls through as an ordinary drag, so it now needs a pass like any other and can still be
    // refused.
    sticky = false;
  }
  // What leaves for another program leaves the one gated way: nothing while the history is
  // locked, a concealed item only once the reveal gate let it (a sticky drag gives nothing out).
  std::optional<PasteboardOutlet::Pass> pass;
  if (!sticky) {
    pass = dragPass(request.items);
    if (!pass) return Outcome::refused;
  }
  // The view may go while the drag runs (a panel that closes).
  const QPointer<QWidget> guard(source);
  m_items = request.items;
  m_preview = request.preview;
  m_sticky = sticky;
  m_running = true;
  const QPoint startPointer = pointer();
  const QPointF point = QPointF(source->mapFromGlobal(startPointer));
  // Kept apart from m_items, which is cleared before the note's opener runs.
  const ClipboardItemPtr first = m_items.first();
  // In logical pixels: a 400 by 200 image with a pixel ratio of 2 counts as 200 by 100. The hot
  // spot, the pane's offset and the log all use this size.
  const QSizeF previewSize =
      m_preview.isNull() ? QSizeF()
                         : QSizeF(m_preview.size()) / (m_preview.devicePixelRatio() > 0
                                                           ? m_preview.devicePixelRatio()
                                                           : 1.0);

  auto* drag = new QDrag(source);
  m_drag = drag;
  std::unique_ptr<QMimeData> data;
  if (sticky) {
    if (!request.fromShake) {
      DebugLog::console(QStringLiteral("🔗 [DetachDrag] Starting detach drag for item: ") +
                        DebugLog::idText(first->id()) + QStringLiteral(", preview size: ") +
                        DragLog::sizeText(previewSize));
      DragLog::debug([&] {
        return QStringLiteral("detach drag preparing item=") + DragLog::itemLogSummary(*first) +
               QStringLiteral(" point=") + DragLog::pointText(point) + QStringLiteral(" preview=") +
               DragLog::sizeText(previewSize);
      });
    }
    // A sticky drag names its item for this program and gives other programs nothing.
    data = std::make_unique<QMimeData>();
    OwnDrags::mark(data.get());
    data->setData(ItemDragData::itemIdType(), ItemDragData::idText(first->id()).toUtf8());
  } else {
    TestProbe::shared().recordDragStart(int(m_items.size()), ItemDragData::idText(first->id()));
    DragLog::debug([&] {
      return QStringLiteral("normal drag preparing items=") + DragLog::itemsLogDescription(m_items) +
             QStringLiteral(" point=") + DragLog::pointText(point) + QStringLiteral(" modifiers=") +
             DragLog::modifierFlagsDescription(QGuiApplication::keyboardModifiers()) +
             QStringLiteral(" option=") + DebugLog::boolText(request.options.asFile) +
             QStringLiteral(" shift=") + DebugLog::boolText(request.options.plainText);
    });
    // The pass is set here: a drag that is not sticky has either got one above or returned.
    data = mimeData(*pass, m_items, request.options);
  }
  // The types and URLs are read now because the next step gives the data away to the QDrag.
  const QString types = DragLog::pasteboardTypesSummary(*data);
  const QList<QUrl> fileURLs = data->urls();
  drag->setMimeData(data.release());
  m_centreOffset = QPoint();
  if (!m_preview.isNull()) {
    const QPoint hotSpot = dragImageAnchor(request.pressInItem, previewSize, request.pressedRectSize);
    drag->setPixmap(QPixmap::fromImage(m_preview));
    drag->setHotSpot(hotSpot);
    // For a 200 by 100 preview held at (50, 25), the centre lies (50, 25) from the pointer.
    // Without a preview the offset stays zero and the pane centres on the pointer itself.
    m_centreOffset = QPoint(int(previewSize.width() / 2), int(previewSize.height() / 2)) - hotSpot;
    if (!sticky) {
      DebugLog::console(QStringLiteral("✅ [DRAG PREVIEW] Generated custom drag preview image with size: ") +
                        DragLog::sizeText(previewSize));
      DragLog::debug([&] {
        return QStringLiteral("custom preview generated size=") + DragLog::sizeText(previewSize);
      });
      TestProbe::shared().recordDragPreview(previewSize.width(), previewSize.height());
    }
  } else if (!sticky) {
    DebugLog::console(QStringLiteral("⚠️ [DRAG PREVIEW] No custom preview provider available"));
    DragLog::debug(QStringLiteral("no custom preview provider; using default drag frames"));
    TestProbe::shared().setLastDragPreviewInfo(QStringLiteral("fallback:icon"));
  }
  // Held weakly, as the feed may be destroyed while the drag loop runs; the flag is taken back
  // afterwards only if it still exists.
  const QPointer<HistoryFeed> manager = request.manager;
  if (manager) manager->setIsDraggingItem(true);
  m_shake.reset();
  m_rollsLogged = 0;
  if (sticky) {
    // Needs the drag, its data, the items, the preview and the centre offset all in place, as it
    // rewrites the data and places the pane from them.
    enterSticky();
    const QString centre = DragLog::pointText(startPointer + m_centreOffset);
    if (request.fromShake)
      DragLog::debug([&] {
        return QStringLiteral("sticky shake drag started item=") + DragLog::itemLogSummary(*first) +
               QStringLiteral(" preview=") + DragLog::sizeText(previewSize) +
               QStringLiteral(" anchorPoint=") + DragLog::pointText(point) +
               QStringLiteral(" panelCenter=") + centre + QStringLiteral(" pasteboardTypes=") + types +
               QStringLiteral(" sessionCreated=true");
      });
    else
      DragLog::debug([&] {
        return QStringLiteral("detach drag session created=true panelCenter=") + centre +
               QStringLiteral(" pasteboardTypes=") + types;
      });
  } else {
    DebugLog::console(QStringLiteral("Beginning dragging session with %1 items.").arg(m_items.size()));
    DragLog::debug([&] {
      return QStringLiteral("begin normal dragging session draggingItems=") +
             QString::number(m_items.size()) + QStringLiteral(" fileURLs=") +
             LogText::files(fileURLs);
    });
    DragLog::debug(QStringLiteral("normal dragging session created=true"));
  }
  DebugLog::console(QStringLiteral("Dragging session WILL BEGIN at screen point: ") +
                    DragLog::pointText(startPointer));
  DragLog::debug([&] {
    return QStringLiteral("session willBegin screen=") + DragLog::pointText(startPointer) +
           QStringLiteral(" detach=") + DebugLog::boolText(sticky) + QStringLiteral(" items=") +
           DragLog::itemsLogDescription(m_items);
  });
  if (!sticky) {
    m_shake.arm(startPointer, Clock::shared().monotonicMs());
    DragLog::debug([&] {
      return QStringLiteral("in-session shake tracking armed origin=") +
             DragLog::pointText(startPointer) + QStringLiteral(" window=") +
             DragLog::fixedText(InSessionShake::kWindowMs / 1000.0, 2) + QLatin1Char('s');
    });
  }
  // Started last, right before the loop, so the first sample finds the shake tracker armed and the
  // drag fully set up.
  m_sampler->start();
  // Copy only: a move would let a file manager move the user's own file away.
  const Qt::DropAction action =
      m_runner ? m_runner(drag, Qt::CopyAction) : drag->exec(Qt::CopyAction, Qt::CopyAction);
  m_sampler->stop();
  if (m_watchingRelease) qApp->removeEventFilter(this);
  m_watchingRelease = false;
  // The platform keeps the drag (and its contents) until the program that took it has read
  // them, and deletes it then; a test's runner leaves it to us.
  if (m_runner && m_drag) m_drag->deleteLater();
  if (manager) manager->setIsDraggingItem(false);
  const QPoint drop = pointer();
  // Read from the member, not the parameter, since a shake during the loop may have changed it. It
  // is saved here because m_sticky is cleared below.
  const bool becameSticky = m_sticky;
  const bool inSessionSticky = becameSticky && !sticky;
  DebugLog::console(QStringLiteral("Drag session ended at ") + DragLog::pointText(drop) +
                    QStringLiteral(" with operation: ") + QString::number(int(action)));
  DragLog::debug([&] {
    return QStringLiteral("session ended screen=") + DragLog::pointText(drop) +
           QStringLiteral(" operationRaw=") + QString::number(int(action)) +
           QStringLiteral(" operationEmpty=") + DebugLog::boolText(action == Qt::IgnoreAction) +
           QStringLiteral(" detach=") + DebugLog::boolText(becameSticky) +
           QStringLiteral(" inSessionSticky=") + DebugLog::boolText(inSessionSticky) +
           QStringLiteral(" distanceAtStart=") +
           (request.startDistance ? DragLog::fixedText(*request.startDistance, 1)
                                  : QStringLiteral("none"));
  });
  TestProbe::shared().setLastAction(QStringLiteral("dragEnd"));
  m_overlay.reset();
  m_shake.reset();
  m_running = false;
  m_sticky = false;
  m_items.clear();
  m_preview = QImage();
  // For a sticky drag the action is ignored, as its release is cancelled on purpose and says
  // nothing about the result.
  if (!becameSticky) return action == Qt::IgnoreAction ? Outcome::notTaken : Outcome::dropped;
  DebugLog::console(QStringLiteral("🔗 [DetachDrag] Creating detached window at: ") +
                    DragLog::pointText(drop));
  DragLog::debug([&] {
    return QStringLiteral("detach/sticky drag ended: scheduling sticky window item=") +
           DragLog::itemLogSummary(*first) + QStringLiteral(" screen=") + DragLog::pointText(drop);
  });
  // The note opens on a later turn, once the drag has wound down.
  OnStickyEnd onEnd = stickyEndFor(guard.data(), request.onStickyEnd);
  if (onEnd)
    QTimer::singleShot(0, this, [onEnd = std::move(onEnd), first, drop] { onEnd(first, drop); });
  return Outcome::stickyNote;
}

// Reached from run() for a drag that starts sticky and from samplePointer() when a shake is
// recognised. In the second case the data is already with the running drag, so it is emptied in
// place instead of being replaced.
void ItemDragCoordinator::enterSticky() {
  m_sticky = true;
  if (m_drag && m_drag->mimeData() && !m_items.isEmpty()) {
    // From now on the drag names its item for this program only: whatever takes it gets no text.
    QMimeData* data = m_drag->mimeData();
    data->clear();
    // A picture that is still to be read is withdrawn separately from the formats just cleared.
    // The cast gives null for the plain QMimeData of a drag that began sticky, and the step is
    // skipped.
    if (auto* own = qobject_cast<ItemDragData::MimeData*>(data)) own->withdrawLaterPicture();
    // Only the first item is named, even if several were being dragged, since one note opens for
    // one item.
    data->setData(ItemDragData::itemIdType(), ItemDragData::idText(m_items.first()->id()).toUtf8());
  }
  m_overlay = std::make_unique<StickyDragOverlay>(m_preview);
  m_overlay->centreOn(pointer() + m_centreOffset);
}

bool ItemDragCoordinator::eventFilter(QObject* watched, QEvent* event) {
  // Installed on the application, so it sees every object's events. The type is tested first,
  // which makes the cast to QMouseEvent valid; releases of other buttons pass through untouched.
  if (event->type() != QEvent::MouseButtonRelease || !m_running || !m_sticky || !m_drag ||
      static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
    return QObject::eventFilter(watched, event);
  // The drag has become a note: nothing is dropped anywhere. The window under the pointer is
  // told that the drag left it, and the drag loop ends as a cancelled one.
  DragLog::debug(QStringLiteral("sticky drag released: drop refused, the drag is cancelled"));
  QDrag::cancel();
  // Swallows the release, so that the drag loop does not see it and perform a drop.
  return true;
}

// Called by the timer during a drag. A sticky drag just moves its pane; an ordinary one feeds the
// shake tracker and may become sticky, after which later samples take the first path.
void ItemDragCoordinator::samplePointer() {
  if (!m_running) return;
  const QPoint now = pointer();
  if (m_sticky) {
    // The platform's drag loop filters the application's events from its start; a filter
    // installed after that runs first and sees the release before the platform drops.
    if (!m_watchingRelease && !m_runner) {
      qApp->installEventFilter(this);
      m_watchingRelease = true;
    }
    if (m_overlay) m_overlay->centreOn(now + m_centreOffset);
    return;
  }
  const qint64 nowMs = Clock::shared().monotonicMs();
  const qint64 elapsed = m_shake.elapsedMs(nowMs);
  if (m_shake.update(now, nowMs)) {
    // Without text the tracker is reset and the drag carries on as an ordinary one with its data
    // untouched.
    if (m_items.isEmpty() || !showsAsNote(*m_items.first())) {
      DragLog::debug(QStringLiteral("in-session shake ignored: the item has no text for a note"));
      m_shake.reset();
      return;
    }
    enterSticky();
    DebugLog::console(QStringLiteral("🍯 [StickyShake] In-session shake detected — sticky mode activated"));
    DragLog::debug([&] {
      return QStringLiteral("in-session shake triggered: entering sticky mode elapsed=") +
             DragLog::fixedText(elapsed / 1000.0, 3) + QStringLiteral(" changes=") +
             QString::number(m_shake.directionChanges()) + QStringLiteral(" amplitude=") +
             DragLog::fixedText(m_shake.peakAmplitude(), 1) + QStringLiteral(" cardCenter=") +
             DragLog::pointText(now + m_centreOffset);
    });
    return;
  }
  // Compares counts so that a roll is logged once, not again at every 12 ms sample until the next
  // one.
  if (const InSessionShake::Roll& roll = m_shake.lastRoll(); roll.count != m_rollsLogged) {
    m_rollsLogged = roll.count;
    DragLog::debug([&] {
      return QStringLiteral("in-session shake window rolled elapsed=") +
             DragLog::fixedText(roll.elapsedMs / 1000.0, 3) + QStringLiteral(" changes=") +
             QString::number(roll.changes) + QStringLiteral(" amplitude=") +
             DragLog::fixedText(roll.amplitude, 1) + QStringLiteral(" newOrigin=") +
             DragLog::pointText(roll.newOrigin);
    });
  }
}
