// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/SyncDeletionTracker.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"

namespace {

// Seconds between 1970-01-01 and 2001-01-01.
constexpr double kReferenceDateOffset = 978307200.0;

const QHash<QString, SyncDeletionTracker::State>& states() {
  static const QHash<QString, SyncDeletionTracker::State> map = {
      {QStringLiteral("pending"), SyncDeletionTracker::State::pending},
      {QStringLiteral("confirmed"), SyncDeletionTracker::State::confirmed},
      {QStringLiteral("failed"), SyncDeletionTracker::State::failed}};
  return map;
}

const QHash<QString, SyncDeletionTracker::Origin>& origins() {
  static const QHash<QString, SyncDeletionTracker::Origin> map = {
      {QStringLiteral("userInitiated"), SyncDeletionTracker::Origin::userInitiated},
      {QStringLiteral("remoteNotification"), SyncDeletionTracker::Origin::remoteNotification},
      {QStringLiteral("reconciliation"), SyncDeletionTracker::Origin::reconciliation}};
  return map;
}

}  // namespace

SyncDeletionTracker& SyncDeletionTracker::shared() {
  static SyncDeletionTracker* tracker = new SyncDeletionTracker();
  return *tracker;
}

SyncDeletionTracker::SyncDeletionTracker()
    : queue_(std::make_unique<DispatchQueue>(QStringLiteral("SyncDeletionTracker.queue"))) {
  load();
  prune(entries_, Clock::shared().now());
}

SyncDeletionTracker::~SyncDeletionTracker() = default;

void SyncDeletionTracker::load() {
  if (!Settings::syncDeletions.isStored()) return;
  entries_ = decode(Settings::syncDeletions.get()).value_or(QHash<QString, Entry>());
}

std::optional<QHash<QString, SyncDeletionTracker::Entry>> SyncDeletionTracker::decode(
    const QByteArray& json) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(json, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
  QHash<QString, Entry> result;
  const QJsonObject root = document.object();
  for (auto it = root.begin(); it != root.end(); ++it) {
    if (!it->isObject()) return std::nullopt;
    const QJsonObject object = it->toObject();
    const QJsonValue recordName = object.value(QLatin1String("recordName"));
    const QJsonValue lastUpdated = object.value(QLatin1String("lastUpdated"));
    const QJsonValue state = object.value(QLatin1String("state"));
    const QJsonValue origin = object.value(QLatin1String("origin"));
    const QJsonValue failureCount = object.value(QLatin1String("failureCount"));
    if (!recordName.isString() || !lastUpdated.isDouble() || !state.isString() ||
        !origin.isString() || !failureCount.isDouble())
      return std::nullopt;
    const double count = failureCount.toDouble();
    if (count != double(qint64(count))) return std::nullopt;
    if (!states().contains(state.toString()) || !origins().contains(origin.toString()))
      return std::nullopt;
    Entry entry;
    entry.recordName = recordName.toString();
    const QJsonValue localUUID = object.value(QLatin1String("localUUID"));
    if (localUUID.isString())
      entry.localUUID = localUUID.toString();
    else if (!localUUID.isUndefined() && !localUUID.isNull())
      return std::nullopt;
    entry.lastUpdated = QDateTime::fromMSecsSinceEpoch(
        qint64((lastUpdated.toDouble() + kReferenceDateOffset) * 1000.0), Qt::UTC);
    entry.state = states().value(state.toString());
    entry.origin = origins().value(origin.toString());
    entry.failureCount = qint64(count);
    result.insert(it.key(), entry);
  }
  return result;
}

QByteArray SyncDeletionTracker::encode(const QHash<QString, Entry>& entries) {
  QJsonObject root;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    const Entry& entry = it.value();
    QJsonObject object;
    object.insert(QLatin1String("recordName"), entry.recordName);
    if (entry.localUUID) object.insert(QLatin1String("localUUID"), *entry.localUUID);
    object.insert(QLatin1String("lastUpdated"),
                  double(entry.lastUpdated.toMSecsSinceEpoch()) / 1000.0 - kReferenceDateOffset);
    object.insert(QLatin1String("state"), states().key(entry.state));
    object.insert(QLatin1String("origin"), origins().key(entry.origin));
    object.insert(QLatin1String("failureCount"), entry.failureCount);
    root.insert(it.key(), object);
  }
  return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

void SyncDeletionTracker::prune(QHash<QString, Entry>& entries, const QDateTime& now) {
  for (auto it = entries.begin(); it != entries.end();) {
    const double age = double(it->lastUpdated.msecsTo(now)) / 1000.0;
    if (it->state == State::failed || age > retentionWindow)
      it = entries.erase(it);
    else
      ++it;
  }
}
