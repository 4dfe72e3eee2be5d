// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/AnalyticsManager.h"

#include <QCoreApplication>
#include <QStringList>

#include "Base/BuildInfo.h"
#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"

// Turns a usage event into two debug log lines and keeps the launch count and first launch date in
// the settings. A launch goes through trackAppLaunch, which updates those stored values and hands
// the result to track; track stamps the properties, then writes the event name and the described
// dictionary. The versions used for stamping are read once, when a manager is constructed, so an
// application version set after that does not show up in its events.
AnalyticsManager::BundleVersions AnalyticsManager::BundleVersions::current() {
  BundleVersions versions;
  QString version = QCoreApplication::applicationVersion();
  if (version.isEmpty()) version = QStringLiteral(ZELKORA_VERSION);
  versions.shortVersion = version;
  // The one build id About, Help and the reports show; none for a build outside a checkout.
  const QString build = BuildInfo::id();
  if (build != QLatin1String("Unknown")) versions.buildNumber = build;
  return versions;
}

AnalyticsManager& AnalyticsManager::shared() {
  // Allocated once and never deleted, so no destructor runs at exit and late callers still find a
  // live object.
  static AnalyticsManager* manager = new AnalyticsManager();
  return *manager;
}

AnalyticsManager::AnalyticsManager(BundleVersions versions) : versions_(std::move(versions)) {}

QVariantMap AnalyticsManager::stampedProperties(const QVariantMap& properties) const {
  QVariantMap stamped = properties;
  const auto stamp = [&stamped](const char* key, const std::optional<QString>& value) {
    // A missing version removes the key instead of just skipping it, so a caller's own
    // "app_version" cannot pass for the program's.
    if (value)
      stamped.insert(QLatin1String(key), *value);
    else
      stamped.remove(QLatin1String(key));
  };
  stamp("app_version", versions_.shortVersion);
  stamp("build_number", versions_.buildNumber);
  stamped.insert(QStringLiteral("platform"), QStringLiteral("Linux"));
  stamped.insert(QStringLiteral("timestamp"), Clock::shared().now().toUTC().toString(Qt::ISODate));
  return stamped;
}

void AnalyticsManager::track(AnalyticsEvent event, const QVariantMap& properties) {
  const QVariantMap stamped = stampedProperties(properties);
  // Both lambdas refer to locals of this call, so they are valid only until track returns.
  DebugLog::debug(DebugConfig::LogType::analytics,
                  [&] { return QStringLiteral("[Analytics] Event: ") + rawValue(event); });
  DebugLog::debug(DebugConfig::LogType::analytics,
                  [&] { return QStringLiteral("[Analytics] Properties: ") + describe(stamped); });
}

void AnalyticsManager::trackAppLaunch() {
  const QDateTime now = Clock::shared().now();

  const qint64 count = Settings::app_launch_count.get() + 1;
  Settings::app_launch_count.set(count);
  QVariantMap properties{{QStringLiteral("launch_count"), count}};

  if (Settings::app_first_launch_date.isStored()) {
    // A value of another kind (read as no date) is left alone and adds neither property.
    if (const QDateTime first = Settings::app_first_launch_date.get(); first.isValid()) {
      properties.insert(QStringLiteral("days_since_first_launch"), wholeDaysBetween(first, now));
      properties.insert(QStringLiteral("is_first_launch"), false);
    }
  } else {
    Settings::app_first_launch_date.set(now);
    properties.insert(QStringLiteral("is_first_launch"), true);
  }
  track(AnalyticsEvent::appLaunched, properties);
}

// Takes the difference of the calendar dates, then moves it one toward zero when the last day is
// not complete by clock time. Monday 18:00 to Wednesday 09:00 gives 2 by date and 1 as the result;
// the reverse gives -2 and then -1.
qint64 AnalyticsManager::wholeDaysBetween(const QDateTime& from, const QDateTime& to) {
  const QDateTime a = from.toLocalTime();
  const QDateTime b = to.toLocalTime();
  qint64 days = a.date().daysTo(b.date());
  if (days > 0 && b.time() < a.time()) --days;
  if (days < 0 && b.time() > a.time()) ++days;
  return days;
}

QString AnalyticsManager::describe(const QVariantMap& properties) {
  if (properties.isEmpty()) return QStringLiteral("[:]");
  QStringList entries;
  // QVariantMap iterates in key order, so equal properties give equal text: launch_count 3 and
  // platform Linux become ["launch_count": 3, "platform": "Linux"].
  for (auto it = properties.cbegin(); it != properties.cend(); ++it) {
    const QVariant& value = it.value();
    QString text;
    switch (value.typeId()) {
      case QMetaType::Bool:
        text = value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
        break;
      case QMetaType::QString:
        text = QLatin1Char('"') + value.toString() + QLatin1Char('"');
        break;
      default:
        text = value.toString();
        break;
    }
    entries << QLatin1Char('"') + it.key() + QStringLiteral("\": ") + text;
  }
  return QLatin1Char('[') + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
}
