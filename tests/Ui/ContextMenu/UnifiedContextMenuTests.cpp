// SPDX-License-Identifier: GPL-3.0-or-later
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QDialog>
#if ZELKORA_WITH_GSTREAMER
#include <QAudioDevice>
#include <QMediaDevices>
#endif

#include "Base/NotificationCenter.h"
#include "Base/TemporaryFileArea.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "Diagnostics/DebugLogCapture.h"
#include "History/HistoryCategories.h"
#include "History/HistorySavePipeline.h"
#include "Media/TextToSpeechManager.h"
#include "Platform/Linux/EspeakSpeechSynthesizer.h"
#include "Platform/PasteboardType.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemoryFileManager.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Text/TransformationManager.h"
#include "Ui/ContextMenu/CustomTagEditor.h"
#include "Ui/ContextMenu/ShareMenu.h"
#include "Ui/ContextMenu/TextTransformations.h"
#include "Ui/ContextMenu/UnifiedContextMenu.h"
#include "Ui/ContextMenu/PickerActivity.h"

namespace {

// The menu's rewrites of an item's text run on a later turn and show once the store holds them.
void settleRewrite(ClipboardManager& history) {
  // The first pass runs the queued rewrite, the wait lets the save it started finish, and the
  // second pass delivers what that save posted back to this thread. Without the last step the
  // history could still show the old text.
  QCoreApplication::processEvents();
  history.saves().waitForPendingSaves();
  QCoreApplication::processEvents();
}

// Reduces one level of a menu to a list that compares order and grouping in one go. Dividers
// become "-", so a missing or doubled divider fails the comparison. Submenu children are not
// included; tests pass a `children` list for those.
QStringList keys(const QList<ContextMenuEntry>& entries) {
  QStringList list;
  for (const ContextMenuEntry& e : entries)
    list << (e.kind == ContextMenuEntry::Kind::divider ? QStringLiteral("-") : e.key);
  return list;
}

// Depth-first search, so an entry inside a submenu is found as well, and the first match in menu
// order wins. The pointer leads into the list that was passed in: a temporary list lasts until the
// end of the full expression, which is enough for find(...)->run(), but a pointer used later needs
// the list kept in a variable.
const ContextMenuEntry* find(const QList<ContextMenuEntry>& entries, const QString& key) {
  for (const ContextMenuEntry& e : entries) {
    if (e.key == key) return &e;
    if (const ContextMenuEntry* inner = find(e.children, key)) return inner;
  }
  return nullptr;
}

// The item menu over a real history; every action the list can give is recorded by name.
class UnifiedContextMenuTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    Pasteboard::setGeneral(&pasteboard);
  }
  void TearDown() override {
    // Tests install pointers to their own local gate, reader and rules. Clearing the seams here
    // also covers tests that leave early on a failed ASSERT, so the next test does not start with
    // a pointer to an object that is gone.
    RevealGate::setShared(nullptr);
    TextToSpeechManager::setShared(nullptr);
    TextTransformations::setShared(nullptr);
    Pasteboard::setGeneral(nullptr);
    HistoryTest::TearDown();
  }

  // Builds inputs whose callbacks append a short name to `ran`, so a test can compare which
  // actions ran, how often and in what order. The result is a plain value: tests change it to drop
  // an action, add a selection or set a switch. The settings and screenshot actions stay unset, so
  // a test that wants those entries supplies them.
  UnifiedContextMenu::Inputs inputs(const ClipboardItemPtr& item) {
    UnifiedContextMenu::Inputs in;
    in.item = item;
    in.manager = manager.get();
    // The lambda keeps the bare pointer to the name, which stays valid because the callers pass
    // string literals.
    const auto record = [this](const char* name) {
      return [this, name](const ClipboardItemPtr&) { ran << QString::fromLatin1(name); };
    };
    UnifiedContextMenu::Actions& a = in.actions;
    a.copyItemToPasteboard = record("copy");
    a.onPaste = record("paste");
    a.onPasteAsPlainText = record("pastePlain");
    a.onCopyAsPlainText = record("copyPlain");
    a.onOpen = record("open");
    a.onSaveAsSnippet = record("snippet");
    a.onSaveAsFile = record("file");
    a.onSplitText = record("split");
    a.onEditText = record("edit");
    a.onItemSelect = record("select");
    a.onStickyNote = record("sticky");
    a.onShare = record("share");
    a.onTranslate = [this](const QString&, const ClipboardItemPtr&) { ran << "translate"; };
    a.onEditTag = [this](const std::optional<QString>&, std::function<void(const std::optional<QString>&)>) {
      ran << "tag";
    };
    a.onDeleteSelected = [this] { ran << "deleteSelected"; };
    // Answers true, which reports the open as successful, and notes the address so that tests can
    // look at the file behind it.
    a.openUrl = [this](const QUrl& url) {
      opened << url;
      return true;
    };
    return in;
  }

  MemoryPasteboard pasteboard;
  // Names of the actions run, in order. An empty list is the proof that a gate held an action
  // back.
  QStringList ran;
  // Kept apart from `ran`, so a test can tell opening an address from calling a list action.
  QList<QUrl> opened;
};

}  // namespace

TEST_F(UnifiedContextMenuTest, TheSelectionMenuNeedsTwoSelectedIdsThatHoldTheItem) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr a = text("alpha", 1), b = text("beta", 2), c = text("gamma", 3);
  history.setClipboardItems({a, b, c});
  struct Case {
    const char* name;
    QSet<QUuid> selection;
    bool multi;
  };
  // The rule has two parts: at least two selected ids, and the clicked item among them. Ids are
  // counted without looking them up in the history, so an id whose item is gone still makes a
  // selection of two.
  const Case cases[] = {
      {"two with the item", {a->id(), b->id()}, true},
      {"the item alone", {a->id()}, false},
      {"two without the item", {b->id(), c->id()}, false},
      {"the item and a gone id", {a->id(), QUuid::createUuid()}, true},
  };
  for (const Case& c : cases) {
    UnifiedContextMenu::Inputs in = inputs(a);
    in.selectedItemIds = c.selection;
    EXPECT_EQ(UnifiedContextMenu(in).isMultiSelection(), c.multi) << c.name;
  }

  // A selection with an item without text: no merge and no read-all.
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now();
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  const ClipboardItemPtr picture = ClipboardItem::initWithImage(basics, image);
  history.setClipboardItems({a, picture});
  UnifiedContextMenu::Inputs in = inputs(a);
  in.selectedItemIds = {a->id(), picture->id()};
  // What remains are the actions that need no text. The divider also stands in the expected list,
  // so an empty text group must not leave a second one behind.
  EXPECT_EQ(keys(UnifiedContextMenu(in).entries()),
            QStringList({"contextmenu.copy.all", "contextmenu.pin.all", "-",
                         "contextmenu.delete.all"}));

  // Pin all flips each item.
  b->setIsPinned(true);
  history.setClipboardItems({a, b, c});
  in.selectedItemIds = {a->id(), b->id(), c->id()};
  find(UnifiedContextMenu(in).entries(), QStringLiteral("contextmenu.pin.all"))->run();
  EXPECT_TRUE(history.clipboardItems()[0]->isPinned() || history.clipboardItems()[1]->isPinned());
  // The middle item starts pinned and the other two do not. Flipping each gives pinned, unpinned,
  // pinned, so two are pinned; setting them all would give three.
  int pinned = 0;
  for (const ClipboardItemPtr& item : history.clipboardItems()) pinned += item->isPinned();
  EXPECT_EQ(pinned, 2);
}

