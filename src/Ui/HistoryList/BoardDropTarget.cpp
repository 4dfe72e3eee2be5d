// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/BoardDropTarget.h"

#include "Ui/Kit/OwnDrags.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QRegularExpression>
#include <QWidget>
#include <algorithm>

#include "Base/Dispatch.h"
#include "History/HistoryCategories.h"
#include "History/HistoryFeed.h"

const QString& BoardDropTarget::itemIdMimeType() {
  static const QString type = QStringLiteral("com.zelkora.item-id");
  return type;
}

QList<QUuid> BoardDropTarget::parseItemIds(const QString& payload) {
  static const QRegularExpression canonical(QStringLiteral(
      "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
  QList<QUuid> ids;
  for (QString part : payload.split(QLatin1Char(','))) {
    qsizetype start = 0, end = part.size();
    while (start < end && (part[start] == u' ' || part[start] == u'\t')) ++start;
    while (end > start && (part[end - 1] == u' ' || part[end - 1] == u'\t')) --end;
    part = part.mid(start, end - start);
    if (!canonical.match(part).hasMatch()) continue;
    const QUuid id = QUuid::fromString(part);
    if (!id.isNull()) ids.append(id);
  }
  return ids;
}

QList<QUuid> BoardDropTarget::idsToAdd(const QList<QUuid>& dropped, const QSet<QUuid>& selected,
                                      const QList<std::shared_ptr<ClipboardItem>>& history) {
  const bool touchesSelection = std::any_of(
      dropped.begin(), dropped.end(), [&](const QUuid& id) { return selected.contains(id); });
  if (!touchesSelection) return dropped;
  QList<QUuid> ids;
  for (const ClipboardItemPtr& item : history)
    if (item && selected.contains(item->id())) ids.append(item->id());
  return ids;
}

QList<QUuid> BoardDropTarget::idsIn(const QMimeData* data) const {
  if (!data) return {};
  QList<QUuid> ids;
  if (data->hasFormat(itemIdMimeType()))
    ids = parseItemIds(QString::fromUtf8(data->data(itemIdMimeType())));
  if (ids.isEmpty() && m_acceptsPlainText && data->hasText()) ids = parseItemIds(data->text());
  return ids;
}

BoardDropTarget::BoardDropTarget(QWidget* row, HistoryFeed* manager, HistoryCategories* categories,
                                 const QUuid& boardId)
    : QObject(row), m_manager(manager), m_categories(categories), m_boardId(boardId) {
  row->setAcceptDrops(true);
  row->installEventFilter(this);
}

void BoardDropTarget::targeted(bool on) {
  if (setTargeted) setTargeted(on);
}

bool BoardDropTarget::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter: {
      auto* drag = static_cast<QDragEnterEvent*>(event);
      // Item ids act only in a drag of this program: another program's can name any item.
      const bool takes = OwnDrags::isOwn(drag->mimeData()) && (m_acceptsPlainText
                             ? !idsIn(drag->mimeData()).isEmpty()
                             : drag->mimeData() && drag->mimeData()->hasFormat(itemIdMimeType()));
      if (!takes) {
        drag->ignore();
        return true;
      }
      targeted(true);
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      return true;
    }
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
      return true;
    }
    case QEvent::DragLeave:
      targeted(false);
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QMimeData* data = drop->mimeData();
      QList<QUuid> ids = OwnDrags::isOwn(data) ? idsIn(data) : QList<QUuid>{};
      if (ids.isEmpty() || !m_manager || m_boardId.isNull()) {
        targeted(false);
        drop->ignore();
        return true;
      }
      // The selection is read now: the drag source may change it once the drop returns.
      if (selectedItemIds) ids = idsToAdd(ids, selectedItemIds(), m_manager->clipboardItems());
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      targeted(false);
      // The board changes after the drop has returned to the drag source.
      QPointer<HistoryFeed> manager = m_manager;
      HistoryCategories* categories = m_categories;
      const QUuid boardId = m_boardId;
      Dispatch::mainAsync(this, [this, manager, categories, boardId, ids] {
        if (manager && categories) categories->addItemsToClipboardBoard(ids, boardId);
        targeted(false);
      });
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
