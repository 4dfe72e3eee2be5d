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

namespace LanguageTools {

void presentAnalysis(const QString& text, ClipboardManager* manager) {
  QPointer<ClipboardManager> history(manager);
  Dispatch::mainAsync([text, history] {
    AIAnalysisPopupView::Services services;
    services.copyText = [history](const QString& answer) {
      if (history) history->copyBack().copyText(answer, QStringLiteral("ai_analysis_copy"), true);
    };
    auto* controller = new AIAnalysisWindowController(std::move(services));
    controller->show(text, QApplication::activeWindow(), QRect(QCursor::pos(), QSize(1, 1)));
  });
}

void openWritingTools(const ClipboardItemPtr& item, ClipboardManager* manager) {
  WritingToolsPanel::open(item, manager);
}

ItemTranslationPresenter* makeTranslationPresenter(ClipboardManager* manager, QObject* parent) {
  QPointer<ClipboardManager> history(manager);
  ItemTranslationPresenter::Services services;
  services.copyText = [history](const QString& text) {
    if (history) history->copyBack().copyText(text, QStringLiteral("translation_copy"), true);
  };
  services.replaceText = [history](const ClipboardItemPtr& item, const QString& text) {
    if (history && item) history->editing().editClipboardItem(item, text, std::nullopt);
  };
  return new ItemTranslationPresenter(std::move(services), nullptr, parent);
}

ItemTranslationPresenter& sharedTranslationPresenter(ClipboardManager* manager) {
  static QPointer<ItemTranslationPresenter> presenter;
  if (!presenter) presenter = makeTranslationPresenter(manager, QCoreApplication::instance());
  return *presenter;
}

bool isTranslationActive() { return PickerActivity::translation().isActive(); }

}  // namespace LanguageTools