TEST_F(UnifiedContextMenuTest, TheItemMenuShowsWhatTheItemAndTheListAllow) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr plain = text("hello world", 1);
  const ClipboardItemPtr empty = text("", 2);
  history.setClipboardItems({plain, empty});

  // The complete menu is compared, dividers included, so a new, moved or missing entry shows up
  // here first. The item is neither concealed nor tagged, and the inputs name no target
  // application.
  const QStringList full = keys(UnifiedContextMenu(inputs(plain)).entries());
  EXPECT_EQ(full, QStringList({"contextmenu.paste", "contextmenu.paste.plaintext",
                               "contextmenu.copy", "contextmenu.copy.plaintext", "-",
                               "contextmenu.pin", "contextmenu.sticky.note", "-",
                               "contextmenu.share", "contextmenu.save.as", "-",
                               "contextmenu.conceal", "contextmenu.edit.text",
                               "contextmenu.transform.text", "contextmenu.translate", "contextmenu.split.text",
                               "contextmenu.add.tag", "-", "contextmenu.move.to.category",
                               "contextmenu.select", "contextmenu.arrange", "-",
                               "contextmenu.delete"}));
  // A plain text is no link and no file: no open, no file path, no file manager.
  EXPECT_FALSE(full.contains("contextmenu.open"));
  EXPECT_FALSE(full.contains("contextmenu.copy.filepath"));

  // Empty text: everything for text but translate.
  const QStringList none = keys(UnifiedContextMenu(inputs(empty)).entries());
  EXPECT_TRUE(none.contains("contextmenu.edit.text"));
  EXPECT_FALSE(none.contains("contextmenu.translate"));

  // A list without a paste action has no paste entries; an application name goes in the title.
  UnifiedContextMenu::Inputs in = inputs(plain);
  in.targetAppName = QStringLiteral("");
  const ContextMenuEntry* paste = find(UnifiedContextMenu(in).entries(), "contextmenu.paste.to");
  ASSERT_NE(paste, nullptr);
  in.targetAppName = QStringLiteral("Text Editor");
  // Naming a target application changes the key as well as the title: contextmenu.paste.to takes
  // the place of the contextmenu.paste seen in the full list above.
  EXPECT_EQ(find(UnifiedContextMenu(in).entries(), "contextmenu.paste.to")->title,
            QStringLiteral("Paste to Text Editor"));
  // Assigning nullptr empties the std::function. The menu leaves the entry out altogether instead
  // of showing one that does nothing.
  in.actions.onPaste = nullptr;
  EXPECT_EQ(find(UnifiedContextMenu(in).entries(), "contextmenu.paste.to"), nullptr);

  // A concealed item offers reveal; a tagged one edit and remove, never add.
  plain->setIsConcealed(true);
  plain->setCustomTag(QStringLiteral("work"));
  // The menu is built again because the entries follow the item's state at the time of building.
  // Concealing swaps one key for its opposite, and a tag swaps "add" for "edit" and "remove".
  const QStringList concealed = keys(UnifiedContextMenu(inputs(plain)).entries());
  EXPECT_TRUE(concealed.contains("contextmenu.unconceal"));
  EXPECT_FALSE(concealed.contains("contextmenu.conceal"));
  EXPECT_TRUE(concealed.contains("contextmenu.edit.tag"));
  EXPECT_TRUE(concealed.contains("contextmenu.remove.tag"));
  EXPECT_FALSE(concealed.contains("contextmenu.add.tag"));
}

