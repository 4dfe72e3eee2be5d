// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

class ClipboardManager;

// Told of every copy the history recorded, after the new item is in the list: the program turns
// it into visible feedback. Main thread. `ignoresPreview` is true when the source application's
// copies show no preview.
class ClipboardManagerDelegate {
 public:
  virtual ~ClipboardManagerDelegate() = default;
  virtual void clipboardManagerDidCopyFiles(const QList<QUrl>& urls,
                                            const std::optional<QString>& sourceBundleIdentifier,
                                            bool ignoresPreview) = 0;
  virtual void clipboardManagerDidCopyText(ClipboardManager& manager, const QString& text,
                                           const std::optional<QString>& sourceBundleIdentifier,
                                           bool ignoresPreview) = 0;
  virtual void clipboardManagerDidCopyImage(ClipboardManager& manager,
                                            const std::optional<QString>& sourceBundleIdentifier,
                                            bool ignoresPreview) = 0;
};
