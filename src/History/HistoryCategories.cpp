// SPDX-License-Identifier: GPL-3.0-or-later
// Category assignment, custom tags, the category filter and the source lists of the history; the
// boards, their storage and the active board's display filter.
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <atomic>
#include <memory>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Categories/Category.h"
#include "Categories/CategoryManager.h"
#include "Diagnostics/DebugLog.h"
#include "History/HistoryBoardState.h"
#include "History/HistoryCategories.h"
#include "History/HistoryChangeNotifier.h"
#include "History/HistoryDisplay.h"
#include "History/HistoryItemList.h"
#include "History/HistorySaveQueue.h"
#include "Platform/AppDirectory.h"
#include "Search/SearchToken.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/HistoryStore.h"
#include "Store/StoreConnection.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

using DebugLog::idText;

// How long a tag change waits for its row write on the save queue.
constexpr int kCustomTagWriteWaitMs = 1000;

// Stable sort by lower-case form, plain string order without locale rules.
template <class T, class Key>
void sortCaseInsensitive(QList<T>& list, Key key) {
  std::stable_sort(list.begin(), list.end(),
                   [&](const T& a, const T& b) { return key(a).toLower() < key(b).toLower(); });
}

// Every word's first character upper-case, the others lower-case.
QString capitalized(const QString& text) {
  QString result = text.toLower();
  bool start = true;
  for (qsizetype i = 0; i < result.size(); ++i) {
    const QChar c = result.at(i);
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r') {
      start = true;
    } else if (start) {
      result[i] = c.toUpper();
      start = false;
    }
  }
  return result;
}

}  // namespace

void HistoryCategories::assignCategory(const std::optional<QUuid>& categoryId,
                                      const ClipboardItemPtr& item) {
  const int index = item ? m_list.indexOfItem(item->id()) : -1;
  if (index < 0) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("[ClipboardManager] Could not find item to assign category");
    });
    return;
  }
  const ClipboardItemPtr& entry = m_list.clipboardItems().at(index);
  entry->setCategoryId(categoryId);
  if (entry->isPinned())
    m_saves.savePinnedItems();
  else
    m_saves.saveUnpinnedItems();
  m_display.redisplayLastSearch();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[ClipboardManager] Assigned category ") +
           (categoryId ? categoryId->toString(QUuid::WithoutBraces).toUpper()
                       : QStringLiteral("none")) +
           QStringLiteral(" to item");
  });
}

void HistoryCategories::updateCustomTag(const std::optional<QString>& tag,
                                       const ClipboardItemPtr& item) {
  const int index = item ? m_list.indexOfItem(item->id()) : -1;
  if (index < 0) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("[ClipboardManager] Could not find item to update custom tag");
    });
    return;
  }
  const ClipboardItemPtr entry = m_list.clipboardItems().at(index);
  const std::optional<QString> normalized = ClipboardItemRowMapping::encodeTags(tag);
  if (normalized == entry->customTag()) return;
  m_changes.historyChanged();
  entry->setCustomTag(normalized);
  if (!persistCustomTag(normalized, entry->id())) {
    if (entry->isPinned())
      m_saves.savePinnedItems();
    else
      m_saves.saveUnpinnedItems();
  }
  m_display.redisplayLastSearch();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[ClipboardManager] Updated custom tag for item ") + idText(entry->id());
  });
}

