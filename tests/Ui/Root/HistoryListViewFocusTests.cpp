// SPDX-License-Identifier: GPL-3.0-or-later
// The history list and the keyboard: it never holds it without a current row while it has rows,
// so a screen reader always has an item to name.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "Ui/Root/HistoryListView.h"

TEST(HistoryListView, TakesTheKeyboardOnlyWithACurrentRow) {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* search = new QPushButton(QStringLiteral("Search"), &window);
  auto* list = new HistoryListView(&window);
  QStringListModel rows;
  list->setModel(&rows);
  layout->addWidget(search);
  layout->addWidget(list);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  // Empty, the list has nothing to make current; the first row to come becomes current.
  list->setFocus(Qt::MouseFocusReason);
  ASSERT_TRUE(list->hasFocus());
  EXPECT_FALSE(list->currentIndex().isValid());
  rows.setStringList({QStringLiteral("one"), QStringLiteral("two")});
  EXPECT_EQ(list->currentIndex().row(), 0);

  // A click gives the list the keyboard without a current row in a plain list; not here.
  search->setFocus();
  list->setRowHidden(0, true);
  list->setCurrentIndex(QModelIndex());
  list->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(list->currentIndex().row(), 1) << "the first row shown";

  // Rows replaced while the list has the keyboard.
  list->setRowHidden(0, false);
  rows.setStringList({QStringLiteral("three")});
  EXPECT_EQ(list->currentIndex().row(), 0);
}
