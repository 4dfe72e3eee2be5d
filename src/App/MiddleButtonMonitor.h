// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class PointerWatcher;

// The middle mouse button as a way into Quick Paste: a press of it anywhere on the desktop (seen
// through the pointer watcher, which reports presses outside this program) or in one of this
// program's own windows (an application-wide filter that lets every click through to the view
// under the pointer) runs the toggle. Each press reaches exactly one of the two. Other buttons
// beyond the right one are only logged. Passive: no button is grabbed, so the desktop's own
// middle-click paste keeps working. Main thread.
class MiddleButtonMonitor : public QObject {
  Q_OBJECT
 public:
  // `watcher` (not owned) may be null: then only presses in this program's windows count.
  MiddleButtonMonitor(PointerWatcher* watcher, std::function<void()> toggle,
                      QObject* parent = nullptr);
  ~MiddleButtonMonitor() override;

  // Installs both watches unless they are installed.
  void registerMonitor();
  // Removes them; nothing when none is installed.
  void removeMonitor();
  bool isRegistered() const { return m_registered; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void middlePressed(const char* where);

  QPointer<PointerWatcher> m_watcher;
  std::function<void()> m_toggle;
  QMetaObject::Connection m_pressed;
  bool m_registered = false;
};
