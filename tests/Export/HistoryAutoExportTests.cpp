// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <QTest>

#include "Base/UserDefaults.h"
#include "Base/Settings.h"
#include "Export/AutoExporter.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryPasswordPrompt.h"
#include "Support/Fakes/MemoryPasswordVerifier.h"
#include "Support/SharedSeams.h"
#include "Vault/HistoryGate.h"
#include "Vault/PasswordAuthenticationManager.h"

namespace {

// A history whose new items go to the automatic export once saved, as in the program.
class HistoryAutoExportTest : public HistoryTest {
 protected:
  // Replaces the fixture's manager with one whose services hand new items to the exporter. It
  // loads a stack only when none is there, so a test may load one and insert rows first. A second
  // call destroys the previous manager, and references to that one go stale.
  ClipboardManager& makeExportingManager() {
    if (!stack) {
      // EXPECT rather than ASSERT: the ASSERT macros return void, which a function returning a
      // reference cannot do.
      EXPECT_TRUE(loadStack());
    }
    ClipboardManager::Services services;
    services.recognizeImageText = findsNoText();
    // Looks up the shared exporter at each call, the same object whose folder the tests set and on
    // whose idleness they wait.
    services.exportNewItem = [](const ClipboardItemPtr& item) {
      AutoExporter::shared().exportIfEnabled(item);
    };
    manager = std::make_unique<ClipboardManager>(nullptr, services);
    manager->setMaxItems(ClipboardManager::kUnlimited);
    return *manager;
  }
};

}  // namespace

TEST_F(HistoryAutoExportTest, NewImagesAreExportedOnceTheirSaveHasFinished) {
  const QString folder = TestEnvironment::home() + QStringLiteral("/AutoExport");
  ASSERT_TRUE(QDir().mkpath(folder));
  UserDefaults::standard().set(Settings::autoExportEnabled.key(), true);
  UserDefaults::standard().set(Settings::autoExportClipboardImages.key(), true);
  ASSERT_TRUE(AutoExporter::shared().setExportFolder(folder));

  ClipboardManager& history = makeExportingManager();
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  ClipboardItemPtr picture = ClipboardItem::initWithImage(ClipboardItem::Basics{}, image);
  history.addClipboardItem(picture);
  history.addClipboardItem(text("plain words are not exported"));
  // The order of the two waits matters: the save starts the export, so an exporter asked before
  // the save is done could be idle simply because nothing has reached it yet.
  settle();
  AutoExporter::shared().waitUntilIdle();
  const QStringList exported = QDir(folder).entryList(QDir::Files);
  ASSERT_EQ(exported.size(), 1) << exported.join(", ").toStdString();
  // Decoding the file proves that a whole picture was written, not just that a name appeared in
  // the folder.
  EXPECT_FALSE(QImage(folder + "/" + exported.first()).isNull());

  history.addClipboardItem(picture);  // a repeat starts no export
  settle();
  AutoExporter::shared().waitUntilIdle();
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}

