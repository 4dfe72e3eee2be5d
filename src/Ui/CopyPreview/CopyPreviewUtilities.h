// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <optional>

#include "Items/ClipboardItem.h"

// Small rules of the copy preview that its parts share.
namespace CopyPreviewUtilities {

// True when a URL of `urls` has exactly `fileName` as its last path component.
bool shelfContainsFileNamed(const QList<QUrl>& urls, const QString& fileName);

// The items whose text is present and not blank, in order.
QList<ClipboardItemPtr> nonBlankTextItems(const QList<ClipboardItemPtr>& items);

// The title the Settings window carries in the interface's language ("Settings" in English).
QString settingsWindowTitle();

// True when one of the windows (their titles, in window-list order, and whether each shows) is a
// visible window titled as the Settings window.
struct WindowInfo {
  QString title;
  bool visible = false;
};
bool isSettingsWindowVisible(const QList<WindowInfo>& windows);

// The size of a floating preview of `fileCount` files at most `maxDimension` points on a side:
// a square of maxDimension for several files, a file that is not a picture (no `imageSize`) or
// the program's own icon; else the picture's size, scaled down to fit when it is larger. Each side
// is at least 10 points. None for no files.
std::optional<QSizeF> floatingPreviewSize(int fileCount, const std::optional<QSizeF>& imageSize,
                                          const QString& firstFileName, double maxDimension);

}  // namespace CopyPreviewUtilities
