// SPDX-License-Identifier: GPL-3.0-or-later
#include "Items/DockPosition.h"

// Converts a dock position to and from its stored text. This constructor accepts any text, since
// popover is set first and only a known text replaces it, while fromRawValue needs an exact
// rawValue; "detached" is thus read here but not there.
DockPosition::DockPosition(const QString& stored) : m_value(popover) {
  if (stored == QLatin1String("left")) {
    m_value = left;
  } else if (stored == QLatin1String("right")) {
    m_value = right;
  } else if (stored == QLatin1String("top")) {
    m_value = top;
  } else if (stored == QLatin1String("bottom")) {
    m_value = bottom;
  } else if (stored == QLatin1String("none") || stored == QLatin1String("detached")) {
    m_value = floating;
  }
}

std::optional<DockPosition> DockPosition::fromRawValue(const QString& raw) {
  for (DockPosition position : allCases()) {
    if (position.rawValue() == raw) return position;
  }
  return std::nullopt;
}

const QList<DockPosition>& DockPosition::allCases() {
  // fromRawValue searches this list, so a new case must be added here to be found.
  static const QList<DockPosition> cases{popover, left, right, top, bottom, floating};
  return cases;
}

QString DockPosition::rawValue() const {
  switch (m_value) {
    case popover:
      return QStringLiteral("popover");
    case left:
      return QStringLiteral("left");
    case right:
      return QStringLiteral("right");
    case top:
      return QStringLiteral("top");
    case bottom:
      return QStringLiteral("bottom");
    case floating:
      return QStringLiteral("none");
  }
  return QStringLiteral("popover");
}

bool DockPosition::matchesStoredValue(const QString& stored) const {
  const DockPosition reading(stored);
  // An unknown text reads as popover, so it matches both popover and floating.
  if (m_value == floating) return reading.m_value == floating || reading.m_value == popover;
  return reading == *this;
}
