// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "Platform/SoundPlayer.h"

struct ca_context;

// Sounds through libcanberra: theme sounds by their freedesktop event id, files by name. The
// library (with the sound server's client libraries and the decoders it brings in) is loaded for
// a sound and unloaded once the last sound ended and none came for `unloadAfterMs`.
// One context plays them all, on a thread of its own: starting a sound opens the sound device
// (or reaches the sound server), which takes milliseconds the main thread does not wait for. A
// play is then accepted when the library is there; one that the library cannot start after all
// is told in a warning.
class CanberraSoundPlayer : public SoundPlayer {
 public:
  // `soname` is the library to open; none is the one this build found (a test names one that
  // is missing).
  static constexpr int kUnloadAfterMs = 3000;
  explicit CanberraSoundPlayer(const char* soname = nullptr, int unloadAfterMs = kUnloadAfterMs);
  ~CanberraSoundPlayer() override;

  bool playNamed(const QString& name, float volume) override;
  bool playFile(const QString& path, float volume) override;
  void stop() override;

 private:
  struct Request {
    bool stop = false;
    const char* key = nullptr;
    QByteArray value;
    float volume = 1.0f;
  };
  bool play(const char* key, const QByteArray& value, float volume);
  void send(Request request);
  // The sound thread's side.
  void run();
  bool ensureContext();
  void start(const Request& request);
  // Whether the sound started last still plays.
  bool playing();
  // Ends the context and unloads the library.
  void release();

  QByteArray m_soname;
  int m_unloadAfterMs;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<Request> m_requests;
  bool m_quit = false;
  std::thread m_thread;
  // Of the main thread: whether the library is there, found at the first sound.
  bool m_checked = false;
  bool m_available = false;
  // Of the sound thread: the loaded library, while a context plays.
  bool m_warned = false;
  bool m_playFailed = false;
  void* m_library = nullptr;
  ca_context* m_context = nullptr;
  quint32 m_nextId = 1;
  quint32 m_currentId = 0;
};
