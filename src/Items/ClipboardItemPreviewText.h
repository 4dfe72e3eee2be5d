// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QSemaphore>
#include <QString>
#include <QThreadPool>
#include <functional>
#include <memory>

#include "Items/ClipboardItem.h"
#include "Text/AttributedString.h"

// The styled preview text of a text item: the view's font and colour over the whole content and,
// for a text that is one web address, that address as a link (blue, underlined, carrying its
// URL). The result is cached in the item (_cachedAttributedString with its key, font and colour)
// and reused while it still fits; link detection runs in the background, at most three at a time.
//
// Runs of the styled texts made here cover the text without overlapping; a link run carries the
// URL in QTextCharFormat::anchorHref.
class ClipboardItemPreviewText {
 public:
  using Delivery = std::function<void(const AttributedString&)>;

  // Longest text that link detection is tried on, and the cut of plain styled texts, in UTF-16
  // code units.
  static constexpr qsizetype kMaxLinkDetectionLength = 2000;
  static constexpr qsizetype kMaxStyledLength = 8000;
  // A detection stops marking links once this much time has passed since it began.
  static constexpr qint64 kLinkStylingBudgetMs = 50;

  // Delivers the item's styled text through `deliver` (main thread). Cached and plain results are
  // delivered before the call returns; a link detection delivers later, on the main thread.
  // `preferCache` takes any cached text as it is and never starts a detection.
  static void cachedAttributedString(const ClipboardItemPtr& item, const QFont& font,
                                     const QColor& textColor, bool detectLinks, bool preferCache,
                                     Delivery deliver);

  // The same characters and links with `font` and `color` over the whole text; link runs blue
  // and underlined.
  static AttributedString restyledAttributedString(const AttributedString& text, const QFont& font,
                                                   const QColor& color);
  // `text` with `font` and `color`, and every link the shared LinkDetector finds marked. Runs off
  // the main thread.
  static AttributedString linkifiedAttributedString(const QString& text, const QFont& font,
                                                    const QColor& color);
  // The plain styled text: the content cut to kMaxStyledLength code units plus "…" when
  // longer, with `font` and `color` over it.
  static AttributedString plainAttributedString(const QString& content, const QFont& font,
                                                const QColor& color);

  // One request for a background detection.
  struct DetectionRequest {
    QString content;
    std::weak_ptr<ClipboardItem> item;
    QFont font;
    QColor color;
    QString linkKey;
    Delivery deliver;
  };
  // The job the link-detection queue runs for one request.
  static void detectLinksInBackground(const DetectionRequest& request);
  // Main thread: stores a detection result in the item and delivers it. An item that is gone by
  // then is not touched; the text is still delivered.
  static void storeDetectedLinks(const std::weak_ptr<ClipboardItem>& item,
                                 const AttributedString& text, const QString& linkKey,
                                 const QFont& font, const QColor& color, const Delivery& deliver);

  // Cache keys: the item's id in upper case, "-", and the point size with at least one
  // fractional digit ("13.0"); the link and plain keys add "-links" and "-plain".
  static QString baseCacheKey(const QUuid& id, const QFont& font);
  // Number of link runs of a styled text (neighbouring runs with the same URL count once).
  static int linkRunCount(const AttributedString& text);
  // The colour of link runs.
  static QColor linkColor();

  // The concurrent link-detection queue "clipboard.link.detection" and the gate (three
  // permits) that bounds simultaneous detections. Process-wide, made on first use.
  static QThreadPool& linkDetectionQueue();
  static QSemaphore& linkDetectionGate();
};