bool HistoryCategories::persistCustomTag(const std::optional<QString>& tag, const QUuid& itemId) {
  // The row is written on the save queue, in turn with the saves of the same item: written
  // here on the main thread, a save running meanwhile could put the row it read before back
  // over the tag, or the tag's write put an older row back over that save. The caller needs
  // the answer, so the write is waited for, but only so long: past that the whole group is
  // saved as after a failure (the tag write still lands, with the same tag).
  auto lacksTags = std::make_shared<std::atomic<bool>>(false);
  const HistorySaveQueue::StoredRowResult result = m_saves.updateStoredRowAndWait(
      itemId,
      [tag, lacksTags](StoredClipboardItem& row) {
        if (ClipboardItemRowMapping::tagsMatch(tag, row)) return false;
        if (!ClipboardItemRowMapping::entityHasTags()) {
          lacksTags->store(true);
          return false;
        }
        ClipboardItemRowMapping::writeTags(tag, row);
        return true;
      },
      QStringLiteral("ClipboardManager.customTag"), kCustomTagWriteWaitMs);
  switch (result.outcome) {
    case HistorySaveQueue::StoredRowUpdate::written:
      return true;
    case HistorySaveQueue::StoredRowUpdate::unchanged:
      return !lacksTags->load();
    case HistorySaveQueue::StoredRowUpdate::failed:
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("❌ [ClipboardManager] Failed to persist custom tag for item ") +
               idText(itemId) + QStringLiteral(": ") + result.error;
      });
      return false;
    case HistorySaveQueue::StoredRowUpdate::notWritten:
    case HistorySaveQueue::StoredRowUpdate::noRow:
      break;
  }
  return false;
}

std::optional<Category> HistoryCategories::categoryForItem(const ClipboardItemPtr& item) const {
  if (!item) return std::nullopt;
  if (item->categoryId()) return CategoryManager::shared().findCategory(*item->categoryId());
  return CategoryManager::shared().smartCategoryForItem(*item);
}

void HistoryCategories::setCategoryFilter(const std::optional<QUuid>& categoryId) {
  m_state.setSelectedCategoryFilter(categoryId);
  m_display.redisplayLastSearch();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[ClipboardManager] Set category filter to: ") +
           (categoryId ? idText(*categoryId) : QStringLiteral("none"));
  });
}

void HistoryCategories::clearCategoryFilter() {
  m_state.setSelectedCategoryFilter(std::nullopt);
  m_display.redisplayLastSearch();
  Log::debug(LogType::clipboard,
             [] { return QStringLiteral("[ClipboardManager] Cleared category filter"); });
}

namespace {

// The distinct names of one field of the history's items, in the order of their first item.
// Rows share one copy of each name, and neighbours mostly have the same one: the name just seen
// is recognised without a look into the set.
class DistinctNames {
 public:
  void add(const std::optional<QString>& name) {
    if (!name || name->isEmpty() || name->constData() == m_last) return;
    m_last = name->constData();
    if (m_seen.contains(*name)) return;
    m_seen.insert(*name);
    names.append(*name);
  }
  QStringList names;

 private:
  QSet<QString> m_seen;
  const QChar* m_last = nullptr;
};

}  // namespace

const HistoryCategories::SourceNames& HistoryCategories::sourceNames() const {
  if (m_sourceNames.generation == m_list.clipboardItemsGeneration()) return m_sourceNames;
  DistinctNames apps, devices;
  for (const ClipboardItemPtr& item : std::as_const(m_list.clipboardItems())) {
    apps.add(item->sourceAppBundleIdentifier());
    devices.add(item->sourceDevice());
  }
  m_sourceNames = SourceNames{m_list.clipboardItemsGeneration(), std::move(apps.names),
                              std::move(devices.names)};
  return m_sourceNames;
}

void HistoryCategories::adoptSourceNames(quint64 generation, QStringList apps,
                                         QStringList devices) {
  if (generation != m_list.clipboardItemsGeneration() || m_sourceNames.generation == generation)
    return;
  m_sourceNames = SourceNames{generation, std::move(apps), std::move(devices)};
}

QList<AppInfo> HistoryCategories::availableSourceApps() const {
  QList<AppInfo> apps;
  for (const QString& bundle : sourceNames().apps)
    apps.append(AppInfo{bundle, applicationDisplayName(bundle)});
  sortCaseInsensitive(apps, [](const AppInfo& app) { return app.name; });
  return apps;
}

QStringList HistoryCategories::availableSourceDevices() const {
  QStringList devices = sourceNames().devices;
  sortCaseInsensitive(devices, [](const QString& name) { return name; });
  return devices;
}

