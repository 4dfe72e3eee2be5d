// SPDX-License-Identifier: GPL-3.0-or-later
#include "Actions/GlobalHotkeyRegistry.h"

#include "Diagnostics/DebugLogCapture.h"
#include "Platform/GlobalHotkeys.h"

// Ties hotkey names to the identifiers the platform grabs. Identifiers, combinations, failures and
// trigger descriptions are kept by name, and actions by identifier. Platform signals carry only an
// identifier, so the handlers connected here look up its name in m_registered and ignore an
// identifier that is no longer there. registerHotkey() releases the old grab, makes sure the press
// handler is connected, then grabs; a press reaches dispatch() through a queued connection. Both
// unregister methods finish with removeEventHandler(), which acts only when the last grab is gone.
GlobalHotkeyRegistry::GlobalHotkeyRegistry(GlobalHotkeys& platform, QObject* parent)
    : QObject(parent), m_platform(platform) {
  // A desktop that answers later (a portal asking the user) says here whether a hotkey works.
  connect(&m_platform, &GlobalHotkeys::grabStatusChanged, this,
          [this](quint32 identifier, int status) {
            for (auto it = m_registered.constBegin(); it != m_registered.constEnd(); ++it)
              if (it.value() == identifier) {
                if (status != GlobalHotkeys::ok)
                  log(QStringLiteral("[AppDelegate] The desktop refused hotkey %1: %2")
                          .arg(it.key())
                          .arg(status));
                // Success erases the stored `pending`; any other status replaces it. A refused
                // hotkey stays in m_registered with its action, so a later answer for the same
                // identifier still finds its name.
                setFailure(it.key(), status == GlobalHotkeys::ok ? std::nullopt
                                                                 : std::optional<int>(status));
                // setFailure() emits a signal whose receivers may change m_registered, so the
                // iterator is not used again.
                return;
              }
          });
  connect(&m_platform, &GlobalHotkeys::combinationChanged, this,
          [this](quint32 identifier, int keyCode, qint64 modifiers) {
            const QString name = nameOf(identifier);
            if (name.isEmpty()) return;
            const QPair<int, qint64> combination{keyCode, modifiers};
            // A repeated report of the known combination ends here and emits nothing.
            if (m_combinations.value(name) == combination) return;
            log(QStringLiteral("[AppDelegate] The desktop changed hotkey %1 to %2/%3")
                    .arg(name)
                    .arg(keyCode)
                    .arg(modifiers));
            // Stored before the signals, so a receiver that asks combination() gets the new value.
            // The failure is cleared as well, because the desktop now has a combination for this
            // hotkey.
            m_combinations.insert(name, combination);
            setFailure(name, std::nullopt);
            emit combinationChangedByDesktop(name, keyCode, modifiers);
            emit registrationsChanged();
          });
  connect(&m_platform, &GlobalHotkeys::triggerDescribed, this,
          [this](quint32 identifier, const QString& description) {
            const QString name = nameOf(identifier);
            if (name.isEmpty() || m_triggerDescriptions.value(name) == description) return;
            if (description.isEmpty())
              m_triggerDescriptions.remove(name);
            else
              m_triggerDescriptions.insert(name, description);
            emit registrationsChanged();
          });
}

// A linear search through m_registered. It relies on each identifier serving one name at a time:
// hash order is arbitrary, so with a shared identifier either name could come back.
QString GlobalHotkeyRegistry::nameOf(quint32 identifier) const {
  for (auto it = m_registered.constBegin(); it != m_registered.constEnd(); ++it)
    if (it.value() == identifier) return it.key();
  return QString();
}

// The optional tells an unregistered name from a stored key code of 0, which is within the range
// registerHotkey() lets through.
std::optional<QPair<int, qint64>> GlobalHotkeyRegistry::combination(const QString& name) const {
  const auto it = m_combinations.constFind(name);
  if (it == m_combinations.constEnd()) return std::nullopt;
  return *it;
}

QString GlobalHotkeyRegistry::titleOf(const QString& name) {
  // The table is built once and holds the untranslated strings; tr() runs at each call, so the
  // title follows the translation installed at that time.
  static const QHash<QString, const char*> titles = {
      {QStringLiteral("history"), QT_TR_NOOP("Open the History Window")},
      {QStringLiteral("popup"), QT_TR_NOOP("Quick Paste")},
      {QStringLiteral("append"), QT_TR_NOOP("Append Selected Text")},
      {QStringLiteral("dynamicIsland"), QT_TR_NOOP("Reopen the Copy Preview")},
      {QStringLiteral("pasteStack"), QT_TR_NOOP("Open Paste Stack")},
      {QStringLiteral("fileShelf"), QT_TR_NOOP("Open File Shelf")},
      {QStringLiteral("screenCapture"), QT_TR_NOOP("Capture Screen Text")},
  };
  // Names count from 0 and titles from 1: "paste.3" gives 3 and so "Paste Item 4". The dot keeps
  // "pasteStack" out of this branch.
  if (name.startsWith(QLatin1String("paste.")))
    return tr("Paste Item %1").arg(name.mid(6).toInt() + 1);
  // The prefix is 15 characters long, so this shows the first eight characters after it.
  if (name.startsWith(QLatin1String("transformation.")))
    return tr("Transformation Paste %1").arg(name.mid(15, 8));
  const char* title = titles.value(name, nullptr);
  return title ? tr(title) : name;
}

