// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/CopySound.h"

#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Diagnostics/DebugLog.h"
#include "Platform/SoundPlayer.h"

namespace {
template <class Message>
void debug(Message&& message) {
  DebugLog::debug(DebugConfig::LogType::clipboard, std::forward<Message>(message));
}
}  // namespace

CopySound::CopySound(std::function<bool()> isEnabled, std::function<qint64()> changeCount,
                     SoundPlayer* player)
    : m_isEnabled(std::move(isEnabled)), m_changeCount(std::move(changeCount)), m_player(player) {}

// The checks run in a fixed order: capture enabled, one-time suppression, repeat window, then the
// user's preference. The first that fails logs its cause and returns false.
bool CopySound::playCopySound(const std::optional<QUuid>& itemId,
                              const std::optional<QString>& reason, const char* file,
                              const char* function, int line) {
  // Counted before any check, so skipped calls use up a number too; it ties together the log lines
  // of one call.
  const qint64 seq = ++m_sequence;
  const qint64 changeCount = m_changeCount ? m_changeCount() : 0;
  const QString head = QStringLiteral("🔊 [SOUND DEBUG] seq=%1").arg(seq);
  auto tail = [&] {
    return QStringLiteral(" pbChangeCount=%1 caller=%2 @%3:%4 reason=%5")
        .arg(changeCount)
        .arg(QString::fromUtf8(function), QString::fromUtf8(file))
        .arg(line)
        .arg(reason.value_or(QStringLiteral("none")));
  };
  const QString manager = QStringLiteral(" manager=0x%1").arg(quintptr(this), 0, 16);

  // An empty function counts as enabled. Returning here leaves a pending suppression set for a
  // later call.
  if (m_isEnabled && !m_isEnabled()) {
    debug([&] { return head + manager + QStringLiteral(" skipped=app-disabled") + tail(); });
    return false;
  }
  // A missing reason also differs from the monitor's, so such a call uses up the suppression; a
  // call from the monitor leaves it in place.
  if (reason != kPasteboardMonitorReason && suppressNextUserCopySound) {
    suppressNextUserCopySound = false;
    debug([&] {
      return head + manager + QStringLiteral(" skipped=suppressed-next-user-copy") + tail();
    });
    return false;
  }
  const qint64 now = Clock::shared().monotonicMs();
  // Before the first pass there is no time to measure from, so the huge value keeps that call out
  // of the window.
  const double delta = m_hasPlayed ? double(now - m_lastTimeMs) / 1000.0 : 1e9;
  // A call without an item id is never held back, nor is a different item.
  if (delta < 1.0 && itemId && itemId == m_lastItemId) {
    debug([&] {
      return head + manager +
             QStringLiteral(" skipped=debounce-window-same-item delta=%1 itemId=%2")
                 .arg(QString::asprintf("%.3f", delta),
                      itemId->toString(QUuid::WithoutBraces).toUpper()) +
             tail();
    });
    return false;
  }
  // Noted before the preference is read and the sound started, so a silent pass opens the window
  // too. Skipped repeats don't extend it: with calls for one item at 0, 0.6 and 1.2 s, the second
  // is skipped and the third passes.
  m_lastTimeMs = now;
  m_hasPlayed = true;
  m_lastItemId = itemId;
  debug([&] {
    return head + manager + QStringLiteral(" will-play itemId=") +
           (itemId ? itemId->toString(QUuid::WithoutBraces).toUpper() : QStringLiteral("none")) +
           tail();
  });

  if (!Settings::playCopySound.get()) {
    debug([&] { return head + QStringLiteral(" skipped=preference-disabled"); });
    return false;
  }
  debug([&] { return head + QStringLiteral(" attempting-play"); });
  const QString name = Settings::copySound.get();
  const double storedVolume = Settings::copySoundVolume.get();
  const float volume = storedVolume > 0 ? float(storedVolume) : 1.0f;
  SoundPlayer* player = m_player ? m_player : SoundPlayer::shared();
  bool played = false;
  if (name == QLatin1String("Custom")) {
    const QString path = Settings::customCopySoundPath.get();
    // The path may come from imported or restored settings: it is played only when it is a
    // readable sound file.
    const QString problem = path.isEmpty() ? QString() : SoundPlayer::checkSoundFile(path);
    // The empty path must be tested first: its problem text is empty too, and it would otherwise
    // reach playFile.
    if (path.isEmpty())
      debug([] { return QStringLiteral("Custom sound selected but no file path set"); });
    else if (!problem.isEmpty())
      debug([&] { return QStringLiteral("Custom sound not played: ") + problem; });
    else if (player)
      played = player->playFile(path, volume);
  } else if (player) {
    played = player->playNamed(SoundPlayer::themeSoundName(name), volume);
  }
  // The failure line also covers a missing path, a rejected file and a null player.
  if (played)
    debug([&] { return head + QStringLiteral(" played soundName=") + name; });
  else
    debug([&] { return head + QStringLiteral(" failed-load soundName=") + name; });
  return played;
}
