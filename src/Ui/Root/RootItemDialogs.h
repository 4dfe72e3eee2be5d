// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"

class ClearHistoryWindowController;
class ClipboardRootView;
class EditTextWindowController;
class HistoryFeed;
class SplitDialogWindowController;
struct Category;

// The dialogs the history surface opens for its items: Edit Text (the item menu, the E key),
// Split Text and Clear History. Edit and split go through the view's services when the program
// provides them, else through windows of the view's own.
class RootItemDialogs {
 public:
  explicit RootItemDialogs(ClipboardRootView& root);

  void openEditText(const ClipboardItemPtr& item);
  EditTextWindowController* editTextWindow() const { return m_editText; }
  // Saves an edit made in the dialog to the item `id` still in `history`: the text (and rich
  // text), then the category when it was changed, then the pin. `answer` runs once the store
  // holds all of it (stored), or with the reason in plain words when the history refused the
  // edit (then nothing is touched: an item that left the history meanwhile, a locked history) or
  // the store did not write it.
  static void applyTextEdit(HistoryFeed* history, const QUuid& id, const QString& text,
                            const std::optional<QByteArray>& rtf,
                            const std::optional<Category>& category, bool pinned,
                            std::function<void(bool stored, const QString& reason)> answer);

  // A new split window each time; one still open keeps working on its own item.
  void openSplitText(const ClipboardItemPtr& item);

  // The window that asks first (include pinned items, how much to keep), then clears.
  void requestClearHistory();
  ClearHistoryWindowController* clearHistoryWindow() const { return m_clearHistory; }

 private:
  ClipboardRootView& m_root;
  ClearHistoryWindowController* m_clearHistory = nullptr;
  EditTextWindowController* m_editText = nullptr;
  QPointer<SplitDialogWindowController> m_splitWindow;
};
