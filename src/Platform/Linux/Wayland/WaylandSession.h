// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "Platform/Linux/X11/X11SelectionReader.h"
#include "Platform/Pasteboard.h"

// One change of the Wayland clipboard as the session read it: what its source offered, read at
// once, or what we offered ourselves.
struct WaylandSelectionChange {
  qint64 count = 0;
  bool own = false;
  QList<QPair<QString, QByteArray>> owned;  // our own change: what we offered
  // The offered MIME types and what was read of them; null when nothing could be read.
  std::shared_ptr<const X11SelectionContents> contents;
};

// A window of the compositor's list of toplevels (foreign-toplevel protocol).
struct WaylandToplevel {
  quint32 id = 0;  // ours, counted from 1
  QString appId;
  QString title;
  bool activated = false;
};

// The program's own Wayland connection in a Wayland session (WAYLAND_DISPLAY set), beside the X11
// connection its windows use through Xwayland. It runs on a thread of its own, never on the GUI
// thread, and speaks the compositor's clipboard-manager protocol (ext-data-control-v1 where
// offered, else wlr-data-control) and, where offered, the wlroots list of toplevels.
//
// Every change of the clipboard is read the moment the compositor announces it: each MIME type
// the capture takes (chosen as the X11 reader chooses its targets, within the same read limits)
// is asked for at once through a pipe of its own, so that a copy replaced a few milliseconds
// later has still been asked for; the answers are read together, each bounded (kAnswerTimeoutMs
// without a byte gives up that type, kChangeDeadlineMs ends the change whatever the source does).
// Finished changes are handed over in the order they came. The primary selection is followed as
// well and read on request. Our own writes offer a private marker type that tells their changes
// apart from other sources'.
class WaylandSession {
 public:
  static constexpr int kAnswerTimeoutMs = 500;
  static constexpr int kChangeDeadlineMs = 5000;
  static constexpr int kMaxPrimaryBytes = 4 * 1024 * 1024;

  // Connects to the compositor of WAYLAND_DISPLAY and starts the thread; null when there is no
  // Wayland display or it cannot be reached.
  static std::shared_ptr<WaylandSession> connect();
  ~WaylandSession();
  WaylandSession(const WaylandSession&) = delete;
  WaylandSession& operator=(const WaylandSession&) = delete;

  // Which clipboard-manager protocol the compositor offers ("ext-data-control-v1",
  // "wlr-data-control v2", ...); empty when it offers none (mutter), and then the clipboard is
  // not followed here.
  QString dataControlProtocol() const;
  bool hasDataControl() const { return !dataControlProtocol().isEmpty(); }
  bool hasPrimarySelection() const;
  bool hasToplevels() const;

  // ---- clipboard ----
  // `changeReady` runs on the session's thread after a change was counted or handed over.
  void setChangeReady(std::function<void()> changeReady);
  // `served` runs on the session's thread when another client read a content type of our
  // current write (the count of the write's change, the type's identifier).
  void setServed(std::function<void(qint64, QString)> served);
  // `emptied` runs on the session's thread when the clipboard is left without an owner (its
  // source ended, or a program cleared it).
  void setEmptied(std::function<void()> emptied);
  // True while the clipboard has no owner since a change (not at connection).
  bool isClipboardEmpty() const;
  // What the last program other than this one to own the clipboard left on it.
  Pasteboard::LeftBehind whatTheOwnerLeft() const;
  void setReadLimits(const Pasteboard::ReadLimits& limits);
  void setFileDataReader(Pasteboard::FileDataReader reader);
  void setFileLooker(Pasteboard::FileLooker looker);
  void setRichTextConverter(Pasteboard::RichTextConverter converter);
  bool hasFileDataReader() const;
  // The changes counted so far (the one there was at connection is not counted).
  qint64 changeCount() const;
  // The changes handed over since the last call, oldest first.
  std::deque<WaylandSelectionChange> take();
  // Waits until change `count` is handed over, at most `timeoutMs`.
  bool waitForChange(qint64 count, int timeoutMs);
  // Takes the clipboard with these MIME types and bytes; returns once the compositor answered
  // (its change counted). False when it could not be taken.
  bool write(const QList<QPair<QString, QByteArray>>& offered);
  // True while our last write is the clipboard's contents.
  bool ownsClipboard() const;

  // ---- primary selection ----
  quint64 primaryChangeCount() const;
  // Reads the text of the primary selection; `done` runs on the session's thread.
  void readPrimaryText(std::function<void(std::optional<QString>)> done);

  // ---- toplevels ----
  std::optional<WaylandToplevel> activeToplevel() const;
  std::optional<WaylandToplevel> toplevel(quint32 id) const;
  // Asks the compositor to activate the toplevel (give it the keyboard); activeToplevel() tells
  // when it has.
  void activateToplevel(quint32 id);
  // `changed` runs on the session's thread after each change of the active toplevel.
  void setActiveToplevelChanged(std::function<void()> changed);

  struct Shared;

 private:
  WaylandSession() = default;
  std::shared_ptr<Shared> m_shared;
};
