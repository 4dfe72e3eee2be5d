// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/UserDefaults.h"

#include <QSet>

#include <QCoreApplication>
#include <QStringList>
#include <atomic>
#include <cmath>
#include <limits>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>


#include "Base/NotificationCenter.h"
#include "Base/Settings.h"

namespace {
const QString kCloudSyncKey = Settings::isCloudSyncEnabled.key();

std::atomic<UserDefaults*> installedDefaults{nullptr};

std::mutex& standardStorageMutex() {
  static std::mutex mutex;
  return mutex;
}

UserDefaults::StorageMaker& standardStorageMaker() {
  static UserDefaults::StorageMaker* maker = new UserDefaults::StorageMaker;
  return *maker;
}

// Whether two stored values are of one kind and equal, down to the elements of lists and
// dictionaries (QVariant's own == takes 1 and 1.0, or a list of each, as equal).
bool identical(const QVariant& a, const QVariant& b) {
  if (a.typeId() != b.typeId()) return false;
  switch (a.typeId()) {
    case QMetaType::QVariantList: {
      const QVariantList left = a.toList(), right = b.toList();
      if (left.size() != right.size()) return false;
      for (qsizetype i = 0; i < left.size(); ++i)
        if (!identical(left[i], right[i])) return false;
      return true;
    }
    case QMetaType::QVariantMap: {
      const QVariantMap left = a.toMap(), right = b.toMap();
      if (left.size() != right.size()) return false;
      for (auto l = left.cbegin(), r = right.cbegin(); l != left.cend(); ++l, ++r)
        if (l.key() != r.key() || !identical(l.value(), r.value())) return false;
      return true;
    }
    default:
      return a == b;
  }
}

// Brings a value to one of the kinds the store keeps. Answers an invalid QVariant for
// values of a kind the store cannot keep.
QVariant normalized(const QVariant& value, bool* supported) {
  switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
      return value;
    case QMetaType::QDateTime:
      if (!value.toDateTime().isValid()) return QVariant();  // counts as no value
      return value;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return QVariant(value.toLongLong());
    case QMetaType::Float:
      return QVariant(value.toDouble());
    case QMetaType::QChar:
      return QVariant(QString(value.toChar()));
    case QMetaType::QStringList:
    case QMetaType::QVariantList: {
      QVariantList list;
      for (const QVariant& element : value.toList()) {
        bool elementSupported = true;
        QVariant converted = normalized(element, &elementSupported);
        if (!elementSupported) {
          *supported = false;
          return QVariant();
        }
        list.append(converted);
      }
      return list;
    }
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
      QVariantMap map;
      const QVariantMap source = value.toMap();
      for (auto it = source.cbegin(); it != source.cend(); ++it) {
        bool elementSupported = true;
        QVariant converted = normalized(it.value(), &elementSupported);
        if (!elementSupported) {
          *supported = false;
          return QVariant();
        }
        map.insert(it.key(), converted);
      }
      return map;
    }
    default:
      break;
  }
  if (!value.isValid() || value.isNull()) return QVariant();  // null inside containers
  *supported = false;
  return QVariant();
}

QVariantMap normalizedMap(const QVariantMap& source) {
  QVariantMap map;
  for (auto it = source.cbegin(); it != source.cend(); ++it) {
    bool supported = true;
    QVariant value = normalized(it.value(), &supported);
    if (!supported) {
      // The key is not named: a key may be a name the user gave.
      qWarning("A settings value of the kind %s cannot be stored; ignored", it.value().typeName());
      continue;
    }
    if (value.isValid()) map.insert(it.key(), value);
  }
  return map;
}

