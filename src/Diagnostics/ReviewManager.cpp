// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/ReviewManager.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <mutex>

#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLogger.h"

namespace {

using Level = DebugLogger::LogLevel;

// One lock guards both the thresholds and the request function below. It is not recursive, so code
// that holds it must not call configuration(), configure() or setReviewRequest().
std::mutex& stateMutex() {
  static std::mutex mutex;
  return mutex;
}

ReviewConfiguration& storedConfiguration() {
  static ReviewConfiguration configuration;
  return configuration;
}

// Starts as an empty function, which requestReviewIfNeeded() takes as the order to open the review
// page.
ReviewManager::Request& storedRequest() {
  static ReviewManager::Request request;
  return request;
}

QString number(qint64 value) { return QString::number(value); }

// The "+0000" is plain text in the format and converts nothing, so the date has to be turned to
// UTC first: 14:30 at two hours ahead of UTC is written as 12:30:00 +0000.
QString describe(const QDateTime& date) {
  return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss +0000"));
}

// The link opener has its own lock, apart from the one for the thresholds and the request.
std::mutex& openLinkMutex() {
  static std::mutex mutex;
  return mutex;
}

ReviewManager::OpenLink& storedOpenLink() {
  static ReviewManager::OpenLink open;
  return open;
}

}  // namespace

const QString& ReviewManager::firstLaunchDateKey() {
  static const QString key = Settings::firstLaunchDate.key();
  return key;
}

ReviewConfiguration ReviewManager::configuration() {
  std::lock_guard lock(stateMutex());
  return storedConfiguration();
}

void ReviewManager::configure(const ReviewConfiguration& config) {
  {
    // The inner block ends the lock before the log line is written, so logging never runs under
    // it.
    std::lock_guard lock(stateMutex());
    storedConfiguration() = config;
  }
  DebugLogger::logReview(QStringLiteral("ReviewManager configured: Events=") +
                         number(config.minSignificantEvents) + QStringLiteral(", Days=") +
                         number(config.minDaysSinceFirstLaunch));
}

// Only counts and logs. The thresholds are not looked at until requestReviewIfNeeded() runs.
void ReviewManager::incrementSignificantEventCount() {
  const qint64 count = Settings::significantEventCount.get() + 1;
  Settings::significantEventCount.set(count);
  DebugLogger::logReview(QStringLiteral("Incremented significant event count to ") + number(count));
}

std::optional<QString> ReviewManager::currentVersion() {
  const QString version = QCoreApplication::applicationVersion();
  if (version.isEmpty()) return std::nullopt;
  return version;
}

// Takes the difference of the two dates, then moves it one day towards zero if the last day is not
// complete. From 1 March 15:00 to 4 March 14:00 the dates differ by 3, but 4 March 15:00 is still
// ahead, so the result is 2.
qint64 ReviewManager::wholeDaysBetween(const QDateTime& from, const QDateTime& to) {
  const QDateTime start = from.toLocalTime();
  const QDateTime end = to.toLocalTime();
  qint64 days = start.date().daysTo(end.date());
  // Calendar days: the same time of day on a later date completes a day, however long the day
  // was; a day not yet complete does not count.
  if (days > 0 && start.addDays(days) > end) --days;
  // The mirror case for an end before the start: from 4 March 14:00 back to 1 March 15:00 the
  // dates differ by -3, and the result is -2.
  if (days < 0 && start.addDays(days) < end) ++days;
  return days;
}

void ReviewManager::setReviewRequest(Request request) {
  std::lock_guard lock(stateMutex());
  storedRequest() = std::move(request);
}

