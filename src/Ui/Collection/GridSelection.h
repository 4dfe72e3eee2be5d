// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSet>
#include <QUuid>
#include <optional>

// Which grid of the collection window a selection belongs to: each has its own rules for the
// arrow keys, the Delete keys and appearing.
enum class GridPolicy { items, snippets, trash };
enum class GridDirection { up, down, left, right };

// The modifiers a move or a click reads (Ctrl stands where another desktop has Command).
struct GridModifiers {
  bool shift = false;
  bool command = false;
};

// The selection of one grid: the selected ids, the keyboard cursor, the anchor of Shift ranges
// and the one-shot request to scroll the next cursor change into view. Every index is a
// position in the list handed in (the shown ids in display order); a lookup takes the first
// matching id. The three fields are independent: the selection may hold ids that are not shown,
// the cursor may sit on an unselected id, the anchor may name an id no longer shown.
class GridSelection {
 public:
  explicit GridSelection(GridPolicy policy) : m_policy(policy) {}

  GridPolicy policy() const { return m_policy; }
  const QSet<QUuid>& selected() const { return m_selected; }
  void setSelected(const QSet<QUuid>& ids) { m_selected = ids; }
  const std::optional<QUuid>& cursor() const { return m_cursor; }
  // A change of the cursor takes a pending scroll request with it (an equal value leaves it).
  void setCursor(const std::optional<QUuid>& id);
  const std::optional<QUuid>& anchor() const { return m_anchor; }
  bool scrollRequested() const { return m_scrollRequest; }
  // The cursor change to scroll into view, handed out once.
  std::optional<QUuid> takeScrollTarget();
  // The grid's own state starts over (the grid came on screen again): no anchor, no request.
  void resetViewState();

  // Cards of `cardMinWidth` with `cardSpacing` between them and around them in `gridWidth`
  // (at least one; one for a width or card that makes no sense).
  static int columnCount(double gridWidth, double cardMinWidth, double cardSpacing);

  // An arrow key; `cards` is the card layout with `columns` columns (lists have one).
  void move(GridDirection direction, const QList<QUuid>& ids, int columns, bool cards,
            GridModifiers modifiers);
  // A click on `id`; true when it was a plain click, whose action (copy) the grid runs.
  bool tap(const QUuid& id, const QList<QUuid>& ids, GridModifiers modifiers);
  // Ctrl+A: every shown id; cursor, anchor and request stay.
  void selectAll(const QList<QUuid>& ids);
  // The grid came on screen: the first id becomes the selection and the cursor, scrolled to
  // (items and trash; the snippet grid leaves its selection alone).
  void appear(const QList<QUuid>& ids);
  // The Delete keys: what to delete, and the selection moved to the neighbour first. Items:
  // the selection, else the cursor; snippets and trash: the cursor's id only.
  QList<QUuid> deleteTargets(const QList<QUuid>& ids);

 private:
  void selectRange(qsizetype from, qsizetype to, const QList<QUuid>& ids);
  void moveItemsOrSnippets(GridDirection direction, const QList<QUuid>& ids, int columns,
                           bool cards, GridModifiers modifiers);
  void moveTrash(GridDirection direction, const QList<QUuid>& ids, int columns, bool cards,
                 GridModifiers modifiers);

  GridPolicy m_policy;
  QSet<QUuid> m_selected;
  std::optional<QUuid> m_cursor;
  std::optional<QUuid> m_anchor;
  bool m_scrollRequest = false;
  std::optional<QUuid> m_scrollTarget;
};
