// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QMenu>
#include <QMimeData>
#include <QTest>

#include "Platform/PasteboardType.h"
#include "Snippets/SnippetManager.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/StoreTestSupport.h"
#include "Ui/Kit/CardLayout.h"
#include "Ui/Snippets/SnippetCard.h"
#include "Ui/Snippets/SnippetDrag.h"

namespace Style = SnippetCardStyle;

namespace {

// Without a content argument the snippet has no text at all, which is different from empty text.
// The id is new on each call, so two snippets with the same title stay distinct.
Snippet snippetNamed(const QString& title, const std::optional<QString>& content = std::nullopt) {
  Snippet snippet;
  snippet.id = QUuid::createUuid();
  snippet.title = title;
  snippet.content = content;
  snippet.createdAt = snippet.lastUsedAt = QDateTime::currentDateTimeUtc();
  return snippet;
}

// The colour is passed on as a raw string, so a test can hand in one that does not parse.
SnippetFolder folderWith(const QString& name, const QString& colour, const QString& icon) {
  SnippetFolder folder;
  folder.id = QUuid::createUuid();
  folder.name = name;
  folder.color = colour;
  folder.icon = icon;
  return folder;
}

}  // namespace

TEST(SnippetCardStyleTest, TheHeaderNamesTheFolderInItsColourOrSaysSnippet) {
  const Snippet plain = snippetNamed("Greeting", QStringLiteral("Hello"));
  const Style::Header loose = Style::header(plain, std::nullopt);
  EXPECT_EQ(loose.label, QStringLiteral("SNIPPET"));
  EXPECT_EQ(loose.icon, QStringLiteral("note.text"));
  EXPECT_FALSE(loose.emojiIcon);
  EXPECT_FALSE(loose.showsLock);
  // Purple means no folder. A folder whose colour cannot be read gets blue instead, as the cases
  // below show.
  EXPECT_EQ(Style::folderColour(std::nullopt), CardTitleBarLook::systemPurple());

  // Three digits without a hash are accepted and each is doubled, so "0F0" reads as 00FF00. An
  // unreadable or empty colour falls back to blue. An emoji passes through as the icon and sets
  // the emoji flag.
  struct Case {
    const char* colour;
    const char* icon;
    QColor wanted;
    bool emoji;
    const char* shown;  // the symbol the header draws
  };
  // A symbol this program has no glyph for draws as the folder symbol.
  const Case cases[] = {
      {"#FF0000", "briefcase", QColor(255, 0, 0), false, "briefcase"},
      {"0F0", "star.fill", QColor(0, 255, 0), false, "star.fill"},
      {"not a colour", "\U0001F680", CardTitleBarLook::systemBlue(), true, "\U0001F680"},
      {"", "custom.symbol", CardTitleBarLook::systemBlue(), false, "folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    const SnippetFolder folder = folderWith("Work stuff", c.colour, QString::fromUtf8(c.icon));
    // rgb() leaves alpha out, so only the three colour channels are compared.
    EXPECT_EQ(Style::folderColour(folder).rgb(), c.wanted.rgb());
    const Style::Header header = Style::header(plain, folder);
    // The folder's name is shown in upper case.
    EXPECT_EQ(header.label, QStringLiteral("WORK STUFF"));
    EXPECT_EQ(header.icon, QString::fromUtf8(c.shown));
    EXPECT_EQ(header.emojiIcon, c.emoji);
  }
}

// A private snippet shows the lock and, in place of its content, "Private snippet"; a snippet
// without text shows an empty second line.
TEST(SnippetCardStyleTest, TheBodyHidesPrivateContentAndIsEmptyWithoutText) {
  Snippet secret = snippetNamed("PIN", QStringLiteral("1234"));
  secret.isPrivate = true;
  EXPECT_TRUE(Style::header(secret, std::nullopt).showsLock);
  EXPECT_EQ(Style::bodyText(secret), QStringLiteral("Private snippet"));
  // This snippet has image data but no content, and the body stays empty instead of naming the
  // image.
  Snippet picture = snippetNamed("Logo");
  picture.imageData = QByteArray("png");
  EXPECT_EQ(Style::bodyText(picture), QString());
  // Line breaks stay in the body text; the header style does not flatten them.
  EXPECT_EQ(Style::bodyText(snippetNamed("Note", QStringLiteral("line one\nline two"))),
            QStringLiteral("line one\nline two"));
}

TEST(SnippetCardStyleTest, FrameFollowsSelectionDropHoverAndScrolling) {
  const QColor folder(255, 0, 0), accent(0, 0, 255), divider(128, 128, 128);
  struct Case {
    const char* name;
    Style::State state;
    QColor border;
    qreal width, shadow, radius, scale;
  };
  QColor hovered = divider, resting = divider;
  // The hovered and resting borders are the same divider colour and differ only in alpha, 0.5
  // against 0.25.
  hovered.setAlphaF(0.5f);
  resting.setAlphaF(0.25f);
  // The border is decided in order: selection, then drop target, then hover, then resting, which
  // is why a selected drop target keeps the accent. Scrolling removes the shadow, the scale and
  // the hover effect, but a selected card keeps its accent border of 2. A recent copy turns the
  // selected scale of 1.02 into 0.97, and while scrolling both give way to 1.
  const Case cases[] = {
      {"resting", {}, resting, 1, 0.12, 4, 1},
      {"hovered", {.isHovered = true}, hovered, 1, 0.12, 4, 1},
      {"selected", {.isSelected = true}, accent, 2, 0.25, 6, 1.02},
      {"selected and copied", {.isSelected = true, .isRecentlyCopied = true}, accent, 2, 0.25, 6,
       0.97},
      {"drop target", {.isDropTarget = true}, folder, 2, 0.12, 4, 1},
      {"selected drop target", {.isSelected = true, .isDropTarget = true}, accent, 2, 0.25, 6, 1.02},
      {"scrolling", {.isSelected = true, .isScrolling = true, .isRecentlyCopied = true}, accent, 2,
       0, 0, 1},
      {"hovered while scrolling", {.isScrolling = true, .isHovered = true}, resting, 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Style::Frame frame = Style::frame(c.state, folder, accent, divider);
    // rgba() includes alpha; with rgb() the hovered and resting borders would compare equal.
    EXPECT_EQ(frame.border.rgba(), c.border.rgba());
    EXPECT_EQ(frame.borderWidth, c.width);
    EXPECT_DOUBLE_EQ(frame.shadowOpacity, c.shadow);
    EXPECT_DOUBLE_EQ(frame.shadowRadius, c.radius);
    EXPECT_DOUBLE_EQ(frame.scale, c.scale);
  }
}

TEST(SnippetCardStyleTest, BackgroundByTheme) {
  ThemeColors colours;
  // An arbitrary colour found in no other expected value, so a match proves that the theme's own
  // card colour was used.
  colours.cardBackground = QColor(10, 20, 30);
  const QColor window(200, 200, 200);
  QColor translucent = window;
  translucent.setAlphaF(0.85f);
  const QColor grey = QColor::fromRgbF(0.15f, 0.15f, 0.15f);
  struct Case {
    AppTheme theme;
    ColorScheme scheme;
    QColor wanted;
  };
  // Clear and frosted glass take the window colour at 85 percent alpha. The light and dark themes
  // ignore the scheme, as the opposite scheme in their cases shows, and only the system theme is
  // checked under both. Candy shop uses the card colour from its theme colours.
  const Case cases[] = {
      {AppTheme::clear, ColorScheme::dark, translucent},
      {AppTheme::frostedGlass, ColorScheme::light, translucent},
      {AppTheme::light, ColorScheme::dark, Qt::white},
      {AppTheme::dark, ColorScheme::light, grey},
      {AppTheme::system, ColorScheme::dark, grey},
      {AppTheme::system, ColorScheme::light, Qt::white},
      {AppTheme::candyShop, ColorScheme::light, colours.cardBackground},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(AppThemes::rawValue(c.theme).toStdString());
    EXPECT_EQ(Style::background(c.theme, c.scheme, colours, window).rgba(), c.wanted.rgba());
  }
}

namespace {

class SnippetCardViewTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // The in-memory clipboard is in place before the library and the view are created, so what the
    // menu copies can be read back from it.
    pasteboardScope.emplace(
        installShared(&Pasteboard::setGeneral, static_cast<Pasteboard*>(&pasteboard)));
    // A failed ASSERT here leaves SetUp and skips the test body, but TearDown still runs, so it
    // must cope with a view and a library that were never created.
    ASSERT_TRUE(loadStack());
    library = std::make_unique<SnippetManager>(*stack, *defaults);
    // The order starts as custom, so a later switch to date-created can be seen in the reorder
    // test.
    library->setSortOrder(SnippetSortOrder::custom);
    for (const char* title : {"first", "second", "third"}) {
      Snippet snippet = snippetNamed(QLatin1String(title), QStringLiteral("text of ") + title);
      ASSERT_TRUE(library->createSnippet(snippet).ok);
      // Ids are kept in order of creation. The tests find cards by these ids and not by row, since
      // the library decides the order of the rows.
      ids.append(snippet.id);
    }
    view = std::make_unique<SnippetCardView>(library.get());
    view->setFlow(QListView::LeftToRight);
    view->setCardSize(QSize(160, 110));
    // Three cards of 160 take 480 of the 600 width, which leaves 120 for gaps and margins.
    view->resize(600, 140);
    // Only records the request. The library does not change, so each drop can be checked on its
    // own.
    view->onReorder = [this](const QUuid& dragged, const QUuid& target) {
      reorders.append({dragged, target});
    };
    QList<SnippetCardData> cards;
    for (const Snippet& snippet : library->snippets()) cards.append({snippet, std::nullopt});
    view->setCards(cards);
  }
  void TearDown() override {
    // The dragged id is static and shared by all views, so one left behind would change how the
    // next test's drops are read.
    SnippetCardView::setCurrentlyDraggedSnippetId(std::nullopt);
    // The view holds a plain pointer to the library, and the library was built on the store's
    // stack, so they go in this order, before the base class tears down.
    view.reset();
    library.reset();
    pasteboardScope.reset();
    StoreTest::TearDown();
  }

  MemoryPasteboard pasteboard;
  std::optional<ScopedRestore> pasteboardScope;
  std::unique_ptr<SnippetManager> library;
  std::unique_ptr<SnippetCardView> view;
  QList<QUuid> ids;
  QList<std::pair<QUuid, QUuid>> reorders;
};

// Plain text only, with no reorder payload type in it.
std::unique_ptr<QMimeData> textDrop(const QString& text) {
  auto data = std::make_unique<QMimeData>();
  data->setText(text);
  return data;
}

}  // namespace

