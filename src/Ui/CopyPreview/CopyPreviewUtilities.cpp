// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyPreviewUtilities.h"

#include <QCoreApplication>

namespace CopyPreviewUtilities {

QString settingsWindowTitle() {
  // The Settings window's own title text, looked up in its own translation context.
  static const char* const title = "Settings";
  return QCoreApplication::translate("SettingsWindowController", title);
}

QList<ClipboardItemPtr> nonBlankTextItems(const QList<ClipboardItemPtr>& items) {
  QList<ClipboardItemPtr> kept;
  for (const ClipboardItemPtr& item : items)
    if (item && item->content() && !item->content()->trimmed().isEmpty()) kept.append(item);
  return kept;
}

}  // namespace CopyPreviewUtilities
