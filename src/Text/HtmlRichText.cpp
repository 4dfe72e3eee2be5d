#include "Text/HtmlRichText.h"

#include <QStringDecoder>
#include <QTextDocument>
#include <QVariant>

#include "Text/RtfReader.h"
#include "Text/RtfWriter.h"

namespace HtmlRichText {
namespace {

// A document that never loads a resource: images and style sheets named by the HTML stay out.
class SealedDocument : public QTextDocument {
 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    (void)type;
    (void)name;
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
  return document.toHtml().toUtf8();
}

}  // namespace HtmlRichText