std::optional<double> numberOf(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::LongLong:
      return double(value.toLongLong());
    case QMetaType::Double:
      return value.toDouble();
    case QMetaType::Bool:
      return value.toBool() ? 1.0 : 0.0;
    case QMetaType::QString: {
      bool ok = false;
      const QString text = value.toString().trimmed();
      const qint64 integer = text.toLongLong(&ok);
      if (ok) return double(integer);
      const double number = text.toDouble(&ok);
      if (ok) return number;
      return std::nullopt;
    }
    default:
      return std::nullopt;
  }
}

bool integralDoubleFits(double number) {
  return std::isfinite(number) && std::trunc(number) == number &&
         number >= -9223372036854775808.0 && number < 9223372036854775808.0;
}
// What changed here and is not known to be in the file yet: a file another program changed
// meanwhile takes these on top instead of being overwritten whole.
struct SettingsChanges {
  QSet<QString> keys;
  bool clearAll = false;
  // The values in use are to be written whole (the file could not be read), unless the file
  // holds settings again by the time they are written.
  bool whole = false;
  void add(const SettingsChanges& other) {
    keys.unite(other.keys);
    clearAll = clearAll || other.clearAll;
    whole = whole || other.whole;
  }
};

// `stored` as another program may have left it, with `ours` (the changes made here) on top:
// ours win for their keys only, every other key keeps the stored value.
QVariantMap withChangesOnTop(QVariantMap stored, const QVariantMap& values,
                             const SettingsChanges& ours) {
  if (ours.clearAll) stored.clear();
  for (const QString& key : ours.keys) {
    const auto value = values.constFind(key);
    if (value != values.cend())
      stored.insert(key, *value);
    else
      stored.remove(key);
  }
  return stored;
}
}  // namespace

// The thread that writes the settings file: a write (on a busy disk, its flush can take half a
// second) never holds the thread that changed a setting. It writes the newest snapshot handed to
// it; one handed while another is written replaces any older one still waiting, so the file
// only ever moves forward. Each write reads the file first: an edit another program made since
// the store last read it stays, with the store's own changes on top; one made while the write
// was under way is read and merged again before the write takes the file's place (a write never
// undoes an edit the store has not seen yet). Each write's outcome waits for the store to
// collect it.
class SettingsWriter {
 public:
  struct Outcome {
    quint64 generation = 0;
    bool written = false;
    QString error;
    // The file was read before the write (as the `readAt`-th read of it); `readError` says why
    // it could not be.
    bool read = false;
    quint64 readAt = 0;
    QString readError;
    // What was written when it differs from the snapshot handed (the file held another
    // program's edit).
    std::optional<QVariantMap> merged;
  };

  explicit SettingsWriter(DefaultsStorage& storage) : m_storage(storage) {}