TEST_F(UnifiedContextMenuTest, SwitchesCountAsOnUnlessStoredOffAndFilePathsCopyWithoutAHistoryEntry) {
  UserDefaults& defaults = UserDefaults::standard();
  EXPECT_TRUE(ContextMenuSwitches::read(defaults).showCopyFilePathInContextMenu);
  defaults.set(QStringLiteral("showCopyFilePathInContextMenu"), QStringLiteral("nonsense"));
  // A stored value that cannot be read as a switch counts like a missing one. It takes a stored
  // false, as set next, to turn the entry off.
  EXPECT_TRUE(ContextMenuSwitches::read(defaults).showCopyFilePathInContextMenu);
  defaults.set(QStringLiteral("showCopyFilePathInContextMenu"), false);
  EXPECT_FALSE(ContextMenuSwitches::read(defaults).showCopyFilePathInContextMenu);

  ClipboardManager& history = makeManager();
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now();
  const ClipboardItemPtr files = ClipboardItem::initWithFiles(
      basics, {QUrl::fromLocalFile(QStringLiteral("/tmp/one file.txt")),
               QUrl::fromLocalFile(QStringLiteral("/tmp/two.txt")),
               QUrl::fromLocalFile(QStringLiteral("/tmp/three.txt"))});
  history.setClipboardItems({files});
  UnifiedContextMenu::Inputs in = inputs(files);
  // The menu takes its switches from the inputs, not from the defaults directly, so the value just
  // stored has to be read into them.
  in.switches = ContextMenuSwitches::read(defaults);
  EXPECT_EQ(find(UnifiedContextMenu(in).entries(), "contextmenu.copy.filepath"), nullptr);
  in.switches.showCopyFilePathInContextMenu = true;
  const QList<ContextMenuEntry> entries = UnifiedContextMenu(in).entries();
  // Copies the three paths as one text, a path to a line. They are local paths and not URLs, so
  // the space in "one file.txt" stays a space and is not percent-encoded.
  find(entries, "contextmenu.copy.filepath")->run();
  EXPECT_EQ(pasteboard.pasteboardItems().value(0).dataForType(PasteboardType::string),
            QByteArray("/tmp/one file.txt\n/tmp/two.txt\n/tmp/three.txt"));
  // Files open, and show in the file manager all selected together.
  EXPECT_NE(find(entries, "contextmenu.open"), nullptr);
  MemoryFileManager fileManager;
  // The returned scope is kept in a variable so that the fake stays installed for the calls below.
  auto fileManagerScope = installShared(&FileManager::setShared,
                                        static_cast<FileManager*>(&fileManager));
  find(entries, "contextmenu.open.finder")->run();
  // The fake records one list of URLs for each call. A single inner list with all three files
  // shows that they were handed over together and not one by one.
  EXPECT_EQ(fileManager.shown, QList<QList<QUrl>>{*files->fileURLs()});
  // Showing files goes through the file manager seam; nothing may reach openUrl on the way.
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(UnifiedContextMenuTest, TheRevealGateGuardsEveryActionThatHandsOutConcealedContent) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr secret = text("hunter2", 1);
  secret->setIsConcealed(true);
  history.setClipboardItems({secret});
  // The order matters: the names expected in `ran` once the gate grants are listed in the same
  // order as these keys.
  const char* gatedKeys[] = {"contextmenu.share", "contextmenu.snippet", "contextmenu.file",
                             "contextmenu.sticky.note", "contextmenu.translate",
                             "contextmenu.edit.text", "contextmenu.split.text"};

  // No gate at all: closed.
  for (const char* key : gatedKeys) {
    // Kept in a variable because the entry pointer leads into this list and is used in the
    // statements that follow.
    const QList<ContextMenuEntry> entries = UnifiedContextMenu(inputs(secret)).entries();
    const ContextMenuEntry* e = find(entries, QString::fromLatin1(key));
    ASSERT_NE(e, nullptr) << key;
    e->run();
  }
  // The entries were present and were run, yet no action was called: without a gate a concealed
  // item's content is held back, not handed out.
  EXPECT_TRUE(ran.isEmpty()) << ran.join(',').toStdString();

  MemoryRevealGate gate;
  RevealGate::setShared(&gate);
  gate.grants = false;
  for (const char* key : gatedKeys) find(UnifiedContextMenu(inputs(secret)).entries(), key)->run();
  EXPECT_TRUE(ran.isEmpty()) << ran.join(',').toStdString();
  // One request for each of the seven actions. The earlier loop ran with no gate installed and so
  // adds nothing to the count.
  EXPECT_EQ(gate.requests.size(), int(std::size(gatedKeys)));

  gate.grants = true;
  for (const char* key : gatedKeys) find(UnifiedContextMenu(inputs(secret)).entries(), key)->run();
  // The same seven runs as before, now granted. Each action runs exactly once and in the order of
  // the keys.
  EXPECT_EQ(ran, QStringList({"share", "snippet", "file", "sticky", "translate", "edit", "split"}));

  // An item that is not concealed needs no gate.
  ran.clear();
  RevealGate::setShared(nullptr);
  secret->setIsConcealed(false);
  find(UnifiedContextMenu(inputs(secret)).entries(), "contextmenu.share")->run();
  // With the gate taken out again, the share can go through only because the item is no longer
  // concealed.
  EXPECT_EQ(ran, QStringList({"share"}));

  // Revealing posts only after the gate grants.
  secret->setIsConcealed(true);
  QObject observer;
  int reveals = 0;
  NotificationCenter::defaultCenter().addObserver(
      UnifiedContextMenu::kRevealConcealedItem, &observer, [&](const Notification& n) {
        // The notification carries the id of the item and not its content, so the receiver has to
        // look the item up.
        EXPECT_EQ(n.userInfo.value(QStringLiteral("itemId")).value<QUuid>(), secret->id());
        ++reveals;
      });
  find(UnifiedContextMenu(inputs(secret)).entries(), "contextmenu.unconceal")->run();
  // No gate is installed at this point, so revealing is refused in the same way as the other
  // actions.
  EXPECT_EQ(reveals, 0);
  // The gate still grants from the step above, so the same entry now posts its notification once.
  RevealGate::setShared(&gate);
  find(UnifiedContextMenu(inputs(secret)).entries(), "contextmenu.unconceal")->run();
  EXPECT_EQ(reveals, 1);
}

TEST_F(UnifiedContextMenuTest, TheDeleteLogLineCarriesNoItemText) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr item = text("my bank PIN is 4711 and more words after it", 1);
  history.setClipboardItems({item});
  // Capture starts right before the delete, with the item already in the history, so what is
  // searched below is what the delete itself logs.
  captureDebugLog();
  find(UnifiedContextMenu(inputs(item)).entries(), "contextmenu.delete")->run();
  // The deletion and its log line are given time to finish before either is checked.
  settle();
  EXPECT_TRUE(history.clipboardItems().isEmpty());
  // This check gives the two negative ones their meaning: the delete did write a line, and that
  // line names the item by its id alone.
  EXPECT_TRUE(debugLogContains(QStringLiteral("Delete single item: ") +
                               item->id().toString(QUuid::WithoutBraces)));
  // Fragments from the middle and the start of the text are looked for separately, so a shortened
  // preview in the log would be caught too.
  EXPECT_FALSE(debugLogContains(QStringLiteral("PIN")));
  EXPECT_FALSE(debugLogContains(QStringLiteral("my bank")));
  // The capture is shared by the whole process, so it is stopped here and does not run on into
  // later tests.
  DebugLogCapture::shared().stopCapturing();
}

