// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/TrackingCopyStackHostingView.h"

#include <QApplication>
#include <QDrag>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <memory>

#include "Base/Dispatch.h"
#include "Diagnostics/DebugLog.h"
#include "History/HistoryFeed.h"
#include "Platform/PasteboardOutlet.h"
#include "Platform/PasteboardType.h"
#include "Ui/HistoryList/ItemDragCoordinator.h"
#include "Ui/HistoryList/ItemDragData.h"
#include "Ui/CopyPreview/CopyStackWindowController.h"

namespace {
// Hosts the preview's content and turns raw mouse and drag events into calls on the window
// controller. An application-wide event filter sees presses, moves and releases before the
// content's widgets do, so a drag can start from anywhere in the window while ordinary clicks
// still reach the buttons. A press arms both a tap and a drag; moving more than 5 pixels makes it
// a drag, and a release that no inner widget took makes it a tap. Drops from elsewhere are handed
// to the controller, while drags that began in this window are refused.
void log(const QString& line) { DebugLog::debug(DebugConfig::LogType::dragDrop, line); }
}  // namespace

TrackingCopyStackHostingView::TrackingCopyStackHostingView(QWidget* root, QWidget* parent)
    : QWidget(parent), m_root(root) {
  setAttribute(Qt::WA_TranslucentBackground);
  setMouseTracking(true);
  setAcceptDrops(true);
  if (m_root) m_root->setParent(this);
  // Installed on the application because children take mouse events that would never reach this
  // view's own handlers.
  qApp->installEventFilter(this);
}

TrackingCopyStackHostingView::~TrackingCopyStackHostingView() {
  // qApp is null if the application object has gone before the view.
  if (qApp) qApp->removeEventFilter(this);
}

void TrackingCopyStackHostingView::setWindowController(CopyStackWindowController* controller) {
  m_windowController = controller;
}

void TrackingCopyStackHostingView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The content is placed by hand, without a layout, and covers the whole view.
  if (m_root) m_root->setGeometry(rect());
}

bool TrackingCopyStackHostingView::hasDraggableContent(const CopyStackWindowController& c) {
  if (!c.shelfItems().isEmpty()) return true;
  if (c.lastShownFallbackURLs() && !c.lastShownFallbackURLs()->isEmpty()) return true;
  return c.hasInitialClipboardImage();
}

// False for null and for objects that are not widgets. That includes the QWindow, which receives a
// mouse event before Qt passes it on to a widget, so the filter does not act on that first
// delivery.
bool TrackingCopyStackHostingView::belongsToMyWindow(const QObject* object) const {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget && window() && widget->window() == window();
}

// Qt gives a null source for a drag from another application, so such a drag counts as foreign and
// may be dropped.
bool TrackingCopyStackHostingView::isDragFromSelf(const QObject* source) const {
  return belongsToMyWindow(source);
}

// Returns true only when the shelf's X button took the click, and the filter then withholds the
// press from the widgets. Otherwise the press goes on to the content, and the start point is
// merely remembered for dragTo().
bool TrackingCopyStackHostingView::pressAt(const QPointF& windowPoint) {
  CopyStackWindowController* c = m_windowController;
  if (!c) return false;
  log(QStringLiteral("🖱️ [CLICK] mouseDown at %1,%2").arg(windowPoint.x()).arg(windowPoint.y()));
  if (c->isCopyPreviewMode() && c->handleShelfXButtonClick(windowPoint)) {
    log(QStringLiteral("🖱️ [CLICK] Handled by shelf X button"));
    return true;
  }
  if (c->isCopyPreviewMode() && hasDraggableContent(*c)) {
    m_dragStartLocation = windowPoint;
    m_isDragging = false;
  }
  // Read once the content has had the press.
  QPointer<CopyStackWindowController> controller(c);
  // The controller is held by a QPointer because handling the press may destroy it before this
  // runs.
  Dispatch::mainAsync(this, [controller] {
    if (controller && controller->previewState() == CopyStackWindowController::PreviewState::pinned)
      controller->markInteracted();
  });
  return false;
}

