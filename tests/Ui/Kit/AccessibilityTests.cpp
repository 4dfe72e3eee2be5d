// SPDX-License-Identifier: GPL-3.0-or-later
// What screen readers are told of the widgets: the roles of windows, page stacks and page tabs,
// closed combo boxes, and which events of hidden widgets are kept from them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include "Ui/Kit/AccessibleEvents.h"
#include "Ui/Kit/AccessibleRoles.h"
#include "Ui/Kit/ShownPageStack.h"

TEST(AccessibleRoles, WindowsAreFramesOrDialogsAndPageStacksPlainPanels) {
  AccessibleRoles::install();
  QWidget window;
  window.setWindowTitle(QStringLiteral("History"));
  auto* column = new QVBoxLayout(&window);
  auto* inner = new QWidget(&window);
  auto* stack = new QStackedWidget(&window);
  auto* pages = new ShownPageStack(&window);
  pages->addWidget(new QWidget);
  column->addWidget(inner);
  column->addWidget(stack);
  column->addWidget(pages);
  QWidget dialog(nullptr, Qt::Dialog);
  QWidget tool(nullptr, Qt::Tool);
  QWidget popup(nullptr, Qt::Popup);
  struct Row {
    const char* name;
    QWidget* widget;
    QAccessible::Role role;
  } rows[] = {{"window", &window, QAccessible::Window},
              {"dialog", &dialog, QAccessible::Dialog},
              {"tool window", &tool, QAccessible::Window},
              {"popup keeps Qt's role", &popup, QAccessible::Client},
              {"inner widget keeps Qt's role", inner, QAccessible::Client},
              {"stack", stack, QAccessible::Pane},
              {"shown page stack", pages, QAccessible::Pane}};
  for (const Row& row : rows) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(row.widget);
    ASSERT_NE(iface, nullptr) << row.name;
    EXPECT_EQ(iface->role(), row.role) << row.name;
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&window)->text(QAccessible::Name), "History");
  // A widget made on its own and then put in its place is no longer a window.
  auto* content = new QWidget;
  content->setAccessibleName(QStringLiteral("Clipboard Vault"));
  ASSERT_EQ(QAccessible::queryAccessibleInterface(content)->role(), QAccessible::Window);
  content->setParent(&window);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(content)->role(), QAccessible::Client);
  // The page stack still shows its shown page alone.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(pages)->childCount(), 1);
}

// A closed combo box reads as its label (its accessible name, else its buddy label), with the
// choice it shows as its value and as its text, which readers take for a combo box's value; a
// box without any label is known by its choice. Its child is the list it opens.
TEST(AccessibleRoles, AClosedComboBoxIsNamedByItsLabelAndHoldsItsChoiceAsItsValue) {
  AccessibleRoles::install();
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  auto* named = new QComboBox(&window);
  named->setAccessibleName(QStringLiteral("Single-Click Action"));
  auto* label = new QLabel(QStringLiteral("&Theme"), &window);
  auto* buddied = new QComboBox(&window);
  label->setBuddy(buddied);
  auto* bare = new QComboBox(&window);
  for (QComboBox* box : {named, buddied, bare}) {
    box->addItems({QStringLiteral("Select"), QStringLiteral("Copy"), QStringLiteral("Paste")});
    box->setCurrentIndex(1);
    column->addWidget(box);
  }
  column->addWidget(label);
  struct Row {
    const char* name;
    QComboBox* box;
    QString label;
  } rows[] = {{"accessible name", named, QStringLiteral("Single-Click Action")},
              {"buddy label", buddied, QStringLiteral("Theme")},
              {"no label: its choice", bare, QStringLiteral("Copy")}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(row.box);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::ComboBox);
    EXPECT_EQ(iface->text(QAccessible::Name), row.label);
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Copy"));
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("Copy"));
    EXPECT_EQ(text->text(1, 3), QStringLiteral("op"));
    row.box->setCurrentIndex(2);
    EXPECT_EQ(iface->text(QAccessible::Value), QStringLiteral("Paste"));
    EXPECT_EQ(text->text(0, -1), QStringLiteral("Paste"));
    row.box->setCurrentIndex(1);
    ASSERT_EQ(iface->childCount(), 1);
    EXPECT_EQ(iface->child(0)->object(), row.box->view());
    EXPECT_EQ(iface->indexOfChild(iface->child(0)), 0);
    EXPECT_TRUE(iface->state().expandable);
    EXPECT_TRUE(iface->state().collapsed);
  }
  // The buddy is the box's label for readers too.
  const auto labels = QAccessible::queryAccessibleInterface(buddied)->relations(QAccessible::Label);
  ASSERT_EQ(labels.size(), 1);
  EXPECT_EQ(labels.first().first->object(), label);

  // A reader's press opens the list and closes it again.
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(named)->actionInterface();
  ASSERT_NE(actions, nullptr);
  ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
  actions->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_TRUE(QTest::qWaitFor([&] { return named->view()->isVisible(); }));
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(named)->state().expanded);
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !named->view()->isVisible(); }));

  // An editable box keeps Qt's own interface (its text is its line's).
  QComboBox editable;
  editable.setEditable(true);
  editable.addItem(QStringLiteral("typed"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&editable)->role(), QAccessible::ComboBox);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&editable)->childCount(), 2);
}

