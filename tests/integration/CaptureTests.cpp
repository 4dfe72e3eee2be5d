// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "Base/FileBookmark.h"
#include "Base/SHA256Digest.h"
#include "Base/UserDefaults.h"
#include "Capture/AppTrackingService.h"
#include "Capture/PasteboardCapture.h"
#include "Capture/PasteboardCaptureControl.h"
#include "Platform/Linux/X11/X11Pasteboard.h"
#include "Platform/Linux/X11/X11SelectionReader.h"
#include "Platform/Linux/X11/X11WindowSystem.h"
#include "Platform/Linux/Xdg/DesktopAppDirectory.h"
#include "Platform/PasteboardType.h"
#include "Support/TestEnvironment.h"

namespace PT = PasteboardType;
using Step = PasteboardCapture::Step;
using Reader = PasteboardCapture::Reader;

namespace {

// Stands in for the program's history. The capture sees "items", newest first, while "added" keeps
// what came in as new, in order of arrival, so a test can tell a new item from one that was moved
// forward.
class RecordingHost : public CaptureHost {
 public:
  QList<ClipboardItemPtr> items;
  QList<ClipboardItemPtr> added;
  bool isCaptureEnabled() const override { return true; }
  const QList<ClipboardItemPtr>& historyItems() const override { return items; }
  // Takes the item out and puts it at the front without touching "added". The index must lie
  // within "items", as takeAt requires.
  ClipboardItemPtr moveRecopiedItemForward(int index) override {
    const ClipboardItemPtr item = items.takeAt(index);
    items.prepend(item);
    return item;
  }
  void saveItemsInBackground(const QList<ClipboardItemPtr>&) override {}
  void addClipboardItem(const ClipboardItemPtr& item) override {
    added.append(item);
    items.prepend(item);
  }
  void playCopySound() override {}
};

// The helper programs are looked up in the folder of the clipboard owner tool, whose path the
// build sets.
QString toolPath(const QString& name) {
  return QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).dir().filePath(name);
}

// Runs the capture by hand, one check at a time, against the real X clipboard. Other processes own
// the clipboard, and no timer of the fixture runs, so a test decides when a change is examined.
class CaptureX11Test : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
      GTEST_SKIP() << "needs xclip";
    UserDefaults::standard().removeAll();
    pasteboard = std::make_unique<X11Pasteboard>();
    ASSERT_TRUE(pasteboard->isValid());
    // Starting from the present count keeps whatever the clipboard held before the test from being
    // captured as a change.
    state.changeCount = pasteboard->changeCount();
  }
  // The owners stay alive until here because an X clipboard has no contents of its own: once its
  // owner has gone, there is nobody left to ask for the data.
  void TearDown() override {
    for (auto& process : processes) {
      process->kill();
      process->waitForFinished(2000);
    }
  }

  // Another process takes the clipboard; waits until the change count has moved.
  void startOwner(const QString& program, const QStringList& arguments,
                  const QByteArray& input = {}) {
    // Read before the process starts; an owner quick enough to take the clipboard before the count
    // was read would otherwise be waited for in vain.
    const qint64 before = pasteboard->changeCount();
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(program, arguments);
    ASSERT_TRUE(process->waitForStarted(5000));
    // The default argument is a null array, which leaves standard input alone. An empty but
    // non-null array still closes the channel, which gives xclip the end of input it waits for
    // before it takes the clipboard.
    if (!input.isNull()) {
      process->write(input);
      process->closeWriteChannel();
    }
    // Stored before the waits below, so that TearDown ends the process even when one of them
    // fails.
    processes.push_back(std::move(process));
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return pasteboard->changeCount() > before; }))
        << "the clipboard owner did not change";
    // The new owner's contents are read off the GUI thread; the gate examines them once read.
    ASSERT_TRUE(TestEnvironment::waitUntil(
        [&] { return pasteboard->isChangeRead(pasteboard->changeCount()); }, 10000));
  }
  // Each entry reads "type=value", or "type=@path" for the bytes of a file, and becomes one
  // --target argument of the owner tool.
  void ownerWithTargets(const QStringList& targets) {
    QStringList arguments;
    for (const QString& target : targets) arguments << "--target" << target;
    startOwner(QStringLiteral(CLIPBOARD_OWNER_PATH), arguments);
  }

  // Each call builds a new capture, so what is remembered from one check to the next lives in
  // "state" and "host". That is why a second tick can report an unchanged clipboard.
  PasteboardCapture::Outcome tick() {
    PasteboardCapture capture(*pasteboard, host, state, services);
    return capture.checkForChanges();
  }

  std::unique_ptr<X11Pasteboard> pasteboard;
  RecordingHost host;
  CaptureState state;
  PasteboardCapture::Services services;
  // Owns the processes started by a test; those added here are killed in TearDown.
  std::vector<std::unique_ptr<QProcess>> processes;
};

}  // namespace

