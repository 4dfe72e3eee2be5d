// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/IgnoredApps.h"

#include "Base/Settings.h"
#include "Capture/IgnoredAppList.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace IgnoredApps {

// Turns the stored ignored-application setting into three identifier lists and hands them over in
// one step. The raw bytes are decoded into records, the records are sorted by flag into lists, and
// the caller's push callback receives all three together. Each failure returns before that push,
// so a partly read setting never reaches the receiver.
std::optional<Lists> decode(const QByteArray& json, QString* error) {
  const std::optional<QList<IgnoredApp>> apps = IgnoredApp::decodeList(json, false, error);
  // Tests the optional, not the list inside it: a list that decodes with no records continues with
  // a count of 0.
  if (!apps) return std::nullopt;
  Lists lists;
  lists.count = int(apps->size());
  lists.copies = IgnoredAppList::identifiers(*apps, IgnoredApp::Flag::copies);
  lists.sounds = IgnoredAppList::identifiers(*apps, IgnoredApp::Flag::sound);
  lists.previews = IgnoredAppList::identifiers(*apps, IgnoredApp::Flag::preview);
  return lists;
}

void load(UserDefaults& defaults, const IgnoredAppList::Push& push) {
  if (!push) {
    Log::debug(LogType::clipboard,
               "[AppDelegate] ⚠️ Cannot load ignored apps - ClipboardManager is missing");
    return;
  }
  // Raw: a stored value that is no data is an unreadable list, which the checked read would take
  // for none.
  const std::optional<QByteArray> data = defaults.dataValue(Settings::ignoredApps.key());
  if (!data) {
    Log::debug(LogType::clipboard, "[AppDelegate] ℹ️ No ignored apps found in UserDefaults");
    return;
  }
  QString error;
  const std::optional<Lists> lists = decode(*data, &error);
  if (!lists) {
    Log::debug(LogType::clipboard, [&] {
      return QStringLiteral("[AppDelegate] ❌ Failed to load ignored apps: ") + error;
    });
    return;
  }
  // Unlike a missing setting, a decoded list without records does get here and pushes three empty
  // lists.
  push(lists->copies, lists->sounds, lists->previews);
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[AppDelegate] ✅ Loaded %1 ignored apps: copies=%2, sound=%3, preview=%4")
        .arg(lists->count)
        .arg(lists->copies.size())
        .arg(lists->sounds.size())
        .arg(lists->previews.size());
  });
}

}  // namespace IgnoredApps