TEST(AccessibleRoles, APageTabIsSelectedWhileCheckedAndAReadersPressClicksIt) {
  AccessibleRoles::install();
  QWidget list;
  AccessibleRoles::set(&list, QAccessible::PageTabList);
  auto* general = new QToolButton(&list);
  auto* snippets = new QToolButton(&list);
  general->setText(QStringLiteral("&General"));
  snippets->setAccessibleName(QStringLiteral("Snippets"));
  for (QToolButton* tab : {general, snippets}) {
    tab->setCheckable(true);
    tab->setAutoExclusive(true);
    AccessibleRoles::set(tab, QAccessible::PageTab);
  }
  general->setChecked(true);
  int clicks = 0;
  QObject::connect(snippets, &QToolButton::clicked, [&clicks] { ++clicks; });

  EXPECT_EQ(QAccessible::queryAccessibleInterface(&list)->role(), QAccessible::PageTabList);
  QAccessibleInterface* first = QAccessible::queryAccessibleInterface(general);
  QAccessibleInterface* second = QAccessible::queryAccessibleInterface(snippets);
  EXPECT_EQ(first->role(), QAccessible::PageTab);
  EXPECT_EQ(first->text(QAccessible::Name), "General");
  EXPECT_EQ(second->text(QAccessible::Name), "Snippets");
  EXPECT_TRUE(first->state().selected);
  EXPECT_FALSE(first->state().checked);
  EXPECT_FALSE(second->state().selected);

  // Pressed by a reader as by a click: the click's own handlers run, and only one tab is shown.
  ASSERT_NE(second->actionInterface(), nullptr);
  second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(second->state().selected);
  EXPECT_FALSE(first->state().selected);
  snippets->setEnabled(false);
  second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(clicks, 1);
}

TEST(AccessibleEvents, FocusSelectionAndStateOfHiddenWidgetsAreKeptBack) {
  QWidget window;
  auto* list = new QListView(&window);
  auto* button = new QToolButton(&window);
  QWidget hiddenWindow;
  auto* hiddenList = new QListView(&hiddenWindow);
  window.show();
  QAccessible::State checked;
  checked.checked = true;
  struct Row {
    const char* name;
    QWidget* widget;
    QAccessible::Event type;
    bool passes;
  } rows[] = {
      {"focus, shown", list, QAccessible::Focus, true},
      {"focus, hidden window", hiddenList, QAccessible::Focus, false},
      {"selection, hidden window", hiddenList, QAccessible::SelectionAdd, false},
      {"selection within, hidden window", hiddenList, QAccessible::SelectionWithin, false},
      {"selection, shown", list, QAccessible::Selection, true},
      {"name change, hidden window", hiddenList, QAccessible::NameChanged, true},
      {"shown, hidden window", hiddenList, QAccessible::ObjectShow, true},
  };
  for (const Row& row : rows) {
    QAccessibleEvent event(row.widget, row.type);
    EXPECT_EQ(AccessibleEvents::passesOn(&event), row.passes) << row.name;
  }
  QAccessibleStateChangeEvent shownState(button, checked);
  EXPECT_TRUE(AccessibleEvents::passesOn(&shownState));
  // A widget hidden itself in a shown window.
  button->hide();
  QAccessibleStateChangeEvent hiddenState(button, checked);
  EXPECT_FALSE(AccessibleEvents::passesOn(&hiddenState));
  // Not a widget: nothing to judge by.
  QObject plain;
  QAccessibleEvent other(&plain, QAccessible::Focus);
  EXPECT_TRUE(AccessibleEvents::passesOn(&other));
}

