// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>

#include "Actions/ItemActionsTestSupport.h"
#include "Base/TemporaryFileArea.h"
#include "Items/AppNotifications.h"
#include "Support/CopiedFileReads.h"
#include "Support/Fakes/MemoryToastPresenter.h"

namespace {

// The buffer writes straight into `bytes`. The format is a Qt writer name such as "jpeg", and the
// tests compare saved files with the exact bytes returned here.
QByteArray encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  writer.write(image);
  return bytes;
}

// The sides differ, so a size check after encoding and decoding would also notice swapped axes.
QImage sampleImage() {
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(QColor(200, 40, 40));
  return image;
}

// A file that cannot be opened reads as empty, just like a file with no content. A test that needs
// to know whether a file is there has to ask QFile::exists.
QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// Creates the file or empties an existing one. The result is true only if the whole of `data` was
// taken, since write returns a smaller count or -1 otherwise.
bool writeFile(const QString& path, const QByteArray& data) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

class CommandsTest : public ItemActionsTest {
 protected:
  void SetUp() override {
    ItemActionsTest::SetUp();
    // The folder lies under the test home. mkpath also succeeds when the folder is already there.
    folder = TestEnvironment::home() + QStringLiteral("/saved");
    QDir().mkpath(folder);
  }

  // Builds an item from raw image bytes with no text beside them. Nothing is decoded here, so a
  // test can pass bytes that are no picture at all.
  ClipboardItemPtr imageItem(const QByteArray& bytes, const std::optional<QString>& hint) {
    return ClipboardItem::initWithRepresentations({}, std::nullopt, std::nullopt, std::nullopt,
                                                  bytes, hint);
  }

  // Rebuilds the path that openItem is expected to write to, so it has to follow the same naming
  // rule. The name depends only on the item's id and the extension, which is why opening an item
  // twice leads to the same file.
  QString contextMenuFile(const ClipboardItemPtr& item, const QString& extension) {
    return TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::contextMenu) +
           QStringLiteral("/clipboard-") + ItemActionTrace::shortId(item->id()) + QLatin1Char('.') +
           extension;
  }

  // Saves through the panel with the given answer.
  // Saves through the panel and waits for the save's end (a picture or a file is read and
  // written off the GUI thread).
  void saveTo(const ClipboardItemPtr& item, const QString& path) {
    // The answer has to be in place before saveAsFile asks for it. Without one the panel stays
    // open until answerSavePanel is called, as in CancellingThePanelDoesNothing.
    prompts.savePanelAnswer = std::optional<QString>(path);
    // The spy is connected before the save starts, so an end that is signalled from within
    // saveAsFile is counted too.
    QSignalSpy finished(commands.get(), &ItemCommands::saveFinished);
    commands->saveAsFile(item);
    // Waiting after the signal has already come would block for the full five seconds, as no
    // second one follows. The limit is real time and does not depend on the manual clock.
    if (finished.isEmpty()) finished.wait(5000);
  }

  QString folder;
};

}  // namespace

// ---- plain text --------------------------------------------------------------------------------

TEST_F(CommandsTest, PasteAsPlainTextWritesOnlyTheStringThenAsksForThePaste) {
  // The item carries both text and RTF, so the missing RTF type on the clipboard shows that the
  // command dropped it.
  const ClipboardItemPtr item = ClipboardItem::initWithText({}, QStringLiteral("styled words"),
                                                            QByteArray("{\\rtf1 styled words}"));
  show({item});
  int triggers = 0;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(AppNotifications::triggerPasteAfterCopy(),
                                                  &context,
                                                  [&](const Notification&) { ++triggers; });
  commands->pasteItemAsPlainText(item);
  EXPECT_EQ(clipboardText(), QStringLiteral("styled words")) << "at once";
  EXPECT_FALSE(pasteboard.types().contains(PasteboardType::rtf));
  EXPECT_EQ(copy->recentlyCopiedItemId(), item->id());
  // The two runs bracket the delay of the paste request: nothing after 45 ms, exactly one request
  // by 55 ms. Changing the delay in the command means changing both numbers.
  runFor(45);
  EXPECT_EQ(triggers, 0);
  runFor(10);
  EXPECT_EQ(triggers, 1);
  // Leaves ample time for the steps between the request and the key press, and for a second press
  // that should not come.
  runFor(500);
  EXPECT_EQ(keys.events.filter(QStringLiteral("paste:")).size(), 1);
}

