// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Ui/Kit/ThemeColors.h"
#include "Ui/QuickPaste/QuickPasteKeys.h"
#include "Ui/QuickPaste/QuickPasteRowDelegate.h"
#include "Ui/QuickPaste/QuickPasteTab.h"

namespace {

using Kind = QuickPasteKeyCommand::Kind;

struct KeyCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  Kind kind;
  int row;
};

}  // namespace

TEST(QuickPasteKeysTest, KeysMapThroughTheStoredKeyCodesNotTheX11Ones) {
  const KeyCase cases[] = {
      {"1 is the first row", Qt::Key_1, {}, Kind::pasteRow, 0},
      {"5", Qt::Key_5, {}, Kind::pasteRow, 4},
      {"9", Qt::Key_9, {}, Kind::pasteRow, 8},
      {"0 is the tenth row", Qt::Key_0, {}, Kind::pasteRow, 9},
      {"Shift+1 is no paste", Qt::Key_1, Qt::ShiftModifier, Kind::none, -1},
      {"Ctrl+1 is no paste", Qt::Key_1, Qt::ControlModifier, Kind::none, -1},
      {"Alt+1 is no paste", Qt::Key_1, Qt::AltModifier, Kind::none, -1},
      {"Super+1 is no paste", Qt::Key_1, Qt::MetaModifier, Kind::none, -1},
      {"keypad 1 is typed", Qt::Key_1, Qt::KeypadModifier, Kind::none, -1},
      {"keypad 0 is typed", Qt::Key_0, Qt::KeypadModifier, Kind::none, -1},
      {"Return", Qt::Key_Return, {}, Kind::pasteSelected, -1},
      {"Ctrl+Return acts like Return", Qt::Key_Return, Qt::ControlModifier, Kind::pasteSelected, -1},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, Kind::pasteSelected, -1},
      {"Escape", Qt::Key_Escape, {}, Kind::close, -1},
      {"Home", Qt::Key_Home, {}, Kind::previousTab, -1},
      {"End", Qt::Key_End, {}, Kind::nextTab, -1},
      {"Down", Qt::Key_Down, {}, Kind::moveDown, -1},
      {"Alt+Down acts like Down", Qt::Key_Down, Qt::AltModifier, Kind::moveDown, -1},
      {"Up", Qt::Key_Up, {}, Kind::moveUp, -1},
      // Stored code 9 is V and 55 Command; on X11 keycode 9 is Escape and 55 is v.
      {"v is typed", Qt::Key_V, {}, Kind::none, -1},
      {"Tab is passed on", Qt::Key_Tab, {}, Kind::none, -1},
      {"Left is passed on", Qt::Key_Left, {}, Kind::none, -1},
      {"Backspace is passed on", Qt::Key_Backspace, {}, Kind::none, -1},
  };
  for (const KeyCase& c : cases) {
    const QuickPasteKeyCommand command = QuickPasteKeyCommand::forKey(c.key, c.modifiers);
    EXPECT_EQ(command.kind, c.kind) << c.name;
    if (c.kind == Kind::pasteRow) {
      EXPECT_EQ(command.row, c.row) << c.name;
    }
  }
}

TEST(QuickPasteKeysTest, WhereTheKeyboardSaysTheNumberRowGoesByTheKeysPlace) {
  using NumberRow = QuickPasteKeyCommand::NumberRow;
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    NumberRow numberRow;
    Kind kind;
    int row;
  };
  const Case cases[] = {
      // AZERTY: the first key of the row types "&", the second "é".
      {"& on the first key", Qt::Key_Ampersand, {}, {true, 0}, Kind::pasteRow, 0},
      {"é on the second key", Qt::Key_Eacute, {}, {true, 1}, Kind::pasteRow, 1},
      {"the tenth key", Qt::Key_Agrave, {}, {true, 9}, Kind::pasteRow, 9},
      {"Shift+& (a 1) is no paste", Qt::Key_1, Qt::ShiftModifier, {true, 0}, Kind::none, -1},
      {"Ctrl on the first key", Qt::Key_Ampersand, Qt::ControlModifier, {true, 0}, Kind::none, -1},
      // A digit typed by a key elsewhere (the keypad, a layer) is text.
      {"a digit off the row", Qt::Key_1, {}, {true, std::nullopt}, Kind::none, -1},
      {"keypad 1", Qt::Key_1, Qt::KeypadModifier, {true, std::nullopt}, Kind::none, -1},
      {"Return off the row", Qt::Key_Return, {}, {true, std::nullopt}, Kind::pasteSelected, -1},
  };
  for (const Case& c : cases) {
    const QuickPasteKeyCommand command = QuickPasteKeyCommand::forKey(c.key, c.modifiers, c.numberRow);
    EXPECT_EQ(command.kind, c.kind) << c.name;
    if (c.kind == Kind::pasteRow) {
      EXPECT_EQ(command.row, c.row) << c.name;
    }
  }
}

