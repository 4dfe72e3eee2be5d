// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/RootItemDialogs.h"

#include <QCoreApplication>
#include <QLocale>

#include "Base/Clock.h"
#include "Categories/CategoryManager.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCategories.h"
#include "History/HistoryEditing.h"
#include "History/HistorySavePipeline.h"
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
  const QUuid id = item->id();
  m_editText->show(
      item->content().value_or(QString()), item->rtfData(), category, item->isPinned(),
      [history, id](const QString& text, const std::optional<QByteArray>& rtf,
                    const std::optional<Category>& chosen, bool pinned,
                    const EditTextDialog::Answer& answer) {
        applyTextEdit(history, id, text, rtf, chosen, pinned, answer);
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

void RootItemDialogs::applyTextEdit(HistoryFeed* history, const QUuid& id,
                                    const QString& text, const std::optional<QByteArray>& rtf,
                                    const std::optional<Category>& category, bool pinned,
                                    std::function<void(bool stored, const QString& reason)> answer) {
  if (!answer) answer = [](bool, const QString&) {};
  if (!history)
    return answer(false, QCoreApplication::translate("ClipboardRootView", "the history is not open"));
  ClipboardItemPtr edited;
  for (const ClipboardItemPtr& held : history->clipboardItems())
    if (held && held->id() == id) edited = held;
  if (!edited)
    return answer(false, QCoreApplication::translate("ClipboardRootView",
                                                     "the item is no longer in the history"));
  // The edit's refusals (a locked history, an item without text) come before it returns; its
  // later answer covers the text alone, so the answer given is that of the item's state once
  // the category and the pin are applied too (the saves are written in turn).
  struct Handover {
    bool returned = false;
    std::optional<QString> refusal;
  };
  auto handover = std::make_shared<Handover>();
  history->editing().editClipboardItem(edited, text, rtf,
                                       [handover](bool stored, const QString& reason) {
                                         if (!handover->returned && !stored)
                                           handover->refusal = reason;
                                       });
  handover->returned = true;
  if (handover->refusal) return answer(false, *handover->refusal);
  const std::optional<QUuid> chosenId = category ? std::optional<QUuid>(category->id) : std::nullopt;
  if (chosenId != edited->categoryId()) history->categories().assignCategory(chosenId, edited);
  history->setPinned(id, pinned);
  ClipboardItemPtr current;
  for (const ClipboardItemPtr& held : history->clipboardItems())
    if (held && held->id() == id) current = held;
  if (!current)
    return answer(false, QCoreApplication::translate("ClipboardRootView",
                                                     "the item is no longer in the history"));
  history->saves().saveItemsThenConfirm(
      {current}, [answer = std::move(answer)](const HistorySavePipeline::SaveResult& result) {
        answer(result.ok, result.error);
      });
}

void RootItemDialogs::requestClearHistory() {
  if (!m_root.m_manager) return;
  QPointer<ClipboardRootView> self(&m_root);
  m_clearHistory->show(
      [self](bool includePinnedItems, ClearHistoryKeepPeriod keep,
             ClearHistoryDialog::Finished finished) {
        if (!self || !self->m_manager)
          return finished(false, QCoreApplication::translate("ClipboardRootView",
                                                             "the history is not open"));
        const std::optional<QDateTime> cutoff = ClearHistoryKeepPeriods::cutoffDate(
            keep, Clock::shared().now(), QLocale().firstDayOfWeek());
        // Answered once the erase is in the store file and its log holds none of it; items the
        // store kept are back in the history by then.
        self->m_manager->clearHistory(
            includePinnedItems, cutoff, [finished](ClipboardManager::EraseResult result) {
              using Result = ClipboardManager::EraseResult;
              switch (result) {
                case Result::stored:
                  return finished(true, QString());
                case Result::kept:
                  return finished(false, QCoreApplication::translate(
                                             "ClipboardRootView",
                                             "the store could not take the erase; the items are "
                                             "back in the history"));
                case Result::waiting:
                  return finished(false, QCoreApplication::translate(
                                             "ClipboardRootView",
                                             "the store is not open; the items are gone from the "
                                             "history and are erased from the store once it "
                                             "opens"));
                case Result::traces:
                  break;
              }
              finished(false, QCoreApplication::translate(
                                  "ClipboardRootView",
                                  "the items are gone from the history, but the store still "
                                  "holds traces of them (a copy in its log or their link "
                                  "previews)"));
            });
        self->clearSelection();
      },
      m_root.window());
}