TEST_F(CommandsTest, PlainTextCommandsIgnoreItemsWithoutText) {
  const ClipboardItemPtr image = ClipboardItem::initWithImage({}, sampleImage());
  show({image});
  commands->pasteItemAsPlainText(image);
  commands->copyItemAsPlainText(image);
  runFor(500);
  // The pasteboard is new for each test, so a count of 0 means that nothing was written at all,
  // not even an empty string.
  EXPECT_EQ(pasteboard.changeCount(), 0);
  EXPECT_EQ(copy->recentlyCopiedItemId(), std::nullopt);
  EXPECT_TRUE(keys.events.isEmpty());
}

TEST_F(CommandsTest, CopyAsPlainTextClosesTheHistoryWindowOnlyWhenAsked) {
  const ClipboardItemPtr item = text(QStringLiteral("words"));
  show({item});
  prompts.visibleHistoryWindows = 1;
  commands->copyItemAsPlainText(item);
  // Unlike pasteItemAsPlainText, which writes at once, this command leaves its write to the event
  // queue, so the clipboard is untouched until runFor runs.
  EXPECT_EQ(pasteboard.changeCount(), 0) << "queued";
  runFor(300);
  EXPECT_EQ(clipboardText(), QStringLiteral("words"));
  EXPECT_EQ(prompts.hideHistoryWindowCount, 0);

  setSetting(QStringLiteral("closeWindowOnCopyFromList"), true);
  commands->copyItemAsPlainText(item);
  // As with the paste request, two runs bracket the delay: the window is still open 145 ms after
  // the command and hidden by 155 ms. The count of 1 also shows that the first copy, made without
  // the setting, did not close it late.
  runFor(145);
  EXPECT_EQ(prompts.hideHistoryWindowCount, 0);
  runFor(10);
  EXPECT_EQ(prompts.hideHistoryWindowCount, 1);
}

// ---- open
// ----------------------------------------------------------------------------------------