// Releases straight through the platform, with no log line or signal. The platform is held by
// reference and must outlive this object.
GlobalHotkeyRegistry::~GlobalHotkeyRegistry() {
  for (auto it = m_registered.constBegin(); it != m_registered.constEnd(); ++it)
    m_platform.release(it.value());
  QObject::disconnect(m_connection);
}

void GlobalHotkeyRegistry::log(const QString& message) {
  DebugLogCapture::shared().log(DebugConfig::LogType::hotkey, message);
}

bool GlobalHotkeyRegistry::installEventHandler() {
  if (m_handlerInstalled) return true;
  if (!m_platform.isAvailable()) {
    log(QStringLiteral("[AppDelegate] Failed to install Carbon hotkey event handler: %1")
            .arg(int(GlobalHotkeys::unavailable)));
    return false;
  }
  // Queued: the action runs after the key event has been handled.
  m_connection = connect(
      &m_platform, &GlobalHotkeys::pressed, this,
      [this](quint32 identifier) { dispatch(identifier); }, Qt::QueuedConnection);
  m_handlerInstalled = true;
  return true;
}

// The early return lets callers try this after any release. Clearing the actions also drops those
// whose hotkey was released without an identifier.
void GlobalHotkeyRegistry::removeEventHandler() {
  if (!m_registered.isEmpty() || !m_handlerInstalled) return;
  QObject::disconnect(m_connection);
  m_handlerInstalled = false;
  m_actions.clear();
}

void GlobalHotkeyRegistry::registerHotkey(const QString& name, quint32 identifier,
                                          qint64 keyCode, qint64 modifiers, Action action) {
  // Must come before installEventHandler(): when `name` holds the last grab, this call disconnects
  // the handler and clears all actions. It also means that a failed registration leaves the name
  // with no grab, not with its earlier combination.
  unregisterHotkey(name);
  if (!installEventHandler()) {
    setFailure(name, int(GlobalHotkeys::unavailable));
    return;
  }
  // The starting value is the result for a combination that never reaches the platform: key code
  // 70000 is above 65535, so the grab is skipped and invalidCombination is recorded.
  int status = GlobalHotkeys::invalidCombination;
  // A value out of the stored range is refused rather than cut to fit.
  if (keyCode >= 0 && keyCode <= 0xFFFF && GlobalHotkeys::isValidCombination(int(keyCode), modifiers)) {
    m_platform.describe(identifier, name, titleOf(name));
    status = m_platform.grab(identifier, int(keyCode), modifiers);
  }
  // A pending combination is held; the desktop's later answer is its state.
  if (status == GlobalHotkeys::ok || status == GlobalHotkeys::pending) {
    // The tables are filled before any signal goes out, so receivers see the finished
    // registration. The action is kept for a pending grab too, because the desktop may allow it
    // later without another call here.
    m_registered.insert(name, identifier);
    m_combinations.insert(name, {int(keyCode), modifiers});
    m_actions.insert(identifier, std::move(action));
    // `pending` is recorded like a failure, so failure() reports the wait until grabStatusChanged
    // replaces or clears it.
    setFailure(name, status == GlobalHotkeys::ok ? std::nullopt : std::optional<int>(status));
    emit registrationsChanged();
    return;
  }
  log(QStringLiteral("[AppDelegate] Failed to register Carbon hotkey %1: %2").arg(name).arg(status));
  m_actions.remove(identifier);
  setFailure(name, status);
}

void GlobalHotkeyRegistry::setFailure(const QString& name, std::optional<int> status) {
  const auto before = m_failures.constFind(name);
  const bool had = before != m_failures.constEnd();
  // Returns when nothing changes: no entry and no status, or an entry equal to the status. `!had`
  // is tested first because `before` may be the end iterator, which must not be dereferenced. An
  // entry that goes from one status to another passes on and is signalled.
  if (had == status.has_value() && (!had || *before == *status)) return;
  if (status)
    m_failures.insert(name, *status);
  else
    m_failures.remove(name);
  emit failuresChanged();
}

