// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include "Capture/AppIconLookup.h"
#include "History/HistoryMaintenance.h"
#include "Platform/Linux/Xdg/DesktopAppDirectory.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "History/HistorySavePipeline.h"

namespace {

const QString kInstalledApp = QStringLiteral("org.zelkora.RepairedApp");
const QString kMissingApp = QStringLiteral("org.zelkora.NotInstalled");

// A history over a real store, with one application installed in the temporary home's data
// folder (its desktop entry and a theme icon) for the pass to find, through the lookups of the
// program.
class IconRepairTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    managerServices.makeAppIconLookup = AppIconResolver::repairLookups(applications);
    savedDataDirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QByteArray("/usr/share"));
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    entryPath =
        data + QStringLiteral("/applications/") + kInstalledApp + QStringLiteral(".desktop");
    iconPath = data + QStringLiteral("/icons/hicolor/128x128/apps/zelkora-repaired-app.png");
    QDir().mkpath(QFileInfo(entryPath).absolutePath());
    QDir().mkpath(QFileInfo(iconPath).absolutePath());
    QImage icon(128, 128, QImage::Format_ARGB32);
    icon.fill(Qt::blue);
    ASSERT_TRUE(icon.save(iconPath, "PNG"));
    installApp();
    AppIconResolver::forgetMissingApplications();
    captureDebugLog();
    DebugLogCapture::shared().clearEntries();
    TestEnvironment::processEvents();
  }

  void TearDown() override {
    if (manager) manager->maintenance().stopIconRepair();
    HistoryTest::TearDown();
    QFile::remove(entryPath);
    QFile::remove(iconPath);
    qputenv("XDG_DATA_DIRS", savedDataDirs);
    AppIconResolver::forgetMissingApplications();
    DebugLogCapture::shared().setEnabled(false);
  }

  void installApp() {
    QFile entry(entryPath);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly | QIODevice::Truncate));
    entry.write(
        "[Desktop Entry]\nType=Application\nExec=true\nName=Repaired App\n"
        "Icon=zelkora-repaired-app\n");
  }

  static StoredClipboardItem rowFrom(const QString& app, const QString& content, qint64 secondsAgo,
                                 bool pinned = false) {
    StoredClipboardItem item = row(content, secondsAgo, pinned);
    item.sourceApp = app;
    item.sourceAppIconData.reset();
    return item;
  }

  // Lets the delayed pass start and waits for it to end (the reload included). The pass's thread
  // runs at idle priority: on a machine busy with other work it may wait long for a processor.
  void runDuePass(qint64 advanceMs = HistoryMaintenance::kIconRepairDelayMs) {
    clock.advance(advanceMs);
    ASSERT_TRUE(TestEnvironment::waitUntil(
        [&] { return !manager->maintenance().hasScheduledIconRepair(); }, 60000));
    settle();
  }

  static int logCount(const QString& text) {
    int count = 0;
    for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
      if (entry.message.contains(text)) ++count;
    return count;
  }

  DesktopAppDirectory applications;
  QByteArray savedDataDirs;
  QString entryPath;
  QString iconPath;
};

}  // namespace

