// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QListView>
#include <QListWidget>
#include <memory>

#include "App/QuickPastePanel.h"
#include "Platform/PasteboardType.h"
#include "Snippets/SnippetManager.h"
#include "Snippets/SnippetRecords.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryItemActionPrompts.h"
#include "Support/Fakes/MemoryKeystrokeSender.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Support/Fakes/MemoryWindowSystem.h"
#include "Support/SharedSeams.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/QuickPaste/QuickPasteListRows.h"
#include "Ui/QuickPaste/QuickPasteRowDelegate.h"
#include "Ui/QuickPaste/QuickPasteView.h"
#include "Ui/QuickPaste/QuickPasteWindowController.h"

namespace {

// The Quick Paste panel as src/App makes it, over a real history and snippet library, with the
// program's theme manager; only the desktop is faked.
class QuickPastePanelTest : public HistoryTest {
 protected:
  // The base class goes first because `defaults`, which the theme manager is built on, comes from
  // it. The theme manager and the fake pasteboard become the shared ones here, before open() makes
  // a clipboard manager, a library or a panel, so those start out with them in place.
  void SetUp() override {
    HistoryTest::SetUp();
    theme = std::make_unique<ThemeManager>(*defaults, desktop);
    themeScope.emplace(installShared(&ThemeManager::setShared, theme.get()));
    pasteboardScope.emplace(
        installShared(&Pasteboard::setGeneral, static_cast<Pasteboard*>(&pasteboard)));
  }
  // Undone in reverse by hand, since members are otherwise destroyed only after the base TearDown
  // has run. The panel was given raw pointers to the library and the theme manager, so it goes
  // first. The scopes end before the theme is freed, so the shared pointer does not outlive it.
  void TearDown() override {
    panel.reset();
    library.reset();
    pasteboardScope.reset();
    themeScope.reset();
    theme.reset();
    HistoryTest::TearDown();
  }

  // Puts the items into a new history, hands the panel raw pointers to the fixture's fakes, and
  // shows it. The fixture keeps ownership of all it passes in; the view returned is good only as
  // long as `panel` lives. Each test calls this once.
  QuickPasteView& open(const ClipboardItemList& items) {
    ClipboardManager& history = makeManager();
    history.setClipboardItems(items);
    library = std::make_unique<SnippetManager>(*stack, *defaults);
    QuickPastePanel::Services services;
    services.windows = &windows;
    services.keystrokes = &keys;
    services.prompts = &prompts;
    services.themes = theme.get();
    services.snippets = library.get();
    panel = std::make_unique<QuickPastePanel>(history, *defaults, std::move(services));
    // The view is asked for only after the panel has been shown.
    panel->controller().showPanel(QPoint(200, 200));
    QuickPasteView* view = panel->controller().view();
    // EXPECT and not ASSERT: the gtest ASSERT macros return without a value, which a function
    // returning a reference cannot do.
    EXPECT_NE(view, nullptr);
    return *view;
  }

  // Null when the snippet list carries a delegate of another class, so a test checks the result
  // once before relying on it.
  static QuickPasteListRowDelegate* snippetRows(QuickPasteView& view) {
    return qobject_cast<QuickPasteListRowDelegate*>(view.snippetList()->itemDelegate());
  }

  MemorySystemAppearance desktop;
  std::unique_ptr<ThemeManager> theme;
  // Optional because the scope can only start once SetUp has made the theme manager; TearDown ends
  // it by reset().
  std::optional<ScopedRestore> themeScope;
  MemoryPasteboard pasteboard;
  std::optional<ScopedRestore> pasteboardScope;
  MemoryItemActionPrompts prompts;
  MemoryWindowSystem windows;
  MemoryKeystrokeSender keys;
  std::unique_ptr<SnippetManager> library;
  std::unique_ptr<QuickPastePanel> panel;
};

}  // namespace

// The history, snippet and file rows are drawn in the theme in effect, and follow each change.
TEST_F(QuickPastePanelTest, TheRowsTakeTheThemeInEffectAndFollowItsChanges) {
  // One item is enough, as the look is read from the delegates and not from a drawn row.
  QuickPasteView& view = open({text(QStringLiteral("one"), 1)});
  ASSERT_NE(snippetRows(view), nullptr);
  for (const char* raw : {"Dark", "Candy Shop", "Frosted Glass", "Light"}) {
    SCOPED_TRACE(raw);
    defaults->set(QStringLiteral("selectedTheme"), QString::fromLatin1(raw));
    // The stored name is set first, then applied. The panel stays open through all four themes, so
    // a look taken only at opening would fail from the second theme on.
    theme->applyTheme(true);
    const QuickPasteRowDelegate::Look& look = view.rowDelegate()->look();
    EXPECT_EQ(look.list.theme, theme->currentTheme());
    EXPECT_EQ(look.list.colors, theme->colors());
    EXPECT_EQ(look.list.scheme, theme->colorScheme());
    // The snippet rows have a delegate of their own; it must hold the same list look as the
    // history rows.
    EXPECT_EQ(snippetRows(view)->look(), look.list);
  }
}