std::optional<int> GlobalHotkeyRegistry::failure(const QString& name) const {
  const auto it = m_failures.constFind(name);
  if (it == m_failures.constEnd()) return std::nullopt;
  return *it;
}

QString GlobalHotkeyRegistry::failureText(int status) {
  switch (status) {
    case GlobalHotkeys::conflict:
      return tr("Another program already uses this shortcut. Choose another one.");
    case GlobalHotkeys::unknownKey:
      return tr("This keyboard has no key for this shortcut. Choose another one.");
    case GlobalHotkeys::invalidCombination:
      return tr("The stored shortcut is not valid. Record it again.");
    case GlobalHotkeys::unavailable:
      return tr("Global shortcuts are not available on this display.");
    case GlobalHotkeys::pending:
      return tr("Waiting for the desktop to allow this shortcut.");
    case GlobalHotkeys::refused:
      return tr(
          "The desktop refused this shortcut. Allow it in the desktop's "
          "shortcut settings, or choose another one.");
    // Covers a status without a text of its own by showing its number. `ok` needs no case, since
    // it is never stored as a failure.
    default:
      return tr("The shortcut could not be set up (error %1).").arg(status);
  }
}

// Callers take the name out of m_registered first, so a failed release is only logged and the
// hotkey counts as released either way.
void GlobalHotkeyRegistry::release(const QString& name, quint32 grabbed) {
  const int status = m_platform.release(grabbed);
  if (status != GlobalHotkeys::ok)
    log(QStringLiteral("[AppDelegate] Failed to unregister Carbon hotkey %1: %2")
            .arg(name)
            .arg(status));
}

void GlobalHotkeyRegistry::unregisterHotkey(const QString& name,
                                            std::optional<quint32> identifier) {
  const auto it = m_registered.constFind(name);
  if (it != m_registered.constEnd()) {
    // Copied out first, because the erase invalidates the iterator.
    const quint32 grabbed = *it;
    m_registered.erase(it);
    m_combinations.remove(name);
    m_triggerDescriptions.remove(name);
    release(name, grabbed);
    emit registrationsChanged();
  }
  // Done even when nothing was registered: a hotkey whose grab failed exists only in m_failures.
  setFailure(name, std::nullopt);
  if (identifier) m_actions.remove(*identifier);
  removeEventHandler();
}

void GlobalHotkeyRegistry::unregisterAll(const QString& prefix) {
  // The names are collected first because the loop below removes entries from the table being
  // searched.
  QList<QString> names;
  for (auto it = m_registered.constBegin(); it != m_registered.constEnd(); ++it)
    if (it.key().startsWith(prefix)) names.append(it.key());
  for (const QString& name : names) {
    m_combinations.remove(name);
    release(name, m_registered.take(name));
  }
  // One signal for the whole group, sent after all its grabs are released.
  if (!names.isEmpty()) emit registrationsChanged();
  // A second search, since names whose grab failed are not in m_registered. These are collected
  // too, as setFailure() removes entries from m_failures.
  QList<QString> failed;
  for (auto it = m_failures.constBegin(); it != m_failures.constEnd(); ++it)
    if (it.key().startsWith(prefix)) failed.append(it.key());
  for (const QString& name : failed) setFailure(name, std::nullopt);
  if (prefix == QLatin1String("paste.")) {
    // Both ends count, so this covers ten identifiers, including any whose grab was already gone.
    for (quint32 id = kFirstPasteIdentifier; id <= kLastPasteIdentifier; ++id) m_actions.remove(id);
  } else if (prefix == QLatin1String("transformation.")) {
    for (auto it = m_actions.begin(); it != m_actions.end();) {
      // There is no upper bound, so other kinds of hotkey must use identifiers below 1000 or lose
      // their actions here.
      if (it.key() >= kFirstTransformationIdentifier)
        it = m_actions.erase(it);
      else
        ++it;
    }
  }
  removeEventHandler();
}

// Counts a pending or refused hotkey too, as long as it is still in m_registered.
bool GlobalHotkeyRegistry::hasRegistered(const QString& prefix) const {
  for (auto it = m_registered.constBegin(); it != m_registered.constEnd(); ++it)
    if (it.key().startsWith(prefix)) return true;
  return false;
}

void GlobalHotkeyRegistry::dispatch(quint32 identifier) {
  const auto it = m_actions.constFind(identifier);
  // A press is queued, so its action may be gone by the time it arrives; it then does nothing.
  // Calling an empty std::function would throw, hence the second test.
  if (it == m_actions.constEnd() || !*it) return;
  // A copy: the action may change the table.
  const Action action = *it;
  action();
}
