// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

// The two thresholds behind a review request.
struct ReviewConfiguration {
  // The significant-event count must be at least this.
  qint64 minSignificantEvents = 5;
  // Whole days since the recorded first launch must be at least this; 0 or less switches the
  // day condition off.
  qint64 minDaysSinceFirstLaunch = 0;
};

// The bookkeeping of the rate-the-app prompt, in the standard settings: the count of
// significant events (Settings::significantEventCount; one per completed launch), the first
// launch date (firstLaunchDateKey()) and the version a review was last requested for
// (Settings::lastVersionPromptedForReview). Every line goes to the system log under "Review".
class ReviewManager {
 public:
  ReviewManager() = delete;

  static const QString& firstLaunchDateKey();

  // The process-wide thresholds: 5 events and 0 days until configure() replaces them (not
  // kept between runs). Safe to read from any thread.
  static ReviewConfiguration configuration();
  static void configure(const ReviewConfiguration& config);

  // Adds one to the stored count.
  static void incrementSignificantEventCount();

  // When the version, event and day conditions all hold, asks for a review and records the
  // current version. The first launch date is recorded on the first evaluation that finds none.
  static void requestReviewIfNeeded();

  // Whole days from `from` to `to` in the local calendar (partial days dropped).
  static qint64 wholeDaysBetween(const QDateTime& from, const QDateTime& to);

  // What asking for a review does; by default the review page is opened (there is no system
  // rating prompt here). An empty function puts the default back.
  using Request = std::function<void()>;
  static void setReviewRequest(Request request);
  // The page a rating is given on: the setting Settings::reviewPageURL (a web link), else the address
  // the build was given; nullopt when neither is a usable http or https link.
  static const QString& reviewPageSettingKey();
  static std::optional<QUrl> reviewPageUrl();
  // Opens the review page on the desktop; nothing when there is no usable page.
  static void openReviewPage();
  // How links are handed to the desktop (tests); an empty function puts the desktop back.
  using OpenLink = std::function<bool(const QUrl&)>;
  static void setOpenLink(OpenLink open);

  // The program's version (the application version; nullopt when it has none).
  static std::optional<QString> currentVersion();
};
