// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "Items/ClipboardItem.h"
#include "Language/WritingTool.h"

class AnalysisStream;
class LanguageModelService;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// The Writing Tools of a text item: a small floating editor holding the item's plain text, all
// of it selected, with the Writing Tools menu opened on it. A tool sends the selected text (all
// of it when nothing is selected) to the language model and writes the rewritten text in its
// place as it streams in; "Stop" ends it. Copy puts the editor's text on the clipboard without
// adding it to the history; Save writes it back into the item, and says "Saved!" only once the
// store holds it (why not, when it was refused or failed). Each opening is a new panel.
// Main thread.
class WritingToolsPanel : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kInvokeDelayMs = 100;
  static constexpr int kFeedbackMs = 1000;
  static QString title();

  // What Copy and Save do through the history. Each returns false when the history is not
  // there (gone, or none was given): an empty function is taken as such.
  struct History {
    using SaveDone = std::function<void(bool stored, const QString& reason)>;
    // Puts the text on the clipboard without adding it to the history; whether it was written.
    std::function<bool(const QString& text)> copyText;
    // Writes the text into the item; `done` says once whether the store holds it, and why not.
    std::function<bool(const ClipboardItemPtr& item, const QString& text, SaveDone done)> saveText;
  };

  // Opens the panel for the item; null (and a line on standard output) for an item without
  // text.
  static WritingToolsPanel* open(const ClipboardItemPtr& item, History history,
                                 LanguageModelService* service = nullptr);

  QPlainTextEdit* editor() const { return m_editor; }
  QToolButton* toolsButton() const { return m_tools; }

  void applyTool(WritingTool tool);
  void stop();
  void copyText();
  void saveText();
  bool isRewriting() const { return bool(m_stream); }
  QString status() const;

 private:
  WritingToolsPanel(const ClipboardItemPtr& item, History history, LanguageModelService* service);
  void invokeWritingTools();
  void feedback(QPushButton* button, const QString& idle, const QString& done);
  void setStatus(const QString& text);

  ClipboardItemPtr m_item;
  History m_history;
  LanguageModelService* m_service;
  QPlainTextEdit* m_editor = nullptr;
  QToolButton* m_tools = nullptr;
  QPushButton* m_copy = nullptr;
  QPushButton* m_save = nullptr;
  QPushButton* m_stop = nullptr;
  QLabel* m_status = nullptr;
  std::shared_ptr<AnalysisStream> m_stream;
  quint64 m_generation = 0;
};
