// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <functional>

#include "History/CopySound.h"
#include "History/HistoryCopy.h"
#include "Items/ContentSignature.h"
#include "Support/CopiedFileReads.h"
#include "Support/CopyTestSupport.h"
#include "Items/AppNotifications.h"
#include "History/HistorySavePipeline.h"

namespace PT = PasteboardType;

namespace {

// Builds a new value on every call, so a test can alter its own copy without touching the others;
// the concealed item near the end of these tests relies on that.
ClipboardItem::Basics basics() {
  ClipboardItem::Basics b;
  b.sourceAppBundleIdentifier = QStringLiteral("org.gnome.TextEditor");
  return b;
}

// Works on a copy of the list, so the caller's types keep the metadata and their last entry can
// still be checked. The order of the remaining types is kept, which lets the comparisons check
// order as well as content.
QStringList withoutMetadata(QStringList types) {
  types.removeAll(PT::zelkoraMetadata);
  return types;
}

}  // namespace

// ---- one copy per kind
// ----------------------------------------------------------------------------

TEST_F(CopyTest, EachKindIsWrittenWithItsRepresentationsInOneWrite) {
  ClipboardManager& m = makeLoadedManager();
  // Both byte arrays encode the same picture. The stored image cases therefore differ in the
  // format of the bytes, the format word and the text beside them, not in what is shown.
  const QByteArray png = encoded(sampleImage(), "PNG");
  const QByteArray tiff = encoded(sampleImage(), "TIFF");
  // The PDF and the MP3 hold placeholder words, so their expected types must come out without
  // valid content. The picture files hold real PNG data, because the copy has to decode them to
  // make a JPEG.
  const QUrl pdf = writeFile("report.pdf", "%PDF-1.4 not really");
  const QUrl mp3 = writeFile("song.mp3", "ID3 audio bytes");
  const QUrl photo = writeFile("photo.png", png);
  QImage transparent(8, 6, QImage::Format_ARGB32);
  // Alpha 100 of 255 makes every pixel translucent. JPEG has no alpha channel, so a copy of this
  // file is expected to carry a PNG beside it, unlike the copy of the opaque photo.
  transparent.fill(QColor(30, 120, 200, 100));
  const QUrl cutout = writeFile("cutout.png", encoded(transparent, "PNG"));
  const QUrl notes = writeFile("notes.txt", "notes");

  struct Case {
    const char* name;
    // The item is made inside the loop, right before its copy. The lambdas refer to the byte
    // arrays and URLs above by reference, so the list must not outlive this test body.
    std::function<ClipboardItemPtr()> make;
    QStringList types;  // in order, our metadata left out (it always comes last)
  };
  const QList<Case> cases = {
      {"plain text", [] { return ClipboardItem::initWithText(basics(), "Hello"); }, {PT::string}},
      {"text with rich text: the RTF and its HTML",
       [] { return ClipboardItem::initWithText(basics(), "Hello", QByteArray("{\\rtf1 Hello}")); },
       {PT::string, PT::rtf, PT::html}},
      {"text with a PNG image",
       [&] {
         return ClipboardItem::initWithRepresentations(basics(), std::nullopt, QString("Caption"),
                                                       std::nullopt, png, QString("png"));
       },
       {PT::string, PT::png, PT::tiff}},
      {"text with a TIFF image: one TIFF only",
       [&] {
         return ClipboardItem::initWithRepresentations(basics(), std::nullopt, QString("Caption"),
                                                       std::nullopt, tiff, QString("tiff"));
       },
       {PT::string, PT::tiff}},
      {"text with a format word in capitals: no format of ours, the picture as TIFF",
       [&] {
         // The bytes are a PNG but the word is not one the copy accepts, so neither a PNG nor a
         // JPEG type may be claimed for them. Beside text the picture falls back to TIFF; the same
         // word on an image without text, further down, gives PNG.
         return ClipboardItem::initWithRepresentations(basics(), std::nullopt, QString("Caption"),
                                                       std::nullopt, png, QString("JPG"));
       },
       {PT::string, PT::tiff}},
      {"stored PNG image: temporary file and the bytes",
       [&] {
         return ClipboardItem::initWithRepresentations(basics(), std::nullopt, std::nullopt,
                                                       std::nullopt, png, QString("png"));
       },
       {PT::fileURL, PT::png}},
      {"stored image with a format word in capitals: no format of ours, the picture as PNG",
       [&] {
         return ClipboardItem::initWithRepresentations(basics(), std::nullopt, std::nullopt,
                                                       std::nullopt, png, QString("JPG"));
       },
       {PT::fileURL, PT::png}},
      {"stored web image: its page link last",
       [&] {
         return ClipboardItem::initWithRepresentations(
             basics(), std::nullopt, std::nullopt, std::nullopt, png, QString("png"), std::nullopt,
             QUrl("https://example.org/cat.png"));
       },
       {PT::fileURL, PT::png, PT::url}},
      {"image bytes without format: temporary file, TIFF and PNG",
       [&] {
         return ClipboardItem::initWithRepresentations(basics(), std::nullopt, std::nullopt,
                                                       std::nullopt, png, std::nullopt);
       },
       {PT::fileURL, PT::tiff, PT::png}},
      {"images without files: the first image as TIFF and PNG",
       [] {
         return ClipboardItem::initWithImages(basics(), {sampleImage(), sampleImage(4, 4)});
       },
       {PT::tiff, PT::png}},
      {"object copy: every stored representation",
       [] {
         // The stored types include plain text, yet the item must not be handled as a text item:
         // both representations come back, in the order they were stored.
         return ClipboardItem::initWithRepresentations(
             basics(),
             PasteboardRepresentations{{"com.figma.node", "node-bytes"}, {PT::string, "Frame 1"}});
       },
       {"com.figma.node", PT::string}},
      {"document file", [&] { return ClipboardItem::initWithFile(basics(), pdf); }, {PT::fileURL}},
      {"audio file: its URL and its bytes",
       [&] { return ClipboardItem::initWithFile(basics(), mp3); },
       {PT::fileURL, "public.mp3"}},
      {"image file with stored bytes",
       [&] {
         // Bytes and format are set after the file item is made. With them present the stored PNG
         // goes out as it is; the next case copies the same file without them and gets a JPEG made
         // from the decoded picture.
         ClipboardItemPtr item = ClipboardItem::initWithFile(basics(), photo);
         item->setOriginalImageData(png);
         item->setOriginalImageFormat(QString("png"));
         return item;
       },
       {PT::fileURL, PT::png}},
      {"image file without stored bytes: JPEG of the decoded bitmap",
       [&] { return ClipboardItem::initWithFile(basics(), photo); },
       {PT::fileURL, PT::jpeg}},
      {"transparent image file without stored bytes: JPEG and PNG",
       [&] { return ClipboardItem::initWithFile(basics(), cutout); },
       {PT::fileURL, PT::jpeg, PT::png}},
      {"several files",
       [&] {
         // Two files still give one entry in the type list, since it names the kinds on the
         // clipboard and not the files. That both URLs arrive is checked by the signature test
         // below.
         return ClipboardItem::initWithFiles(basics(), {pdf, notes});
       },
       {PT::fileURL}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ClipboardItemPtr item = c.make();
    // Taken anew for each case because the clipboard lives on through the loop. A count of exactly
    // one more shows that three representations, say file URL, TIFF and PNG, went out together and
    // not in three writes.
    const qint64 before = pasteboard.changeCount();
    m.copyBack().copyItemToPasteboard(item);
    // Image and audio files are read off the main thread and written afterwards.
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !m.copyBack().isCopyPending(); }));
    EXPECT_EQ(pasteboard.changeCount(), before + 1) << "one write per copy";
    const QStringList types = pasteboard.types();
    EXPECT_EQ(withoutMetadata(types), c.types);
    EXPECT_EQ(types.last(), PT::zelkoraMetadata);
    EXPECT_TRUE(m.captureState().ignoreNextPasteboardChange);
    // The payload and the remembered signature carry one and the same value.
    const QString signature = payload().value("signature").toString();
    // Checked first because the next line turns a missing signature into an empty string. Without
    // this check, a copy that left both the payload and the capture state without a signature
    // would pass as equal.
    EXPECT_FALSE(signature.isEmpty());
    EXPECT_EQ(m.captureState().lastPasteboardSignature.value_or(""), signature);
    // The payload writes the id in capitals and without braces, while QUuid's own text form is in
    // small letters, so the expected value has to be converted before the two are compared.
    EXPECT_EQ(payload().value("id").toString(),
              item->id().toString(QUuid::WithoutBraces).toUpper());
    // The copy has just raised this marker and nothing in the loop uses it up. Lowering it here
    // means that the next case's check proves that its own copy raised it.
    m.captureState().ignoreNextPasteboardChange = false;
  }
}

