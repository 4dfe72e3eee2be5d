// SPDX-License-Identifier: GPL-3.0-or-later
#include "Store/SettingsSyncManager.h"

#include <execinfo.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Items/AppNotifications.h"

namespace {

// Settings whose owners keep binary data: the backup holds them as base64 text.
const QStringList kDataKeys = {Settings::transformationPasteHotkeys.key()};

// Walks lists and maps recursively and gives nullopt for a kind it cannot express. One such
// element drops the whole container: a map of an int and a date yields nullopt, not a map with
// only the int, so a restore cannot bring back half a value.
std::optional<QJsonValue> toJson(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::Bool:
      return QJsonValue(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
      return QJsonValue(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
      return QJsonValue(value.toDouble());
    case QMetaType::QString:
      return QJsonValue(value.toString());
    case QMetaType::QByteArray:
      // The text carries no mark that it was bytes. restoreOrSave tells it from ordinary text by
      // kDataKeys or by the type of the value currently stored.
      return QJsonValue(QString::fromLatin1(value.toByteArray().toBase64()));
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
      QJsonArray array;
      for (const QVariant& element : value.toList()) {
        const std::optional<QJsonValue> converted = toJson(element);
        if (!converted) return std::nullopt;
        array.append(*converted);
      }
      return QJsonValue(array);
    }
    case QMetaType::QVariantMap: {
      QJsonObject object;
      const QVariantMap map = value.toMap();
      for (auto it = map.begin(); it != map.end(); ++it) {
        const std::optional<QJsonValue> converted = toJson(it.value());
        if (!converted) return std::nullopt;
        object.insert(it.key(), *converted);
      }
      return QJsonValue(object);
    }
    default:
      // Dates and other kinds have no JSON form: left out of the backup.
      return std::nullopt;
  }
}

QVariant fromJson(const QJsonValue& value) {
  if (value.isBool()) return value.toBool();
  if (value.isDouble()) {
    const double number = value.toDouble();
    // A number without a fraction returns as an integer: 3.0 becomes 3, while 2.5 stays a double.
    // A double setting that held a whole number therefore reaches SettingsDefaults::admit as an
    // integer.
    if (number == double(qint64(number))) return qint64(number);
    return number;
  }
  if (value.isString()) return value.toString();
  if (value.isArray()) {
    QVariantList list;
    for (const QJsonValue& element : value.toArray()) list.append(fromJson(element));
    return list;
  }
  if (value.isObject()) {
    QVariantMap map;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) map.insert(it.key(), fromJson(*it));
    return map;
  }
  return {};
}

QString statusText(SecretStore::Status status) {
  switch (status) {
    case SecretStore::Status::ok:
      return QStringLiteral("0");
    case SecretStore::Status::notFound:
      return QStringLiteral("-25300");
    case SecretStore::Status::unavailable:
      break;
  }
  return QStringLiteral("-25308");
}

int statusCode(SecretStore::Status status) { return statusText(status).toInt(); }

}  // namespace

// backupDocument writes and restoreOrSave reads by this list, so a key outside it is neither saved
// nor restored. The list is built on the first call and kept.
const QStringList& SettingsSyncManager::syncedSettingsKeys() {
  // The table's synced settings, the per-theme transparencies among them.
  static const QStringList keys = SettingsDefaults::keysWith(SettingsDefaults::kSync);
  return keys;
}

SettingsSyncManager& SettingsSyncManager::shared() {
  static SettingsSyncManager* manager =
      new SettingsSyncManager(UserDefaults::standard(), SecretStore::shared());
  return *manager;
}

SettingsSyncManager::SettingsSyncManager(UserDefaults& defaults, SecretStore& secrets,
                                         QObject* parent)
    : QObject(parent), localDefaults_(defaults), secrets_(secrets) {}

SettingsSyncManager::~SettingsSyncManager() = default;

// Returns before the stack is captured when nothing is being recorded. Steps that have only
// started pass no status, and the message then has none.
void SettingsSyncManager::logSecretStoreStep(const QString& operation, std::optional<int> status) {
  if (!DebugLog::isRecording()) return;
  QString message = QStringLiteral("[SecretStore] SettingsSyncManager ") + operation +
                    QStringLiteral("; service=") + QLatin1String(secretStoreService) +
                    QStringLiteral("; account=") + QLatin1String(secretStoreAccount) +
                    QStringLiteral("; useKeychainForSettings=") +
                    (Settings::useKeyringForSettings.get(localDefaults_)
                         ? QStringLiteral("true")
                         : QStringLiteral("false"));
  if (status) message += QStringLiteral("; status=") + QString::number(*status);
  void* frames[10];
  const int count = backtrace(frames, 10);
  // backtrace_symbols returns one malloc block holding the array and its strings, so a single free
  // releases it and the strings must be copied first. When it returns null the message is logged
  // without a stack.
  if (char** symbols = backtrace_symbols(frames, count)) {
    for (int i = 0; i < count; ++i)
      message += QLatin1Char('\n') + QString::fromLocal8Bit(symbols[i]);
    free(symbols);
  }
  DebugLogCapture::shared().log(DebugConfig::LogType::settings, message);
}

