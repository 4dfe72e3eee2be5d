// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/QuickPaste/QuickPasteFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>

#include "Base/TemporaryFileArea.h"
#include "Items/ClipboardItem.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardItem.h"
#include "Platform/PasteboardOutlet.h"
#include "Platform/PasteboardType.h"

namespace QuickPasteFiles {

namespace {

using Purpose = TemporaryFileArea::Purpose;

constexpr int kStemLength = 50;

// A part of a file name made from outside text: one line, no folder separators, colons or
// control characters, not hidden, at most kStemLength characters; empty when nothing is left.
QString safeStem(const QString& text) {
  QString stem = text.section(QRegularExpression(QStringLiteral("[\r\n\u2028\u2029]")), 0, 0);
  QString cleaned;
  for (const QChar c : stem) {
    if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':'))
      cleaned += QLatin1Char('-');
    else if (c.category() != QChar::Other_Control && c != QChar(u'\0'))
      cleaned += c;
  }
  while (cleaned.contains(QStringLiteral(".."))) cleaned.replace(QStringLiteral(".."), QStringLiteral("."));
  cleaned = cleaned.trimmed();
  while (cleaned.startsWith(QLatin1Char('.'))) cleaned = cleaned.mid(1).trimmed();
  if (cleaned.size() > kStemLength) {
    // Not between the two halves of a surrogate pair.
    int cut = kStemLength;
    if (cleaned.at(cut - 1).isHighSurrogate()) --cut;
    cleaned = cleaned.left(cut).trimmed();
  }
  while (cleaned.endsWith(QLatin1Char('.'))) cleaned.chop(1);
  return cleaned;
}

// The item's own file name without its extension, made safe; empty when it has none.
QString ownStem(const ClipboardItem& item) {
  if (!item.filename()) return {};
  QString name = item.filename()->section(QRegularExpression(QStringLiteral("[/\\\\]")), -1);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  if (dot > 0) name.truncate(dot);
  return safeStem(name);
}

// When the item was copied, as a file manager would show it: "2026-12-27 10.41".
QString stamp(const ClipboardItem& item) {
  const QDateTime when = item.date().isValid() ? item.date() : QDateTime::currentDateTime();
  return when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH.mm"));
}

// Writes `data` as "<stem>.<extension>" in the private folder, or as "<stem> (2).<extension>"
// and so on when an earlier paste left a file of that name.
std::optional<QUrl> writeNamed(const ClipboardItem& item, const QString& stem,
                               const QString& extension, const QByteArray& data) {
  const QString folder = TemporaryFileArea::folderPath(Purpose::popupPaste);
  for (int copy = 1; copy <= 99; ++copy) {
    const QString name = copy == 1 ? stem + QLatin1Char('.') + extension
                                   : QStringLiteral("%1 (%2).%3").arg(stem).arg(copy).arg(extension);
    if (const std::optional<QString> path =
            TemporaryFileArea::writeFile(Purpose::popupPaste, name, data, nullptr, item.id()))
      return QUrl::fromLocalFile(*path);
    // Taken: the next number. Refused for another reason: no name of this stem will do.
    if (folder.isEmpty() || !QFileInfo::exists(QDir(folder).filePath(name))) break;
  }
  const std::optional<QString> path =
      TemporaryFileArea::writeNewFile(Purpose::popupPaste, extension, data, nullptr, item.id());
  return path ? std::optional<QUrl>(QUrl::fromLocalFile(*path)) : std::nullopt;
}

// An image of the item as a PNG file named as a user would: the item's own name, else
// "Image <date> <time>"; an image of a stack gets its place after that ("... 2.png").
std::optional<QUrl> writeImage(const ClipboardItem& item, const QImage& image, qsizetype index,
                               bool single) {
  if (image.isNull()) return std::nullopt;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return std::nullopt;
  QString stem = ownStem(item);
  if (stem.isEmpty())
    stem = QCoreApplication::translate("QuickPasteFiles", "Image %1").arg(stamp(item));
  if (!single) stem += QLatin1Char(' ') + QString::number(index + 1);
  return writeNamed(item, stem, QStringLiteral("png"), png);
}

// A text as a .txt file named by the item's own name, else its first line, else
// "Text <date> <time>".
std::optional<QUrl> writeText(const ClipboardItem& item, const QString& text) {
  QString stem = ownStem(item);
  if (stem.isEmpty()) stem = safeStem(text);
  if (stem.isEmpty())
    stem = QCoreApplication::translate("QuickPasteFiles", "Text %1").arg(stamp(item));
  return writeNamed(item, stem, QStringLiteral("txt"), text.toUtf8());
}

