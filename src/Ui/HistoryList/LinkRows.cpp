// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/LinkRows.h"

#include <QUrl>

#include "Categories/CategoryColor.h"

namespace LinkRows {

// Sorts a link or text item into one of the row's forms by testing cases in order and returning at
// the first that fits: concealed, preview already cached, canonical URL without cached preview,
// recent link, older link, colour, and at last plain text. The choice starts no work of its own:
// onAppear names what the caller has to start, and the image lookups come in as functions. Log
// lines pass their links through loggedLink().
QString loggedLink(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  // A text such as "mailto:name" has a scheme but no host and so counts as no link.
  if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
    return QStringLiteral("<not a link>");
  return url.scheme() + QStringLiteral("://") + url.host();
}

Decision decide(const ClipboardItem& item, bool enableLinkPreviews, const QDateTime& now,
                const ImageLookup& images) {
  Decision d;
  if (item.isConcealed()) return d;
  const bool link = enableLinkPreviews && item.cachedIsSingleURL();
  // Only a link reads its text (a long text may have to be read from the store).
  const QString trimmed = link ? item.content().value_or(QString()).trimmed() : QString();
  if (link && item.linkPreviewCanonicalURL()) {
    const QString canonical = *item.linkPreviewCanonicalURL();
    if (item.caches()._linkPreviewCacheValid && item.caches()._cachedLinkPreview) {
      const QString summaryURL = item.caches()._cachedLinkPreview->canonicalURL;
      if (!item.caches()._cachedLinkPreview->hasCachedImage) {
        d.presentation = Presentation::textCard;
        d.cardText = summaryURL;
        d.canonicalURL = summaryURL;
        return d;
      }
      d.canonicalURL = canonical;
      // An empty lookup counts as "not there", so without both lookups a preview with an image
      // ends as a text card.
      if (images.inMemory && images.inMemory(canonical)) {
        d.presentation = Presentation::imageCard;
        return d;
      }
      if (images.fileExists && images.fileExists(canonical)) {
        d.presentation = Presentation::loadingPlaceholder;
        d.onAppear = OnAppear::requestImage;
        return d;
      }
      d.presentation = Presentation::textCard;
      d.cardText = canonical;
      d.logLine = QStringLiteral("[Link Preview Render] Image cache miss for %1 - hasCachedImage=true but disk empty")
                      .arg(loggedLink(canonical));
      return d;
    }
    d.presentation = Presentation::textCard;
    d.cardText = item.content() ? trimmed : canonical;
    d.canonicalURL = canonical;
    d.onAppear = OnAppear::hydrate;
    return d;
  }
  // At 59 seconds of age the placeholder still shows; at 60 the link falls through to the text
  // card. A date in the future gives a negative age and keeps the placeholder.
  if (link && item.date().secsTo(now) < kStillLoadingSeconds) {
    d.presentation = Presentation::loadingPlaceholder;
    d.logLine = QStringLiteral("[Link Preview Render] Still loading - no canonicalURL yet for: %1")
                    .arg(item.content() ? loggedLink(trimmed) : QStringLiteral("none"));
    return d;
  }
  // A link whose content cannot be had falls through to the colour test and then to plain text.
  if (link && item.content()) {
    d.presentation = Presentation::textCard;
    d.cardText = trimmed;
    d.onAppear = OnAppear::orphanFix;
    d.logLine = QStringLiteral("[Link Preview Render] Timed out or no canonicalURL for: %1")
                    .arg(loggedLink(trimmed));
    return d;
  }
  if (item.cachedHexString() && CategoryColor::initHex(*item.cachedHexString())) {
    d.presentation = Presentation::colourSwatch;
    return d;
  }
  return d;
}

}  // namespace LinkRows
