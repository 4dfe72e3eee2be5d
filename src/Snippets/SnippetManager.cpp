// SPDX-License-Identifier: GPL-3.0-or-later
#include "Snippets/SnippetManager.h"

#include <algorithm>

#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Snippets/SnippetPasteboard.h"
#include "Snippets/SnippetRecords.h"
#include "Snippets/SnippetStoreMapping.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"

#include <QCoreApplication>

using DebugConfig::LogType;

namespace {
void log(LogType category, const QString& message) {
  DebugLog::debug(category, [&] { return QStringLiteral("[SnippetManager] ") + message; });
}

// Dates set here and the delay in scheduleReload come from the same shared clock.
QDateTime now() { return Clock::shared().now(); }
}  // namespace

// Takes over the stored settings first and connects to their change signal afterwards, so the
// writes made here do not come back through the handler below. Snippets and folders stay empty
// until the store reports that it is loaded.
SnippetManager::SnippetManager(HistoryStore& stack, UserDefaults& defaults, QObject* parent)
    : SnippetLibrary(parent), m_stack(stack), m_defaults(defaults) {
  setEnabled(Settings::snippetsEnabled.get(m_defaults));
  // A stored order that cannot be recognised becomes dateCreated, and that value is then written
  // back in its place.
  setSortOrder(SnippetRecords::sortOrderFromRawValue(Settings::snippetSortOrder.get(m_defaults))
                   .value_or(SnippetSortOrder::dateCreated));
  setShowTabsInHistoryView(Settings::showTabsInHistoryView.get(m_defaults));
  // Settings are written even when they held their value (a first start writes all three).
  Settings::snippetsEnabled.set(m_enabled, m_defaults);
  Settings::snippetSortOrder.set(SnippetRecords::rawValue(m_sortOrder), m_defaults);
  Settings::showTabsInHistoryView.set(m_showTabs, m_defaults);

  // The store may call back after this object is gone; the guarded pointer is null by then and the
  // callback does nothing.
  QPointer<SnippetManager> self(this);
  m_stack.whenStoreLoaded([self] {
    // `m_loaded` lets the first load happen once, which also keeps the remote-change observer from
    // being registered twice.
    if (!self || self->m_loaded) return;
    self->reload();
    self->m_loaded = true;
    self->m_remoteObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(HistoryStore::kRemoteChangeNotification), self,
        [self](const Notification&) {
          if (self) self->scheduleReload();
        });
  });
  // The settings changed elsewhere (the settings search's inline switches write the keys):
  // the library follows.
  connect(&m_defaults, &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key == Settings::snippetsEnabled.key()) {
      // The comparison ends the loop between key and member. When the key turns true elsewhere,
      // setEnabled(true) takes the value and writes the key again; if that write signals too, both
      // sides are equal and nothing more happens.
      if (const bool on = Settings::snippetsEnabled.get(m_defaults); on != m_enabled)
        setEnabled(on);
    } else if (key == Settings::showTabsInHistoryView.key()) {
      if (const bool on = Settings::showTabsInHistoryView.get(m_defaults); on != m_showTabs)
        setShowTabsInHistoryView(on);
    } else if (key == Settings::snippetSortOrder.key()) {
      const std::optional<SnippetSortOrder> order =
          SnippetRecords::sortOrderFromRawValue(Settings::snippetSortOrder.get(m_defaults));
      // An unknown stored value is ignored here, and the order in use stays, unlike at
      // construction.
      if (order && *order != m_sortOrder) setSortOrder(*order);
    }
  });
  m_migrationObserver = NotificationCenter::defaultCenter().addObserver(
      QString::fromLatin1(kMigrationCompletedNotification), this, [this](const Notification& note) {
        // Before the store is open there is nothing to read again; the callback of whenStoreLoaded
        // makes the first load.
        if (!m_stack.isStoreLoaded()) return;
        reload();
        // Has to follow reload(), because the check for an unused "General" works on the lists in
        // memory and must already see the migrated folders.
        if (note.userInfo.value(QStringLiteral("foldersMigrated")).toBool()) dropUnusedDefaultFolder();
      });
}

