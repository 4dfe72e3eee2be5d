// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewUtilities.h"

#include <QCoreApplication>
#include <algorithm>

namespace CopyPreviewUtilities {

// Collects small functions without state of their own that judge file names, text items and
// windows and work out a preview's size. isSettingsWindowVisible compares with the translated
// title, so it follows the interface's language.
QString settingsWindowTitle() {
  // The Settings window's own title text, looked up in its own translation context.
  static const char* const title = "Settings";
  return QCoreApplication::translate("SettingsWindowController", title);
}

bool shelfContainsFileNamed(const QList<QUrl>& urls, const QString& fileName) {
  // The comparison is exact and case-sensitive: a.txt does not match A.txt. An empty list gives
  // false.
  return std::any_of(urls.begin(), urls.end(),
                     [&fileName](const QUrl& url) { return url.fileName() == fileName; });
}

QList<ClipboardItemPtr> nonBlankTextItems(const QList<ClipboardItemPtr>& items) {
  QList<ClipboardItemPtr> kept;
  for (const ClipboardItemPtr& item : items)
    if (item && item->content() && !item->content()->trimmed().isEmpty()) kept.append(item);
  return kept;
}

bool isSettingsWindowVisible(const QList<WindowInfo>& windows) {
  return std::any_of(windows.begin(), windows.end(), [](const WindowInfo& w) {
    return w.visible && w.title == settingsWindowTitle();
  });
}

std::optional<QSizeF> floatingPreviewSize(int fileCount, const std::optional<QSizeF>& imageSize,
                                          const QString& firstFileName, double maxDimension) {
  if (fileCount <= 0) return std::nullopt;
  QSizeF size(maxDimension, maxDimension);
  // Sides of zero or less count as square too, which keeps them out of the divisions below.
  const bool square = fileCount > 1 || !imageSize ||
                      firstFileName.toLower() == QStringLiteral("appicon.icns") ||
                      imageSize->width() <= 0 || imageSize->height() <= 0;
  if (!square) {
    // With a maxDimension of 100, a picture of 40 by 30 keeps its size, 400 by 200 becomes 100 by
    // 50, and 200 by 400 becomes 50 by 100.
    const double w = imageSize->width(), h = imageSize->height();
    if (w <= maxDimension && h <= maxDimension)
      size = QSizeF(w, h);
    else if (h <= w)
      size = QSizeF(maxDimension, maxDimension * h / w);
    else
      size = QSizeF(maxDimension * w / h, maxDimension);
  }
  // The minimum comes before the proportions: 1000 by 20 scales to 100 by 2 and is returned as 100
  // by 10.
  return QSizeF(std::max(size.width(), 10.0), std::max(size.height(), 10.0));
}

}  // namespace CopyPreviewUtilities