TEST_F(UnifiedContextMenuTest, AnImageWithoutAFileOpensFromAPrivateFileWithAnAllowedExtension) {
  struct Case {
    std::optional<QString> format;
    const char* extension;
  };
  // The stored format is trimmed and lower-cased, then compared with the allowed image types, so "
  // JPEG \n" gives "jpeg". What is not on that list becomes "png": "sh" could name a script, and
  // "../x" would otherwise carry a path into the file name.
  const Case cases[] = {{std::nullopt, "png"},       {QStringLiteral(" JPEG \n"), "jpeg"},
                        {QStringLiteral(""), "png"}, {QStringLiteral("sh"), "png"},
                        {QStringLiteral("../x"), "png"}};
  for (const Case& c : cases)
    EXPECT_EQ(UnifiedContextMenu::fallbackExtension(c.format), QString::fromLatin1(c.extension));

  ClipboardManager& history = makeManager();
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now();
  QImage image(3, 3, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const ClipboardItemPtr picture = ClipboardItem::initWithImage(basics, image);
  // A stored format that is no image type: the bytes go out as PNG, never as a ".sh" file.
  picture->setOriginalImageFormat(QStringLiteral("sh"));
  history.setClipboardItems({picture});
  // The item holds image data and no file, so opening has to write a file first and then pass its
  // address to openUrl.
  find(UnifiedContextMenu(inputs(picture)).entries(), "contextmenu.open")->run();
  ASSERT_EQ(opened.size(), 1);
  const QFileInfo file(opened[0].toLocalFile());
  EXPECT_EQ(file.absolutePath(),
            TemporaryFileArea::folderPath(TemporaryFileArea::Purpose::contextMenu));
  // The name is built from the first eight hex digits of the id in upper case: an id starting
  // 1a2b3c4d gives clipboard-1A2B3C4D.png. No part of it comes from the item's content.
  EXPECT_EQ(file.fileName(), QStringLiteral("clipboard-") +
                                 picture->id().toString(QUuid::WithoutBraces).toUpper().left(8) +
                                 QStringLiteral(".png"));
  // Reading the file back as an image shows that real image data was written and not just a file
  // with the right name.
  EXPECT_FALSE(QImage(file.filePath()).isNull());
  // A second open uses the same file.
  find(UnifiedContextMenu(inputs(picture)).entries(), "contextmenu.open")->run();
  ASSERT_EQ(opened.size(), 2);
  // The name depends on the id and the extension, so opening the same picture twice leads to one
  // file instead of adding another.
  EXPECT_EQ(opened[1], opened[0]);
  // This path uses openUrl; the list's own onOpen action is not called.
  EXPECT_TRUE(ran.isEmpty());
}

TEST(StickyNotePlacementTest, BesideTheWindowElseBelowOrAboveItAndNeverOffTheTopOrBottom) {
  // A 1440 x 875 work area below a 25-pixel panel; the note's window is 320 x 352 (a 280 x 280
  // card), 20 pixels from the history window: never over it.
  const QRect screen(0, 25, 1440, 875);
  const QPoint pointer(700, 400);
  // Across, the first case has the window's right edge at 100 + 400 = 500, and 20 more gives 520.
  // At the right edge the note goes left: 1040 - 20 - 320 = 700. A window 1100 wide leaves no side
  // free, so the note is centred on it, 200 + 550 - 160 = 590, and goes below at 100 + 400 + 20 =
  // 520. If it does not fit there either, it goes above: 500 - 20 - 352 = 128.
  const struct {
    const char* name;
    std::optional<QRect> window;
    QPoint origin;
  } cases[] = {
      {"room on the right: level with the window's middle", QRect(100, 200, 400, 300),
       QPoint(520, 174)},
      {"at the right edge: left of the window", QRect(1040, 200, 400, 300), QPoint(700, 174)},
      {"no room on either side: below it", QRect(200, 100, 1100, 400), QPoint(590, 520)},
      {"nor below: above it", QRect(200, 500, 1100, 400), QPoint(590, 128)},
      {"a tall window near the top: kept 20 below the top", QRect(100, 25, 400, 200),
       QPoint(520, 45)},
      {"near the bottom: kept 20 above it", QRect(100, 700, 400, 200), QPoint(520, 528)},
      {"no window: 50 right of and below the pointer", std::nullopt, QPoint(750, 450)},
  };
  // Down the side, the middles are level: 200 + 150 - 176 = 174. The result is then held 20 inside
  // the work area: -51 becomes 25 + 20 = 45, and 624 becomes 900 - 20 - 352 = 528. When both
  // limits cannot hold, the lower edge wins, which is why the 300-pixel screen at the end gives
  // 300 - 20 - 352 = -72.
  for (const auto& c : cases) {
    const QPoint origin = UnifiedContextMenu::stickyNoteOrigin(c.window, screen, pointer);
    EXPECT_EQ(origin, c.origin) << c.name;
    if (c.window) {
      // Checked apart from the exact positions, so a case added later with a wrong expected origin
      // over the window fails as well.
      EXPECT_FALSE(QRect(origin, QSize(320, 352)).intersects(*c.window)) << c.name;
    }
  }
  // On a screen too low for the card, it keeps off the bottom edge.
  EXPECT_EQ(UnifiedContextMenu::stickyNoteOrigin(QRect(10, 0, 100, 100), QRect(0, 0, 800, 300),
                                                 pointer),
            QPoint(130, -72));
}

// begin() hands out a token, and end() clears the flag only for the latest one. Two overlapping
// pickers therefore cannot switch each other off.
TEST(PickerActivityTest, AnOldResetCannotClearANewerPicker) {
  PickerActivity& flag = PickerActivity::translation();
  const quint64 first = flag.begin();
  const quint64 second = flag.begin();
  // The older token is refused with false, and the flag stays up for the second picker.
  EXPECT_FALSE(flag.end(first));
  EXPECT_TRUE(flag.isActive());
  EXPECT_TRUE(flag.end(second));
  EXPECT_FALSE(flag.isActive());
}

TEST_F(UnifiedContextMenuTest, AShareHandsTheTextAsOneArgumentAndEndsItsFlagASecondLater) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr item = text("a; rm -rf ~ $(reboot)", 1);
  history.setClipboardItems({item});
  const ShareMenu::Values values = ShareMenu::shareableValues(*item);
  // The whole text is one element of the argument list. No shell takes part in splitting it, so
  // the semicolon and the $(...) reach the mail program as plain characters.
  EXPECT_EQ(ShareMenu::emailArguments(values, item->id()),
            QStringList({"--body", "a; rm -rf ~ $(reboot)"}));

  QStringList started;
  ShareMenu::Services services;
  // Reporting each program as installed makes the e-mail entry available whatever the test machine
  // has.
  services.hasProgram = [](const QString&) { return true; };
  services.runProgram = [&](const QString& program, const QStringList& arguments,
                            ShareMenu::ProgramDone done) {
    started << program << arguments;
    // The completion is called at once and without an error, so the share counts as started and no
    // later turn is needed.
    done(std::nullopt);
  };
  services.copyItem = [&](const ClipboardItemPtr&) { started << "copied"; };

  QObject observer;
  int finished = 0;
  NotificationCenter::defaultCenter().addObserver(ShareMenu::kSharePickerDidFinish, &observer,
                                                  [&](const Notification&) { ++finished; });
  QMenu* menu = ShareMenu::show(item, services, QPoint(10, 10));
  ASSERT_NE(menu, nullptr);
  // Showing the menu already raises the flag, before an entry has been chosen.
  EXPECT_TRUE(PickerActivity::share().isActive());
  // Entries are looked up by object name, which does not depend on the wording of the title.
  QAction* email = menu->findChild<QAction*>(QStringLiteral("share.email"));
  ASSERT_NE(email, nullptr);
  email->trigger();
  // Program and arguments are recorded in one flat list, so this also shows that nothing else was
  // started and that the item was not copied.
  EXPECT_EQ(started, QStringList({"xdg-email", "--body", "a; rm -rf ~ $(reboot)"}));
  menu->close();
  // Closing the menu starts the delay but does not drop the flag; that waits for the clock.
  EXPECT_TRUE(PickerActivity::share().isActive());
  // A newer share started before the old one's reset keeps its flag.
  const quint64 newer = PickerActivity::share().begin();
  // The reset set off by the closed menu comes due now, but its token is no longer the latest. It
  // neither clears the flag nor posts the finish notification, so the count stays 0.
  clock.advance(ShareMenu::kFinishDelayMs);
  EXPECT_TRUE(PickerActivity::share().isActive());
  EXPECT_EQ(finished, 0);
  // Ending with the latest token, followed by the full delay, clears the flag and posts one
  // notification.
  ShareMenu::finish(newer);
  clock.advance(ShareMenu::kFinishDelayMs);
  EXPECT_FALSE(PickerActivity::share().isActive());
  EXPECT_EQ(finished, 1);
}