// "cellTransparency" and the two source-icon settings reach the rows as they change, and the
// cell transparency shows in the rows drawn.
TEST_F(QuickPastePanelTest, TheCellTransparencyAndTheIconSettingsReachTheRows) {
  defaults->set(QStringLiteral("selectedTheme"), QStringLiteral("Dark"));
  theme->applyTheme(true);
  QuickPasteView& view = open({text(QStringLiteral("one"), 1)});
  // The same delegate is read to the end of the test, so each later value has to reach it while
  // the panel is open.
  const QuickPasteRowDelegate& rows = *view.rowDelegate();
  EXPECT_TRUE(rows.look().showSourceAppIcon);
  EXPECT_TRUE(rows.look().showSourceAppIconOnImages);

  // Draws the history list afresh on each call and takes one pixel near the right edge, halfway
  // down the first row and its spacing. The row's text is one short word, which leaves that spot
  // to the background.
  const auto rowPixel = [&] {
    const QImage shot = view.listView()->viewport()->grab().toImage();
    return shot.pixelColor(shot.width() - 40,
                           (QuickPasteRowDelegate::kRowHeight + QuickPasteRowDelegate::kRowSpacing) / 2);
  };
  defaults->set(QStringLiteral("cellTransparency"), 100.0);
  EXPECT_EQ(rows.look().list.cellTransparency, 100.0);
  // Taken at 100 as the reference, before the setting goes to 0. Only a difference is asked for,
  // not an exact colour.
  const QColor opaque = rowPixel();
  defaults->set(QStringLiteral("cellTransparency"), 0.0);
  EXPECT_EQ(rows.look().list.cellTransparency, 0.0);
  EXPECT_EQ(snippetRows(view)->look().cellTransparency, 0.0);
  EXPECT_NE(rowPixel(), opaque);

  // Both icon settings read true above with nothing stored by this test, so each false comes from
  // the write just before it.
  defaults->set(QStringLiteral("quickPasteShowSourceAppIcon"), false);
  EXPECT_FALSE(rows.look().showSourceAppIcon);
  defaults->set(QStringLiteral("quickPasteShowSourceAppIconOnImages"), false);
  EXPECT_FALSE(rows.look().showSourceAppIconOnImages);
}

// The snippets tab lists the program's library in its chosen order; a snippet picked there is
// put on the clipboard as a copy (with the snippet's metadata), without being marked used.
TEST_F(QuickPastePanelTest, TheSnippetsTabListsTheLibraryInItsOrderAndPastesACopy) {
  QuickPasteView& view = open({text(QStringLiteral("one"), 1)});
  library->setSortOrder(SnippetSortOrder::alphabetical);
  // Zulu is created first, so a list in creation order would fail the check for Alpha, Zulu.
  Snippet zulu = SnippetRecords::makeSnippet(QStringLiteral("Zulu"));
  zulu.content = QStringLiteral("last letter");
  Snippet alpha = SnippetRecords::makeSnippet(QStringLiteral("Alpha"));
  alpha.content = QStringLiteral("first letter");
  ASSERT_TRUE(library->createSnippet(zulu).ok);
  ASSERT_TRUE(library->createSnippet(alpha).ok);
  view.selectTab(PopupMenuTab::snippets);
  EXPECT_EQ(view.filteredSnippetIds(), (QList<QUuid>{alpha.id, zulu.id}));
  // Stops here on a wrong count, as item(0) of an empty list is null and is dereferenced next.
  ASSERT_EQ(view.snippetList()->count(), 2);
  EXPECT_EQ(view.snippetList()->item(0)->data(QuickPasteListRows::PreviewRole).toString(),
            QStringLiteral("first letter"));

  const QDateTime usedBefore = library->snippetWithId(alpha.id)->lastUsedAt;
  // A minute passes between creation and paste, so a use stamped now could not equal the earlier
  // time by chance.
  clock.advance(60'000);
  view.pasteSnippet(alpha.id);
  // value(0) gives an empty item when nothing was written, which then fails the checks below
  // instead of reading out of range.
  const PasteboardItem written = pasteboard.pasteboardItems().value(0);
  EXPECT_EQ(written.dataForType(PasteboardType::string), QByteArray("first letter"));
  EXPECT_TRUE(written.dataForType(PasteboardType::zelkoraMetadata)
                  .value_or(QByteArray())
                  .contains(SnippetRecords::uuidString(alpha.id).toUtf8()));
  EXPECT_EQ(library->snippetWithId(alpha.id)->lastUsedAt, usedBefore);
}
