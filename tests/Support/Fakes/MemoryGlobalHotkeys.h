// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <optional>

#include "Platform/GlobalHotkeys.h"

// Global hotkeys kept in a table: combinations held by "other programs" are refused as
// conflicts, a status can be forced for the next grabs or releases, and press() fires one.
class MemoryGlobalHotkeys : public GlobalHotkeys {
  Q_OBJECT
 public:
  struct Combination {
    int keyCode = 0;
    qint64 modifiers = 0;
    bool operator==(const Combination&) const = default;
  };
  struct Call {
    QString kind;  // "grab" or "release"
    quint32 identifier = 0;
    bool operator==(const Call&) const = default;
  };

  using GlobalHotkeys::GlobalHotkeys;

  bool isAvailable() override { return available; }
  int grab(quint32 identifier, int keyCode, qint64 modifierMask) override;
  int release(quint32 identifier) override;

  // Fires the identifier's hotkey when it is grabbed; false when it is not.
  bool press(quint32 identifier);
  // Fires whichever identifier holds the combination (modifier bits other than the four are
  // ignored); false when none does.
  bool pressCombination(int keyCode, qint64 modifierMask);

  bool available = true;
  // Combinations another program holds.
  QList<Combination> takenElsewhere;
  // When set, the status of every grab (release) from now on.
  std::optional<int> forcedGrabStatus;
  std::optional<int> forcedReleaseStatus;

  QHash<quint32, Combination> grabs;
  QList<Call> calls;
};
