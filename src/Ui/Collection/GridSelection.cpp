// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Collection/GridSelection.h"

#include <algorithm>
#include <cmath>

namespace {
qsizetype indexOf(const QList<QUuid>& ids, const std::optional<QUuid>& id) {
  return id ? ids.indexOf(*id) : -1;
}
}  // namespace

void GridSelection::setCursor(const std::optional<QUuid>& id) {
  if (id == m_cursor) return;
  m_cursor = id;
  if (!m_scrollRequest) return;
  m_scrollRequest = false;
  m_scrollTarget = id;
}

std::optional<QUuid> GridSelection::takeScrollTarget() { return std::exchange(m_scrollTarget, std::nullopt); }

void GridSelection::resetViewState() {
  m_anchor.reset();
  m_scrollRequest = false;
  m_scrollTarget.reset();
}

int GridSelection::columnCount(double gridWidth, double cardMinWidth, double cardSpacing) {
  const double step = cardMinWidth + cardSpacing;
  if (!(step > 0) || !std::isfinite(gridWidth)) return 1;
  const double quotient = std::trunc((gridWidth - 2 * cardSpacing + cardSpacing) / step);
  if (!std::isfinite(quotient) || quotient < 1) return 1;
  return int(std::min(quotient, 10000.0));
}

void GridSelection::selectRange(qsizetype from, qsizetype to, const QList<QUuid>& ids) {
  QSet<QUuid> range;
  for (qsizetype k = std::min(from, to); k <= std::max(from, to); ++k) range.insert(ids.at(k));
  m_selected = range;
}

void GridSelection::move(GridDirection direction, const QList<QUuid>& ids, int columns, bool cards,
                         GridModifiers modifiers) {
  if (m_policy == GridPolicy::trash) moveTrash(direction, ids, columns, cards, modifiers);
  else moveItemsOrSnippets(direction, ids, columns, cards || m_policy == GridPolicy::snippets, modifiers);
}

void GridSelection::moveItemsOrSnippets(GridDirection direction, const QList<QUuid>& ids,
                                        int columns, bool cards, GridModifiers modifiers) {
  const qsizetype n = ids.size();
  if (n == 0) return;
  const qsizetype i = indexOf(ids, m_cursor);
  if (i < 0) {
    m_selected = {ids.first()};
    setCursor(ids.first());
    return;
  }
  const qsizetype c = cards ? std::max(1, columns) : 1;
  qsizetype j = i;
  switch (direction) {
    case GridDirection::up: j = i - c >= 0 ? i - c : i; break;
    case GridDirection::down:
      if (i + c < n) {
        j = i + c;
      } else {
        // The same column in the last row, else the last item.
        const qsizetype k = (n - 1) / c * c + i % c;
        j = (k != i && k < n) ? k : n - 1;
      }
      break;
    case GridDirection::left:
      if (!cards) return;
      if (m_policy == GridPolicy::snippets) j = i % c != 0 ? i - 1 : i;
      else j = i > 0 ? i - 1 : i;
      break;
    case GridDirection::right:
      if (!cards) return;
      j = i + 1 < n ? i + 1 : i;
      break;
  }
  if (j == i) return;
  m_scrollRequest = true;
  if (modifiers.shift) {
    qsizetype a = indexOf(ids, m_anchor);
    if (a < 0) {
      m_anchor = ids.at(i);
      a = i;
    }
    selectRange(a, j, ids);
  } else if (modifiers.command) {
    m_selected.insert(ids.at(j));
    m_anchor = ids.at(j);
  } else {
    m_selected = {ids.at(j)};
    m_anchor = ids.at(j);
  }
  setCursor(ids.at(j));
}