QString HistoryCategories::applicationDisplayName(const QString& bundleIdentifier) {
  // The application directory gives its name; the file name of its entry comes next.
  if (!bundleIdentifier.isEmpty()) {
    if (std::optional<AppDirectory::Application> app =
            AppDirectory::shared().findById(bundleIdentifier)) {
      if (!app->localizedName.isEmpty()) return app->localizedName;
      if (!app->name.isEmpty()) return app->name;
      if (!app->fileName.isEmpty()) return app->fileName;
    }
  }
  const QString last = bundleIdentifier.split(u'.').constLast();
  if (!last.isEmpty()) return capitalized(last);
  return bundleIdentifier;
}

// ---- boards: named, hand-made collections of history items ------------------------------------

namespace {

std::optional<QList<ClipboardBoard>> decodeBoards(const QByteArray& data) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(data, &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  QList<ClipboardBoard> boards;
  for (const QJsonValue& value : document.array()) {
    std::optional<ClipboardBoard> board = ClipboardBoard::fromJson(value);
    if (!board) return std::nullopt;
    boards.append(*board);
  }
  return boards;
}

qsizetype boardIndex(const QList<ClipboardBoard>& boards, const QUuid& id) {
  for (qsizetype i = 0; i < boards.size(); ++i)
    if (boards[i].id == id) return i;
  return -1;
}

// Leaves on every board only the items `keep` accepts, each once; whether any board changed.
bool keepBoardItems(QList<ClipboardBoard>& boards, const std::function<bool(const QUuid&)>& keep) {
  bool changed = false;
  for (ClipboardBoard& board : boards) {
    QList<QUuid> kept = HistoryCategories::uniqueItemIDs(board.itemIDs);
    kept.removeIf([&](const QUuid& id) { return !keep(id); });
    if (kept != board.itemIDs) {
      board.itemIDs = kept;
      changed = true;
    }
  }
  return changed;
}

}  // namespace

QList<QUuid> HistoryCategories::uniqueItemIDs(const QList<QUuid>& ids) {
  QList<QUuid> result;
  QSet<QUuid> seen;
  result.reserve(ids.size());
  for (const QUuid& id : ids) {
    if (seen.contains(id)) continue;
    seen.insert(id);
    result.append(id);
  }
  return result;
}

ClipboardItemList HistoryCategories::itemsInActiveBoard(const ClipboardItemList& items) const {
  return itemsInActiveBoard(m_state, items);
}

ClipboardItemList HistoryCategories::itemsInActiveBoard(const HistoryBoardState& state,
                                                        const ClipboardItemList& items) {
  if (!state.activeClipboardBoardID()) return items;
  const qsizetype index = boardIndex(state.clipboardBoards(), *state.activeClipboardBoardID());
  if (index < 0) return items;
  QHash<QUuid, ClipboardItemPtr> byId;
  byId.reserve(items.size());
  for (const ClipboardItemPtr& item : items) byId.insert(item->id(), item);
  ClipboardItemList result;
  for (const QUuid& id : uniqueItemIDs(state.clipboardBoards()[index].itemIDs)) {
    const auto it = byId.constFind(id);
    if (it != byId.constEnd()) result.append(it.value());
  }
  return result;
}

// ---- storage ------------------------------------------------------------------------------------

void HistoryCategories::loadClipboardBoards() {
  UserDefaults& defaults = UserDefaults::standard();
  QList<ClipboardBoard> boards;
  // Raw: the list reads from bytes or text, and one of any other kind is set aside as it is.
  const QVariant stored = defaults.value(Settings::historyBoards.key());
  if (stored.isValid() && !stored.isNull()) {
    const QByteArray data = stored.toByteArray();
    const bool isData =
        stored.typeId() == QMetaType::QByteArray || stored.typeId() == QMetaType::QString;
    std::optional<QList<ClipboardBoard>> decoded =
        isData ? decodeBoards(data) : std::optional<QList<ClipboardBoard>>();
    if (decoded) {
      for (ClipboardBoard& board : *decoded) board.itemIDs = uniqueItemIDs(board.itemIDs);
      boards = *decoded;
    } else {
      // Kept aside: the next save replaces the stored list.
      Settings::historyBoardsUnreadable.set(stored, defaults);
      Log::debug(LogType::clipboard, [] {
        return QStringLiteral(
            "⚠️ [Clipboard Boards] Stored boards are unreadable; kept them aside and started "
            "with none");
      });
    }
  }
  m_state.setClipboardBoards(boards);
  std::optional<QUuid> active;
  if (const QString text = Settings::historyActiveBoard.get(defaults); !text.isEmpty())
    if (std::optional<QUuid> id = ClipboardBoard::uuidFromText(text))
      if (boardIndex(boards, *id) >= 0) active = id;
  m_state.setActiveClipboardBoardID(active);
}