  ~SettingsWriter() {
    {
      std::lock_guard lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
  }

  // `changes`: every change in `values` not known to be in the file.
  void hand(QVariantMap values, SettingsChanges changes, quint64 generation) {
    {
      std::lock_guard lock(m_mutex);
      m_next = Job{std::move(values), std::move(changes), generation};
      if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
  }

  // Every read of the file, the store's and the writer's, goes through here: one at a time (a
  // file kept aside by one read is not looked for by another), each numbered in the order it
  // was made, so the store can tell which of two reads saw the newer file.
  QVariantMap read(QString* error, quint64* readAt) {
    std::lock_guard lock(m_readMutex);
    *readAt = ++m_reads;
    return normalizedMap(m_storage.load(error));
  }

  // Returns once every snapshot handed so far is written (or failed).
  void waitUntilIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_next && !m_busy; });
  }

  std::vector<Outcome> takeOutcomes() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_outcomes, {});
  }

  // Called on the writer thread after each write.
  std::function<void()> onWritten;

 private:
  struct Job {
    QVariantMap values;
    SettingsChanges changes;
    quint64 generation = 0;
  };

  // A file replaced by another program while each of these tries was written is written over
  // at the last (it is rewritten faster than it can be read and written).
  static constexpr int kTries = 4;

  // Writes the snapshot with the file's values in place of those the store did not change,
  // read and merged again when another program replaced the file before the write took its
  // place. A file that cannot be read is written over with the snapshot whole (its storage
  // keeps it aside or refuses the write); so is a missing or empty one when the values in use
  // are to be written whole.
  bool write(Job& job, Outcome& outcome) {
    for (int attempt = 1;; ++attempt) {
      outcome.read = true;
      outcome.merged.reset();
      const QByteArray mark = m_storage.mark();
      QVariantMap stored = read(&outcome.readError, &outcome.readAt);
      const bool readable = outcome.readError.isEmpty();
      if (readable && !(job.changes.whole && stored.isEmpty())) {
        stored = withChangesOnTop(std::move(stored), job.values, job.changes);
        if (!identical(QVariant(stored), QVariant(job.values))) outcome.merged = std::move(stored);
      }
      const QVariantMap& values = outcome.merged ? *outcome.merged : job.values;
      if (!readable || attempt == kTries) return m_storage.save(values, &outcome.error);
      bool replaced = false;
      if (m_storage.saveOver(values, mark, &replaced, &outcome.error)) return true;
      if (!replaced) return false;
      outcome.error.clear();
    }
  }

  void run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [this] { return m_next || m_stopping; });
      if (!m_next) return;
      Job job = std::move(*m_next);
      m_next.reset();
      m_busy = true;
      lock.unlock();
      Outcome outcome;
      outcome.generation = job.generation;
      outcome.written = write(job, outcome);
      if (!outcome.written) outcome.merged.reset();
      job.values.clear();
      lock.lock();
      m_outcomes.push_back(std::move(outcome));
      m_busy = false;
      if (onWritten) onWritten();
      m_idle.notify_all();
    }
  }

  DefaultsStorage& m_storage;
  std::mutex m_readMutex;
  quint64 m_reads = 0;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::optional<Job> m_next;
  bool m_busy = false;
  bool m_stopping = false;
  std::vector<Outcome> m_outcomes;
  std::thread m_thread;
};

// The thread that reads the settings file again when another program changed it: the read (up to
// the storage's largest file) never holds the store's thread. Each read's values go to
// `deliver`, on the reader's thread; reads asked for while one runs make one more.
class SettingsReader {
 public:
  using Deliver = std::function<void(QVariantMap values, QString error, quint64 readAt)>;

  SettingsReader(SettingsWriter& writer, Deliver deliver)
      : m_writer(writer), m_deliver(std::move(deliver)) {}

  ~SettingsReader() {
    {
      std::lock_guard lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) m_thread.join();
  }

  void ask() {
    {
      std::lock_guard lock(m_mutex);
      m_asked = true;
      if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
    }
    m_wake.notify_all();
  }

 private:
  void run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [this] { return m_asked || m_stopping; });
      if (m_stopping) return;
      m_asked = false;
      lock.unlock();
      QString error;
      quint64 readAt = 0;
      QVariantMap values = m_writer.read(&error, &readAt);
      m_deliver(std::move(values), std::move(error), readAt);
      lock.lock();
    }
  }

  SettingsWriter& m_writer;
  const Deliver m_deliver;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  bool m_asked = false;
  bool m_stopping = false;
  std::thread m_thread;
};

struct UserDefaults::Private {
  UserDefaults* owner = nullptr;
  std::unique_ptr<DefaultsStorage> storage;
  mutable std::recursive_mutex mutex;
  mutable bool loaded = false;
  mutable QVariantMap values;
  QVariantMap registered;
  mutable QString lastError;
  // The last reason the file could not be read that was logged: the same trouble is logged once.
  mutable QString reportedUnreadable;
  // The newest read of the file the values in use took in (see SettingsWriter::read): a write's
  // outcome that read the file before it tells nothing new.
  mutable quint64 newestRead = 0;
  // What the first read found (see UserDefaults::firstReadFailed).
  mutable bool everLoaded = false;
  mutable bool firstReadFailed = false;
  mutable QString keptAsideName;
  bool savingFails = false;
  // Changes not yet handed to the writer.
  bool dirty = false;
  // The changes not handed to the writer, then those of each write handed and not yet done, by
  // its generation.
  using Changes = SettingsChanges;
  Changes pending;
  std::map<quint64, Changes> writing;
  quint64 generation = 0;
  std::atomic<bool> flushScheduled{false};
  std::unique_ptr<SettingsWriter> writer;
  // Made with the first read in the background; ends before the writer does.
  std::unique_ptr<SettingsReader> reader;