// Records a starting state and connects the signals; it neither restores nor saves. A repeated
// call reads the consent again but keeps the existing connections, since a second set would run
// each handler twice.
void SettingsSyncManager::start() {
  isBootstrapping_ = true;
  const Settings::Setting<bool>& consent = Settings::useKeyringForSettings;
  // Only a missing value is written, so a choice already stored survives and an undecided user
  // starts with the backup off.
  if (!consent.isStored(localDefaults_)) consent.set(false, localDefaults_);
  Settings::settingsSyncInstallMarker.set(true, localDefaults_);
  // Baseline for backupSwitchChanged: a later write of this same value is not a change and
  // triggers nothing.
  appliedConsent_ = consent.get(localDefaults_);
  if (!started_) {
    started_ = true;
    connect(&localDefaults_, &UserDefaults::changed, this, [this] { localDefaultsDidChange(); });
    connect(&localDefaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
      if (key == Settings::useKeyringForSettings.key()) backupSwitchChanged();
    });
  }
  isBootstrapping_ = false;
}

// Debounces by generation: with changes at 0, 500 and 1500 ms the timers fire at 2000, 2500 and
// 3500 ms, and only the last still matches the counter, so one sync runs. Changes made during
// start or a restore are ignored, as are those made while consent is off.
void SettingsSyncManager::localDefaultsDidChange() {
  if (isBootstrapping_ || isRestoringFromSecretStore_) return;
  if (!Settings::useKeyringForSettings.get(localDefaults_)) return;
  const quint64 generation = ++debounceGeneration_;
  QPointer<SettingsSyncManager> self(this);
  Dispatch::mainAsyncAfter(kDebounceMs, this, [self, generation] {
    if (self && generation == self->debounceGeneration_) self->debouncedSync();
  });
}

void SettingsSyncManager::debouncedSync() {
  if (consentRetryPending_) {
    // Consent was given while the secret store could not answer: restore or save now.
    restoreOrSave();
    return;
  }
  saveToSecretStore();
}

QByteArray SettingsSyncManager::backupDocument() const {
  QJsonObject document;
  for (const QString& key : syncedSettingsKeys()) {
    const QVariant value = localDefaults_.value(key);
    if (!value.isValid() || value.isNull()) continue;
    if (const std::optional<QJsonValue> json = toJson(value)) document.insert(key, *json);
  }
  document.insert(Settings::settingsSyncInstallMarker.key(), true);
  return QJsonDocument(document).toJson(QJsonDocument::Compact);
}

// Replaces the stored document by a delete followed by a write. A notFound from the delete is
// normal for a first save and goes on; unavailable ends the save, as the write needs the same
// store.
bool SettingsSyncManager::saveToSecretStore() {
  if (!Settings::useKeyringForSettings.get(localDefaults_)) return false;
  const QByteArray data = backupDocument();
  const QString service = QString::fromLatin1(secretStoreService);
  const QString account = QString::fromLatin1(secretStoreAccount);
  logSecretStoreStep(QStringLiteral("keyring delete before save starting"));
  const SecretStore::Result removed = secrets_.remove(service, account);
  logSecretStoreStep(QStringLiteral("keyring delete before save finished"),
                   statusCode(removed.status));
  if (removed.status == SecretStore::Status::unavailable) return false;
  logSecretStoreStep(QStringLiteral("keyring save starting"));
  const SecretStore::Result added = secrets_.write(service, account, data);
  logSecretStoreStep(QStringLiteral("keyring save finished"), statusCode(added.status));
  return added.ok();
}

void SettingsSyncManager::clearSecretStoreBackup() {
  logSecretStoreStep(QStringLiteral("keyring delete starting"));
  const SecretStore::Result removed =
      secrets_.remove(QString::fromLatin1(secretStoreService), QString::fromLatin1(secretStoreAccount));
  logSecretStoreStep(QStringLiteral("keyring delete finished"),
                   statusCode(removed.status));
}