// Returns true for the one move that starts the drag. A shift of (3, 4) is exactly 5 and not
// enough; (4, 4) is about 5.66 and starts it.
bool TrackingCopyStackHostingView::dragTo(const QPointF& windowPoint) {
  CopyStackWindowController* c = m_windowController;
  if (!m_dragStartLocation || m_isDragging || !c || !c->isCopyPreviewMode() ||
      !hasDraggableContent(*c))
    return false;
  const QPointF d = windowPoint - *m_dragStartLocation;
  const double distance = std::hypot(d.x(), d.y());
  if (distance <= 5.0) return false;
  log(QStringLiteral("🖱️ [DRAG] Distance threshold met: %1px, initiating drag").arg(distance));
  // Set before the drag starts, because moves can arrive while it runs and must not start another.
  m_isDragging = true;
  // The release that ends a drag must not also count as a tap.
  m_tapArmed = false;
  initiateShelfDrag();
  return true;
}

void TrackingCopyStackHostingView::release() {
  m_dragStartLocation.reset();
  m_isDragging = false;
}

// Tries the shelf's files first, then the shown item, then the fallback URLs. The early returns
// leave m_isDragging set, so a refused drag is not tried again on each further move; the button's
// release resets it.
void TrackingCopyStackHostingView::initiateShelfDrag() {
  CopyStackWindowController* c = m_windowController;
  if (!c) {
    log(QStringLiteral("🖱️ [DRAG] No controller"));
    return;
  }
  // A drag runs its own event loop, in which this view can be deleted. Members may be touched
  // afterwards only if this pointer is still set.
  const QPointer<TrackingCopyStackHostingView> self(this);
  QList<QUrl> files = c->shelfItems();
  // What the peek shows is the copied item: it leaves as every drag of an item does, through the
  // history's gates (nothing while locked, a concealed one with its hint) and with the files it
  // needs made for it in the program's drag folder, where its erase finds them.
  const std::optional<QList<ClipboardItemPtr>>& shown = c->lastShownPasteboardItems();
  if (files.isEmpty() && shown && !shown->isEmpty() && shown->first()) {
    ItemDragCoordinator::Drag drag;
    // Only the first shown item is dragged, even if there are several.
    drag.items = {shown->first()};
    drag.manager = c->clipboardManager();
    if (c->hasInitialClipboardImage())
      if (const std::optional<QImage>& image = c->initialClipboardImage(); image && !image->isNull())
        drag.preview = image->scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    log(QStringLiteral("🖱️ [DRAG] Drag session started with the shown item"));
    ItemDragCoordinator::shared().drag(this, std::move(drag));
    if (self) release();
    return;
  }
  // Files no item stands for (the shelf's, files dragged by the user elsewhere).
  if (files.isEmpty() && c->lastShownFallbackURLs()) files = *c->lastShownFallbackURLs();
  // Reached for instance when hasDraggableContent() was true only because of an image and no item
  // is there to stand for it.
  if (files.isEmpty()) {
    log(QStringLiteral("🖱️ [DRAG] No dragging items created"));
    return;
  }
  const std::optional<PasteboardOutlet::Pass> pass =
      PasteboardOutlet::openPass(QStringLiteral("copy preview drag"));
  // Without a pass nothing may leave, so no drag begins.
  if (!pass) return;
  auto data = std::make_unique<QMimeData>();
  PasteboardItem kinds;
  kinds.setData(PasteboardType::fileURL, ItemDragData::uriList(files));
  // The unique_ptr still owns the data here and frees it when the offer is refused.
  if (!PasteboardOutlet::offer(*pass, kinds, *data)) return;
  auto* drag = new QDrag(this);
  // QDrag takes ownership of the data, hence release().
  drag->setMimeData(data.release());
  QFileIconProvider icons;
  // The icon of the last file stands for the whole set.
  drag->setPixmap(icons.icon(QFileInfo(files.last().toLocalFile())).pixmap(32, 32));
  log(QStringLiteral("🖱️ [DRAG] Drag session started with %1 items").arg(files.size()));
  // Copy only: a move would let a file manager move the user's own file away.
  drag->exec(Qt::CopyAction, Qt::CopyAction);
  // exec() returns only when the drag has ended, and the view may be gone by then.
  if (self) release();
}

