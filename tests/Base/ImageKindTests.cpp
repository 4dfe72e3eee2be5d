// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Base/ImageKind.h"

namespace {

QByteArray bytes(const char* text, qsizetype length) { return QByteArray(text, length); }

// A 24-byte ISO media header ("ftyp" box) of the given major brand.
QByteArray isoHeader(const char* brand) {
  return bytes(
             "\0\0\0\x18"
             "ftyp",
             8) +
         brand + bytes("\0\0\0\0mif1", 8);
}

const char* nameOf(const QByteArray& head) {
  static QByteArray name;
  const ImageKind::Kind* kind = ImageKind::sniff(head);
  name = kind ? kind->name.toLatin1() : QByteArray("-");
  return name.constData();
}

}  // namespace

// Each format's leading bytes tell it; a header cut short, a look-alike and unknown bytes tell
// none ("-"), never a format picked by default.
TEST(ImageKind, SignaturesTellTheFormatAndNothingElse) {
  struct Case {
    const char* what;
    QByteArray head;
    const char* name;
  };
  const QByteArray png = bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  const Case cases[] = {
      {"png", png, "png"},
      {"jpeg", bytes("\xff\xd8\xff\xe0\0\x10JFIF", 10), "jpg"},
      {"gif87a", bytes("GIF87a\1\0", 8), "gif"},
      {"gif89a", bytes("GIF89a\1\0", 8), "gif"},
      {"tiff little-endian", bytes("II*\0\x08\0\0\0", 8), "tiff"},
      {"tiff big-endian", bytes("MM\0*\0\0\0\x08", 8), "tiff"},
      {"bmp", bytes("BM\x3a\0\0\0\0\0\0\0\x36\0", 12), "bmp"},
      {"webp", bytes("RIFF\x10\0\0\0WEBPVP8 ", 16), "webp"},
      {"icns", bytes("icns\0\0\x10\0", 8), "icns"},
      {"jpeg 2000", bytes("\0\0\0\x0cjP  \r\n\x87\n", 12), "jp2"},
      {"heic", isoHeader("heic"), "heic"},
      {"hevx", isoHeader("hevx"), "heic"},
      {"heif container", isoHeader("mif1"), "heic"},
      {"avif", isoHeader("avif"), "avif"},
      // Cut short or only alike.
      {"png cut short", png.left(7), "-"},
      {"gif without its version", bytes("GIF8", 4), "-"},
      {"riff of a sound", bytes("RIFF\x10\0\0\0WAVEfmt ", 16), "-"},
      {"riff cut short", bytes("RIFF", 4), "-"},
      {"iso brand cut short", isoHeader("heic").left(11), "-"},
      {"mp4 video", isoHeader("isom"), "-"},
      {"BM text", QByteArray("BM is not a picture"), "-"},
      {"text", QByteArray("whatever it is"), "-"},
      {"nothing", QByteArray(), "-"},
  };
  for (const Case& c : cases) EXPECT_STREQ(nameOf(c.head), c.name) << c.what;
}

// Names and extensions find their kind whatever their case; the clipboard type of each kind is
// among the identifiers, and the bytes go back under a type of their own or under none.
TEST(ImageKind, NamesExtensionsAndTypesFindTheirKind) {
  struct Case {
    const char* word;
    const char* name;           // "-": no kind
    const char* writeBackType;  // "": none
  };
  const Case cases[] = {
      {"png", "png", "public.png"},
      {"jpg", "jpg", "public.jpeg"},
      {"JPEG", "jpg", "public.jpeg"},
      {" tif ", "tiff", "public.tiff"},
      {"heif", "heif", "public.heic"},
      {"heic", "heic", "public.heic"},
      {"gif", "gif", "com.compuserve.gif"},
      {"bmp", "bmp", "com.microsoft.bmp"},
      {"jp2", "jp2", "public.jpeg-2000"},
      {"webp", "webp", ""},
      {"avif", "avif", ""},
      {"svg", "-", ""},
      {"unknown", "-", ""},
      {"", "-", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    const ImageKind::Kind* kind = ImageKind::named(QString::fromLatin1(c.word));
    ASSERT_EQ(kind != nullptr, QByteArray(c.name) != "-");
    if (!kind) continue;
    EXPECT_EQ(kind->name, QString::fromLatin1(c.name));
    EXPECT_EQ(kind->writeBackType, QString::fromLatin1(c.writeBackType));
    if (!kind->identifier.isEmpty()) {
      EXPECT_TRUE(ImageKind::identifiers().contains(kind->identifier));
      EXPECT_FALSE(kind->targets.isEmpty());
    }
    if (!kind->writeBackType.isEmpty()) {
      EXPECT_TRUE(ImageKind::identifiers().contains(kind->writeBackType));
    }
  }

  // Every kind a signature tells is found again by its own name, and every file extension once.
  QStringList seen;
  for (const ImageKind::Kind& kind : ImageKind::all()) {
    EXPECT_EQ(ImageKind::named(kind.name), &kind) << kind.name.toStdString();
    for (const QString& extension : kind.extensions) {
      EXPECT_FALSE(seen.contains(extension)) << extension.toStdString();
      seen << extension;
      EXPECT_EQ(ImageKind::named(extension), &kind) << extension.toStdString();
    }
  }
  EXPECT_EQ(ImageKind::fileExtensions(), seen);
}