  void ensureLoaded() const {
    if (loaded) return;
    QString error;
    values = writer->read(&error, &newestRead);
    lastError = error;
    reportedUnreadable = error;
    if (!everLoaded) {
      firstReadFailed = !error.isEmpty();
      if (firstReadFailed) keptAsideName = storage->keptAsideName();
    }
    loaded = true;
    everLoaded = true;
    if (!error.isEmpty())
      qWarning("Settings could not be read, the defaults are used: %s", qUtf8Printable(error));
  }

  // Announces a change of savingFails on the store's thread, outside its lock.
  void noteSaving(bool fails) {
    if (savingFails == fails) return;
    savingFails = fails;
    UserDefaults* store = owner;
    QMetaObject::invokeMethod(
        store, [store, fails] { emit store->savingFailsChanged(fails); }, Qt::QueuedConnection);
  }

  // Every change not known to be in the file.
  Changes unwritten() const {
    Changes all = pending;
    for (const auto& [generation, changes] : writing) all.add(changes);
    return all;
  }

  // Hands the values in use to the writer when they changed.
  void handToWriter() {
    collectOutcomes();
    if (!dirty) return;
    writing.emplace(++generation, std::exchange(pending, {}));
    dirty = false;
    writer->hand(values, unwritten(), generation);
  }

  // Writes are coalesced: the changes go to the writer on the next turn of the event loop, once
  // for any number of them.
  void scheduleWrite(UserDefaults* owner) {
    if (flushScheduled.exchange(true)) return;
    // Queued on the store: it never runs once the store is gone.
    QMetaObject::invokeMethod(
        owner,
        [this, owner] {
          flushScheduled = false;
          std::lock_guard lock(mutex);
          handToWriter();
        },
        Qt::QueuedConnection);
  }

  void collectOutcomesLocked() {
    std::lock_guard lock(mutex);
    collectOutcomes();
  }

  // Logs a reason the file could not be read once, however many reads meet it.
  void noteRead(const QString& error) {
    if (!error.isEmpty() && error != reportedUnreadable)
      qWarning("Settings file changed but could not be read; keeping the settings in use (%s)",
               qUtf8Printable(error));
    reportedUnreadable = error;
  }

  // A write found another program's edit in the file and kept it: the values in use take it
  // for every key not changed here since, and its keys are announced as set() does (a turn of
  // the event loop later, outside the store's lock).
  void takeOtherEdits(const QVariantMap& written) {
    const Changes later = unwritten();
    if (later.clearAll || later.whole) return;
    QSet<QString> keys(written.keyBegin(), written.keyEnd());
    for (auto it = values.keyBegin(); it != values.keyEnd(); ++it) keys.insert(*it);
    QStringList changedKeys;
    for (const QString& key : std::as_const(keys)) {
      if (later.keys.contains(key)) continue;
      const auto theirs = written.constFind(key);
      const auto current = values.constFind(key);
      if (theirs == written.cend()) {
        values.remove(key);
      } else if (current == values.cend() || !identical(*current, *theirs)) {
        values.insert(key, *theirs);
      } else {
        continue;
      }
      changedKeys.append(key);
    }
    if (changedKeys.isEmpty()) return;
    UserDefaults* store = owner;
    QMetaObject::invokeMethod(
        store,
        [store, changedKeys] {
          for (const QString& key : changedKeys) emit store->valueChanged(key);
          emit store->changed();
          NotificationCenter::defaultCenter().post(didChangeNotification(), store);
        },
        Qt::QueuedConnection);
  }

