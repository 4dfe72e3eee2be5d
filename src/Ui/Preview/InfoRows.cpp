// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/InfoRows.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include "Base/CountText.h"
#include "Base/ImageBytes.h"
#include "Items/ThumbnailCache.h"
#include "Platform/AppDirectory.h"
#include "Ui/Kit/TextHelpers.h"
#include "Ui/Preview/DetailPreparation.h"

namespace InfoRows {

// Turns a clipboard item into the label and value pairs of the detail panel, in the order they are
// shown. rows() starts with what is common to all kinds, adds one group for an image, a file or a
// text, and ends with the link's rows. A row whose source value is missing is mostly left out
// rather than shown empty. Word and line counts come from the panel's preparation where it has
// them, so a long text need not be counted again. Nothing is stored here between calls, so a
// caller asks again when the item or its counts change.
QString formatCount(qint64 count) {
  const QString text = QLocale().toString(count);
  // Plain digits stand in should the locale give no text, so the row still has a value.
  return text.isEmpty() ? QString::number(count) : text;
}

// In the program's language and the user's forms (the default locale the translations set).
QString formatDate(const QDateTime& date) {
  // The pattern itself is translated, so a language can reorder its parts; the quoted 'at' is
  // literal text, and AP makes h a 12-hour figure. A time kept in UTC is first moved to the user's
  // zone.
  return QLocale().toString(
      date.toLocalTime(),
      QCoreApplication::translate("InfoRows", "dddd, MMMM d, yyyy 'at' h:mm AP"));
}

QString appDisplayName(const QString& bundleIdentifier) {
  if (const auto app = AppDirectory::shared().findById(bundleIdentifier)) {
    if (!app->localizedName.isEmpty()) return app->localizedName;
    if (!app->name.isEmpty()) return app->name;
  }
  // For an application that is not found or has no name, "org.sample.editor" gives "editor", and
  // an identifier without a dot is returned whole. split() yields at least one piece even for an
  // empty string, so last() has something to return.
  return bundleIdentifier.split(QLatin1Char('.')).last();
}

QList<InfoRow> imageRows(const ClipboardItem& item) {
  QList<InfoRow> rows;
  const QImage thumbnail = ThumbnailCache::shared().cachedThumbnail(item.id());
  // Without a cached thumbnail the row is left out; the rows below do not depend on it.
  if (!thumbnail.isNull()) {
    rows.append({QCoreApplication::translate("InfoRows", "Dimensions"),
                 QString::number(thumbnail.width()) + QStringLiteral(" × ") +
                     QString::number(thumbnail.height())});
  }
  const auto& record = item.fields();
  if (record.originalImageFormat())
    rows.append({QCoreApplication::translate("InfoRows", "Format"),
                 record.originalImageFormat()->toUpper()});
  if (record.storedImageDataSize())
    rows.append({QCoreApplication::translate("InfoRows", "File Size"),
                 CountText::bytes(*record.storedImageDataSize())});
  if (item.fileURL())
    rows.append({QCoreApplication::translate("InfoRows", "Where"), item.fileURL()->toLocalFile()});
  return rows;
}

QList<InfoRow> fileRows(const ClipboardItem& item) {
  QList<InfoRow> rows;
  if (const auto& url = item.fileURL()) {
    const QString path = url->toLocalFile();
    // The suffix is taken from the URL's path rather than the local one, so it is found even where
    // toLocalFile() gives nothing. It is the part after the last dot: "a.tar.gz" reads as "GZ
    // File".
    const QString extension = QFileInfo(url->path()).suffix();
    if (!extension.isEmpty())
      rows.append({QCoreApplication::translate("InfoRows", "Kind"),
                   QCoreApplication::translate("InfoRows", "%1 File").arg(extension.toUpper())});
    const QFileInfo info(path);
    // A file moved or deleted since it was copied loses its size and dates but keeps its Kind and
    // Where rows.
    if (!path.isEmpty() && info.exists()) {
      rows.append({QCoreApplication::translate("InfoRows", "Size"), CountText::bytes(info.size())});
      const QDateTime created = info.birthTime();
      // Some file systems keep no creation time; birthTime() is then invalid and the row is
      // skipped.
      if (created.isValid())
        rows.append({QCoreApplication::translate("InfoRows", "Created"), formatDate(created)});
      const QDateTime modified = info.lastModified();
      if (modified.isValid())
        rows.append({QCoreApplication::translate("InfoRows", "Modified"), formatDate(modified)});
    }
    rows.append({QCoreApplication::translate("InfoRows", "Where"), path});
  }
  // Stands outside the block above because an item of several files may have no single fileURL;
  // this row then tells how many there are.
  if (item.fileURLs() && item.fileURLs()->size() > 1) {
    rows.append(
        {QCoreApplication::translate("InfoRows", "Items"),
         CountText::count(item.fileURLs()->size(), QCoreApplication::translate("InfoRows", "file"),
                          QCoreApplication::translate("InfoRows", "files"))});
  }
  if (item.isAudioFile()) {
    rows.append({QCoreApplication::translate("InfoRows", "Category"),
                 QCoreApplication::translate("InfoRows", "Audio")});
  } else if (item.isVideoFile()) {
    rows.append({QCoreApplication::translate("InfoRows", "Category"),
                 QCoreApplication::translate("InfoRows", "Video")});
  }
  return rows;
}

QList<InfoRow> textRows(const ClipboardItem& item, const PreparedCounts& counts) {
  QList<InfoRow> rows;
  const auto& content = item.content();
  // Content that is present but empty still gets its rows, with a count of zero characters.
  if (!content) return rows;
  rows.append({QCoreApplication::translate("InfoRows", "Kind"),
               item.rtfData() ? QCoreApplication::translate("InfoRows", "Rich Text")
                              : QCoreApplication::translate("InfoRows", "Plain Text")});
  rows.append({QCoreApplication::translate("InfoRows", "Characters"),
               formatCount(TextHelpers::characterCount(*content))});
  // For a lone URL, word and line counts are replaced by one row naming the content.
  if (item.fields().cachedIsSingleURL) {
    rows.append({QCoreApplication::translate("InfoRows", "Content"),
                 QCoreApplication::translate("InfoRows", "URL")});
  } else if (DetailText::isPreparationPending(item, *content, counts.itemId)) {
    rows.append({QCoreApplication::translate("InfoRows", "Words"), QStringLiteral("…")});
    rows.append({QCoreApplication::translate("InfoRows", "Lines"), QStringLiteral("…")});
  } else {
    // The conditional counts here only when no prepared number was given; the lines below do the
    // same, separately.
    rows.append({QCoreApplication::translate("InfoRows", "Words"),
                 formatCount(counts.words ? *counts.words : DetailText::wordCount(*content))});
    rows.append({QCoreApplication::translate("InfoRows", "Lines"),
                 formatCount(counts.lines ? *counts.lines : DetailText::lineCount(*content))});
  }
  return rows;
}

QList<InfoRow> rows(const ClipboardItem& item, const PreparedCounts& counts) {
  QList<InfoRow> rows;
  rows.append({QCoreApplication::translate("InfoRows", "Copied"), formatDate(item.date())});
  const auto& record = item.fields();
  if (record.sourceAppBundleIdentifier) {
    InfoRow source{QCoreApplication::translate("InfoRows", "Source"),
                   appDisplayName(*record.sourceAppBundleIdentifier)};
    // The icon is optional on its own: without its data the row keeps the null image and shows the
    // name alone.
    if (record.sourceAppIconData) source.icon = ImageBytes::decode(*record.sourceAppIconData);
    rows.append(source);
  }
  if (record.sourceDevice)
    rows.append({QCoreApplication::translate("InfoRows", "Device"), *record.sourceDevice});
  if (item.isPinned())
    rows.append({QCoreApplication::translate("InfoRows", "Status"),
                 QCoreApplication::translate("InfoRows", "Pinned")});
  // Several files count as an image item; they get the file rows, which name how many there are.
  const bool severalFiles = item.fileURLs() && item.fileURLs()->size() > 1 && !item.fileURL();
  // The order of the tests decides: an image that is also a file gets the image rows, which
  // include its own Where, and content is listed only for an item that is neither.
  if (item.isImage() && !severalFiles) {
    rows.append(imageRows(item));
  } else if (item.isFile()) {
    rows.append(fileRows(item));
  } else if (item.content()) {
    rows.append(textRows(item, counts));
  }
  // The fully encoded form keeps reserved and non-ASCII characters percent-encoded, so a space
  // shows as %20.
  if (record.sourceURL())
    rows.append({QCoreApplication::translate("InfoRows", "URL"),
                 record.sourceURL()->toString(QUrl::FullyEncoded)});
  // Reads the cached link preview only and starts no fetch; title and site are tested apart since
  // either may be missing.
  if (item.caches()._linkPreviewCacheValid && item.caches()._cachedLinkPreview) {
    if (item.caches()._cachedLinkPreview->title)
      rows.append({QCoreApplication::translate("InfoRows", "Link Title"),
                   *item.caches()._cachedLinkPreview->title});
    if (item.caches()._cachedLinkPreview->siteName)
      rows.append({QCoreApplication::translate("InfoRows", "Site"),
                   *item.caches()._cachedLinkPreview->siteName});
  }
  return rows;
}

}  // namespace InfoRows
