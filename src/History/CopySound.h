// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

class SoundPlayer;

// The copy sound: one routine decides, for the change gate and for every copy action, whether a
// sound plays and which one, and logs every decision. Main thread.
class CopySound {
 public:
  static inline const QString kPasteboardMonitorReason = QStringLiteral("pasteboard-monitor");

  // `player` is not owned (the shared player when null); `isEnabled` tells whether capture is on
  // and `changeCount` gives the pasteboard's count for the log.
  CopySound(std::function<bool()> isEnabled, std::function<qint64()> changeCount,
            SoundPlayer* player = nullptr);

  // Returns true when a sound was started.
  bool playCopySound(const std::optional<QUuid>& itemId, const std::optional<QString>& reason,
                     const char* file = __builtin_FILE(),
                     const char* function = __builtin_FUNCTION(), int line = __builtin_LINE());

  // Set after an item was written back to the pasteboard: the next call without the monitor's
  // reason plays nothing.
  bool suppressNextUserCopySound = false;
  qint64 copySoundSequence() const { return m_sequence; }
  std::optional<QUuid> lastCopySoundItemId() const { return m_lastItemId; }

 private:
  std::function<bool()> m_isEnabled;
  std::function<qint64()> m_changeCount;
  SoundPlayer* m_player;
  qint64 m_sequence = 0;
  qint64 m_lastTimeMs = 0;
  bool m_hasPlayed = false;
  std::optional<QUuid> m_lastItemId;
};