// The migration handler holds a plain `this`, so it must be unregistered before the object goes
// away.
SnippetManager::~SnippetManager() { NotificationCenter::defaultCenter().removeObservers(this); }

// ---- settings ----

// Each setter takes the value before it writes the key, so that the write's own change
// notification finds the library in step.
void SnippetManager::setEnabled(bool enabled) {
  const bool differs = m_enabled != enabled;
  m_enabled = enabled;
  Settings::snippetsEnabled.set(enabled, m_defaults);
  if (differs) emit changed();
}

void SnippetManager::setShowTabsInHistoryView(bool show) {
  const bool differs = m_showTabs != show;
  m_showTabs = show;
  Settings::showTabsInHistoryView.set(show, m_defaults);
  if (differs) emit changed();
}

void SnippetManager::setSortOrder(SnippetSortOrder order) {
  const bool differs = m_sortOrder != order;
  m_sortOrder = order;
  Settings::snippetSortOrder.set(SnippetRecords::rawValue(order), m_defaults);
  if (differs) emit changed();
}

QList<Snippet> SnippetManager::sortedSnippets() const {
  // Sorts a copy, so `m_snippets` keeps its own order. That order decides between equal keys and
  // is what `custom` shows unchanged.
  QList<Snippet> sorted = m_snippets;
  switch (m_sortOrder) {
    case SnippetSortOrder::lastUsed:
      std::stable_sort(sorted.begin(), sorted.end(), [](const Snippet& a, const Snippet& b) {
        return a.lastUsedAt > b.lastUsedAt;
      });
      break;
    case SnippetSortOrder::alphabetical:
      std::stable_sort(sorted.begin(), sorted.end(), [](const Snippet& a, const Snippet& b) {
        // Titles compare without regard to case or to how accents are stored, but by character
        // code and not by the rules of a language.
        return a.title.toLower().normalized(QString::NormalizationForm_C) <
               b.title.toLower().normalized(QString::NormalizationForm_C);
      });
      break;
    case SnippetSortOrder::dateCreated:
      std::stable_sort(sorted.begin(), sorted.end(), [](const Snippet& a, const Snippet& b) {
        // Newest first. reorderSnippet depends on this direction: a later date means a higher
        // place.
        return a.createdAt > b.createdAt;
      });
      break;
    case SnippetSortOrder::custom: break;
  }
  return sorted;
}

// ---- loading ----

void SnippetManager::reload() {
  // The two loads are independent: if the snippets cannot be read, their old list stays and the
  // folders are still fetched. Each successful load emits changed() itself.
  loadSnippets();
  loadFolders();
}

void SnippetManager::loadSnippets() {
  QString error;
  const std::vector<StoredSnippet> rows = m_stack.mainConnection().fetch<StoredSnippet>(
      SnippetStoreMapping::activeSnippetsRequest(), &error);
  if (!error.isEmpty()) {
    log(LogType::store, QStringLiteral("Error loading snippets: ") + error);
    return;
  }
  // The new lists are built aside and replace the old ones only after a complete fetch, so a
  // failed read leaves the library as it was shown.
  QList<Snippet> loaded;
  QSet<QUuid> locked;
  for (const StoredSnippet& row : rows) {
    loaded << SnippetStoreMapping::toSnippet(row);
    // An unreadable row stays in the list, but its id is noted so that useSnippet and
    // copySnippetToPasteboard refuse it.
    if (!SnippetStoreMapping::isReadable(row)) locked.insert(loaded.last().id);
  }
  m_snippets = loaded;
  m_locked = locked;
  // Private snippets read before the content key came are read again once it has.
  if (!m_locked.isEmpty() && ConcealedContentCipher::shared().isKeyPending() && !m_reloadOnKey) {
    // One waiting callback is enough, however many reloads run before the key arrives.
    m_reloadOnKey = true;
    ConcealedContentCipher::shared().whenKeySettled(this, [this] {
      // Cleared before the reload, so that loadSnippets can register again should the key still be
      // pending.
      m_reloadOnKey = false;
      if (m_stack.isStoreLoaded()) reload();
    });
  }
  log(LogType::store,
      QStringLiteral("Loaded %1 snippets from the store").arg(m_snippets.size()));
  emit changed();
}

