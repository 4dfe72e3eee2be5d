// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sync/CloudPushHandler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QUuid>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/SyncLogging.h"
#include "Items/AppNotifications.h"
#include "Store/PersistentHistoryProcessor.h"
#include "Sync/SyncDebugHelper.h"
#include "Sync/SyncImportForcer.h"
#include "Sync/SyncSubscriptionManager.h"
#include "Sync/CloudStoreMirror.h"

namespace {

using LogType = DebugConfig::LogType;

// The text comes as a callable that is handed on to DebugLog::debug unevaluated. Many callers
// capture their locals by reference, so the callable must have run by the time this returns;
// keeping it for later would leave those references dangling.
template <class Compose>
void debugLine(Compose&& compose, LogType category = LogType::startup) {
  DebugLog::debug(category, std::forward<Compose>(compose));
}

using DebugLog::boolText;

QString fixedDate(const QDateTime& date) {
  return date.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000");
}

}  // namespace

CloudPushHandler::CloudPushHandler(QObject* parent) : QObject(parent) {}

CloudPushHandler::CloudPushHandler(Services services, QObject* parent)
    : QObject(parent), services_(std::move(services)) {}

CloudPushHandler::~CloudPushHandler() {
  // The observer's callback captures this, so it must not outlive the handler. The token is empty
  // when the queued part of setupCloudNotifications never ran.
  if (deletionObserver_) NotificationCenter::defaultCenter().removeObserver(*deletionObserver_);
}

// A successful registration comes through here twice, once from setupCloudNotifications and once
// when the token is accepted, so a replacement callback has to tolerate repeated calls.
void CloudPushHandler::setupSubscriptions() {
  if (services_.setupSubscriptions)
    services_.setupSubscriptions();
  else
    SyncSubscriptionManager::shared().setupSubscriptions();
}

SyncDebugHelper& CloudPushHandler::debugHelper() const {
  // The pointer is borrowed and never deleted here; a helper passed in must outlive the handler,
  // because delayed steps still reach for it seconds after a push.
  return services_.debugHelper ? *services_.debugHelper : SyncDebugHelper::shared();
}

QStringList CloudPushHandler::hexByteStrings(const QByteArray& bytes) {
  QStringList pieces;
  pieces.reserve(bytes.size());
  // The cast to quint8 comes first because char may be signed: byte 0xAB gives "ab", where direct
  // widening could give "ffffffab". The zero padding keeps two digits per byte, so 0x05 gives
  // "05".
  for (char byte : bytes) pieces.append(QString::asprintf("%02x", unsigned(quint8(byte))));
  return pieces;
}

