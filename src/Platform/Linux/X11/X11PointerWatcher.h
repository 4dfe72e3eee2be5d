// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>
#include <memory>

#include "Platform/PointerWatcher.h"

class QSocketNotifier;
struct xcb_connection_t;

// The pointer watcher on X11: raw motion and raw button events of the X Input extension
// (version 2), selected on the root window of a connection of its own, so every move and press
// reaches it whichever window is under the pointer and nothing is grabbed. Raw events carry no
// position; after each batch the position is read once from the server. A warp (a program
// moving the pointer) sends no raw event, so the position is also looked at every 250 ms, less
// and less often (down to every 3 s) once the pointer has rested for 3 s, not at all once it has
// rested for 15 s, and every 50 ms while the left button is held (such a move then counts as one
// drag motion). At rest a warp is seen by the motion and crossing events of the root window
// (selected there too), or by the events of our own windows (a window shown, the pointer or a
// key in one), which start the look again, as every raw event does.
// A press counts as outside our windows unless one of this program's top-level windows is the
// one under the pointer (Qt asks the server, so stacking is respected).
// Without the extension it polls the pointer (position and buttons) every 50 ms instead.
class X11PointerWatcher : public PointerWatcher {
  Q_OBJECT
 public:
  // `displayName` null: the DISPLAY of the environment.
  explicit X11PointerWatcher(const char* displayName = nullptr, QObject* parent = nullptr);
  ~X11PointerWatcher() override;

  QPointF position() const override;
  // Whether events come from the X Input extension (false: polling, or not watching).
  bool usesRawEvents() const { return m_notifier != nullptr; }

 protected:
  bool beginWatching() override;
  void endWatching() override;

 private:
  struct PointerState {
    QPointF position;
    quint16 buttons = 0;
  };

  // What one look at the queued events (or one poll) found.
  struct Batch {
    // Presses, releases and motions with the left button held, in the order they came.
    struct Step {
      enum Kind { press, release, leftDrag } kind;
      Button button = Button::left;
      int motions = 0;
    };
    bool moved = false;
    // A motion or crossing event of the root window came (it may not have moved the pointer).
    bool rootEvent = false;
    QList<Step> steps;
    void add(Step::Kind kind, Button button) { steps.append(Step{kind, button, 0}); }
    void addLeftMotion() {
      if (steps.isEmpty() || steps.last().kind != Step::leftDrag)
        steps.append(Step{Step::leftDrag, Button::left, 0});
      ++steps.last().motions;
    }
    bool isEmpty() const { return !moved && !rootEvent && steps.isEmpty(); }
  };

  bool connectRawEvents();
  void disconnect();
  // Takes the queued events; false when the connection broke (watching goes on by polling).
  bool drainEvents(Batch* batch);
  void readEvents();
  void poll();
  // The pointer as the server has it now, through our connection (Qt's without one).
  std::optional<PointerState> queryPointer() const;
  void report(const Batch& batch, const QPointF& now);
  // Starts the look for warps again when it had stopped at rest.
  void lookAgain();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QByteArray m_displayName;
  bool m_useEnvironmentDisplay = true;
  xcb_connection_t* m_connection = nullptr;
  quint8 m_xinputOpcode = 0;
  std::unique_ptr<QSocketNotifier> m_notifier;
  QTimer m_pollTimer;
  QPointF m_lastPosition;
  bool m_hasLastPosition = false;
  quint16 m_lastButtonMask = 0;
  // The left button is down (as the raw events tell).
  bool m_leftHeld = false;
  // How long the polls have found the pointer where it was (with raw events only).
  int m_stillForMs = 0;
};
