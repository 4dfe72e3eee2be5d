// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "Base/Settings.h"
#include "Ui/Settings/SettingsSection.h"

// The inline control a search result offers for its setting.
struct SettingControlType {
  enum Kind { toggle, slider, picker, navigationOnly };
  Kind kind = navigationOnly;
  QString key;                                         // the setting's key (toggle, slider, picker)
  const Settings::Setting<bool>* flag = nullptr;       // toggle
  const Settings::Setting<QString>* choice = nullptr;  // picker
  // slider: the setting's value (a whole number as a decimal one) and its write (false: refused)
  std::function<double()> number;
  std::function<bool(double)> setNumber;
  double minimum = 0;     // slider
  double maximum = 0;     // slider
  QList<QPair<QString, QString>> options;  // picker: stored value, label
};

// One setting that search can find: the row of `section` whose anchor id is `id`.
struct SearchableSetting {
  QString id;
  QString title;
  QStringList keywords;
  SettingsSection section = SettingsSection::general;
  QString groupTitle;
  SettingControlType controlType;

  // Every searchable setting of the pages the window has, in the order of the results.
  static QList<SearchableSetting> allSettings();
  // The settings whose title, a keyword, the group title or the section's title contains
  // `query` (compared without case); nothing for an empty query. The query is taken as typed.
  static QList<SearchableSetting> search(const QString& query);
};