TEST_F(IconRepairTest, FillsInstalledApplicationsIconsAndGivesThemToTheirItemsOnly) {
  ASSERT_TRUE(loadStack());
  std::vector<StoredClipboardItem> rows;
  for (int i = 0; i < 240; ++i)  // more than one page of the pass
    rows.push_back(rowFrom(i % 3 ? kMissingApp : kInstalledApp, QStringLiteral("r%1").arg(i), i));
  StoredClipboardItem deleted = rowFrom(kInstalledApp, QStringLiteral("deleted"), 1000);
  deleted.isLocallyDeleted = true;
  rows.push_back(deleted);
  insertRows(rows);

  ClipboardManager& history = makeManager();
  ASSERT_GE(history.clipboardItems().size(), 240);
  EXPECT_TRUE(history.maintenance().hasScheduledIconRepair());
  const ClipboardItemList before = history.clipboardItems();
  std::vector<quint64> revisions;
  for (const ClipboardItemPtr& item : before) revisions.push_back(item->revision());
  SignalCounter listChanges(&history, &ClipboardManager::clipboardItemsChanged);
  runDuePass();

  EXPECT_TRUE(debugLogContains(
      QStringLiteral("[APP ICON REPAIR] Repairing 241 item(s) missing icons (reason: startup)")));
  EXPECT_EQ(logCount(QStringLiteral("[APP ICON REPAIR] Saved 81 repaired icon(s) to the store")),
            1);
  int withIcon = 0;
  for (const StoredClipboardItem& stored : storedRows()) {
    const bool installed = stored.sourceApp == kInstalledApp;
    EXPECT_EQ(stored.sourceAppIconData.has_value(), installed);
    if (installed) {
      ++withIcon;
      EXPECT_EQ(QImage::fromData(*stored.sourceAppIconData, "PNG").size(), QSize(128, 128));
    }
  }
  EXPECT_EQ(withIcon, 81);  // the row marked deleted is repaired like any other
  // The history was not reloaded: the same items, those of the repaired rows with the new icons
  // (known to be stored as they are), the others untouched.
  EXPECT_EQ(listChanges.count, 0);
  ASSERT_EQ(history.clipboardItems(), before);
  for (size_t i = 0; i < size_t(before.size()); ++i) {
    const ClipboardItemPtr& item = before.at(qsizetype(i));
    const bool installed = item->sourceAppBundleIdentifier() == kInstalledApp;
    EXPECT_EQ(item->sourceAppIconData().has_value(), installed);
    if (installed)
      EXPECT_EQ(QImage::fromData(*item->sourceAppIconData(), "PNG").size(), QSize(128, 128));
    else
      EXPECT_EQ(item->revision(), revisions[i]);
  }
  ASSERT_TRUE(execOnStore(
      QStringLiteral("UPDATE ClipboardItem SET content = 'tampered' WHERE content = 'r0'")));
  history.saves().saveUnpinnedItems();
  settle();
  for (const ClipboardItemPtr& item : before)
    if (item->content() == QStringLiteral("r0")) {
      EXPECT_EQ(storedRow(item->id())->content, QStringLiteral("tampered"))
          << "a repaired item was written again";
    }

  // The rows left are those of the application not installed, which that pass looked at: the
  // next one looks no further, without a reload.
  history.scheduleIconRepair(QStringLiteral("sync_change"));
  SignalCounter reloaded(&history, &ClipboardManager::clipboardItemsChanged);
  runDuePass();
  EXPECT_TRUE(debugLogContains(
      QStringLiteral("[APP ICON REPAIR] Nothing added since the last pass (reason: sync_change")));
  EXPECT_EQ(reloaded.count, 0);
}

TEST_F(IconRepairTest, RequestsWithinTheDelayCoalesceAndNothingMissingOnlyLogs) {
  ASSERT_TRUE(loadStack());
  ClipboardManager& history = makeManager();  // requests "startup"
  clock.advance(500);
  history.scheduleIconRepair(QStringLiteral("sync_change"));
  runDuePass(1500);
  EXPECT_EQ(logCount(QStringLiteral("[APP ICON REPAIR] No items missing app icons")), 1);
  EXPECT_TRUE(debugLogContains(
      QStringLiteral("[APP ICON REPAIR] No items missing app icons (triggered by startup)")));
  clock.advance(5000);
  EXPECT_EQ(logCount(QStringLiteral("[APP ICON REPAIR]")), 1);

  // A request after the pass schedules a new one.
  history.scheduleIconRepair(QStringLiteral("sync_change"));
  runDuePass();
  EXPECT_TRUE(debugLogContains(
      QStringLiteral("[APP ICON REPAIR] Nothing added since the last pass (reason: sync_change")));
}