// Checks version, event count and days in that order and returns at the first that fails. Only a
// run that passes them all reaches the request and stores the version.
void ReviewManager::requestReviewIfNeeded() {
  DebugLogger::logReview(QStringLiteral("Entering requestReviewIfNeeded()"), Level::trace);
  const std::optional<QString> version = currentVersion();
  if (!version) {
    DebugLogger::logReview(
        QStringLiteral("Condition Check FAILED: Could not get current app version."),
        Level::warning);
    return;
  }
  DebugLogger::logReview(
      QStringLiteral("Condition Check PASSED: Got current app version: ") + *version, Level::trace);

  UserDefaults& defaults = UserDefaults::standard();
  // One copy serves the whole evaluation, so a configure() on another thread cannot change the
  // thresholds between two checks.
  const ReviewConfiguration config = configuration();
  const qint64 count = Settings::significantEventCount.get(defaults);
  // Nothing stored stays distinct from a stored text, so a first run has no version to compare
  // with and passes that check.
  const std::optional<QString> lastVersion =
      Settings::lastVersionPromptedForReview.isStored(defaults)
          ? std::optional<QString>(Settings::lastVersionPromptedForReview.get(defaults))
          : std::nullopt;
  const QDateTime now = Clock::shared().now();
  QDateTime firstLaunch;
  if (const QDateTime stored = Settings::firstLaunchDate.get(defaults); stored.isValid()) {
    firstLaunch = stored;
  } else {
    firstLaunch = now;
    // Stored before the conditions are checked, so the day count starts even when this run ends
    // early. As the date equals `now`, this run counts 0 days and fails any positive day
    // threshold.
    Settings::firstLaunchDate.set(firstLaunch, defaults);
    DebugLogger::logReview(QStringLiteral("Setting first launch date: ") + describe(firstLaunch));
  }
  DebugLogger::logReview(
      QStringLiteral("Condition Check PASSED: Got first launch date: ") + describe(firstLaunch),
      Level::trace);

  DebugLogger::logReview(QStringLiteral("Checking review request conditions: Events=") +
                         number(count) + QLatin1Char('/') + number(config.minSignificantEvents) +
                         QStringLiteral(", LastVersion=") +
                         lastVersion.value_or(QStringLiteral("None")) +
                         QStringLiteral(", FirstLaunch=") + describe(firstLaunch) +
                         QStringLiteral(", MinDays=") + number(config.minDaysSinceFirstLaunch));

  // Only equality blocks the request: any other version, an older one too, may ask again. The
  // event count is not reset here, so after an update it still counts in full.
  if (lastVersion && *lastVersion == *version) {
    DebugLogger::logReview(
        QStringLiteral("Condition Check FAILED: Already prompted for review on version ") +
        *version + QStringLiteral(". Skipping."));
    return;
  }
  DebugLogger::logReview(QStringLiteral("Condition Check PASSED: Not yet prompted for version ") +
                             *version + QLatin1Char('.'),
                         Level::trace);

  const QString events = number(count) + QLatin1Char('/') + number(config.minSignificantEvents);
  // The threshold itself is enough: with a minimum of 5, a count of 4 stops here and 5 goes on.
  if (count < config.minSignificantEvents) {
    DebugLogger::logReview(
        QStringLiteral("Condition Check FAILED: Not enough significant events (") + events +
        QStringLiteral("). Skipping."));
    return;
  }
  DebugLogger::logReview(QStringLiteral("Condition Check PASSED: Sufficient significant events (") +
                             events + QStringLiteral(")."),
                         Level::trace);

  if (config.minDaysSinceFirstLaunch > 0) {
    const qint64 days = wholeDaysBetween(firstLaunch, now);
    const QString elapsed =
        number(days) + QLatin1Char('/') + number(config.minDaysSinceFirstLaunch);
    if (days < config.minDaysSinceFirstLaunch) {
      DebugLogger::logReview(
          QStringLiteral("Condition Check FAILED: Not enough days since first launch (") + elapsed +
          QStringLiteral("). Skipping."));
      return;
    }
    DebugLogger::logReview(
        QStringLiteral("Condition Check PASSED: Sufficient days since first launch (") + elapsed +
            QStringLiteral(")."),
        Level::trace);
  } else {
    DebugLogger::logReview(QStringLiteral("Condition Check SKIPPED: Minimum days threshold is 0."),
                           Level::trace);
  }

  DebugLogger::logReview(QStringLiteral("All conditions met. Preparing to request a review."),
                         Level::info);
  Request request;
  {
    // The function is copied under the lock and called after it is released, so it may itself call
    // setReviewRequest() or configuration() without blocking on this mutex.
    std::lock_guard lock(stateMutex());
    request = storedRequest();
  }
  if (request)
    request();
  else
    openReviewPage();
  DebugLogger::logReview(
      QStringLiteral("Review requested. (Note: the review page may still not be shown)."),
      Level::info);

  // Neither way of asking reports a result, so the version is stored even when no page was opened,
  // and this version does not ask again.
  Settings::lastVersionPromptedForReview.set(*version, defaults);
  DebugLogger::logReview(QStringLiteral("Updated last prompted version to ") + *version +
                         QLatin1Char('.'));
}

// ---- the review page ----

const QString& ReviewManager::reviewPageSettingKey() {
  static const QString key = Settings::reviewPageURL.key();
  return key;
}

std::optional<QUrl> ReviewManager::reviewPageUrl() {
  QString address = Settings::reviewPageURL.get().trimmed();
#ifdef ZELKORA_REVIEW_PAGE_URL
  // Used only when the setting is blank. A setting that holds an unusable address is not replaced
  // by this one; it leads to nullopt below.
  if (address.isEmpty()) address = QStringLiteral(ZELKORA_REVIEW_PAGE_URL);
#endif
  if (address.isEmpty()) return std::nullopt;
  const QUrl url(address, QUrl::StrictMode);
  // Only a web page: the address comes from the settings, and a link of another scheme could
  // make the desktop open or run anything.
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || url.host().isEmpty() ||
      (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
    return std::nullopt;
  return url;
}

void ReviewManager::setOpenLink(OpenLink open) {
  std::lock_guard lock(openLinkMutex());
  storedOpenLink() = std::move(open);
}

void ReviewManager::openReviewPage() {
  const std::optional<QUrl> url = reviewPageUrl();
  if (!url) {
    DebugLogger::logReview(QStringLiteral("No review page to open (setting \"") +
                               reviewPageSettingKey() + QStringLiteral("\")."),
                           DebugLogger::LogLevel::info);
    return;
  }
  // Copied out under the lock, so the opener runs unlocked and may call setOpenLink().
  OpenLink open;
  {
    std::lock_guard lock(openLinkMutex());
    open = storedOpenLink();
  }
  if (open)
    open(*url);
  else
    QDesktopServices::openUrl(*url);
}
