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
// library (with the sound server's client libraries it brings in) is loaded at the first sound.
// One context plays them all, on a thread of its own: starting a sound opens the sound device
// (or reaches the sound server), which takes milliseconds the main thread does not wait for. A
// play is then accepted when the library is there; one that the library cannot start after all
// is told in a warning.
class CanberraSoundPlayer : public SoundPlayer {
 public:
  // `soname` is the library to open; none is the one this build found (a test names one that
  // is missing).
  explicit CanberraSoundPlayer(const char* soname = nullptr);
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

  QByteArray m_soname;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<Request> m_requests;
  bool m_quit = false;
  std::thread m_thread;
  // Of the main thread: the library's absence told once.
  bool m_warned = false;
  // Of the sound thread.
  bool m_tried = false;
  ca_context* m_context = nullptr;
  quint32 m_nextId = 1;
  quint32 m_currentId = 0;
};