TEST_F(SnippetCardViewTest, DropsReorderOnlyForAnotherCardOfThisProgram) {
  const QUuid a = ids[0], b = ids[1];
  // A card of this program being dragged lands on another: reorder, and the pending drag is used.
  SnippetCardView::setCurrentlyDraggedSnippetId(a);
  // The pending drag decides here: the dropped text says nothing useful, yet a is reported as
  // moved onto b.
  EXPECT_TRUE(view->dropOnCard(textDrop(QStringLiteral("anything")).get(), true, b));
  EXPECT_EQ(reorders, (QList<std::pair<QUuid, QUuid>>{{a, b}}));
  EXPECT_FALSE(SnippetCardView::currentlyDraggedSnippetId());

  reorders.clear();
  // Onto itself: nothing moves.
  SnippetCardView::setCurrentlyDraggedSnippetId(a);
  std::unique_ptr<QMimeData> own(SnippetDrag::makeMimeData(SnippetDrag::Kind::snippetReorder, a));
  // The drop counts as handled, so it returns true, but no reorder is reported.
  EXPECT_TRUE(view->dropOnCard(own.get(), true, a));
  EXPECT_TRUE(reorders.isEmpty());
  // Cleared so that the following drops are judged by their payload alone.
  SnippetCardView::setCurrentlyDraggedSnippetId(std::nullopt);

  // The payload of this program without a pending drag (the card was dragged from another view).
  EXPECT_TRUE(view->dropOnCard(own.get(), true, b));
  EXPECT_EQ(reorders, (QList<std::pair<QUuid, QUuid>>{{a, b}}));
  reorders.clear();

  // Text from another program, even one spelling a reorder payload, is taken and moves nothing.
  EXPECT_TRUE(view->dropOnCard(textDrop(QStringLiteral("a word")).get(), false, b));
  // The same payload that moved a card a few lines up does nothing once the flag says it comes
  // from elsewhere.
  EXPECT_TRUE(view->dropOnCard(own.get(), false, b));
  // Here the flag is true, but the reorder text arrives as plain text and not under the payload's
  // own type, so it is not read as a reorder.
  EXPECT_TRUE(
      view->dropOnCard(textDrop(SnippetDrag::text(SnippetDrag::Kind::snippetReorder, a)).get(),
                       true, b));
  EXPECT_TRUE(reorders.isEmpty());

  // Without a reorder callback every drop that no pending card drag takes is refused.
  view->onReorder = nullptr;
  EXPECT_FALSE(view->dropOnCard(own.get(), true, b));
  SnippetCardView::setCurrentlyDraggedSnippetId(a);
  // A pending drag does not help either: with no callback to report to, the drop is refused.
  EXPECT_FALSE(view->dropOnCard(own.get(), true, b));
}