void SnippetManager::loadFolders() {
  QString error;
  const std::vector<StoredSnippetFolder> rows = m_stack.mainConnection().fetch<StoredSnippetFolder>(
      SnippetStoreMapping::activeFoldersRequest(), &error);
  if (!error.isEmpty()) {
    // The folders stay as they were: a store that could not be read may well hold folders,
    // and a "General" made now would be a second one once it reads again.
    log(LogType::store, QStringLiteral("Error loading folders: ") + error);
    return;
  }
  QList<SnippetFolder> loaded;
  for (const StoredSnippetFolder& row : rows) loaded << SnippetStoreMapping::toSnippetFolder(row);
  m_folders = loaded;
  // Reached only after a fetch without error, so an empty list really means that the store holds
  // no active folder.
  if (m_folders.isEmpty()) {
    SnippetFolder general;
    // The same id on every installation: two that start empty and share a cloud database hold
    // one "General" between them, not one each.
    general.id = defaultGeneralFolderId();
    general.name = QStringLiteral("General");
    general.color = QStringLiteral("#007AFF");
    general.icon = QStringLiteral("folder");
    general.colorFillsCircle = true;
    general.createdAt = now();
    general.isExpanded = true;
    general.sortOrder = 0;
    SnippetStoreMapping::writeFolder(general, m_stack.mainConnection());
    // The folder enters the list only once it is stored. If the save fails, the list stays empty
    // and the next load tries again.
    if (save().ok) {
      m_folders = {general};
      log(LogType::store, QStringLiteral("Created default folders"));
    }
  }
  log(LogType::store, QStringLiteral("Loaded %1 folders from the store").arg(m_folders.size()));
  emit changed();
}

// dropUnusedDefaultFolder recognises the folder by this id and not by its name. With a different
// value, a "General" stored earlier would no longer be found there.
QUuid SnippetManager::defaultGeneralFolderId() {
  return QUuid(QStringLiteral("C419A057-C5FF-40CF-9D44-105B0C7D093A"));
}

void SnippetManager::dropUnusedDefaultFolder() {
  // A first load that found no folders made "General"; when the migrated folders arrive after
  // it, that folder (still empty) would stand as an extra one before them.
  const QUuid general = defaultGeneralFolderId();
  // As the sole folder it stays, even when empty. A folder that merely has the name "General"
  // under another id is not considered.
  if (m_folders.size() < 2 || !folderWithId(general)) return;
  for (const Snippet& snippet : m_snippets)
    if (snippet.folderId == general) return;
  // The loop above found no snippet in the folder, so no destination is needed.
  deleteFolder(general, std::nullopt);
  QList<SnippetFolder> rest = m_folders;
  sortFoldersBySortOrder(rest);
  if (!rest.isEmpty() && rest.first().sortOrder != 0) moveFolder(rest.first().id, 0);
}

void SnippetManager::scheduleReload() {
  // Joins a burst of remote changes into one reload. Three quick notifications raise the counter
  // to 1, 2 and 3; the callbacks holding 1 and 2 find a newer number and return, and only the
  // third reloads, one full delay after the last notification.
  const quint64 generation = ++m_reloadGeneration;
  QPointer<SnippetManager> self(this);
  Clock::shared().callAfter(kRemoteReloadDelayMs, this, [self, generation] {
    if (!self || generation != self->m_reloadGeneration) return;
    self->reload();
    log(LogType::sync, QStringLiteral("Reloaded snippets after remote change"));
  });
}

