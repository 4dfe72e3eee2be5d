// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/HoverPreviewController.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Items/ItemPicture.h"
#include "Ui/Kit/TextHelpers.h"
#include "Ui/Preview/HoverPreviewContent.h"
#include "Vault/HistoryGate.h"

namespace {

// The stored switch; a missing one, or a value of another type than Bool, reads as its default.
bool setting(const Settings::Setting<bool>& which) {
  const QVariant value = UserDefaults::standard().value(which.key());
  // QVariant::toBool would also convert strings and numbers, so the type is tested first: a stored
  // string "true" gives the default, not true.
  if (value.typeId() != QMetaType::Bool) return which.defaultValue();
  return value.toBool();
}

}  // namespace

HoverPreviewController::HoverPreviewController(Host host, QObject* parent)
    : QObject(parent), m_host(std::move(host)) {
  // The gate is handed hideNow, which closes the preview and also invalidates a picture still
  // being read, so a read already under way cannot bring one up afterwards.
  HistoryGate::shared().guard(this, [this] { hideNow(); });
}

// The first test uses UTF-16 units, which are cheap to get; characters are counted only for longer
// texts. With `limit` off, 20,000 characters come back whole and 60,000 are cut to 5000; with it
// on, both are cut. The note is added after the cut, so the result is a little longer than the
// limit.
QString HoverPreviewController::previewText(const QString& text, bool limit) {
  if (text.size() <= kTextLimit) return text;
  const int characters = TextHelpers::characterCount(text);
  if (characters > kHardLimit)
    return TextHelpers::prefix(text, kTextLimit) + QStringLiteral("\n\n⚠️ ") +
           tr("Content truncated for performance (extremely large text) - full text available "
              "when copied");
  // The limit is tested again in characters because a text above 5000 UTF-16 units can still hold
  // 5000 characters or fewer, as with surrogate pairs.
  if (limit && characters > kTextLimit)
    return TextHelpers::prefix(text, kTextLimit) + QStringLiteral("\n\n💡 ") +
           tr("Content truncated for performance - full text available when copied");
  return text;
}

// The anchor lies just inside the row's edge on the side where the preview opens, centred along
// the other axis. Docked left with a row at x 0, y 100, 300 wide and 40 high, it gets x = 300 - 6
// = 294 and y = 120 - 3 = 117. Without a row it follows the pointer along one axis and keeps 8
// from the window's edge on the other.
QRect HoverPreviewController::anchorRect(DockPosition dock, const QSize& size, const QPoint& p,
                                         std::optional<QRect> row, bool windowOnRightHalf) {
  int x = 0, y = 0;
  const bool horizontal = dock.value() == DockPosition::top || dock.value() == DockPosition::bottom;
  if (!horizontal) {
    y = (row ? row->y() + row->height() / 2 : p.y()) - kAnchorSide / 2;
    bool opensRight = dock.value() == DockPosition::left;
    if (dock.value() == DockPosition::popover || dock.value() == DockPosition::floating)
      opensRight = !windowOnRightHalf;
    // QRect::right() is x + width - 1, so one is added to get the true edge; bottom() below needs
    // the same.
    if (opensRight)
      x = (row ? row->right() + 1 : size.width() - 8) - kAnchorSide;
    else
      x = row ? row->left() : 8;
  } else {
    x = (row ? row->x() + row->width() / 2 : p.x()) - kAnchorSide / 2;
    if (dock.value() == DockPosition::top)
      y = (row ? row->bottom() + 1 : size.height() - 8) - kAnchorSide;
    else
      y = row ? row->top() : 8;
  }
  // A row partly scrolled out of view could put the anchor outside the window. The inner max keeps
  // the upper bound from falling below 0 in a window smaller than the anchor, which std::clamp
  // does not allow.
  x = std::clamp(x, 0, std::max(0, size.width() - kAnchorSide));
  y = std::clamp(y, 0, std::max(0, size.height() - kAnchorSide));
  return QRect(x, y, kAnchorSide, kAnchorSide);
}

void HoverPreviewController::hideNow() {
  ++m_pictureRequest;
  m_showing = false;
  if (m_manager && m_manager->isShown()) m_manager->hidePreview();
}

