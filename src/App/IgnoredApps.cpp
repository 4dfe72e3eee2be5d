#include "App/IgnoredApps.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "App/SettingsSanitizer.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "History/ClipboardManager.h"

using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace IgnoredApps {

std::optional<Lists> decode(const QByteArray& json, QString* error) {
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  const auto fail = [error](const QString& why) -> std::optional<Lists> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (parseError.error != QJsonParseError::NoError) return fail(parseError.errorString());
  if (!document.isArray()) return fail(QStringLiteral("the value is not an array"));
  Lists lists;
  const QJsonArray array = document.array();
  for (qsizetype i = 0; i < array.size(); ++i) {
    if (!array.at(i).isObject()) return fail(QStringLiteral("entry %1 is not an object").arg(i));
    const QJsonObject record = array.at(i).toObject();
    for (const char* key : {"bundleIdentifier", "name", "path"})
      if (!record.value(QLatin1String(key)).isString())
        return fail(QStringLiteral("entry %1 has no text under \"%2\"").arg(i).arg(QLatin1String(key)));
    bool flags[3] = {true, true, true};
    const char* flagKeys[3] = {"ignoresCopies", "ignoresSound", "ignoresPreview"};
    for (int f = 0; f < 3; ++f) {
      const QJsonValue value = record.value(QLatin1String(flagKeys[f]));
      if (value.isUndefined() || value.isNull()) continue;
      if (!value.isBool())
        return fail(QStringLiteral("entry %1 has no Boolean under \"%2\"").arg(i).arg(QLatin1String(flagKeys[f])));
      flags[f] = value.toBool();
    }
    const QString identifier = record.value(QStringLiteral("bundleIdentifier")).toString();
    if (flags[0]) lists.copies.append(identifier);
    if (flags[1]) lists.sounds.append(identifier);
    if (flags[2]) lists.previews.append(identifier);
    ++lists.count;
  }
  return lists;
}

void load(UserDefaults& defaults, ClipboardManager* manager) {
  if (!manager) {
    Log::debug(LogType::clipboard,
               "[AppDelegate] ⚠️ Cannot load ignored apps - ClipboardManager is nil");
    return;
  }
  const std::optional<QByteArray> data = defaults.dataValue(QStringLiteral("ignoredApps"));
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
  manager->updateIgnoredApps(lists->copies, lists->sounds, lists->previews);
  Log::debug(LogType::clipboard, [&] {
    return QStringLiteral("[AppDelegate] ✅ Loaded %1 ignored apps: copies=%2, sound=%3, preview=%4")
        .arg(lists->count)
        .arg(SettingsSanitizer::describe(lists->copies), SettingsSanitizer::describe(lists->sounds),
             SettingsSanitizer::describe(lists->previews));
  });
}

}  // namespace IgnoredApps
