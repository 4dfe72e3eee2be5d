// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// The window in front on KDE Plasma (Wayland), as a KWin script of ours reports it over the
// session bus: KWin loads the script (org.kde.kwin.Scripting), which calls us back with the class,
// process and caption of each window that becomes active. Unloaded when this goes away.
// Main thread.
class KWinFrontWindow : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "com.brellow.Zelkora.FrontWindow")
 public:
  static constexpr const char* kPluginName = "zelkora-front-window";
  static constexpr const char* kObjectPath = "/com/brellow/Zelkora/FrontWindow";

  struct Window {
    quint32 id = 0;  // counted from 1, one per window (KWin's internal id) for its lifetime
    QString resourceClass;
    qint64 pid = 0;
    QString caption;
    bool x11 = false;  // an X11 window (through Xwayland)
  };

  // Loads the script when KWin runs on the session bus; false when it does not or refuses.
  bool start();
  ~KWinFrontWindow() override;

  const std::optional<Window>& active() const { return m_active; }
  // A window that was in front since the script started, while it is open.
  std::optional<Window> window(quint32 id) const;
  // Asks KWin to activate that window (a script of one run); active() tells when it has. False
  // when the window is not known or KWin refused the script.
  bool activate(quint32 id);
  void setChanged(std::function<void()> changed) { m_changed = std::move(changed); }

 public slots:
  // Called by the script: the window that became active (an empty class: none), with KWin's
  // internal id of it.
  Q_SCRIPTABLE void activated(const QString& resourceClass, int pid, const QString& caption,
                              bool x11, const QString& internalId);
  // Called by the script: a window closed.
  Q_SCRIPTABLE void removed(const QString& internalId);

 private:
  std::optional<Window> m_active;
  quint32 m_ids = 0;
  // The windows that were in front, by KWin's internal id.
  QHash<QString, Window> m_windows;
  bool m_loaded = false;
  QString m_scriptPath;
  QString m_activationPath;
  std::function<void()> m_changed;
};
