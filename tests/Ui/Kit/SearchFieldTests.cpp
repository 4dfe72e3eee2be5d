// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"
#include "Ui/Kit/FilterDropdownMenu.h"
#include "Ui/Kit/KeyboardNavigableTextField.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/PopoverHost.h"
#include "Ui/Kit/SearchTokenCapsule.h"
#include "Ui/Kit/SearchTokenStyle.h"
#include "Ui/Kit/TokenRow.h"
#include "Ui/Kit/TokenSuggestionPopover.h"
#include "Ui/Kit/TokenizedSearchField.h"

namespace {

// A parent that counts the key presses that reach it, so a test sees which keys the field
// let through.
class KeyCountingWindow : public QWidget {
 public:
  // Holds the Qt key codes in order of arrival. Qt passes a key press on to the parent when the
  // child widget ignores it, so a key handled by the text field leaves no entry here.
  QList<int> keys;

 protected:
  // The base class is not called, so the event stays accepted and goes no further up than this
  // window.
  void keyPressEvent(QKeyEvent* event) override { keys.append(event->key()); }
};

// Two of the names begin with "note" and one of them with "notep", so "@note" gives two
// suggestions and "@notep" one. Terminal is the entry that neither text matches. The counts in the
// tests below rest on these names.
const QList<AppInfo> kApps = {{"org.example.Notes", "Notes"},
                              {"org.example.Notepad", "Notepad"},
                              {"org.example.Terminal", "Terminal"}};

// Puts a TokenizedSearchField into a shown, active window and wires its callbacks and signals to
// counters and copies, so a test can compare what the field holds with what its owner was told.
class SearchFieldTest : public ::testing::Test {
 protected:
  // The callbacks are set before the window is shown, so nothing the field reports is missed. A
  // fatal failure here makes GoogleTest skip the test body.
  void SetUp() override {
    window.resize(400, 200);
    auto* layout = new QVBoxLayout(&window);
    field = new TokenizedSearchField(nullptr, &window);
    field->setPlaceholder("Search");
    field->setAvailableApps(kApps);
    layout->addWidget(field);
    layout->addStretch(1);
    field->onClear = [this] { ++cleared; };
    field->onCancel = [this] { ++cancelled; };
    field->onMoveDown = [this] { ++movedDown; };
    field->onMoveUp = [this] { ++movedUp; };
    field->onInsertNewline = [this] { ++newlines; };
    QObject::connect(field, &TokenizedSearchField::tokensChanged,
                     [this](const QList<SearchToken>& tokens) { ownerTokens = tokens; });
    QObject::connect(field, &TokenizedSearchField::queryTextChanged,
                     [this](const QString& text) { ownerText = text; });
    window.show();
    window.activateWindow();
    // Activation and focus arrive through the event loop, so the fixture waits for them. The tests
    // that check that the focus stays in the text need it to be there at the start.
    ASSERT_TRUE(TestEnvironment::waitUntil(
        [this] { return QApplication::focusWidget() == field->textField(); }));
  }
  // Runs before the members are destroyed, so events that a test left pending are delivered while
  // the window and the field still exist.
  void TearDown() override { TestEnvironment::processEvents(); }

  // Sends one key click per character straight to the line edit, so the field reacts to each
  // intermediate text: "@note" is five edits, not one.
  void type(const QString& text) { QTest::keyClicks(field->textField(), text); }
  void key(Qt::Key k) { QTest::keyClick(field->textField(), k); }

  // Application rows draw the applications' icons.
  MemoryAppDirectory apps;
  // Declared after the directory it refers to and before the window. Members are destroyed in
  // reverse order, so the window with its rows goes first, then this scope, then the directory.
  ScopedRestore appsScope =
      installShared(&AppDirectory::setShared, static_cast<const AppDirectory*>(&apps));
  KeyCountingWindow window;
  TokenizedSearchField* field = nullptr;
  int cleared = 0, cancelled = 0, movedDown = 0, movedUp = 0, newlines = 0;
  // The value last carried by tokensChanged. It changes through the signal alone, so comparing it
  // with field->tokens() shows that the owner was told.
  QList<SearchToken> ownerTokens;
  QString ownerText;
};

}  // namespace

