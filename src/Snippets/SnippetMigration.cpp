// SPDX-License-Identifier: GPL-3.0-or-later
#include "Snippets/SnippetMigration.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSet>

#include "Base/Clock.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Snippets/SnippetManager.h"
#include "Snippets/SnippetRecords.h"
#include "Snippets/SnippetStoreMapping.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/StoredValueCoding.h"
#include "Store/HistoryStore.h"

using DebugConfig::LogType;

namespace SnippetMigration {

namespace {

void log(const QString& message) {
  DebugLog::debug(LogType::store, [&] { return QStringLiteral("[SnippetMigration] ") + message; });
}

// A legacy list as its data; none while it is absent or not data (left as it is then).
std::optional<QByteArray> listData(const UserDefaults& defaults,
                                   const Settings::Setting<QVariant>& list) {
  const QVariant stored = list.get(defaults);
  if (stored.typeId() != QMetaType::QByteArray) return std::nullopt;
  return stored.toByteArray();
}

// One legacy list as read: absent, unreadable, or its records.
template <class Record>
struct Legacy {
  bool present = false;
  bool readable = true;
  QList<Record> records;
};

template <class Record, class Decode>
Legacy<Record> readLegacy(UserDefaults& defaults, const Settings::Setting<QVariant>& list,
                          const char* what, Decode decode) {
  Legacy<Record> legacy;
  const std::optional<QByteArray> data = listData(defaults, list);
  if (!data || data->isEmpty()) return legacy;
  legacy.present = true;
  QString error;
  if (std::optional<QList<Record>> records = decode(*data, &error)) {
    legacy.records = *records;
  } else {
    legacy.readable = false;
    log(QStringLiteral("Error decoding %1: ").arg(QLatin1String(what)) + error);
  }
  return legacy;
}

// Whether every id has a live row: a list holding the same id twice has one row for it, so the
// check is over the ids, not the number of entries.
template <class Row>
bool allLive(StoreConnection& context, const QSet<QUuid>& ids) {
  for (const QUuid& id : ids) {
    QString error;
    const std::optional<Row> row = context.fetchOne<Row>(StoredValueCoding::fromUuid(id), &error);
    if (!error.isEmpty()) {
      log(QStringLiteral("Verification error: ") + error);
      return false;
    }
    if (!row || row->isLocallyDeleted) return false;
  }
  return true;
}

void markMigrationComplete(UserDefaults& defaults) {
  Settings::SnippetMigrationToCoreDatCompleted.set(true, defaults);
  Settings::SnippetMigrationTimestamp.set(double(Clock::shared().now().toMSecsSinceEpoch()) / 1000.0,
                                          defaults);
  log(QStringLiteral("Migration marked as complete"));
}

// Takes out of the settings list `list` every entry whose row the store holds (live, or
// deleted by the user since): the store has it, sealed where it is private, so the settings
// keep no copy of its text. An entry the store lacks, or one that does not read, stays; a list
// that does not parse is left as it is. The list goes once it is empty.
template <class Row>
void dropStoredEntries(StoreConnection& context, UserDefaults& defaults,
                       const Settings::Setting<QVariant>& list) {
  const std::optional<QByteArray> data = listData(defaults, list);
  if (!data) return;
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(*data, &parseError);
  if (!data->isEmpty() && (parseError.error != QJsonParseError::NoError || !document.isArray()))
    return;
  QJsonArray kept;
  for (const QJsonValue& entry : document.array()) {
    const QUuid id(entry.toObject().value(QStringLiteral("id")).toString());
    if (!id.isNull()) {
      QString error;
      const std::optional<Row> row =
          context.fetchOne<Row>(StoredValueCoding::fromUuid(id), &error);
      if (error.isEmpty() && row) continue;
    }
    kept.append(entry);
  }
  if (kept.isEmpty()) {
    list.reset(defaults);
    log(QStringLiteral("Removed the moved list from the settings"));
  } else if (kept.size() != document.array().size()) {
    list.set(QJsonDocument(kept).toJson(QJsonDocument::Compact), defaults);
    log(QStringLiteral("Removed %1 moved entries from the settings; %2 stay")
            .arg(document.array().size() - kept.size())
            .arg(kept.size()));
  }
}

// The lists moved already (or a completed migration's) leave the settings as far as the store
// holds them.
void dropMovedLists(StoreConnection& context, UserDefaults& defaults) {
  const bool completed = Settings::SnippetMigrationToCoreDatCompleted.get(defaults);
  if (completed || Settings::SnippetMigrationFoldersMoved.get(defaults))
    dropStoredEntries<StoredSnippetFolder>(context, defaults, Settings::legacySnippetFolders);
  if (completed || Settings::SnippetMigrationSnippetsMoved.get(defaults))
    dropStoredEntries<StoredSnippet>(context, defaults, Settings::legacySnippets);
}

}  // namespace

void migrateIfNeeded(HistoryStore& stack, UserDefaults& defaults) {
  HistoryStore* stackPointer = &stack;
  UserDefaults* defaultsPointer = &defaults;
  if (Settings::SnippetMigrationToCoreDatCompleted.get(defaults)) {
    log(QStringLiteral("Migration already completed, skipping"));
    // A file an earlier release left its moved lists in loses them once the store has them.
    if (listData(defaults, Settings::legacySnippets) ||
        listData(defaults, Settings::legacySnippetFolders))
      stack.whenStoreLoaded([stackPointer, defaultsPointer] {
        dropMovedLists(stackPointer->mainConnection(), *defaultsPointer);
      });
    return;
  }
  stack.whenStoreLoaded([stackPointer, defaultsPointer] {
    performMigration(*stackPointer, *defaultsPointer);
  });
}

void performMigration(HistoryStore& stack, UserDefaults& defaults) {
  if (Settings::SnippetMigrationToCoreDatCompleted.get(defaults)) return;
  log(QStringLiteral("Starting migration from UserDefaults to the store..."));
  const bool foldersMoved = Settings::SnippetMigrationFoldersMoved.get(defaults);
  const bool snippetsMoved = Settings::SnippetMigrationSnippetsMoved.get(defaults);
  Legacy<SnippetFolder> folders;
  if (!foldersMoved)
    folders = readLegacy<SnippetFolder>(
        defaults, Settings::legacySnippetFolders, "folders",
        [](const QByteArray& d, QString* e) { return SnippetRecords::foldersFromJsonArray(d, e); });
  Legacy<Snippet> snippets;
  if (!snippetsMoved)
    snippets = readLegacy<Snippet>(defaults, Settings::legacySnippets, "snippets",
                                   [](const QByteArray& d, QString* e) {
                                     return SnippetRecords::snippetsFromJsonArray(d, e);
                                   });
  log(QStringLiteral("Found %1 snippets and %2 folders to migrate")
          .arg(snippets.records.size())
          .arg(folders.records.size()));

  StoreConnection& context = stack.mainConnection();
  if (context.hasChanges()) stack.save();
  const bool writeFolders = !foldersMoved && !folders.records.isEmpty();
  const bool writeSnippets = !snippetsMoved && !snippets.records.isEmpty();
  if (writeFolders || writeSnippets) {
    for (const SnippetFolder& folder : folders.records)
      SnippetStoreMapping::writeFolder(folder, context);
    bool written = true;
    for (const Snippet& snippet : snippets.records)
      written = SnippetStoreMapping::writeSnippet(snippet, context).has_value() && written;
    if (!written) {
      // A private snippet cannot be sealed before the content key is in: nothing moves now (none
      // is stored in the clear), and the whole move is tried again once the key has come.
      context.rollback();
      log(QStringLiteral("The content key is not available yet; the migration waits for it"));
      ConcealedContentCipher& cipher = ConcealedContentCipher::shared();
      if (cipher.isKeyPending())
        cipher.whenKeySettled(&stack, [&stack, held = QPointer<UserDefaults>(&defaults)] {
          if (held && ConcealedContentCipher::shared().hasKey()) migrateIfNeeded(stack, *held);
        });
      return;
    }
    QString error;
    if (!context.save(&error)) {
      context.rollback();
      log(QStringLiteral("❌ Migration failed: ") + error);
      return;
    }
    log(QStringLiteral("Successfully migrated %1 folders and %2 snippets")
            .arg(folders.records.size())
            .arg(snippets.records.size()));
    QSet<QUuid> folderIds;
    for (const SnippetFolder& folder : folders.records) folderIds.insert(folder.id);
    QSet<QUuid> snippetIds;
    for (const Snippet& snippet : snippets.records) snippetIds.insert(snippet.id);
    const bool foldersThere = allLive<StoredSnippetFolder>(context, folderIds);
    const bool snippetsThere = allLive<StoredSnippet>(context, snippetIds);
    log(QStringLiteral("Verification: snippets %1, folders %2")
            .arg(snippetsThere ? QStringLiteral("found") : QStringLiteral("missing"),
                 foldersThere ? QStringLiteral("found") : QStringLiteral("missing")));
    if (writeFolders && foldersThere) Settings::SnippetMigrationFoldersMoved.set(true, defaults);
    if (writeSnippets && snippetsThere) Settings::SnippetMigrationSnippetsMoved.set(true, defaults);
    if (!foldersThere || !snippetsThere)
      log(QStringLiteral("⚠️ Migration verification failed - will retry on next launch"));
  } else {
    log(QStringLiteral("No snippets or folders to migrate"));
  }

  // A list is done once moved, or when there is nothing to move; one that did not read is not.
  const auto done = [&defaults](const Settings::Setting<bool>& moved, const auto& legacy) {
    return moved.get(defaults) || !legacy.present ||
           (legacy.readable && legacy.records.isEmpty());
  };
  const bool foldersDone = done(Settings::SnippetMigrationFoldersMoved, folders);
  const bool snippetsDone = done(Settings::SnippetMigrationSnippetsMoved, snippets);
  // What is in the store leaves the settings; a list not moved yet stays whole.
  dropMovedLists(context, defaults);
  if (foldersDone && snippetsDone) {
    markMigrationComplete(defaults);
    log(QStringLiteral("Migration completed and verified successfully"));
  } else if (!folders.readable || !snippets.readable) {
    log(QStringLiteral("Data that could not be read stays in the settings; the migration stays "
                       "open"));
  }
  if (writeFolders || writeSnippets)
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(SnippetManager::kMigrationCompletedNotification), nullptr,
        {{QStringLiteral("foldersMigrated"), writeFolders}});
}

}  // namespace SnippetMigration
