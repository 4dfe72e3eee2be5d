#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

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

// The rate-the-app prompt: decides whether the user may be asked now, counts and dates every
// prompt, and shows the review dialog as a sheet on a window of the program or, without one,
// in a small floating "App Review" window of its own. The prompt stops for good after a refusal,
// after the user chose to rate or after three prompts, and comes at most every 30 days; the
// significant events and their threshold are ReviewManager's.
class EnhancedReviewManager : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kMinDaysBetweenPrompts = 30;
  static constexpr qint64 kMaxPromptCount = 3;
  // The check runs this long after the history view first comes on screen.
  static constexpr int kFirstAppearanceDelayMs = 1000;

  static const QString& lastPromptKey();       // "lastReviewPromptDate"
  static const QString& neverAskAgainKey();    // "neverAskForReview"
  static const QString& hasReviewedKey();      // "hasReviewedApp"
  static const QString& promptCountKey();      // "reviewPromptCount"

  // The one instance, made on first use (on the main thread).
  static EnhancedReviewManager& shared();

  // Whether a prompt may be shown now. Only reads; any thread.
  bool shouldShowReviewDialog() const;
  // Main thread. Checks again, counts and dates the prompt, then shows the dialog on `window`
  // (else the active window) when that can carry it, else in the floating window.
  void showReviewDialogIfNeeded(QWidget* window = nullptr);
  // Main thread. Stores now as the last prompt and adds one to the prompt count.
  void recordReviewPrompt();
  // Main thread. Opens the dialog in the manager's own floating window (closing an earlier one).
  void showStandaloneReviewWindow();

  // The floating window while it is open, and the last sheet shown (null when closed).
  QWidget* reviewWindow() const { return m_reviewWindow; }
  QWidget* reviewSheet() const { return m_reviewSheet; }
  // Closes whatever the manager shows (tests).
  void closeAll();

  // The check when the history view comes on screen: `kFirstAppearanceDelayMs` later, on a
  // worker thread, once per run: when a prompt may be shown, the dialog is shown on the main
  // thread. `context` ending first drops the check.
  static void scheduleCheckAtFirstAppearance(QObject* context);
  // The worker half of that check (tests call it directly).
  static void runFirstAppearanceCheck();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  EnhancedReviewManager();
  static bool canCarrySheet(const QWidget* window);
  void presentSheet(QWidget* window);

  QPointer<QWidget> m_reviewWindow;
  QPointer<QWidget> m_reviewSheet;
};
