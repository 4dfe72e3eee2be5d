// SPDX-License-Identifier: GPL-3.0-or-later
#include "Capture/IgnoredAppList.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"

namespace {

// decodeList pairs these names with its flags array by position: index 0 is copies, 1 is sound and
// 2 is preview. Changing the order here without changing the three assignments there would swap
// the stored flags.
constexpr const char* kFlagKeys[3] = {"ignoresCopies", "ignoresSound", "ignoresPreview"};

void say(const QString& line) { DebugLog::console(line); }

}  // namespace

// The names have the sense of "ignored": true means that the copies, the sound or the preview of
// this application is left out.
bool IgnoredApp::flag(Flag which) const {
  switch (which) {
    case Flag::copies:
      return ignoresCopies;
    case Flag::sound:
      return ignoresSound;
    case Flag::preview:
      return ignoresPreview;
  }
  // Only a value outside the three enumerators gets this far, and it reads as not ignored whatever
  // the fields hold.
  return false;
}

void IgnoredApp::setFlag(Flag which, bool on) {
  switch (which) {
    case Flag::copies:
      ignoresCopies = on;
      break;
    case Flag::sound:
      ignoresSound = on;
      break;
    case Flag::preview:
      ignoresPreview = on;
      break;
  }
}

// The id is written without braces and is 36 characters long, the length decodeList insists on.
// With braces it would have 38, and the next reload would refuse the whole list.
QByteArray IgnoredApp::encodeList(const QList<IgnoredApp>& apps) {
  QJsonArray array;
  for (const IgnoredApp& app : apps)
    array.append(QJsonObject{{QStringLiteral("id"), app.id.toString(QUuid::WithoutBraces).toUpper()},
                             {QStringLiteral("bundleIdentifier"), app.bundleIdentifier},
                             {QStringLiteral("name"), app.name},
                             {QStringLiteral("path"), app.path},
                             {QStringLiteral("ignoresCopies"), app.ignoresCopies},
                             {QStringLiteral("ignoresSound"), app.ignoresSound},
                             {QStringLiteral("ignoresPreview"), app.ignoresPreview}});
  return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::optional<QList<IgnoredApp>> IgnoredApp::decodeList(const QByteArray& json, bool readIds,
                                                        QString* error) {
  // Writes the reason only when the caller passed somewhere to put it. Entries already gathered in
  // `apps` are lost with the return, which is how reading stays all or nothing.
  const auto fail = [error](const QString& why) -> std::optional<QList<IgnoredApp>> {
    if (error) *error = why;
    return std::nullopt;
  };
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError) return fail(parseError.errorString());
  if (!document.isArray()) return fail(QStringLiteral("the value is not an array"));
  QList<IgnoredApp> apps;
  const QJsonArray array = document.array();
  for (qsizetype i = 0; i < array.size(); ++i) {
    if (!array.at(i).isObject()) return fail(QStringLiteral("entry %1 is not an object").arg(i));
    const QJsonObject record = array.at(i).toObject();
    // The three texts must be present as JSON strings, but an empty string passes.
    for (const char* key : {"bundleIdentifier", "name", "path"})
      if (!record.value(QLatin1String(key)).isString())
        return fail(QStringLiteral("entry %1 has no text under \"%2\"").arg(i).arg(QLatin1String(key)));
    IgnoredApp app;
    app.bundleIdentifier = record.value(QStringLiteral("bundleIdentifier")).toString();
    app.name = record.value(QStringLiteral("name")).toString();
    app.path = record.value(QStringLiteral("path")).toString();
    // A flag that is absent or null keeps the value true, so a record holding just the three texts
    // ignores copies, sound and preview alike, as the struct's own defaults do.
    bool flags[3] = {true, true, true};
    for (int f = 0; f < 3; ++f) {
      const QJsonValue value = record.value(QLatin1String(kFlagKeys[f]));
      if (value.isUndefined() || value.isNull()) continue;
      // Nothing is converted: a flag stored as the number 1 or the text "true" fails the whole
      // list.
      if (!value.isBool())
        return fail(QStringLiteral("entry %1 has no Boolean under \"%2\"").arg(i).arg(QLatin1String(kFlagKeys[f])));
      flags[f] = value.toBool();
    }
    app.ignoresCopies = flags[0];
    app.ignoresSound = flags[1];
    app.ignoresPreview = flags[2];
    const QJsonValue id = record.value(QStringLiteral("id"));
    // With `readIds` false a malformed id cannot fail the decoding; the entry then gets a random
    // id below.
    if (readIds && !id.isUndefined() && !id.isNull()) {
      const QString text = id.toString();
      app.id = QUuid::fromString(text);
      // QUuid also parses the 38-character form with braces, so the length test is what narrows
      // the accepted text to the form encodeList writes. A null UUID is refused as well.
      if (!id.isString() || text.size() != 36 || app.id.isNull())
        return fail(QStringLiteral("entry %1 has no valid \"id\"").arg(i));
    }
    // Two decodings of a record without an id give it different ids, until the list is stored
    // again.
    if (app.id.isNull()) app.id = QUuid::createUuid();
    apps.append(app);
  }
  return apps;
}

