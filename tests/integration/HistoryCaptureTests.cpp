// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>

#include "Base/SqliteDatabase.h"
#include "Capture/PasteboardCaptureControl.h"
#include "History/ClipboardManager.h"
#include "Media/HistoryImageText.h"
#include "Media/ImageTextExtractor.h"
#include "Platform/Linux/Processes/TesseractTextRecognizer.h"
#include "Platform/Linux/X11/X11Pasteboard.h"
#include "Support/StoreTestSupport.h"
#include "Support/TestEnvironment.h"

namespace {

// The history capturing from the real X clipboard, with its change notices and its timer.
class HistoryCaptureX11Test : public StoreTest {
 protected:
  // Builds from the bottom up: the pasteboard, the capture control that refers to it, then the
  // manager that holds the control. GoogleTest runs TearDown after a skip or a failed assertion
  // here too, so the members may still be null there.
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    // A fresh store: the tests before this one in the program leave theirs.
    QDir(productFolder()).removeRecursively();
    StoreTest::SetUp();
    pasteboard = std::make_unique<X11Pasteboard>();
    ASSERT_TRUE(pasteboard->isValid());
    Pasteboard::setGeneral(pasteboard.get());
    control = std::make_unique<PasteboardCaptureControl>(*pasteboard);
    ASSERT_TRUE(loadStack());
    UserDefaults::standard().set("appEnabled", true);
    UserDefaults::standard().set("playCopySound", false);
    // As the program: copied images are recognised by Tesseract.
    ClipboardManager::Services services;
    // The manager built here gets a text recogniser; the tests that build a manager of their own
    // leave it out, as they copy text alone.
    services.recognizeImageText = HistoryImageText::recognizeWith(
        std::make_shared<ImageTextExtractor>(std::make_shared<TesseractTextRecognizer>()));
    manager = std::make_unique<ClipboardManager>(control.get(), services);
    // Waits until the stored history is in, so that a test counts its own copies and not items
    // still arriving from the load.
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
    // Without a limit on the history none of the hundreds of copies is dropped for being too many.
    // The limit is set on the manager, so a test that replaces the manager sets it again.
    manager->setMaxItems(ClipboardManager::kUnlimited);
    ASSERT_TRUE(control->isPolling());
  }

  // Ends the clipboard owners first, then takes the objects down in the reverse of their building:
  // the manager uses the control, and the control the pasteboard.
  void TearDown() override {
    for (auto& process : owners) {
      process->kill();
      process->waitForFinished(2000);
    }
    manager.reset();
    control.reset();
    // The general pasteboard is a plain pointer to the object freed on the next line, so it is
    // cleared before that.
    Pasteboard::setGeneral(nullptr);
    pasteboard.reset();
    StoreTest::TearDown();
    QDir(productFolder()).removeRecursively();
  }

  // The numbers of the copies the history lacks.
  QString missingCopies(const QString& prefix, int copies) {
    // Collects the texts in a set, so neither order nor duplicates matter. With copies 1 and 3 of
    // 3 in the history the result is "2". Items without text are left out; the string serves the
    // failure messages.
    QSet<QString> texts;
    for (const ClipboardItemPtr& item : manager->clipboardItems())
      if (item->content()) texts.insert(*item->content());
    QStringList missing;
    for (int n = 1; n <= copies; ++n)
      if (!texts.contains(prefix + QString::number(n))) missing.append(QString::number(n));
    return missing.join(QStringLiteral(", "));
  }

  // Counts through a connection of its own to the database file, so it sees what was written there
  // and not what the manager holds in memory. -1 means the file could not be opened, which differs
  // from 0 rows.
  qint64 storedCount(const QString& prefix) {
    SqliteDatabase db;
    if (!db.open(QDir(productFolder()).filePath("ClipboardModel.sqlite"), false)) return -1;
    // The prefix becomes a LIKE pattern, so "%" or "_" in it would act as wildcards. An empty
    // prefix gives "%" and counts every row that has a text.
    return db.scalar("SELECT count(*) FROM ClipboardItem WHERE content LIKE ?", {prefix + "%"})
        .toLongLong();
  }