// The reorder callback the tray passes is the library's: the dropped card takes the target's
// place, under the date-created order.
TEST_F(SnippetCardViewTest, ADropWithTheLibrarysReorderMovesTheCardNextToTheTarget) {
  // Replaces the recording callback from SetUp, so the drop now really changes the library.
  view->onReorder = [this](const QUuid& dragged, const QUuid& target) {
    library->reorderSnippet(dragged, target);
  };
  std::unique_ptr<QMimeData> payload(
      SnippetDrag::makeMimeData(SnippetDrag::Kind::snippetReorder, ids[2]));
  const QList<Snippet> before = library->sortedSnippets();
  ASSERT_TRUE(view->dropOnCard(payload.get(), true, before.first().id));
  EXPECT_EQ(library->sortOrder(), SnippetSortOrder::dateCreated);
  const QList<Snippet> after = library->sortedSnippets();
  // The cast of -1 gives both return statements the same type, which a lambda with a deduced
  // return type requires.
  const auto position = [&](const QUuid& id) {
    for (qsizetype i = 0; i < after.size(); ++i)
      if (after[i].id == id) return i;
    return qsizetype(-1);
  };
  // Checks only that the two are neighbours and leaves open on which side the dropped card lands.
  EXPECT_EQ(std::abs(position(ids[2]) - position(before.first().id)), 1);
}

