// SPDX-License-Identifier: GPL-3.0-or-later
// Boards: named, hand-made collections of history items, and the active board's display filter.
#include <algorithm>

#include <QJsonArray>
#include <QJsonDocument>

#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "History/HistorySettingKeys.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/HistoryStore.h"
#include "Store/StoreContext.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

// Decoding is all or nothing: bytes that don't parse, a root that is no array, or one entry that
// ClipboardBoard::fromJson refuses gives nullopt. An empty array gives an empty list instead, and
// restoreClipboardBoards tells the two apart.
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

// Linear search for the first board with this id. Callers treat -1 as "no such board" and leave
// the boards as they are.
qsizetype boardIndex(const QList<ClipboardBoard>& boards, const QUuid& id) {
  for (qsizetype i = 0; i < boards.size(); ++i)
    if (boards[i].id == id) return i;
  return -1;
}

// Leaves on every board only the items `keep` accepts, each once; whether any board changed.
bool keepBoardItems(QList<ClipboardBoard>& boards, const std::function<bool(const QUuid&)>& keep) {
  bool changed = false;
  for (ClipboardBoard& board : boards) {
    // Duplicates go before the filter, so losing a duplicate alone also counts as a change: [A, B,
    // A] with a `keep` that accepts both becomes [A, B] and the result is true.
    QList<QUuid> kept = ClipboardManager::uniqueItemIDs(board.itemIDs);
    kept.removeIf([&](const QUuid& id) { return !keep(id); });
    if (kept != board.itemIDs) {
      board.itemIDs = kept;
      changed = true;
    }
  }
  return changed;
}

}  // namespace