// Goes through the kinds of copy one after the other on the same clipboard and compares two
// things: the bytes that arrived and the signature remembered for the capture. What gets signed
// differs by kind: trimmed text, image bytes, the first stored representation or the URL text.
TEST_F(CopyTest, WrittenBytesAndSignaturesMatchWhatWasCopied) {
  ClipboardManager& m = makeLoadedManager();
  const QByteArray png = encoded(sampleImage(), "PNG");

  // Text: the signature of the trimmed text, the same with or without blanks around it.
  m.copyBack().copyItemToPasteboard(ClipboardItem::initWithText(basics(), "  abc\n"));
  EXPECT_EQ(clipboardText(), "  abc\n");
  EXPECT_EQ(m.captureState().lastPasteboardSignature, ClipboardManager::textContentSignature("abc"));
  // A fixed text and not a call to textContentSignature, so that a change in how signatures are
  // formed fails here even if the copy and that function change together.
  EXPECT_EQ(payload().value("signature").toString(),
            "text:ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

  // Stored image bytes go out unchanged, with a private temporary file holding the same bytes.
  m.copyBack().copyItemToPasteboard(ClipboardItem::initWithRepresentations(
      basics(), std::nullopt, std::nullopt, std::nullopt, png, QString("png")));
  EXPECT_EQ(pasteboard.dataForType(PT::png), png);
  EXPECT_EQ(m.captureState().lastPasteboardSignature, ClipboardManager::imageContentSignature(png));
  // Exactly one file is expected. The size check stops the test before first() is called, which
  // must not be used on an empty list.
  const QList<QUrl> files = pasteboard.readURLs(true);
  ASSERT_EQ(files.size(), 1);
  const QFileInfo temporary(files.first().toLocalFile());
  EXPECT_EQ(temporary.absolutePath(),
            TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::pasteboardCopy));
  // The random part is 36 characters of capital hex digits and dashes, the length of a UUID
  // without braces. The name carries nothing from the item's content or source.
  EXPECT_TRUE(QRegularExpression("^Zelkora_paste_[0-9A-F-]{36}\\.png$")
                  .match(temporary.fileName())
                  .hasMatch())
      << temporary.fileName().toStdString();
  EXPECT_EQ(fileBytes(temporary.filePath()), png);

  // An image made here (no stored format): the temporary file is named from our own id only and
  // the signature is that of the PNG written.
  m.copyBack().copyItemToPasteboard(ClipboardItem::initWithRepresentations(
      basics(), std::nullopt, std::nullopt, std::nullopt, png, std::nullopt));
  // value(0) gives an empty URL when the list is empty, so a copy without a file fails on the name
  // below and does not read past the end of the list.
  const QFileInfo exported(pasteboard.readURLs(true).value(0).toLocalFile());
  EXPECT_TRUE(
      QRegularExpression("^ZelkoraImage_[0-9A-F]{8}\\.png$").match(exported.fileName()).hasMatch())
      << exported.fileName().toStdString();
  // The expected bytes are read back from the clipboard because the picture was encoded again for
  // this copy. The new PNG need not match the input byte for byte, so signing the input could give
  // another value.
  EXPECT_EQ(m.captureState().lastPasteboardSignature,
            ClipboardManager::imageContentSignature(*pasteboard.dataForType(PT::png)));

  // An object copy is signed by its first stored representation.
  m.copyBack().copyItemToPasteboard(ClipboardItem::initWithRepresentations(
      basics(), PasteboardRepresentations{{"com.figma.node", "node-bytes"}}));
  EXPECT_EQ(pasteboard.dataForType("com.figma.node"), QByteArray("node-bytes"));
  // The image function is used here simply to sign raw bytes; the representation itself is no
  // picture.
  EXPECT_EQ(m.captureState().lastPasteboardSignature, ClipboardManager::imageContentSignature("node-bytes"));

  // Files are signed by their URL text, never read.
  const QUrl a = writeFile("a.txt", "a"), b = writeFile("b.txt", "b");
  m.copyBack().copyItemToPasteboard(ClipboardItem::initWithFiles(basics(), {a, b}));
  EXPECT_EQ(pasteboard.readURLs(true), (QList<QUrl>{a, b}));
  // The URL texts are joined with a bar in list order, so the same two files copied the other way
  // round would get a different signature.
  EXPECT_EQ(m.captureState().lastPasteboardSignature,
            ClipboardManager::textContentSignature(a.toString() + "|" + b.toString()));
}

