// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QVBoxLayout>
#include <QTest>
#include <QToolTip>
#include <QWidget>

#include "Support/TestEnvironment.h"
#include "Ui/Kit/AccessibleRoles.h"
#include "Ui/Kit/FastTooltip.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/PopoverHost.h"
#include "Ui/Kit/PopoverPlacement.h"

namespace {

using Edge = PopoverPlacement::ArrowEdge;
const QRect kScreen(0, 0, 1920, 1080);

}  // namespace

TEST(PopoverPlacement, SidesFlipsAndScreenEdges) {
  const QSize content(200, 100);
  struct Row {
    const char* name;
    QRect anchor;
    Edge preferred;
    Edge edge;
    QRect frame;
    int arrowOffset;
  };
  const Row rows[] = {
      {"below the anchor", QRect(900, 500, 40, 20), Edge::top, Edge::top,
       QRect(820, 520, 200, 110), 100},
      {"above the anchor", QRect(900, 500, 40, 20), Edge::bottom, Edge::bottom,
       QRect(820, 390, 200, 110), 100},
      {"right of the anchor", QRect(900, 500, 40, 20), Edge::leading, Edge::leading,
       QRect(940, 460, 210, 100), 50},
      {"left of the anchor", QRect(900, 500, 40, 20), Edge::trailing, Edge::trailing,
       QRect(690, 460, 210, 100), 50},
      // No room below at the bottom of the screen: above instead.
      {"flipped up", QRect(900, 1050, 40, 20), Edge::top, Edge::bottom,
       QRect(820, 940, 200, 110), 100},
      {"flipped right", QRect(10, 500, 40, 20), Edge::trailing, Edge::leading,
       QRect(50, 460, 210, 100), 50},
      // At the left edge the bubble stays on screen and the arrow moves to the anchor.
      {"left screen edge", QRect(0, 0, 30, 24), Edge::top, Edge::top, QRect(0, 24, 200, 110), 20},
      {"right screen edge", QRect(1900, 0, 20, 24), Edge::top, Edge::top,
       QRect(1720, 24, 200, 110), 180},
      {"bottom screen edge", QRect(1800, 1070, 20, 10), Edge::trailing, Edge::trailing,
       QRect(1590, 980, 210, 100), 80},
  };
  for (const Row& row : rows) {
    const PopoverPlacement p = PopoverPlacement::place(row.anchor, content, row.preferred, kScreen);
    EXPECT_EQ(p.edge, row.edge) << row.name;
    EXPECT_EQ(p.frame, row.frame) << row.name;
    EXPECT_EQ(p.arrowOffset, row.arrowOffset) << row.name;
  }
}

TEST(PopoverHost, ThePresentedFlagAndThePopoverFollowEachOther) {
  QWidget window;
  window.resize(300, 200);
  auto* anchor = new QWidget(&window);
  anchor->setGeometry(100, 20, 40, 20);
  window.show();
  int contentBuilt = 0;
  PopoverHost host(anchor, Edge::top, [&] {
    ++contentBuilt;
    auto* label = new QLabel(QStringLiteral("Tags"));
    label->setAccessibleName(QStringLiteral("Tags"));
    return label;
  }, nullptr);
  QList<bool> reported;
  QObject::connect(&host, &PopoverHost::presentedChanged, [&](bool p) { reported << p; });

  host.setPresented(true);
  ASSERT_TRUE(host.popover());
  EXPECT_FALSE(host.popover()->isVisible());  // shown on the next turn of the event loop
  TestEnvironment::processEvents();
  ASSERT_TRUE(host.popover()->isVisible());
  EXPECT_EQ(host.popover()->placement().edge, Edge::top);
  EXPECT_GE(host.popover()->geometry().top(), anchor->mapToGlobal(QPoint(0, anchor->height())).y());

  // While open, a new evaluation replaces the content.
  host.setPresented(true);
  EXPECT_EQ(contentBuilt, 2);

  // Closed by the user: the flag follows.
  host.popover()->close();
  EXPECT_FALSE(host.popover());
  EXPECT_FALSE(host.isPresented());
  EXPECT_EQ(reported, QList<bool>{false});

  // Closed by the view: no report back.
  host.setPresented(true);
  TestEnvironment::processEvents();
  host.setPresented(false);
  EXPECT_FALSE(host.popover());
  EXPECT_EQ(reported, QList<bool>{false});

  // An anchor that is not on screen: nothing shown, the popover stays until the flag goes off.
  anchor->hide();
  host.setPresented(true);
  TestEnvironment::processEvents();
  ASSERT_TRUE(host.popover());
  EXPECT_FALSE(host.popover()->isVisible());
  host.setPresented(false);
  EXPECT_FALSE(host.popover());
}