TEST_F(CommandsTest, OpenPicksTheFirstHandlerThatApplies) {
  const QString filePath = folder + QStringLiteral("/notes.txt");
  ASSERT_TRUE(writeFile(filePath, "notes"));
  const QUrl fileUrl = QUrl::fromLocalFile(filePath);
  const ClipboardItemPtr link = text(QStringLiteral("https://example.com/page?x=1"));
  // The blanks around the address are the point of this item: openItem takes the text as it stands
  // and does not trim it.
  const ClipboardItemPtr spacedLink = text(QStringLiteral(" https://example.com/ "));
  const ClipboardItemPtr file = ClipboardItem::initWithFile({}, fileUrl);
  const ClipboardItemPtr files = ClipboardItem::initWithFiles({}, {fileUrl, fileUrl});
  const ClipboardItemPtr plain = text(QStringLiteral("just words"));
  show({link, spacedLink, file, files, plain});

  commands->openItem(link);
  EXPECT_EQ(prompts.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://example.com/page?x=1"))});
  // The list is emptied after each command that opened something, so the next check sees only what
  // its own command did.
  prompts.openedUrls.clear();
  commands->openItem(spacedLink);
  EXPECT_TRUE(prompts.openedUrls.isEmpty()) << "the untrimmed text is not one address";
  commands->openItem(file);
  EXPECT_EQ(prompts.openedUrls, QList<QUrl>{fileUrl});
  prompts.openedUrls.clear();
  commands->openItem(files);
  // The item names the same file twice and both entries are opened, so duplicates are not removed.
  EXPECT_EQ(prompts.openedUrls, (QList<QUrl>{fileUrl, fileUrl}));
  prompts.openedUrls.clear();
  commands->openItem(plain);
  EXPECT_TRUE(prompts.openedUrls.isEmpty());
}

TEST_F(CommandsTest, OpenImageWritesATemporaryFileInThePrivateFolderNamedFromTheId) {
  const QByteArray jpeg = encoded(sampleImage(), "jpeg");
  // The hint has capitals and a trailing blank on purpose. It is trimmed and lowered to "jpeg",
  // which becomes the extension in the path below.
  const ClipboardItemPtr item = imageItem(jpeg, QStringLiteral("JPEG "));
  show({item});
  commands->openItem(item);
  const QString path = contextMenuFile(item, QStringLiteral("jpeg"));
  ASSERT_EQ(prompts.openedUrls, QList<QUrl>{QUrl::fromLocalFile(path)});
  // The bytes on disk equal the bytes in the item, so the picture is written as it was copied and
  // not encoded again.
  EXPECT_EQ(readFile(path), jpeg);
  // QFileInfo(path).path() is the folder that holds the file. The mask picks the read and enter
  // bits for group and others, and all four have to be unset, as they are with mode 0700.
  EXPECT_EQ(QFileInfo(QFileInfo(path).path()).permissions() &
                (QFile::ReadOther | QFile::ReadGroup | QFile::ExeOther | QFile::ExeGroup),
            0)
      << "only the user reaches it";

  // Opening it again replaces the file.
  commands->openItem(item);
  // The second call finds the file of the first one in its place, so the write has to cope with an
  // existing target.
  EXPECT_EQ(prompts.openedUrls.size(), 2);
  EXPECT_EQ(prompts.openedUrls.last(), QUrl::fromLocalFile(path));
  EXPECT_EQ(readFile(path), jpeg);
}

TEST_F(CommandsTest, ImageExtensionComesFromAnAllowedHintOrTheBytes) {
  const QByteArray png = encoded(sampleImage(), "png");
  const QByteArray bmp = encoded(sampleImage(), "bmp");
  const QByteArray junk("not an image at all");
  struct Case {
    QByteArray data;
    std::optional<QString> hint;
    QString extension;
  };
  // An allowed hint wins over the bytes: PNG data with " TIFF\n" gives "tiff" after trimming and
  // lowering. A blank hint, one with path parts or one outside the allowed kinds is ignored and
  // the bytes decide, so "../../evil" on BMP data gives "bmp". Bytes of no known format and no
  // hint end at "png".
  const std::vector<Case> cases = {
      {png, QStringLiteral(" TIFF\n"), QStringLiteral("tiff")},
      {png, QStringLiteral("jpg"), QStringLiteral("jpg")},
      {bmp, std::nullopt, QStringLiteral("bmp")},
      {bmp, QStringLiteral("   "), QStringLiteral("bmp")},
      {bmp, QStringLiteral("../../evil"), QStringLiteral("bmp")},
      {png, QStringLiteral("exe"), QStringLiteral("png")},
      {junk, std::nullopt, QStringLiteral("png")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ItemCommands::imageFileExtension(c.data, c.hint), c.extension)
        << c.hint.value_or(QStringLiteral("<none>")).toStdString();
}

TEST_F(CommandsTest, OpenFallsBackToTheStoredImageBytes) {
  const ClipboardItemPtr item = text(QStringLiteral("words without a link"));
  show({item});
  const QByteArray png = encoded(sampleImage(), "png");
  // The item's row in the store holds image bytes the item in memory does not.
  StoredClipboardItem row = textItem(QStringLiteral("words without a link"));
  // Taking over the item's id makes the upsert replace the item's own row. Under a new id the row
  // would belong to another item and openItem would not find the picture.
  row.id = item->id();
  row.imageData = png;
  stack->mainConnection().upsert(row);
  QString error;
  ASSERT_TRUE(stack->mainConnection().save(&error)) << error.toStdString();
  // The item in memory has no link, file or picture, so the command reaches its last resort and
  // looks the picture up in the store by the item's id.
  commands->openItem(item);
  ASSERT_EQ(prompts.openedUrls.size(), 1);
  EXPECT_EQ(readFile(prompts.openedUrls.first().toLocalFile()), png);
  // There is no type hint here, so the extension comes from the PNG bytes.
  EXPECT_TRUE(prompts.openedUrls.first().toLocalFile().endsWith(QStringLiteral(".png")));
}

TEST_F(CommandsTest, ConcealedItemsPassTheRevealGateFirst) {
  const ClipboardItemPtr secret =
      concealed(QStringLiteral("https://example.com/reset?token=s3cr3t"));
  show({secret});
  gate.grants = false;
  commands->openItem(secret);
  commands->createSnippetFromItem(secret);
  // An answer is ready, so a command that went past the refusal would go on to open a panel and
  // save.
  prompts.savePanelAnswer = std::optional<QString>(folder + QStringLiteral("/secret.txt"));
  commands->saveAsFile(secret);
  EXPECT_TRUE(prompts.openedUrls.isEmpty());
  EXPECT_TRUE(snippets.snippets.isEmpty());
  EXPECT_TRUE(prompts.savePanels.isEmpty());
  // Each refused command asked exactly once, in the order of the calls, and under its own purpose.
  ASSERT_EQ(gate.requests.size(), 3);
  EXPECT_EQ(gate.requests.at(0).purpose, QStringLiteral("open"));
  EXPECT_EQ(gate.requests.at(1).purpose, QStringLiteral("snippet"));
  EXPECT_EQ(gate.requests.at(2).purpose, QStringLiteral("save-as-file"));

  gate.grants = true;
  commands->openItem(secret);
  EXPECT_EQ(prompts.openedUrls.size(), 1);
  commands->createSnippetFromItem(secret);
  ASSERT_EQ(snippets.snippets.size(), 1);
  // The concealed mark carries over as the private flag. The title is a fixed one, because a title
  // taken from the first line would show the content in the snippet list.
  EXPECT_TRUE(snippets.snippets.first().isPrivate);
  EXPECT_EQ(snippets.snippets.first().title, QStringLiteral("Text Snippet"));
  EXPECT_EQ(snippets.snippets.first().content, secret->content());
}

TEST_F(CommandsTest, AnsweringTheGateLaterRunsTheCommandThen) {
  const ClipboardItemPtr secret = concealed(QStringLiteral("hunter2"));
  show({secret});
  // The gate now keeps the request open instead of answering inside the call, so
  // createSnippetFromItem returns with its work still to do.
  gate.deferAnswers = true;
  commands->createSnippetFromItem(secret);
  EXPECT_TRUE(snippets.snippets.isEmpty());
  // The snippet is there as soon as the answer is given, with no events processed in between: the
  // rest of the command runs inside the gate's callback.
  gate.answer(true);
  EXPECT_EQ(snippets.snippets.size(), 1);
}

// ---- snippets
// ------------------------------------------------------------------------------------

TEST_F(CommandsTest, SnippetTitles) {
  // Fifty characters is the longest title kept whole. One more and the title is cut to 47
  // characters plus three dots, which makes 50 again.
  const QString fifty(50, QLatin1Char('x'));
  const QString fiftyOne(51, QLatin1Char('y'));
  // Fifty-one flags (two code points each): counted as the user sees them.
  QString flags;
  // Each code point of a flag takes two UTF-16 units, so one flag is four units long in a QString
  // and the cut after 47 flags lies at 47 * 4 = 188. Counting units or code points would cut far
  // earlier and could split a flag.
  for (int i = 0; i < 51; ++i) flags += QStringLiteral("\U0001F1E9\U0001F1EA");
  const QUrl a = QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"));
  const QUrl b = QUrl::fromLocalFile(QStringLiteral("/tmp/b.pdf"));
  const QUrl c = QUrl::fromLocalFile(QStringLiteral("/tmp/c.doc"));
  struct Case {
    const char* name;
    ClipboardItemPtr item;
    QString title;
  };
  // For text, only the first line counts: "  Title here " is trimmed, and a blank first line leads
  // to the fixed title, not to the second line. Several pictures or files give a count, while a
  // list with a single file gives that file's name.
  const std::vector<Case> cases = {
      {"fifty", text(fifty), fifty},
      {"fiftyOne", text(fiftyOne), fiftyOne.left(47) + QStringLiteral("...")},
      {"flags", text(flags), flags.left(47 * 4) + QStringLiteral("...")},
      {"firstLine", text(QStringLiteral("  Title here \nsecond line")),
       QStringLiteral("Title here")},
      {"blankFirstLine", text(QStringLiteral("   \nsecond")), QStringLiteral("Text Snippet")},
      {"image", ClipboardItem::initWithImage({}, sampleImage()), QStringLiteral("Image")},
      {"twoImages", ClipboardItem::initWithImages({}, {sampleImage(), sampleImage()}),
       QStringLiteral("2 Images")},
      {"threeFiles", ClipboardItem::initWithFiles({}, {a, b, c}), QStringLiteral("3 Files")},
      {"oneOfFiles", ClipboardItem::initWithFiles({}, {b}), QStringLiteral("b.pdf")},
      {"file", ClipboardItem::initWithFile({}, c), QStringLiteral("c.doc")},
      {"concealed", concealed(QStringLiteral("my password")), QStringLiteral("Text Snippet")},
  };
  // Inside the loop `c` is the case and hides the URL `c` used in the table.
  for (const Case& c : cases) EXPECT_EQ(ItemCommands::snippetTitle(*c.item), c.title) << c.name;
}

TEST_F(CommandsTest, SnippetFromAnItemGoesToTheDefaultFolder) {
  const QUuid folderId = QUuid::createUuid();
  snippets.folderId = folderId;
  const ClipboardItemPtr item =
      ClipboardItem::initWithText({}, QStringLiteral("body text"), QByteArray("{\\rtf1 body}"));
  const ClipboardItemPtr image = ClipboardItem::initWithImage({}, sampleImage());
  show({item, image});
  commands->createSnippetFromItem(item);
  // The default folder is removed between the two commands, so the snippets differ: the text keeps
  // the folder it was created with and the picture gets none.
  snippets.folderId.reset();
  commands->createSnippetFromItem(image);
  // A picture still to be decoded is decoded and encoded on the picture worker: its snippet
  // follows.
  QTRY_COMPARE(snippets.snippets.size(), 2);
  const SnippetCreator::NewSnippet& first = snippets.snippets.at(0);
  EXPECT_EQ(first.title, QStringLiteral("body text"));
  EXPECT_EQ(first.content, QStringLiteral("body text"));
  EXPECT_EQ(first.rtfData, QByteArray("{\\rtf1 body}"));
  EXPECT_EQ(first.folderId, folderId);
  EXPECT_TRUE(first.isEnabled);
  EXPECT_FALSE(first.isPrivate);
  EXPECT_TRUE(first.tags.isEmpty());
  EXPECT_EQ(first.createdAt, first.lastUsedAt);
  EXPECT_FALSE(first.imageData.has_value());
  const SnippetCreator::NewSnippet& second = snippets.snippets.at(1);
  EXPECT_EQ(second.folderId, std::nullopt);
  ASSERT_TRUE(second.imageData.has_value());
  // A TIFF starts with its byte order, then the number 42. In little-endian files that reads as
  // "II*", as 42 is the code of '*'. In big-endian files a zero byte comes before the 42, so only
  // "MM" can be compared as a plain string.
  EXPECT_TRUE(second.imageData->startsWith("II*") || second.imageData->startsWith("MM")) << "TIFF";
  EXPECT_NE(first.id, second.id);

  // An image file as the history holds it after its save: read on the worker, never here.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("photo.png"));
  ASSERT_TRUE(sampleImage().save(path));
  // The last argument leaves the item without picture bytes, so the picture has to come from the
  // file. The title is still "Image" and not the file name, as a PNG file counts as a picture.
  const ClipboardItemPtr file = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(path), std::nullopt);
  EXPECT_EQ(ItemCommands::snippetTitle(*file), QStringLiteral("Image"));
  // Recording starts after the photo has been written, so only reads caused by the command are
  // counted.
  CopiedFileReads reads;
  commands->createSnippetFromItem(file);
  QTRY_COMPARE(snippets.snippets.size(), 3);
  const SnippetCreator::NewSnippet& third = snippets.snippets.at(2);
  EXPECT_EQ(third.title, QStringLiteral("Image"));
  EXPECT_EQ(third.fileURLs, QList<QUrl>{QUrl::fromLocalFile(path)});
  ASSERT_TRUE(third.imageData.has_value());
  EXPECT_EQ(QImage::fromData(*third.imageData).size(), sampleImage().size());
  // The worker's picture goes into the snippet only; the item does not keep a decoded copy in
  // memory.
  EXPECT_TRUE(file->_cachedImage.isNull());
  EXPECT_EQ(reads.onMainThread(), QStringList());
  // The list holds the path once, so the file was read a single time and off the GUI thread.
  EXPECT_EQ(reads.elsewhere(), QStringList{path});
}

// A saved snippet is confirmed with its title and folder; one the library refuses is told with
// the library's reason, and nothing is confirmed.
TEST_F(CommandsTest, SavingASnippetSaysWhereItWentOrWhyNot) {
  MemoryToastPresenter toasts;
  // The previous presenter is kept and put back at the end, since `toasts` is a local object that
  // the shared pointer must not outlive. Use EXPECT and not ASSERT in between: a failed ASSERT
  // would return before the pointer is restored.
  ToastPresenter* before = ToastPresenter::shared();
  ToastPresenter::setShared(&toasts);
  const ClipboardItemPtr item = text(QStringLiteral("meeting notes\nsecond line"));
  show({item});
  struct Case {
    const char* name;
    bool inFolder;
    std::optional<QString> refusal;
    QString toast;
    QString alert;
  };
  // An empty toast or alert in a case means that none may appear. The quoted title is "meeting
  // notes", the first line of the item, and the refusal text has to reach the alert unchanged.
  const Case cases[] = {
      {"in the default folder", true, std::nullopt,
       QStringLiteral("Snippet saved in \u201cGeneral\u201d: \u201cmeeting notes\u201d"), {}},
      {"without folders", false, std::nullopt,
       QStringLiteral("Snippet saved in no folder: \u201cmeeting notes\u201d"), {}},
      {"refused", true, QStringLiteral("The disk is full."), {}, QStringLiteral("The disk is full.")},
  };
  for (const Case& c : cases) {
    // What the last case showed is cleared first, or its toast could still be up when the refused
    // case expects none.
    toasts.reset();
    prompts.alerts.clear();
    snippets.folderId = c.inFolder ? std::optional<QUuid>(QUuid::createUuid()) : std::nullopt;
    snippets.refusal = c.refusal;
    commands->createSnippetFromItem(item);
    EXPECT_EQ(toasts.currentToast() ? toasts.currentToast()->message : QString(), c.toast) << c.name;
    EXPECT_EQ(prompts.alerts.isEmpty() ? QString() : prompts.alerts.last().informativeText, c.alert)
        << c.name;
  }
  // Three cases ran and one was refused, so two snippets were stored.
  EXPECT_EQ(snippets.snippets.size(), 2);
  ToastPresenter::setShared(before);
}

// ---- save as file
// --------------------------------------------------------------------------------

TEST_F(CommandsTest, SavePanelFitsTheItem) {
  const ClipboardItemPtr words = text(QStringLiteral("words"));
  const ClipboardItemPtr image = ClipboardItem::initWithImage({}, sampleImage());
  const ClipboardItemPtr files =
      ClipboardItem::initWithFiles({}, {QUrl::fromLocalFile(QStringLiteral("/tmp/report.odt"))});
  // The only content is a private type that matches neither text, picture nor file.
  const ClipboardItemPtr empty = ClipboardItem::initWithRepresentations(
      {}, PasteboardRepresentations{{QStringLiteral("com.example.private"), QByteArray("x")}});
  show({words, image, files, empty});
  // No answer is set for the panels, so the requests are just recorded and no file is written.
  for (const ClipboardItemPtr& item : {words, image, files, empty}) commands->saveAsFile(item);
  ASSERT_EQ(prompts.savePanels.size(), 3) << "an item of unknown kind gets no panel";
  EXPECT_EQ(prompts.savePanels.at(0).suggestedName, QStringLiteral("clipboard-text.txt"));
  EXPECT_EQ(prompts.savePanels.at(0).allowedTypes, QStringList{"public.plain-text"});
  EXPECT_EQ(prompts.savePanels.at(1).suggestedName, QStringLiteral("clipboard-image.png"));
  // PNG stands first, in line with the suggested name "clipboard-image.png".
  EXPECT_EQ(prompts.savePanels.at(1).allowedTypes,
            (QStringList{"public.png", "public.jpeg", "public.tiff"}));
  // A file keeps its own name and may be saved under any type. Nothing is created at
  // /tmp/report.odt here, as the panel needs only the name.
  EXPECT_EQ(prompts.savePanels.at(2).suggestedName, QStringLiteral("report.odt"));
  EXPECT_TRUE(prompts.savePanels.at(2).allowsOtherFileTypes);
  EXPECT_TRUE(prompts.savePanels.at(2).allowedTypes.isEmpty());
}

TEST_F(CommandsTest, SavingTextWritesUtf8AndPlaysTheSound) {
  // The text has characters outside ASCII, so a wrong encoding would show: its 7 characters take
  // 11 bytes in UTF-8, two each for ü and ß and three for the tick.
  const ClipboardItemPtr item = text(QStringLiteral("grüße ✓"));
  show({item});
  // This spy stands beside the one in saveTo and lives longer, so the test can check that the
  // signal came exactly once and carried true.
  QSignalSpy finished(commands.get(), &ItemCommands::saveFinished);
  const QString path = folder + QStringLiteral("/out.txt");
  saveTo(item, path);
  EXPECT_EQ(readFile(path), QStringLiteral("grüße ✓").toUtf8());
  ASSERT_EQ(finished.size(), 1);
  EXPECT_TRUE(finished.first().first().toBool());
  EXPECT_EQ(player.played.size(), 1);
  EXPECT_TRUE(prompts.alerts.isEmpty());
}

// An item's own picture, and an image file as the history holds it after its save (the file,
// no bytes), whose file is read on a worker and never on the GUI thread.
TEST_F(CommandsTest, SavingAnImageEncodesByTheChosenExtension) {
  const QString photo = folder + QStringLiteral("/copied.png");
  ASSERT_TRUE(sampleImage().save(photo));
  const ClipboardItemPtr own = ClipboardItem::initWithImage({}, sampleImage());
  const ClipboardItemPtr file = ClipboardItem::initWithFile({}, QUrl::fromLocalFile(photo), std::nullopt);
  show({own, file});
  // The extension is compared without regard to case, so "photo.JPG" gets JPEG data. An extension
  // outside the offered types gets PNG data while the name stays as chosen, which is why
  // "photo.bmp" is expected to start like a PNG.
  const std::vector<std::pair<QString, QByteArray>> cases = {
      {QStringLiteral("photo.JPG"), QByteArray("\xFF\xD8\xFF")},
      {QStringLiteral("photo.tif"), QByteArray("II*")},
      {QStringLiteral("clipboard-image.png"), QByteArray("\x89PNG")},
      {QStringLiteral("photo.bmp"), QByteArray("\x89PNG")},
  };
  CopiedFileReads reads;
  for (const ClipboardItemPtr& item : {own, file}) {
    for (const auto& [name, magic] : cases) {
      const QString path = folder + QLatin1Char('/') + name;
      // Both items save under the same names. Without the removal the second item could pass on
      // the files left by the first.
      QFile::remove(path);
      saveTo(item, path);
      EXPECT_TRUE(readFile(path).startsWith(magic)) << name.toStdString();
      // QImage detects the format from the content, so the PNG data in "photo.bmp" loads as well.
      EXPECT_EQ(QImage(path).size(), sampleImage().size()) << name.toStdString();
    }
  }
  EXPECT_TRUE(prompts.alerts.isEmpty());
  EXPECT_EQ(reads.onMainThread(), QStringList());
  // The copied file is read once for each of the four names. The item with its own picture adds no
  // reads.
  EXPECT_EQ(reads.elsewhere().size(), 4);
  EXPECT_TRUE(file->_cachedImage.isNull());
}

TEST_F(CommandsTest, SavingAFileReplacesTheTargetButNeverDestroysTheSource) {
  const QString source = folder + QStringLiteral("/source.bin");
  ASSERT_TRUE(writeFile(source, "original bytes"));
  const ClipboardItemPtr item = ClipboardItem::initWithFiles({}, {QUrl::fromLocalFile(source)});
  show({item});

  // The target exists with other content, so the save has to replace it and not fail on the name
  // being taken.
  const QString target = folder + QStringLiteral("/target.bin");
  ASSERT_TRUE(writeFile(target, "older target"));
  saveTo(item, target);
  EXPECT_EQ(readFile(target), QByteArray("original bytes"));

  // The file itself as the target: left as it is.
  saveTo(item, source);
  // Here source and target are the same path. A save that removed the target before copying would
  // delete the only copy.
  EXPECT_EQ(readFile(source), QByteArray("original bytes"));
  EXPECT_TRUE(prompts.alerts.isEmpty());
  // Saving a file onto itself counts as a success, so the sound was played for both saves.
  EXPECT_EQ(player.played.size(), 2);
}

TEST_F(CommandsTest, AFailedSaveAlertsKeepsTheOldTargetAndPlaysNoSound) {
  // This file is never created, so the save fails when it tries to read its source.
  const QString source = folder + QStringLiteral("/gone.bin");
  const ClipboardItemPtr item = ClipboardItem::initWithFiles({}, {QUrl::fromLocalFile(source)});
  show({item});
  const QString target = folder + QStringLiteral("/target.bin");
  ASSERT_TRUE(writeFile(target, "keep me"));
  QSignalSpy finished(commands.get(), &ItemCommands::saveFinished);
  saveTo(item, target);
  // The old content is still there, so the target is not touched before the source has proved
  // readable.
  EXPECT_EQ(readFile(target), QByteArray("keep me"));
  ASSERT_EQ(prompts.alerts.size(), 1);
  EXPECT_EQ(prompts.alerts.first().message, QStringLiteral("Failed to Save File"));
  // The reason is only checked for being present, because its wording is not fixed by this test.
  EXPECT_FALSE(prompts.alerts.first().informativeText.isEmpty());
  EXPECT_EQ(prompts.alerts.first().buttons, QStringList{"OK"});
  EXPECT_TRUE(player.played.isEmpty());
  ASSERT_EQ(finished.size(), 1);
  // The signal comes after a failure as well and then carries false. saveTo relies on this, or it
  // would wait out its full time limit.
  EXPECT_FALSE(finished.first().first().toBool());
}

TEST_F(CommandsTest, AnImageThatCannotBeDecodedIsReportedNotSavedSilently) {
  // Building the item succeeds with any bytes. That they are no picture comes out only when the
  // save tries to decode them.
  const ClipboardItemPtr item = imageItem(QByteArray("garbage, not image bytes"), std::nullopt);
  show({item});
  const QString path = folder + QStringLiteral("/broken.png");
  saveTo(item, path);
  // Decoding fails before anything is written, so not even an empty file is left at the path.
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_EQ(prompts.alerts.size(), 1);
  EXPECT_TRUE(player.played.isEmpty());
}

TEST_F(CommandsTest, AnUnwritableTargetIsReported) {
  const ClipboardItemPtr item = text(QStringLiteral("words"));
  show({item});
  // The save does not create missing parent folders, so this path cannot be opened for writing.
  saveTo(item, folder + QStringLiteral("/no/such/folder/out.txt"));
  EXPECT_EQ(prompts.alerts.size(), 1);
  EXPECT_TRUE(player.played.isEmpty());
}

TEST_F(CommandsTest, CancellingThePanelDoesNothing) {
  const ClipboardItemPtr item = text(QStringLiteral("words"));
  show({item});
  // saveTo cannot be used here: it sets a path as the answer, while this test needs a panel that
  // stays open.
  commands->saveAsFile(item);
  ASSERT_EQ(prompts.savePanels.size(), 1);
  // An empty answer stands for Cancel. It is not a failure, so no alert follows.
  prompts.answerSavePanel(std::nullopt);
  EXPECT_TRUE(prompts.alerts.isEmpty());
  EXPECT_TRUE(player.played.isEmpty());
}
