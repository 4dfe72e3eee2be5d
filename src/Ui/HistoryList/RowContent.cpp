// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/RowContent.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>

#include "Base/CountText.h"
#include "Ui/HistoryList/CardFileStack.h"
#include "Ui/Kit/ColorMath.h"

// Sorts a history item into the kind of content a row shows, and supplies the glyph and one-line
// texts of minimal rows. This overload asks the item for the state of its files and passes it on,
// so the longer one decides from the flags it is handed. Kinds, glyphs and summaries are all
// picked by ordered tests in which the first match wins, since one item can fit several. The text
// functions that take a non-const item may store its formatted size in the item's caches, which
// later calls reuse.
RowContentKind rowContentKind(const ClipboardItem& item, bool hasThumbnail) {
  return rowContentKind(item, hasThumbnail, item.isFileMissing(), item.isFileAvailable());
}

RowContentKind rowContentKind(const ClipboardItem& item, bool hasThumbnail, bool fileMissing,
                              bool fileAvailable) {
  if (item.isObjectCopy()) return RowContentKind::objectCopy;
  // An item with some files gone and others available passes this test, and the later ones decide
  // how it shows.
  if (fileMissing && !fileAvailable) return RowContentKind::missingFile;
  if (item.images() && !item.images()->isEmpty()) return RowContentKind::multipleImages;
  // Several files are shown as files, whatever the item model counts them as; a gone one among
  // them makes the missing-file row.
  if (CardContent::isFileStack(item))
    return fileMissing ? RowContentKind::missingFile : RowContentKind::fileStack;
  if (item.isVideoFile() && hasThumbnail) return RowContentKind::videoThumbnail;
  // An image that also carries text skips this block and can end up as linkOrText.
  if (item.isImage() && !item.hasText()) {
    if (hasThumbnail) return RowContentKind::imageThumbnail;
    // Both flags are set if this matches, since a missing file with none available has already
    // returned.
    if (fileMissing) return RowContentKind::missingFile;
    return RowContentKind::imageLoading;
  }
  if (item.isAudioFile() && item.fileURL()) return RowContentKind::audio;
  if (item.isVideoFile() && item.fileURL()) return RowContentKind::videoFile;
  // Catches a non-empty URL list that isFileStack did not accept above.
  if (item.fileURLs() && !item.fileURLs()->isEmpty()) return RowContentKind::fileStack;
  if (item.isFile() && item.fileURL()) return RowContentKind::singleFile;
  // Audio or video items without a file URL, a URL list or text also end here.
  if (!item.hasText()) return RowContentKind::unknown;
  return RowContentKind::linkOrText;
}

