#include <gtest/gtest.h>

#include <QDir>

#include "Base/UserDefaults.h"
#include "Export/AutoExporter.h"
#include "Support/ClipboardManagerTestSupport.h"

namespace {

// A history whose new items go to the automatic export once saved, as in the program.
class HistoryAutoExportTest : public HistoryTest {
 protected:
  ClipboardManager& makeExportingManager() {
    if (!stack) {
      EXPECT_TRUE(loadStack());
    }
    ClipboardManager::Services services;
    services.recognizeImageText = findsNoText();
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
  UserDefaults::standard().set(AutoExporter::kEnabledKey, true);
  UserDefaults::standard().set(AutoExporter::kClipboardImagesKey, true);
  ASSERT_TRUE(AutoExporter::shared().setExportFolder(folder));

  ClipboardManager& history = makeExportingManager();
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::red);
  ClipboardItemPtr picture = ClipboardItem::initWithImage(ClipboardItem::Basics{}, image);
  history.addClipboardItem(picture);
  history.addClipboardItem(text("plain words are not exported"));
  settle();
  AutoExporter::shared().waitUntilIdle();
  const QStringList exported = QDir(folder).entryList(QDir::Files);
  ASSERT_EQ(exported.size(), 1) << exported.join(", ").toStdString();
  EXPECT_FALSE(QImage(folder + "/" + exported.first()).isNull());

  history.addClipboardItem(picture);  // a repeat starts no export
  settle();
  AutoExporter::shared().waitUntilIdle();
  EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
}