  // Takes the outcomes of the writes done so far: a written snapshot holds every change up to
  // its generation; a failed one puts its changes back to be written with the next.
  void collectOutcomes() {
    if (!writer) return;
    for (SettingsWriter::Outcome& outcome : writer->takeOutcomes()) {
      // A write that read the file before the store last read it found an older file.
      const bool newer = outcome.read && outcome.readAt > newestRead;
      if (newer) {
        noteRead(outcome.readError);
        newestRead = outcome.readAt;
      }
      if (outcome.written) {
        writing.erase(writing.begin(), writing.upper_bound(outcome.generation));
        if (outcome.generation == generation) {
          lastError.clear();
          noteSaving(false);
        }
        if (outcome.merged && newer) takeOtherEdits(*outcome.merged);
        continue;
      }
      auto failed = writing.find(outcome.generation);
      if (failed != writing.end()) {
        pending.add(failed->second);
        writing.erase(failed);
      }
      dirty = true;
      lastError =
          outcome.error.isEmpty() ? QStringLiteral("the settings could not be written") : outcome.error;
      qWarning("Settings not saved: %s", qUtf8Printable(lastError));
      noteSaving(true);
    }
  }
};

UserDefaults::UserDefaults(std::unique_ptr<DefaultsStorage> storage, QObject* parent)
    : QObject(parent), d(std::make_unique<Private>()) {
  if (!storage)
    qFatal("UserDefaults: no storage was given (LinuxPlatform provides the settings file's; tests "
           "install their own)");
  d->storage = std::move(storage);
  d->owner = this;
  // Its thread starts with the first write. The outcome of each is taken on the store's own
  // thread, a turn of its event loop later (the store outlives its writer: it ends the writer's
  // thread before it goes).
  d->writer = std::make_unique<SettingsWriter>(*d->storage);
  d->writer->onWritten = [this] {
    QMetaObject::invokeMethod(
        this, [this] { d->collectOutcomesLocked(); }, Qt::QueuedConnection);
  };
}

UserDefaults::~UserDefaults() {
  d->reader.reset();
  synchronize();
  d->writer.reset();
  UserDefaults* self = this;
  installedDefaults.compare_exchange_strong(self, nullptr);
}

UserDefaults& UserDefaults::standard() {
  if (UserDefaults* installed = installedDefaults.load(std::memory_order_acquire))
    return *installed;
  static UserDefaults* createdDefaults = nullptr;
  static std::unique_ptr<UserDefaults> created = [] {
    UserDefaults::StorageMaker makeStorage;
    {
      std::lock_guard lock(standardStorageMutex());
      makeStorage = standardStorageMaker();
    }
    if (!makeStorage)
      qFatal("UserDefaults::standard(): no settings storage was installed (LinuxPlatform installs "
             "the settings file's; tests install settings of their own)");
    auto defaults = std::make_unique<UserDefaults>(makeStorage());
    createdDefaults = defaults.get();
    // Written as the application quits; settings read before the application object exists
    // follow it once it does (a pre-routine runs at once when it exists already).
    qAddPreRoutine([] {
      QCoreApplication* app = QCoreApplication::instance();
      if (!app || !createdDefaults) return;
      createdDefaults->moveToThread(app->thread());
      QObject::connect(app, &QCoreApplication::aboutToQuit, createdDefaults,
                       [] { createdDefaults->synchronize(); });
      // Also written when the application object goes away without an event-loop exit.
      qAddPostRoutine([] { createdDefaults->synchronize(); });
    });
    return defaults;
  }();
  return *created;
}

const QString& UserDefaults::didChangeNotification() {
  static const QString name = QStringLiteral("SettingsDidChange");
  return name;
}