TEST_F(CaptureX11Test, PlainTextFromXclip) {
  // -quiet keeps xclip in the foreground; a forked xclip would hold the test runner's pipes open.
  startOwner("xclip", {"-quiet", "-selection", "clipboard", "-i"}, "copied by xclip");
  EXPECT_TRUE(pasteboard->types().contains(PT::string));
  EXPECT_FALSE(pasteboard->ownsContents());
  const auto outcome = tick();
  EXPECT_EQ(outcome.reader, Reader::text);
  ASSERT_EQ(host.added.size(), 1);
  EXPECT_EQ(host.added.first()->content(), "copied by xclip");
  EXPECT_EQ(tick().step, Step::unchanged) << "one change, captured once";
}

TEST_F(CaptureX11Test, HtmlWithPlainText) {
  ownerWithTargets({"text/html=<b>bold words</b>", "text/plain=bold words"});
  // The types come in the order in which the owner offers them. The parentheses around the list
  // keep its comma from splitting the macro's arguments.
  EXPECT_EQ(pasteboard->types(), (QStringList{PT::html, PT::string}));
  EXPECT_EQ(pasteboard->stringForType(PT::html), "<b>bold words</b>");
  // The text reader is chosen although HTML comes first, and the item's content is the plain text,
  // not the markup.
  EXPECT_EQ(tick().reader, Reader::text);
  ASSERT_EQ(host.added.size(), 1);
  EXPECT_EQ(host.added.first()->content(), "bold words");
}

