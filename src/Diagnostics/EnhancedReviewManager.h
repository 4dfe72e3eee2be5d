// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

// Whether this run of the program has made its review check (once per run, whatever its outcome).
class ReviewSessionTracker {
 public:
  ReviewSessionTracker() = delete;
  static bool hasCheckedThisSession();
  // Sets the flag in one atomic step; true only for the call that set it.
  static bool beginCheck();
  // Clears the flag (tests only: a run checks once).
  static void resetForTesting();
};

// How the review dialog comes on screen. The interface that offers the prompt installs it.
class ReviewPromptPresentation {
 public:
  virtual ~ReviewPromptPresentation() = default;
  // Main thread. Shows the dialog as a sheet on `window` (a widget of the program; else the
  // active window) when that can carry one, else in the floating window.
  virtual void present(QObject* window) = 0;
};

// The rate-the-app prompt: decides whether the user may be asked now, counts and dates every
// prompt, and has the dialog shown by the installed presentation. The prompt stops for good
// after a refusal, after the user chose to rate or after three prompts, and comes at most every
// 30 days; the significant events and their threshold are ReviewManager's.
class EnhancedReviewManager : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kMinDaysBetweenPrompts = 30;
  static constexpr qint64 kMaxPromptCount = 3;
  // The check runs this long after the history view first comes on screen.
  static constexpr int kFirstAppearanceDelayMs = 1000;

  static const QString& lastPromptKey();     // the date of the last prompt
  static const QString& neverAskAgainKey();  // Settings::neverAskForReview

  // The one instance, made on first use (on the main thread).
  static EnhancedReviewManager& shared();

  // Whether a prompt may be shown now. Only reads; any thread.
  bool shouldShowReviewDialog() const;
  // Main thread. Checks again, counts and dates the prompt, then has the presentation show the
  // dialog on `window` (else the active window). Without a presentation nothing is shown or
  // counted.
  void showReviewDialogIfNeeded(QObject* window = nullptr);
  // Main thread. Stores now as the last prompt and adds one to the prompt count.
  void recordReviewPrompt();

  // Main thread. The presentation the prompt uses (not owned; null removes it).
  void setPresentation(ReviewPromptPresentation* presentation) { m_presentation = presentation; }
  ReviewPromptPresentation* presentation() const { return m_presentation; }

  // The check when the history view comes on screen: `kFirstAppearanceDelayMs` later, on a
  // worker thread, once per run: when a prompt may be shown, the dialog is shown on the main
  // thread. `context` ending first drops the check.
  static void scheduleCheckAtFirstAppearance(QObject* context);
  // The worker half of that check (tests call it directly).
  static void runFirstAppearanceCheck();

  // One line of the prompt's trace, on standard output.
  static void trace(const QString& line);

 private:
  EnhancedReviewManager();

  ReviewPromptPresentation* m_presentation = nullptr;
};