void HistoryCategories::saveClipboardBoards() {
  QJsonArray array;
  for (const ClipboardBoard& board : m_state.clipboardBoards()) array.append(board.toJson());
  Settings::historyBoards.set(QJsonDocument(array).toJson(QJsonDocument::Compact));
  saveActiveBoardID();
}

void HistoryCategories::saveActiveBoardID() {
  if (const std::optional<QUuid> active = m_state.activeClipboardBoardID())
    Settings::historyActiveBoard.set(ClipboardBoard::uuidText(*active));
  else
    Settings::historyActiveBoard.reset();
}

// ---- editing ------------------------------------------------------------------------------------

QString HistoryCategories::uniqueClipboardBoardName(
    const QString& baseName, const std::optional<QUuid>& excludedBoardId) const {
  QSet<QString> taken;
  for (const ClipboardBoard& board : m_state.clipboardBoards())
    if (!excludedBoardId || board.id != *excludedBoardId) taken.insert(board.name.toLower());
  if (!taken.contains(baseName.toLower())) return baseName;
  for (qint64 n = 2;; ++n) {
    const QString candidate = baseName + QLatin1Char(' ') + QString::number(n);
    if (!taken.contains(candidate.toLower())) return candidate;
  }
}

std::optional<ClipboardBoard> HistoryCategories::createClipboardBoard(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  ClipboardBoard board;
  board.id = QUuid::createUuid();
  board.name = uniqueClipboardBoardName(trimmed, std::nullopt);
  QList<ClipboardBoard> boards = m_state.clipboardBoards();
  boards.append(board);
  m_state.setClipboardBoards(boards);
  m_state.setActiveClipboardBoardID(board.id);
  m_display.refreshDisplayItems();
  saveClipboardBoards();
  return board;
}

void HistoryCategories::renameClipboardBoard(const QUuid& boardId, const QString& newName) {
  const QString trimmed = newName.trimmed();
  if (trimmed.isEmpty()) return;
  const qsizetype index = boardIndex(m_state.clipboardBoards(), boardId);
  if (index < 0) return;
  QList<ClipboardBoard> boards = m_state.clipboardBoards();
  boards[index].name = uniqueClipboardBoardName(trimmed, boardId);
  m_state.setClipboardBoards(boards);
  saveClipboardBoards();
  m_display.refreshDisplayItems();
}

void HistoryCategories::deleteClipboardBoard(const QUuid& boardId) {
  QList<ClipboardBoard> boards = m_state.clipboardBoards();
  boards.removeIf([&](const ClipboardBoard& board) { return board.id == boardId; });
  m_state.setClipboardBoards(boards);
  if (m_state.activeClipboardBoardID() == boardId) {
    m_state.setActiveClipboardBoardID(std::nullopt);
    m_display.refreshDisplayItems();
  }
  saveClipboardBoards();
  if (m_state.activeClipboardBoardID()) m_display.refreshDisplayItems();
}

void HistoryCategories::setActiveClipboardBoard(const std::optional<QUuid>& boardId) {
  std::optional<QUuid> chosen;
  if (boardId && boardIndex(m_state.clipboardBoards(), *boardId) >= 0) chosen = boardId;
  const bool changed = chosen != m_state.activeClipboardBoardID();
  m_state.setActiveClipboardBoardID(chosen);
  if (changed) m_display.refreshDisplayItems();
}