// Commits what was written to the main connection. On failure the untranslated reason goes to the
// system log, and the caller gets a translated message around the reason. Callers should change
// their lists after a successful result, since a failure rolls the connection back.
SnippetLibrary::Result SnippetManager::save() {
  StoreConnection& context = m_stack.mainConnection();
  QString error;
  QString shown;  // the reason in the user's language, where it is ours
  if (!m_stack.isStoreLoaded()) {
    error = QStringLiteral("The clipboard store is not open.");
    shown = QCoreApplication::translate("SnippetManager", "The clipboard store is not open.");
  } else if (context.save(&error)) {
    return Result::success();
  }
  // What this call wrote is dropped: the lists keep showing what the store holds.
  context.rollback();
  DebugLog::system(QStringLiteral("[SnippetManager] Save failed: ") + error);
  return Result::failure(
      QCoreApplication::translate("SnippetManager", "The snippet library could not be saved: %1")
          .arg(shown.isEmpty() ? error : shown));
}

// ---- editing ----

namespace {
// Before a write of the library: the main connection holds nothing of others (saved first), so a
// failed save of ours can drop exactly what we wrote.
bool readyToWrite(HistoryStore& stack) {
  if (!stack.isStoreLoaded()) return false;
  // Changes already pending belong to other code that shares this connection. They are saved
  // first, because the rollback in save() would discard them together with ours.
  if (stack.mainConnection().hasChanges()) stack.save();
  // Asks the connection again instead of assuming that the save worked: if something is still
  // pending, the write is refused.
  return !stack.mainConnection().hasChanges();
}
// The constant stays untranslated for the log; the macro only marks the text for translation. The
// lookup happens in notReady() at the time of use, because translators may not be installed yet
// when this constant is initialised.
const QString kNotReady =
    QString::fromUtf8(QT_TRANSLATE_NOOP("SnippetManager", "The clipboard store is not open yet."));
// The same as the user reads it.
QString notReady() {
  return QCoreApplication::translate("SnippetManager", kNotReady.toUtf8().constData());
}
}  // namespace

SnippetLibrary::Result SnippetManager::createSnippet(const Snippet& snippet) {
  // A null id could not identify the snippet later, and a known one would stand for two entries in
  // the list.
  if (snippet.id.isNull() || snippetWithId(snippet.id))
    return Result::failure(QStringLiteral("A snippet with this identifier already exists."));
  if (!readyToWrite(m_stack)) {
    DebugLog::system(QStringLiteral("[SnippetManager] Snippet not created: ") + kNotReady);
    return Result::failure(notReady());
  }
  QString refused;
  if (!SnippetStoreMapping::writeSnippet(snippet, m_stack.mainConnection(), &refused))
    return Result::failure(refused);
  const Result result = save();
  if (!result.ok) return result;
  // Memory follows the store, never the other way round. The snippet goes to the end of the
  // unsorted list; sortedSnippets() gives it its visible place.
  m_snippets.append(snippet);
  log(LogType::clipboard, QStringLiteral("Created snippet ") + DebugLog::shortId(snippet.id));
  emit changed();
  return result;
}

SnippetLibrary::Result SnippetManager::updateSnippet(const Snippet& snippet) {
  // `found` points into `m_snippets` and is written through after the save, so nothing in between
  // may replace or resize that list. The given snippet replaces the stored one as a whole, not
  // field by field.
  const auto found = std::find_if(m_snippets.begin(), m_snippets.end(),
                                  [&](const Snippet& s) { return s.id == snippet.id; });
  if (found == m_snippets.end()) {
    log(LogType::general,
        QStringLiteral("Snippet not found for update: ") + DebugLog::shortId(snippet.id));
    return Result::failure(
        QCoreApplication::translate("SnippetManager", "The snippet no longer exists."));
  }
  if (!readyToWrite(m_stack)) return Result::failure(notReady());
  QString refused;
  if (!SnippetStoreMapping::writeSnippet(snippet, m_stack.mainConnection(), &refused))
    return Result::failure(refused);
  const Result result = save();
  if (!result.ok) return result;
  *found = snippet;
  log(LogType::clipboard, QStringLiteral("Updated snippet ") + DebugLog::shortId(snippet.id));
  emit changed();
  return result;
}

