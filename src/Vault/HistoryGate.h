// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

// The one place where the open gate (Settings::requireAuthOnOpen) stands: every window and panel
// that shows history items, snippets' contents or concealed text opens through it, and registers
// itself to be closed (its item models emptied) whenever the history locks. The gate is open
// while the setting is off or the history was unlocked with the password (the installed
// AuthenticationManager); closed otherwise. Callers of a window's show method check nothing:
// the window asks here itself. Main thread.
class HistoryGate : public QObject {
  Q_OBJECT
 public:
  // What a request does while the gate is closed.
  enum class Ask {
    // Asks for the password now; runs after the right one.
    prompt,
    // Asks nothing; runs once the history is opened some other way (the notes restored at
    // launch).
    afterUnlock,
    // Asks nothing and drops the request (what the pointer or a copy opens by itself).
    ifOpen,
  };

  static HistoryGate& shared();

  bool isOpen() const;
  // Runs `show` at once while the gate is open; otherwise as `ask` says. Nothing runs once
  // `context` is gone.
  void whenOpen(QObject* context, std::function<void()> show, Ask ask = Ask::prompt);
  // `close` closes what `context` shows of the history and empties its models; it runs each
  // time the history locks, for as long as `context` lives.
  void guard(QObject* context, std::function<void()> close);

  // Reads the gate again after the authentication manager or the setting changed: a history
  // that locked closes every guarded window, one that opened runs what waited for it.
  void refresh();

 signals:
  void openChanged(bool open);

 private:
  HistoryGate();

  struct Entry {
    QPointer<QObject> context;
    std::function<void()> run;
  };
  QList<Entry> m_guards;
  QList<Entry> m_waiting;
  bool m_open = true;
};