TEST(CustomTagEditorTest, NewlinesBecomeSpacesAndSaveHandsTheTextOnOnce) {
  struct Case {
    QString in;
    QString out;
  };
  // Line breaks are replaced character by character, so "\r\n" becomes two spaces and not one. The
  // Unicode line separator U+2028 and the next-line character U+0085 count as breaks too.
  const Case cases[] = {{"a\nb", "a b"},
                        {"a\r\nb", "a  b"},
                        {QString("a") + QChar(0x2028) + "b" + QChar(0x85), "a b "},
                        {"plain", "plain"}};
  for (const Case& c : cases) EXPECT_EQ(CustomTagEditor::singleLine(c.in), c.out);

  // There is one editor for the whole process, so showing it again takes over from whatever dialog
  // is open.
  CustomTagEditor& editor = CustomTagEditor::shared();
  QStringList saved;
  editor.show(std::nullopt, [&](const std::optional<QString>& tag) { saved << tag.value_or("<none>"); });
  ASSERT_NE(editor.dialog(), nullptr);
  // The title follows from the tag passed in: none means adding, an existing one means editing, as
  // the second call shows.
  EXPECT_EQ(editor.dialog()->windowTitle(), QStringLiteral("Add Tag…"));
  // A second editor drops the first without saving.
  editor.show(QStringLiteral("old"), [&](const std::optional<QString>& tag) { saved << tag.value_or("<none>"); });
  // The first callback must not run when its dialog is replaced, or an unfinished tag would be
  // stored.
  EXPECT_TRUE(saved.isEmpty());
  EXPECT_EQ(editor.dialog()->windowTitle(), QStringLiteral("Edit Tag…"));
  EXPECT_EQ(editor.field()->text(), QStringLiteral("old"));
  editor.field()->setText(QStringLiteral("line one\nline two"));
  // The field cleans text that is set into it, so a line break is already gone before Save is
  // pressed.
  EXPECT_EQ(editor.field()->text(), QStringLiteral("line one line two"));
  for (QPushButton* button : editor.dialog()->findChildren<QPushButton*>())
    if (button->text() == QStringLiteral("Save")) button->click();
  // One entry shows that the callback ran once and that it was the second one, the first having
  // been dropped.
  EXPECT_EQ(saved, QStringList({"line one line two"}));
  // Saving ends the dialog, and the accessor goes back to null, so a pointer taken from it earlier
  // must not be used after this.
  EXPECT_EQ(editor.dialog(), nullptr);
}

namespace {

// Rules kept in memory; a rule named "fail" does not apply, the others upper-case the text.
class MemoryTextTransformations : public TextTransformations {
 public:
  bool isEnabled() const override { return enabled; }
  QList<Rule> rules() const override { return list; }
  std::optional<QString> apply(const QUuid& ruleId, const QString& text) override {
    // Noted before the lookup, so a test can tell a rule that was tried and failed from one that
    // was not called at all.
    applied << ruleId;
    for (const Rule& rule : list)
      if (rule.id == ruleId && rule.name != QLatin1String("fail")) return text.toUpper();
    // No value means that the rule did not apply, which is different from a rule that returns the
    // text unchanged.
    return std::nullopt;
  }
  // The switch for the whole feature; each rule in `list` has its own isEnabled beside it.
  bool enabled = true;
  QList<Rule> list;
  QList<QUuid> applied;
};

}  // namespace

