// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/StatusBar/HotEdgeGeometry.h"

// Reads of the settings hot edges, hot corners and the indicator share: a key without a value
// reads as absent, which several of them tell apart from zero.
namespace HotEdgeSettings {

inline std::optional<double> optionalDouble(const UserDefaults& defaults, const QString& key) {
  if (!defaults.value(key).isValid()) return std::nullopt;
  return defaults.doubleForKey(key);
}

inline std::optional<QString> dockPosition(const UserDefaults& defaults) {
  const QString key = Settings::copyHistoryDockPosition.key();
  if (!defaults.value(key).isValid()) return std::nullopt;
  return defaults.stringForKey(key);
}

inline std::optional<HotEdgeGeometry::DockEdge> dockEdge(const UserDefaults& defaults) {
  return HotEdgeGeometry::dockEdge(dockPosition(defaults));
}

inline double revealDistance(const UserDefaults& defaults) {
  return HotEdgeGeometry::revealDistance(
      optionalDouble(defaults, Settings::hotEdgeRevealDistance.key()));
}

// A dwell in seconds: `absent` without a value, never below 0.
inline double dwell(const UserDefaults& defaults, const QString& key, double absent) {
  const std::optional<double> value = optionalDouble(defaults, key);
  return value ? std::max(0.0, *value) : absent;
}

}  // namespace HotEdgeSettings
