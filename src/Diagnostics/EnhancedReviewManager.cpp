// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/EnhancedReviewManager.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <atomic>
#include <cstdio>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/ReviewManager.h"

namespace {

// Decides whether the rating prompt may appear and carries the check from a delayed call to a pool
// thread and back to the main thread. There the conditions are tested again, the prompt is
// recorded and the presentation is called. The once-per-run flag is atomic because the check runs
// on a worker, while the prompt's history is kept in the settings.
std::atomic<bool>& checkedThisSession() {
  static std::atomic<bool> checked{false};
  return checked;
}

}  // namespace

void EnhancedReviewManager::trace(const QString& line) {
  const QByteArray text = (QStringLiteral("🔍 [ENHANCED REVIEW DEBUG] ") + line).toUtf8() + '\n';
  std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
  std::fflush(stdout);
}

bool ReviewSessionTracker::hasCheckedThisSession() { return checkedThisSession().load(); }

// exchange returns the previous value: the first call gets false and wins, later ones get true and
// lose. A separate load and store could let two threads both win.
bool ReviewSessionTracker::beginCheck() { return !checkedThisSession().exchange(true); }

void ReviewSessionTracker::resetForTesting() { checkedThisSession().store(false); }

const QString& EnhancedReviewManager::lastPromptKey() {
  static const QString key = Settings::lastReviewPromptDate.key();
  return key;
}

const QString& EnhancedReviewManager::neverAskAgainKey() {
  static const QString key = Settings::neverAskForReview.key();
  return key;
}

EnhancedReviewManager& EnhancedReviewManager::shared() {
  static EnhancedReviewManager* const manager = new EnhancedReviewManager();
  return *manager;
}

// The application object becomes the parent and deletes the manager, so it must exist before the
// first shared() call.
EnhancedReviewManager::EnhancedReviewManager() : QObject(QCoreApplication::instance()) {
  setObjectName(QStringLiteral("EnhancedReviewManager"));
}

bool EnhancedReviewManager::shouldShowReviewDialog() const {
  // No store here: without a page to rate the program on, asking for a rating leads nowhere.
  if (!ReviewManager::reviewPageUrl()) return false;
  const UserDefaults& defaults = UserDefaults::standard();
  if (Settings::neverAskForReview.get(defaults)) return false;
  if (Settings::hasReviewedApp.get(defaults)) return false;
  const qint64 events = Settings::significantEventCount.get(defaults);
  if (events < ReviewManager::configuration().minSignificantEvents) return false;
  // Counts 0, 1 and 2 pass; 3 ends the prompts.
  if (Settings::reviewPromptCount.get(defaults) >= kMaxPromptCount) return false;
  const QDateTime last = Settings::lastReviewPromptDate.get(defaults);
  // Without a stored date there is no interval to wait for.
  if (!last.isValid()) return true;
  // 29 days refuse, 30 allow.
  return ReviewManager::wholeDaysBetween(last, Clock::shared().now()) >= kMinDaysBetweenPrompts;
}

void EnhancedReviewManager::recordReviewPrompt() {
  UserDefaults& defaults = UserDefaults::standard();
  Settings::lastReviewPromptDate.set(Clock::shared().now(), defaults);
  Settings::reviewPromptCount.set(Settings::reviewPromptCount.get(defaults) + 1, defaults);
}

void EnhancedReviewManager::showReviewDialogIfNeeded(QObject* window) {
  trace(QStringLiteral("showReviewDialogIfNeeded() called"));
  // Repeated although the worker has just asked, since the settings may have changed before this
  // call reached the main thread.
  if (!shouldShowReviewDialog()) {
    trace(QStringLiteral("shouldShowReviewDialog() returned false - exiting"));
    return;
  }
  // Tested before recording, so a missing presentation does not use up one of the prompts.
  if (!m_presentation) {
    trace(QStringLiteral("No presentation installed - exiting"));
    return;
  }
  trace(QStringLiteral("shouldShowReviewDialog() returned true - creating dialog"));
  // Counted and dated before the presentation is chosen: every way of showing it is one prompt.
  recordReviewPrompt();
  m_presentation->present(window);
}

void EnhancedReviewManager::runFirstAppearanceCheck() {
  // The run's check is spent here, even if the next line then refuses the prompt.
  if (!ReviewSessionTracker::beginCheck()) return;
  if (!shared().shouldShowReviewDialog()) return;
  Dispatch::mainAsync(&shared(), [] { shared().showReviewDialogIfNeeded(nullptr); });
}

void EnhancedReviewManager::scheduleCheckAtFirstAppearance(QObject* context) {
  // A QObject belongs to the thread that creates it; without this call the first use could be on
  // the pool thread.
  shared();  // made on the main thread
  // `context` guards only the wait: the pool task captures nothing and runs on without it.
  Clock::shared().callAfter(kFirstAppearanceDelayMs, context, [] {
    QThreadPool::globalInstance()->start([] { runFirstAppearanceCheck(); },
                                         int(QThread::LowPriority));
  });
}