TEST_F(UnifiedContextMenuTest, TheTransformSubmenuListsEnabledRulesInStoredOrderAndRewritesThroughTheHistory) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr item = text("hello", 1);
  history.setClipboardItems({item});
  // Builds the whole menu and returns a copy of the submenu's children, because the entry it finds
  // points into a list that ends with the lambda. A missing submenu gives an empty list.
  const auto submenu = [&](UnifiedContextMenu::Inputs in) {
    const QList<ContextMenuEntry> entries = UnifiedContextMenu(std::move(in)).entries();
    const ContextMenuEntry* menu = find(entries, QStringLiteral("contextmenu.transform.text"));
    return menu ? menu->children : QList<ContextMenuEntry>();
  };
  // Nothing installed (transformations off): plain text only, plus settings when the list has them.
  EXPECT_EQ(keys(submenu(inputs(item))), QStringList({"contextmenu.make.plain.text"}));
  UnifiedContextMenu::Inputs withSettings = inputs(item);
  QStringList sections;
  withSettings.actions.showSettingsWithSection = [&](const QString& section) { sections << section; };
  QList<ContextMenuEntry> entries = submenu(withSettings);
  EXPECT_EQ(keys(entries), QStringList({"contextmenu.make.plain.text", "-",
                                        "contextmenu.open.transform.settings"}));
  // The settings entry comes last and asks for its section by name.
  entries.last().run();
  EXPECT_EQ(sections, QStringList({"transformations"}));

  MemoryTextTransformations rules;
  TextTransformations::setShared(&rules);
  const QUuid c = QUuid::createUuid(), a = QUuid::createUuid(), b = QUuid::createUuid(),
              fail = QUuid::createUuid();
  // C is stored before B and the rule between them is off, so the titles below show two things at
  // once: the stored order is kept instead of sorting by name, and a disabled rule is left out.
  rules.list = {{c, "C", true}, {a, "A", false}, {b, "B", true}, {fail, "fail", true}};
  entries = submenu(inputs(item));
  QStringList titles;
  for (const ContextMenuEntry& e : entries) titles << (e.kind == ContextMenuEntry::Kind::divider ? "-" : e.title);
  EXPECT_EQ(titles, QStringList({"Make Plain Text", "-", "C", "B", "fail"}));
  // Every rule off: the "none" line between the dividers.
  for (TextTransformations::Rule& rule : rules.list) rule.isEnabled = false;
  // The rules exist but none is enabled. That differs from the feature being off, where neither
  // this line nor its divider appears.
  EXPECT_EQ(keys(submenu(withSettings)),
            QStringList({"contextmenu.make.plain.text", "-", "contextmenu.no.transformations", "-",
                         "contextmenu.open.transform.settings"}));
  for (TextTransformations::Rule& rule : rules.list) rule.isEnabled = true;

  // A rule rewrites the text on a later turn; a failing one changes nothing.
  entries = submenu(inputs(item));
  // A rule's entry has the rule's id as its key, so two rules with the same name would still be
  // told apart.
  find(entries, fail.toString(QUuid::WithoutBraces))->run();
  settleRewrite(history);
  EXPECT_EQ(history.clipboardItems().first()->content(), QStringLiteral("hello"));
  find(entries, c.toString(QUuid::WithoutBraces))->run();
  // Read right after run() and still unchanged: the rewrite is queued and not done inside the
  // click.
  EXPECT_EQ(history.clipboardItems().first()->content(), QStringLiteral("hello"));
  settleRewrite(history);
  EXPECT_EQ(history.clipboardItems().first()->content(), QStringLiteral("HELLO"));
  // Switched off after the menu was built: the rule does nothing.
  rules.enabled = false;
  // The record is emptied so that the check below sees only calls made after the switch went off.
  rules.applied.clear();
  find(entries, b.toString(QUuid::WithoutBraces))->run();
  // `entries` was built while the feature was on. The entry therefore looks at the switch again
  // when it is run, and the rule is not even asked.
  EXPECT_TRUE(rules.applied.isEmpty());
  rules.enabled = true;

  // A concealed item asks the gate for the plain-text rewrite and every rule, not for settings.
  const ClipboardItemPtr secret = history.clipboardItems().first();
  secret->setIsConcealed(true);
  MemoryRevealGate gate;
  gate.grants = false;
  RevealGate::setShared(&gate);
  rules.applied.clear();
  UnifiedContextMenu::Inputs concealed = inputs(secret);
  concealed.actions.showSettingsWithSection = withSettings.actions.showSettingsWithSection;
  entries = submenu(concealed);
  find(entries, "contextmenu.make.plain.text")->run();
  find(entries, b.toString(QUuid::WithoutBraces))->run();
  find(entries, "contextmenu.open.transform.settings")->run();
  // Three entries were run and two asked the gate: the plain-text rewrite and the rule. The
  // settings entry hands out no content and asks nothing.
  EXPECT_EQ(gate.requests.size(), 2);
  EXPECT_TRUE(rules.applied.isEmpty());
  // One visit from the start of the test and one from here, although the gate refuses: opening the
  // settings does not depend on it.
  EXPECT_EQ(sections.size(), 2);
  // `rules` is a local object, so the seam is cleared before it goes out of scope.
  TextTransformations::setShared(nullptr);
}

TEST_F(UnifiedContextMenuTest, TheScreenshotSubmenuFollowsItsSwitchesAndTheInstalledTools) {
  ClipboardManager& history = makeManager();
  ClipboardItem::Basics basics;
  QImage image(2, 2, QImage::Format_RGB32);
  image.fill(Qt::red);
  const ClipboardItemPtr picture = ClipboardItem::initWithImage(basics, image);
  history.setClipboardItems({picture});
  struct Case {
    const char* name;
    bool cleanShot, annotate, shottr;
    QStringList tools;
    bool shown;
  };
  // The entry needs three things together: the group switch, the annotate switch and an installed
  // tool. The third switch changes nothing here: being on does not bring the submenu back when the
  // group is off.
  const Case cases[] = {
      {"all on", true, true, true, {"ksnip"}, true},
      {"annotate group off", false, true, true, {"ksnip"}, false},
      {"annotate switch off", true, false, true, {"ksnip"}, false},
      {"only the other tool on", false, true, true, {"ksnip"}, false},
      {"both groups off", false, false, false, {"ksnip"}, false},
      {"no tool installed", true, true, true, {}, false},
  };
  for (const Case& c : cases) {
    UnifiedContextMenu::Inputs in = inputs(picture);
    in.switches.showCleanShotXInContextMenu = c.cleanShot;
    in.switches.showCleanShotAnnotate = c.annotate;
    in.switches.showShottrInContextMenu = c.shottr;
    in.screenshotTools = c.tools;
    // Records the tool's name that the entry passes on, so the check after the loop can tell which
    // tool was asked for.
    in.actions.onScreenshotTool = [this](const QString& tool, const ClipboardItemPtr&) { ran << tool; };
    const QList<ContextMenuEntry> entries = UnifiedContextMenu(in).entries();
    const ContextMenuEntry* tools = find(entries, "contextmenu.screenshot.tools");
    EXPECT_EQ(tools != nullptr, c.shown) << c.name;
    if (tools) {
      // One installed tool gives one child. The fatal form of the check keeps the index below from
      // reading past the end.
      ASSERT_EQ(tools->children.size(), 1);
      EXPECT_EQ(tools->children[0].title, QStringLiteral("Annotate in ksnip"));
      tools->children[0].run();
    }
  }
  // Of the six cases only the first shows the submenu, so the tool has been run exactly once.
  EXPECT_EQ(ran, QStringList({"ksnip"}));
  // Text is no image: never the submenu.
  const ClipboardItemPtr note = text("note", 2);
  history.setClipboardItems({note});
  UnifiedContextMenu::Inputs in = inputs(note);
  // Tool and action are both supplied here, so the missing submenu can only come from the item
  // being text.
  in.screenshotTools = {"ksnip"};
  in.actions.onScreenshotTool = [](const QString&, const ClipboardItemPtr&) {};
  EXPECT_EQ(find(UnifiedContextMenu(in).entries(), "contextmenu.screenshot.tools"), nullptr);
}