// Each press does the first thing that still applies: hide an open list, else empty the text and
// call onClear, else call onCancel. Starting from "@note" with its list open, three presses go
// through all three steps.
TEST_F(SearchFieldTest, EscapeHidesTheListThenClearsTheTextThenCancels) {
  type("@note");
  ASSERT_TRUE(field->showSuggestions());
  ASSERT_EQ(field->suggestions().size(), 2);
  EXPECT_EQ(field->selectedSuggestionIndex(), 0);
  ASSERT_TRUE(field->suggestionPopover());
  EXPECT_TRUE(field->suggestionPopover()->isVisible());

  key(Qt::Key_Escape);
  EXPECT_FALSE(field->showSuggestions());
  // With the list hidden there is no selection at all, which differs from index 0, the first row.
  EXPECT_EQ(field->selectedSuggestionIndex(), std::nullopt);
  EXPECT_EQ(field->queryText(), "@note");
  EXPECT_EQ(cleared, 0);
  EXPECT_EQ(field->suggestionPopover(), nullptr);

  key(Qt::Key_Escape);
  EXPECT_EQ(field->queryText(), "");
  EXPECT_EQ(field->textField()->text(), "");
  // Typing had set this copy to "@note", so the empty value shows that clearing by key is
  // signalled to the owner as well.
  EXPECT_EQ(ownerText, "");
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(cancelled, 0);

  key(Qt::Key_Escape);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(cleared, 1);
  // Every Escape was the field's: none reached the window behind it.
  EXPECT_FALSE(window.keys.contains(Qt::Key_Escape));
}

TEST_F(SearchFieldTest, SuggestionListIsANonActivatingOverlayThatLeavesTheFocusInTheText) {
  type("@not");
  ASSERT_TRUE(field->suggestionPopover());
  Popover* list = field->suggestionPopover();
  EXPECT_EQ(list->flavour(), Popover::Flavour::suggestions);
  // The type bits are compared as a whole because Qt's window types share bits: Qt::Tool and
  // Qt::ToolTip contain those of Qt::Popup, so testing the flag alone would match them too. A real
  // Qt::Popup would grab the keyboard and end the typing.
  EXPECT_NE(list->windowFlags() & Qt::WindowType_Mask, Qt::Popup);
  EXPECT_TRUE(list->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
  // A change of focus caused by showing the list could come late, so pending events run before the
  // focus is checked.
  TestEnvironment::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), field->textField());
  // Typing goes on into the field and refilters the list.
  type("ep");
  EXPECT_EQ(field->queryText(), "@notep");
  ASSERT_EQ(field->suggestions().size(), 1);
  EXPECT_EQ(field->suggestions()[0].token.appName, "Notepad");
  EXPECT_EQ(QApplication::focusWidget(), field->textField());
}

// The selection starts at 0 and stops at both ends of the two rows: Down gives 1, a second Down
// stays at 1, two Ups give 0, and the last Down leaves 1 for Return to take.
TEST_F(SearchFieldTest, ArrowsMoveTheSelectionWithoutWrappingAndReturnTakesIt) {
  type("@note");
  ASSERT_EQ(field->suggestions().size(), 2);
  key(Qt::Key_Down);
  EXPECT_EQ(field->selectedSuggestionIndex(), 1);
  key(Qt::Key_Down);
  EXPECT_EQ(field->selectedSuggestionIndex(), 1);
  key(Qt::Key_Up);
  key(Qt::Key_Up);
  EXPECT_EQ(field->selectedSuggestionIndex(), 0);
  key(Qt::Key_Down);
  // While the list is open it uses up the arrows, even the presses at an end that move nothing.
  // The owner's callbacks must not run for them.
  EXPECT_EQ(movedDown + movedUp, 0);
  // The highlighted row follows the selection.
  auto* list = qobject_cast<TokenSuggestionPopover*>(field->suggestionPopover()->content());
  ASSERT_TRUE(list);
  EXPECT_FALSE(list->rows()[0]->isSelected());
  EXPECT_TRUE(list->rows()[1]->isSelected());

  // Copied before Return, because taking the suggestion empties the query and hides the list it
  // came from.
  const SearchToken chosen = field->suggestions()[1].token;
  key(Qt::Key_Return);
  ASSERT_EQ(field->tokens().size(), 1);
  EXPECT_EQ(field->tokens()[0], chosen);
  EXPECT_EQ(ownerTokens, field->tokens());
  EXPECT_EQ(field->queryText(), "");
  EXPECT_FALSE(field->showSuggestions());
  // The Return that took the suggestion must not count as a newline for the owner too.
  EXPECT_EQ(newlines, 0);
  ASSERT_EQ(field->capsules().size(), 1);
  EXPECT_EQ(field->capsules()[0]->token().id, chosen.id);

  // With the list hidden the keys go to the owner.
  key(Qt::Key_Down);
  key(Qt::Key_Up);
  key(Qt::Key_Return);
  EXPECT_EQ(movedDown, 1);
  EXPECT_EQ(movedUp, 1);
  EXPECT_EQ(newlines, 1);
  EXPECT_EQ(field->tokens().size(), 1);
  // Keys handed to the owner's callbacks count as handled, so they do not also travel on to the
  // window.
  EXPECT_TRUE(window.keys.isEmpty());
}