// Compares the whole set of keys for an item without a category, so an extra or empty categoryId
// would fail as well as a missing member. The second copy then shows the member when there is a
// category.
TEST_F(CopyTest, PayloadHasTheFourMembersAndTheCategoryWhenThereIsOne) {
  ClipboardManager& m = makeLoadedManager();
  const ClipboardItemPtr plain = ClipboardItem::initWithText(basics(), "no category");
  m.copyBack().copyItemToPasteboard(plain);
  QJsonObject object = payload();
  // QJsonObject returns its keys sorted, so the expected list is alphabetical and says nothing
  // about the order in which the payload was built.
  EXPECT_EQ(object.keys(), (QStringList{"id", "signature", "source", "timestamp"}));
  EXPECT_EQ(object.value("source").toString(), "mac");
  // The payload counts in seconds with a fraction while the clock gives milliseconds: 1500 ms has
  // to appear as 1.5. The tolerance of one millisecond absorbs rounding in the floating-point
  // value.
  EXPECT_NEAR(object.value("timestamp").toDouble(),
              double(clock.now().toMSecsSinceEpoch()) / 1000.0, 0.001);

  const QUuid category = QUuid::createUuid();
  m.copyBack().copyItemToPasteboard(
      ClipboardItem::initWithText(basics(), "with category", std::nullopt, std::nullopt, category));
  // Same spelling as the item's id: capitals, no braces.
  EXPECT_EQ(payload().value("categoryId").toString(),
            category.toString(QUuid::WithoutBraces).toUpper());
}

// ---- refusals and failures
// --------------------------------------------------------------------------

TEST_F(CopyTest, MissingFilesAreRefusedBeforeTheClipboardIsTouched) {
  ClipboardManager& m = makeLoadedManager();
  pasteboard.setExternalString("the user's clipboard");
  const qint64 before = pasteboard.changeCount();

  // No file is written at this path, so the copy has to find out that the target is missing before
  // it clears or writes anything. The unchanged count and text below confirm that order.
  const QUrl gone = QUrl::fromLocalFile(TestEnvironment::home() + "/gone/Quarterly.pdf");
  m.copyBack().copyItemToPasteboard(ClipboardItem::initWithFile(basics(), gone));
  EXPECT_EQ(pasteboard.changeCount(), before);
  EXPECT_EQ(clipboardText(), "the user's clipboard");
  EXPECT_FALSE(m.captureState().ignoreNextPasteboardChange);
  // Expected to be raised although nothing was copied, while the marker for the capture above
  // stays lowered. The two flags do not move together on a refusal.
  EXPECT_TRUE(m.copySound().suppressNextUserCopySound);
  // The lines below read through the toast, so the test has to stop here if there is none.
  ASSERT_TRUE(toasts.currentToast());
  EXPECT_EQ(toasts.currentToast()->message,
            "\"Quarterly.pdf\" can't be found. It may have been moved or deleted.");
  EXPECT_EQ(toasts.currentToast()->icon, "questionmark.folder");
  EXPECT_EQ(toasts.currentToast()->type, ToastMessage::ToastType::error);
  EXPECT_EQ(toasts.currentToast()->duration, 4.0);

  const QUrl other = QUrl::fromLocalFile(TestEnvironment::home() + "/gone/other.txt");
  // With no file left to copy, several missing files are refused like a single one, but the
  // message speaks of them together and names none.
  m.copyBack().copyItemToPasteboard(ClipboardItem::initWithFiles(basics(), {gone, other}));
  EXPECT_EQ(pasteboard.changeCount(), before);
  EXPECT_EQ(toasts.currentToast()->message,
            "These files can't be found. They may have been moved or deleted.");

  // Some missing: a warning and the reachable ones only.
  const QUrl a = writeFile("kept-a.txt", "a"), b = writeFile("kept-b.txt", "b");
  // The missing file sits between two good ones, so the result also shows that the remaining URLs
  // keep their order. This copy does write, and its toast is a warning and not an error.
  m.copyBack().copyItemToPasteboard(ClipboardItem::initWithFiles(basics(), {a, gone, b}));
  EXPECT_EQ(pasteboard.readURLs(true), (QList<QUrl>{a, b}));
  EXPECT_EQ(toasts.currentToast()->message, "1 file couldn't be found and was skipped.");
  EXPECT_EQ(toasts.currentToast()->type, ToastMessage::ToastType::warning);
  // Two of three are missing now, which switches the message to the plural form while the one
  // reachable file is still enough for a copy.
  m.copyBack().copyItemToPasteboard(ClipboardItem::initWithFiles(basics(), {a, gone, other}));
  EXPECT_EQ(toasts.currentToast()->message, "2 files couldn't be found and were skipped.");
}

