#include "Ui/HistoryList/ItemDragCoordinator.h"

#include <QCursor>
#include <QDrag>
#include <QMimeData>
#include <QPixmap>
#include <QTimer>
#include <QUuid>
#include <QWidget>
#include <algorithm>

#include "Base/Clock.h"
#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Ui/Kit/OwnDrags.h"
#include "Ui/Kit/StickyDragOverlay.h"

namespace {

constexpr int kSampleMs = 12;

bool isTextItem(const ClipboardItem& item) {
  const bool fileOrImage = item.isImage() || (item.images() && !item.images()->isEmpty()) ||
                           item.fileURL() || (item.fileURLs() && !item.fileURLs()->isEmpty());
  return !fileOrImage && item.content() && !item.content()->isEmpty();
}

// A concealed text stays inside the program while revealing it needs the password.
bool withheld(const ClipboardItem& item) {
  return item.isConcealed() &&
         UserDefaults::standard().boolForKey(QStringLiteral("requireAuthToRevealPasswords"));
}

QByteArray idsOf(const QList<ClipboardItemPtr>& items) {
  QStringList ids;
  for (const ClipboardItemPtr& item : items) ids << ItemDragData::idText(item->id());
  return ids.join(QLatin1Char(',')).toUtf8();
}

}  // namespace

ItemDragCoordinator& ItemDragCoordinator::shared() {
  static ItemDragCoordinator* coordinator = new ItemDragCoordinator;
  return *coordinator;
}

ItemDragCoordinator::ItemDragCoordinator() {
  m_sampler = new QTimer(this);
  m_sampler->setInterval(kSampleMs);
  connect(m_sampler, &QTimer::timeout, this, &ItemDragCoordinator::samplePointer);
}

void ItemDragCoordinator::setStickyEndFor(QWidget* source, OnStickyEnd onEnd) {
  m_stickyEnds.removeIf([source](const auto& entry) { return !entry.first || entry.first == source; });
  if (source && onEnd) m_stickyEnds.append({source, std::move(onEnd)});
}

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

std::unique_ptr<QMimeData> ItemDragCoordinator::mimeData(const QList<ClipboardItemPtr>& given,
                                                         ItemDragData::Options options) {
  QList<ClipboardItemPtr> items;
  for (const ClipboardItemPtr& item : given)
    if (item) items << item;
  if (items.size() == 1) return ItemDragData::mimeData(*items.first(), options);
  auto data = std::make_unique<QMimeData>();
  OwnDrags::mark(data.get());
  if (items.isEmpty()) return data;
  const QByteArray ids = idsOf(items);
  const bool allText = std::all_of(items.begin(), items.end(),
                                   [](const ClipboardItemPtr& item) { return isTextItem(*item); });
  if (allText) {
    QStringList texts;
    bool concealed = false;
    for (const ClipboardItemPtr& item : items) {
      if (withheld(*item)) continue;
      texts << *item->content();
      concealed = concealed || item->isConcealed();
    }
    const QString combined = texts.join(QStringLiteral("\n\n"));
    if (!combined.isEmpty()) {
      std::optional<QString> file;
      // A concealed text never goes into a file.
      if (options.asFile && !concealed) file = ItemDragData::textFile(*items.first(), combined);
      if (file) {
        data->setUrls({QUrl::fromLocalFile(*file)});
      } else if (!options.asFile) {
        data->setText(combined);
        data->setData(QStringLiteral("text/plain;charset=utf-8"), combined.toUtf8());
      }
    }
    if (data->formats().isEmpty()) data->setText(QString::fromUtf8(ids));
    data->setData(ItemDragData::itemIdType(), ids);
    return data;
  }
  // A mix: the files and pictures of each item, the first picture's data, the texts of the rest.
  QList<QUrl> urls;
  QStringList texts;
  bool picture = false;
  for (const ClipboardItemPtr& item : items) {
    const std::unique_ptr<QMimeData> one = ItemDragData::mimeData(*item, options);
    if (isTextItem(*item)) {
      if (!withheld(*item) && one->hasText()) texts << one->text();
      continue;
    }
    if (one->hasUrls()) urls << one->urls();
    // The first picture's data, as it came.
    if (!picture)
      for (const QString& format : one->formats())
        if (format.startsWith(QLatin1String("image/")) ||
            format == QLatin1String("application/x-qt-image")) {
          data->setData(format, one->data(format));
          picture = true;
        }
  }
  if (!urls.isEmpty()) data->setUrls(urls);
  if (!texts.isEmpty()) {
    const QString joined = texts.join(QStringLiteral("\n\n"));
    data->setText(joined);
    data->setData(QStringLiteral("text/plain;charset=utf-8"), joined.toUtf8());
  }
  if (data->formats().isEmpty()) data->setText(QString::fromUtf8(ids));
  data->setData(ItemDragData::itemIdType(), ids);
  return data;
}