// Keeps the first occurrence of each id and the order of those: [A, B, A, C] becomes [A, B, C].
QList<QUuid> ClipboardManager::uniqueItemIDs(const QList<QUuid>& ids) {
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

// With no active board, or an active id that matches no board, the list passes through unfiltered.
// Otherwise the result follows the board's order, not that of `items`, and ids without an item are
// left out: board [C, A, X] over items [A, B, C] gives [C, A].
ClipboardItemList ClipboardManager::itemsInActiveBoard(const ClipboardItemList& items) const {
  if (!m_activeClipboardBoardID) return items;
  const qsizetype index = boardIndex(m_clipboardBoards, *m_activeClipboardBoardID);
  if (index < 0) return items;
  QHash<QUuid, ClipboardItemPtr> byId;
  byId.reserve(items.size());
  for (const ClipboardItemPtr& item : items) byId.insert(item->id(), item);
  ClipboardItemList result;
  for (const QUuid& id : uniqueItemIDs(m_clipboardBoards[index].itemIDs)) {
    const auto it = byId.constFind(id);
    if (it != byId.constEnd()) result.append(it.value());
  }
  return result;
}

// ---- storage ------------------------------------------------------------------------------------

void ClipboardManager::restoreClipboardBoards() {
  UserDefaults& defaults = UserDefaults::standard();
  QList<ClipboardBoard> boards;
  const QVariant stored = defaults.value(HistorySettingKeys::boards);
  if (stored.isValid() && !stored.isNull()) {
    const QByteArray data = stored.toByteArray();
    // toByteArray also converts other types, a number for instance, so the stored type is checked
    // as well. A value that is neither bytes nor a string takes the unreadable path below.
    const bool isData =
        stored.typeId() == QMetaType::QByteArray || stored.typeId() == QMetaType::QString;
    std::optional<QList<ClipboardBoard>> decoded =
        isData ? decodeBoards(data) : std::optional<QList<ClipboardBoard>>();
    if (decoded) {
      for (ClipboardBoard& board : *decoded) board.itemIDs = uniqueItemIDs(board.itemIDs);
      boards = *decoded;
    } else {
      // Kept aside: the next save replaces the stored list.
      defaults.set(HistorySettingKeys::unreadableBoards, stored);
      Log::debug(LogType::clipboard, [] {
        return QStringLiteral(
            "⚠️ [Clipboard Boards] Stored boards are unreadable; kept them aside and started "
            "with none");
      });
    }
  }
  setClipboardBoards(boards);
  // The active board stays unset when no id is stored, the text is no id, or the id belongs to
  // none of the boards just restored. After an unreadable list that means no active board.
  std::optional<QUuid> active;
  if (std::optional<QString> text = defaults.stringValue(HistorySettingKeys::activeBoard))
    if (std::optional<QUuid> id = ClipboardBoard::uuidFromText(*text))
      if (boardIndex(boards, *id) >= 0) active = id;
  setActiveClipboardBoardID(active);
}

// Writes the whole of m_clipboardBoards as one value, so an edit has to go through
// setClipboardBoards before this is called.
void ClipboardManager::storeClipboardBoards() {
  QJsonArray array;
  for (const ClipboardBoard& board : m_clipboardBoards) array.append(board.toJson());
  UserDefaults::standard().set(HistorySettingKeys::boards,
                               QJsonDocument(array).toJson(QJsonDocument::Compact));
  saveActiveBoardID();
}

// ---- editing ------------------------------------------------------------------------------------

QString ClipboardManager::uniqueClipboardBoardName(
    const QString& baseName, const std::optional<QUuid>& excludedBoardId) const {
  // Names are compared in lower case. The excluded board's own name does not count as taken, so a
  // board can be renamed to its present name or to another casing of it.
  QSet<QString> taken;
  for (const ClipboardBoard& board : m_clipboardBoards)
    if (!excludedBoardId || board.id != *excludedBoardId) taken.insert(board.name.toLower());
  if (!taken.contains(baseName.toLower())) return baseName;
  // Numbering starts at 2 and takes the first gap: with "Work" and "work 2" taken, "Work" becomes
  // "Work 3". The set of taken names is finite, so the loop ends.
  for (qint64 n = 2;; ++n) {
    const QString candidate = baseName + QLatin1Char(' ') + QString::number(n);
    if (!taken.contains(candidate.toLower())) return candidate;
  }
}

// A name that is blank after trimming creates nothing and returns nullopt. A new board becomes the
// active one at once, and it is put into the list before its id is made active, so that a lookup
// of the active id finds it.
std::optional<ClipboardBoard> ClipboardManager::createClipboardBoard(const QString& name) {
  const QString trimmed = name.trimmed();
  if (trimmed.isEmpty()) return std::nullopt;
  ClipboardBoard board;
  board.id = QUuid::createUuid();
  board.name = uniqueClipboardBoardName(trimmed, std::nullopt);
  QList<ClipboardBoard> boards = m_clipboardBoards;
  boards.append(board);
  setClipboardBoards(boards);
  setActiveClipboardBoardID(board.id);
  rerunRememberedSearch();
  storeClipboardBoards();
  return board;
}

void ClipboardManager::renameClipboardBoard(const QUuid& boardId, const QString& newName) {
  const QString trimmed = newName.trimmed();
  if (trimmed.isEmpty()) return;
  const qsizetype index = boardIndex(m_clipboardBoards, boardId);
  if (index < 0) return;
  QList<ClipboardBoard> boards = m_clipboardBoards;
  boards[index].name = uniqueClipboardBoardName(trimmed, boardId);
  setClipboardBoards(boards);
  storeClipboardBoards();
  rerunRememberedSearch();
}

void ClipboardManager::deleteClipboardBoard(const QUuid& boardId) {
  QList<ClipboardBoard> boards = m_clipboardBoards;
  boards.removeIf([&](const ClipboardBoard& board) { return board.id == boardId; });
  setClipboardBoards(boards);
  // The selection is cleared before the search is run again and before the boards are stored, so
  // neither works with the id of the deleted board.
  if (m_activeClipboardBoardID == boardId) {
    setActiveClipboardBoardID(std::nullopt);
    rerunRememberedSearch();
  }
  storeClipboardBoards();
  // Runs when a different board is still active. After the active board was deleted the selection
  // is empty here, so the search is not run a second time.
  if (m_activeClipboardBoardID) rerunRememberedSearch();
}

// An id that matches no board counts as no board, which lifts the board filter. `changed` is taken
// before the setter runs, and the search is repeated just for a real change.
void ClipboardManager::setActiveClipboardBoard(const std::optional<QUuid>& boardId) {
  std::optional<QUuid> chosen;
  if (boardId && boardIndex(m_clipboardBoards, *boardId) >= 0) chosen = boardId;
  const bool changed = chosen != m_activeClipboardBoardID;
  setActiveClipboardBoardID(chosen);
  if (changed) rerunRememberedSearch();
}

void ClipboardManager::addItemsToClipboardBoard(const QList<QUuid>& itemIds,
                                                const QUuid& boardId) {
  const qsizetype index = boardIndex(m_clipboardBoards, boardId);
  if (index < 0) return;
  const QSet<QUuid> wanted(itemIds.begin(), itemIds.end());
  if (wanted.isEmpty()) return;
  const QList<QUuid>& current = m_clipboardBoards[index].itemIDs;
  const QSet<QUuid> present(current.begin(), current.end());
  QList<QUuid> collected;
  // Walking the history rather than `itemIds` drops ids that have no item and gives the new ones
  // the history's order: history [A, B, C], board [B] and a request for C, A and B make the board
  // [B, A, C].
  for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems))
    if (wanted.contains(item->id()) && !present.contains(item->id())) collected.append(item->id());
  if (collected.isEmpty()) return;
  QList<ClipboardBoard> boards = m_clipboardBoards;
  boards[index].itemIDs = uniqueItemIDs(boards[index].itemIDs + collected);
  setClipboardBoards(boards);
  storeClipboardBoards();
  rerunRememberedSearch();
}

