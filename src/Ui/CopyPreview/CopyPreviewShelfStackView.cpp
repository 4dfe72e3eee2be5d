// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewShelfStackView.h"

#include <QDragEnterEvent>
#include <QFileInfo>
#include <QPropertyAnimation>
#include <QTimer>
#include <cstdio>

#include "Base/ImageKind.h"
#include "Diagnostics/DebugLog.h"
#include "Ui/CopyPreview/CopyPreviewButtons.h"
#include "Ui/CopyPreview/CopyPreviewDrops.h"
#include "Ui/CopyPreview/CopyPreviewViewHost.h"
#include "Ui/Shelves/FileShelf.h"

// Gives the shelf views their shared mouse, drag and drop handling, and passes the X button and
// the drag source on to the host's callbacks. The host may be gone or a callback unset, so both
// are tested before each call. Changes of the shelf's files go through handleShelfCountChanged,
// which may bump the stack and ends in refreshOverlays. Drags over the view keep m_dropTargeted up
// to date, and a drop goes to the subclass's handleDrop.
CopyPreviewShelfStackView::CopyPreviewShelfStackView(double contentWidth, double contentHeight,
                                           CopyPreviewViewHost* host, QString logTag, QWidget* parent)
    : QWidget(parent), m_contentWidth(contentWidth), m_contentHeight(contentHeight), m_host(host),
      m_logTag(std::move(logTag)) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAcceptDrops(true);
  m_xButton = new ShelfXButton(this);
  m_xButton->hide();
  connect(m_xButton, &QAbstractButton::clicked, this, [this] {
    say(QStringLiteral("🧪 [SHELF %1] SwiftUI X button action fired").arg(m_logTag));
    if (m_host && m_host->removeTopShelfItem) m_host->removeTopShelfItem();
  });
  m_xButton->onFrameChanged = [this](std::optional<QRectF> frame) {
    if (m_host && m_host->setShelfOverlayXButtonFrame) m_host->setShelfOverlayXButtonFrame(frame);
  };
  m_drag.onDragSession = [this](bool active) {
    if (m_host && m_host->setDraggingSessionActive) m_host->setDraggingSessionActive(active);
  };
}

// The connected lambdas reach virtual methods that are pure in this class, so this must not run
// from the base constructor, before the subclass part exists. With this view as their context, the
// connections end when it is destroyed.
void CopyPreviewShelfStackView::connectHost() {
  if (!m_host) return;
  connect(m_host, &CopyPreviewViewHost::previewStateChanged, this, [this] { handlePreviewStateChanged(); });
  connect(m_host, &CopyPreviewViewHost::globalDropTargetedChanged, this, [this] { refreshOverlays(); });
  if (FileShelf* files = m_host->shelf()) {
    connect(files, &FileShelf::shelfItemsChanged, this, [this] { handleShelfCountChanged(); });
    connect(files, &FileShelf::shelfImagesChanged, this, [this] { refreshOverlays(); });
    connect(files, &FileShelf::shelfTextContentChanged, this, [this] { refreshOverlays(); });
  }
}

FileShelf* CopyPreviewShelfStackView::shelf() const { return m_host ? m_host->shelf() : nullptr; }

void CopyPreviewShelfStackView::say(const QString& line) { DebugLog::console(line); }

bool CopyPreviewShelfStackView::hasImageExtension(const QUrl& url) {
  // toLocalFile is empty for a URL that is not a file URL, so a web address ending in .png gives
  // false. Only the last suffix counts, in lower case: photo.PNG is judged as png, a.png.txt as
  // txt.
  const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
  if (suffix.isEmpty()) return false;
  // Drawings and icons are shown as pictures too, though the program keeps no copy as them.
  return ImageKind::fileExtensions().contains(suffix) || suffix == QLatin1String("svg") ||
         suffix == QLatin1String("ico");
}

void CopyPreviewShelfStackView::setStackScale(double scale) {
  m_stackScale = scale;
  update();
}

QSize CopyPreviewShelfStackView::sizeHint() const {
  // toSize rounds to the nearest whole number: a content of 100.4 by 80 gives 132 by 112.
  return QSizeF(m_contentWidth + 32, m_contentHeight + 32).toSize();
}

bool CopyPreviewShelfStackView::noteFirstShow() {
  if (m_appeared) return false;
  m_appeared = true;
  FileShelf* files = shelf();
  if (!files) return false;
  // Files already on the shelf become the baseline, so they do not count as growth at the next
  // change.
  m_previousItemCount = int(files->shelfItems().size());
  return true;
}

void CopyPreviewShelfStackView::handleShelfCountChanged() {
  FileShelf* files = shelf();
  const int count = files ? int(files->shelfItems().size()) : 0;
  // Both tests are needed: going from 3 files to 4 bumps the stack, while 2 to 3 stays within the
  // visible cards and 5 to 4 is no growth.
  if (count > m_previousItemCount && count > kMaxVisibleInStack) {
    // Neither animation has a start value, so each begins at the scale of that moment. The way up
    // takes 100 ms, and the timer then starts the 150 ms way back. The timer has this view as its
    // context, so it does not fire into a destroyed view.
    auto* up = new QPropertyAnimation(this, "stackScale", this);
    up->setDuration(100);
    up->setEndValue(1.08);
    up->setEasingCurve(QEasingCurve::OutQuad);
    up->start(QAbstractAnimation::DeleteWhenStopped);
    QTimer::singleShot(100, this, [this] {
      auto* down = new QPropertyAnimation(this, "stackScale", this);
      down->setDuration(150);
      down->setEndValue(1.0);
      down->setEasingCurve(QEasingCurve::InOutQuad);
      down->start(QAbstractAnimation::DeleteWhenStopped);
    });
  }
  // Stored only after the comparison above; set earlier, the count would be compared with itself
  // and the stack would not bump.
  m_previousItemCount = count;
  refreshOverlays();
}

void CopyPreviewShelfStackView::mousePressEvent(QMouseEvent* event) {
  // An event that m_drag does not take goes on to QWidget's default handling. Move and release
  // work the same way.
  if (!m_drag.press(event)) QWidget::mousePressEvent(event);
}

void CopyPreviewShelfStackView::mouseMoveEvent(QMouseEvent* event) {
  if (!m_drag.move(event)) QWidget::mouseMoveEvent(event);
}

void CopyPreviewShelfStackView::mouseReleaseEvent(QMouseEvent* event) {
  if (!m_drag.release(event)) QWidget::mouseReleaseEvent(event);
}

void CopyPreviewShelfStackView::dragEnterEvent(QDragEnterEvent* event) {
  if (CopyPreviewDrops::isOwnDrag(event, this)) return;  // our own drag
  event->acceptProposedAction();
  m_dropTargeted = true;
  refreshOverlays();
}

void CopyPreviewShelfStackView::dragLeaveEvent(QDragLeaveEvent* event) {
  QWidget::dragLeaveEvent(event);
  m_dropTargeted = false;
  refreshOverlays();
}

void CopyPreviewShelfStackView::dropEvent(QDropEvent* event) {
  // Qt sends no leave event after a drop, so the flag is cleared here as well, and before
  // handleDrop, so that a refresh made during the drop already sees the drag as over.
  m_dropTargeted = false;
  handleDrop(event->mimeData());
  event->acceptProposedAction();
  refreshOverlays();
}
