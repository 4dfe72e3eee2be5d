// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <functional>

class QMenu;
class QWidget;

// The palette of printed key symbols and common shortcuts under the status menu: fifteen
// categories of this desktop's keys (Super, Alt, Ctrl, AltGr, Compose, ...) and the shortcuts the
// Linux desktops, file managers, editors and browsers share, each a submenu whose entries copy
// their text ("⇧", "Ctrl+Alt+T").
namespace KeyboardSymbols {

// One row of a category; a row with an empty name is a separator.
struct Entry {
  QString name;  // the label is the text of "keyboard." + name
  QString text;  // what choosing the entry copies
  bool isSeparator() const { return name.isEmpty(); }
};

struct Category {
  QString name;  // the title is the text of "keyboard.category." + name
  QList<Entry> entries;
};

// The categories in menu order (a separator follows "editing" in the top level).
const QList<Category>& categories();

// The menu title of an entry: the copied text, two spaces, the label.
QString entryTitle(const Entry& entry);

// A new menu with the whole table, titled by "keyboard.menu.title" (owned by `parent`).
// Choosing an entry calls `copy` with its text.
QMenu* buildMenu(QWidget* parent, const std::function<void(const QString& text)>& copy);

}  // namespace KeyboardSymbols
