// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include "Items/AppColorRegistry.h"
#include "Items/ClipboardItem.h"
#include "Support/TestEnvironment.h"

namespace {

// Tests what a clipboard item reports about itself: whether it is an image, text, file, media file
// or object copy, and which label, summary, colour and memory size it gives. Items are built
// through the init functions with the basics made here, usually with no source application. Files
// come from two helpers, one that writes a real file into the temporary home and one that only
// names a path in a folder not created here. Most tests are tables of named cases, so a failure
// tells which row broke.
ClipboardItem::Basics basics(std::optional<QString> bundle = std::nullopt) {
  ClipboardItem::Basics b;
  b.sourceAppBundleIdentifier = bundle;
  return b;
}

// Encodes a green picture whose size the caller picks, so that a test can recognise the decoded
// image by its dimensions.
QByteArray pngBytes(int width = 4, int height = 3) {
  QImage image(width, height, QImage::Format_ARGB32);
  image.fill(Qt::green);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Writes `bytes` to a file of the temporary home and returns its URL.
QUrl writeFile(const QString& name, const QByteArray& bytes) {
  // Opening for writing empties an existing file, so a reused name replaces the earlier content.
  // The QFile is closed when the function returns, and by then the bytes are on disk for whoever
  // uses the URL.
  const QString path = TestEnvironment::home() + QLatin1Char('/') + name;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
  return QUrl::fromLocalFile(path);
}

// Nothing here creates the folder "gone", so the path leads nowhere. That suits tests which should
// depend on the name alone.
QUrl missingFile(const QString& name) {
  return QUrl::fromLocalFile(TestEnvironment::home() + QStringLiteral("/gone/") + name);
}

// Builds an item from raw pasteboard types. Despite the name, the result is an object copy only if
// one of the types is proprietary and the content is absent or blank. An absent content and an
// empty one are different inputs, and both are used below.
ClipboardItemPtr objectCopy(const PasteboardRepresentations& raw,
                            std::optional<QString> content = std::nullopt,
                            std::optional<QString> bundle = std::nullopt) {
  return ClipboardItem::initWithRepresentations(basics(bundle), raw, content);
}

}  // namespace

TEST(ClipboardItemKinds, ImageDecodesOnceAndCaches) {
  auto item = ClipboardItem::initWithRepresentations(basics(), std::nullopt, std::nullopt,
                                                     std::nullopt, pngBytes(6, 2));
  // Creating the item decodes nothing; the first call of image() does so and fills the cache.
  EXPECT_TRUE(item->_cachedImage.isNull());
  EXPECT_EQ(item->image().size(), QSize(6, 2));
  EXPECT_FALSE(item->_cachedImage.isNull());

  // These bytes cannot be decoded, which shows that isImage answers from the mere presence of
  // bytes while image() has to read them.
  auto broken = ClipboardItem::initWithRepresentations(basics(), std::nullopt, std::nullopt,
                                                       std::nullopt, QByteArray("not an image"));
  EXPECT_TRUE(broken->image().isNull());
  EXPECT_TRUE(broken->_cachedImage.isNull()) << "a failed decode caches nothing";
  EXPECT_TRUE(broken->isImage()) << "image bytes make an image without decoding";
}

TEST(ClipboardItemKinds, ImageLoadsFromFileButNeverFromPDF) {
  auto png = ClipboardItem::initWithFile(basics(), writeFile("photo.png", pngBytes(3, 3)));
  EXPECT_EQ(png->image().size(), QSize(3, 3));
  EXPECT_FALSE(png->_cachedImage.isNull());

  // Image bytes behind an upper-case PDF extension: still no image.
  auto pdf = ClipboardItem::initWithFile(basics(), writeFile("Scan.PDF", pngBytes()));
  EXPECT_TRUE(pdf->image().isNull());
  // The extension decides before the content does, whatever its case, so a valid PNG under this
  // name is still not offered as a picture.
  EXPECT_FALSE(pdf->isImage());
  EXPECT_EQ(pdf->summaryText(), QStringLiteral("Scan.PDF"));

  // Several images or files are never decoded by image().
  auto files = ClipboardItem::initWithFiles(
      basics(), {writeFile("a.png", pngBytes()), writeFile("b.png", pngBytes())});
  EXPECT_TRUE(files->image().isNull());
}

TEST(ClipboardItemKinds, IsImageLooksAtFieldsOnly) {
  struct Case {
    const char* name;
    ClipboardItemPtr item;
    bool expected;
  };
  // A text item with a picture planted in its cache: the cached image alone is enough for isImage
  // to say yes.
  auto cached = ClipboardItem::initWithText(basics(), QStringLiteral("x"));
  cached->_cachedImage = QImage(1, 1, QImage::Format_RGB32);
  // The files named here do not exist, so the answers can only come from the fields and the file
  // extension, not from reading a file.
  const std::vector<Case> cases = {
      {"cached image", cached, true},
      {"image bytes", ClipboardItem::initWithImage(basics(), QImage(2, 2, QImage::Format_RGB32)),
       true},
      {"upper-case image extension", ClipboardItem::initWithFile(basics(), missingFile("A.JPG")),
       true},
      {"icns file", ClipboardItem::initWithFile(basics(), missingFile("app.icns")), true},
      {"text file", ClipboardItem::initWithFile(basics(), missingFile("notes.txt")), false},
      // Two or more files count as an image whatever they are.
      {"two text files",
       ClipboardItem::initWithFiles(basics(), {missingFile("a.txt"), missingFile("b.txt")}), true},
      {"one png in a list", ClipboardItem::initWithFiles(basics(), {missingFile("a.png")}), false},
      {"several images",
       ClipboardItem::initWithImages(basics(), {QImage(1, 1, QImage::Format_RGB32)}), false},
      {"text", ClipboardItem::initWithText(basics(), QStringLiteral("hello")), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.item->isImage(), c.expected) << c.name;
}

TEST(ClipboardItemKinds, PlainTextAndFileKinds) {
  auto text = ClipboardItem::initWithText(basics(), QStringLiteral("hello"));
  EXPECT_TRUE(text->isPlainText());
  EXPECT_TRUE(text->hasText());
  EXPECT_FALSE(text->isFile());

  // The text is a web address once the surrounding blanks are ignored, and that takes it out of
  // plain text.
  EXPECT_FALSE(
      ClipboardItem::initWithText(basics(), QStringLiteral(" https://a.example "))->isPlainText());
  // A text copied together with a picture is plain text.
  auto textWithPicture = ClipboardItem::initWithRepresentations(
      basics(), std::nullopt, QStringLiteral("caption"), std::nullopt, pngBytes());
  EXPECT_TRUE(textWithPicture->isPlainText());
  // An object copy is not, even with text when it holds image bytes.
  auto object = ClipboardItem::initWithRepresentations(
      basics(), PasteboardRepresentations{{"com.sketch.layer", "x"}}, QStringLiteral("Layer"),
      std::nullopt, pngBytes());
  EXPECT_TRUE(object->isObjectCopy());
  EXPECT_FALSE(object->isPlainText());

  // An item made from an empty list is still a file item, so code that asks isFile first cannot
  // count on there being a URL.
  auto emptyList = ClipboardItem::initWithFiles(basics(), {});
  EXPECT_TRUE(emptyList->isFile());
  EXPECT_FALSE(
      ClipboardItem::initWithImage(basics(), QImage(1, 1, QImage::Format_RGB32))->isFile());
}

TEST(ClipboardItemKinds, FileMissingAndAvailable) {
  const QUrl present = writeFile("present.txt", "data");
  const QUrl gone = missingFile("gone.txt");
  // Missing means that at least one file is gone, available that at least one is there. The two
  // are therefore not opposites: a mixed list has both, and an empty list or a text has neither.
  struct Case {
    const char* name;
    ClipboardItemPtr item;
    bool missing;
    bool available;
  };
  const std::vector<Case> cases = {
      {"existing file", ClipboardItem::initWithFile(basics(), present), false, true},
      {"deleted file", ClipboardItem::initWithFile(basics(), gone), true, false},
      {"web URL as file",
       ClipboardItem::initWithFile(basics(), QUrl(QStringLiteral("https://a.example/x.txt"))), true,
       false},
      // Some present, some gone: both at once.
      {"mixed list", ClipboardItem::initWithFiles(basics(), {present, gone}), true, true},
      {"all present", ClipboardItem::initWithFiles(basics(), {present, present}), false, true},
      {"empty list", ClipboardItem::initWithFiles(basics(), {}), false, false},
      {"text", ClipboardItem::initWithText(basics(), QStringLiteral("t")), false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.item->isFileMissing(), c.missing) << c.name;
    EXPECT_EQ(c.item->isFileAvailable(), c.available) << c.name;
  }
}

TEST(ClipboardItemKinds, AudioAndVideoByFirstFileExtension) {
  // Upper and lower case are treated alike, and one extension can belong to both kinds, as "rm"
  // does, so the two answers must not be taken to exclude each other.
  struct Case {
    QString name;
    bool audio;
    bool video;
  };
  const std::vector<Case> cases = {
      {"song.MP3", true, false},   {"clip.mkv", false, true},     {"both.rm", true, true},
      {"notes.txt", false, false}, {"noextension", false, false},
  };
  for (const Case& c : cases) {
    auto item = ClipboardItem::initWithFile(basics(), missingFile(c.name));
    EXPECT_EQ(item->isAudioFile(), c.audio) << c.name.toStdString();
    EXPECT_EQ(item->isVideoFile(), c.video) << c.name.toStdString();
  }
  // Only the first file counts: the audio file in front makes the list audio, and the video behind
  // it is not looked at.
  auto list = ClipboardItem::initWithFiles(basics(), {missingFile("a.flac"), missingFile("b.mp4")});
  EXPECT_TRUE(list->isAudioFile());
  EXPECT_FALSE(list->isVideoFile());
  // The content looks like a file name, but a text item has no file and so is no audio.
  auto text = ClipboardItem::initWithText(basics(), QStringLiteral("song.mp3"));
  EXPECT_FALSE(text->isAudioFile());
}

TEST(ClipboardItemKinds, FromAnotherDevice) {
  // Fixes the local host name so that the result does not depend on the machine running the test.
  ClipboardItem::setLocalHostNameOverride(QStringLiteral("workstation"));
  auto local = ClipboardItem::initWithText(basics(), QStringLiteral("a"));
  // Without a source device the item counts as local.
  EXPECT_FALSE(local->isFromAnotherDevice());
  local->setSourceDevice(QStringLiteral("workstation"));
  EXPECT_FALSE(local->isFromAnotherDevice());
  local->setSourceDevice(QStringLiteral("laptop"));
  EXPECT_TRUE(local->isFromAnotherDevice());

  // This source application outranks the host name: the item counts as foreign even though its
  // device is the local one.
  auto universal = ClipboardItem::initWithText(
      basics(ClipboardItem::kUniversalClipboardBundleIdentifier), QStringLiteral("b"));
  universal->setSourceDevice(QStringLiteral("workstation"));
  EXPECT_TRUE(universal->isFromAnotherDevice());
  // The override is static and would outlive this test, so it is taken back. The check after it
  // then sees the real host name.
  ClipboardItem::setLocalHostNameOverride(std::nullopt);
  EXPECT_FALSE(ClipboardItem::localHostName().isEmpty());
}

TEST(ClipboardItemKinds, ObjectCopyNeedsAProprietaryTypeAndNoText) {
  struct Case {
    const char* name;
    ClipboardItemPtr item;
    bool proprietary;
    bool objectCopy;
  };
  // The map carries a plain text type as well, and the item is still an object copy. Only the
  // content given to the item counts as its text, not a type among the raw data.
  const PasteboardRepresentations figma{{"com.figma.frame", "f"}, {"public.utf8-plain-text", "t"}};
  const std::vector<Case> cases = {
      {"no representations", ClipboardItem::initWithText(basics(), QStringLiteral("x")), false,
       false},
      {"prefix is case-sensitive", objectCopy({{"COM.FIGMA.frame", "f"}}), false, false},
      {"proprietary, no text", objectCopy(figma), true, true},
      {"proprietary, empty text", objectCopy(figma, QString()), true, true},
      {"proprietary, blank text", objectCopy(figma, QStringLiteral(" \n ")), true, true},
      {"text wins", objectCopy(figma, QStringLiteral("Frame 2")), true, false},
      {"iWork prefix", objectCopy({{"com.apple.iWork.TSPNativeData", "k"}}), true, true},
      {"plain types only", objectCopy({{"public.html", "<b>x</b>"}}), false, false},
      {"empty map", objectCopy({}), false, false},
  };
  for (const Case& c : cases) {
    // The first answer depends on the type names alone; the second also needs the text to be
    // absent or blank. The row "text wins" is where they part.
    EXPECT_EQ(c.item->hasProprietaryRepresentation(), c.proprietary) << c.name;
    EXPECT_EQ(c.item->isObjectCopy(), c.objectCopy) << c.name;
  }
}

TEST(ClipboardItemKinds, ObjectKindLabel) {
  struct Case {
    const char* name;
    ClipboardItemPtr item;
    QString label;
  };
  // The length of 9 covers the two leading bytes, which are not valid UTF-8, and the seven
  // characters of the marker. The marker would give a Figma label if the HTML were read, so the
  // label has to come from the application instead.
  const QByteArray notUtf8("\xff\xfe<figma>", 9);
  // The label is taken from the type names first, then from markers in the HTML, then from the
  // source application, and ends at "App Object". An unknown application gives the last piece of
  // its identifier with a capital first letter and the rest in lower case: "org.example.inkPAD"
  // becomes "Inkpad". An identifier of dots alone has no piece to use.
  const std::vector<Case> cases = {
      {"no representations", ClipboardItem::initWithText(basics(), QStringLiteral("x")), "Object"},
      {"key lower-cased first", objectCopy({{"com.microsoft.Excel.sheet", "x"}}), "Excel Object"},
      {"first row wins for a key", objectCopy({{"com.apple.iWork.Pages.sffpages", "x"}}),
       "Pages Object"},
      {"Adobe XD", objectCopy({{"com.adobe.xd.nodes", "x"}}), "Adobe XD Object"},
      {"html figma marker", objectCopy({{"public.html", "<meta figmeta>"}}), "Figma Object"},
      {"html notion needs both", objectCopy({{"public.html", "<div data-block-id=1>notion</div>"}}),
       "Notion Object"},
      {"html notion block id only", objectCopy({{"public.html", "<div data-block-id=1>"}}),
       "App Object"},
      {"html whiteboard host", objectCopy({{"public.html", "https://miro.com/app"}}),
       "Miro Object"},
      {"html tracker host", objectCopy({{"public.html", "https://linear.app/x"}}), "Linear Object"},
      {"html builder content host",
       objectCopy({{"public.html", "https://framerusercontent.com/i"}}), "Framer Object"},
      {"html not UTF-8 skipped", objectCopy({{"public.html", notUtf8}}, {}, "com.example.keynoter"),
       "Keynote Object"},
      {"bundle absent", objectCopy({{"com.evernote.note", "x"}}), "App Object"},
      // "word" anywhere in the identifier, also inside a longer word.
      {"word inside a word", objectCopy({{"com.evernote.note", "x"}}, {}, "com.example.Swordfish"),
       "Word Object"},
      {"last piece capitalized", objectCopy({{"com.evernote.note", "x"}}, {}, "org.example.inkPAD"),
       "Inkpad Object"},
      {"no pieces", objectCopy({{"com.evernote.note", "x"}}, {}, "..."), "App Object"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.item->objectKindLabel(), c.label) << c.name;
}

TEST(ClipboardItemKinds, SummaryText) {
  struct Case {
    const char* name;
    ClipboardItemPtr item;
    QString summary;
  };
  // A proprietary type, so that the three object copies below differ only in their text.
  const PasteboardRepresentations figma{{"com.figma.frame", "f"}};
  // An empty text lets an object copy fall back to its label, but a blank one is trimmed and
  // returned as an empty summary. A picture with a source names the host, or the whole URL when
  // there is no host. Bytes that cannot be decoded end at "Unknown Item" although isImage accepts
  // them.
  const std::vector<Case> cases = {
      {"trimmed text", ClipboardItem::initWithText(basics(), QStringLiteral("  hi there \n")),
       "hi there"},
      {"blank text", ClipboardItem::initWithText(basics(), QStringLiteral("   ")), ""},
      {"object copy, empty text", objectCopy(figma, QString()), "Figma Object"},
      {"object copy, blank text", objectCopy(figma, QStringLiteral("   ")), ""},
      {"object copy, text", objectCopy(figma, QStringLiteral(" Frame ")), "Frame"},
      // No singular form.
      {"one file", ClipboardItem::initWithFiles(basics(), {missingFile("a.txt")}), "1 Files"},
      {"two files",
       ClipboardItem::initWithFiles(basics(), {missingFile("a.txt"), missingFile("b.txt")}),
       "2 Files"},
      {"images",
       ClipboardItem::initWithImages(
           basics(), {QImage(1, 1, QImage::Format_RGB32), QImage(1, 1, QImage::Format_RGB32),
                      QImage(1, 1, QImage::Format_RGB32)}),
       "3 Images"},
      {"file name", ClipboardItem::initWithFile(basics(), missingFile("report.docx")),
       "report.docx"},
      {"image", ClipboardItem::initWithImage(basics(), QImage(2, 2, QImage::Format_RGB32)),
       "[Image]"},
      {"image with page",
       ClipboardItem::initWithImage(basics(), QImage(2, 2, QImage::Format_RGB32),
                                    QUrl(QStringLiteral("https://photos.example.org/p/1"))),
       "Image from photos.example.org"},
      {"image with hostless source",
       ClipboardItem::initWithImage(basics(), QImage(2, 2, QImage::Format_RGB32),
                                    QUrl(QStringLiteral("about:blank"))),
       "Image from about:blank"},
      {"undecodable bytes",
       ClipboardItem::initWithRepresentations(basics(), std::nullopt, std::nullopt, std::nullopt,
                                              QByteArray("junk")),
       "Unknown Item"},
      {"empty file list", ClipboardItem::initWithFiles(basics(), {}), "Unknown Item"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.item->summaryText(), c.summary) << c.name;
}

TEST(ClipboardItemKinds, AppColorIsCachedPerScheme) {
  auto anonymous = ClipboardItem::initWithText(basics(), QStringLiteral("x"));
  EXPECT_EQ(anonymous->appColor(ColorScheme::light),
            AppColorRegistry::neutralGrey(ColorScheme::light));
  EXPECT_EQ(anonymous->appColor(ColorScheme::dark),
            AppColorRegistry::neutralGrey(ColorScheme::dark));
  // Asking for the light colour has filled the light cache, even though the answer was only the
  // neutral grey.
  EXPECT_EQ(anonymous->caches()._cachedAppColorLight, AppColorRegistry::neutralGrey(ColorScheme::light));

  auto app =
      ClipboardItem::initWithText(basics(QStringLiteral("org.kde.kate")), QStringLiteral("y"));
  EXPECT_EQ(app->appColor(ColorScheme::dark),
            AppColorRegistry::shared().color(QStringLiteral("org.kde.kate"), ColorScheme::dark));
  // Magenta is not the colour just returned for this application, so getting it back shows that
  // the second call reads the cache and does not ask the registry again.
  app->caches()._cachedAppColorDark = QColor(Qt::magenta);
  EXPECT_EQ(app->appColor(ColorScheme::dark), QColor(Qt::magenta)) << "the cache answers";
}

TEST(ClipboardItemKinds, MemorySize) {
  // Text: UTF-8 bytes of the content plus RTF and icon bytes.
  auto text = ClipboardItem::initWithText(basics(), QString::fromUtf8("héllo"), QByteArray(10, 'r'),
                                          std::nullopt, std::nullopt, QByteArray(7, 'i'));
  // The accented letter takes two bytes in UTF-8, so the five characters count as 6; with 10 bytes
  // of RTF and 7 of icon the sum is 23.
  EXPECT_EQ(text->memorySizeBytes(), 6 + 10 + 7);
  EXPECT_EQ(text->caches()._cachedMemorySizeBytes, 23);

  const QUrl file = writeFile("sized.bin", QByteArray(300, 'x'));
  EXPECT_EQ(ClipboardItem::initWithFile(basics(), file, QByteArray(5, 'd'))->memorySizeBytes(), 300)
      << "an existing file counts by its size, not its kept bytes";
  EXPECT_EQ(ClipboardItem::initWithFile(basics(), missingFile("g.bin"), QByteArray(5, 'd'))
                ->memorySizeBytes(),
            5)
      << "a gone file counts by its kept bytes";
  // Each entry is counted by itself: 300 for the file, nothing for the missing one, and 300 again
  // for the repeated file.
  EXPECT_EQ(
      ClipboardItem::initWithFiles(basics(), {file, missingFile("h"), file})->memorySizeBytes(),
      600);

  auto image = ClipboardItem::initWithImage(basics(), QImage(10, 20, QImage::Format_RGB32));
  EXPECT_EQ(image->memorySizeBytes(), 10 * 20 * 4) << "uncompressed bitmap without a stored size";
  // The size was already asked for once and came out as 800. Setting a stored size must replace
  // that answer, so a remembered value may not survive the call.
  image->setStoredImageDataSize(999);
  EXPECT_EQ(image->memorySizeBytes(), 999);

  auto images = ClipboardItem::initWithImages(
      basics(), {QImage(2, 2, QImage::Format_RGB32), QImage(3, 1, QImage::Format_RGB32)});
  // Four bytes per pixel, added up over the pictures: 2 by 2 gives 16 and 3 by 1 gives 12.
  EXPECT_EQ(images->memorySizeBytes(), 16 + 12);
}
