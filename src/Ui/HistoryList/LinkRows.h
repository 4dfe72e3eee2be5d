// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

#include "Items/ClipboardItem.h"

// Which of its five forms the content of a link or text item takes: a preview card with its
// image, a placeholder while the preview or its image is on its way, a card without image, a
// colour swatch, or the text itself. A concealed item is always its masked text and starts no
// preview work.
namespace LinkRows {

enum class Presentation { imageCard, loadingPlaceholder, textCard, colourSwatch, text };
// What the row starts when it comes on screen.
enum class OnAppear { none, requestImage, hydrate, orphanFix };

struct Decision {
  Presentation presentation = Presentation::text;
  // The link a text card shows in its bar.
  QString cardText;
  // The preview's key (image requests, hydration).
  QString canonicalURL;
  OnAppear onAppear = OnAppear::none;
  // A debug-log line of this choice (empty: none); links in it carry scheme and host only.
  QString logLine;
  bool operator==(const Decision&) const = default;
};

// Where the preview images are: in memory, or as a file of the image cache.
struct ImageLookup {
  std::function<bool(const QString& canonicalURL)> inMemory;
  std::function<bool(const QString& canonicalURL)> fileExists;
};

// Link items newer than this without a canonical URL still show the placeholder.
constexpr qint64 kStillLoadingSeconds = 60;

Decision decide(const ClipboardItem& item, bool enableLinkPreviews, const QDateTime& now,
                const ImageLookup& images);

// "https://example.org" of a link, for log lines; "<not a link>" for anything else.
QString loggedLink(const QString& text);

}  // namespace LinkRows
