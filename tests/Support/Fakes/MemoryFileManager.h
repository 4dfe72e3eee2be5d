// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QUrl>

#include "Platform/FileManager.h"

// A file manager for tests: records the files it was asked to show.
class MemoryFileManager : public FileManager {
 public:
  void showItems(const QList<QUrl>& files) override { shown.append(files); }

  // One entry per call, the files as given.
  QList<QList<QUrl>> shown;
};