void ClipboardManager::addItemToActiveBoard(const QUuid& itemId) {
  if (!m_activeClipboardBoardID) return;
  const qsizetype index = boardIndex(m_clipboardBoards, *m_activeClipboardBoardID);
  if (index < 0) return;
  QList<ClipboardBoard> boards = m_clipboardBoards;
  // Removing the id first turns the prepend into a move for an item already on the board: B added
  // to [A, B, C] gives [B, A, C].
  boards[index].itemIDs.removeAll(itemId);
  boards[index].itemIDs.prepend(itemId);
  setClipboardBoards(boards);
  storeClipboardBoards();
  rerunRememberedSearch();
}

// Counts the board's ids that have an item in the loaded history. An id whose item is gone may
// still stand in the board's list but adds nothing here.
int ClipboardManager::clipboardBoardItemCount(const ClipboardBoard& board) const {
  QSet<QUuid> ids;
  ids.reserve(m_clipboardItems.size());
  for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems)) ids.insert(item->id());
  int count = 0;
  for (const QUuid& id : board.itemIDs)
    if (ids.contains(id)) ++count;
  return count;
}

void ClipboardManager::removeItemsFromEveryBoard(const QSet<QUuid>& ids) {
  if (ids.isEmpty()) return;
  QList<ClipboardBoard> boards = m_clipboardBoards;
  if (!keepBoardItems(boards, [&](const QUuid& id) { return !ids.contains(id); })) return;
  setClipboardBoards(boards);
  storeClipboardBoards();
  rerunRememberedSearch();
}

void ClipboardManager::pruneClipboardBoardsAgainstHistory() {
  // Boards that hold no item have nothing to lose (most histories have none): the set of every
  // item's identifier and the store's count are not needed.
  if (std::all_of(m_clipboardBoards.cbegin(), m_clipboardBoards.cend(),
                  [](const ClipboardBoard& board) { return board.itemIDs.isEmpty(); }))
    return;
  // A history that could not be read says nothing about which items are gone.
  HistoryStore& stack = HistoryStore::shared();
  QString error;
  // The store's state is tested first, so the count query runs just on a loaded store. The number
  // itself is not used: a negative one means that the query failed, and `error` then goes into the
  // log line.
  if (!stack.isStoreLoaded() || stack.viewContext().count<StoredClipboardItem>({}, &error) < 0) {
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral(
                 "⚠️ [Clipboard Boards] History not readable; boards left unpruned: ") +
             error;
    });
    return;
  }
  QSet<QUuid> ids;
  ids.reserve(m_clipboardItems.size());
  for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems)) ids.insert(item->id());
  QList<ClipboardBoard> boards = m_clipboardBoards;
  // No search is run after pruning, unlike in removeItemsFromEveryBoard: the ids dropped here have
  // no item in m_clipboardItems, and itemsInActiveBoard skips ids without a matching item.
  if (!keepBoardItems(boards, [&](const QUuid& id) { return ids.contains(id); })) return;
  setClipboardBoards(boards);
  storeClipboardBoards();
}
