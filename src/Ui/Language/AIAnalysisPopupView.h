// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "Language/AIModelTask.h"

class AnalysisStream;
class LanguageModelService;
class QAbstractButton;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

// The analysis of one item's text: the eight tasks to pick from, an optional custom request,
// and the language model's answer streaming in below, which can be selected and copied. An
// analysis starts when the view is first shown, again when another task is picked, and on
// "Apply & Analyze", "Clear" and "Retry"; "Stop" ends the one running. Every start supersedes
// the one before: an answer of an earlier start never changes the view. The answer is shown as
// plain text. Main thread.
class AIAnalysisPopupView : public QWidget {
  Q_OBJECT
 public:
  enum class State { loading, error, result };
  static constexpr int kPreviewLength = 200;
  // The most of an answer the view shows (the copy button copies all of it): laying out an
  // answer of 200,000 characters again for each piece that came held the window for seconds.
  static constexpr qsizetype kShownAnswerLength = 10000;
  // A growing answer is shown again at most this often.
  static constexpr int kAnswerRefreshMs = 100;

  struct Services {
    // Puts the answer on the clipboard (the copy button).
    std::function<void(const QString& text)> copyText;
  };

  // `service`: the program's when null.
  AIAnalysisPopupView(QString content, Services services,
                      LanguageModelService* service = nullptr, QWidget* parent = nullptr);
  ~AIAnalysisPopupView() override;

  // The first 200 characters of `content`, with "..." when there are more.
  static QString contentPreview(const QString& content);

  State state() const;
  const QString& analysisResult() const { return m_analysisResult; }
  const std::optional<QString>& error() const { return m_error; }
  bool isLoading() const { return m_isLoading; }
  bool isStreaming() const { return bool(m_stream); }

  // What the controls do.
  void selectTask(AIModelTask task);
  void applyCustomRequest();
  void clearCustomRequest();
  void retry() { startAnalysis(); }
  void stop();
  void copyAnalysis();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void startAnalysis();
  void cancelAnalysis();
  void refresh();
  // The answer as the view shows it.
  QString shownAnswer() const;
  void applyColours();
  QWidget* buildTaskGrid();
  QWidget* buildCustomRequest();
  QWidget* buildResultArea();

  const QString m_content;
  Services m_services;
  LanguageModelService* m_service;
  QString m_analysisResult;
  bool m_isLoading = true;
  std::optional<QString> m_error;
  AIModelTask m_selectedTask = AIModelTask::generalInformation;
  std::shared_ptr<AnalysisStream> m_stream;
  quint64 m_generation = 0;
  bool m_started = false;
  bool m_customExpanded = false;
  QString m_appliedCustomRequest;

  QList<QAbstractButton*> m_taskCards;
  QToolButton* m_customHeader = nullptr;
  QLabel* m_customActive = nullptr;
  QLabel* m_customSummary = nullptr;
  QWidget* m_customBody = nullptr;
  QPlainTextEdit* m_customEditor = nullptr;
  QPushButton* m_clearButton = nullptr;
  QLabel* m_charCount = nullptr;
  QStackedWidget* m_pages = nullptr;
  QLabel* m_errorText = nullptr;
  QLabel* m_resultText = nullptr;
  QPushButton* m_copyButton = nullptr;
  QPushButton* m_stopButton = nullptr;
  QTimer* m_answerTimer = nullptr;
  QList<QLabel*> m_secondaryLabels;
  QList<QLabel*> m_primaryLabels;
};
