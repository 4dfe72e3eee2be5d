// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <optional>

// Where the history surface is shown: the status item's popover, docked to a screen edge, or a
// free floating window. Stored in the user defaults as its raw text
// (Settings::copyHistoryDockPosition).
class DockPosition {
 public:
  enum Case { popover, left, right, top, bottom, floating };

  constexpr DockPosition(Case value) : m_value(value) {}
  // The tolerant reader of a stored text: "left", "right", "top", "bottom" give those edges,
  // "none" and "detached" the floating window, anything else the popover.
  explicit DockPosition(const QString& stored);

  // The case whose raw value equals `raw` exactly, else nothing.
  static std::optional<DockPosition> fromRawValue(const QString& raw);
  // Every case, in declaration order.
  static const QList<DockPosition>& allCases();

  constexpr Case value() const { return m_value; }
  // The stored text; the floating window is stored as "none".
  QString rawValue() const;
  // Whether a stored text stands for this position (the position menus mark the current
  // choice with it). The floating position also claims the popover reading.
  bool matchesStoredValue(const QString& stored) const;
  bool isHorizontalEdge() const { return m_value == top || m_value == bottom; }

  friend constexpr bool operator==(DockPosition a, DockPosition b) {
    return a.m_value == b.m_value;
  }

 private:
  Case m_value;
};

inline size_t qHash(DockPosition position, size_t seed = 0) {
  return qHash(position.rawValue(), seed);
}