// Separates a store that cannot answer from one with nothing usable: unavailable makes
// restoreOrSave wait, while none makes it write a new backup.
SettingsSyncManager::LoadResult SettingsSyncManager::loadFromSecretStore() {
  logSecretStoreStep(QStringLiteral("keyring load starting"));
  const SecretStore::Result stored =
      secrets_.read(QString::fromLatin1(secretStoreService), QString::fromLatin1(secretStoreAccount));
  logSecretStoreStep(QStringLiteral("keyring load finished"),
                   statusCode(stored.status));
  LoadResult result;
  if (stored.status == SecretStore::Status::unavailable) {
    result.outcome = LoadOutcome::unavailable;
    return result;
  }
  // A missing entry keeps the default outcome none, and so does a document below that does not
  // parse or is not an object.
  if (!stored.ok()) return result;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(stored.data, &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) return result;
  result.outcome = LoadOutcome::found;
  result.settings = document.object().toVariantMap();
  return result;
}

void SettingsSyncManager::backupSwitchChanged() {
  if (isBootstrapping_ || isRestoringFromSecretStore_ || applyingConsent_) return;
  // Raw: only a switch applies the choice; a value of another kind is left to the launch's repair.
  const QVariant value = localDefaults_.value(Settings::useKeyringForSettings.key());
  // A removed key has no Boolean type and is passed over. With appliedConsent_ true, writing true
  // again does nothing and writing false applies the choice.
  if (value.typeId() != QMetaType::Bool || value.toBool() == appliedConsent_) return;
  applyBackupConsent(value.toBool());
}

void SettingsSyncManager::applyBackupConsent(bool enabled) {
  appliedConsent_ = enabled;
  // Holds backupSwitchChanged off while the consent is written below, so that this method's own
  // write is not taken for a new choice.
  applyingConsent_ = true;
  Settings::keyringSettingsPromptShown.set(true, localDefaults_);
  Settings::useKeyringForSettings.set(enabled, localDefaults_);
  applyingConsent_ = false;
  if (!enabled) {
    consentRetryPending_ = false;
    clearSecretStoreBackup();
    return;
  }
  restoreOrSave();
}

// Runs after consent is given, and again from debouncedSync while a retry is pending. An existing
// backup wins over local values for the keys it holds; without one the local settings become the
// backup.
void SettingsSyncManager::restoreOrSave() {
  const LoadResult loaded = loadFromSecretStore();
  if (loaded.outcome == LoadOutcome::unavailable) {
    // Saving here could overwrite a backup that was only out of reach, so the decision is put off
    // to debouncedSync.
    consentRetryPending_ = true;
    DebugLogCapture::shared().log(
        DebugConfig::LogType::settings,
        QStringLiteral("[SecretStore] SettingsSyncManager secret store unavailable; the settings "
                       "backup is neither restored nor saved until the next settings change"));
    return;
  }
  consentRetryPending_ = false;
  if (loaded.outcome == LoadOutcome::none) {
    saveToSecretStore();
    return;
  }
  // Read the raw document again for exact JSON kinds (toVariantMap loses none we need).
  QJsonObject document = QJsonObject::fromVariantMap(loaded.settings);
  // The writes below are settings changes too; the flag keeps localDefaultsDidChange and
  // backupSwitchChanged from reacting to half-restored settings.
  isRestoringFromSecretStore_ = true;
  for (const QString& key : syncedSettingsKeys()) {
    if (!document.contains(key)) continue;
    QVariant value = fromJson(document.value(key));
    const QVariant current = localDefaults_.value(key);
    // Undoes the base64 step of toJson: the bytes 01 02 are held in the backup as the text AQI=
    // and become two bytes again here.
    if (value.metaType().id() == QMetaType::QString &&
        (kDataKeys.contains(key) || current.metaType().id() == QMetaType::QByteArray)) {
      value = QByteArray::fromBase64(value.toString().toLatin1());
    }
    // The backup is outside data like an imported file: the settings table admits each value.
    const SettingsDefaults::Admission admitted = SettingsDefaults::admit(key, value);
    if (!admitted.value) {
      DebugLogCapture::shared().log(DebugConfig::LogType::settings,
                                    QStringLiteral("[SecretStore] Not restored: ") + admitted.refusal);
      continue;
    }
    localDefaults_.set(key, *admitted.value);
  }
  NotificationCenter::defaultCenter().post(AppNotifications::settingsRestoredFromSecretStore());
  isRestoringFromSecretStore_ = false;
  // Writes the merged state back: keys the backup lacked, or whose value was refused, now carry
  // the local values if these are set.
  saveToSecretStore();
}