void SnippetManager::moveSnippets(const QList<QUuid>& snippetIds,
                                  const std::optional<QUuid>& folderId) {
  if (!readyToWrite(m_stack)) return;
  // Changes are made on a copy that replaces the list only after the save, so a failure needs no
  // undoing in memory.
  QList<Snippet> moved = m_snippets;
  bool changedAny = false;
  for (const QUuid& id : snippetIds) {
    const auto found = std::find_if(moved.begin(), moved.end(),
                                    [&](const Snippet& s) { return s.id == id; });
    // Unknown ids and snippets already in the target folder are passed over. With three ids, one
    // of them already there, two rows are written, followed by one save and one changed().
    if (found == moved.end() || found->folderId == folderId) continue;
    found->folderId = folderId;
    if (!SnippetStoreMapping::writeSnippet(*found, m_stack.mainConnection())) {
      // All or nothing: the move waits until every snippet in it can be written.
      m_stack.mainConnection().rollback();
      return;
    }
    log(LogType::clipboard,
        QStringLiteral("Moved snippet ") + DebugLog::shortId(found->id) +
            QStringLiteral(" to folder ") +
            (folderId ? SnippetRecords::uuidString(*folderId) : QStringLiteral("All")));
    changedAny = true;
  }
  // When nothing had to move, there is neither a save nor a signal.
  if (!changedAny || !save().ok) return;
  m_snippets = moved;
  emit changed();
}

void SnippetManager::deleteSnippet(const QUuid& snippetId) {
  // Fetched before the removal below, because the log line still needs it.
  const std::optional<Snippet> snippet = snippetWithId(snippetId);
  if (readyToWrite(m_stack)) {
    QString error;
    if (SnippetStoreMapping::markSnippetDeleted(snippetId, m_stack.mainConnection(), &error))
      save();
    else
      log(LogType::store, QStringLiteral("Error deleting snippet: ") + error);
  }
  if (m_snippets.removeIf([&](const Snippet& s) { return s.id == snippetId; }) == 0) return;
  log(LogType::clipboard,
      QStringLiteral("Deleted snippet ") + (snippet ? DebugLog::shortId(snippet->id) : QString()));
  emit changed();
}

SnippetLibrary::Result SnippetManager::createFolder(const SnippetFolder& folder) {
  if (folder.id.isNull() || folderWithId(folder.id))
    return Result::failure(QStringLiteral("A folder with this identifier already exists."));
  if (!readyToWrite(m_stack)) return Result::failure(notReady());
  SnippetFolder added = folder;
  // Replaces whatever position the caller gave: with three folders present, the new one gets 3.
  added.sortOrder = int(m_folders.size());
  SnippetStoreMapping::writeFolder(added, m_stack.mainConnection());
  const Result result = save();
  if (!result.ok) return result;
  m_folders.append(added);
  log(LogType::store, QStringLiteral("Created folder: ") + DebugLog::idText(added.id));
  emit changed();
  return result;
}

// Adds only folders and snippets whose ids are not in the library; entries already present keep
// their content. All additions share one save, so a failed save adds nothing. The returned counts
// cover what was really stored.
SnippetLibrary::Added SnippetManager::addMissing(const QList<SnippetFolder>& folders,
                                                 const QList<Snippet>& snippets) {
  QSet<QUuid> knownFolders, knownSnippets;
  for (const SnippetFolder& folder : m_folders) knownFolders.insert(folder.id);
  for (const Snippet& snippet : m_snippets) knownSnippets.insert(snippet.id);
  QList<SnippetFolder> newFolders;
  for (const SnippetFolder& folder : folders) {
    if (folder.id.isNull() || knownFolders.contains(folder.id)) continue;
    // Noting the id at once also catches a repeat within the given list, so the first of two equal
    // ids wins.
    knownFolders.insert(folder.id);
    newFolders.append(folder);
    // The folder is already in `newFolders`, hence the minus one: with four folders present, the
    // first new one gets 4 + 1 - 1 = 4 and the second 5.
    newFolders.last().sortOrder = int(m_folders.size() + newFolders.size() - 1);
  }
  QList<Snippet> newSnippets;
  for (const Snippet& snippet : snippets) {
    if (snippet.id.isNull() || knownSnippets.contains(snippet.id)) continue;
    knownSnippets.insert(snippet.id);
    newSnippets.append(snippet);
  }
  // Without anything new the store is not touched and no signal is sent.
  if (newFolders.isEmpty() && newSnippets.isEmpty()) return {};
  if (!readyToWrite(m_stack)) {
    DebugLog::system(QStringLiteral("[SnippetManager] Snippets not added: ") + kNotReady);
    return {};
  }
  StoreConnection& context = m_stack.mainConnection();
  for (const SnippetFolder& folder : std::as_const(newFolders))
    SnippetStoreMapping::writeFolder(folder, context);
  // A snippet that cannot be written (a private one without the content key) is left out.
  newSnippets.removeIf([&](const Snippet& snippet) {
    return !SnippetStoreMapping::writeSnippet(snippet, context);
  });
  if (!save().ok) return {};
  m_folders += newFolders;
  m_snippets += newSnippets;
  log(LogType::store, QStringLiteral("Added %1 folders and %2 snippets")
                          .arg(newFolders.size())
                          .arg(newSnippets.size()));
  emit changed();
  return {int(newFolders.size()), int(newSnippets.size())};
}