void HistoryCategories::addItemsToClipboardBoard(const QList<QUuid>& itemIds,
                                                const QUuid& boardId) {
  const qsizetype index = boardIndex(m_state.clipboardBoards(), boardId);
  if (index < 0) return;
  const QSet<QUuid> wanted(itemIds.begin(), itemIds.end());
  if (wanted.isEmpty()) return;
  const QList<QUuid>& current = m_state.clipboardBoards()[index].itemIDs;
  const QSet<QUuid> present(current.begin(), current.end());
  QList<QUuid> collected;
  for (const ClipboardItemPtr& item : std::as_const(m_list.clipboardItems()))
    if (wanted.contains(item->id()) && !present.contains(item->id())) collected.append(item->id());
  if (collected.isEmpty()) return;
  QList<ClipboardBoard> boards = m_state.clipboardBoards();
  boards[index].itemIDs = uniqueItemIDs(boards[index].itemIDs + collected);
  m_state.setClipboardBoards(boards);
  saveClipboardBoards();
  m_display.refreshDisplayItems();
}

void HistoryCategories::addItemToActiveBoard(const QUuid& itemId) {
  if (!m_state.activeClipboardBoardID()) return;
  const qsizetype index =
      boardIndex(m_state.clipboardBoards(), *m_state.activeClipboardBoardID());
  if (index < 0) return;
  QList<ClipboardBoard> boards = m_state.clipboardBoards();
  boards[index].itemIDs.removeAll(itemId);
  boards[index].itemIDs.prepend(itemId);
  m_state.setClipboardBoards(boards);
  saveClipboardBoards();
  m_display.refreshDisplayItems();
}

int HistoryCategories::clipboardBoardItemCount(const ClipboardBoard& board) const {
  QSet<QUuid> ids;
  ids.reserve(m_list.clipboardItems().size());
  for (const ClipboardItemPtr& item : std::as_const(m_list.clipboardItems()))
    ids.insert(item->id());
  int count = 0;
  for (const QUuid& id : board.itemIDs)
    if (ids.contains(id)) ++count;
  return count;
}

const QList<ClipboardBoard>& HistoryCategories::clipboardBoards() const {
  return m_state.clipboardBoards();
}

void HistoryCategories::restoreClipboardBoards(const QList<ClipboardBoard>& boards) {
  m_state.setClipboardBoards(boards);
  saveClipboardBoards();
  m_display.refreshDisplayItems();
}

void HistoryCategories::removeItemsFromAllBoards(const QSet<QUuid>& ids) {
  if (ids.isEmpty()) return;
  QList<ClipboardBoard> boards = m_state.clipboardBoards();
  if (!keepBoardItems(boards, [&](const QUuid& id) { return !ids.contains(id); })) return;
  m_state.setClipboardBoards(boards);
  saveClipboardBoards();
  m_display.refreshDisplayItems();
}

void HistoryCategories::pruneClipboardBoards() {
  // Boards that hold no item have nothing to lose (most histories have none): the set of every
  // item's identifier and the store's count are not needed.
  if (std::all_of(m_state.clipboardBoards().cbegin(), m_state.clipboardBoards().cend(),
                  [](const ClipboardBoard& board) { return board.itemIDs.isEmpty(); }))
    return;
  // A history that could not be read says nothing about which items are gone.
  HistoryStore& stack = HistoryStore::shared();
  QString error;
  if (!stack.isStoreLoaded() || stack.mainConnection().count<StoredClipboardItem>({}, &error) < 0) {
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral(
                 "⚠️ [Clipboard Boards] History not readable; boards left unpruned: ") +
             error;
    });
    return;
  }
  QSet<QUuid> ids;
  ids.reserve(m_list.clipboardItems().size());
  for (const ClipboardItemPtr& item : std::as_const(m_list.clipboardItems()))
    ids.insert(item->id());
  QList<ClipboardBoard> boards = m_state.clipboardBoards();
  if (!keepBoardItems(boards, [&](const QUuid& id) { return ids.contains(id); })) return;
  m_state.setClipboardBoards(boards);
  saveClipboardBoards();
}
