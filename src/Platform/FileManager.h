// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QUrl>

#include "Base/ProcessWideInstance.h"

// The desktop's file manager: shows files selected in their folder. Main thread.
// shared(): the process-wide one (not owned; set at start-up or by a test).
class FileManager : public ProcessWideInstance<FileManager> {
 public:
  virtual ~FileManager() = default;

  // Shows the local files among `files` in the file manager, selected. Returns at once; where
  // no file manager can select them, their folder is opened instead.
  virtual void showItems(const QList<QUrl>& files) = 0;

  // Opens the folder of the first local file in the default file manager.
  static void openFolderOf(const QList<QUrl>& files);
  // Through the process-wide file manager when one is installed, else openFolderOf.
  static void reveal(const QList<QUrl>& files);
};
