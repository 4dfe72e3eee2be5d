// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QToolButton>
#include <functional>
#include <memory>

#include "Language/WritingTool.h"

class AnalysisStream;
class QAction;
class LanguageModelService;
class SnippetContentEditor;

// The Writing Tools button of the snippet windows: its menu offers the program's Writing Tools;
// a tool selects all of the content and has the language model rewrite it, the answer taking
// the content's place as it streams in (the editor is read-only meanwhile, and the menu offers
// Stop). A failure leaves the text as it was and is told through `onFailure`. The windows show
// the button while the language model's Writing Tools are switched on (the same two settings as
// the item menu's Writing Tools entry).
class SnippetWritingToolsButton : public QToolButton {
  Q_OBJECT
 public:
  SnippetWritingToolsButton(SnippetContentEditor* content, LanguageModelService* service = nullptr,
                            QWidget* parent = nullptr);
  ~SnippetWritingToolsButton() override;

  // Whether the settings switch the language model's Writing Tools on.
  static bool isOffered();

  void applyTool(WritingTool tool);
  void stop();

  std::function<void(const QString& reason)> onFailure;

 private:
  void rebuildMenu();
  void finish();

  SnippetContentEditor* m_content;
  QList<QAction*> m_tools;
  QAction* m_stop = nullptr;
  LanguageModelService* m_service;
  std::shared_ptr<AnalysisStream> m_stream;
  quint64 m_generation = 0;
};
