// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/QuickPaste/QuickPasteFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>

#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"

namespace QuickPasteFolders {

namespace {

// Lists a folder's entries newest first and keeps the user's choice of folders. listFolder and
// listVault share one listing routine and differ only in the flags they pass, while filterBySearch
// narrows a finished listing by name without reading the disk. A tab's chosen path is stored as
// UTF-8 bytes under that tab's own key, and the added folders as one JSON array that decode takes
// whole or not at all. loadCustomFolders may write as well as read: it copies a list it cannot
// decode to a spare key before clearing the setting.
QDateTime addedDate(const QFileInfo& info) {
  const QDateTime born = info.birthTime();
  // Not every file system records a birth time; without one the modification date decides the
  // place.
  return born.isValid() ? born : info.lastModified();
}

QList<QUrl> list(const QString& path, bool keepFolders, bool byDateAdded, int limit) {
  // QDir takes an empty path for the current directory, so an unset folder would otherwise list
  // wherever the process runs.
  if (path.isEmpty()) return {};
  QDir dir(path);
  if (!dir.exists()) return {};
  // Left unsorted because the date added is not an order QDir offers; the sort follows below.
  QFileInfoList entries =
      dir.entryInfoList(QDir::Files | (keepFolders ? QDir::Dirs : QDir::Filters()) |
                            QDir::NoDotAndDotDot | QDir::NoSymLinks | QDir::System,
                        QDir::Unsorted);
  // Dot names go before the limit is counted, so they take none of its places.
  entries.removeIf([](const QFileInfo& info) { return info.fileName().startsWith(QLatin1Char('.')); });
  // The comparison is strict, as the sort requires; entries with equal dates keep the order they
  // were read in.
  std::stable_sort(entries.begin(), entries.end(), [byDateAdded](const QFileInfo& a, const QFileInfo& b) {
    const QDateTime da = byDateAdded ? addedDate(a) : a.lastModified();
    const QDateTime db = byDateAdded ? addedDate(b) : b.lastModified();
    return da > db;
  });
  QList<QUrl> urls;
  for (const QFileInfo& info : entries) {
    // A limit of 0 means no limit, which is what the vault passes.
    if (limit > 0 && urls.size() >= limit) break;
    urls.append(QUrl::fromLocalFile(info.absoluteFilePath()));
  }
  return urls;
}

QStandardPaths::StandardLocation location(PopupMenuTab tab) {
  switch (tab) {
    case PopupMenuTab::downloads: return QStandardPaths::DownloadLocation;
    case PopupMenuTab::desktop: return QStandardPaths::DesktopLocation;
    case PopupMenuTab::documents: return QStandardPaths::DocumentsLocation;
    // Reached for the pictures tab: folderPath turns away tabs that are not folder tabs before
    // asking.
    default: return QStandardPaths::PicturesLocation;
  }
}

}  // namespace

QList<QUrl> listFolder(const QString& path) { return list(path, false, true, kFolderLimit); }

QList<QUrl> listVault(const QString& path) { return list(path, true, false, 0); }

QString vaultPath() {
  // The generic data location has no application name in it, so the path does not depend on which
  // program asks.
  return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
      .filePath(QStringLiteral("Zelkora/Vault/Items"));
}

QString folderPath(PopupMenuTab tab, const UserDefaults& defaults) {
  if (!QuickPasteTabs::isFolderTab(tab)) return {};
  // An empty stored value counts as no choice, so storing an empty path brings the standard folder
  // back.
  if (const std::optional<QByteArray> chosen = defaults.dataValue(QuickPasteTabs::bookmarkKey(tab)))
    if (!chosen->isEmpty()) return QString::fromUtf8(*chosen);
  const QStringList paths = QStandardPaths::standardLocations(location(tab));
  return paths.isEmpty() ? QString() : paths.first();
}

void setFolderPath(PopupMenuTab tab, const QString& path, UserDefaults& defaults) {
  defaults.set(QuickPasteTabs::bookmarkKey(tab), path.toUtf8());
}

QList<QUrl> filterBySearch(const QList<QUrl>& files, const QString& searchText) {
  const QString query = searchText.trimmed().toLower();
  if (query.isEmpty()) return files;
  QList<QUrl> kept;
  for (const QUrl& url : files)
    if (url.fileName().toLower().contains(query)) kept.append(url);
  return kept;
}

// The path bytes are written as Base64 because a JSON string holds text, not raw bytes: "/tmp"
// becomes "L3RtcA==".
QByteArray encode(const QList<CustomFolder>& folders) {
  QJsonArray array;
  for (const CustomFolder& folder : folders)
    array.append(QJsonObject{
        {QStringLiteral("id"), folder.id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("name"), folder.name},
        {QStringLiteral("icon"), folder.icon},
        {QStringLiteral("bookmarkData"), QString::fromLatin1(folder.bookmarkData.toBase64())}});
  return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// One bad record rejects the whole list, so the caller never saves back a list with silent gaps.
// An empty array is still a valid, empty list.
std::optional<QList<CustomFolder>> decode(const QByteArray& data) {
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(data, &error);
  if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
  QList<CustomFolder> folders;
  for (const QJsonValue& value : document.array()) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject object = value.toObject();
    // A missing key yields an undefined value, which is not a string, so this catches absent and
    // mistyped fields alike.
    for (const char* key : {"id", "name", "icon", "bookmarkData"})
      if (!object.value(QLatin1String(key)).isString()) return std::nullopt;
    CustomFolder folder;
    folder.id = QUuid::fromString(object.value(QLatin1String("id")).toString());
    // Text that is no UUID parses to the null id.
    if (folder.id.isNull()) return std::nullopt;
    folder.name = object.value(QLatin1String("name")).toString();
    folder.icon = object.value(QLatin1String("icon")).toString();
    // The default decoding skips illegal characters and would give a different path; this mode
    // reports them instead.
    const auto bytes = QByteArray::fromBase64Encoding(
        object.value(QLatin1String("bookmarkData")).toString().toLatin1(),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes) return std::nullopt;
    folder.bookmarkData = *bytes;
    folders.append(folder);
  }
  return folders;
}

QList<CustomFolder> loadCustomFolders(UserDefaults& defaults) {
  const std::optional<QByteArray> data =
      defaults.dataValue(Settings::quickPasteCustomFolders.key());
  if (!data) return {};
  if (const std::optional<QList<CustomFolder>> folders = decode(*data)) {
    DebugLog::console(QString::asprintf("[QuickPaste] Loaded %lld custom folders",
                                        static_cast<long long>(folders->size())));
    return *folders;
  }
  DebugLog::warning(
      DebugConfig::LogType::general,
      QStringLiteral(
          "[QuickPaste] Failed to decode custom folders; the stored list is kept aside"));
  // An earlier unreadable list stays where it was kept.
  QString aside = kUnreadableCustomFoldersKey;
  // Looks for a free key by adding ".2", ".3" and so on; a value of either type counts as taken.
  for (int n = 2; defaults.dataValue(aside) || defaults.stringValue(aside); ++n)
    aside = kUnreadableCustomFoldersKey + QLatin1Char('.') + QString::number(n);
  // The copy is written before the setting is cleared; the other way round, a stop in between
  // could lose the list.
  defaults.set(aside, *data);
  Settings::quickPasteCustomFolders.reset(defaults);
  return {};
}

void saveCustomFolders(const QList<CustomFolder>& folders, UserDefaults& defaults) {
  Settings::quickPasteCustomFolders.set(encode(folders), defaults);
  DebugLog::console(QString::asprintf("[QuickPaste] Saved %lld custom folders",
                                      static_cast<long long>(folders.size())));
}

}  // namespace QuickPasteFolders