// The picture enters as a stored row before the manager exists, so it arrives by loading and not
// as a new item; the test therefore calls the exporter itself.
TEST_F(HistoryAutoExportTest, ALoadedPictureWhoseBytesStayInTheStoreIsExportedWhole) {
  const QString folder = TestEnvironment::home() + QStringLiteral("/AutoExportLoaded");
  ASSERT_TRUE(QDir().mkpath(folder));
  UserDefaults::standard().set(Settings::autoExportEnabled.key(), true);
  UserDefaults::standard().set(Settings::autoExportClipboardImages.key(), true);
  ASSERT_TRUE(AutoExporter::shared().setExportFolder(folder));
  ASSERT_TRUE(loadStack());
  // A picture whose PNG is far from tiny.
  QImage image(96, 96, QImage::Format_RGB32);
  // A fixed seed gives the same pixels in each run. Noise hardly compresses: 96 x 96 pixels hold
  // about 27,600 bytes of colour, which keeps the PNG above the threshold asserted below.
  QRandomGenerator random(5);
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, random.generate() | 0xff000000u);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(image.save(&buffer, "PNG"));
  ASSERT_GT(png.size(), ClipboardItem::kBytesInStoreFrom);
  StoredClipboardItem stored = row(QString(), 30);
  stored.content.reset();
  stored.imageData = png;
  insertRows({stored});

  ClipboardManager& history = makeExportingManager();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !history.isLoadingFromStorage(); }));
  ASSERT_EQ(history.clipboardItems().size(), 1);
  const ClipboardItemPtr loaded = history.clipboardItems().first();
  // These two checks give the test its meaning: with the bytes still in memory, the export would
  // succeed without reading the store.
  ASSERT_TRUE(loaded->areBytesInStore());
  ASSERT_FALSE(loaded->record()->originalImageData().has_value());
  AutoExporter::shared().exportIfEnabled(loaded);
  AutoExporter::shared().waitUntilIdle();
  const QStringList exported = QDir(folder).entryList(QDir::Files);
  ASSERT_EQ(exported.size(), 1) << exported.join(", ").toStdString();
  QFile file(folder + "/" + exported.first());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Equality with the PNG that was stored shows that the bytes are copied through and not encoded
  // anew.
  EXPECT_EQ(file.readAll(), png);
}

// With the history locked ("requireAuthOnOpen", never unlocked) a new picture is kept in the
// history but written nowhere; the right password writes it, and a lock holds the next again.
TEST_F(HistoryAutoExportTest, ALockedHistoryHoldsItsExportsUntilTheUnlock) {
  const QString folder = TestEnvironment::home() + QStringLiteral("/AutoExport");
  ASSERT_TRUE(QDir().mkpath(folder));
  UserDefaults::standard().set(Settings::autoExportEnabled.key(), true);
  UserDefaults::standard().set(Settings::autoExportClipboardImages.key(), true);
  ASSERT_TRUE(AutoExporter::shared().setExportFolder(folder));
  UserDefaults::standard().set(QStringLiteral("requireAuthOnOpen"), true);
  auto verifier = std::make_shared<MemoryPasswordVerifier>();
  MemoryPasswordPrompt prompt;
  PasswordAuthenticationManager passwords(verifier, prompt, UserDefaults::standard());
  // Locals are destroyed in reverse order, so the scopes declared after the password manager end
  // before it does, and the shared pointer does not outlive its target.
  ScopedRestore managerScope = installShared(&AuthenticationManager::setShared,
                                             static_cast<AuthenticationManager*>(&passwords));
  ScopedRestore gateScope([] {
    UserDefaults::standard().set(QStringLiteral("requireAuthOnOpen"), false);
    HistoryGate::shared().refresh();
  });
  HistoryGate::shared().refresh();
  ASSERT_FALSE(HistoryGate::shared().isOpen());

  ClipboardManager& history = makeExportingManager();
  const auto picture = [](Qt::GlobalColor colour) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    return ClipboardItem::initWithImage(ClipboardItem::Basics{}, image);
  };
  history.addClipboardItem(picture(Qt::red));
  settle();
  AutoExporter::shared().waitUntilIdle();
  EXPECT_EQ(history.clipboardItems().size(), 1);
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
  EXPECT_FALSE(prompt.shown);  // the held export asks nobody

  AuthenticationManager::requestHistory([](bool) {});
  prompt.type(QStringLiteral("right"));
  // The gate opens through the event loop some time after the password is typed, so the test polls
  // it for up to 5000 ms.
  ASSERT_TRUE(QTest::qWaitFor([&] { return HistoryGate::shared().isOpen(); }, 5000));
  AutoExporter::shared().waitUntilIdle();
  // No picture was added since the unlock, so this one file is the red picture held back earlier.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);

  passwords.lockHistory();
  // Blue instead of red, so that the picture is not taken for a repeat, which would start no
  // export even with the gate open.
  history.addClipboardItem(picture(Qt::blue));
  settle();
  AutoExporter::shared().waitUntilIdle();
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}