TEST_F(CaptureX11Test, PngImage) {
  QImage image(64, 48, QImage::Format_ARGB32);
  image.fill(Qt::darkCyan);
  QTemporaryDir folder;
  const QString path = folder.filePath("picture.png");
  ASSERT_TRUE(image.save(path, "PNG"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray png = file.readAll();

  ownerWithTargets({"image/png=@" + path});
  EXPECT_EQ(tick().reader, Reader::firstImage);
  ASSERT_EQ(host.added.size(), 1);
  // The item must keep the file's bytes as they were offered; a picture decoded and encoded again
  // could look the same and still fail here.
  EXPECT_EQ(host.added.first()->originalImageData(), png);
  EXPECT_EQ(host.added.first()->originalImageFormat(), "png");
  EXPECT_TRUE(host.added.first()->isImage());
}

TEST_F(CaptureX11Test, ALargeImageKeepsTheSignatureOfItsBytes) {
  // Large enough to be hashed with the reading, off the GUI thread.
  QImage image(400, 300, QImage::Format_ARGB32);
  // qRgba keeps the low eight bits of each value, so red at x = 40 is 280 - 256 = 24. The colours
  // wrap round at different rates across the picture.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgba(x * 7, y * 13, x ^ y, 255));
  QTemporaryDir folder;
  const QString path = folder.filePath("noise.png");
  ASSERT_TRUE(image.save(path, "PNG", 100));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray png = file.readAll();
  // Quality 100 makes Qt write the PNG uncompressed: 120,000 pixels at three bytes or more each
  // are far above these 65,536 bytes. The check guards the premise of the test, should the picture
  // ever be changed.
  ASSERT_GT(png.size(), 64 * 1024);

  // The same bytes are offered under a second image type as well; still one item is made, with the
  // PNG's data.
  ownerWithTargets({"image/png=@" + path, "image/bmp=@" + path});
  EXPECT_EQ(tick().reader, Reader::firstImage);
  ASSERT_EQ(host.added.size(), 1);
  EXPECT_EQ(host.added.first()->originalImageData(), png);
  // The digest is worked out here from the whole file, so a signature made during the reading has
  // to agree with one made from the finished bytes.
  EXPECT_EQ(state.lastPasteboardSignature,
            QStringLiteral("image:") + SHA256Digest::hexDigestOf(png));
}

TEST_F(CaptureX11Test, TheBytesOfALargeImageAreLetGoOnceTaken) {
  // Noise, so that the PNG stays above the size whose bytes the clipboard lets go of.
  QImage image(700, 500, QImage::Format_ARGB32);
  // A fixed seed gives the same picture in each run, and the mask below sets the alpha byte to
  // 255, so each pixel is opaque.
  QRandomGenerator noise(7);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, noise.generate() | 0xff000000);
  QTemporaryDir folder;
  const QString path = folder.filePath("noise.png");
  ASSERT_TRUE(image.save(path, "PNG", 100));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray png = file.readAll();
  // 350,000 pixels at four bytes each come to about 1,400,000 bytes uncompressed, above the
  // 1,048,576 asked for here.
  ASSERT_GT(png.size(), 1 << 20);

  ownerWithTargets({"image/png=@" + path, "text/plain=a caption"});
  // This has to come before the tick: it shows that the bytes were there, so that their absence
  // afterwards is the capture's doing.
  EXPECT_EQ(pasteboard->dataForType(PT::png), png) << "read ahead, before the capture";
  EXPECT_EQ(tick().reader, Reader::firstImage);
  ASSERT_EQ(host.added.size(), 1);
  EXPECT_EQ(host.added.first()->originalImageData(), png) << "the item keeps its own bytes";
  // The clipboard's copy is gone; its types and its text stay, and the change is not taken twice.
  EXPECT_FALSE(pasteboard->dataForType(PT::png));
  // The type is still listed although its data is gone, so a listed type does not promise data
  // once the change has been captured.
  EXPECT_TRUE(pasteboard->types().contains(PT::png));
  EXPECT_EQ(pasteboard->stringForType(PT::string), "a caption");
  EXPECT_EQ(tick().step, Step::unchanged);
  EXPECT_EQ(host.added.size(), 1);
}

TEST_F(CaptureX11Test, CopiedFilesAreLookedUpWithTheReading) {
  // The capture control gives the pasteboard its file looker, as the program does.
  const PasteboardCaptureControl control(*pasteboard);
  QTemporaryDir folder;
  // The folder has to exist, because the system follows "sub/.." through the file system and would
  // not find the file without it.
  ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
  QStringList uris;
  for (const char* name : {"first.txt", "second.txt"}) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
  }
  const QString first = folder.filePath("first.txt");
  const QString second = folder.filePath("second.txt");
  // This file is never created; it stands for one deleted between the copy and the capture.
  const QString missing = folder.filePath("missing.txt");
  // A name through "sub/.." leads to the file itself; a missing file stays as it was copied.
  const QUrl roundabout = QUrl::fromLocalFile(folder.filePath("sub/../second.txt"));
  // If both URLs were equal already, the comparison with the plain path further down would prove
  // nothing about resolving.
  ASSERT_NE(roundabout, QUrl::fromLocalFile(second));
  ownerWithTargets({"text/uri-list=" + QUrl::fromLocalFile(first).toString() + "\r\n" +
                    roundabout.toString() + "\r\n" + QUrl::fromLocalFile(missing).toString() +
                    "\r\n"});
  // Asked for before the first tick, so the looks come from the reading and not from the capture.
  const std::optional<QList<Pasteboard::FileLook>> looks = pasteboard->readAheadFileLooks();
  ASSERT_TRUE(looks);
  ASSERT_EQ(looks->size(), 3);
  // The missing file keeps its place in the list, with an error and no resolution, so the looks
  // still match the copied URLs by index.
  EXPECT_FALSE(looks->at(2).resolution);
  EXPECT_FALSE(looks->at(2).error.isEmpty());

  // Counted after the reading, so that the differences below belong to the capture alone.
  const int firstAccesses = FileBookmark::accessCount(first);
  const int secondAccesses = FileBookmark::accessCount(second);
  EXPECT_EQ(tick().reader, Reader::files);
  ASSERT_EQ(host.added.size(), 1);
  ASSERT_TRUE(host.added.first()->fileURLs());
  EXPECT_EQ(*host.added.first()->fileURLs(),
            (QList<QUrl>{QUrl::fromLocalFile(first), QUrl::fromLocalFile(second),
                         QUrl::fromLocalFile(missing)}));
  // The capture accesses each existing file once. The second is counted under its resolved path
  // although it was copied under the roundabout one, and the missing file is not accessed at all.
  EXPECT_EQ(FileBookmark::accessCount(first), firstAccesses + 1);
  EXPECT_EQ(FileBookmark::accessCount(second), secondAccesses + 1);
  EXPECT_EQ(FileBookmark::accessCount(missing), 0);
}

