// SPDX-License-Identifier: GPL-3.0-or-later
// Sharing an item as the program wires it (the item menu's desktop actions, the history window's
// detail panel): the share menu's failures reach the user, and the detail panel shares images.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMenu>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <memory>

#include "App/ItemMenu.h"
#include "App/StatusBarHistoryWindow.h"
#include "History/HistoryEditing.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryItemActionPrompts.h"
#include "Support/SharedSeams.h"
#include "Platform/PasteboardOutlet.h"
#include "Ui/ContextMenu/ShareMenu.h"
#include "Ui/Preview/DetailPreviewPanel.h"

namespace {

class ItemShareTest : public HistoryTest {
 protected:
  void TearDown() override {
    closeMenus();
    HistoryTest::TearDown();
  }

  // The share menu on screen, or null.
  static QMenu* shareMenu() {
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (auto* menu = qobject_cast<QMenu*>(widget))
        if (menu->isVisible() && menu->accessibleName() == QStringLiteral("Share")) return menu;
    return nullptr;
  }
  static void closeMenus() {
    while (QMenu* menu = shareMenu()) {
      menu->close();
      TestEnvironment::processEvents();
    }
  }

  // Opens the share menu of `item` through the item menu's actions of the program (with the
  // history's manager, a new one when none was made).
  QMenu* share(const ClipboardItemPtr& item) {
    UnifiedContextMenu::Actions actions;
    ItemMenu::completeDesktopActions(actions, manager ? *manager : makeManager(), nullptr);
    EXPECT_TRUE(actions.onShare);
    if (!actions.onShare) return nullptr;
    actions.onShare(item);
    TestEnvironment::processEvents();
    return shareMenu();
  }

  static void trigger(QMenu* menu, const char* name) {
    QAction* action = menu->findChild<QAction*>(QLatin1String(name));
    ASSERT_NE(action, nullptr) << name;
    action->trigger();
  }

  MemoryItemActionPrompts prompts;
  ScopedRestore promptsScope =
      installShared(&ItemActionPrompts::setShared, static_cast<ItemActionPrompts*>(&prompts));
};

// Takes what the desktop is asked to open (QDesktopServices), in place of an image viewer.
class OpenedFiles : public QObject {
  Q_OBJECT
 public:
  OpenedFiles() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
  ~OpenedFiles() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
  QList<QUrl> urls;
 public slots:
  void open(const QUrl& url) { urls.append(url); }
};

}  // namespace

// A picture shared with "Open With" is written as a file of the item (converted to PNG, so no
// byte of it is the item's): erasing the item takes it. Nothing is written or opened while the
// history is locked, and a concealed item waits for the reveal gate.
TEST_F(ItemShareTest, APictureSharedGoesWithItsItemAndNothingLeavesThroughAClosedGate) {
  OpenedFiles opened;
  ClipboardManager& history = makeManager();
  TestEnvironment::processEvents();
  QImage picture(16, 12, QImage::Format_RGB32);
  picture.fill(Qt::darkRed);
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  ASSERT_TRUE(picture.save(&buffer, "JPEG"));
  const ClipboardItemPtr item = ClipboardItem::initWithRepresentations(
      ClipboardItem::Basics{}, std::nullopt, std::nullopt, std::nullopt, jpeg, QStringLiteral("jpeg"));
  ASSERT_TRUE(item);
  history.setClipboardItems({item});

  bool open = false;
  QStringList asked;
  bool grant = false;
  PasteboardOutlet::setGates({[&] { return open; },
                              [&](const QString& purpose, std::function<void(bool)> granted) {
                                asked << purpose;
                                granted(grant);
                              }});
  // Locked, then open: only the second share opens a picture (the pictures are read in turn).
  for (const bool unlocked : {false, true}) {
    open = unlocked;
    QMenu* menu = share(item);
    ASSERT_NE(menu, nullptr);
    trigger(menu, "share.open");
    closeMenus();
  }
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !opened.urls.isEmpty(); }));
  TestEnvironment::processEvents();
  ASSERT_EQ(opened.urls.size(), 1) << "a picture was opened while the history is locked";
  EXPECT_TRUE(asked.isEmpty()) << "a picture that is not concealed needs no password";
  const QString file = opened.urls.first().toLocalFile();
  EXPECT_EQ(QImageReader(file).format(), QByteArray("png"));

  history.editing().deleteItem(item->id());
  TestEnvironment::processEvents();
  EXPECT_FALSE(QFileInfo::exists(file)) << "the shared picture outlived its item";

  // A concealed text goes to the mail program only once the reveal gate let it.
  const ClipboardItemPtr secret = text(QStringLiteral("hunter2"), 2);
  secret->setIsConcealed(true);
  QStringList started;
  ShareMenu::Services services;
  services.hasProgram = [](const QString&) { return true; };
  services.runProgram = [&](const QString& program, const QStringList& arguments,
                            ShareMenu::ProgramDone done) {
    started << program << arguments;
    done(std::nullopt);
  };
  for (const bool granted : {false, true}) {
    grant = granted;
    std::unique_ptr<QMenu> built(ShareMenu::build(secret, services, nullptr));
    built->setAttribute(Qt::WA_DeleteOnClose, false);
    trigger(built.get(), "share.email");
    TestEnvironment::processEvents();
    EXPECT_EQ(started.isEmpty(), !granted) << started.join(' ').toStdString();
  }
  EXPECT_EQ(asked, QStringList({"share", "share"}));
  EXPECT_EQ(started, QStringList({"xdg-email", "--body", "hunter2"}));
  PasteboardOutlet::setGates({});
}