IgnoredAppList::IgnoredAppList(UserDefaults& defaults, Push push, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_push(std::move(push)) {}

QStringList IgnoredAppList::identifiers(const QList<IgnoredApp>& apps, IgnoredApp::Flag which) {
  QStringList result;
  for (const IgnoredApp& app : apps)
    if (app.flag(which)) result.append(app.bundleIdentifier);
  return result;
}

// Both members are emptied first, so after a failed read the page has no entries and the error
// alone tells why. An absent value or stored empty bytes count as an empty list, and empty sets
// are pushed.
void IgnoredAppList::reload() {
  m_loadError.clear();
  m_apps.clear();
  // Raw: a stored value that is no data is an unreadable list, which the checked read would take
  // for none.
  const std::optional<QByteArray> data = m_defaults.dataValue(Settings::ignoredApps.key());
  if (Settings::ignoredApps.isStored(m_defaults) && (!data || !data->isEmpty())) {
    // This text stands for the case where the setting is stored but yields no bytes; decodeList
    // replaces it when the bytes themselves fail.
    QString error = QStringLiteral("the stored value is not data");
    const auto decoded = data ? IgnoredApp::decodeList(*data, true, &error) : std::nullopt;
    if (decoded) {
      m_apps = *decoded;
    } else {
      say(QStringLiteral("Failed to load ignored apps: ") + error);
      // The history keeps the sets the launch gave it: an unreadable list must not switch
      // ignoring off for the applications it names.
      m_loadError = error;
      emit changed();
      return;
    }
  }
  push();
  emit changed();
}

// A duplicate returns before saveAndPush, so it causes no write, no push and no changed().
bool IgnoredAppList::add(const QString& bundleIdentifier, const QString& name,
                         const QString& path) {
  for (const IgnoredApp& app : m_apps)
    if (app.bundleIdentifier == bundleIdentifier) return false;
  IgnoredApp app;
  app.id = QUuid::createUuid();
  app.bundleIdentifier = bundleIdentifier;
  app.name = name;
  app.path = path;
  m_apps.append(app);
  saveAndPush();
  return true;
}

void IgnoredAppList::remove(const QUuid& id) {
  m_apps.removeIf([&id](const IgnoredApp& app) { return app.id == id; });
  saveAndPush();
}

void IgnoredAppList::removeAll() {
  m_apps.clear();
  saveAndPush();
}

void IgnoredAppList::setFlag(int index, IgnoredApp::Flag which, bool on) {
  if (index < 0 || index >= m_apps.size()) return;
  m_apps[index].setFlag(which, on);
  saveAndPush();
}

// The order matters. The unreadable value must be copied aside before the new list is written over
// it, and the error is cleared so that the next change does not copy the new, readable list over
// the value that was kept.
void IgnoredAppList::saveAndPush() {
  if (!m_loadError.isEmpty()) {
    if (Settings::ignoredApps.isStored(m_defaults))
      Settings::ignoredAppsUnreadable.set(m_defaults.storedValue(Settings::ignoredApps.key()),
                                          m_defaults);
    say(QStringLiteral("[SettingsView] The unreadable ignore list was kept under \"%1\"")
            .arg(Settings::ignoredAppsUnreadable.key()));
    m_loadError.clear();
  }
  // Within the table's cap (a megabyte) unless the list is of thousands of applications; a list
  // the setting refuses stays as it was stored, and says so.
  if (!Settings::ignoredApps.set(IgnoredApp::encodeList(m_apps), m_defaults))
    say(QStringLiteral("[SettingsView] The ignore list is too large to keep"));
  // Runs also when the setting refused the list, so the history follows the entries in memory.
  push();
  emit changed();
}

void IgnoredAppList::push() {
  // Calling an empty std::function would throw.
  if (!m_push) return;
  m_push(identifiers(m_apps, IgnoredApp::Flag::copies),
         identifiers(m_apps, IgnoredApp::Flag::sound),
         identifiers(m_apps, IgnoredApp::Flag::preview));
}
