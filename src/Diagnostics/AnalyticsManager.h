// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "Diagnostics/AnalyticsEvent.h"

// Local usage events for diagnosis only: an event becomes two lines of the in-app debug log
// (category analytics) and nothing leaves the machine. Also keeps the launch counters in the
// user defaults.
class AnalyticsManager {
 public:
  // The versions stamped on every event; a missing one leaves its key out.
  struct BundleVersions {
    std::optional<QString> shortVersion;  // "app_version"
    std::optional<QString> buildNumber;   // "build_number"
    // The running program's versions.
    static BundleVersions current();
  };

  static AnalyticsManager& shared();
  explicit AnalyticsManager(BundleVersions versions = BundleVersions::current());

  // Any thread. Stamps app_version, build_number, platform and timestamp over the caller's
  // values and writes the event to the debug log when it is capturing.
  void track(AnalyticsEvent event, const QVariantMap& properties = {});
  // Once per launch, main thread: updates the launch counters and tracks "app_launched".
  void trackAppLaunch();

  // The event's properties as track() writes them.
  QVariantMap stampedProperties(const QVariantMap& properties) const;
  // The dictionary in the form the log line shows: ["key": value, "other": "text"].
  static QString describe(const QVariantMap& properties);
  // Whole days from `from` to `to` on the local calendar (a day counts once it has fully passed).
  static qint64 wholeDaysBetween(const QDateTime& from, const QDateTime& to);

 private:
  BundleVersions versions_;
};