// A body longer than one program argument may be (128 KiB on Linux) cannot start xdg-email: the
// user is told, where the menu used to stay silent.
TEST_F(ItemShareTest, AnEmailTheMailProgramCannotTakeIsReported) {
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-email")).isEmpty())
    GTEST_SKIP() << "xdg-email is not installed";
  const ClipboardItemPtr item = text(QString(200 * 1024, QLatin1Char('x')), 1);
  QMenu* menu = share(item);
  ASSERT_NE(menu, nullptr);
  trigger(menu, "share.email");
  ASSERT_TRUE(TestEnvironment::waitUntil([this] { return !prompts.alerts.isEmpty(); }));
  EXPECT_EQ(prompts.alerts.first().message, ShareMenu::kEmailFailedMessage);
  EXPECT_FALSE(prompts.alerts.first().informativeText.isEmpty());
}

// "Save to File…" tells of a file it could not write, and writes the one it can.
TEST_F(ItemShareTest, SaveToFileReportsAWriteThatFailed) {
  const ClipboardItemPtr item = text(QStringLiteral("words to keep"), 1);
  const QString missingFolder = TestEnvironment::home() + QStringLiteral("/no/such/folder/a.txt");
  prompts.savePanelAnswer = std::optional<QString>(missingFolder);
  QMenu* menu = share(item);
  ASSERT_NE(menu, nullptr);
  trigger(menu, "share.save");
  TestEnvironment::processEvents();
  ASSERT_EQ(prompts.alerts.size(), 1);
  EXPECT_EQ(prompts.alerts.first().message, ShareMenu::kSaveFailedMessage);
  EXPECT_FALSE(QFile::exists(missingFolder));
  closeMenus();

  const QString good = TestEnvironment::home() + QStringLiteral("/kept.txt");
  prompts.savePanelAnswer = std::optional<QString>(good);
  menu = share(item);
  ASSERT_NE(menu, nullptr);
  trigger(menu, "share.save");
  TestEnvironment::processEvents();
  EXPECT_EQ(prompts.alerts.size(), 1) << "no alert for a save that worked";
  QFile file(good);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("words to keep"));
}

// The detail panel's Share of an image opens the program's share menu with the image's entries
// (it used to hand only text and file addresses on, and did nothing for an image).
TEST_F(ItemShareTest, TheDetailPanelSharesAnImage) {
  ClipboardManager& history = makeManager();
  std::unique_ptr<QWidget> content(StatusBarHistoryWindow::makeHistoryContent(history, nullptr));
  auto* panel = content->findChild<DetailPreviewPanel*>();
  ASSERT_NE(panel, nullptr);
  QImage picture(16, 12, QImage::Format_RGB32);
  picture.fill(Qt::darkGreen);
  const ClipboardItemPtr item = ClipboardItem::initWithImage(ClipboardItem::Basics{}, picture);
  ASSERT_TRUE(item);
  panel->setItem(item);
  ASSERT_TRUE(panel->runAction(QStringLiteral("share")));
  TestEnvironment::processEvents();
  QMenu* menu = shareMenu();
  ASSERT_NE(menu, nullptr) << "Share of an image did nothing";
  EXPECT_NE(menu->findChild<QAction*>(QStringLiteral("share.save")), nullptr);
  EXPECT_NE(menu->findChild<QAction*>(QStringLiteral("share.open")), nullptr);
}

// An image file as the history holds it (no bytes in memory): the menu opens without reading
// the file, and Save to File reads it on a worker and writes the picture as PNG.
TEST_F(ItemShareTest, AnImageFileIsReadOnlyWhenSavedAndNotOnTheGuiThread) {
  QImage picture(40, 30, QImage::Format_RGB32);
  picture.fill(Qt::darkBlue);
  for (const char* format : {"png", "jpg"}) {
    SCOPED_TRACE(format);
    const QString source = TestEnvironment::home() + QStringLiteral("/photo.") + QLatin1String(format);
    ASSERT_TRUE(picture.save(source));
    const ClipboardItemPtr item =
        ClipboardItem::initWithFile(ClipboardItem::Basics{}, QUrl::fromLocalFile(source));
    const QString target = TestEnvironment::home() + QStringLiteral("/shared-") +
                           QLatin1String(format) + QStringLiteral(".png");
    prompts.savePanelAnswer = std::optional<QString>(target);
    QMenu* menu = share(item);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(item->_cachedImage.isNull()) << "the menu decoded the picture";
    trigger(menu, "share.save");
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return QFile::exists(target); }));
    const QImage saved(target);
    EXPECT_EQ(saved.size(), picture.size());
    EXPECT_EQ(QImageReader(target).format(), QByteArray("png"));
    if (QLatin1String(format) == QLatin1String("png")) {
      QFile a(source), b(target);
      ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
      EXPECT_EQ(a.readAll(), b.readAll()) << "PNG bytes are handed on as they are";
    }
    EXPECT_TRUE(item->_cachedImage.isNull());
    EXPECT_TRUE(prompts.alerts.isEmpty());
    closeMenus();
  }
}

#include "ItemShareTests.moc"
