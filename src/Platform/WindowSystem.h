// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "Base/ProcessWideInstance.h"

class QObject;

// The desktop's windows as the window manager publishes them (EWMH): the active window, each
// window's process, class, type and state, and the stacking order. Main thread.
// shared(): the process-wide one (not owned; set at start-up or by a test).
class WindowSystem : public ProcessWideInstance<WindowSystem> {
 public:
  using WindowId = quint32;

  enum class WindowType {
    normal,
    dialog,
    utility,
    toolbar,
    menu,
    splash,
    dock,
    desktop,
    notification,
    other,
  };

  struct WindowState {
    bool skipTaskbar = false;
    bool above = false;
    bool hidden = false;
    bool fullscreen = false;  // _NET_WM_STATE_FULLSCREEN
  };

  virtual ~WindowSystem() = default;

  virtual std::optional<WindowId> activeWindow() = 0;
  // Whether no active window may mean that a window this window system cannot see is in front
  // (in a Wayland session, a Wayland program's where the compositor does not tell): the
  // application the user works in is then unknown, not the one before.
  virtual bool activeWindowMayBeUnseen() { return false; }
  // _NET_WM_PID.
  virtual std::optional<qint64> windowPid(WindowId window) = 0;
  // WM_CLASS: the instance and the class string.
  virtual std::optional<QPair<QString, QString>> windowClass(WindowId window) = 0;
  // _NET_WM_WINDOW_TYPE, most specific first; normal when the window sets none.
  virtual QList<WindowType> windowTypes(WindowId window) = 0;
  virtual WindowState windowState(WindowId window) = 0;
  // The rectangle of a shown (mapped) window in the root window's pixels, without the window
  // manager's frame; none for a window that is not shown, or where the window system cannot tell.
  virtual std::optional<QRect> windowFrame(WindowId window);
  // _NET_CLIENT_LIST_STACKING, bottom to top.
  virtual QList<WindowId> clientListStacking() = 0;
  // Whether the window is not in clientListStacking() and cannot be found through its process
  // (a Wayland program's window in a Wayland session): an application seen in it is known by
  // the window itself.
  virtual bool isOutsideStacking(WindowId) { return false; }
  // Whether such a window is still open.
  virtual bool isWindowOpen(WindowId) { return false; }
  // Whether a process with this id is running.
  virtual bool isProcessAlive(qint64 pid) = 0;
  // Our own process id.
  virtual qint64 ownPid() = 0;

  // Asks the window manager to activate (raise and focus) the window through
  // _NET_ACTIVE_WINDOW. The request is asynchronous: activeWindow() shows the result once the
  // window manager has acted. False when the request could not be sent.
  virtual bool activateWindow(WindowId window);

  // Where a mapped window of ours stands: in the ordinary stack, above ordinary windows, or above
  // them and the desktop's panels as well.
  enum class WindowLevel { normal, above, coverPanels };
  // Asks the window manager (_NET_WM_STATE, _NET_WM_DESKTOP) to keep the window at `level`, on
  // every desktop when `allDesktops` (else on the current one), and out of the task bar, the pager
  // and the window cycling. False when the request could not be sent.
  virtual bool setWindowLevel(WindowId window, WindowLevel level, bool allDesktops);

  // The room a desktop panel keeps for itself along the edges of the root window
  // (_NET_WM_STRUT_PARTIAL, or _NET_WM_STRUT for a whole edge): the depth from each edge and
  // the stretch of the edge it covers, in the root window's pixels.
  struct PanelStrut {
    int left = 0, right = 0, top = 0, bottom = 0;
    int leftStartY = 0, leftEndY = 0, rightStartY = 0, rightEndY = 0;
    int topStartX = 0, topEndX = 0, bottomStartX = 0, bottomEndX = 0;
    bool operator==(const PanelStrut&) const = default;
  };
  // The struts of the desktop's managed windows, and the root window's size they are measured
  // in; no struts where the window system publishes none.
  virtual QList<PanelStrut> panelStruts();
  virtual QSize rootSize();
  // What is left of `screen` (in the root window's pixels) once every strut that reaches into it
  // is taken away; `screen` unchanged when the struts would leave nothing.
  static QRect withoutStruts(const QRect& screen, const QSize& root,
                             const QList<PanelStrut>& struts);
  // The frames of the desktop's mapped panels (_NET_WM_WINDOW_TYPE_DOCK) that keep no room for
  // themselves (no strut), in the root window's pixels: windows placed by the struts alone would
  // lie under them.
  virtual QList<QRect> panelsWithoutStruts();
  // What is left of `screen` once every panel frame that lies along one of its edges is taken
  // away, across the whole edge: a panel wider than high counts for the nearer of the top and
  // bottom edges, one higher than wide for the nearer of the left and right edges, when it lies
  // within the outer half of the screen on that side. Panels elsewhere, and panels outside the
  // screen, take nothing; `screen` unchanged when the panels would leave nothing.
  static QRect withoutPanels(const QRect& screen, const QList<QRect>& panels);

  // Calls `changed` on the main thread after each change of the active window, for as long as
  // `context` lives. False when changes cannot be watched here.
  virtual bool watchActiveWindow(QObject* context, std::function<void()> changed);

  // Whether the application of the active window shows a full-screen window over `screen` (in
  // the root window's pixels): one of its shown windows over that screen that is in the
  // full-screen state or at least as wide and as tall as the screen.
  bool activeApplicationCoversScreen(const QRect& screen);

  // Our own windows are those whose _NET_WM_PID is our pid.
  bool isOwnWindow(WindowId window);
  // The front-most application window (normal or dialog) of a process in the stacking order,
  // preferring windows that are not hidden; nothing when the process has no such window.
  std::optional<WindowId> frontWindowOfProcess(qint64 pid);
};