  // Declared in the order of building: C++ destroys members in reverse, so the manager would go
  // before the control and the control before the pasteboard even without the resets in TearDown.
  std::unique_ptr<X11Pasteboard> pasteboard;
  std::unique_ptr<PasteboardCaptureControl> control;
  std::unique_ptr<ClipboardManager> manager;
  // Starts a clipboard owner from tests/tools; waits for its first line.
  QProcess* startTool(const QString& name, const QStringList& arguments) {
    const QString path = QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).dir().filePath(name);
    auto process = std::make_unique<QProcess>();
    // The tool's errors appear among the test's own; its standard output stays readable, as the
    // tests wait for lines from it.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(path, arguments);
    // Waits for the process to start; a test that needs a line of its output waits for that
    // itself. EXPECT is used because an ASSERT cannot stand in a function that returns a value.
    EXPECT_TRUE(process->waitForStarted(5000)) << name.toStdString();
    // The fixture owns the process and the returned pointer is a loan until TearDown. Growth of
    // the vector moves the unique_ptr and not the process, so earlier pointers stay valid.
    owners.push_back(std::move(process));
    return owners.back().get();
  }

  std::vector<std::unique_ptr<QProcess>> owners;
};

}  // namespace

TEST_F(HistoryCaptureX11Test, EveryCopyOfABurstIsStoredInOrder) {
  constexpr int kCopies = 200;
  const QString prefix = QStringLiteral("burst copy ");
  // Another client takes the clipboard 200 times, 20 ms apart.
  QProcess* burst = startTool("clipboard_burst", {QString::number(kCopies), "20", prefix});
  // The burst tool prints its line once it has made its copies, so a line to read means that the
  // last one is out.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return burst->canReadLine(); }, 20000))
      << "the burst did not end";
  // Waits for "at least" and asserts the exact count afterwards, so that a copy taken twice fails
  // as well. The exact count also keeps the indexing below in range.
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return manager->clipboardItems().size() >= kCopies; }, 10000))
      << manager->clipboardItems().size() << " of " << kCopies
      << " copies in the history; missing: " << missingCopies(prefix, kCopies).toStdString();

  const QList<ClipboardItemPtr> items = manager->clipboardItems();
  ASSERT_EQ(items.size(), kCopies);
  // Newest first.
  QStringList missing;
  // With 200 copies, item 0 must be "burst copy 200" and item 199 "burst copy 1". Differences are
  // gathered so that one failure shows them all.
  for (int i = 0; i < kCopies; ++i)
    if (items.at(i)->content() != prefix + QString::number(kCopies - i))
      missing.append(QStringLiteral("#%1: %2").arg(i).arg(items.at(i)->content().value_or("-")));
  EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
  // The store is written apart from the list in memory, so the rows get a wait of their own.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return storedCount(prefix) == kCopies; }, 10000))
      << storedCount(prefix) << " stored";
}

