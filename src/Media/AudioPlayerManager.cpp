// SPDX-License-Identifier: GPL-3.0-or-later
#include "Media/AudioPlayerManager.h"

#include <QFileInfo>
#include <QPointer>

#include "Base/Dispatch.h"
#include "Platform/RequiredService.h"

namespace {
// Drives a single audio player and mirrors its state for the user interface. Starting a file drops
// the previous player, tests a local file, has the factory make a new player, connects its
// callbacks and starts it. A timer then polls the position while playback runs. Reports from the
// player are passed to the main thread with the player's number, which decides whether they still
// count.
QPointer<AudioPlayerManager>& sharedManager() {
  static QPointer<AudioPlayerManager> manager;
  return manager;
}
}  // namespace

AudioPlayerManager* AudioPlayerManager::shared() { return sharedManager().data(); }
void AudioPlayerManager::setShared(AudioPlayerManager* manager) { sharedManager() = manager; }

AudioPlayerManager::AudioPlayerManager(std::shared_ptr<AudioPlaybackFactory> factory,
                                       QObject* parent)
    : QObject(parent),
      m_factory(requireService(std::move(factory), "AudioPlayerManager", "AudioPlaybackFactory")) {
  // Ten position updates a second while something plays.
  m_playbackTimer.setInterval(100);
  connect(&m_playbackTimer, &QTimer::timeout, this, [this]() {
    if (!m_player) return;
    m_currentTime = m_player->currentTime();
    emit changed();
  });
}

AudioPlayerManager::~AudioPlayerManager() = default;

// False for a file that is current but paused.
bool AudioPlayerManager::isPlayingURL(const QUrl& url) const {
  return m_currentURL && *m_currentURL == url && m_isPlaying;
}

void AudioPlayerManager::stopTimer() { m_playbackTimer.stop(); }

void AudioPlayerManager::startProgressTimer() {
  m_playbackTimer.stop();
  m_playbackTimer.start();
}

// Turns an error into the message for the user; domain and code pick the text, and other errors
// show their own description. The current URL stays set, so toggling the same file afterwards
// tries to play it afresh.
void AudioPlayerManager::fail(const MediaError& error) {
  if (error.domain == FileError::domain && error.code == FileError::fileReadNoPermission) {
    m_error = tr("File access denied. The file location may require permission after app restart.");
  } else if (error.domain == FileError::domain && error.code == FileError::fileReadNoSuchFile) {
    m_error = tr("Audio file not found. The file may have been moved or deleted.");
  } else {
    m_error = tr("Failed to play audio: %1").arg(error.description);
  }
  m_isLoading = false;
  m_isPlaying = false;
  emit changed();
}

void AudioPlayerManager::play(const QUrl& url) {
  // A player that still exists for this file is resumed where it stands. After a failed start
  // there is no player, so the whole start runs again.
  if (m_currentURL && *m_currentURL == url && m_player) {
    m_player->play();
    m_isPlaying = true;
    startProgressTimer();
    m_error.reset();
    emit changed();
    return;
  }
  // Must come before the assignments below, because it clears the current URL.
  stop();
  m_isLoading = true;
  m_error.reset();
  m_currentURL = url;

  if (url.isLocalFile()) {
    const QFileInfo info(url.toLocalFile());
    // Tested before readability, since a missing file is not readable either and would be reported
    // as access denied.
    if (!info.exists()) {
      fail({FileError::domain, FileError::fileReadNoSuchFile, tr("The file doesn’t exist.")});
      return;
    }
    if (!info.isReadable()) {
      fail({FileError::domain, FileError::fileReadNoPermission,
            tr("You don’t have permission to read the file.")});
      return;
    }
  }
  MediaError error;
  std::unique_ptr<AudioPlayback> player = m_factory->create(url, &error);
  if (!player) {
    fail(error);
    return;
  }
  // If player 1 is replaced by player 2, a late report carrying 1 no longer matches and is
  // dropped.
  const quint64 raw = ++m_playerSerial;
  QPointer<AudioPlayerManager> self(this);
  AudioPlayback::Callbacks callbacks;
  // The player may report on any thread; the manager reacts on the main thread, and only
  // while that player is still its own.
  callbacks.finished = [self, raw](bool successfully) {
    Dispatch::mainAsync([self, raw, successfully]() {
      if (self) self->playerDidFinish(raw, successfully);
    });
  };
  callbacks.decodeError = [self, raw](const MediaError* error) {
    std::optional<MediaError> copy;
    // Copied because the reaction runs later on the main thread, when the pointer may no longer be
    // valid.
    if (error) copy = *error;
    Dispatch::mainAsync([self, raw, copy]() {
      if (self) self->playerDecodeError(raw, copy);
    });
  };
  // Connected before preparing, so that a report made during preparation already has a receiver.
  player->setCallbacks(std::move(callbacks));
  player->prepareToPlay();
  m_player = std::move(player);
  m_duration = m_player->duration();
  m_currentTime = 0;
  m_isLoading = false;
  m_player->play();
  m_isPlaying = true;
  startProgressTimer();
  emit changed();
}

void AudioPlayerManager::togglePlayback(const QUrl& url) {
  if (m_currentURL && *m_currentURL == url) {
    if (m_isPlaying) {
      pause();
    } else if (m_player) {
      m_player->play();
      m_isPlaying = true;
      startProgressTimer();
      emit changed();
    } else {
      play(url);
    }
    return;
  }
  play(url);
}

// Keeps the player, the file and the position, so playback can resume.
void AudioPlayerManager::pause() {
  if (m_player) m_player->pause();
  m_isPlaying = false;
  stopTimer();
  emit changed();
}

// Leaves the last message in place; the next play() clears it.
void AudioPlayerManager::stop() {
  if (m_player) m_player->stop();
  m_player.reset();
  m_isPlaying = false;
  m_currentURL.reset();
  m_currentTime = 0;
  m_duration = 0;
  stopTimer();
  emit changed();
}

void AudioPlayerManager::playerDidFinish(quint64 player, bool successfully) {
  // The number alone is not enough: stop() drops the player without advancing it, so a late report
  // of a stopped player would still match.
  if (!m_player || player != m_playerSerial) return;
  if (successfully) {
    stop();
    return;
  }
  // The player and its URL are kept after an interruption, unlike after a normal end, so the file
  // can be started again.
  m_error = tr("Playback interrupted");
  m_isPlaying = false;
  stopTimer();
  emit changed();
}

void AudioPlayerManager::playerDecodeError(quint64 player, std::optional<MediaError> error) {
  if (!m_player || player != m_playerSerial) return;
  // The player may report a failure without details, which gets a general text.
  m_error = error ? error->description : tr("Decode error occurred");
  m_isPlaying = false;
  stopTimer();
  emit changed();
}
