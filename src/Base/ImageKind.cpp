// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/ImageKind.h"

namespace ImageKind {
namespace {

// An ISO media file ("ftyp" box first) whose major brand is `brand`.
QList<Mark> isoBrand(QByteArrayView brand) { return {{4, "ftyp"}, {8, brand}}; }

QList<QList<Mark>> isoBrands(std::initializer_list<QByteArrayView> brands) {
  QList<QList<Mark>> signatures;
  for (QByteArrayView brand : brands) signatures.append(isoBrand(brand));
  return signatures;
}

bool holds(QByteArrayView head, const QList<Mark>& signature) {
  for (const Mark& mark : signature)
    if (head.size() < mark.at + mark.bytes.size() ||
        head.sliced(mark.at, mark.bytes.size()) != mark.bytes)
      return false;
  return true;
}

QString lowered(QStringView text) { return text.trimmed().toString().toLower(); }

}  // namespace

const QList<Kind>& all() {
  // PNG first: X11 owners offer every format they can encode on request (a browser's copied
  // image as PNG, JPEG, BMP, ICO and TIFF), and PNG keeps the pixels and their transparency; an
  // owner that offers one format keeps its own bytes.
  static const QList<Kind> kinds = {
      {QStringLiteral("png"),
       "png",
       QStringLiteral("public.png"),
       {QStringLiteral("image/png")},
       {QStringLiteral("png")},
       {{{0, "\x89PNG\r\n\x1a\n"}}},
       QStringLiteral("public.png")},
      {QStringLiteral("jpg"),
       "jpeg",
       QStringLiteral("public.jpeg"),
       {QStringLiteral("image/jpeg")},
       {QStringLiteral("jpg"), QStringLiteral("jpeg")},
       {{{0, "\xff\xd8\xff"}}},
       QStringLiteral("public.jpeg")},
      // The JP2 box; Qt here reads no JPEG 2000, so its files are not taken for pictures.
      {QStringLiteral("jp2"),
       {},
       QStringLiteral("public.jpeg-2000"),
       {QStringLiteral("image/jp2")},
       {},
       {{{0, QByteArrayView("\0\0\0\x0cjP  \r\n\x87\n", 12)}}},
       QStringLiteral("public.jpeg-2000")},
      // HEIC and the other HEIF brands are one name; no decoder for them is installed, such
      // pictures are kept as bytes.
      {QStringLiteral("heic"),
       {},
       QStringLiteral("public.heic"),
       {QStringLiteral("image/heic")},
       {QStringLiteral("heic")},
       isoBrands({"heic", "heix", "hevc", "hevx", "heim", "heis", "heif", "mif1", "msf1"}),
       QStringLiteral("public.heic")},
      {QStringLiteral("heif"),
       {},
       QStringLiteral("public.heif"),
       {QStringLiteral("image/heif")},
       {QStringLiteral("heif")},
       {},
       QStringLiteral("public.heic")},
      {QStringLiteral("gif"),
       "gif",
       QStringLiteral("com.compuserve.gif"),
       {QStringLiteral("image/gif")},
       {QStringLiteral("gif")},
       {{{0, "GIF87a"}}, {{0, "GIF89a"}}},
       QStringLiteral("com.compuserve.gif")},
      {QStringLiteral("icns"),
       {},
       QStringLiteral("com.apple.icns"),
       {QStringLiteral("image/x-icns")},
       {QStringLiteral("icns")},
       {{{0, "icns"}}},
       QStringLiteral("com.apple.icns")},
      {QStringLiteral("tiff"),
       "tiff",
       QStringLiteral("public.tiff"),
       {QStringLiteral("image/tiff")},
       {QStringLiteral("tiff"), QStringLiteral("tif")},
       {{{0, QByteArrayView("II*\0", 4)}}, {{0, QByteArrayView("MM\0*", 4)}}},
       QStringLiteral("public.tiff")},
      // "BM", the file's size, then two reserved words that are zero.
      {QStringLiteral("bmp"),
       "bmp",
       QStringLiteral("com.microsoft.bmp"),
       {QStringLiteral("image/bmp")},
       {QStringLiteral("bmp")},
       {{{0, "BM"}, {6, QByteArrayView("\0\0\0\0", 4)}}},
       QStringLiteral("com.microsoft.bmp")},
      // Files only: no copy is read as these.
      {QStringLiteral("webp"),
       "webp",
       {},
       {},
       {QStringLiteral("webp")},
       {{{0, "RIFF"}, {8, "WEBP"}}},
       {}},
      {QStringLiteral("avif"),
       {},
       {},
       {},
       {QStringLiteral("avif")},
       isoBrands({"avif", "avis"}),
       {}},
  };
  return kinds;
}

const Kind* sniff(QByteArrayView head) {
  for (const Kind& kind : all())
    for (const QList<Mark>& signature : kind.signatures)
      if (holds(head, signature)) return &kind;
  return nullptr;
}

const Kind* named(QStringView nameOrExtension) {
  const QString word = lowered(nameOrExtension);
  if (word.isEmpty()) return nullptr;
  for (const Kind& kind : all())
    if (kind.name == word || kind.extensions.contains(word)) return &kind;
  return nullptr;
}

const QStringList& fileExtensions() {
  static const QStringList extensions = [] {
    QStringList list;
    for (const Kind& kind : all())
      for (const QString& extension : kind.extensions)
        if (!list.contains(extension)) list.append(extension);
    return list;
  }();
  return extensions;
}

const QStringList& identifiers() {
  static const QStringList list = [] {
    QStringList found;
    for (const Kind& kind : all())
      if (!kind.identifier.isEmpty()) found.append(kind.identifier);
    return found;
  }();
  return list;
}

}  // namespace ImageKind