// Apps and devices given as functions are read when the suggestions first need them, once per
// call: the field of a window that is never searched never walks the history for them.
TEST_F(SearchFieldTest, AvailableSourcesAreReadOnceWhenTheSuggestionsFirstNeedThem) {
  int appReads = 0, deviceReads = 0;
  // Handing over the functions must not call them. Both counts are still 0 until the first query
  // that asks for suggestions.
  field->setAvailableSources(
      [&] {
        ++appReads;
        return kApps;
      },
      [&] {
        ++deviceReads;
        return QStringList{"Laptop"};
      });
  EXPECT_EQ(appReads + deviceReads, 0);
  type("@note");
  EXPECT_EQ(appReads, 1);
  EXPECT_EQ(deviceReads, 1);
  EXPECT_EQ(field->suggestions().size(), 2);
  // The text is now "@notep". The narrower list comes from the applications already read, so the
  // count stays at 1.
  type("p");
  EXPECT_EQ(appReads, 1) << "read again while typing";
  ASSERT_EQ(field->suggestions().size(), 1);
  EXPECT_EQ(field->suggestions()[0].token.appName, "Notepad");

  // New sources replace what was read, at the next need.
  field->setAvailableSources(
      [&] {
        ++appReads;
        return QList<AppInfo>{{"org.example.Notebook", "Notebook"}};
      },
      [&] {
        ++deviceReads;
        return QStringList();
      });
  // Back to "@note", the first query since the sources were replaced. Each new function runs once,
  // taking the running counts from 1 to 2, and Notebook is the single match because the earlier
  // applications are gone.
  key(Qt::Key_Backspace);
  EXPECT_EQ(appReads, 2);
  EXPECT_EQ(deviceReads, 2);
  ASSERT_EQ(field->suggestions().size(), 1);
  EXPECT_EQ(field->suggestions()[0].token.appName, "Notebook");
}

TEST_F(SearchFieldTest, AQueryThatNamesATypeExactlyBecomesATokenAtOnce) {
  // One letter short of a type name, so the text stays text. The "e" completes "type:image", and
  // that edit turns it into a token without Return.
  type("type:imag");
  EXPECT_TRUE(field->tokens().isEmpty());
  type("e");
  ASSERT_EQ(field->tokens().size(), 1);
  EXPECT_EQ(field->tokens()[0].type, SearchTokenType::image);
  EXPECT_EQ(field->queryText(), "");
  EXPECT_EQ(field->textField()->text(), "");
  EXPECT_EQ(ownerText, "");
  EXPECT_FALSE(field->showSuggestions());
  EXPECT_EQ(field->suggestionPopover(), nullptr);
  // The placeholder goes with the first token, and the text keeps room to type.
  EXPECT_EQ(field->textField()->placeholderText(), "");
  // The text gets this minimum while capsules share the row. It drops back to 0 once the last
  // token is gone, as the Backspace test checks.
  EXPECT_EQ(field->textField()->minimumWidth(), 80);
  // The same type again is not offered twice.
  type("type:image");
  EXPECT_EQ(field->tokens().size(), 1);
  EXPECT_EQ(field->queryText(), "type:image");
}