// An object copy carries no file of its own, so the missing-file check has nothing to look at. A
// toast here would mean that the item had been mistaken for a file that is gone.
TEST_F(CopyTest, ObjectCopyIsNotCheckedForFiles) {
  ClipboardManager& m = makeLoadedManager();
  ClipboardItemPtr item = ClipboardItem::initWithRepresentations(
      basics(), PasteboardRepresentations{{"com.figma.node", "bytes"}});
  m.copyBack().copyItemToPasteboard(item);
  EXPECT_EQ(pasteboard.dataForType("com.figma.node"), QByteArray("bytes"));
  EXPECT_TRUE(toasts.shownToasts().isEmpty());
}

TEST_F(CopyTest, FailedCopyKeepsTheUsersClipboardAndLowersTheMarker) {
  ClipboardManager& m = makeLoadedManager();
  pasteboard.setExternalString("the user's clipboard");
  const qint64 before = pasteboard.changeCount();
  // Puts an old signature in place so that its removal can be seen. After the failed copy the
  // value must be absent: keeping the old one would describe a copy that is no longer the latest
  // attempt.
  m.captureState().lastPasteboardSignature = "text:old";
  int announced = 0;
  QObject context;
  // Counts the notices that animate the status bar icon. They stand for a copy that succeeded, so
  // the count has to stay at zero here.
  NotificationCenter::defaultCenter().addObserver(AppNotifications::triggerStatusBarIconAnimation(),
                                                  &context,
                                                  [&](const Notification&) { ++announced; });

  // An item of no kind that can be written.
  m.copyBack().copyItemToPasteboard(ClipboardItem::initWithImages(basics(), {}));
  EXPECT_EQ(pasteboard.changeCount(), before);
  EXPECT_EQ(clipboardText(), "the user's clipboard");
  EXPECT_FALSE(m.captureState().ignoreNextPasteboardChange);
  EXPECT_FALSE(m.captureState().lastPasteboardSignature) << "a failed copy still replaces the signature";
  EXPECT_EQ(announced, 0);
}

// ---- copies that read a file
// ------------------------------------------------------------------------

TEST_F(CopyTest, AnImageOrAudioFileIsReadOffTheMainThreadAndWrittenWhenTheReadIsDone) {
  ClipboardManager& m = makeLoadedManager();
  QImage transparent(8, 6, QImage::Format_ARGB32);
  transparent.fill(QColor(30, 120, 200, 100));
  struct Case {
    const char* name;
    QUrl file;
    QStringList types;  // our metadata left out
    QSize picture;      // of the JPEG written; none for audio
  };
  // The files are written while this list is built, so all three exist before the first case runs
  // and none is turned away as missing.
  const QList<Case> cases = {
      {"opaque image file: JPEG of the picture",
       writeFile("photo.png", encoded(sampleImage(40, 30), "PNG")), {PT::fileURL, PT::jpeg},
       QSize(40, 30)},
      {"transparent image file: JPEG and PNG",
       writeFile("cutout.png", encoded(transparent, "PNG")), {PT::fileURL, PT::jpeg, PT::png},
       QSize(8, 6)},
      {"audio file: its URL and its bytes", writeFile("song.mp3", "ID3 audio bytes"),
       {PT::fileURL, "public.mp3"}, QSize()},
  };
  int announced = 0;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(AppNotifications::triggerStatusBarIconAnimation(),
                                                  &context,
                                                  [&](const Notification&) { ++announced; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // With true, a read is held back until release() is called. That gives the test a fixed moment
    // in the middle of the copy at which to look at the clipboard and the capture state.
    CopiedFileReads reads(true);
    pasteboard.setExternalString("the user's clipboard");
    const qint64 before = pasteboard.changeCount();
    announced = 0;
    const ClipboardItemPtr item = ClipboardItem::initWithFile(basics(), c.file);

    // The return value says that the copy was accepted, not that it was written: at this point the
    // file is still unread. Whoever needs the outcome has to wait for isCopyPending to fall or use
    // afterPendingCopy.
    EXPECT_TRUE(m.copyBack().copyItemToPasteboard(item)) << "taken on";
    ASSERT_TRUE(reads.waitForRead());
    // While the file is read the clipboard is the user's, and a copy there would be captured.
    EXPECT_TRUE(m.copyBack().isCopyPending());
    EXPECT_EQ(clipboardText(), "the user's clipboard");
    EXPECT_EQ(pasteboard.changeCount(), before);
    EXPECT_FALSE(m.captureState().ignoreNextPasteboardChange);
    EXPECT_EQ(announced, 0);

    reads.release();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !m.copyBack().isCopyPending(); }));
    // One read has to serve everything made from the file: for the transparent picture that is the
    // JPEG, the PNG and the signature. A second read could see a file changed in between.
    EXPECT_EQ(reads.reads(c.file.toLocalFile()), 1);
    // Lists the paths that were read on the main thread; empty means that the user interface never
    // had to wait for the disk.
    EXPECT_EQ(reads.onMainThread(), QStringList());
    EXPECT_EQ(pasteboard.changeCount(), before + 1);
    EXPECT_EQ(withoutMetadata(pasteboard.types()), c.types);
    // A default QSize is -1 by -1 and so not valid, which sends the audio case to the byte
    // comparison. Pictures are compared by decoded size, 40 by 30 for the first, because JPEG does
    // not keep the exact pixels.
    if (c.picture.isValid())
      EXPECT_EQ(QImage::fromData(pasteboard.dataForType(PT::jpeg).value_or("")).size(), c.picture);
    else
      EXPECT_EQ(pasteboard.dataForType("public.mp3"), QByteArray("ID3 audio bytes"));
    EXPECT_TRUE(m.captureState().ignoreNextPasteboardChange);
    // The count was still zero while the read was held, so the icon moves with the write and not
    // with the request.
    EXPECT_EQ(announced, 1);
    // A picture's signature is the one the capture makes of what it reads back.
    if (c.picture.isValid()) {
      // The signature is computed again from what now lies on the clipboard. If it differed from
      // the remembered one, the capture could not recognise the picture as a copy made here.
      EXPECT_EQ(m.captureState().lastPasteboardSignature,
                ContentSignature::pasteboardContentSignature(pasteboard));
    }
    EXPECT_EQ(payload().value("signature").toString(), m.captureState().lastPasteboardSignature);
    m.captureState().ignoreNextPasteboardChange = false;
  }
}