void UserDefaults::setStandardStorage(StorageMaker makeStorage) {
  std::lock_guard lock(standardStorageMutex());
  standardStorageMaker() = std::move(makeStorage);
}

void UserDefaults::setStandard(UserDefaults* defaults) {
  installedDefaults.store(defaults, std::memory_order_release);
}

void UserDefaults::registerDefaults(const QVariantMap& defaults) {
  const QVariantMap values = normalizedMap(defaults);
  std::lock_guard lock(d->mutex);
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    d->registered.insert(it.key(), it.value());
}

QVariantMap UserDefaults::registeredDefaults() const {
  std::lock_guard lock(d->mutex);
  return d->registered;
}

bool UserDefaults::hasStoredValue(const QString& key) const {
  std::lock_guard lock(d->mutex);
  d->ensureLoaded();
  return d->values.contains(key);
}

QVariant UserDefaults::value(const QString& key) const {
  std::lock_guard lock(d->mutex);
  d->ensureLoaded();
  auto it = d->values.constFind(key);
  if (it != d->values.cend()) return it.value();
  return d->registered.value(key);
}

QVariant UserDefaults::storedValue(const QString& key) const {
  std::lock_guard lock(d->mutex);
  d->ensureLoaded();
  return d->values.value(key);
}

std::optional<bool> UserDefaults::boolValue(const QString& key) const {
  const QVariant v = value(key);
  if (v.typeId() != QMetaType::Bool) return std::nullopt;
  return v.toBool();
}

std::optional<qint64> UserDefaults::integerValue(const QString& key) const {
  const QVariant v = value(key);
  if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
  if (v.typeId() == QMetaType::Double && integralDoubleFits(v.toDouble()))
    return qint64(v.toDouble());
  return std::nullopt;
}

std::optional<double> UserDefaults::doubleValue(const QString& key) const {
  const QVariant v = value(key);
  if (v.typeId() == QMetaType::Double) return v.toDouble();
  if (v.typeId() == QMetaType::LongLong) return double(v.toLongLong());
  return std::nullopt;
}

std::optional<QString> UserDefaults::stringValue(const QString& key) const {
  const QVariant v = value(key);
  if (v.typeId() != QMetaType::QString) return std::nullopt;
  return v.toString();
}

std::optional<QByteArray> UserDefaults::dataValue(const QString& key) const {
  const QVariant v = value(key);
  if (v.typeId() != QMetaType::QByteArray) return std::nullopt;
  return v.toByteArray();
}

std::optional<QDateTime> UserDefaults::dateValue(const QString& key) const {
  const QVariant v = value(key);
  if (v.typeId() != QMetaType::QDateTime) return std::nullopt;
  return v.toDateTime();
}

std::optional<QVariantList> UserDefaults::arrayValue(const QString& key) const {
  const QVariant v = value(key);
  if (v.typeId() != QMetaType::QVariantList) return std::nullopt;
  return v.toList();
}

std::optional<QVariantMap> UserDefaults::dictionaryValue(const QString& key) const {
  const QVariant v = value(key);
  if (v.typeId() != QMetaType::QVariantMap) return std::nullopt;
  return v.toMap();
}

bool UserDefaults::boolForKey(const QString& key, bool fallback) const {
  const QVariant v = value(key);
  switch (v.typeId()) {
    case QMetaType::Bool:
      return v.toBool();
    case QMetaType::LongLong:
      return v.toLongLong() != 0;
    case QMetaType::Double:
      return v.toDouble() != 0.0;
    case QMetaType::QString: {
      const QString text = v.toString().trimmed().toLower();
      if (text == QLatin1String("true") || text == QLatin1String("yes")) return true;
      if (const auto number = numberOf(v)) return *number != 0.0;
      return false;
    }
    default:
      return fallback;
  }
}