QList<QUrl> writeImages(const ClipboardItem& item, const QList<QImage>& images) {
  QList<QUrl> urls;
  for (qsizetype i = 0; i < images.size(); ++i)
    if (const std::optional<QUrl> url = writeImage(item, images[i], i, false)) urls.append(*url);
  return urls;
}

bool hasText(const ClipboardItem& item) {
  if (!item.hasText()) return false;
  const std::optional<QString>& content = item.content();
  return content && !content->isEmpty();
}

// Stands in for a stored file that is gone.
std::optional<QUrl> fallbackFile(const ClipboardItem& item, qsizetype index, bool anyImage,
                                 bool targetIsFileManager) {
  if (item.images() && !item.images()->isEmpty()) {
    const QList<QImage>& images = *item.images();
    if (anyImage || index >= images.size()) {
      for (qsizetype i = 0; i < images.size(); ++i)
        if (const std::optional<QUrl> url = writeImage(item, images[i], i, false)) return url;
    } else if (const std::optional<QUrl> url = writeImage(item, images[index], index, false)) {
      return url;
    }
  }
  if (const std::optional<QUrl> url = writeImage(item, item.image(), index, anyImage)) return url;
  if (targetIsFileManager && hasText(item)) return writeText(item, *item.content());
  return std::nullopt;
}

}  // namespace

bool isFileReachable(const QUrl& url) {
  return url.isLocalFile() && QFileInfo::exists(url.toLocalFile());
}

QList<QUrl> resolveFileURLs(const ClipboardItem& item, bool targetIsFileManager) {
  if (item.fileURL()) {
    if (isFileReachable(*item.fileURL())) return {*item.fileURL()};
    if (const std::optional<QUrl> url = fallbackFile(item, 0, true, targetIsFileManager))
      return {*url};
    return {};
  }
  if (item.fileURLs() && !item.fileURLs()->isEmpty()) {
    QList<QUrl> urls;
    const QList<QUrl>& files = *item.fileURLs();
    for (qsizetype i = 0; i < files.size(); ++i) {
      if (isFileReachable(files[i]))
        urls.append(files[i]);
      else if (const std::optional<QUrl> url = fallbackFile(item, i, false, targetIsFileManager))
        urls.append(*url);
    }
    if (!urls.isEmpty()) return urls;
    if (item.images() && !item.images()->isEmpty()) return writeImages(item, *item.images());
    if (const std::optional<QUrl> url = fallbackFile(item, 0, true, targetIsFileManager))
      return {*url};
    return {};
  }
  if (item.images() && !item.images()->isEmpty()) return writeImages(item, *item.images());
  const QImage image = item.image();
  if (!image.isNull()) {
    if (const std::optional<QUrl> url = writeImage(item, image, 0, true)) return {*url};
    return {};
  }
  if (targetIsFileManager && hasText(item))
    if (const std::optional<QUrl> url = writeText(item, *item.content())) return {*url};
  return {};
}

bool writeFileURLs(Pasteboard& pasteboard, const QList<QUrl>& urls, const QString& text) {
  QList<PasteboardItem> items;
  for (const QUrl& url : urls) {
    PasteboardItem item;
    item.setData(PasteboardType::fileURL, url.toEncoded());
    items.append(item);
  }
  if (!text.isEmpty() && !items.isEmpty()) items.first().setData(PasteboardType::string, text.toUtf8());
  // The files of history items: they leave through the history's gates.
  if (&pasteboard != &Pasteboard::general()) return pasteboard.writeItems(items);
  const std::optional<PasteboardOutlet::Pass> pass =
      PasteboardOutlet::openPass(QStringLiteral("quick-paste-files"));
  return pass && PasteboardOutlet::write(*pass, items);
}

bool isFileManager(const QString& applicationIdentifier) {
  static const QStringList names = {
      QStringLiteral("nautilus"), QStringLiteral("dolphin"),  QStringLiteral("thunar"),
      QStringLiteral("nemo"),     QStringLiteral("caja"),     QStringLiteral("pcmanfm"),
      QStringLiteral("pcmanfm-qt"), QStringLiteral("spacefm"), QStringLiteral("krusader"),
      QStringLiteral("doublecmd"), QStringLiteral("io.elementary.files")};
  QString id = applicationIdentifier.toLower();
  if (id.endsWith(QLatin1String(".desktop"))) id.chop(8);
  // "org.gnome.Nautilus", "org.kde.dolphin": the last part names the program.
  const QString last = id.section(QLatin1Char('.'), -1);
  return names.contains(id) || names.contains(last);
}

}  // namespace QuickPasteFiles
