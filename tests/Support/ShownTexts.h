// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QStringList>
#include <QWidget>

// Every text a window shows or announces: its title and accessible name, and the accessible
// names, label texts and button texts of its widgets.
inline QStringList shownTexts(QWidget& window) {
  QStringList texts{window.windowTitle(), window.accessibleName()};
  for (QWidget* widget : window.findChildren<QWidget*>()) {
    texts << widget->accessibleName();
    if (auto* label = qobject_cast<QLabel*>(widget)) texts << label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) texts << button->text();
  }
  return texts;
}