qint64 UserDefaults::integerForKey(const QString& key, qint64 fallback) const {
  const auto number = numberOf(value(key));
  if (!number || !std::isfinite(*number)) return fallback;
  const QVariant v = value(key);
  if (v.typeId() == QMetaType::LongLong) return v.toLongLong();
  if (v.typeId() == QMetaType::QString) {
    bool ok = false;
    const qint64 integer = v.toString().trimmed().toLongLong(&ok);
    if (ok) return integer;
  }
  const double truncated = std::trunc(*number);
  if (!integralDoubleFits(truncated)) return fallback;
  return qint64(truncated);
}

double UserDefaults::doubleForKey(const QString& key, double fallback) const {
  const auto number = numberOf(value(key));
  return number ? *number : fallback;
}

QString UserDefaults::stringForKey(const QString& key, const QString& fallback) const {
  const QVariant v = value(key);
  switch (v.typeId()) {
    case QMetaType::QString:
      return v.toString();
    case QMetaType::LongLong:
      return QString::number(v.toLongLong());
    case QMetaType::Double:
      return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Bool:
      return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
      return fallback;
  }
}

void UserDefaults::set(const QString& key, const QVariant& value) {
  bool supported = true;
  const QVariant stored = normalized(value, &supported);
  if (!supported) {
    // The key is not named: a key may be a name the user gave.
    qWarning("A settings value of the kind %s cannot be stored; ignored", value.typeName());
    return;
  }
  if (!stored.isValid()) {
    remove(key);
    return;
  }
  {
    std::lock_guard lock(d->mutex);
    d->ensureLoaded();
    // The same value again (settings are set back as they are read at every start) leaves the
    // file alone; it is still announced.
    const auto it = d->values.constFind(key);
    if (it == d->values.cend() || !identical(*it, stored)) {
      d->values.insert(key, stored);
      d->dirty = true;
      d->pending.keys.insert(key);
    }
  }
  // Schedule the write before telling observers: they may synchronize themselves.
  d->scheduleWrite(this);
  emit valueChanged(key);
  emit changed();
  NotificationCenter::defaultCenter().post(didChangeNotification(), this);
}

void UserDefaults::remove(const QString& key) {
  {
    std::lock_guard lock(d->mutex);
    d->ensureLoaded();
    if (d->values.remove(key) > 0) {
      d->dirty = true;
      d->pending.keys.insert(key);
    }
  }
  d->scheduleWrite(this);
  emit valueChanged(key);
  emit changed();
  NotificationCenter::defaultCenter().post(didChangeNotification(), this);
}

void UserDefaults::removeAll() {
  QStringList keys;
  {
    std::lock_guard lock(d->mutex);
    d->ensureLoaded();
    keys = d->values.keys();
    if (!keys.isEmpty()) {
      d->values.clear();
      d->dirty = true;
      d->pending.keys.clear();
      d->pending.clearAll = true;
    }
  }
  d->scheduleWrite(this);
  for (const QString& key : keys) emit valueChanged(key);
  emit changed();
  NotificationCenter::defaultCenter().post(didChangeNotification(), this);
}

QVariantMap UserDefaults::storedValues() const {
  std::lock_guard lock(d->mutex);
  d->ensureLoaded();
  return d->values;
}

// Each write reads the store first and puts only the keys changed here on top: what another
// program changed meanwhile stays, is taken into the values in use and announced (a turn of the
// event loop later). A store that cannot be read then is written with the values in use whole.
bool UserDefaults::synchronize() {
  std::lock_guard lock(d->mutex);
  d->collectOutcomes();
  if (!d->dirty && d->writing.empty()) return true;
  d->handToWriter();
  if (d->writer) d->writer->waitUntilIdle();
  d->collectOutcomes();
  return !d->dirty;
}

QString UserDefaults::lastError() const {
  std::lock_guard lock(d->mutex);
  return d->lastError;
}

bool UserDefaults::firstReadFailed() const {
  std::lock_guard lock(d->mutex);
  d->ensureLoaded();
  return d->firstReadFailed;
}