TEST_F(SearchFieldTest, BackspaceOnEmptyTextRemovesOnlyTheLastCapsule) {
  // The order matters: Backspace takes tokens from the end, so image goes before link.
  field->setTokens({SearchToken::ofType(SearchTokenType::link),
                    SearchToken::ofType(SearchTokenType::image)});
  ASSERT_EQ(field->capsules().size(), 2);
  type("a");
  key(Qt::Key_Backspace);
  EXPECT_EQ(field->tokens().size(), 2) << "the first Backspace deletes the character";
  key(Qt::Key_Backspace);
  ASSERT_EQ(field->tokens().size(), 1);
  EXPECT_EQ(field->tokens()[0].type, SearchTokenType::link);
  key(Qt::Key_Backspace);
  // One press more than there are tokens. With no text and no capsule left, Backspace must do
  // nothing.
  key(Qt::Key_Backspace);
  EXPECT_TRUE(field->tokens().isEmpty());
  EXPECT_TRUE(field->capsules().isEmpty());
  EXPECT_EQ(field->textField()->placeholderText(), "Search");
  EXPECT_EQ(field->textField()->minimumWidth(), 0);
}

TEST_F(SearchFieldTest, ClearButtonAndCapsuleRemoveMark) {
  auto* clear = field->findChild<QToolButton*>(QStringLiteral("searchClear"));
  ASSERT_NE(clear, nullptr);
  // isHidden() looks at the button's own state, not at whether its parents are on screen, so it
  // tells a hidden button from one in a window not yet shown.
  EXPECT_TRUE(clear->isHidden());
  field->setTokens({SearchToken::ofType(SearchTokenType::link),
                    SearchToken::ofType(SearchTokenType::pinned)});
  type("abc");
  ASSERT_FALSE(clear->isHidden());
  EXPECT_FALSE(clear->accessibleName().isEmpty());

  // The remove mark of one capsule removes that token only.
  SearchTokenCapsule* first = field->capsules()[0];
  EXPECT_FALSE(first->removeButton()->accessibleName().isEmpty());
  first->removeButton()->click();
  ASSERT_EQ(field->tokens().size(), 1);
  EXPECT_EQ(field->tokens()[0].type, SearchTokenType::pinned);

  // Removes the remaining token and the text together and calls onClear once. The count was still
  // 0 before, since removing a single capsule does not count as clearing.
  clear->click();
  EXPECT_TRUE(field->tokens().isEmpty());
  EXPECT_EQ(field->queryText(), "");
  EXPECT_EQ(cleared, 1);
  EXPECT_TRUE(clear->isHidden());
}

TEST_F(SearchFieldTest, FilterDropdownClosesTheListAndItsPickBecomesAToken) {
  type("@note");
  ASSERT_TRUE(field->showSuggestions());
  field->filterButton()->click();
  EXPECT_TRUE(field->showFilterDropdown());
  EXPECT_FALSE(field->showSuggestions());
  // The flag is set at the click, but the popover is shown on a later turn of the event loop. The
  // pointer is tested first because there may be no popover yet.
  ASSERT_TRUE(TestEnvironment::waitUntil([this] {
    return field->filterDropdownHost()->popover() &&
           field->filterDropdownHost()->popover()->isVisible();
  }));
  auto* menu =
      qobject_cast<FilterDropdownMenu*>(field->filterDropdownHost()->popover()->content());
  ASSERT_TRUE(menu);
  // The third application row is Terminal.
  TokenRow* terminal = nullptr;
  // The row is looked up by its bundle id, so the test does not depend on how many rows stand
  // above the applications.
  for (TokenRow* row : menu->rows())
    if (row->token().appBundleId == "org.example.Terminal") terminal = row;
  ASSERT_TRUE(terminal);
  terminal->click();
  ASSERT_EQ(field->tokens().size(), 1);
  EXPECT_EQ(field->tokens()[0].appName, "Terminal");
  // The half-typed "@note" goes as well: a pick from the menu replaces the query instead of
  // leaving it beside the new token.
  EXPECT_EQ(field->queryText(), "");
  EXPECT_FALSE(field->showFilterDropdown());
  // The flag drops at once, while the popover itself may need some turns of the event loop to go.
  EXPECT_TRUE(TestEnvironment::waitUntil([this] {
    return !field->filterDropdownHost()->popover();
  }));

  // Typing while the menu is open closes it.
  field->filterButton()->click();
  ASSERT_TRUE(field->showFilterDropdown());
  // Text set by the owner's code closes the menu just as typed text does.
  field->setQueryText("x");
  EXPECT_FALSE(field->showFilterDropdown());
}