TEST(Popover, EscapeClosesTheMenuFlavour) {
  QWidget window;
  window.resize(200, 100);
  window.show();
  Popover popover(Popover::Flavour::menu, nullptr);
  popover.setContent(new QLabel(QStringLiteral("Menu")));
  ASSERT_TRUE(popover.showAt(&window, Edge::bottom));
  bool closed = false;
  QObject::connect(&popover, &Popover::closed, [&] { closed = true; });
  QTest::keyClick(&popover, Qt::Key_Escape);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(popover.isVisible());
  // The suggestions flavour never takes the focus.
  Popover suggestions(Popover::Flavour::suggestions, nullptr);
  EXPECT_TRUE(suggestions.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_TRUE(suggestions.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

// A shown popover follows its content: a submenu opening inside it makes it taller, at the same
// anchor, with the new rows inside the bubble and not cut off; closing it gives the room back.
TEST(Popover, FollowsTheSizeOfItsContentWhileShown) {
  QWidget window;
  window.setGeometry(200, 200, 300, 200);
  auto* anchor = new QWidget(&window);
  anchor->setGeometry(100, 20, 40, 20);
  window.show();
  auto* content = new QWidget;
  auto* layout = new QVBoxLayout(content);
  layout->addWidget(new QLabel(QStringLiteral("Window Position")));
  auto* submenu = new QWidget(content);
  auto* rows = new QVBoxLayout(submenu);
  for (const char* title : {"Left", "Right", "Top", "Bottom", "Floating"}) {
    auto* row = new QLabel(QString::fromLatin1(title), submenu);
    row->setMinimumHeight(24);
    rows->addWidget(row);
  }
  submenu->hide();
  layout->addWidget(submenu);
  Popover popover(Popover::Flavour::suggestions, nullptr);
  popover.setContent(content);
  ASSERT_TRUE(popover.showAt(anchor, Edge::top));
  const QRect closed = popover.geometry();

  submenu->show();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return popover.height() > closed.height() + 100; }))
      << popover.height();
  EXPECT_EQ(popover.geometry().top(), closed.top()) << "still hanging from its anchor";
  EXPECT_GE(content->height(), content->sizeHint().height());

  submenu->hide();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return popover.height() == closed.height(); }))
      << popover.height();
}

TEST(FastTooltip, ShowsOnEntryAsPlainTextAndOnlyOncePerWidget) {
  QWidget widget;
  widget.resize(100, 30);
  widget.show();
  FastTooltip::set(&widget, QStringLiteral("<b>bold</b> & more"));
  FastTooltip::set(&widget, QStringLiteral("<b>bold</b> & more"));
  EXPECT_EQ(widget.findChildren<FastTooltip*>().size(), 1);
  EXPECT_EQ(widget.toolTip(), "<p style='white-space:pre'>&lt;b&gt;bold&lt;/b&gt; &amp; more</p>");
  // A screen reader reads the text itself as the description, no markup around it.
  EXPECT_EQ(widget.accessibleDescription(), "<b>bold</b> & more");

  QEvent enter(QEvent::Enter);
  QCoreApplication::sendEvent(&widget, &enter);
  EXPECT_TRUE(QToolTip::isVisible()) << "at once, without Qt's delay";
  EXPECT_EQ(QToolTip::text(), widget.toolTip());

  // Without a text, entering shows nothing.
  FastTooltip::set(&widget, QString());
  ASSERT_TRUE(TestEnvironment::waitUntil([] { return !QToolTip::isVisible(); }));
  QCoreApplication::sendEvent(&widget, &enter);
  EXPECT_FALSE(QToolTip::isVisible());
  EXPECT_TRUE(widget.toolTip().isEmpty());
  EXPECT_TRUE(widget.accessibleDescription().isEmpty());
}

// The pop-up that takes the keyboard is a named dialog for readers; the suggestions stay as Qt
// offers them.
TEST(Popover, TheMenuFlavourIsANamedDialogForReaders) {
  AccessibleRoles::install();
  Popover menu(Popover::Flavour::menu, nullptr);
  auto* content = new QLabel(QStringLiteral("Hallo"));
  content->setAccessibleName(QStringLiteral("Translation"));
  menu.setContent(content);
  QAccessibleInterface* reading = QAccessible::queryAccessibleInterface(&menu);
  ASSERT_NE(reading, nullptr);
  EXPECT_EQ(reading->role(), QAccessible::Dialog);
  EXPECT_EQ(reading->text(QAccessible::Name).toStdString(), "Translation");
  Popover suggestions(Popover::Flavour::suggestions, nullptr);
  ASSERT_NE(QAccessible::queryAccessibleInterface(&suggestions), nullptr);
  EXPECT_NE(QAccessible::queryAccessibleInterface(&suggestions)->role(), QAccessible::Dialog);
}