TEST_F(HistoryCaptureX11Test, ABacklogOfCopiesIsTakenOverSeveralTurnsWithNoneLost) {
  // A history of some length, followed by a window: the window's answer to each change costs the
  // main thread about a millisecond, so a backlog of copies takes longer than one turn of the
  // event loop may, on any machine.
  manager.reset();
  // The second argument of textItem rises with i, so the items are progressively older and "stored
  // 0" loads as the newest. Their ages start at 3600, which keeps them behind the fresh copies.
  constexpr int kStored = 20000;
  for (int i = 0; i < kStored; ++i)
    stack->mainConnection().upsert(textItem(QStringLiteral("stored %1").arg(i), 3600 + i));
  QString error;
  ASSERT_TRUE(stack->mainConnection().save(&error)) << error.toStdString();
  manager = std::make_unique<ClipboardManager>(control.get());
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
  manager->setMaxItems(ClipboardManager::kUnlimited);
  ASSERT_EQ(manager->clipboardItems().size(), kStored);
  // Spins for 1,000,000 nanoseconds, one millisecond, at each change notice. At a notice for each
  // copy, 300 copies cost at least 300 milliseconds of the main thread.
  QObject::connect(manager.get(), &ClipboardManager::clipboardItemsChanged, [] {
    QElapsedTimer spent;
    spent.start();
    while (spent.nsecsElapsed() < 1000000) {
    }
  });

  constexpr int kCopies = 300;
  const QString prefix = QStringLiteral("backlog copy ");
  // What the history holds at each turn of the event loop: taken whole in one turn, the backlog
  // would only ever be seen missing or in.
  QSet<qsizetype> seen;
  // A timer of interval zero fires whenever the event loop has dealt with its pending events, so
  // it samples the list between the turns.
  QTimer turns;
  turns.setInterval(0);
  QObject::connect(&turns, &QTimer::timeout,
                   [&] { seen.insert(manager->clipboardItems().size()); });
  // The main thread is held while another client copies 300 times, 10 ms apart: the copies
  // wait, read, for their turn.
  QProcess* burst = startTool("clipboard_burst", {QString::number(kCopies), "10", prefix});
  // waitForReadyRead blocks without running the main event loop, so the manager takes none of the
  // copies while the burst goes on.
  ASSERT_TRUE(burst->waitForReadyRead(30000)) << "the burst did not end";
  turns.start();
  // Sleeps instead of running the event loop, for up to 400 times 5 milliseconds, until the newest
  // change has been read. The whole backlog is then waiting when the loop starts to turn.
  for (int wait = 0; wait < 400 && !pasteboard->isChangeRead(pasteboard->changeCount()); ++wait)
    QThread::msleep(5);

  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return manager->clipboardItems().size() >= kStored + kCopies; }, 20000))
      << manager->clipboardItems().size() - kStored << " of " << kCopies
      << " copies in the history; missing: " << missingCopies(prefix, kCopies).toStdString();
  const QList<ClipboardItemPtr> items = manager->clipboardItems();
  ASSERT_EQ(items.size(), kStored + kCopies);
  QStringList wrong;
  for (int i = 0; i < kCopies; ++i)
    if (items.at(i)->content() != prefix + QString::number(kCopies - i))
      wrong.append(QStringLiteral("#%1: %2").arg(i).arg(items.at(i)->content().value_or("-")));
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(", ").toStdString();
  turns.stop();
  // A size strictly between the two ends proves a pause within the backlog: 20120 would do, while
  // 20000 and 20300 alone mean it went in at one go.
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(),
                          [](qsizetype n) { return n > kStored && n < kStored + kCopies; }))
      << "the backlog was taken in one turn of the event loop";
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return storedCount(prefix) == kCopies; }, 10000))
      << storedCount(prefix) << " stored";
}

TEST_F(HistoryCaptureX11Test, CopiesDuringTheLoadOfALongHistoryAreStoredAtOnceAndInOrder) {
  // The next start of a long history reads it in the background.
  manager.reset();
  // Long enough that the load is still running while the 20 copies are made, which the test checks
  // instead of assuming.
  constexpr int kStored = 100000;
  for (int i = 0; i < kStored; ++i)
    stack->mainConnection().upsert(textItem(QStringLiteral("stored %1").arg(i), 3600 + i));
  QString error;
  ASSERT_TRUE(stack->mainConnection().save(&error)) << error.toStdString();
  ClipboardManager::Services services;
  services.loadInBackground = true;
  manager = std::make_unique<ClipboardManager>(control.get(), services);
  manager->setMaxItems(ClipboardManager::kUnlimited);
  // Asserted before the event loop has run again: a load that was already over would leave nothing
  // to test.
  ASSERT_TRUE(manager->isLoadingFromStorage());

  constexpr int kCopies = 20;
  const QString prefix = QStringLiteral("copy during the load ");
  QProcess* burst = startTool("clipboard_burst", {QString::number(kCopies), "20", prefix});
  bool storedWhileLoading = false;
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] {
        // Sampled at each poll, as the moment passes: a row counts only if the load is still on.
        // The "> 0" also leaves out the -1 of a database that could not be opened.
        if (manager->isLoadingFromStorage() && storedCount(prefix) > 0) storedWhileLoading = true;
        return !manager->isLoadingFromStorage() && burst->canReadLine();
      },
      60000));
  EXPECT_TRUE(storedWhileLoading) << "no copy reached the store before the load ended";
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return manager->clipboardItems().size() >= kStored + kCopies; }, 10000))
      << "missing: " << missingCopies(prefix, kCopies).toStdString();

  const QList<ClipboardItemPtr> items = manager->clipboardItems();
  ASSERT_EQ(items.size(), kStored + kCopies);
  // The copies newest first, then the stored history as it was.
  for (int i = 0; i < kCopies; ++i)
    EXPECT_EQ(items.at(i)->content(), prefix + QString::number(kCopies - i)) << i;
  // Index 20 follows the copies at 0 to 19. "stored 0" there and "stored 99999" at the end show
  // that the load went in behind the copies and kept its order.
  EXPECT_EQ(items.at(kCopies)->content(), QStringLiteral("stored 0"));
  EXPECT_EQ(items.last()->content(), QStringLiteral("stored %1").arg(kStored - 1));
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return storedCount(prefix) == kCopies; }));
}

