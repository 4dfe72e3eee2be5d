// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewTextShelfView.h"

#include <QMouseEvent>
#include <algorithm>
#include <cstdio>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Ui/CopyPreview/CopyPreviewFileShelfView.h"
#include "Ui/CopyPreview/CopyPreviewCards.h"
#include "Ui/CopyPreview/CopyPreviewViewHost.h"
#include "Ui/Shelves/FileShelf.h"

// Swaps between two child views: the text cards while the copy preview is not pinned, the file
// shelf once it is. rebuild compares the host's state with the child that exists; it runs at
// construction and whenever the host announces a new state or new sizes. layoutChildren then
// places the child, and does so again on every resize. A left click on the cards only asks the
// host to put the text on the shelf; the swap follows when the host announces that it is pinned.
CopyPreviewTextShelfView::CopyPreviewTextShelfView(ClipboardItemPtr textItem,
                                         QList<ClipboardItemPtr> textItems, double contentWidth,
                                         double contentHeight, CopyPreviewViewHost* host,
                                         QWidget* parent)
    : QWidget(parent), m_textItem(std::move(textItem)), m_textItems(std::move(textItems)),
      m_contentWidth(contentWidth), m_contentHeight(contentHeight), m_host(host) {
  setAttribute(Qt::WA_TranslucentBackground);
  setAccessibleName(tr("Copied text"));
  if (m_host) {
    connect(m_host, &CopyPreviewViewHost::previewStateChanged, this, &CopyPreviewTextShelfView::rebuild);
    connect(m_host, &CopyPreviewViewHost::sizesChanged, this, &CopyPreviewTextShelfView::rebuild);
  }
  rebuild();
}

double CopyPreviewTextShelfView::cardWidth() const {
  if (Settings::copyPreviewTextSingleLine.get())
    return m_host && m_host->singleLineCardWidth ? m_host->singleLineCardWidth() : 180;
  // Without a host or its callback the preference counts as 100, which the minimum then lifts to
  // 180; a preference of 240 stays 240.
  const double preference =
      m_host && m_host->stackSizePreference ? m_host->stackSizePreference() : 100;
  return std::max(preference, kMinimumCardWidth);
}

double CopyPreviewTextShelfView::previewWidth() const {
  // A content width of 190 with a card of 180 gives 200, as the card's 180 plus 20 is larger.
  return std::max(m_contentWidth, cardWidth() + 20);
}

// The branches create a child only when the state has changed, so after each run exactly one of
// the two exists. A call in the same state keeps the child; the cards then get their items and
// width anew, since the width may have changed.
void CopyPreviewTextShelfView::rebuild() {
  const bool pinned = m_host && m_host->pinned();
  if (pinned && !m_fileShelf) {
    delete m_preview;
    // Set to null because the code below, the getters and the mouse handling tell the current look
    // by which pointer is set.
    m_preview = nullptr;
    // A host size of 0 means not measured yet, so the size given at construction stands in. It is
    // read only when the shelf view is created; later calls leave that view's size as it was
    // built.
    const double width = m_host->contentWidth && m_host->contentWidth() > 0
                             ? m_host->contentWidth()
                             : m_contentWidth;
    const double height = m_host->contentHeight && m_host->contentHeight() > 0
                              ? m_host->contentHeight()
                              : m_contentHeight;
    m_fileShelf = new CopyPreviewFileShelfView(m_host->shelf() ? m_host->shelf()->shelfItems()
                                                          : QList<QUrl>{},
                                          width, height, m_host, this);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    m_fileShelf->show();
  } else if (!pinned && !m_preview) {
    delete m_fileShelf;
    m_fileShelf = nullptr;
    m_preview = new CopyPreviewCards(this);
    // Text cards are not dragged: the whole view takes the tap.
    m_preview->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_preview->show();
  }
  if (m_preview) {
    m_preview->setItems(m_textItems);
    m_preview->setStackSizeOverride(cardWidth());
  }
  layoutChildren();
  // The size hint depends on which child exists and on the card width, so a surrounding layout has
  // to ask for it again.
  updateGeometry();
}

void CopyPreviewTextShelfView::layoutChildren() {
  if (m_preview) {
    const QSize hint = m_preview->sizeHint();
    m_preview->setGeometry(0, 0, std::max(width(), int(previewWidth())), hint.height());
  }
  if (m_fileShelf) {
    // In a view 200 high, a hint of 160 gives 20 + 10 = 30, within the limit of 40; a hint of 190
    // gives 5 + 10 = 15, cut to 10. When the hint is higher than the view, the inner max keeps the
    // upper limit at 0, because std::clamp needs it to be no less than the lower one.
    const QSize hint = m_fileShelf->sizeHint();
    // Lowered by the offset, but never below the view's bottom: the shelf's count badge sits
    // at its lower edge.
    const int top = std::clamp((height() - hint.height()) / 2 + int(kPinnedTextShelfYOffset), 0,
                               std::max(0, height() - hint.height()));
    m_fileShelf->setGeometry((width() - hint.width()) / 2, top, hint.width(), hint.height());
  }
}

QSize CopyPreviewTextShelfView::sizeHint() const {
  // Room for the shelf lowered by the offset.
  if (m_fileShelf) return m_fileShelf->sizeHint() + QSize(0, 2 * int(kPinnedTextShelfYOffset));
  const int height = m_preview ? m_preview->sizeHint().height() : 0;
  // Rounded up so that a fractional width is not cut: 200.5 asks for 201.
  return QSize(int(std::ceil(previewWidth())), height);
}

void CopyPreviewTextShelfView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChildren();
}

void CopyPreviewTextShelfView::mouseReleaseEvent(QMouseEvent* event) {
  // The release must lie inside the view, so moving off before letting go cancels the tap.
  if (m_preview && event->button() == Qt::LeftButton &&
      rect().contains(event->position().toPoint())) {
    // The click that pins is this view's alone: passed on, it would reach the copy preview's tap on a
    // shelf already pinned, which copies the shelf's file over the text the user copied.
    event->accept();
    activateShelfMode();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

void CopyPreviewTextShelfView::activateShelfMode() {
  DebugLog::console(QStringLiteral("📄 [TEXT SHELF] activateShelfMode called"));
  if (m_host && m_host->addConvertedTextFileToShelf) m_host->addConvertedTextFileToShelf();
}
