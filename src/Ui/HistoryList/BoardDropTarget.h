// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QUuid>
#include <functional>
#include <memory>

class HistoryCategories;
class HistoryFeed;
class ClipboardItem;
class QMimeData;
class QWidget;

// Makes a widget (a board row) a drop target for history items dragged out of a list or card:
// a drop adds their ids to the board. By default only our own item-id payload is taken: a drag
// without it is not accepted and does not highlight the row. A row may also take plain text
// holding ids, and may add the whole selection when a selected item is dropped. The widget's
// clicks are untouched.
class BoardDropTarget : public QObject {
  Q_OBJECT
 public:
  // "com.zelkora.item-id": the dragged items' ids, canonical form, joined by ",".
  static const QString& itemIdMimeType();
  // The ids of a payload, in order, repeats kept. Each part between commas is trimmed of spaces
  // and tabs and must then be a canonical id (8-4-4-4-12 hexadecimal digits, either case, no
  // braces); other parts are dropped.
  static QList<QUuid> parseItemIds(const QString& payload);

  // What a drop adds: the dropped ids, or, when any of them is selected, every selected item in
  // history order.
  static QList<QUuid> idsToAdd(const QList<QUuid>& dropped, const QSet<QUuid>& selected,
                               const QList<std::shared_ptr<ClipboardItem>>& history);

  // `categories` is the part of the history `manager` that keeps the boards (null with it).
  BoardDropTarget(QWidget* row, HistoryFeed* manager, HistoryCategories* categories,
                  const QUuid& boardId);

  // Also take the ids of a drag's plain text (split at commas, canonical ids only) when our
  // item-id type gives none. A drag is then accepted only when it yields an id.
  void setAcceptsPlainText(bool on) { m_acceptsPlainText = on; }
  // The ids a drag carries, as this target reads them.
  QList<QUuid> idsIn(const QMimeData* data) const;
  // The current selection of the list the row belongs to; without it a drop adds what it carries.
  std::function<QSet<QUuid>()> selectedItemIds;
  // The row's highlight while a drag of items hovers over it.
  std::function<void(bool)> setTargeted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void targeted(bool on);

  QPointer<HistoryFeed> m_manager;
  HistoryCategories* m_categories;
  QUuid m_boardId;
  bool m_acceptsPlainText = false;
};