void GridSelection::moveTrash(GridDirection direction, const QList<QUuid>& ids, int columns,
                              bool cards, GridModifiers modifiers) {
  const qsizetype n = ids.size();
  if (n == 0) return;
  const bool vertical = direction == GridDirection::up || direction == GridDirection::down;
  const bool forward = direction == GridDirection::down || direction == GridDirection::right;
  qsizetype i = indexOf(ids, m_cursor);
  qsizetype j;
  if (cards && vertical) {
    // Whole rows; no cursor counts as the first item.
    if (i < 0) i = 0;
    const qsizetype c = std::max(1, columns);
    j = forward ? std::min(i + c, n - 1) : std::max<qsizetype>(i - c, 0);
  } else {
    j = std::max<qsizetype>(std::min(i + (forward ? 1 : -1), n - 1), 0);
  }
  m_scrollRequest = true;
  if (modifiers.shift) {
    qsizetype a = indexOf(ids, m_anchor);
    if (a < 0) {
      a = std::max<qsizetype>(i, 0);
      m_anchor = ids.at(a);
    }
    selectRange(a, j, ids);
  } else {
    m_selected = {ids.at(j)};
    m_anchor = ids.at(j);
  }
  setCursor(ids.at(j));
}

bool GridSelection::tap(const QUuid& id, const QList<QUuid>& ids, GridModifiers modifiers) {
  bool plain = false;
  if (modifiers.command) {
    if (m_selected.contains(id)) {
      m_selected.remove(id);
    } else {
      m_selected.insert(id);
      m_anchor = id;
    }
  } else if (modifiers.shift && m_anchor) {
    const qsizetype a = ids.indexOf(*m_anchor);
    const qsizetype k = ids.indexOf(id);
    if (a >= 0 && k >= 0) selectRange(a, k, ids);
  } else {
    m_selected = {id};
    m_anchor = id;
    plain = true;
  }
  setCursor(id);
  return plain;
}

void GridSelection::selectAll(const QList<QUuid>& ids) { m_selected = QSet<QUuid>(ids.begin(), ids.end()); }

void GridSelection::appear(const QList<QUuid>& ids) {
  if (ids.isEmpty() || m_policy == GridPolicy::snippets) return;
  m_selected = {ids.first()};
  m_scrollRequest = true;
  setCursor(ids.first());
}

QList<QUuid> GridSelection::deleteTargets(const QList<QUuid>& ids) {
  const qsizetype n = ids.size();
  if (m_policy == GridPolicy::items) {
    QSet<QUuid> targets = m_selected;
    if (targets.isEmpty()) {
      if (!m_cursor) return {};
      targets = {*m_cursor};
    }
    std::optional<QUuid> next;
    if (targets.size() == 1) {
      const qsizetype i = ids.indexOf(*targets.begin());
      if (i >= 0) {
        if (i + 1 < n) next = ids.at(i + 1);
        else if (i >= 1) next = ids.at(i - 1);
      }
    } else {
      qsizetype f = 0;
      for (qsizetype k = 0; k < n; ++k)
        if (targets.contains(ids.at(k))) {
          f = k;
          break;
        }
      for (qsizetype k = f; k < n && !next; ++k)
        if (!targets.contains(ids.at(k))) next = ids.at(k);
      for (qsizetype k = f - 1; k >= 0 && !next; --k)
        if (!targets.contains(ids.at(k))) next = ids.at(k);
    }
    m_selected = next ? QSet<QUuid>{*next} : QSet<QUuid>{};
    setCursor(next);
    return QList<QUuid>(targets.begin(), targets.end());
  }
  if (!m_cursor) return {};
  const QUuid target = *m_cursor;
  const qsizetype i = ids.indexOf(target);
  if (i < 0) {
    // The snippet grid deletes nothing it does not show; the trash still asks the history.
    return m_policy == GridPolicy::trash ? QList<QUuid>{target} : QList<QUuid>{};
  }
  std::optional<QUuid> next;
  if (i + 1 < n) next = ids.at(i + 1);
  else if (i >= 1) next = ids.at(i - 1);
  if (next && m_policy == GridPolicy::trash) m_scrollRequest = true;
  setCursor(next);
  m_selected = next ? QSet<QUuid>{*next} : QSet<QUuid>{};
  return {target};
}