TEST_F(SnippetCardViewTest, AClickTapsTheCardAndTheMenuActsOnTheLibrary) {
  QList<QUuid> taps, edits, deletes;
  view->onTap = [&](const Snippet& s) { taps.append(s.id); };
  view->onEdit = [&](const Snippet& s) { edits.append(s.id); };
  view->onDelete = [&](const Snippet& s) { deletes.append(s.id); };
  view->show();
  // The click is aimed at an item's rectangle, so the window must be on screen and laid out first.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  auto* cards = qobject_cast<SnippetCardModel*>(view->model());
  ASSERT_NE(cards, nullptr);
  const int row = cards->rowOf(ids[1]);
  ASSERT_GE(row, 0);
  // An item view receives its mouse events on the viewport, and visualRect is in viewport
  // coordinates too.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                    view->visualRect(view->model()->index(row, 0)).center());
  EXPECT_EQ(taps, QList<QUuid>{ids[1]});

  // Builds a new menu for each action, because the labels depend on the snippet's state: "Make
  // Private" becomes "Make Public" after it has run. The result is false when the entry is missing
  // or disabled, or when there is no menu at all.
  const auto run = [&](const QString& text) {
    std::unique_ptr<QMenu> menu(view->buildMenu(ids[1]));
    if (!menu) return false;
    for (QAction* action : menu->actions())
      if (action->text() == text && action->isEnabled()) {
        action->trigger();
        return true;
      }
    return false;
  };
  {
    std::unique_ptr<QMenu> menu(view->buildMenu(ids[1]));
    QStringList texts;
    for (QAction* action : menu->actions()) texts << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(texts, (QStringList{"Use Snippet", "-", "Copy Content", "Edit Snippet", "Make Private",
                                  "-", "Delete Snippet"}));
  }
  const QDateTime usedBefore = library->snippetWithId(ids[1])->lastUsedAt;
  EXPECT_TRUE(run("Use Snippet"));
  EXPECT_EQ(pasteboard.stringForType(PasteboardType::string), QStringLiteral("text of second"));
  // Not strictly greater, since both times may fall within the same millisecond.
  EXPECT_GE(library->snippetWithId(ids[1])->lastUsedAt, usedBefore);
  EXPECT_TRUE(run("Make Private"));
  EXPECT_TRUE(library->snippetWithId(ids[1])->isPrivate);
  EXPECT_TRUE(run("Make Public"));
  EXPECT_FALSE(library->snippetWithId(ids[1])->isPrivate);
  EXPECT_TRUE(run("Edit Snippet"));
  EXPECT_TRUE(run("Delete Snippet"));
  // Edit and Delete each reach their callback exactly once and with the right id.
  EXPECT_EQ(edits, QList<QUuid>{ids[1]});
  EXPECT_EQ(deletes, QList<QUuid>{ids[1]});
  // The card deletes nothing itself: what Delete means is the container's.
  EXPECT_TRUE(library->snippetWithId(ids[1]).has_value());
  library->deleteSnippet(ids[1]);
  // Once the snippet is gone from the library its id gets no menu, although the view was given the
  // card earlier.
  EXPECT_EQ(view->buildMenu(ids[1]), nullptr);
}