// Mixes an image with stored bytes and one that has to be read from its file. A single file among
// the items is enough to make the whole copy wait, and both pictures then go out in one go.
TEST_F(CopyTest, SeveralImagesWithAFileAmongThemAreMadeOffTheMainThread) {
  ClipboardManager& m = makeLoadedManager();
  const QUrl photo = writeFile("photo.png", encoded(sampleImage(7, 4), "PNG"));
  const QUrl junk = writeFile("junk.png", "not a picture");
  pasteboard.setExternalString("the user's clipboard");
  CopiedFileReads reads(true);
  // The two pictures differ in size, 3 by 3 and 7 by 4, so the sizes read back below tell which
  // one landed in which place.
  const ClipboardItemList items = {
      ClipboardItem::initWithRepresentations(basics(), std::nullopt, std::nullopt, std::nullopt,
                                             encoded(sampleImage(3, 3), "PNG"), QString("png")),
      ClipboardItem::initWithFile(basics(), photo)};
  EXPECT_TRUE(m.copyBack().copyMultipleItems(items));
  ASSERT_TRUE(reads.waitForRead());
  EXPECT_EQ(clipboardText(), "the user's clipboard") << "written once the file is read";
  reads.release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !m.copyBack().isCopyPending(); }));
  EXPECT_EQ(reads.onMainThread(), QStringList());
  const QList<PasteboardItem> written = pasteboard.pasteboardItems();
  // Every image gets its own clipboard item, in the order of the selection; the places are read by
  // index below, so the count must be right first.
  ASSERT_EQ(written.size(), 2);
  EXPECT_EQ(QImage::fromData(*written.at(0).dataForType(PT::tiff)).size(), QSize(3, 3));
  EXPECT_EQ(QImage::fromData(*written.at(1).dataForType(PT::tiff)).size(), QSize(7, 4));
  EXPECT_EQ(m.captureState().changeCount, pasteboard.changeCount()) << "already seen by the capture";

  // Nothing readable: the clipboard stays as it is, as for a selection that cannot be copied.
  pasteboard.setExternalString("the user's clipboard");
  // Earlier toasts stay in the list, so the number before the copy is kept. One more afterwards
  // means that two unreadable files lead to one message, not two.
  const qsizetype shown = toasts.shownToasts().size();
  // Accepted with true although nothing will come of it: both files exist, and that they hold no
  // picture shows only after they have been read. The refusal therefore arrives later, as a toast.
  EXPECT_TRUE(m.copyBack().copyMultipleItems({ClipboardItem::initWithFile(basics(), junk),
                                   ClipboardItem::initWithFile(basics(), junk)}));
  // Two files are read, so two releases are given, one for each held read.
  reads.release();
  reads.release();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !m.copyBack().isCopyPending(); }));
  EXPECT_EQ(clipboardText(), "the user's clipboard");
  ASSERT_EQ(toasts.shownToasts().size(), shown + 1);
  EXPECT_EQ(toasts.currentToast()->message,
            "Nothing was copied: text, images and files can't be copied together.");
}

// Starts a slow image copy, holds its read, starts a second copy and then lets the reads finish.
// Whatever becomes of the second copy, the first must not write any more, since its result would
// replace what the user asked for last.
TEST_F(CopyTest, ACopyStartedWhileAFileIsReadWinsAndTheReadIsDropped) {
  ClipboardManager& m = makeLoadedManager();
  // The slow picture is 40 by 30 and the second 12 by 10, so the decoded size gives away a result
  // that came from the wrong file.
  const QUrl slow = writeFile("slow.png", encoded(sampleImage(40, 30), "PNG"));
  const QUrl second = writeFile("second.png", encoded(sampleImage(12, 10), "PNG"));
  const QUrl gone = QUrl::fromLocalFile(TestEnvironment::home() + "/gone.png");
  struct Case {
    const char* name;
    ClipboardItemPtr newer;
    std::function<void()> check;
  };
  const QList<Case> cases = {
      {"a text", ClipboardItem::initWithText(basics(), "newer words"),
       [&] { EXPECT_EQ(clipboardText(), "newer words"); }},
      {"another image file: read after it, written alone",
       ClipboardItem::initWithFile(basics(), second),
       [&] {
         EXPECT_EQ(pasteboard.readURLs(true), QList<QUrl>{second});
         EXPECT_EQ(QImage::fromData(pasteboard.dataForType(PT::jpeg).value_or("")).size(),
                   QSize(12, 10));
       }},
      {"a copy refused (its file is gone): the clipboard stays the user's",
       ClipboardItem::initWithFile(basics(), gone),
       [&] { EXPECT_EQ(clipboardText(), "the user's clipboard"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CopiedFileReads reads(true);
    pasteboard.setExternalString("the user's clipboard");
    const qint64 before = pasteboard.changeCount();
    const ClipboardItemPtr first = ClipboardItem::initWithFile(basics(), slow);
    ASSERT_TRUE(m.copyBack().copyItemToPasteboard(first));
    ASSERT_TRUE(reads.waitForRead());

    // The result is not checked because the cases differ: the last one is refused for its missing
    // file. Even that refusal must drop the copy that was under way.
    m.copyBack().copyItemToPasteboard(c.newer);
    // Two releases cover the case in which the newer copy reads a file as well. In the other two
    // cases there is one read to let go and the second release goes unused.
    reads.release();
    reads.release();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !m.copyBack().isCopyPending(); }));
    // The first copy's result is back by now and dropped; give a stray write every chance.
    QCoreApplication::processEvents();
    // The condition is never met, so this waits until its limit runs out and the return value is
    // ignored. A check made straight away could pass before a late write arrived.
    TestEnvironment::waitUntil([] { return false; }, 200);
    c.check();
    // An upper limit and not an exact count: the text and the second picture add one write, while
    // the refused copy adds none. Two more would mean that the dropped copy wrote too.
    EXPECT_LE(pasteboard.changeCount(), before + 1) << "only the newer copy wrote";
    // With text on the clipboard there are no URLs and value(0) is an empty one, so the comparison
    // holds in all three cases.
    EXPECT_NE(pasteboard.readURLs(true).value(0), slow);
    m.captureState().ignoreNextPasteboardChange = false;
  }
}