TEST(AccessibleRoles, AShownPopupIsFoundUnderTheButtonThatOpenedIt) {
  AccessibleRoles::install();
  QWidget window;
  auto* button = new QToolButton(&window);
  button->setAccessibleName(QStringLiteral("More options"));
  window.show();
  // A reader asked for the button before it opened anything.
  ASSERT_NE(QAccessible::queryAccessibleInterface(button), nullptr);
  const int ownChildren = 0;

  QWidget popup(nullptr, Qt::Popup);
  auto* row = new QPushButton(QStringLiteral("Sync Now"), &popup);
  Q_UNUSED(row);
  popup.show();
  AccessibleRoles::setPopup(button, &popup);
  QAccessibleInterface* anchor = QAccessible::queryAccessibleInterface(button);
  ASSERT_NE(anchor, nullptr);
  EXPECT_EQ(anchor->role(), QAccessible::PushButton);
  EXPECT_EQ(anchor->text(QAccessible::Name), "More options");
  EXPECT_TRUE(anchor->state().hasPopup);
  EXPECT_TRUE(anchor->state().expanded);
  ASSERT_EQ(anchor->childCount(), ownChildren + 1);
  QAccessibleInterface* menu = anchor->child(ownChildren);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->object(), &popup);
  EXPECT_EQ(menu->role(), QAccessible::PopupMenu);
  EXPECT_EQ(anchor->indexOfChild(menu), ownChildren);
  EXPECT_EQ(menu->childCount(), 1);

  // Closed, or gone: the button holds its own children alone, collapsed.
  popup.hide();
  EXPECT_EQ(anchor->childCount(), ownChildren);
  EXPECT_FALSE(anchor->state().expanded);
  popup.show();
  AccessibleRoles::setPopup(button, nullptr);
  EXPECT_EQ(anchor->childCount(), ownChildren);
  EXPECT_TRUE(anchor->state().hasPopup);
  EXPECT_TRUE(anchor->state().collapsed);
}

// A pop-up window of its own (no button holds it) is one of the program's windows for a reader
// while it is shown, the program its parent; a menu stays out, as Qt keeps it.
TEST(AccessibleRoles, AShownPopupOfItsOwnIsAmongTheProgramsWindows) {
  AccessibleRoles::install();
  QAccessibleInterface* program = QAccessible::queryAccessibleInterface(qApp);
  ASSERT_NE(program, nullptr);
  const auto windows = [program] {
    QList<QObject*> found;
    for (int i = 0; i < program->childCount(); ++i)
      if (QAccessibleInterface* child = program->child(i)) found << child->object();
    return found;
  };
  QWidget window;
  window.show();
  QWidget popup(nullptr, Qt::Popup);
  new QPushButton(QStringLiteral("Copy"), &popup);
  QMenu menu;
  menu.addAction(QStringLiteral("Translate"));
  EXPECT_FALSE(windows().contains(&popup));

  popup.show();
  menu.show();
  ASSERT_TRUE(windows().contains(&popup));
  EXPECT_TRUE(windows().contains(&window));
  EXPECT_FALSE(windows().contains(&menu));
  QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&popup);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->parent(), program);
  EXPECT_EQ(program->child(program->indexOfChild(shown)), shown);

  popup.hide();
  EXPECT_FALSE(windows().contains(&popup));
  EXPECT_EQ(program->indexOfChild(shown), -1);
}
