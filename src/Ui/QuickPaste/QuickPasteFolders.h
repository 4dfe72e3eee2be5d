// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <optional>

#include "Base/Settings.h"
#include "Ui/QuickPaste/QuickPasteTab.h"

class UserDefaults;

// A folder the user added as a tab of the Quick Paste panel. `bookmarkData` holds the folder's
// path (UTF-8): the desktop grants folder access without bookmarks.
struct CustomFolder {
  QUuid id;
  QString name;
  QString icon;
  QByteArray bookmarkData;

  QString path() const { return QString::fromUtf8(bookmarkData); }
  bool operator==(const CustomFolder&) const = default;
};

// The files of the panel's folder tabs: the vault's item folder, the user's standard folders and
// the folders added as tabs, and the stored list of added folders. Listings skip hidden files;
// the folder tabs drop sub-folders and keep the 50 newest (by the date the file came into the
// folder, else its modification date); the vault keeps everything, newest modified first.
namespace QuickPasteFolders {

constexpr int kFolderLimit = 50;
// Where a stored list that could not be read is kept, so that a new folder does not replace it.
inline const QString kUnreadableCustomFoldersKey = Settings::quickPasteCustomFoldersUnreadable.key();

QList<QUrl> listFolder(const QString& path);
QList<QUrl> listVault(const QString& path);
// ~/.local/share/Zelkora/Vault/Items (the vault's item folder).
QString vaultPath();
// The folder of a folder tab: the one the user chose for it, else the desktop's standard one;
// empty when there is none.
QString folderPath(PopupMenuTab tab, const UserDefaults& defaults);
void setFolderPath(PopupMenuTab tab, const QString& path, UserDefaults& defaults);
// The files whose names hold the trimmed, lower-cased search text (all for an empty search).
QList<QUrl> filterBySearch(const QList<QUrl>& files, const QString& searchText);

QByteArray encode(const QList<CustomFolder>& folders);
// Nothing when the data is not a list of complete records.
std::optional<QList<CustomFolder>> decode(const QByteArray& data);
// The stored list; one that cannot be read is moved aside (once) and an empty list returned.
QList<CustomFolder> loadCustomFolders(UserDefaults& defaults);
void saveCustomFolders(const QList<CustomFolder>& folders, UserDefaults& defaults);

}  // namespace QuickPasteFolders