TEST_F(HistoryCaptureX11Test, TheBytesOfACopiedFileAreReadWithTheChangeOffTheGuiThread) {
  QFile file(QDir(TestEnvironment::home()).filePath("recording.wav"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The length 16 is given because the header holds zero bytes; without it the array would end
  // after "RIFF" and the byte that follows, 5 bytes in all. With the 2048 filler bytes the file
  // has 2064.
  const QByteArray bytes = QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) + QByteArray(2048, '\x11');
  file.write(bytes);
  file.close();
  struct Calls {
    std::atomic<int> count{0};
    std::atomic<bool> onGuiThread{false};
  };
  // Shared with the reader function, which the pasteboard keeps and may call from another thread;
  // hence also the atomic members.
  auto calls = std::make_shared<Calls>();
  QThread* gui = QThread::currentThread();
  // Wraps the usual reader: it counts the call, notes whether it came on the GUI thread, and
  // passes the files on, so the item still gets real bytes.
  pasteboard->setFileDataReader([calls, gui](const QList<QUrl>& files) {
    ++calls->count;
    if (QThread::currentThread() == gui) calls->onGuiThread = true;
    return PasteboardCaptureControl::readFileData(files);
  });

  const QUrl url = QUrl::fromLocalFile(file.fileName());
  // The entries of text/uri-list end with a carriage return and a line feed.
  startTool("clipboard_owner", {"--target", "text/uri-list=" + url.toString() + "\r\n"});
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->clipboardItems().isEmpty(); }));
  const ClipboardItemPtr item = manager->clipboardItems().first();
  EXPECT_EQ(item->fileURL(), url);
  EXPECT_EQ(item->fileData(), bytes);
  // One call means that the bytes read with the change were used and the file was not read a
  // second time for the item.
  EXPECT_EQ(calls->count.load(), 1);
  EXPECT_FALSE(calls->onGuiThread.load());
  // Puts the usual reader back in place of the counting one.
  pasteboard->setFileDataReader(&PasteboardCaptureControl::readFileData);
}

TEST_F(HistoryCaptureX11Test, ACopyWhoseOwnerAnswersOnlyOnceReplacedIsStillStored) {
  // A busy application gets to the requests for its copy only after another copy replaced it;
  // it still answers what it was asked before, and that is its copy.
  QProcess* first = startTool(
      "clipboard_owner", {"--answer-when-replaced", "--target", "UTF8_STRING=answered late"});
  // The owner prints "ready" and later "asked". Both are read in turn, as the second copy may come
  // only once a request for the first is pending; earlier, there would be nothing left to answer
  // late.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return first->canReadLine(); }));
  EXPECT_EQ(first->readLine().trimmed(), "ready");
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return first->canReadLine(); }))
      << "the first copy's owner was never asked";
  EXPECT_EQ(first->readLine().trimmed(), "asked");
  startTool("clipboard_owner", {"--target", "UTF8_STRING=replacing copy"});

  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return manager->clipboardItems().size() >= 2; }))
      << manager->clipboardItems().size() << " items";
  const QList<ClipboardItemPtr> items = manager->clipboardItems();
  ASSERT_EQ(items.size(), 2);
  // The late answer arrives after the second copy took the clipboard, yet its item stands behind
  // it: the order follows the copies and not the arrival of their data.
  EXPECT_EQ(items.at(0)->content(), "replacing copy");
  EXPECT_EQ(items.at(1)->content(), "answered late");
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return storedCount("") == 2; }));
}