SnippetLibrary::Result SnippetManager::updateFolder(const SnippetFolder& folder) {
  const auto found = std::find_if(m_folders.begin(), m_folders.end(),
                                  [&](const SnippetFolder& f) { return f.id == folder.id; });
  if (found == m_folders.end()) {
    log(LogType::general, QStringLiteral("Folder not found for update: ") + DebugLog::idText(folder.id));
    return Result::failure(
        QCoreApplication::translate("SnippetManager", "The folder no longer exists."));
  }
  if (!readyToWrite(m_stack)) return Result::failure(notReady());
  // Unlike createFolder, this keeps the `sortOrder` it is given and does not renumber the other
  // folders.
  SnippetStoreMapping::writeFolder(folder, m_stack.mainConnection());
  const Result result = save();
  if (!result.ok) return result;
  *found = folder;
  log(LogType::store, QStringLiteral("Updated folder: ") + DebugLog::idText(folder.id));
  emit changed();
  return result;
}

void SnippetManager::deleteFolder(const QUuid& folderId,
                                  const std::optional<QUuid>& moveSnippetsTo) {
  const std::optional<SnippetFolder> folder = folderWithId(folderId);
  if (!folder) return;
  int moved = 0;
  // Works on copies, because updateSnippet changes `m_snippets` during the loop. Each move is
  // saved and signalled separately: if the third of five fails, the first two are already in their
  // new place and the folder stays with the other three.
  for (Snippet snippet : snippetsInFolder(folderId)) {
    snippet.folderId = moveSnippetsTo;
    // A snippet that could not be moved keeps its folder: the folder then stays too, so that
    // no snippet points to a folder that is gone.
    if (!updateSnippet(snippet).ok) return;
    ++moved;
  }
  if (readyToWrite(m_stack)) {
    QString error;
    if (SnippetStoreMapping::markFolderDeleted(folderId, m_stack.mainConnection(), &error))
      save();
    else
      log(LogType::store, QStringLiteral("Error deleting folder: ") + error);
  }
  m_folders.removeIf([&](const SnippetFolder& f) { return f.id == folderId; });
  log(LogType::store, QStringLiteral("Deleted folder: %1, moved %2 snippets")
                             .arg(DebugLog::idText(folderId))
                             .arg(moved));
  emit changed();
}

