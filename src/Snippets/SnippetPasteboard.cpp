// SPDX-License-Identifier: GPL-3.0-or-later
#include "Snippets/SnippetPasteboard.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include "Base/ImageBytes.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardOutlet.h"
#include "Platform/PasteboardType.h"
#include "Snippets/SnippetRecords.h"

namespace PT = PasteboardType;

namespace SnippetPasteboard {

namespace {
// The image as PNG when the data decodes as an image.
std::optional<QByteArray> pngOf(const std::optional<QByteArray>& data) {
  // An empty array is turned away along with an absent one, so the decoder is not asked about data
  // that holds nothing.
  if (!data || data->isEmpty()) return std::nullopt;
  const QImage image = ImageBytes::decode(*data);
  if (image.isNull()) return std::nullopt;
  // The buffer writes straight into `png`, so the array must be declared before it and outlive it.
  // A failed encode returns nothing, and a half-written image does not reach the clipboard.
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return std::nullopt;
  return png;
}

QByteArray uriList(const QList<QUrl>& urls) {
  QByteArray list;
  for (const QUrl& url : urls) list += url.toEncoded() + "\r\n";
  return list;
}
}  // namespace

QByteArray metadata(const Snippet& snippet) {
  QJsonObject payload;
  payload.insert(QStringLiteral("source"), QStringLiteral("snippet"));
  payload.insert(QStringLiteral("snippetId"), SnippetRecords::uuidString(snippet.id));
  return QJsonDocument(payload).toJson(QJsonDocument::Compact);
}

Representations pasteRepresentations(const Snippet& snippet) {
  Representations result;
  if (snippet.content && !snippet.content->isEmpty())
    result.append({PT::string, snippet.content->toUtf8()});
  // Rich text goes in whenever it is present, even if empty; only text and the file list are
  // tested for emptiness here.
  if (snippet.rtfData) result.append({PT::rtf, *snippet.rtfData});
  if (const std::optional<QByteArray> png = pngOf(snippet.imageData)) result.append({PT::png, *png});
  if (snippet.fileURLs && !snippet.fileURLs->isEmpty())
    result.append({PT::fileURL, uriList(*snippet.fileURLs)});
  result.append({PT::zelkoraMetadata, metadata(snippet)});
  return result;
}

Representations copyRepresentations(const Snippet& snippet) {
  Representations result;
  // Presence decides, not length: a snippet with content "" and an image copies the empty text and
  // leaves the image out.
  if (snippet.content) {
    result.append({PT::string, snippet.content->toUtf8()});
  } else if (const std::optional<QByteArray> png = pngOf(snippet.imageData)) {
    result.append({PT::png, *png});
  } else if (snippet.rtfData) {
    result.append({PT::rtf, *snippet.rtfData});
  } else if (snippet.fileURLs && !snippet.fileURLs->isEmpty()) {
    result.append({PT::fileURL, uriList(*snippet.fileURLs)});
  }
  result.append({PT::zelkoraMetadata, metadata(snippet)});
  return result;
}

bool write(const Representations& representations) {
  // Both builders end with the metadata entry, so a list of one holds nothing else and is refused
  // before a pass is asked for.
  if (representations.size() < 2 || !Pasteboard::hasGeneral()) return false;
  // Snippets are behind the history's gate: nothing is written while it is locked.
  const std::optional<PasteboardOutlet::Pass> pass = PasteboardOutlet::openPass(QStringLiteral("snippet"));
  return pass && PasteboardOutlet::write(*pass, representations);
}

}  // namespace SnippetPasteboard