// The clipboard may change hands between the start of a copy and its write. The late write has to
// be given up then, for a single file as well as for several items, and those waiting are told
// that it failed.
TEST_F(CopyTest, AnotherProgramsCopyWhileAFileIsReadIsKept) {
  ClipboardManager& m = makeLoadedManager();
  const QUrl slow = writeFile("slow.png", encoded(sampleImage(40, 30), "PNG"));
  // One image file, and several items with an image file among them.
  const QList<std::function<void()>> copies = {
      [&] { ASSERT_TRUE(m.copyBack().copyItemToPasteboard(ClipboardItem::initWithFile(basics(), slow))); },
      [&] {
        ASSERT_TRUE(m.copyBack().copyMultipleItems({ClipboardItem::initWithFile(basics(), slow),
                                         ClipboardItem::initWithImage(basics(), sampleImage(5, 5))}));
      },
  };
  // Index 0 in the trace is the single image file, index 1 the copy of several items.
  for (int i = 0; i < copies.size(); ++i) {
    SCOPED_TRACE(i);
    CopiedFileReads reads(true);
    pasteboard.setExternalString("the user's clipboard");
    copies.at(i)();
    ASSERT_TRUE(reads.waitForRead());
    QObject context;
    // An optional keeps two things apart: empty means that the callback has not run yet, false
    // means that it ran and reported a failure. A plain bool could not show the difference.
    std::optional<bool> written;
    // Registered while the read is still held, so the callback waits for this copy. Without a
    // pending copy it would run at once and report success.
    m.copyBack().afterPendingCopy(&context, [&](bool ok) { written = ok; });
    // The user copies in another program while the file is still read.
    pasteboard.setExternalString("copied elsewhere meanwhile");
    // Taken after the other program's copy. An equal count at the end rules out even a write that
    // put the same text back.
    const qint64 theirs = pasteboard.changeCount();
    reads.release();
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return written.has_value(); }));
    EXPECT_FALSE(*written) << "a paste waiting on the copy is not sent";
    EXPECT_EQ(clipboardText(), "copied elsewhere meanwhile");
    EXPECT_EQ(pasteboard.changeCount(), theirs);
    // Had the abandoned copy raised the marker, the capture would skip the next change it sees,
    // and the text copied elsewhere would be missing from the history.
    EXPECT_FALSE(m.captureState().ignoreNextPasteboardChange);
  }
}

// The file can be read here, but the clipboard turns the write down. Since the call had already
// returned true, the failure has to reach the user through a toast and a waiting caller through
// the callback.
TEST_F(CopyTest, AFileCopyTheClipboardRefusesSaysSoAndWaitersLearnIt) {
  ClipboardManager& m = makeLoadedManager();
  const QUrl photo = writeFile("photo.png", encoded(sampleImage(), "PNG"));
  pasteboard.setExternalString("the user's clipboard");
  // Set before the copy starts, yet the copy is still accepted below: the refusal comes to light
  // at the write, after the file has been read.
  pasteboard.refuseWrites = true;
  QObject context;
  std::optional<bool> written;
  EXPECT_TRUE(m.copyBack().copyItemToPasteboard(ClipboardItem::initWithFile(basics(), photo)));
  m.copyBack().afterPendingCopy(&context, [&](bool ok) { written = ok; });
  // No events have been processed since the call, so a value here would mean that the callback ran
  // without waiting for the file.
  EXPECT_FALSE(written) << "waits for the copy";
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return written.has_value(); }));
  EXPECT_FALSE(*written);
  EXPECT_EQ(clipboardText(), "the user's clipboard");
  EXPECT_FALSE(m.captureState().ignoreNextPasteboardChange);
  ASSERT_TRUE(toasts.currentToast());
  EXPECT_EQ(toasts.currentToast()->message,
            "The item could not be copied: the clipboard did not take it.");
  EXPECT_EQ(toasts.currentToast()->type, ToastMessage::ToastType::error);

  // Nothing pending: at once.
  pasteboard.refuseWrites = false;
  written.reset();
  // The callback runs inside the call itself, hence no waiting before the check. It gets true
  // although the copy before it failed: the value speaks for a pending copy, not for the last one.
  m.copyBack().afterPendingCopy(&context, [&](bool ok) { written = ok; });
  EXPECT_EQ(written, true);
}

// ---- plain-text copies
// -------------------------------------------------------------------------------