TEST_F(IconRepairTest, AStartWithNothingAddedSinceACompletePassReadsNotTheTable) {
  ASSERT_TRUE(loadStack());
  std::vector<StoredClipboardItem> rows;
  for (int i = 0; i < 300; ++i)
    rows.push_back(rowFrom(kMissingApp, QStringLiteral("row %1 ").arg(i).repeated(100), i + 10));
  insertRows(rows);
  const auto pagesRead = [](const QString& sql) {
    SqliteDatabase db;
    EXPECT_TRUE(db.open(*HistoryStore::shared().currentStoreURL(), false));
    EXPECT_TRUE(db.scalar(sql).isValid());
    return db.pagesRead();
  };
  // A connection's first look at the store (its schema, the metadata), and a walk of the table.
  const qint64 opening = pagesRead(QStringLiteral("SELECT count(*) FROM meta"));
  const qint64 table = pagesRead(QStringLiteral("SELECT sum(length(content)) FROM ClipboardItem"));
  ASSERT_GT(table, opening + 40);
  const auto restart = [&] {
    manager.reset();
    DebugLogCapture::shared().clearEntries();
    makeManager();
    runDuePass();
  };
  // No pass went to its end yet: the first looks at every row.
  restart();
  EXPECT_TRUE(debugLogContains(
      QStringLiteral("[APP ICON REPAIR] Repairing 300 item(s) missing icons (reason: startup)")));
  // Nothing was added since: the next start reads the table's key to its newest rows alone.
  restart();
  EXPECT_EQ(logCount(QStringLiteral("Repairing")), 0);
  qint64 read = -1;
  const QRegularExpression pages(QStringLiteral(
      "Nothing added since the last pass \\(reason: startup, (\\d+) page\\(s\\) read\\)"));
  for (const DebugLogEntry& entry : DebugLogCapture::shared().entries())
    if (const QRegularExpressionMatch match = pages.match(entry.message); match.hasMatch())
      read = match.captured(1).toLongLong();
  ASSERT_GE(read, 0);
  EXPECT_LE(read, opening + 6);
  // A copy added without its icon: the pass looks at every row again.
  insertRows({rowFrom(kInstalledApp, QStringLiteral("new"), 0)});
  restart();
  EXPECT_TRUE(debugLogContains(
      QStringLiteral("[APP ICON REPAIR] Repairing 301 item(s) missing icons (reason: startup)")));
  EXPECT_TRUE(debugLogContains(QStringLiteral("[APP ICON REPAIR] Saved 1 repaired icon(s)")));
}

TEST_F(IconRepairTest, ARepairDuringAClearKeepsTheKeptItems) {
  ASSERT_TRUE(loadStack());
  insertRows({rowFrom(kInstalledApp, QStringLiteral("pinned"), 60, true),
              rowFrom(kInstalledApp, QStringLiteral("old"), 90000)});
  ClipboardManager& history = makeManager();
  ASSERT_EQ(history.clipboardItems().size(), 2);
  history.clearHistory(false, std::nullopt);  // 1 item: settles after 3.2 s
  settle();
  runDuePass();  // the pass repairs the pinned row while the clear settles
  EXPECT_TRUE(debugLogContains(QStringLiteral("[APP ICON REPAIR] Saved 1 repaired icon(s)")));
  // The kept item takes its icon at once; the cleared one does not come back, neither now nor
  // once the clear settled.
  ASSERT_EQ(contents(history.clipboardItems()), QStringList{"pinned"});
  EXPECT_TRUE(history.clipboardItems().at(0)->sourceAppIconData().has_value());
  clock.advance(1300);
  settle();
  ASSERT_EQ(contents(history.clipboardItems()), QStringList{"pinned"});
  EXPECT_TRUE(history.clipboardItems().at(0)->sourceAppIconData().has_value());
}

TEST_F(IconRepairTest, QuittingStopsARunningPass) {
  ASSERT_TRUE(loadStack());
  std::vector<StoredClipboardItem> rows;
  for (int i = 0; i < 2000; ++i)
    rows.push_back(
        rowFrom(QStringLiteral("org.zelkora.Gone%1").arg(i), QStringLiteral("g%1").arg(i), i));
  insertRows(rows);
  ClipboardManager& history = makeManager();
  clock.advance(HistoryMaintenance::kIconRepairDelayMs);
  history.prepareForTermination();
  EXPECT_FALSE(history.maintenance().isIconRepairRunning());
  EXPECT_FALSE(history.maintenance().hasScheduledIconRepair());
  // Whatever it had reached, nothing is left running or half-written.
  settle();
  for (const StoredClipboardItem& stored : storedRows()) EXPECT_FALSE(stored.sourceAppIconData);
}