TEST(QuickPasteKeysTest, SelectionMovesStopAtTheEndsAndResetFollowsTheRows) {
  using namespace QuickPasteSelection;
  // Down: -1 goes to the first row, the last row stays; nothing moves without rows.
  EXPECT_EQ(movedDown(-1, 3), 0);
  EXPECT_EQ(movedDown(0, 3), 1);
  EXPECT_EQ(movedDown(2, 3), 2);
  EXPECT_EQ(movedDown(-1, 0), -1);
  // Up: -1 goes to the last row, the first stays.
  EXPECT_EQ(movedUp(-1, 3), 2);
  EXPECT_EQ(movedUp(2, 3), 1);
  EXPECT_EQ(movedUp(0, 3), 0);
  EXPECT_EQ(movedUp(-1, 0), -1);
  EXPECT_EQ(reset(4), 0);
  EXPECT_EQ(reset(0), -1);
  EXPECT_EQ(clamped(-1, 4), 0);
  EXPECT_EQ(clamped(7, 4), 3);
  EXPECT_EQ(clamped(2, 0), -1);
}

TEST(QuickPasteTabsTest, StoredNamesMatchExactlyAndTheKeysWrapAroundTheSevenTabs) {
  EXPECT_EQ(QuickPasteTabs::fromRawValue(QStringLiteral("Pictures")), PopupMenuTab::pictures);
  EXPECT_EQ(QuickPasteTabs::fromRawValue(QStringLiteral("pictures")), std::nullopt);
  EXPECT_EQ(QuickPasteTabs::fromRawValue(QStringLiteral("")), std::nullopt);
  for (PopupMenuTab tab : QuickPasteTabs::allCases())
    EXPECT_EQ(QuickPasteTabs::fromRawValue(QuickPasteTabs::rawValue(tab)), tab);

  EXPECT_EQ(QuickPasteTabs::shifted(PopupMenuTab::history, -1), PopupMenuTab::pictures);
  EXPECT_EQ(QuickPasteTabs::shifted(PopupMenuTab::pictures, 1), PopupMenuTab::history);
  EXPECT_EQ(QuickPasteTabs::shifted(PopupMenuTab::snippets, 1), PopupMenuTab::vault);

  EXPECT_FALSE(QuickPasteTabs::isFolderTab(PopupMenuTab::vault));
  EXPECT_TRUE(QuickPasteTabs::isFolderTab(PopupMenuTab::downloads));
  EXPECT_TRUE(QuickPasteTabs::isFolderTab(PopupMenuTab::pictures));
  EXPECT_EQ(QuickPasteTabs::bookmarkKey(PopupMenuTab::downloads),
            QStringLiteral("downloadsFolder.securityScopedBookmark"));
}

TEST(QuickPasteRowTest, RowsTakeTheThemesWashOrItsAlternatingColours) {
  ThemeColors palette = ThemeColors::defaultPalette(ColorScheme::light);
  palette.alternatingRowColors = {QColor(Qt::red), QColor(Qt::blue)};
  EXPECT_EQ(QuickPasteRowDelegate::baseFill(AppTheme::candyShop, palette, ColorScheme::light, 0).rgb(), QColor(Qt::red).rgb());
  EXPECT_EQ(QuickPasteRowDelegate::baseFill(AppTheme::candyShop, palette, ColorScheme::light, 1).rgb(), QColor(Qt::blue).rgb());
  EXPECT_EQ(QuickPasteRowDelegate::baseFill(AppTheme::candyShop, palette, ColorScheme::light, 4).rgb(), QColor(Qt::red).rgb());
  EXPECT_NEAR(QuickPasteRowDelegate::baseFill(AppTheme::candyShop, palette, ColorScheme::light, 1).alphaF(), 0.58, 0.01);
  palette.alternatingRowColors.clear();
  EXPECT_EQ(QuickPasteRowDelegate::baseFill(AppTheme::candyShop, palette, ColorScheme::light, 3).rgb(), palette.cardBackground.rgb());
  // The light and dark themes wash every row alike.
  EXPECT_EQ(QuickPasteRowDelegate::baseFill(AppTheme::light, palette, ColorScheme::light, 0),
            QuickPasteRowDelegate::baseFill(AppTheme::light, palette, ColorScheme::light, 1));
  EXPECT_EQ(QuickPasteRowDelegate::baseFill(AppTheme::dark, palette, ColorScheme::light, 0).rgb(), QColor(Qt::black).rgb());
}