// Returning true keeps the event from its widget. That happens only for a click on the shelf's X
// button and for the move that starts a drag.
bool TrackingCopyStackHostingView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease)
    return false;
  if (!belongsToMyWindow(watched) || !window()) return false;
  auto* mouse = static_cast<QMouseEvent*>(event);
  // An event that a widget leaves to its parent passes this filter once per widget.
  if (event == m_lastFiltered && mouse->timestamp() == m_lastTimestamp && type == m_lastType)
    return false;
  // The address alone would not identify an event, since a later one can be created in the same
  // place; time and type are compared as well.
  m_lastFiltered = event;
  m_lastTimestamp = mouse->timestamp();
  m_lastType = type;
  // `watched` may be any widget of the window, so its local position is of no use; going through
  // global coordinates gives one common system.
  const QPointF windowPoint = window()->mapFromGlobal(mouse->globalPosition());
  switch (type) {
    case QEvent::MouseButtonPress:
      if (mouse->button() != Qt::LeftButton) return false;
      m_tapArmed = true;
      return pressAt(windowPoint);
    case QEvent::MouseMove:
      if (m_windowController && (mouse->buttons() & Qt::LeftButton) == 0)
        m_windowController->handlePreviewMouseMoved(mouse->globalPosition());
      // While the left button is held, moves count towards a drag and are not reported as
      // hovering.
      if (mouse->buttons() & Qt::LeftButton) return dragTo(windowPoint);
      return false;
    case QEvent::MouseButtonRelease:
      // The release reaches the widgets first; the drag state ends after them.
      Dispatch::mainAsync(this, [self = QPointer(this)] {
        if (self) self->release();
      });
      return false;
    default:
      return false;
  }
}

void TrackingCopyStackHostingView::mousePressEvent(QMouseEvent* event) {
  // Nothing inside took the press: it may become the copy preview's tap.
  event->accept();
}

void TrackingCopyStackHostingView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // m_isDragging can still be trusted here, because the filter queued release() to run after this
  // handler. Resetting it earlier would let the end of a drag pass as a tap.
  if (event->button() != Qt::LeftButton || !m_tapArmed || m_isDragging) return;
  m_tapArmed = false;
  // Letting go outside the view abandons the tap.
  if (!rect().contains(event->position().toPoint())) return;
  if (m_windowController) m_windowController->handleCopyPreviewTap();
}

void TrackingCopyStackHostingView::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  if (m_windowController) m_windowController->mouseEntered();
  // Brings the window back to full opacity if it was partly faded when the pointer came in.
  if (window()) window()->setWindowOpacity(1.0);
}

void TrackingCopyStackHostingView::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (m_windowController) m_windowController->mouseExited();
}

// Accepts whatever types are offered and leaves the choice to performDrop(). Copy is set as the
// action, so the source is not asked to give up its data.
void TrackingCopyStackHostingView::dragEnterEvent(QDragEnterEvent* event) {
  if (isDragFromSelf(event->source())) {
    log(QStringLiteral("🗂️ [DRAG] draggingEntered - rejecting drop from self"));
    event->ignore();
    return;
  }
  log(QStringLiteral("🗂️ [DRAG] draggingEntered - types: %1")
          .arg(event->mimeData()->formats().join(QStringLiteral(", "))));
  // Stays set until the drag leaves or drops, so both of those handlers have to clear it.
  if (m_windowController) m_windowController->setIsGlobalDropTargeted(true);
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

// Qt asks again on each move, so the refusal of the window's own drags has to be repeated here.
void TrackingCopyStackHostingView::dragMoveEvent(QDragMoveEvent* event) {
  if (isDragFromSelf(event->source())) {
    event->ignore();
    return;
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void TrackingCopyStackHostingView::dragLeaveEvent(QDragLeaveEvent* event) {
  QWidget::dragLeaveEvent(event);
  log(QStringLiteral("🗂️ [DRAG] draggingExited"));
  if (m_windowController) {
    m_windowController->setIsMouseOverWindow(false);
    m_windowController->setIsGlobalDropTargeted(false);
  }
}

// A drop is not followed by a leave event, so the target highlight is cleared here, before the
// controller handles the data.
void TrackingCopyStackHostingView::dropEvent(QDropEvent* event) {
  if (isDragFromSelf(event->source())) {
    log(QStringLiteral("🗂️ [DRAG] performDragOperation - rejecting drop from self"));
    event->ignore();
    return;
  }
  if (m_windowController) {
    m_windowController->setIsGlobalDropTargeted(false);
    // The data belongs to the drag and is passed by reference, so it can be relied on only during
    // this call.
    m_windowController->performDrop(*event->mimeData());
  }
  event->setDropAction(Qt::CopyAction);
  event->accept();
}