QPoint ItemDragCoordinator::dragImageAnchor(QPointF p, QSizeF image, QSizeF bounds) {
  if (image.width() <= 0 || image.height() <= 0 || bounds.width() <= 0 || bounds.height() <= 0)
    return QPoint(int(image.width() * 0.5), int(image.height() * 0.5));
  return QPoint(int(image.width() * std::clamp(p.x() / bounds.width(), 0.0, 1.0)),
                int(image.height() * std::clamp(p.y() / bounds.height(), 0.0, 1.0)));
}

ItemDragCoordinator::Outcome ItemDragCoordinator::drag(QWidget* source, Drag drag) {
  return run(source, std::move(drag), false);
}

ItemDragCoordinator::Outcome ItemDragCoordinator::stickyDrag(QWidget* source, Drag drag) {
  return run(source, std::move(drag), true);
}

ItemDragCoordinator::Outcome ItemDragCoordinator::run(QWidget* source, Drag request, bool sticky) {
  request.items.removeAll(ClipboardItemPtr());
  if (!source || request.items.isEmpty() || m_running) return Outcome::refused;
  // The view may go while the drag runs (a panel that closes).
  const QPointer<QWidget> guard(source);
  m_items = request.items;
  m_preview = request.preview;
  m_sticky = sticky;
  m_running = true;

  auto* drag = new QDrag(source);
  m_drag = drag;
  std::unique_ptr<QMimeData> data;
  if (sticky) {
    // A sticky drag names its item for this program and gives other programs nothing.
    data = std::make_unique<QMimeData>();
    OwnDrags::mark(data.get());
    data->setData(ItemDragData::itemIdType(),
                  ItemDragData::idText(m_items.first()->id()).toUtf8());
  } else {
    data = mimeData(m_items, request.options);
  }
  drag->setMimeData(data.release());
  m_centreOffset = QPoint();
  if (!m_preview.isNull()) {
    const qreal ratio = m_preview.devicePixelRatio() > 0 ? m_preview.devicePixelRatio() : 1.0;
    const QSizeF size = QSizeF(m_preview.size()) / ratio;
    const QPoint hotSpot = dragImageAnchor(request.pressInItem, size, request.pressedRectSize);
    drag->setPixmap(QPixmap::fromImage(m_preview));
    drag->setHotSpot(hotSpot);
    m_centreOffset = QPoint(int(size.width() / 2), int(size.height() / 2)) - hotSpot;
  }
  const QPointer<ClipboardManager> manager = request.manager;
  if (manager) manager->setIsDraggingItem(true);
  m_shake.reset();
  if (!sticky) m_shake.arm(pointer(), Clock::shared().monotonicMs());
  if (sticky) enterSticky();
  m_sampler->start();
  // Copy only: a move would let a file manager move the user's own file away.
  const Qt::DropAction action =
      m_runner ? m_runner(drag, Qt::CopyAction) : drag->exec(Qt::CopyAction, Qt::CopyAction);
  m_sampler->stop();
  // The platform keeps the drag (and its contents) until the program that took it has read
  // them, and deletes it then; a test's runner leaves it to us.
  if (m_runner && m_drag) m_drag->deleteLater();
  if (manager) manager->setIsDraggingItem(false);
  const QPoint drop = pointer();
  const bool becameSticky = m_sticky;
  m_overlay.reset();
  m_shake.reset();
  m_running = false;
  m_sticky = false;
  const ClipboardItemPtr first = m_items.first();
  m_items.clear();
  m_preview = QImage();
  if (!becameSticky) return action == Qt::IgnoreAction ? Outcome::notTaken : Outcome::dropped;
  // The note opens on a later turn, once the drag has wound down.
  OnStickyEnd onEnd = stickyEndFor(guard.data(), request.onStickyEnd);
  if (onEnd)
    QTimer::singleShot(0, this, [onEnd = std::move(onEnd), first, drop] { onEnd(first, drop); });
  return Outcome::stickyNote;
}

void ItemDragCoordinator::enterSticky() {
  m_sticky = true;
  if (m_drag && m_drag->mimeData() && !m_items.isEmpty()) {
    // From now on the drag names its item for this program only: whatever takes it gets no text.
    QMimeData* data = m_drag->mimeData();
    data->clear();
    data->setData(ItemDragData::itemIdType(), ItemDragData::idText(m_items.first()->id()).toUtf8());
  }
  m_overlay = std::make_unique<StickyDragOverlay>(m_preview);
  m_overlay->centreOn(pointer() + m_centreOffset);
}

void ItemDragCoordinator::samplePointer() {
  if (!m_running) return;
  const QPoint now = pointer();
  if (m_sticky) {
    if (m_overlay) m_overlay->centreOn(now + m_centreOffset);
    return;
  }
  if (m_shake.update(now, Clock::shared().monotonicMs())) enterSticky();
}
