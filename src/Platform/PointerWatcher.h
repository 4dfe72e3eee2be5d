// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointF>

// The pointer as the whole desktop sees it, whichever program's window it is over: its position
// and the button presses outside this program's windows (presses in our own windows reach those
// windows as ordinary Qt events). Positions are Qt's global coordinates (logical pixels, y down).
// Hot edges, hot corners, auto-hide and hover dismissal share one watcher. Main thread.
//
// Watching costs a wake-up per pointer move, so it runs only while a client asks for it: the
// signals come between a client's startWatching and the last client's stopWatching (or
// destruction). position() can be read at any time.
class PointerWatcher : public QObject {
  Q_OBJECT
 public:
  enum class Button { left, middle, right, other };

  using QObject::QObject;
  ~PointerWatcher() override = default;

  // The pointer's current position.
  virtual QPointF position() const = 0;

  // Starts watching for `client` (again for the same client changes nothing). False when the
  // system gives no pointer events at all; then nothing is watched and the client polls
  // position() itself.
  bool startWatching(QObject* client);
  void stopWatching(QObject* client);
  bool isWatching() const { return m_watching; }
  bool isWatchingFor(const QObject* client) const;

 signals:
  // The pointer moved (several moves between two turns of the event loop come as one).
  void moved(QPointF position);
  // A button went down outside this program's windows; wheel turns are not presses.
  void pressed(PointerWatcher::Button button, QPointF position);
  // A button went up, wherever the pointer is (a press outside our windows may end over one).
  void released(PointerWatcher::Button button, QPointF position);
  // The pointer moved while the left button was held: `motions` is how many motion events the
  // device sent for it (at least 1; one per look when the watcher polls).
  void leftDragged(int motions);

 protected:
  // Begins and ends the system's event delivery. begin returns false when there is none.
  virtual bool beginWatching() = 0;
  virtual void endWatching() = 0;

 private:
  void dropClient(const QObject* client);

  struct Client {
    const QObject* object = nullptr;
    QMetaObject::Connection destroyed;
  };
  QList<Client> m_clients;
  bool m_watching = false;
};