void SnippetManager::moveFolder(const QUuid& folderId, int position) {
  QList<SnippetFolder> sorted = m_folders;
  sortFoldersBySortOrder(sorted);
  const auto found = std::find_if(sorted.begin(), sorted.end(),
                                  [&](const SnippetFolder& f) { return f.id == folderId; });
  if (found == sorted.end()) return;
  const int from = int(found - sorted.begin());
  // Out-of-range positions go to the nearest end: with four folders, 9 becomes 3 and -2 becomes 0.
  // The upper bound is valid because a folder was found, so the list is not empty.
  const int to = std::clamp(position, 0, int(sorted.size()) - 1);
  if (from == to) return;
  if (!readyToWrite(m_stack)) return;
  const SnippetFolder moving = sorted.takeAt(from);
  // It ends up just before the folder that stood at `to`.
  sorted.insert(to > from ? to - 1 : to, moving);
  // Every folder is numbered and written again, not just the moved one, which also closes gaps
  // left by deleted folders.
  for (int i = 0; i < sorted.size(); ++i) {
    sorted[i].sortOrder = i;
    SnippetStoreMapping::writeFolder(sorted[i], m_stack.mainConnection());
  }
  if (!save().ok) return;
  m_folders = sorted;
  log(LogType::store, QStringLiteral("Moved folder %1 to position %2").arg(DebugLog::idText(moving.id)).arg(to));
  emit changed();
}

std::optional<QUuid> SnippetManager::defaultFolderId() {
  // Goes by the exact name, so a "General" with any id counts, and the first in the list wins.
  // Without one, the rule of the base class applies.
  for (const SnippetFolder& folder : m_folders)
    if (folder.name == QLatin1String("General")) return folder.id;
  return SnippetLibrary::defaultFolderId();
}

// ---- custom order ----

void SnippetManager::reorderSnippet(const QUuid& draggedId, const QUuid& targetId) {
  // A snippet dropped on itself stays where it is, in the order shown.
  if (draggedId == targetId) return;
  // The new place is stored as a creation date, which only this order can show. The switch must
  // come first, because `placeDate` reads positions and neighbours from sortedSnippets().
  if (m_sortOrder != SnippetSortOrder::dateCreated) setSortOrder(SnippetSortOrder::dateCreated);
  const auto positionIn = [](const QList<Snippet>& list, const QUuid& id) {
    for (qsizetype i = 0; i < list.size(); ++i)
      if (list.at(i).id == id) return i;
    return qsizetype(-1);
  };
  if (positionIn(m_snippets, draggedId) < 0 || positionIn(m_snippets, targetId) < 0) return;
  if (!readyToWrite(m_stack)) return;
  // The arguments may come in either order, since msecsTo() is negative when the second is
  // earlier. Between 12:00:00 and 12:00:10 the result is 12:00:05.
  const auto midpoint = [](const QDateTime& lower, const QDateTime& upper) {
    return lower.addMSecs(lower.msecsTo(upper) / 2);
  };
  // The dragged snippet takes the target's place: moving up it lands just above the target,
  // moving down just below it. Its new date lies between the two snippets it lands between
  // (the dragged snippet itself is no neighbour); `tight` tells when they are under a second
  // apart.
  const auto placeDate = [&](bool* tight) -> std::optional<QDateTime> {
    QList<Snippet> list = sortedSnippets();
    const qsizetype f = positionIn(list, draggedId);
    const qsizetype t = positionIn(list, targetId);
    if (f < 0 || t < 0) return std::nullopt;
    const bool movingUp = t < f;
    list.removeAt(f);
    // Looked up again because removing the dragged snippet shifts what stood below it. In A, B, C,
    // D, dragging A onto C leaves B, C, D with the target at 1, so A goes between C and D.
    // Dragging D onto B leaves A, B, C, and D goes between A and B.
    const qsizetype target = positionIn(list, targetId);
    *tight = false;
    if (movingUp) {
      const QDateTime& below = list.at(target).createdAt;
      // At the top there is no upper neighbour. Taking the later of now and the target's date
      // places the snippet above even a target dated in the future.
      if (target == 0) return std::max(now(), below).addSecs(1);
      const QDateTime& above = list.at(target - 1).createdAt;
      *tight = std::abs(below.msecsTo(above)) < 1000;
      return midpoint(below, above);
    }
    const QDateTime& above = list.at(target).createdAt;
    // At the bottom no lower neighbour limits the date, so a minute below the target is enough.
    if (target == list.size() - 1) return above.addSecs(-60);
    const QDateTime& below = list.at(target + 1).createdAt;
    *tight = std::abs(below.msecsTo(above)) < 1000;
    return midpoint(below, above);
  };
  bool tight = false;
  std::optional<QDateTime> placed = placeDate(&tight);
  if (placed && tight) {
    // Halving a tiny gap again and again would end in equal dates, which the sort cannot tell
    // apart. After respacing, neighbours are at least ten seconds apart, so the second calculation
    // has room.
    respaceSnippetDates();
    placed = placeDate(&tight);
  }
  if (!placed) return;
  const QDateTime date = *placed;
  // Copied after the respacing; an earlier copy would bring the old dates back when it replaces
  // the list.
  QList<Snippet> updated = m_snippets;
  const qsizetype index = positionIn(updated, draggedId);
  if (index < 0) return;
  updated[index].createdAt = date;
  if (!SnippetStoreMapping::writeSnippet(updated.at(index), m_stack.mainConnection()) ||
      !save().ok) {
    // save() rolls back by itself, but a refused writeSnippet never gets that far. The reload is
    // needed because respaceSnippetDates may already have changed dates in memory.
    m_stack.mainConnection().rollback();
    reload();
    return;
  }
  m_snippets = updated;
  log(LogType::clipboard, QStringLiteral("Reordered snippet using date-based ordering"));
  emit changed();
}

