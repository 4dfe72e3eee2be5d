// SPDX-License-Identifier: GPL-3.0-or-later
// Category assignment, custom tags, the category filter and the source lists of the history.
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <memory>

#include "Categories/Category.h"
#include "Categories/CategoryManager.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"
#include "History/HistorySavePipeline.h"
#include "Platform/AppDirectory.h"
#include "Search/SearchToken.h"
#include "Store/ClipboardItemRowMapping.h"
#include "Store/HistoryStore.h"
#include "Store/StoreContext.h"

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

void ClipboardManager::assignCategory(const std::optional<QUuid>& categoryId,
                                      const ClipboardItemPtr& item) {
  const int index = item ? indexOfItem(item->id()) : -1;
  if (index < 0) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("[ClipboardManager] Could not find item to assign category");
    });
    return;
  }
  const ClipboardItemPtr& entry = m_clipboardItems.at(index);
  entry->setCategoryId(categoryId);
  if (entry->isPinned())
    m_saves->savePinnedItems();
  else
    m_saves->saveUnpinnedItems();
  redisplayLastSearch();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[ClipboardManager] Assigned category ") +
           (categoryId ? categoryId->toString(QUuid::WithoutBraces).toUpper()
                       : QStringLiteral("nil")) +
           QStringLiteral(" to item");
  });
}

void ClipboardManager::updateCustomTag(const std::optional<QString>& tag,
                                       const ClipboardItemPtr& item) {
  const int index = item ? indexOfItem(item->id()) : -1;
  if (index < 0) {
    Log::debug(LogType::clipboard, [] {
      return QStringLiteral("[ClipboardManager] Could not find item to update custom tag");
    });
    return;
  }
  const ClipboardItemPtr entry = m_clipboardItems.at(index);
  const std::optional<QString> normalized = ClipboardItemRowMapping::encodeTags(tag);
  if (normalized == entry->customTag()) return;
  emit objectWillChange();
  entry->setCustomTag(normalized);
  if (!persistCustomTag(normalized, entry->id())) {
    if (entry->isPinned())
      m_saves->savePinnedItems();
    else
      m_saves->saveUnpinnedItems();
  }
  redisplayLastSearch();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[ClipboardManager] Updated custom tag for item ") + idText(entry->id());
  });
}

bool ClipboardManager::persistCustomTag(const std::optional<QString>& tag, const QUuid& itemId) {
  // The row is written on the save queue, in turn with the saves of the same item: written
  // here on the main thread, a save running meanwhile could put the row it read before back
  // over the tag, or the tag's write put an older row back over that save. The caller needs
  // the answer, so the write is waited for, but only so long: past that the whole group is
  // saved as after a failure (the tag write still lands, with the same tag).
  auto lacksTags = std::make_shared<std::atomic<bool>>(false);
  const HistorySavePipeline::StoredRowResult result = m_saves->updateStoredRowAndWait(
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
    case HistorySavePipeline::StoredRowUpdate::written:
      return true;
    case HistorySavePipeline::StoredRowUpdate::unchanged:
      return !lacksTags->load();
    case HistorySavePipeline::StoredRowUpdate::failed:
      Log::debug(LogType::clipboard, [&] {
        return QStringLiteral("❌ [ClipboardManager] Failed to persist custom tag for item ") +
               idText(itemId) + QStringLiteral(": ") + result.error;
      });
      return false;
    case HistorySavePipeline::StoredRowUpdate::notWritten:
    case HistorySavePipeline::StoredRowUpdate::noRow:
      break;
  }
  return false;
}

std::optional<Category> ClipboardManager::categoryForItem(const ClipboardItemPtr& item) const {
  if (!item) return std::nullopt;
  if (item->categoryId()) return categoryManager().findCategory(*item->categoryId());
  return categoryManager().smartCategoryForItem(*item);
}

void ClipboardManager::setCategoryFilter(const std::optional<QUuid>& categoryId) {
  setSelectedCategoryFilter(categoryId);
  redisplayLastSearch();
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[ClipboardManager] Set category filter to: ") +
           (categoryId ? idText(*categoryId) : QStringLiteral("nil"));
  });
}

void ClipboardManager::clearCategoryFilter() {
  setSelectedCategoryFilter(std::nullopt);
  redisplayLastSearch();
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

const ClipboardManager::SourceNames& ClipboardManager::sourceNames() const {
  if (m_sourceNames.generation == m_clipboardItemsGeneration) return m_sourceNames;
  DistinctNames apps, devices;
  for (const ClipboardItemPtr& item : std::as_const(m_clipboardItems)) {
    apps.add(item->sourceAppBundleIdentifier());
    devices.add(item->sourceDevice());
  }
  m_sourceNames = SourceNames{m_clipboardItemsGeneration, std::move(apps.names),
                              std::move(devices.names)};
  return m_sourceNames;
}

QList<AppInfo> ClipboardManager::availableSourceApps() const {
  QList<AppInfo> apps;
  for (const QString& bundle : sourceNames().apps)
    apps.append(AppInfo{bundle, applicationDisplayName(bundle)});
  sortCaseInsensitive(apps, [](const AppInfo& app) { return app.name; });
  return apps;
}

QStringList ClipboardManager::availableSourceDevices() const {
  QStringList devices = sourceNames().devices;
  sortCaseInsensitive(devices, [](const QString& name) { return name; });
  return devices;
}

QString ClipboardManager::applicationDisplayName(const QString& bundleIdentifier) {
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
