// SPDX-License-Identifier: GPL-3.0-or-later
#include "Text/HtmlRichText.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QUrl>
#include <QVariant>

#include "Base/ImageBytes.h"
#include "Text/RtfReader.h"
#include "Text/RtfWriter.h"

namespace HtmlRichText {
namespace {

// Pictures in data: addresses are read up to this size (the RTF reader reads no larger ones).
constexpr int kMaxPictureSide = 8192;
constexpr qint64 kMaxPicturePixels = 4 * 1024 * 1024;

// The picture of a data: address ("data:image/png;base64,..."); null for anything else.
QImage dataPicture(const QUrl& name) {
  if (name.scheme().compare(QLatin1String("data"), Qt::CaseInsensitive) != 0) return {};
  const QByteArray address = name.toString(QUrl::FullyEncoded).toLatin1();
  const qsizetype comma = address.indexOf(',');
  if (comma < 0) return {};
  const QByteArray header = address.mid(5, comma - 5).toLower();
  if (!header.startsWith("image/")) return {};
  QByteArray bytes = QByteArray::fromPercentEncoding(address.mid(comma + 1));
  if (header.endsWith(";base64")) bytes = QByteArray::fromBase64(bytes);
  QBuffer buffer(&bytes);
  QImageReader reader(&buffer);
  ImageBytes::readAsSignatureSays(reader);
  const QSize size = reader.size();
  if (!size.isValid() || size.width() > kMaxPictureSide || size.height() > kMaxPictureSide ||
      qint64(size.width()) * size.height() > kMaxPicturePixels)
    return {};
  return reader.read();
}

// A document that loads no resource from anywhere: images and style sheets named by the HTML by
// a file or web address stay out. Only pictures the HTML carries in data: addresses are read.
class SealedDocument : public QTextDocument {
 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    if (type == QTextDocument::ImageResource)
      if (const QImage image = dataPicture(name); !image.isNull()) return image;
    return QVariant();
  }
};

QString decodeHtml(const QByteArray& html) {
  QStringDecoder decoder = QStringDecoder::decoderForHtml(html);
  if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
  return decoder.decode(html);
}

bool hasVisibleText(const QTextDocument& document) {
  for (QChar c : document.toRawText())
    if (!c.isSpace() && c != QChar::ObjectReplacementCharacter && c.category() != QChar::Other_Format)
      return true;
  return false;
}

// Gives the document's pictures (read from RTF, held as its resources) data: addresses, so that
// its HTML carries them.
void namePicturesByData(QTextDocument& document) {
  QTextCursor cursor(&document);
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid() || !fragment.charFormat().isImageFormat()) continue;
      QTextImageFormat format = fragment.charFormat().toImageFormat();
      const QVariant resource =
          document.resource(QTextDocument::ImageResource, QUrl(format.name()));
      const QImage image = resource.value<QImage>();
      if (image.isNull()) continue;
      QByteArray png;
      QBuffer buffer(&png);
      buffer.open(QIODevice::WriteOnly);
      if (!image.save(&buffer, "PNG")) continue;
      format.setName(QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
      cursor.setPosition(fragment.position());
      cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
      cursor.setCharFormat(format);
    }
  }
}

}  // namespace

std::optional<QByteArray> rtfFromHtml(const QByteArray& html) {
  if (html.isEmpty() || html.size() > kMaxHtmlBytes) return std::nullopt;
  SealedDocument document;
  document.setHtml(decodeHtml(html));
  if (!hasVisibleText(document)) return std::nullopt;
  return RtfWriter::write(document);
}

std::optional<QByteArray> htmlFromRtf(const QByteArray& rtf) {
  SealedDocument document;
  if (!RtfReader::read(rtf, &document).ok()) return std::nullopt;
  if (document.isEmpty()) return std::nullopt;
  namePicturesByData(document);
  return document.toHtml().toUtf8();
}

}  // namespace HtmlRichText