TEST_F(SearchFieldTest, WithoutSmartFiltersKeysGoStraightToTheOwner) {
  // From here "@note" is ordinary text: no list opens, so the arrows and Return have nothing to
  // act on and reach the owner's callbacks.
  field->setEnableSmartFilters(false);
  EXPECT_TRUE(field->filterButton()->isHidden());
  type("@note");
  EXPECT_FALSE(field->showSuggestions());
  EXPECT_EQ(field->suggestionPopover(), nullptr);
  key(Qt::Key_Down);
  key(Qt::Key_Up);
  key(Qt::Key_Return);
  EXPECT_EQ(movedDown, 1);
  EXPECT_EQ(movedUp, 1);
  EXPECT_EQ(newlines, 1);
  // Switched back on, the text is looked at again.
  field->setEnableSmartFilters(true);
  EXPECT_TRUE(field->showSuggestions());
  EXPECT_FALSE(field->filterButton()->isHidden());
  // External navigation counts only while the list is shown.
  field->externalNavDown();
  EXPECT_EQ(field->selectedSuggestionIndex(), 1);
  key(Qt::Key_Escape);
  // The list is hidden again, so this must not bring back a selection.
  field->externalNavUp();
  EXPECT_EQ(field->selectedSuggestionIndex(), std::nullopt);
}

TEST(KeyboardNavigableTextField, KeysWithoutCallbacksBehaveAsInAnyLineEdit) {
  QWidget window;
  auto* field = new KeyboardNavigableTextField(&window);
  window.show();
  field->setFocus();
  int empties = 0, returns = 0, defaultReturns = 0;
  QObject::connect(field, &QLineEdit::returnPressed, [&] { ++defaultReturns; });
  field->onBackspaceWhenEmpty = [&] { ++empties; };
  QStringList changes;
  field->onTextChange = [&](const QString& text) { changes << text; };

  QTest::keyClicks(field, "ab");
  EXPECT_EQ(changes, QStringList({"a", "ab"}));
  // Two presses delete "b" and "a", and the text is empty only afterwards. The third finds it
  // empty and calls onBackspaceWhenEmpty, with no further text change reported.
  QTest::keyClick(field, Qt::Key_Backspace);
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(empties, 0);
  QTest::keyClick(field, Qt::Key_Backspace);
  EXPECT_EQ(empties, 1);
  EXPECT_EQ(changes, QStringList({"a", "ab", "a", ""}));

  // With no onReturn set, the key reaches QLineEdit and returnPressed is emitted. Once the
  // callback is set it takes the key instead, with or without Shift, so defaultReturns stays at 1.
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_EQ(defaultReturns, 1);
  field->onReturn = [&] { ++returns; };
  QTest::keyClick(field, Qt::Key_Return);
  QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(returns, 2);
  EXPECT_EQ(defaultReturns, 1);

  // The owner's own text is written only when it differs, so the caret stays.
  field->setText("hello");
  field->setCursorPosition(2);
  // A plain setText() would move the caret to the end, position 5, even for equal text. Staying at
  // 2 shows that nothing was written.
  field->setTextIfDifferent("hello");
  EXPECT_EQ(field->cursorPosition(), 2);
  EXPECT_EQ(changes.size(), 4) << "programmatic text is not an edit";

  // A focus request puts the caret after the last character.
  field->clearFocus();
  // The caret was left at 2, so 5 can only come from the focus request.
  field->requestFocus();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return field->hasFocus(); }));
  EXPECT_EQ(field->cursorPosition(), 5);
}

TEST(SearchTokenCapsule, TextColourFollowsTheTokenColour) {
  // A null string leaves categoryColor unset, which is a different case from a colour that is set
  // but cannot be parsed. The table below expects black text for the first and white for the
  // second.
  const auto category = [](const QString& colour) {
    SearchToken token = SearchToken::ofType(SearchTokenType::category);
    token.categoryName = "C";
    if (!colour.isNull()) token.categoryColor = colour;
    return token;
  };
  struct Row {
    const char* name;
    SearchToken token;
    QColor text;
  };
  const Row rows[] = {
      {"link, a fixed colour", SearchToken::link(), Qt::white},
      {"password, light orange", SearchToken::password(), Qt::black},
      {"pale yellow category", category("#FFF5B0"), Qt::black},
      {"dark category", category("#202040"), Qt::white},
      {"category without colour (#8E8E93)", category(QString()), Qt::black},
      {"unparsable colour", category("not a colour"), Qt::white},
  };
  for (const Row& row : rows)
    EXPECT_EQ(SearchTokenStyle::capsuleTextColor(row.token), row.text) << row.name;
  // An unparsable colour falls back to the grey #8E8E93: 0x8E is 142 and 0x93 is 147.
  EXPECT_EQ(SearchTokenStyle::tokenColor(category("zz")), QColor(142, 142, 147));

  // A long label makes the capsule as wide as it needs.
  SearchToken longToken = category("#FF0000");
  longToken.categoryName = QString(60, QLatin1Char('W'));
  SearchTokenCapsule wide(longToken, nullptr);
  SearchTokenCapsule narrow(category("#FF0000"), nullptr);
  // The labels are 60 letters against one. Asking for 30 widths of "W" leaves plenty of slack for
  // fonts and margins, yet fails if a long label is cut to a fixed width.
  EXPECT_GT(wide.sizeHint().width(),
            narrow.sizeHint().width() + QFontMetrics(wide.font()).horizontalAdvance("W") * 30);
  EXPECT_EQ(wide.accessibleName(), longToken.categoryName);
}

