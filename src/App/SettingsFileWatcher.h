// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

class UserDefaults;

// Follows the settings file while the program runs: when another program (an editor, a
// script) writes it, the settings are read again a moment later and every changed key is
// announced, so that the open windows take the new values. The program's own writes change
// nothing when read back.
class SettingsFileWatcher : public QObject {
 public:
  static constexpr int kSettleMs = 150;

  SettingsFileWatcher(UserDefaults& defaults, const QString& filePath, QObject* parent = nullptr);

 private:
  void watch();

  UserDefaults& m_defaults;
  QString m_filePath;
  QFileSystemWatcher m_watcher;
  QTimer m_settle;
};
