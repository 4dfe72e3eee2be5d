// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/FileManager.h"

#include <QDesktopServices>
#include <QFileInfo>

// Opens the folder of the first local file and ignores the rest, doing nothing when none is local;
// reveal falls back to it without a shared instance.
void FileManager::openFolderOf(const QList<QUrl>& files) {
  for (const QUrl& file : files) {
    if (!file.isLocalFile()) continue;
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(file.toLocalFile()).absolutePath()));
    return;
  }
}

void FileManager::reveal(const QList<QUrl>& files) {
  if (hasShared())
    shared().showItems(files);
  else
    openFolderOf(files);
}