QString UserDefaults::keptAsideName() const {
  std::lock_guard lock(d->mutex);
  d->ensureLoaded();
  return d->keptAsideName;
}

bool UserDefaults::savingFails() const {
  std::lock_guard lock(d->mutex);
  return d->savingFails;
}

void UserDefaults::reload() {
  std::lock_guard lock(d->mutex);
  synchronize();
  d->loaded = false;
  d->dirty = false;
  d->pending = {};
  d->ensureLoaded();
}

void UserDefaults::reloadFromStorage() {
  QString error;
  quint64 readAt = 0;
  QVariantMap loaded;
  {
    std::lock_guard lock(d->mutex);
    d->ensureLoaded();
    loaded = d->writer->read(&error, &readAt);
  }
  takeRead(std::move(loaded), error, readAt);
}

void UserDefaults::reloadFromStorageInBackground() {
  std::lock_guard lock(d->mutex);
  if (!d->reader) {
    // Queued on the store: a read that ends after the store is gone is never taken in.
    d->reader = std::make_unique<SettingsReader>(
        *d->writer, [this](QVariantMap values, QString error, quint64 readAt) {
          QMetaObject::invokeMethod(
              this,
              [this, values = std::move(values), error = std::move(error), readAt]() mutable {
                takeRead(std::move(values), error, readAt);
              },
              Qt::QueuedConnection);
        });
  }
  d->reader->ask();
}

void UserDefaults::takeRead(QVariantMap loaded, const QString& error, quint64 readAt) {
  QVariantMap before;
  {
    std::lock_guard lock(d->mutex);
    // Outcomes first: an edit a write of ours already took in is announced once, by that write.
    d->collectOutcomes();
    d->ensureLoaded();
    // A read made before the one the values in use took in (a write's, made while this one was
    // on its way) found an older file.
    if (readAt <= d->newestRead) return;
    before = d->values;
    // Changes of ours not in the file yet (not written, or written on the writer's thread right
    // now) go on top of the file as the other program left it, key by key: writing all of ours
    // first would undo that program's edit. Our own write read back changes nothing. A write
    // under way that read the file before this edit reads it again before it takes its place.
    const Private::Changes ours = d->unwritten();
    const bool mergePending = !ours.keys.isEmpty() || ours.clearAll;
    if (!error.isEmpty()) {
      // A file another program left unreadable (kept aside by the storage) never turns every
      // setting back to its default: a history limit that fell to its default would trim the
      // history. The values in use stay and are written out again.
      d->lastError = error;
      d->newestRead = readAt;
      d->noteRead(error);
      d->dirty = true;
      d->pending.whole = true;
      d->scheduleWrite(this);
      return;
    }
    d->newestRead = readAt;
    d->noteRead(QString());
    if (mergePending) loaded = withChangesOnTop(std::move(loaded), d->values, ours);
    d->values = std::move(loaded);
    d->lastError.clear();
    d->loaded = true;
    // A file readable again after one that was not stands as it is, with our changed keys on top.
    d->pending.whole = false;
    if (d->pending.keys.isEmpty() && !d->pending.clearAll) d->dirty = false;
  }
  const QVariantMap after = storedValues();
  QStringList changedKeys;
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    if (!after.contains(it.key()) || !identical(after.value(it.key()), it.value()))
      changedKeys.append(it.key());
  for (auto it = after.cbegin(); it != after.cend(); ++it)
    if (!before.contains(it.key())) changedKeys.append(it.key());
  if (changedKeys.isEmpty()) return;
  for (const QString& key : changedKeys) emit valueChanged(key);
  emit changed();
  NotificationCenter::defaultCenter().post(didChangeNotification(), this);
}

bool UserDefaults::isCloudSyncEnabled() const {
  const QVariant v = value(kCloudSyncKey);
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  return Settings::isCloudSyncEnabled.defaultValue();
}