TEST_F(UnifiedContextMenuTest, StripTrackingRewritesOnlyWhatTheSafeCleanerChanges) {
  ClipboardManager& history = makeManager();
  struct Case {
    const char* content;
    const char* after;  // the text once the later turn has run
  };
  const Case cases[] = {
      // One link: cleaned as a link, white space dropped.
      {"  https://ex.com/a?utm_source=n&id=3#x \n", "https://ex.com/a?id=3#x"},
      // Only the safe names go; a tracking word alone stays.
      {"https://ex.com/a?clickref=1", "https://ex.com/a?clickref=1"},
      // Any other text: every link cleaned in place, redirects unwrapped.
      {"read https://ex.com/?fbclid=1 and https://out.ex/?url=https%3A%2F%2Fd.ex%2F today",
       "read https://ex.com/ and https://d.ex/ today"},
      {"nothing to do at https://ex.com/?page=2", "nothing to do at https://ex.com/?page=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const ClipboardItemPtr item = text(QString::fromUtf8(c.content), 1);
    history.setClipboardItems({item});
    const QList<ContextMenuEntry> entries = UnifiedContextMenu(inputs(item)).entries();
    const ContextMenuEntry* strip = find(entries, "contextmenu.strip.tracking");
    // The entry is offered for text with a web address whether or not cleaning will change it, so
    // it must also be there for the cases whose text stays the same.
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->symbol, QStringLiteral("link.badge.plus"));
    strip->run();
    // The rewrite waits for a later turn: the menu has closed by then.
    EXPECT_EQ(history.clipboardItems().first()->content(), QString::fromUtf8(c.content));
    // Lets the queued rewrite and its save finish. For the cases without a change, this also gives
    // an unwanted rewrite the time to show itself.
    settleRewrite(history);
    EXPECT_EQ(history.clipboardItems().first()->content(), QString::fromUtf8(c.after));
  }
  // Text without a web address has no entry.
  const ClipboardItemPtr plain = text(QStringLiteral("ex.com/?utm_source=1"), 1);
  // The text has a tracking parameter but no scheme in front, so it does not count as a web
  // address.
  history.setClipboardItems({plain});
  EXPECT_EQ(find(UnifiedContextMenu(inputs(plain)).entries(), "contextmenu.strip.tracking"), nullptr);
}

// The menu reads through the program's shared reader over the real eSpeak engine; without a
// sound device the reading ends by itself.
TEST_F(UnifiedContextMenuTest, ReadAloudUsesTheSharedReaderAndAsksTheGateForConcealedItems) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr item = text(QStringLiteral("Hello there"), 1);
  const ClipboardItemPtr other = text(QStringLiteral("General Kenobi"), 2);
  history.setClipboardItems({item, other});
  // No shared reader: no read-aloud entries.
  EXPECT_EQ(find(UnifiedContextMenu(inputs(item)).entries(), "contextmenu.read.text"), nullptr);

  TextToSpeechManager speech(std::make_shared<EspeakSpeechSynthesizer>());
  TextToSpeechManager::setShared(&speech);
  // A fatal check needs a function without a return value and leaves only this lambda, not the
  // test. The checks after each call are what show whether the reading began.
  const auto readText = [&](const ClipboardItemPtr& it) {
    const QList<ContextMenuEntry> entries = UnifiedContextMenu(inputs(it)).entries();
    const ContextMenuEntry* e = find(entries, "contextmenu.read.text");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->symbol, QStringLiteral("speaker.wave.2"));
    e->run();
  };
  readText(item);
  EXPECT_EQ(speech.currentText(), QStringLiteral("Hello there"));
  // Reading a single item also records which one it is, so the reading can be tied to its place in
  // the list.
  EXPECT_EQ(speech.currentItemId(), item->id());
  // Stopped before the next part, so that the text checked there cannot be left over from this
  // reading.
  speech.stop();

  // Read all: the selected texts as one reading, no item.
  UnifiedContextMenu::Inputs both = inputs(item);
  both.selectedItemIds = {item->id(), other->id()};
  const QList<ContextMenuEntry> bothEntries = UnifiedContextMenu(both).entries();
  const ContextMenuEntry* all = find(bothEntries, "contextmenu.read.all");
  ASSERT_NE(all, nullptr);
  all->run();
  // The selection is a QSet and has no order of its own; the texts come in the order of the
  // history, joined by a line break.
  EXPECT_EQ(speech.currentText(), QStringLiteral("Hello there\nGeneral Kenobi"));
  // A joined reading belongs to no single item, so no id is set.
  EXPECT_FALSE(speech.currentItemId().has_value());
  speech.stop();

  // A concealed item is read only once the gate grants it.
  item->setIsConcealed(true);
  MemoryRevealGate gate;
  gate.grants = false;
  RevealGate::setShared(&gate);
  readText(item);
  // A refused reading leaves no text behind, and the gate was asked once.
  EXPECT_FALSE(speech.currentText().has_value());
  EXPECT_EQ(gate.requests.size(), 1);
  gate.grants = true;
  readText(item);
  EXPECT_EQ(speech.currentItemId(), item->id());
  // Without a sound device (or a build without playback) the engine's reading ends by itself.
#if ZELKORA_WITH_GSTREAMER
  if (QMediaDevices::defaultAudioOutput().isNull())
#endif
  {
    // With GStreamer in the build, this block is the body of the condition above; without it, the
    // block stands alone and runs in any case. Where there is a sound device the reading may take
    // as long as the speech does, so its end is not waited for.
    EXPECT_TRUE(TestEnvironment::waitUntil([&] { return !speech.currentText().has_value(); }));
  }
  speech.stop();
  // `speech` is a local object, so the seam is cleared before it is destroyed.
  TextToSpeechManager::setShared(nullptr);
}

TEST_F(UnifiedContextMenuTest, TheTransformSubmenuOverTheProgramsRulesRunsTheDefaults) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr item = text(QStringLiteral("  Mixed Case  "), 1);
  history.setClipboardItems({item});
  // A store of its own in memory, so the rules and their switch neither read nor change
  // UserDefaults::standard(). Store and engine are declared before the manager that uses them, and
  // the manager before `rules`, so they are destroyed in the opposite order.
  UserDefaults store(std::make_unique<MemoryDefaultsStorage>());
  TransformationEngine engine;
  TransformationManager manager(store, engine);
  manager.finishStartup();
  ManagedTextTransformations rules(manager);
  TextTransformations::setShared(&rules);
  // Takes the item as captured and rebuilds the menu on each call, so a change of the switch shows
  // in the next result.
  const auto submenu = [&] {
    const QList<ContextMenuEntry> entries = UnifiedContextMenu(inputs(item)).entries();
    const ContextMenuEntry* menu = find(entries, QStringLiteral("contextmenu.transform.text"));
    return menu ? menu->children : QList<ContextMenuEntry>();
  };
  // Switched off (as it is until the user turns it on): only the plain-text rewrite.
  EXPECT_EQ(keys(submenu()), QStringList({"contextmenu.make.plain.text"}));
  // The switch is turned on through the manager, and the next submenu shows it at once, without
  // installing the rules again.
  manager.setEnabled(true);
  QList<ContextMenuEntry> entries = submenu();
  QStringList titles;
  for (const ContextMenuEntry& e : entries) titles << (e.kind == ContextMenuEntry::Kind::divider ? "-" : e.title);
  EXPECT_EQ(titles, QStringList({"Make Plain Text", "-", "Uppercase", "Lowercase",
                                 "Remove Link Tracking", "Trim Whitespace", "Format JSON"}));
  // The positions follow the titles above: 0 is the plain-text rewrite, 1 the divider, 2
  // "Uppercase" and 6 "Format JSON".
  entries[2].run();
  settleRewrite(history);
  // The spaces at both ends are still there: one rule ran, and trimming is a separate one.
  EXPECT_EQ(history.clipboardItems().first()->content(), QStringLiteral("  MIXED CASE  "));
  // A rule whose condition does not hold changes nothing.
  entries = submenu();
  // The text is not JSON, so the rule does not apply and the history keeps what the first rule
  // made.
  entries[6].run();
  settleRewrite(history);
  EXPECT_EQ(history.clipboardItems().first()->content(), QStringLiteral("  MIXED CASE  "));
  // `rules` and the manager behind it are local, so the seam is emptied before they go.
  TextTransformations::setShared(nullptr);
}

