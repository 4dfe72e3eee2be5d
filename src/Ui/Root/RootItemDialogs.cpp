// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/RootItemDialogs.h"

#include <QCoreApplication>
#include <QLocale>

#include "Base/Clock.h"
#include "Categories/CategoryManager.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCategories.h"
#include "History/HistoryEditing.h"
#include "Ui/Dialogs/ClearHistorySheet.h"
#include "Ui/Dialogs/EditTextWindow.h"
#include "Ui/Dialogs/SplitDialog.h"
#include "Ui/Root/ClipboardRootView.h"

RootItemDialogs::RootItemDialogs(ClipboardRootView& root)
    : m_root(root), m_clearHistory(new ClearHistoryWindowController(&root)) {}

void RootItemDialogs::openEditText(const ClipboardItemPtr& item) {
  if (!item || !item->hasText()) return;
  if (m_root.m_services.editText) return m_root.m_services.editText(item);
  ClipboardManager* manager = m_root.m_manager;
  if (!manager) return;
  if (!m_editText) m_editText = new EditTextWindowController(&m_root);
  CategoryManager& categories = manager->categoryManager();
  std::optional<Category> category;
  if (item->categoryId()) category = categories.findCategory(*item->categoryId());
  QPointer<ClipboardManager> history(manager);
  QPointer<EditTextWindowController> controller(m_editText);
  const QUuid id = item->id();
  m_editText->show(
      item->content().value_or(QString()), item->rtfData(), category, item->isPinned(),
      [history, id, controller](const QString& text, const std::optional<QByteArray>& rtf,
                                const std::optional<Category>& chosen, bool pinned) {
        const QString refused = applyTextEdit(history, id, text, rtf, chosen, pinned);
        if (!refused.isEmpty() && controller) controller->refuseSave(refused);
      },
      [] {}, m_root.window(), &categories);
}

void RootItemDialogs::openSplitText(const ClipboardItemPtr& item) {
  if (!item) return;
  if (m_root.m_services.splitText) return m_root.m_services.splitText(item);
  if (!m_root.m_manager) return;
  QPointer<ClipboardManager> history(m_root.m_manager);
  const QUuid id = item->id();
  m_splitWindow = new SplitDialogWindowController(
      item->content().value_or(QString()),
      [history, id](const QString& delimiter, bool trim, bool skipEmpty, bool ignoreCase,
                    bool keepDelimiter) {
        if (!history) return;
        for (const ClipboardItemPtr& held : history->clipboardItems())
          if (held && held->id() == id) {
            history->editing().splitItem(held, delimiter, trim, skipEmpty, ignoreCase, keepDelimiter);
            return;
          }
      },
      [] {});
  m_splitWindow->showWindow();
}

QString RootItemDialogs::applyTextEdit(ClipboardManager* history, const QUuid& id,
                                       const QString& text, const std::optional<QByteArray>& rtf,
                                       const std::optional<Category>& category, bool pinned) {
  if (!history)
    return QCoreApplication::translate("ClipboardRootView", "The history is not available.");
  ClipboardItemPtr edited;
  for (const ClipboardItemPtr& held : history->clipboardItems())
    if (held && held->id() == id) edited = held;
  if (!edited)
    return QCoreApplication::translate(
        "ClipboardRootView", "This item is no longer in the history; the edit was not saved.");
  history->editing().editClipboardItem(edited, text, rtf);
  const std::optional<QUuid> chosenId = category ? std::optional<QUuid>(category->id) : std::nullopt;
  if (chosenId != edited->categoryId()) history->categories().assignCategory(chosenId, edited);
  history->setPinned(id, pinned);
  return {};
}

void RootItemDialogs::requestClearHistory() {
  if (!m_root.m_manager) return;
  QPointer<ClipboardRootView> self(&m_root);
  m_clearHistory->show(
      [self](bool includePinnedItems, ClearHistoryKeepPeriod keep) {
        if (!self || !self->m_manager) return;
        const std::optional<QDateTime> cutoff = ClearHistoryKeepPeriods::cutoffDate(
            keep, Clock::shared().now(), QLocale().firstDayOfWeek());
        self->m_manager->clearHistory(includePinnedItems, cutoff);
        self->clearSelection();
      },
      m_root.window());
}