// No capture control is built here, so none gives the pasteboard a file looker; the copied files
// must reach the item all the same.
TEST_F(CaptureX11Test, UriListOfTwoFiles) {
  QTemporaryDir folder;
  QStringList uris;
  for (const char* name : {"first.txt", "second.txt"}) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("content");
    uris << QUrl::fromLocalFile(folder.filePath(name)).toString();
  }
  ownerWithTargets({"text/uri-list=" + uris.join("\r\n") + "\r\n"});
  EXPECT_EQ(pasteboard->pasteboardItems().size(), 2) << "one item per file";
  EXPECT_EQ(tick().reader, Reader::files);
  ASSERT_EQ(host.added.size(), 1);
  ASSERT_TRUE(host.added.first()->fileURLs());
  EXPECT_EQ(host.added.first()->fileURLs()->size(), 2);
  EXPECT_EQ(host.added.first()->fileURLs()->first(),
            QUrl::fromLocalFile(folder.filePath("first.txt")));
}

TEST_F(CaptureX11Test, PasswordHintedTextIsMaskedOrSkipped) {
  ownerWithTargets({"text/plain=correct horse battery", "x-kde-passwordManagerHint=secret"});
  // The hint's value "secret" is what turns into the concealed type; the text itself looks like
  // any other.
  EXPECT_TRUE(pasteboard->types().contains(PT::concealed));
  EXPECT_EQ(tick().reader, Reader::text);
  ASSERT_EQ(host.added.size(), 1);
  EXPECT_TRUE(host.added.first()->isConcealed());
  // The item is stored and marked, and its text is hidden in what is displayed.
  EXPECT_FALSE(host.added.first()->displayContent().contains("horse"));

  // Changed between two captures of the same fixture, so the setting has to be read anew at each
  // check. SetUp clears the defaults, which keeps it out of the next test.
  UserDefaults::standard().set("concealedClipboardBehavior", "skip");
  ownerWithTargets({"text/plain=another secret", "x-kde-passwordManagerHint=secret"});
  EXPECT_EQ(tick().step, Step::concealedSkipped);
  EXPECT_EQ(host.added.size(), 1);
}

TEST_F(CaptureX11Test, BrowserLinkTargetsConvertAtTheClipboardEdge) {
  // Browsers offer a link as UTF-16 "<url>\n<title>"; the URL type holds the URL alone.
  QString mozUrl = QStringLiteral("https://example.org/caf\u00e9\nA title");
  // QString counts UTF-16 units, so the array takes two bytes for each. No byte order mark is put
  // in front.
  QByteArray utf16(reinterpret_cast<const char*>(mozUrl.utf16()), mozUrl.size() * 2);
  startOwner("xclip", {"-quiet", "-selection", "clipboard", "-t", "text/x-moz-url", "-i"}, utf16);
  EXPECT_TRUE(pasteboard->types().contains(PT::url));
  // The "é" tells the encodings apart: one UTF-16 unit in the offer, the two bytes C3 A9 in the
  // UTF-8 expected here. The title after the line break must be gone.
  EXPECT_EQ(pasteboard->dataForType(PT::url),
            QStringLiteral("https://example.org/caf\u00e9").toUtf8());

  // What we write under the URL type reaches a browser in its own form.
  ASSERT_TRUE(pasteboard->writeRepresentations({{PT::url, "https://example.org/b"}}));
  QProcess xclip;
  xclip.start("xclip", {"-o", "-selection", "clipboard", "-t", "text/x-moz-url"});
  QByteArray out;
  // xclip asks this process, now the clipboard's owner, for the data, so it can finish only once
  // that request has been answered.
  ASSERT_TRUE(TestEnvironment::waitForProcess(xclip, 20000, &out)) << "xclip -o did not finish";
  // Two bytes make one UTF-16 unit, hence the halved size. Only the part before the first line
  // break is compared, so a title may follow the URL.
  EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(out.constData()), out.size() / 2)
                .section(QLatin1Char('\n'), 0, 0),
            QStringLiteral("https://example.org/b"));
}