TEST_F(CopyTest, PlainTextCopies) {
  ClipboardManager& m = makeLoadedManager();
  // Has text, RTF and a picture, so an ordinary copy would write several types. That makes the
  // single plain-text type expected below meaningful.
  const ClipboardItemPtr rich = ClipboardItem::initWithRepresentations(
      basics(), std::nullopt, QString("Rich words"), QByteArray("{\\rtf1 Rich}"),
      encoded(sampleImage(), "PNG"), QString("png"));

  m.copyBack().copyItemAsPlainText(rich);
  EXPECT_EQ(pasteboard.types(), QStringList{PT::string}) << "no rich text, image or payload";
  EXPECT_EQ(clipboardText(), "Rich words");
  EXPECT_TRUE(m.captureState().ignoreNextPasteboardChange);
  EXPECT_EQ(m.captureState().lastPasteboardSignature, ClipboardManager::textContentSignature("Rich words"));

  // Not marked: the capture takes it like any other copy, and earlier marks stay.
  m.captureState().ignoreNextPasteboardChange = false;
  // A recognisable value stands in for the mark of an earlier copy. The unmarked copy has to leave
  // it alone, so that the capture compares the new text with the earlier one and takes it in.
  m.captureState().lastPasteboardSignature = "text:earlier";
  EXPECT_TRUE(m.copyBack().copyText("  to history\n", "unified_context_menu_copy_extracted_text", true));
  EXPECT_EQ(clipboardText(), "  to history\n");
  EXPECT_FALSE(m.captureState().ignoreNextPasteboardChange);
  EXPECT_EQ(m.captureState().lastPasteboardSignature, "text:earlier");

  // Empty strings are left out but a blank one is kept: "a", "", "b", " " become "a", "b" and " "
  // joined by line breaks, with no empty line where the second entry was.
  EXPECT_TRUE(m.copyBack().copyJoinedTexts({"a", "", "b", " "}, "keyboard_copy_file_path_single"));
  EXPECT_EQ(clipboardText(), "a\nb\n ");
  const qint64 count = pasteboard.changeCount();
  // With every entry empty nothing remains to be joined. The call returns false and does not write
  // an empty text over the clipboard.
  EXPECT_FALSE(m.copyBack().copyJoinedTexts({"", ""}, "keyboard_copy_file_path_single"));
  EXPECT_EQ(pasteboard.changeCount(), count);

  // A non-text item leaves the clipboard alone.
  m.copyBack().copyItemAsPlainText(ClipboardItem::initWithImages(basics(), {sampleImage()}));
  // Compared with the count taken before the empty join, so it covers both attempts: neither the
  // empty texts nor the image item caused a write.
  EXPECT_EQ(pasteboard.changeCount(), count);
}

// ---- several items
// -----------------------------------------------------------------------------------

TEST_F(CopyTest, SeveralItemsBecomeOneCopyOfTheirKind) {
  ClipboardManager& m = makeLoadedManager();
  const QUrl pdf = writeFile("one.pdf", "pdf"), txt = writeFile("two.txt", "txt");

  // The image item without images contributes nothing and does not make the selection a mixed one.
  // The two texts around it are joined by a single line break, with no gap in its place.
  m.copyBack().copyMultipleItems({ClipboardItem::initWithText(basics(), "A"),
                       ClipboardItem::initWithImages(basics(), {}),
                       ClipboardItem::initWithText(basics(), "B")});
  EXPECT_EQ(pasteboard.types(), QStringList{PT::string});
  EXPECT_EQ(clipboardText(), "A\nB");
  EXPECT_EQ(m.captureState().changeCount, pasteboard.changeCount()) << "already seen by the capture";
  // Several items are kept from the capture by moving its change count up to the clipboard's.
  // Raising the marker on top of that would make the capture skip the user's next copy.
  EXPECT_FALSE(m.captureState().ignoreNextPasteboardChange);

  m.copyBack().copyMultipleItems(
      {ClipboardItem::initWithFile(basics(), pdf), ClipboardItem::initWithFile(basics(), txt)});
  EXPECT_EQ(pasteboard.readURLs(true), (QList<QUrl>{pdf, txt}));

  const QByteArray first = encoded(sampleImage(3, 3), "PNG");
  const QByteArray second = encoded(sampleImage(5, 5), "PNG");
  // Both images have stored bytes, so no file has to be read and the result can be checked right
  // after the call, without waiting for a pending copy.
  m.copyBack().copyMultipleItems(
      {ClipboardItem::initWithRepresentations(basics(), std::nullopt, std::nullopt, std::nullopt,
                                              first, QString("png")),
       ClipboardItem::initWithRepresentations(basics(), std::nullopt, std::nullopt, std::nullopt,
                                              second, QString("png"))});
  const QList<PasteboardItem> items = pasteboard.pasteboardItems();
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(QImage::fromData(*items.at(0).dataForType(PT::tiff)).size(), QSize(3, 3));
  EXPECT_EQ(QImage::fromData(*items.at(1).dataForType(PT::tiff)).size(), QSize(5, 5));
}

TEST_F(CopyTest, MixedSelectionCopiesNothingAndSaysSo) {
  ClipboardManager& m = makeLoadedManager();
  pasteboard.setExternalString("the user's clipboard");
  const qint64 before = pasteboard.changeCount();
  m.captureState().changeCount = before;
  const QUrl pdf = writeFile("mixed.pdf", "pdf");

  // An empty selection also returns false, but without a toast; the refusal of a real selection
  // further down has to explain itself.
  EXPECT_FALSE(m.copyBack().copyMultipleItems({}));
  EXPECT_TRUE(toasts.shownToasts().isEmpty()) << "an empty selection is no attempt";

  // Text and a file have no common form, so the whole selection is refused. Copying just the text
  // would leave the user believing that the file was included.
  EXPECT_FALSE(m.copyBack().copyMultipleItems({ClipboardItem::initWithText(basics(), "words"),
                                    ClipboardItem::initWithFile(basics(), pdf)}));
  EXPECT_EQ(pasteboard.changeCount(), before);
  EXPECT_EQ(clipboardText(), "the user's clipboard");
  ASSERT_TRUE(toasts.currentToast());
  EXPECT_EQ(toasts.currentToast()->type, ToastMessage::ToastType::warning);
  EXPECT_TRUE(toasts.currentToast()->message.startsWith("Nothing was copied"));
}

// ---- append
// ---------------------------------------------------------------------------------------------