// A disabled snippet's card is drawn dimmed, with the pause mark in its header, and a screen
// reader hears that it is disabled; the same snippet enabled is drawn in full colour.
TEST_F(SnippetCardViewTest, ADisabledSnippetsCardIsDimmedAndSaysSo) {
  // Both snippets share title and text, so what differs between the two cards comes from the
  // enabled state. The copy needs its own id to be a separate card.
  Snippet on = snippetNamed(QStringLiteral("same"), QStringLiteral("same text"));
  Snippet off = on;
  off.id = QUuid::createUuid();
  off.isEnabled = false;
  // These cards go straight to the view and are not in the library; drawing and the accessible
  // text need only the card data.
  view->setCards({{on, std::nullopt}, {off, std::nullopt}});
  view->show();
  const QImage image = view->viewport()->grab().toImage();
  // Adds up the colour saturation of all pixels of one card. The totals can be compared because
  // both cards have the same size. The card's rectangle is used directly as image coordinates,
  // which holds at a device pixel ratio of 1.
  const auto colourIn = [&](int row) {
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    double saturation = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        saturation += QColor(image.pixel(x, y)).hsvSaturationF();
    return saturation;
  };
  const double enabled = colourIn(0), disabled = colourIn(1);
  // With no colour in the enabled card the comparison below would say nothing about dimming.
  ASSERT_GT(enabled, 0);
  // The disabled card must lose more than a quarter of the colour: if the enabled one sums to 400,
  // the disabled one has to stay below 300.
  EXPECT_LT(disabled, enabled * 0.75) << enabled << " " << disabled;

  const QModelIndex offIndex = view->model()->index(1, 0);
  // Only the beginning is fixed for the disabled card, while the enabled one must read exactly as
  // its content, with no state in front.
  EXPECT_TRUE(offIndex.data(Qt::AccessibleDescriptionRole).toString().startsWith(QStringLiteral("Disabled.")));
  EXPECT_EQ(view->model()->index(0, 0).data(Qt::AccessibleDescriptionRole).toString(),
            QStringLiteral("same text"));
}