TEST_F(CaptureX11Test, OwnWriteMovesTheCountOnceAndIsRecognised) {
  const qint64 before = pasteboard->changeCount();
  ASSERT_TRUE(pasteboard->writeRepresentations(
      {{PT::string, "written by us"}, {PT::zelkoraMetadata, "{\"source\":\"mac\"}"}}));
  // The count has moved by the time the write returns, before events are handled. Handling them
  // next must not count the same write a second time.
  EXPECT_EQ(pasteboard->changeCount(), before + 1);
  TestEnvironment::processEvents();
  EXPECT_EQ(pasteboard->changeCount(), before + 1) << "exactly once";
  EXPECT_TRUE(pasteboard->ownsContents());
  EXPECT_EQ(pasteboard->stringForType(PT::string), "written by us");

  // Other applications read what we wrote.
  QProcess xclip;
  xclip.start("xclip", {"-o", "-selection", "clipboard", "-t", "UTF8_STRING"});
  ASSERT_TRUE(TestEnvironment::waitForProcess(xclip)) << "xclip -o did not finish";
  EXPECT_EQ(xclip.readAllStandardOutput(), QByteArray("written by us"));

  // The flag marks the next change as the program's own. The tick honours it while the pasteboard
  // still owns the contents, and adds nothing to the history.
  state.ignoreNextPasteboardChange = true;
  EXPECT_EQ(tick().step, Step::ownWrite);
  EXPECT_TRUE(host.added.isEmpty());

  // Once another application takes over, the marker no longer holds.
  state.ignoreNextPasteboardChange = true;
  startOwner("xclip", {"-quiet", "-selection", "clipboard", "-i"}, "theirs");
  EXPECT_FALSE(pasteboard->ownsContents());
  // The flag is set again here, yet the text is captured: the flag alone is not enough once the
  // clipboard belongs to another program.
  EXPECT_EQ(tick().reader, Reader::text);
  ASSERT_EQ(host.added.size(), 1);
  EXPECT_EQ(host.added.first()->content(), "theirs");
}

TEST_F(CaptureX11Test, OwnerThatNeverAnswersDoesNotBlock) {
  if (!QFileInfo::exists(toolPath("clipboard_stall_owner")))
    GTEST_SKIP() << "build the clipboard_stall_owner tool first";
  // startOwner already expects the change to count as read within ten seconds, so the reading has
  // to give up on a silent owner rather than wait for it.
  startOwner(toolPath("clipboard_stall_owner"), {});
  QElapsedTimer timer;
  timer.start();
  EXPECT_TRUE(pasteboard->pasteboardItems().isEmpty());
  const qint64 ours = timer.elapsed();
  EXPECT_EQ(tick().reader, Reader::none);
  EXPECT_TRUE(host.added.isEmpty());
  // The times go into the test report and the console. No limit is asserted on them, so a slow
  // machine does not fail the test.
  RecordProperty("boundedReadMs", int(ours));

  // For comparison: the same read through QClipboard, which waits for the owner itself.
  timer.restart();
  // mimeData can return null, in which case the list of formats is left empty. The timer covers
  // both the call and the listing.
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
  const QStringList formats = mime ? mime->formats() : QStringList();
  const qint64 qt = timer.elapsed();
  RecordProperty("qclipboardReadMs", int(qt));
  std::printf("stalled owner: bounded read %lld ms, QClipboard read %lld ms\n",
              static_cast<long long>(ours), static_cast<long long>(qt));
  EXPECT_TRUE(formats.isEmpty());
}