TEST_F(UnifiedContextMenuTest, TheCategorySubmenuOffersTheVisibleUserCategoriesAndMarksTheAssignedOne) {
  ClipboardManager& history = makeManager();
  // Makes a category with an id of its own. Visibility defaults to true, so the hidden one stands
  // out at its call.
  const auto category = [](const char* name, CategoryType type, bool visible = true) {
    Category c;
    c.id = QUuid::createUuid();
    c.name = QString::fromUtf8(name);
    c.icon = QStringLiteral("folder");
    c.type = type;
    c.isVisible = visible;
    return c;
  };
  const Category work = category("Work", CategoryType::userCreated);
  const Category hidden = category("Hidden", CategoryType::userCreated, false);
  const Category smart = category("Smart", CategoryType::smart);
  const Category system = category("System", CategoryType::system);
  const Category home = category("Home", CategoryType::userCreated);
  // The list mixes one hidden, one smart and one system category between the two that should be
  // offered, so the check covers the filtering and the kept order together.
  history.categoryManager().setCategories({work, hidden, smart, system, home});
  const ClipboardItemPtr filed = text("quarterly report", 1);
  filed->setCategoryId(work.id);
  const ClipboardItemPtr loose = text("https://example.org/", 2);
  history.setClipboardItems({filed, loose});
  // Smart categories are on so that the link, which is filed nowhere, can still be given a
  // category by the history.
  history.categoryManager().setEnableSmartCategories(true);

  const auto submenu = [&](const ClipboardItemPtr& item) {
    const QList<ContextMenuEntry> all = UnifiedContextMenu(inputs(item)).entries();
    const ContextMenuEntry* menu = find(all, QStringLiteral("contextmenu.move.to.category"));
    return menu ? menu->children : QList<ContextMenuEntry>{};
  };
  const QString workKey = work.id.toString(QUuid::WithoutBraces);
  const QString homeKey = home.id.toString(QUuid::WithoutBraces);

  // Filed: its category as a header, the way out, then the visible user categories in order,
  // the assigned one ticked.
  const QList<ContextMenuEntry> filedMenu = submenu(filed);
  // The checks below use these positions: 0 header, 1 divider, 2 way out, 3 divider, 4 "Work", 5
  // "Home".
  EXPECT_EQ(keys(filedMenu), QStringList({"contextmenu.current.category", "-",
                                          "contextmenu.remove.category", "-", workKey, homeKey}));
  EXPECT_TRUE(filedMenu[0].title.contains(QStringLiteral("Work")));
  // The tick is part of the title, a space and U+2713 after the name, so the name alone no longer
  // matches the row of the assigned category.
  EXPECT_EQ(filedMenu[4].title, QStringLiteral("Work ") + QChar(0x2713));
  EXPECT_EQ(filedMenu[5].title, QStringLiteral("Home"));
  // Choosing the assigned category again keeps it; another one moves the item; the way out
  // takes it out.
  filedMenu[4].run();
  // Choosing the ticked row is not a toggle: the item stays in its category, and taking it out has
  // its own entry.
  EXPECT_EQ(filed->categoryId(), work.id);
  filedMenu[5].run();
  EXPECT_EQ(filed->categoryId(), home.id);
  // The submenu is built again because the item has moved from "Work" to "Home" since the first
  // one was made.
  find(submenu(filed), QStringLiteral("contextmenu.remove.category"))->run();
  EXPECT_FALSE(filed->categoryId());

  // Not filed: no way out; a header only for the category the history sees in it.
  const QList<ContextMenuEntry> looseMenu = submenu(loose);
  EXPECT_FALSE(find(looseMenu, QStringLiteral("contextmenu.remove.category")));
  // The expected name is asked from the history instead of being written out, so the test does not
  // depend on what the matching category is called.
  const std::optional<Category> seen = history.categories().categoryForItem(loose);
  ASSERT_TRUE(seen);  // a link
  EXPECT_EQ(keys(looseMenu), QStringList({"contextmenu.current.category", "-", workKey, homeKey}));
  EXPECT_TRUE(looseMenu[0].title.contains(seen->name));
  history.categoryManager().setEnableSmartCategories(false);
  // With smart categories off and nothing assigned, there is no category to name, so the header
  // goes and its divider with it.
  EXPECT_EQ(keys(submenu(text("plain words", 3))), QStringList({workKey, homeKey}));
}

// A name the user typed is shown as typed in the menu: an "&" is no mnemonic.
TEST_F(UnifiedContextMenuTest, ACategoryNameWithAnAmpersandIsShownAsTyped) {
  ClipboardManager& history = makeManager();
  CategoryManager& categories = history.categoryManager();
  // The categories are put back at the end, so the odd one does not stay in the manager.
  const QList<Category> kept = categories.categories();
  Category odd;
  odd.id = QUuid::createUuid();
  odd.name = QStringLiteral("R&D <b>x</b>");
  odd.icon = QStringLiteral("folder");
  odd.type = CategoryType::userCreated;
  categories.setCategories({odd});
  const ClipboardItemPtr filed = text("notes", 1);
  filed->setCategoryId(odd.id);
  history.setClipboardItems({filed});
  // Built without a parent, so nothing else would delete the menu; the unique_ptr owns it.
  std::unique_ptr<QMenu> menu(UnifiedContextMenu(inputs(filed)).buildMenu(nullptr));
  // A row's object name is the entry's key, here the id of the category, so it can be found
  // without relying on the text under test.
  QAction* row = menu->findChild<QAction*>(odd.id.toString(QUuid::WithoutBraces));
  ASSERT_NE(row, nullptr);
  // In an action's text Qt reads a single "&" as the mark of a shortcut letter and "&&" as a plain
  // ampersand. The name is therefore doubled at that point, while the angle brackets stay as they
  // are.
  EXPECT_EQ(row->text(), QStringLiteral("R&&D <b>x</b> ") + QChar(0x2713));
  // With the ampersand left single, Qt would take the D for a mnemonic and this sequence would not
  // be empty.
  EXPECT_TRUE(QKeySequence::mnemonic(row->text()).isEmpty());
  categories.setCategories(kept);
}
