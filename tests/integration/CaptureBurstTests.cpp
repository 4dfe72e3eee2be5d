/*
 * Checks that a fast run of clipboard copies made by another program loses nothing: the history
 * must hold them in order and the database must hold as many rows. The fixture joins the real X
 * clipboard, the capture control that polls it and the manager that keeps the history, each built
 * on the one before. The test starts a helper process, waits for its report, then for the list in
 * memory, and last for the stored rows, which may come later.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <memory>

#include "Managers/ClipboardManager.h"
#include "Managers/PasteboardCaptureControl.h"
#include "Managers/StoreTestSupport.h"
#include "Platform/Linux/X11Pasteboard.h"
#include "Platform/SqliteDatabase.h"
#include "Support/TestEnvironment.h"

namespace {

// The history capturing from the real X clipboard, with its change notices and its timer.
class CaptureBurstX11Test : public StoreTest {
 protected:
  // The general pasteboard and the settings are in place before the manager is built, so that it
  // starts with both.
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) GTEST_SKIP() << "needs an X server";
    StoreTest::SetUp();
    pasteboard = std::make_unique<X11Pasteboard>();
    ASSERT_TRUE(pasteboard->isValid());
    Pasteboard::setGeneral(pasteboard.get());
    control = std::make_unique<PasteboardCaptureControl>(*pasteboard);
    ASSERT_TRUE(loadStack());
    UserDefaults::standard().set("appEnabled", true);
    UserDefaults::standard().set("playCopySound", false);
    manager = std::make_unique<ClipboardManager>(control.get());
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !manager->isLoadingFromStorage(); }));
    // With no cap on the history, trimming cannot be the reason for a missing copy.
    manager->setMaxItems(ClipboardManager::kUnlimited);
    ASSERT_TRUE(control->isPolling());
  }

  // The manager was given a pointer to the control, and the control a reference to the pasteboard,
  // so they go in that order; the general pasteboard is unset before its object is freed.
  void TearDown() override {
    if (burst) {
      burst->kill();
      burst->waitForFinished(2000);
    }
    manager.reset();
    control.reset();
    Pasteboard::setGeneral(nullptr);
    pasteboard.reset();
    StoreTest::TearDown();
  }

  // Opens the database afresh for each count; -1 means that it could not be opened, which never
  // equals the awaited number.
  qint64 storedCount(const QString& prefix) {
    SqliteDatabase db;
    if (!db.open(QDir(productFolder()).filePath("ClipboardModel.sqlite"), false)) return -1;
    return db.scalar("SELECT count(*) FROM ClipboardItem WHERE content LIKE ?", {prefix + "%"})
        .toLongLong();
  }

  std::unique_ptr<X11Pasteboard> pasteboard;
  std::unique_ptr<PasteboardCaptureControl> control;
  std::unique_ptr<ClipboardManager> manager;
  std::unique_ptr<QProcess> burst;
};

}  // namespace

TEST_F(CaptureBurstX11Test, EveryCopyOfABurstIsStoredInOrder) {
  constexpr int kCopies = 200;
  const QString tool =
      QFileInfo(QStringLiteral(CLIPBOARD_OWNER_PATH)).dir().filePath("clipboard_burst");
  ASSERT_TRUE(QFileInfo::exists(tool)) << "build clipboard_burst first";
  const QString prefix = QStringLiteral("burst copy ");
  burst = std::make_unique<QProcess>();
  burst->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  // Another client takes the clipboard 200 times, 20 ms apart.
  burst->start(tool, {QString::number(kCopies), "20", prefix});
  ASSERT_TRUE(burst->waitForStarted(5000));
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return burst->canReadLine(); }, 20000))
      << "the burst did not end";
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return manager->clipboardItems().size() >= kCopies; }, 10000))
      << manager->clipboardItems().size() << " of " << kCopies << " copies in the history";

  const QList<ClipboardItemPtr> items = manager->clipboardItems();
  ASSERT_EQ(items.size(), kCopies);
  // Newest first.
  QStringList missing;
  // Index 0 must hold "burst copy 200" and index 199 "burst copy 1"; the misplaced ones are
  // gathered so that one failure lists them together.
  for (int i = 0; i < kCopies; ++i)
    if (items.at(i)->content() != prefix + QString::number(kCopies - i))
      missing.append(QStringLiteral("#%1: %2").arg(i).arg(items.at(i)->content().value_or("-")));
  EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return storedCount(prefix) == kCopies; }, 10000))
      << storedCount(prefix) << " stored";
}