TEST_F(CaptureX11Test, SourceApplicationIsTheActiveWindowsClass) {
  if (QStandardPaths::findExecutable("xdotool").isEmpty() ||
      QStandardPaths::findExecutable("xmessage").isEmpty())
    GTEST_SKIP() << "needs xdotool and xmessage";
  auto window = std::make_unique<QProcess>();
  // -name sets the window's instance name, by which it is searched for below; its class stays
  // "Xmessage", which is what the last check expects.
  window->start("xmessage", {"-name", "capturetest", "capture source window"});
  ASSERT_TRUE(window->waitForStarted(5000));
  processes.push_back(std::move(window));
  QString id;
  // The process starts before its window appears, so the search is repeated until it prints an id.
  // With several matches the first line is used.
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] {
        QProcess search;
        search.start("xdotool", {"search", "--classname", "capturetest"});
        search.waitForFinished(5000);
        id = QString::fromUtf8(search.readAllStandardOutput()).split('\n').value(0).trimmed();
        return !id.isEmpty();
      },
      10000));
  QProcess activate;
  activate.start("xdotool", {"windowactivate", "--sync", id});
  ASSERT_TRUE(activate.waitForFinished(10000));

  X11WindowSystem windows;
  ASSERT_TRUE(windows.isValid());
  // xdotool prints the id in decimal. The wait goes on until the window system under test sees the
  // same active window; an empty result does not compare equal.
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return windows.activeWindow() == std::optional<quint32>(id.toUInt()); }));
  DesktopAppDirectory applications(QStringList{TestEnvironment::home()});
  AppTrackingService tracking(windows, applications);
  // The lambda refers to a local of this test, while "services" belongs to the fixture, so it must
  // not be called after the test body has ended.
  services.frontmostApplication = [&] { return tracking.frontmostApplication(); };

  // The clipboard's owner is xclip, but the item is credited to the window that was active during
  // the capture.
  startOwner("xclip", {"-quiet", "-selection", "clipboard", "-i"}, "from the message window");
  EXPECT_EQ(tick().reader, Reader::text);
  ASSERT_EQ(host.added.size(), 1);
  EXPECT_EQ(host.added.first()->sourceAppBundleIdentifier(), "Xmessage");
}

TEST_F(CaptureX11Test, ALongTextIsReadOnlyUpToTheTextLimit) {
  // 600,000 characters of three bytes each, sent in pieces: more than the text reader keeps.
  QTemporaryDir folder;
  const QString path = folder.filePath("long.txt");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const QString text(600000, QChar(0x20AC));
  file.write(text.toUtf8());
  // Closed here so that the buffered text is in the file before the owner tool reads it.
  file.close();

  ownerWithTargets({"UTF8_STRING=@" + path});
  const std::optional<QByteArray> read = pasteboard->dataForType(PT::string);
  ASSERT_TRUE(read);
  // Eight bytes a character at most, cut at a character and ended with "…".
  EXPECT_LE(read->size(), PasteboardCapture::kTextLimit * 8 + 3);
  EXPECT_TRUE(read->endsWith("\xE2\x80\xA6"));
  // A character cut in the middle would decode to the replacement character and encode to other
  // bytes, so the round trip would not give the same array.
  EXPECT_EQ(QString::fromUtf8(*read).toUtf8(), *read) << "a character split at the cut";
  EXPECT_EQ(tick().reader, Reader::text);
  ASSERT_EQ(host.added.size(), 1);
  // At three bytes a character, a read of that size can hold up to 8 / 3 times as many characters
  // as the limit allows. The text is therefore cut again, to kTextLimit characters and one "…".
  EXPECT_EQ(host.added.first()->content(),
            text.left(PasteboardCapture::kTextLimit) + QChar(0x2026));
}

TEST_F(CaptureX11Test, TargetListsAreReadOnceEachAndUpToACap) {
  // "text/plain" is offered twice. It is listed once, at its first place, and "text/html" still
  // follows it.
  ownerWithTargets({"text/plain=first", "text/plain=second", "text/html=<i>x</i>"});
  EXPECT_EQ(pasteboard->ownerTargets(),
            (QStringList{"TARGETS", "TIMESTAMP", "text/plain", "text/html"}));
  EXPECT_EQ(tick().reader, Reader::text);

  startOwner(toolPath("clipboard_hostile_owner"), {"targets", "40000"});
  const QStringList targets = pasteboard->ownerTargets();
  // Of the 40,000 targets asked for, the list keeps exactly the cap.
  EXPECT_EQ(targets.size(), X11SelectionReader::kMaxTargets);
  // A set drops duplicates, so equal sizes mean that no target is listed twice.
  EXPECT_EQ(QSet<QString>(targets.begin(), targets.end()).size(), targets.size());
  EXPECT_EQ(pasteboard->stringForType(PT::string), "many targets");
  EXPECT_EQ(tick().reader, Reader::text);
  ASSERT_EQ(host.added.size(), 2);
  EXPECT_EQ(host.added.last()->content(), "many targets");
}