TEST_F(CopyTest, AppendJoinsTheNewTextToTheFrontTextItem) {
  ClipboardManager& m = makeLoadedManager();
  const ClipboardItemPtr hello = text("Hello\n", 60);
  // A category is set so that its loss can be seen: the extended item counts as new content and
  // comes out without one, although its id and source app stay the same.
  hello->setCategoryId(QUuid::createUuid());
  m.setClipboardItems({hello, text("older", 120)});
  // The clipboard has to hold the text of the target for an append. With an empty clipboard the
  // call does nothing, as the test of the aborted cases shows.
  pasteboard.writeRepresentations({{PT::string, "Hello\n"}});
  m.captureState().pendingAppendText = "World";
  m.copyBack().appendFromDoubleTap("World");
  TestEnvironment::processEvents();

  const ClipboardItemPtr front = m.clipboardItems().first();
  EXPECT_EQ(front->id(), hello->id());
  // The parts are joined by one blank and the line break of the first stays: "Hello\n", " " and
  // "World" give "Hello\n World".
  EXPECT_EQ(front->content(), "Hello\n World") << "nothing is trimmed";
  EXPECT_EQ(front->date(), clock.now());
  EXPECT_FALSE(front->categoryId());
  EXPECT_EQ(front->sourceAppBundleIdentifier(), hello->sourceAppBundleIdentifier());
  EXPECT_EQ(clipboardText(), "Hello\n World");
  EXPECT_EQ(m.captureState().changeCount, pasteboard.changeCount());
  EXPECT_FALSE(m.captureState().ignoreNextPasteboardChange);
  // A finished append clears the pending text. An aborted one leaves it in place, which is checked
  // further down.
  EXPECT_FALSE(m.captureState().pendingAppendText);
  settle();
  // The row is looked up by the old id: the append changes the existing item and its row and does
  // not add a second one.
  ASSERT_TRUE(storedRow(hello->id()));
  EXPECT_EQ(storedRow(hello->id())->content, "Hello\n World");
}

// Here the appended word is already in the history twice, as a fresh capture in front and as an
// older pinned item. The append has to pass over the capture to find its target and then delete
// it, while the pinned one stays.
TEST_F(CopyTest, AppendAfterTheCaptureRemovesTheFreshCopiesButNeverPinnedOnes) {
  ClipboardManager& m = makeLoadedManager();
  const ClipboardItemPtr captured = text("World", 0);
  const ClipboardItemPtr hello = text("Hello", 60);
  const ClipboardItemPtr pinnedWorld = text("World", 600, true);
  m.setClipboardItems({captured, hello, pinnedWorld});
  // All three get rows first. Otherwise the missing row of the captured item at the end would show
  // nothing, as it would never have had one.
  m.saves().saveItemsInBackground({captured, hello, pinnedWorld});
  settle();
  // The selection was copied too: the clipboard holds it.
  pasteboard.writeRepresentations({{PT::string, "World"}});

  m.copyBack().appendFromDoubleTap("World");
  TestEnvironment::processEvents();
  ASSERT_EQ(m.clipboardItems().size(), 2);
  EXPECT_EQ(m.clipboardItems().at(0)->id(), hello->id());
  EXPECT_EQ(m.clipboardItems().at(0)->content(), "Hello World");
  // Compares the pointers, so the pinned item must be the very same object and not a copy made
  // along the way.
  EXPECT_EQ(m.clipboardItems().at(1), pinnedWorld);
  settle();
  EXPECT_FALSE(storedRow(captured->id())) << "the fresh copy is deleted from the store";
  EXPECT_TRUE(storedRow(pinnedWorld->id()));
}

TEST_F(CopyTest, AppendAbortsWithoutATextTargetAndKeepsConcealment) {
  ClipboardManager& m = makeLoadedManager();
  // An empty clipboard (a new session, or a password manager cleared it): the history's newest
  // text is not handed out.
  m.setClipboardItems({text("last session's words", 600)});
  // Nothing has been written to the clipboard in this test yet, so the append finds no text there
  // and must not make up for it from the history.
  const qint64 empty = pasteboard.changeCount();
  m.copyBack().appendFromDoubleTap("World");
  TestEnvironment::processEvents();
  EXPECT_EQ(pasteboard.changeCount(), empty);
  EXPECT_EQ(m.clipboardItems().first()->content(), "last session's words");

  const ClipboardItemPtr image = ClipboardItem::initWithImages(basics(), {sampleImage()});
  m.setClipboardItems({image, text("later text", 60)});
  m.captureState().pendingAppendText = "World";
  const qint64 count = pasteboard.changeCount();
  m.copyBack().appendFromDoubleTap("World");
  TestEnvironment::processEvents();
  EXPECT_EQ(m.clipboardItems().first(), image);
  EXPECT_EQ(pasteboard.changeCount(), count);
  EXPECT_EQ(m.captureState().pendingAppendText, "World") << "the capture still skips the pending copy";

  // The only text item is the copied text itself.
  m.setClipboardItems({text("World")});
  pasteboard.writeRepresentations({{PT::string, "World"}});
  m.copyBack().appendFromDoubleTap("World");
  TestEnvironment::processEvents();
  EXPECT_EQ(m.clipboardItems().first()->content(), "World");

  // A concealed target stays concealed.
  ClipboardItem::Basics hidden = basics();
  hidden.isConcealed = true;
  const ClipboardItemPtr secret = ClipboardItem::initWithText(hidden, "s3cret");
  m.setClipboardItems({secret});
  // The clipboard carries the concealed type next to the text, as it does after a copy from a
  // password manager, so the append starts from a state in which the hint is present.
  pasteboard.writeRepresentations({{PT::string, "s3cret"}, {PT::concealed, "secret"}});
  m.copyBack().appendFromDoubleTap("more");
  TestEnvironment::processEvents();
  EXPECT_EQ(m.clipboardItems().first()->content(), "s3cret more");
  EXPECT_TRUE(m.clipboardItems().first()->isConcealed());
  // It goes out with the password-manager hint, so that no other clipboard manager keeps it.
  EXPECT_EQ(clipboardText(), "s3cret more");
  // The value is the fixed marker and not the "secret" put there above: the hint is written anew
  // with the joined text and not carried over from the earlier clipboard content.
  EXPECT_EQ(pasteboard.dataForType(PT::concealed), PT::concealedMarkerValue);
}