namespace MinimalRowText {
namespace {

constexpr int kTitleLimit = 500;

// The first 500 characters (and an ellipsis when there were more) on one line, trimmed.
QString oneLine(const QString& text) {
  // Cutting before replacing and trimming limits the work on very long texts. The limit counts
  // UTF-16 units, and the ellipsis comes on top, so a cut text can have 501.
  QString cut = text.size() > kTitleLimit ? text.left(kTitleLimit) + QChar(0x2026) : text;
  cut.replace(QChar('\n'), QChar(' '));
  return cut.trimmed();
}

QString lastPathComponent(const QUrl& url) { return QFileInfo(url.path()).fileName(); }

QString multipleImagesText(const ClipboardItem& item) {
  return QCoreApplication::translate("MinimalRowText", "Multiple images (%1)")
      .arg(item.images()->size());
}

// The fallback stands in for an absent name only; a name that is present but empty is returned as
// it is.
QString fileName(const ClipboardItem& item, const QString& fallback) {
  return item.filename() ? *item.filename() : fallback;
}

}  // namespace

// An image item with text does not count as image-like, even if it has an images list. An item
// that is not itself an image but has such a list does, with or without text.
bool isImageLike(const ClipboardItem& item) {
  if (CardContent::isFileStack(item)) return false;
  const bool imageOrImages = item.isImage() || (item.images() && !item.images()->isEmpty());
  return imageOrImages && !(item.hasText() && item.isImage());
}

// Reads only the cached hex string and does not work one out, so an item without it has no swatch.
std::optional<QColor> swatchColour(const ClipboardItem& item) {
  if (!item.cachedHexString()) return std::nullopt;
  return ColorMath::fromHex(*item.cachedHexString());
}

// Order matters where an item fits several glyphs: a single URL shows as a link before its colour
// is considered, and a video is tested before an image.
MinimalGlyph glyph(const ClipboardItem& item) {
  if (item.isObjectCopy()) return MinimalGlyph::objectCopy;
  if (item.cachedIsSingleURL()) return MinimalGlyph::link;
  if (swatchColour(item)) return MinimalGlyph::colourSwatch;
  if (item.isVideoFile()) return MinimalGlyph::video;
  if (isImageLike(item)) return MinimalGlyph::photo;
  if (item.isAudioFile()) return MinimalGlyph::audio;
  // A list holding one URL does not count as files; it goes on to the single-file test.
  if (item.fileURLs() && item.fileURLs()->size() >= 2) return MinimalGlyph::files;
  if (item.isFile()) return MinimalGlyph::file;
  return MinimalGlyph::none;
}

// Whole units are cut off, not rounded: 119 seconds gives 1m and 7199 seconds gives 1h. A date
// later than now has a negative difference and reads as now. From 86400 seconds on, the local date
// is shown.
QString relativeCopyTimeText(const QDateTime& date, const QDateTime& now) {
  const qint64 s = date.secsTo(now);
  if (s < 60) return QCoreApplication::translate("MinimalRowText", "now");
  if (s < 3600) return QCoreApplication::translate("MinimalRowText", "%1m").arg(s / 60);
  if (s < 86400) return QCoreApplication::translate("MinimalRowText", "%1h").arg(s / 3600);
  return QLocale().toString(date.toLocalTime().date(), QLocale::ShortFormat);
}

// The size is formatted once and kept in the item's caches. While scrolling, an uncached size is
// not computed and the result is empty, so callers must cope without one. An empty cached text
// also counts as no size.
std::optional<QString> formattedSizeText(ClipboardItem& item, bool isScrolling) {
  if (!item.caches()._cachedFormattedMemorySize && !isScrolling)
    item.caches()._cachedFormattedMemorySize = CountText::bytes(item.memorySizeBytes());
  if (!item.caches()._cachedFormattedMemorySize || item.caches()._cachedFormattedMemorySize->isEmpty())
    return std::nullopt;
  return item.caches()._cachedFormattedMemorySize;
}

QString imageDisplayName(const ClipboardItem& item) {
  if (item.images() && !item.images()->isEmpty()) return multipleImagesText(item);
  if (item.filename()) return *item.filename();
  if (item.fileURL()) return lastPathComponent(*item.fileURL());
  return QCoreApplication::translate("MinimalRowText", "Untitled");
}

// The name stands alone when formattedSizeText has nothing to give, as can happen while scrolling.
QString imageSummaryText(ClipboardItem& item, bool isScrolling) {
  QString name = item.filename()  ? *item.filename()
                 : item.fileURL() ? lastPathComponent(*item.fileURL())
                                  : QCoreApplication::translate("MinimalRowText", "Untitled");
  if (const auto size = formattedSizeText(item, isScrolling))
    name += QStringLiteral(" \u2022 ") + *size;
  return name;
}

// The item's display text comes before any description of its images or files, except for object
// copies. The later cases therefore serve items whose display text is blank.
QString fullSummaryText(ClipboardItem& item) {
  if (item.isObjectCopy()) {
    const QString label = item.objectKindLabel();
    if (!item.content() || item.content()->isEmpty()) return label;
    // A concealed item's excerpt is its masked display text.
    const QString& source = item.isConcealed() ? item.displayContent() : *item.content();
    QString excerpt = source;
    excerpt.replace(QChar('\n'), QChar(' '));
    // Trimming comes before the cut, so leading blanks do not use up the 50 characters.
    return label + QStringLiteral(" - ") + excerpt.trimmed().left(50);
  }
  const QString display = oneLine(item.displayContent());
  if (!display.isEmpty()) return display;
  if (item.images() && !item.images()->isEmpty()) return multipleImagesText(item);
  if (CardContent::isFileStack(item)) {
    const QList<QUrl>& urls = *item.fileURLs();
    QStringList names;
    for (qsizetype i = 0; i < std::min<qsizetype>(urls.size(), 3); ++i)
      names.append(lastPathComponent(urls[i]));
    // At most three names are listed, and the dots appear from the fourth file on: five files show
    // three names and "...", three files show no dots. Passing all values in one arg call fills
    // the places in a single pass, so a file name containing "%1" is not taken for a placeholder.
    return QStringLiteral("%1 - %2%3")
        .arg(CountText::count(urls.size(), QCoreApplication::translate("MinimalRowText", "file"),
                              QCoreApplication::translate("MinimalRowText", "files")),
             names.join(QStringLiteral(", ")),
             urls.size() >= 4 ? QStringLiteral("...") : QString());
  }
  // Passing false lets the size be computed here if it is not cached yet.
  if (item.isImage() && !item.isPlainText()) return imageSummaryText(item, false);
  if (item.isAudioFile())
    return fileName(item, QCoreApplication::translate("MinimalRowText", "Audio file"));
  if (!item.isFile()) {
    // displayContent was empty: the content is blank (or the item concealed and empty).
    const QString text = item.isConcealed() ? QString() : item.content().value_or(QString());
    return text.trimmed().isEmpty()
               ? QCoreApplication::translate("MinimalRowText", "Clipboard item")
               : text.trimmed();
  }
  return fileName(item, QCoreApplication::translate("MinimalRowText", "File"));
}

// The cheaper counterpart of fullSummaryText. Images and file stacks are tested before the display
// text and give a short label or a count without names.
QString quickSummaryText(ClipboardItem& item) {
  if (item.isObjectCopy()) return item.objectKindLabel();
  if (item.images() && !item.images()->isEmpty())
    return QCoreApplication::translate("MinimalRowText", "Multiple images");
  if (CardContent::isFileStack(item))
    return CountText::count(item.fileURLs()->size(),
                            QCoreApplication::translate("MinimalRowText", "file"),
                            QCoreApplication::translate("MinimalRowText", "files"));
  // Passing true keeps the size from being computed here; it appears only if an earlier call has
  // cached it.
  if (item.isImage() && !item.isPlainText()) return imageSummaryText(item, true);
  if (item.isAudioFile())
    return fileName(item, QCoreApplication::translate("MinimalRowText", "Audio file"));
  if (!item.isFile()) {
    // The display text is read only once the item is known not to be a file, so a file is shown by
    // its name here even if it has display text.
    const QString display = oneLine(item.displayContent());
    return display.isEmpty() ? QCoreApplication::translate("MinimalRowText", "Clipboard item")
                             : display;
  }
  return fileName(item, QCoreApplication::translate("MinimalRowText", "File"));
}

}  // namespace MinimalRowText