void HoverPreviewController::showHoverPreview(const ClipboardItemPtr& item) {
  if (!item || !HistoryGate::shared().isOpen()) return;
  // The item already on show keeps its widget: a pending dismissal is cancelled and nothing is
  // rebuilt.
  if (m_manager && m_manager->isShown() && m_manager->currentItemID == item->id()) {
    m_manager->cancelDismiss();
    return;
  }
  // Whatever shows now, a picture still being read for an earlier item is not it.
  const quint64 request = ++m_pictureRequest;
  const bool textOn = setting(Settings::enableTextPreview);
  const bool imageOn = setting(Settings::enableImagePreview);
  if (!textOn && !imageOn) return hideNow();
  // Scrolling leaves a preview that is up as it is, while an open detail panel closes it.
  if (m_host.isScrolling && m_host.isScrolling()) return;
  if (m_host.isDetailPanelExpanded && m_host.isDetailPanelExpanded()) return hideNow();
  const std::optional<QString>& content = item->content();
  const bool hasText = content && !content->isEmpty();
  if (item->isPlainText() && hasText) return textOn ? showText(item, *content) : hideNow();
  if (item->isImage()) {
    // Tested before the read, so a concealed picture is not even loaded; showImage tests again
    // when the picture arrives.
    if (item->isConcealed() && !(m_host.isRevealed && m_host.isRevealed(*item))) return hideNow();
    ItemPicture::Source source = ItemPicture::of(*item);
    // With image previews off, an item that also has text still has its picture read: if it
    // decodes, nothing is shown, and if it does not, the text is.
    if (source.isSet() && (imageOn || hasText)) {
      // Read on the worker at the largest size the preview shows it (600 x 500 points, on a
      // screen of twice the pixels), and shown when it arrives while the pointer still rests on
      // the item. A picture that does not read leaves the text, as one without a picture.
      ItemPicture::readLater(this, std::move(source), kPictureBound,
                             [this, item, request, imageOn, textOn](const QImage& image) {
                               // Any later show of another item, or any hide, has raised the
                               // counter, so a late picture cannot replace what is up now.
                               if (request != m_pictureRequest) return;
                               if (!image.isNull()) return imageOn ? showImage(item, image) : hideNow();
                               const std::optional<QString>& text = item->content();
                               if (text && !text->isEmpty() && textOn) return showText(item, *text);
                               hideNow();
                             });
      return;
    }
  }
  if (hasText) return textOn ? showText(item, *content) : hideNow();
  hideNow();
}

void HoverPreviewController::hideHoverPreview() {
  // A picture still being read is for a pointer that has left.
  ++m_pictureRequest;
  // A pointer over the preview keeps it open. Otherwise the delay leaves time to come back, and
  // showHoverPreview or present then cancels the dismissal.
  if (m_manager && m_manager->isShown() && !m_manager->isMouseOver())
    m_manager->scheduleDismiss(kCloseDelayMs);
}

void HoverPreviewController::reopenAfterScroll(const ClipboardItemPtr& item) {
  if (!item || (m_host.isScrolling && m_host.isScrolling())) return;
  QWidget* window = m_host.window ? m_host.window() : nullptr;
  // Both the pointer and frameGeometry() are in screen coordinates. Without a pointer callback
  // nothing reopens.
  if (!window || !m_host.pointer || !window->frameGeometry().contains(m_host.pointer())) return;
  showHoverPreview(item);
}

// Takes over `content`, which its callers create without a parent: it is deleted here when there
// is no window, else handed to the manager.
bool HoverPreviewController::present(const ClipboardItemPtr& item, QWidget* content,
                                     const QSize& size) {
  QWidget* window = m_host.window ? m_host.window() : nullptr;
  if (!window) {
    delete content;
    return false;
  }
  if (!m_manager) m_manager = new TextPreviewPopoverManager(this);
  // A dismissal still scheduled for the previous item would otherwise close the new preview.
  m_manager->cancelDismiss();
  const QPoint pointer =
      window->mapFromGlobal(m_host.pointer ? m_host.pointer() : QPoint(0, 0));
  const DockPosition dock = m_host.dockPosition ? m_host.dockPosition() : DockPosition::right;
  const std::optional<QRect> row = m_host.rowRectAt ? m_host.rowRectAt(pointer) : std::nullopt;
  bool rightHalf = false;
  if (QScreen* screen = window->screen())
    rightHalf = screen->availableGeometry().center().x() < window->frameGeometry().center().x();
  const QRect anchor = anchorRect(dock, window->size(), pointer, row, rightHalf);
  QList<QRect> screens;
  for (QScreen* s : QGuiApplication::screens()) screens << s->availableGeometry();
  const QRect globalWindow(window->mapToGlobal(QPoint(0, 0)), window->size());
  // This is the id showHoverPreview compares to recognise the item already on show.
  m_manager->currentItemID = item->id();
  m_manager->showPreview(content, window,
                         TextPreviewPopoverManager::preferredEdge(dock, globalWindow, screens),
                         anchor, size);
  m_showing = true;
  return true;
}

void HoverPreviewController::showText(const ClipboardItemPtr& item, const QString& text) {
  // Nothing of a concealed item until it is revealed in this view.
  if (item->isConcealed() && !(m_host.isRevealed && m_host.isRevealed(*item))) return hideNow();
  if (text.isEmpty()) return;
  // A value of another type than Bool counts as on, as a missing one does.
  const bool limit = setting(Settings::limitTextPreviewLength);
  const QVariant rich = UserDefaults::standard().value(Settings::enableRichTextDisplay.key());
  const bool richOn = !(rich.typeId() == QMetaType::Bool && !rich.toBool());
  auto* content = new TextPreviewContent(previewText(text, limit),
                                         richOn ? item->rtfData() : std::nullopt);
  content->onCloseButtonClick = [this] { hideNow(); };
  present(item, content, HoverPreview::kTextContentSize);
}

void HoverPreviewController::showImage(const ClipboardItemPtr& item, const QImage& image) {
  // The item may have become concealed while its picture was being read.
  if (item->isConcealed() && !(m_host.isRevealed && m_host.isRevealed(*item))) return hideNow();
  auto* content = new ImagePreviewContent(image);
  content->onCloseButtonClick = [this] { hideNow(); };
  present(item, content, HoverPreview::imageContentSize(image.size()));
}
