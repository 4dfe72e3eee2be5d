#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>
#include <optional>

#include "Items/ClipboardItem.h"

class QMenu;
class QWidget;
class UserDefaults;

// The item menu of the history list (right click on a row, Ctrl+K on the anchored item): which
// entries an item gets by its kind and the selection, as a list that tests and the menu share.
namespace ItemMenu {

enum class Action {
  copy,
  paste,
  pasteAsPlainText,
  copyAsPlainText,
  pasteExtractedText,
  preview,
  open,
  revealInFileManager,
  copyFilePath,
  editText,
  splitText,
  saveAsSnippet,
  saveAsFile,
  togglePin,
  toggleSelect,
  copySelected,
  mergeSelected,
  deleteSelected,
  deleteItem,
  separator,
};

struct Entry {
  Action action = Action::separator;
  QString title;
  bool operator==(const Entry&) const = default;
};

// The menu's switches, read from the settings at every opening: a key without a stored Boolean
// counts as on.
struct Switches {
  bool showCopyFilePathInContextMenu = true;
  static Switches read(const UserDefaults& defaults);
};

struct Context {
  QSet<QUuid> selectedItemIds;
  std::optional<QString> targetAppName;
  std::optional<QString> extractedText;
  Switches switches;
};

QList<Entry> entries(const ClipboardItem& item, const Context& context);
// The titles, separators as "-" (for tests and logs).
QStringList titles(const QList<Entry>& entries);

}  // namespace ItemMenu