void SnippetManager::respaceSnippetDates() {
  // A snapshot of the visible order, taken before any date changes, because the new dates are
  // derived from the positions in it.
  const QList<Snippet> list = sortedSnippets();
  const QDateTime base = now();
  for (qsizetype i = 0; i < list.size(); ++i) {
    for (Snippet& snippet : m_snippets) {
      if (snippet.id != list.at(i).id) continue;
      // The first snippet gets the current time, the next ones 10, 20, 30 seconds earlier and so
      // on, which keeps the order. The real creation dates are overwritten.
      snippet.createdAt = base.addSecs(-10 * i);
      SnippetStoreMapping::writeSnippet(snippet, m_stack.mainConnection());
    }
  }
  if (save().ok) log(LogType::clipboard, QStringLiteral("Re-spaced all snippet dates for proper ordering"));
}

// ---- use, paste and copy ----

bool SnippetManager::useSnippet(const QUuid& snippetId) {
  // Both the switch for the whole library and the one of the snippet must be on.
  // copySnippetToPasteboard checks neither.
  if (!m_enabled) return false;
  std::optional<Snippet> snippet = snippetWithId(snippetId);
  // A disabled snippet is kept but not used, from any view, menu or hotkey.
  if (!snippet || !snippet->isEnabled) return false;
  // A private snippet the content key cannot open yet has nothing to paste.
  if (m_locked.contains(snippetId)) {
    log(LogType::clipboard, QStringLiteral("A private snippet cannot be opened yet: not used"));
    return false;
  }
  // Set on a copy; updateSnippet carries it into the store and the list and emits changed(), so a
  // view sorted by last use can follow.
  snippet->lastUsedAt = now();
  // A use the store could not record still pastes: the use date is the only thing lost.
  updateSnippet(*snippet);
  const bool written = SnippetPasteboard::write(SnippetPasteboard::pasteRepresentations(*snippet));
  log(LogType::pasteboard, QStringLiteral("Pasted snippet content to pasteboard"));
  log(LogType::clipboard, QStringLiteral("Used snippet ") + DebugLog::shortId(snippet->id));
  // Tells only whether the pasteboard took the content, not whether the use date was saved.
  return written;
}

bool SnippetManager::copySnippetToPasteboard(const QUuid& snippetId) {
  const std::optional<Snippet> snippet = snippetWithId(snippetId);
  // Copying needs just a snippet that exists and can be read. It leaves `lastUsedAt` alone, so the
  // order by last use does not change.
  if (!snippet || m_locked.contains(snippetId)) return false;
  const bool written = SnippetPasteboard::write(SnippetPasteboard::copyRepresentations(*snippet));
  log(LogType::pasteboard,
      QStringLiteral("Copied snippet to pasteboard: ") + DebugLog::shortId(snippet->id));
  return written;
}
