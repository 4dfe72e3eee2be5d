// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class UserDefaults;

// Tells the user what went wrong with the settings file, which would otherwise reach only the
// log: once at the start when it could not be read (the defaults are in use), and once each
// time saving begins to fail (again after a write that succeeded).
class SettingsFileNotices : public QObject {
 public:
  using Notify = std::function<void(const QString& title, const QString& body)>;

  SettingsFileNotices(UserDefaults& defaults, Notify notify, QObject* parent = nullptr);
};