// Recurses through maps and lists, with map entries in key order. A map holding "aps" with
// "content-available" 1 reads "{aps: {content-available: 1}}", and an empty one "{}". Texts are
// neither quoted nor escaped, so the result is for reading and cannot be parsed back.
QString CloudPushHandler::describe(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::QVariantMap: {
      const QVariantMap map = value.toMap();
      QStringList entries;
      for (auto it = map.cbegin(); it != map.cend(); ++it)
        entries.append(it.key() + QStringLiteral(": ") + describe(it.value()));
      return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    case QMetaType::QVariantList: {
      QStringList entries;
      for (const QVariant& entry : value.toList()) entries.append(describe(entry));
      return QLatin1Char('[') + entries.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case QMetaType::Bool:
      return boolText(value.toBool());
    case QMetaType::QByteArray:
      // Bytes appear by their count alone, so three bytes of whatever content read "<3 bytes>".
      return QStringLiteral("<") + QString::number(value.toByteArray().size()) +
             QStringLiteral(" bytes>");
    case QMetaType::QDateTime:
      return fixedDate(value.toDateTime());
    default:
      // An invalid value, such as a missing key, reads "none"; a valid value of a type without a
      // text conversion reads as an empty text.
      return value.isValid() ? value.toString() : QStringLiteral("none");
  }
}

// ---- registration -------------------------------------------------------------------------------

void CloudPushHandler::setupCloudNotifications(CloudDatabase* database) {
  const bool enabled = UserDefaults::standard().isCloudSyncEnabled();
  debugLine([&] {
    return QStringLiteral("[SYNC] 📡 setupCloudNotifications called, cloud database enabled: ") +
           boolText(enabled);
  });
  syncConsoleLog(QStringLiteral("setupCloudNotifications enabled=") + boolText(enabled));
  if (!enabled) {
    debugLine([] {
      return QStringLiteral(
          "[SYNC] 📡 Cloud database sync disabled - skipping push notification setup");
    });
    return;
  }
  debugLine(
      [] { return QStringLiteral("[SYNC] 📡 Setting up cloud database push notifications..."); });
  // With no mirror running either, the pointer stays null; the queued block below then reports
  // that as a failed registration.
  if (!database) {
    if (CloudStoreMirror* mirror = CloudStoreMirror::current()) database = &mirror->database();
  }
  // The block runs in a later main-queue turn. Should the database be destroyed before that, the
  // guarded pointer reads null and the block takes the same path as for no database.
  QPointer<CloudDatabase> guarded(database);
  Dispatch::mainAsync(this, [this, guarded] {
    // Registering means listening for the database's silent pushes; the database hands out the
    // installation's token.
    if (database_) disconnect(database_, nullptr, this, nullptr);
    // The old database was disconnected just before. Calling setup again, even with the same
    // database, therefore leaves a single connection, and one push does not start two timelines.
    database_ = guarded;
    if (database_)
      connect(database_, &CloudDatabase::remoteNotificationReceived, this,
              &CloudPushHandler::didReceiveRemoteNotification);
    // Set before the database and its token are looked at, so isRegistered() tells that this block
    // has run, not that a token was obtained.
    registered_ = true;
    debugLine([] { return QStringLiteral("[SYNC] 📡 Cloud database push notifications registered"); });
    syncConsoleLog(QStringLiteral("registerForRemoteNotifications(matching: []) called"));
    setupSubscriptions();
    // Setup may run more than once. A second observer would handle each deletion twice, and
    // storing its token would lose the first one, which the destructor needs.
    if (!deletionObserver_) {
      deletionObserver_ = NotificationCenter::defaultCenter().addObserver(
          AppNotifications::cloudItemsDeleted(), this,
          [this](const Notification& notification) { handleCloudDeletion(notification); });
    }
    if (!database_) {
      didFailToRegisterForRemoteNotificationsWithError(
          CloudError::make(CloudError::InternalError,
                           QCoreApplication::translate("CloudPushHandler", "No cloud database")));
      return;
    }
    // An empty token is reported as a failure, but the connection made above stays, so pushes the
    // database emits are still received.
    const QByteArray token = database_->deviceToken();
    if (token.isEmpty())
      didFailToRegisterForRemoteNotificationsWithError(
          CloudError::make(CloudError::InternalError,
                           QCoreApplication::translate(
                               "CloudPushHandler", "The cloud database has no device token yet")));
    else
      didRegisterForRemoteNotificationsWithDeviceToken(token);
  });
}

void CloudPushHandler::didRegisterForRemoteNotificationsWithDeviceToken(
    const QByteArray& deviceToken) {
  const QString hex = hexByteStrings(deviceToken).join(QString());
  debugLine([] {
    return QStringLiteral("[SYNC] 📱 Successfully registered for remote notifications");
  });
  debugLine([&] { return QStringLiteral("[SYNC] 📱 Device token: ") + hex; });
  // Sixteen digits are the first eight bytes of the token; a shorter token is written whole.
  syncConsoleLog(QStringLiteral("didRegisterForRemoteNotifications tokenPrefix=") +
                     hex.left(16));
  Settings::DeviceTokenString.set(hex);
  Settings::DeviceTokenRegistrationDate.set(Clock::shared().now());
  setupSubscriptions();
}

// Reports and changes no state: a token stored by an earlier registration stays in the settings,
// and no new attempt is scheduled from here.
void CloudPushHandler::didFailToRegisterForRemoteNotificationsWithError(const CloudError& error) {
  debugLine([&] {
    return QStringLiteral("[SYNC] ❌ Failed to register for remote notifications: ") +
           QStringLiteral("CloudError(code: ") + QString::number(error.code) +
           QStringLiteral(", ") + error.localizedDescription + QLatin1Char(')');
  });
  debugLine(
      [&] { return QStringLiteral("[SYNC] ❌ Error details: ") + error.localizedDescription; });
  syncConsoleLog(QStringLiteral("didFailToRegisterForRemoteNotifications error=") +
                     error.localizedDescription);
  // A case-sensitive match on the error's display text, so the hint depends on that exact wording
  // reaching this point.
  if (error.localizedDescription.contains(QLatin1String("no valid 'aps-environment'")))
    debugLine([] {
      return QStringLiteral(
          "[SYNC] ⚠️ Push notifications not configured in provisioning profile");
    });
}

// ---- receiving ----------------------------------------------------------------------------------

void CloudPushHandler::didReceiveRemoteNotification(const QVariantMap& payload) {
  syncConsoleLog(QStringLiteral("didReceiveRemoteNotification payload=") + describe(payload));
  const QVariant aps = payload.value(QStringLiteral("aps"));
  const QVariant available = aps.toMap().value(QStringLiteral("content-available"));
  // The type is checked as well as the value, because toLongLong() would also turn true or the
  // text "1" into 1. A missing "aps" gives an empty map and so counts as not silent. The result
  // selects log lines and nothing else: a cloud push is handled either way.
  const bool isSilent =
      aps.typeId() == QMetaType::QVariantMap &&
      (available.typeId() == QMetaType::LongLong || available.typeId() == QMetaType::Int) &&
      available.toLongLong() == 1;
  const QString now = fixedDate(Clock::shared().now());
  if (isSilent) {
    debugLine(
        [] { return QStringLiteral("[PUSH] ========== Silent notification received =========="); });
    debugLine([&] { return QStringLiteral("[PUSH] 🔕 Timestamp: ") + now; });
    syncConsoleLog(QStringLiteral("silent notification received"));
  } else {
    debugLine(
        [] { return QStringLiteral("[PUSH] ========== Remote notification received =========="); });
    debugLine([&] { return QStringLiteral("[PUSH] 📡 Timestamp: ") + now; });
    syncConsoleLog(QStringLiteral("non-silent notification received"));
  }
  debugLine([&] { return QStringLiteral("[PUSH] 📡 Payload: ") + describe(payload); });
  // Comes before the test below, so pushes that are not ours are kept in the stored log too. It
  // runs the same test for its own entry, which is why the line about detected keys appears twice
  // per push.
  logRemoteNotification(payload);
  if (!isCloudNotification(payload)) {
    debugLine([] { return QStringLiteral("[PUSH] ⚠️ This is not a cloud database notification"); });
    syncConsoleLog(QStringLiteral("notification not recognized as cloud database"));
  } else {
    debugLine([] { return QStringLiteral("[SYNC] ✅ This is a cloud database notification!"); });
    syncConsoleLog(QStringLiteral("notification recognized as cloud database"));
    handleCloudNotification(payload);
  }
  debugLine([] {
    return QStringLiteral("[PUSH] ========== Remote notification processing completed ==========");
  });
}

bool CloudPushHandler::isCloudNotification(const QVariantMap& payload) const {
  // Only the exact key of our database's push counts; a key that merely contains "ck" does not.
  const bool result = CloudDatabase::isCloudDatabaseNotification(payload);
  debugLine(
      [&] { return QStringLiteral("[SYNC] Cloud database keys detected: ") + boolText(result); });
  return result;
}

// Reads the whole stored list, appends one entry and writes the list back, newest last. Two
// overlapping calls could lose an entry, so this relies on staying on one thread.
void CloudPushHandler::logRemoteNotification(const QVariantMap& payload) {
  const QDateTime now = Clock::shared().now();
  QVariantMap entry;
  // Seconds since the epoch with the fraction kept: 1700000000500 ms is stored as 1700000000.5.
  // The text entry after it follows the system's locale and time zone, so ordering or comparing
  // entries should use this number.
  entry.insert(QStringLiteral("timestamp"), double(now.toMSecsSinceEpoch()) / 1000.0);
  entry.insert(QStringLiteral("timestampString"),
               QLocale::system().toString(now.toLocalTime(), QLocale::ShortFormat));
  entry.insert(QStringLiteral("payload"), payload);
  entry.insert(QStringLiteral("isCloudKit"), isCloudNotification(payload));

  QVariantList log = Settings::RemoteNotificationLog.get();
  for (const QVariant& item : std::as_const(log))
    if (item.typeId() != QMetaType::QVariantMap) {
      // One entry that is not a map discards the whole stored log, and logging starts afresh. The
      // break has to follow, since clearing the list invalidates the iterators of the running
      // loop.
      log.clear();
      break;
    }
  // Appending before trimming means the oldest entries go and the new one stays: with 50 stored,
  // the list grows to 51 and loses its first.
  log.append(entry);
  while (log.size() > kMaxLoggedNotifications) log.removeFirst();
  Settings::RemoteNotificationLog.set(log);
  debugLine([&] {
    return QStringLiteral("[PUSH LOG] Notification logged. Total count: ") +
           QString::number(log.size());
  });
}

// The payload is written to the log and otherwise unused; the steps take nothing from it. Pending
// steps of an earlier push are not cancelled, so pushes at 0 s and 1 s give steps at about 0, 1,
// 1.5, 2.5, 4 and 5 s.
void CloudPushHandler::handleCloudNotification(const QVariantMap& payload) {
  debugLine([] {
    return QStringLiteral("[SYNC PUSH] ========== Handling cloud database notification ==========");
  });
  syncConsoleLog(QStringLiteral("handleCloudNotification begin"));
  for (auto it = payload.cbegin(); it != payload.cend(); ++it)
    debugLine([&] {
      return QStringLiteral("[SYNC PUSH] ") + it.key() + QStringLiteral(": ") +
             describe(it.value());
    });
  Dispatch::mainAsyncAfter(0, this, [this] { runImmediateStep(); });
  Dispatch::mainAsyncAfter(kRefreshDelayMs, this, [this] { runRefreshStep(); });
  Dispatch::mainAsyncAfter(kFallbackDelayMs, this, [this] { runFallbackStep(); });
  debugLine([] {
    return QStringLiteral("[SYNC PUSH] ========== cloud database notification handled ==========");
  });
}

void CloudPushHandler::runImmediateStep() {
  debugLine(
      [] { return QStringLiteral("📬 [Push] Cloud database push received - forcing import cycle"); },
      LogType::sync);
  syncConsoleLog(QStringLiteral("forcing import cycle from push"));
  // A callback that is set replaces the shared object rather than running in addition to it.
  if (services_.forceImportCycle)
    services_.forceImportCycle();
  else
    SyncImportForcer::shared().forceImportCycle();
  syncConsoleLog(QStringLiteral("processing persistent history from push"));
  syncConsoleLog(QStringLiteral("PersistentHistoryProcessor forceProcessHistory invoked"));
  if (services_.processPersistentHistory)
    services_.processPersistentHistory();
  else
    PersistentHistoryProcessor::shared().processPersistentHistory();
  // The label tells this probe from the later one of the same push, which is started as
  // "push_fallback".
  debugHelper().startDirectProbe(QStringLiteral("push_immediate"));
}

// Started by time, not by the import reporting its end. Rows that arrive after this moment are
// left to the fallback step.
void CloudPushHandler::runRefreshStep() {
  debugLine(
      [] {
        return QStringLiteral(
            "📬 [Push] Refreshing clipboard data after push-triggered import");
      },
      LogType::sync);
  syncConsoleLog(QStringLiteral("refreshClipboardDataFromCloud after push"));
  refreshClipboardDataFromCloud();
}

void CloudPushHandler::runFallbackStep() {
  debugLine(
      [] {
        return QStringLiteral("📬 [Push] Running delayed fallback history/reload after push");
      },
      LogType::sync);
  syncConsoleLog(QStringLiteral("push fallback process persistent history"));
  syncConsoleLog(QStringLiteral("PersistentHistoryProcessor forceProcessHistory invoked"));
  if (services_.processPersistentHistory)
    services_.processPersistentHistory();
  else
    PersistentHistoryProcessor::shared().processPersistentHistory();
  debugHelper().startDirectProbe(QStringLiteral("push_fallback"));
  syncConsoleLog(QStringLiteral("push fallback direct cloud database fetch"));
  // The fetch may answer after the handler is gone, so its callback holds a guarded pointer
  // instead of this.
  QPointer<CloudPushHandler> self(this);
  debugHelper().startFallbackFetch(
      QStringLiteral("push_fallback"), kFallbackFetchLimit, [self](QList<ClipboardItemPtr> items) {
        // There is no default for merging: without mergeFetchedItems the fetched items are dropped
        // here.
        if (!self) return;
        if (self->services_.mergeFetchedItems)
          self->services_.mergeFetchedItems(items, QStringLiteral("push_fallback"));
      });
  syncConsoleLog(QStringLiteral("push fallback refreshClipboardDataFromCloud"));
  // Does not wait for the fetch above, so the merge may come before or after this reload; neither
  // may rely on the other having run.
  refreshClipboardDataFromCloud();
}

void CloudPushHandler::refreshClipboardDataFromCloud() {
  debugLine([] { return QStringLiteral("[SYNC] 🔄 Refreshing clipboard data from cloud database"); });
  // Takes another turn of the main queue, so the reload happens after the calling step has
  // finished. The callback is looked up when that turn comes; without one nothing is reloaded.
  Dispatch::mainAsync(this, [this] {
    if (services_.refreshHistory) services_.refreshHistory();
  });
}

// Writes the number of deleted items to the log and touches no rows. The check is all or nothing:
// a missing list or a single entry that is not a QUuid makes it return silently, while an empty
// list is logged as 0.
void CloudPushHandler::handleCloudDeletion(const Notification& notification) {
  const QVariant ids = notification.userInfo.value(QStringLiteral("deletedIds"));
  if (ids.typeId() != QMetaType::QVariantList) return;
  const QVariantList list = ids.toList();
  for (const QVariant& id : list)
    if (id.typeId() != QMetaType::QUuid) return;
  debugLine([&] {
    return QStringLiteral("[SYNC] 🗑️ Handling deletion notification for ") +
           QString::number(list.size()) + QStringLiteral(" items");
  });
}

// ---- desktop notifications ----------------------------------------------------------------------

void CloudPushHandler::willPresentNotification(const QString& identifier,
                                               const QVariantMap& userInfo) {
  debugLine(
      [] { return QStringLiteral("[FOREGROUND] 🔔 Notification will present in foreground"); });
  debugLine([&] { return QStringLiteral("[FOREGROUND] 🔔 Identifier: ") + identifier; });
  debugLine([&] { return QStringLiteral("[FOREGROUND] 🔔 Content: ") + describe(userInfo); });
  // Pushes that come this way skip logRemoteNotification, so they do not show in the stored log.
  // One that was also delivered through didReceiveRemoteNotification starts a second timeline.
  if (isCloudNotification(userInfo)) {
    debugLine([] {
      return QStringLiteral(
          "[SYNC] ☁️ Foreground cloud database notification - refreshing data!");
    });
    handleCloudNotification(userInfo);
  }
}

void CloudPushHandler::didReceiveNotificationResponse(const QString& actionIdentifier,
                                                      const QVariantMap& userInfo) {
  debugLine([] { return QStringLiteral("[TAP] 🔔 User tapped notification"); });
  debugLine([&] { return QStringLiteral("[TAP] 🔔 Action: ") + actionIdentifier; });
  debugLine([&] { return QStringLiteral("[TAP] 🔔 Content: ") + describe(userInfo); });
  // The action is logged but not evaluated, so whichever one the user chose, a cloud payload leads
  // to the same three steps.
  if (isCloudNotification(userInfo)) {
    debugLine([] {
      return QStringLiteral(
          "[SYNC] ☁️ User tapped cloud database notification - refreshing data!");
    });
    handleCloudNotification(userInfo);
  }
}
