// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

// Where a UserDefaults keeps its values. The program's storage is one JSON file written
// atomically (LinuxPlatform installs it); tests keep them in a map.
class DefaultsStorage {
 public:
  virtual ~DefaultsStorage() = default;
  // Reads every stored value. An unreadable store returns an empty map and sets `error`.
  virtual QVariantMap load(QString* error) = 0;
  // Replaces the stored values; false (and `error`) when they could not be written.
  virtual bool save(const QVariantMap& values, QString* error) = 0;
  // What tells the stored values apart from any others stored after them (empty for a storage
  // that cannot tell). Taken before a load, it is the mark of what that load read or older.
  virtual QByteArray mark() { return {}; }
  // save(), unless the stored values are no longer the ones of `expected` (another program
  // replaced them since they were read): then nothing is written, `*replaced` is set and false
  // returned. The storage checks as late as it can before the values take the place.
  virtual bool saveOver(const QVariantMap& values, const QByteArray& expected, bool* replaced,
                        QString* error) {
    *replaced = mark() != expected;
    return !*replaced && save(values, error);
  }
  // The file name (no folder) of the copy the last load kept aside of an unreadable store;
  // empty when it kept none (a storage that keeps nothing aside, or the store stays in place).
  virtual QString keptAsideName() const { return {}; }
};

// The settings store. Values keep their kind: bool, qint64 (integers), double, QString,
// QByteArray (data), QDateTime (dates), QVariantList (arrays) and QVariantMap (dictionaries).
// Every set or remove emits valueChanged(key) and changed() before it returns (on the thread
// that called it; settings are written from the main thread), then posts
// didChangeNotification() on the default notification centre with this store as the object.
class UserDefaults : public QObject {
  Q_OBJECT
 public:
  // `storage` is required: a store without one stops the program.
  explicit UserDefaults(std::unique_ptr<DefaultsStorage> storage, QObject* parent = nullptr);
  ~UserDefaults() override;

  // Makes the storage of the process-wide store when that is first used (LinuxPlatform installs
  // the settings file's; an empty function uninstalls it).
  using StorageMaker = std::function<std::unique_ptr<DefaultsStorage>()>;
  static void setStandardStorage(StorageMaker makeStorage);

  // The process-wide store: the one installed with setStandard (not owned), else the one created
  // on first use over the storage of setStandardStorage. With neither, it stops the program.
  static UserDefaults& standard();
  static void setStandard(UserDefaults* defaults);

  // "SettingsDidChange", posted after every change of any store.
  static const QString& didChangeNotification();

  // Registered defaults answer reads of keys that have no stored value; they are never written.
  void registerDefaults(const QVariantMap& defaults);
  QVariantMap registeredDefaults() const;

  // True only for a value stored under `key` (registered defaults do not count).
  bool hasStoredValue(const QString& key) const;
  // The stored value, else the registered default, else an invalid QVariant.
  QVariant value(const QString& key) const;
  QVariant storedValue(const QString& key) const;

  // Typed reads: nullopt when there is no value (stored or registered) or when the value is
  // of another kind. integerValue accepts a double without fraction; doubleValue accepts an
  // integer.
  std::optional<bool> boolValue(const QString& key) const;
  std::optional<qint64> integerValue(const QString& key) const;
  std::optional<double> doubleValue(const QString& key) const;
  std::optional<QString> stringValue(const QString& key) const;
  std::optional<QByteArray> dataValue(const QString& key) const;
  std::optional<QDateTime> dateValue(const QString& key) const;
  std::optional<QVariantList> arrayValue(const QString& key) const;
  std::optional<QVariantMap> dictionaryValue(const QString& key) const;

  // Lenient reads with a fallback, in the manner of most settings code: a number reads as a
  // bool (non-zero), "true"/"yes"/"1" read as true, a numeric string reads as a number.
  bool boolForKey(const QString& key, bool fallback = false) const;
  qint64 integerForKey(const QString& key, qint64 fallback = 0) const;
  double doubleForKey(const QString& key, double fallback = 0.0) const;
  QString stringForKey(const QString& key, const QString& fallback = QString()) const;

  // An invalid or null QVariant removes the key. Unsupported kinds are converted: int/uint
  // and other integer types to qint64, float to double, QStringList to QVariantList.
  void set(const QString& key, const QVariant& value);
  void remove(const QString& key);
  // Removes every stored value (registered defaults stay).
  void removeAll();

  // Only the stored values.
  QVariantMap storedValues() const;

  // Writes pending changes now. Changes are otherwise written on the next turn of the event
  // loop after a change, and at destruction. Returns false when the write failed.
  bool synchronize();
  // The error of the last failed load or write, empty when none.
  QString lastError() const;
  // Whether the first read found the store unreadable (the defaults are in use since), and the
  // name the unreadable store was kept aside under then (empty when it stays in place).
  bool firstReadFailed() const;
  QString keptAsideName() const;
  // True from a write that failed until one succeeds (the changes meanwhile stay in use and are
  // written with the next one); savingFailsChanged tells each change, a turn of the event loop
  // after the write's outcome is taken in.
  bool savingFails() const;

  // Whether the store has been read; tests use reload() to simulate a relaunch.
  void reload();
  // Reads the store again because another program changed it, and announces every key whose
  // stored value differs now, as set() does.
  void reloadFromStorage();
  // The same, with the read on a thread of its own (a file of megabytes on a slow disk never
  // holds the store's thread): what it read is taken in on the store's thread, a turn of its
  // event loop later, unless a newer read of the store was taken in meanwhile. A read asked for
  // while one runs is made once more after it.
  void reloadFromStorageInBackground();

  // Convenience for the program-wide rule "cloud sync is on unless the stored value is a
  // Bool false": a missing key or a value of another kind counts as on.
  bool isCloudSyncEnabled() const;

 private:
  // Takes in the values of the store's `readAt`-th read (see reloadFromStorage).
  void takeRead(QVariantMap loaded, const QString& error, quint64 readAt);

 public:

 signals:
  void valueChanged(const QString& key);
  void changed();
  void savingFailsChanged(bool failing);

 private:
  struct Private;
  std::unique_ptr<Private> d;
};
