// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/LanguageTools.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>

#include "Base/Dispatch.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCopy.h"
#include "History/HistoryEditing.h"
#include "Ui/ContextMenu/PickerActivity.h"
#include "Ui/Language/AIAnalysisWindowController.h"
#include "Ui/Language/ItemTranslationPresenter.h"
#include "Ui/Language/WritingToolsPanel.h"
#include "Vault/HistoryGate.h"

namespace {

// Runs `close` once the item `id` has left the history (an erase, Clear History), for as long
// as `context` lives: a window of the item's text goes with the item.
void closeWhenErased(QObject* context, ClipboardManager* manager, const QUuid& id,
                     std::function<void()> close) {
  // With either one null nothing is connected, and `close` never runs from here.
  if (!context || !manager) return;
  QPointer<ClipboardManager> history(manager);
  QObject::connect(manager, &ClipboardManager::clipboardItemsChanged, context,
                   [history, id, close = std::move(close)] {
                     // Every change of the history looks the id up again, so an item that only
                     // moves, say from index 3 to 0, keeps its window; a negative index means it
                     // is gone. The connection stays after `close` has run, so `close` may run
                     // again while `context` lives and must bear that.
                     if (history && history->indexOfItem(id) < 0) close();
                   });
}

// Runs `close` when the item `id` leaves the history (closeWhenErased) and each time the
// history locks: a window of an item's text shows nothing of it while the history is locked.
void closeWhenErasedOrLocked(QObject* context, ClipboardManager* manager, const QUuid& id,
                             const std::function<void()>& close) {
  // A null `manager` is let through here: it drops only the erase half, and the lock still closes
  // the window.
  if (!context) return;
  closeWhenErased(context, manager, id, close);
  HistoryGate::shared().guard(context, close);
}

}  // namespace

namespace LanguageTools {

void presentAnalysis(const QString& text, const QUuid& item, ClipboardManager* manager) {
  // The block below runs on a later turn, when the manager may already be destroyed; the guarded
  // pointer then reads null.
  QPointer<ClipboardManager> history(manager);
  Dispatch::mainAsync([text, item, history] {
    AIAnalysisPopupView::Services services;
    services.copyText = [history](const QString& answer) {
      if (history) history->copyBack().copyText(answer, QStringLiteral("ai_analysis_copy"), true);
    };
    auto* controller = new AIAnalysisWindowController(std::move(services));
    // The pointer's position is read on that later turn, not at the call. With the pointer at
    // (400, 300) the anchor is a 1 by 1 rectangle there.
    controller->show(text, QApplication::activeWindow(), QRect(QCursor::pos(), QSize(1, 1)));
    QPointer<AIAnalysisWindowController> shown(controller);
    closeWhenErasedOrLocked(controller, history, item, [shown] {
      if (shown) shown->close();
    });
  });
}

void openWritingTools(const ClipboardItemPtr& item, ClipboardManager* manager) {
  QPointer<ClipboardManager> history(manager);
  WritingToolsPanel::History panelHistory;
  // False tells the panel that nothing was copied, also when the history is gone.
  panelHistory.copyText = [history](const QString& text) {
    return history &&
           history->copyBack().copyText(text, QStringLiteral("writing_tools_copy_text"), false);
  };
  // True means only that the edit was handed over; its outcome comes through `done`. With the
  // history gone the answer is false and `done` is not called.
  panelHistory.saveText = [history](const ClipboardItemPtr& edited, const QString& text,
                                    WritingToolsPanel::History::SaveDone done) {
    if (!history) return false;
    history->editing().editClipboardItem(edited, text, std::nullopt, std::move(done));
    return true;
  };
  WritingToolsPanel* panel = WritingToolsPanel::open(item, std::move(panelHistory));
  if (!panel) return;
  QPointer<WritingToolsPanel> shown(panel);
  closeWhenErasedOrLocked(panel, manager, item->id(), [shown] {
    if (shown) shown->close();
  });
}

ItemTranslationPresenter* makeTranslationPresenter(ClipboardManager* manager, QObject* parent) {
  QPointer<ClipboardManager> history(manager);
  ItemTranslationPresenter::Services services;
  services.copyText = [history](const QString& text) {
    if (history) history->copyBack().copyText(text, QStringLiteral("translation_copy"), true);
  };
  // Nothing is returned here, so a missing history is reported through `done`, with a message.
  services.replaceText = [history](const ClipboardItemPtr& item, const QString& text,
                                    TranslationView::Actions::Replaced done) {
    if (!history)
      return done(false, QCoreApplication::translate("LanguageTools", "the history is not open"));
    // The card shows the translation once the store holds it.
    history->editing().replaceText(item, text, std::move(done));
  };
  auto* presenter = new ItemTranslationPresenter(std::move(services), nullptr, parent);
  // The translation shown goes with its item, and at a lock.
  QPointer<ItemTranslationPresenter> guarded(presenter);
  HistoryGate::shared().guard(presenter, [guarded] {
    if (guarded) guarded->close();
  });
  // closeWhenErased holds one fixed id, but a presenter shows different items over its life. So
  // each change asks which item is shown now, and nothing happens when there is none.
  if (manager)
    QObject::connect(manager, &ClipboardManager::clipboardItemsChanged, presenter,
                     [history, presenter] {
                       const std::optional<QUuid> shown = presenter->activeTranslationItemId();
                       if (history && shown && history->indexOfItem(*shown) < 0) presenter->close();
                     });
  return presenter;
}

// `manager` counts only when a presenter is made; later calls get the existing one, whatever they
// pass. The application owns it, and the guarded pointer turns null if it is destroyed, so the
// next call makes a new one.
ItemTranslationPresenter& sharedTranslationPresenter(ClipboardManager* manager) {
  static QPointer<ItemTranslationPresenter> presenter;
  if (!presenter) presenter = makeTranslationPresenter(manager, QCoreApplication::instance());
  return *presenter;
}

bool isTranslationActive() { return PickerActivity::translation().isActive(); }

}  // namespace LanguageTools