TEST(FilterDropdownMenu, SectionsAndAlreadyChosenRows) {
  // Two categories share a name and differ in id and colour, so a match by name would wrongly
  // disable both rows.
  const Category work{QUuid::createUuid(), "Work", "#FF0000", "folder"};
  const Category workToo{QUuid::createUuid(), "Work", "#00FF00", "folder"};
  // Same bundle id as Notes in kApps but another name. The Notes row must still count as chosen,
  // so applications are matched by id.
  SearchToken renamedApp = SearchToken::forApp({"org.example.Notes", "Old Notes name"});
  const QList<SearchToken> existing = {SearchToken::ofType(SearchTokenType::link),
                                       SearchToken::forCategory(work), renamedApp,
                                       SearchToken::forDevice("Desk")};

  FilterDropdownMenu bare({}, {}, {}, {}, nullptr);
  const auto sections = [](const FilterDropdownMenu& menu) {
    return menu.findChildren<QLabel*>(QStringLiteral("filterSectionTitle")).size();
  };
  // Without categories, applications or devices their sections are left out, title included. What
  // remains is one section with six rows.
  EXPECT_EQ(sections(bare), 1);
  EXPECT_EQ(bare.rows().size(), 6);

  FilterDropdownMenu menu({work, workToo}, kApps, {"Desk", "Desktop"}, existing, nullptr);
  EXPECT_EQ(sections(menu), 4);
  // Six fixed rows, two categories, three applications and two devices, in that order. The indexes
  // used further down rely on it.
  ASSERT_EQ(menu.rows().size(), 6 + 2 + 3 + 2);
  QStringList disabled;
  // Each disabled row is noted as its label, a slash, and its colour or bundle id. That tells the
  // two Work rows apart, and "Desk/" without "Desktop/" shows that devices match by their whole
  // name.
  for (TokenRow* row : menu.rows())
    if (!row->isEnabled())
      disabled << row->token().displayText() + "/" +
                      row->token().categoryColor.value_or(row->token().appBundleId.value_or(""));
  EXPECT_EQ(disabled, QStringList({SearchToken::link().displayText() + "/", "Work/#FF0000",
                                   "Notes/org.example.Notes", "Desk/"}));

  QList<SearchToken> picked;
  menu.onSelectToken = [&](const SearchToken& token) { picked << token; };
  menu.rows()[0]->click();  // link, already chosen
  EXPECT_TRUE(picked.isEmpty());
  // Index 9: after six fixed rows and two categories, the second application. The row stays
  // enabled after the first click, because the menu goes by the tokens it was built with.
  menu.rows()[6 + 2 + 1]->click();  // Notepad
  menu.rows()[6 + 2 + 1]->click();
  ASSERT_EQ(picked.size(), 2);
  EXPECT_EQ(picked[0].appName, "Notepad");
  EXPECT_NE(picked[0].id, picked[1].id) << "each pick is a token of its own";

  // Many applications: the panel stops growing and scrolls.
  QList<AppInfo> many;
  for (int i = 0; i < 40; ++i) many.append({QString("org.example.App%1").arg(i), "App"});
  FilterDropdownMenu tall({}, many, {}, {}, nullptr);
  // Forty applications on top of the six fixed rows would need far more height, so this is the
  // size at which the panel stops.
  EXPECT_EQ(tall.sizeHint(), QSize(200, 300));
}
