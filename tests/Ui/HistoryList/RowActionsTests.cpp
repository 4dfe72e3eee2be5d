// SPDX-License-Identifier: GPL-3.0-or-later
#include <QImage>
#include <QPainter>

#include "Items/AppNotifications.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryRevealGate.h"
#include "Ui/HistoryList/RowActions.h"
#include "Ui/HistoryList/SourceAppPlaceholderIcon.h"

using RowActionsTest = HistoryTest;

// With nothing stored, the flags equal a default-constructed set. Only a real Bool false turns one
// off: the string "no" is ignored, and a key that was never written stays on.
TEST_F(RowActionsTest, ContextMenuFlagsAreOnUnlessStoredOff) {
  EXPECT_EQ(ContextMenuFlags::read(*defaults), ContextMenuFlags{});
  defaults->set(QStringLiteral("showShottrInContextMenu"), false);
  defaults->set(QStringLiteral("showCleanShotPin"), QStringLiteral("no"));  // not a Bool: on
  const ContextMenuFlags flags = ContextMenuFlags::read(*defaults);
  EXPECT_FALSE(flags.showShottrInContextMenu);
  EXPECT_TRUE(flags.showCleanShotPin);
  EXPECT_TRUE(flags.showCopyFilePathInContextMenu);
}

TEST_F(RowActionsTest, ClicksHoversAndTheAnalysisGoToTheOwner) {
  QStringList calls;
  const ClipboardItemPtr item = text("hello", 10);
  RowActions actions;
  actions.onItemTap = [&](const ClipboardItemPtr&, Qt::KeyboardModifiers modifiers) {
    calls << (modifiers & Qt::ControlModifier ? "tap with ctrl" : "tap");
  };
  actions.copyItemToPasteboard = [&](const ClipboardItemPtr&) { calls << "copy"; };
  actions.presentAnalysis = [&](const QString& text, const QUuid& id) {
    calls << "analyze " + text;
    EXPECT_EQ(id, item->id());
  };
  int pasteRequests = 0;
  QObject context;
  NotificationCenter::defaultCenter().addObserver(AppNotifications::triggerPasteAfterCopy(), &context,
                                                  [&](const Notification&) { ++pasteRequests; });

  RowActionRouting::singleTap(actions, item, Qt::NoModifier);
  RowActionRouting::singleTap(actions, item, Qt::ControlModifier);
  RowActionRouting::selectTap(actions, item);  // no selection callback: nothing
  // A double click set to paste copies at once and posts the paste request 50 ms later: none at
  // 49, one at 50, and still one a second afterwards.
  RowActionRouting::doubleTap(QStringLiteral("paste"), actions, item, &context);
  EXPECT_EQ(pasteRequests, 0);
  clock.advance(49);
  EXPECT_EQ(pasteRequests, 0);
  clock.advance(1);
  EXPECT_EQ(pasteRequests, 1);
  clock.advance(1000);
  EXPECT_EQ(pasteRequests, 1);
  RowActionRouting::doubleTap(QStringLiteral("copy"), actions, item, &context);
  // An unknown action does nothing, so of the two "copy" entries expected below one comes from the
  // paste and one from the copy.
  RowActionRouting::doubleTap(QStringLiteral("sideways"), actions, item, &context);
  EXPECT_EQ(calls, (QStringList{"tap", "tap with ctrl", "copy", "copy"}));

  // Hover reports the item, then none; nothing while scrolling or without a callback.
  QList<ClipboardItemPtr> hovered;
  // The third argument says whether the pointer is over the row, the last whether the list is
  // scrolling. This call runs before a callback is set and must simply do nothing.
  RowActionRouting::hover(actions, item, true, false);
  actions.onItemHover = [&](const ClipboardItemPtr& i) { hovered << i; };
  RowActionRouting::hover(actions, item, true, true);
  RowActionRouting::hover(actions, item, true, false);
  RowActionRouting::hover(actions, item, false, false);
  EXPECT_EQ(hovered, (QList<ClipboardItemPtr>{item, nullptr}));

  // The analysis needs both settings and text.
  EnhancedClipboardCardSettings settings;
  calls.clear();
  // Of the two calls only this one gets through, as the button is on by default; the next is
  // stopped by the setting. The image item is refused for having no text, even with the button on.
  RowActionRouting::analyze(settings, item, actions);
  settings.showLanguageModelButton = false;
  RowActionRouting::analyze(settings, item, actions);
  settings.showLanguageModelButton = true;
  EXPECT_FALSE(RowActionRouting::offersAnalysis(
      settings, *ClipboardItem::initWithImage({}, QImage(2, 2, QImage::Format_ARGB32))));
  EXPECT_EQ(calls, QStringList{"analyze hello"});
}

// A card's analysis button hands a concealed item's text on only once the reveal gate grants it
// (it used to send it straight to the analysis).
TEST_F(RowActionsTest, TheAnalysisOfAConcealedItemAsksTheRevealGate) {
  ClipboardItem::Basics basics;
  basics.date = Clock::shared().now();
  basics.isConcealed = true;
  const ClipboardItemPtr secret = ClipboardItem::initWithText(basics, QStringLiteral("s3cret"));
  QStringList presented;
  RowActions actions;
  actions.presentAnalysis = [&](const QString& text, const QUuid& id) {
    presented << text;
    EXPECT_EQ(id, secret->id());
  };
  const EnhancedClipboardCardSettings settings;
  RowActionRouting::analyze(settings, secret, actions);  // no gate: never
  MemoryRevealGate gate;
  // The gate is registered by plain pointer and lives on this stack frame, so it is unregistered
  // again before the test ends.
  RevealGate::setShared(&gate);
  gate.grants = false;
  RowActionRouting::analyze(settings, secret, actions);
  EXPECT_TRUE(presented.isEmpty());
  gate.grants = true;
  RowActionRouting::analyze(settings, secret, actions);
  RevealGate::setShared(nullptr);
  EXPECT_EQ(presented, QStringList{QStringLiteral("s3cret")});
  // The call made before the gate was registered left no request, so the two are the refused one
  // and the granted one. ASSERT guards the indexing that follows.
  ASSERT_EQ(gate.requests.size(), 2);
  EXPECT_EQ(gate.requests[0].purpose, QStringLiteral("analyze"));
}

TEST_F(RowActionsTest, TitleBarOperationsReachTheHistory) {
  ClipboardManager& history = makeManager();
  const ClipboardItemPtr a = text("a", 10), b = text("b", 20);
  history.setClipboardItems({a, b});
  // Looks the item up by id in the history's present list, so the checks read what the history
  // holds now and not the pointers made above. It returns null once the item is gone.
  auto current = [&](const ClipboardItemPtr& item) {
    for (const ClipboardItemPtr& i : history.clipboardItems())
      if (i->id() == item->id()) return i;
    return ClipboardItemPtr();
  };
  RowActionRouting::togglePin(history, *a);
  EXPECT_TRUE(current(a)->isPinned());
  RowActionRouting::updateTag(history, b, QStringLiteral("work"));
  EXPECT_EQ(current(b)->customTag(), QStringLiteral("work"));
  // Passing nullopt removes the tag.
  RowActionRouting::updateTag(history, current(b), std::nullopt);
  EXPECT_FALSE(current(b)->customTag());
  RowActionRouting::deleteItem(history, *b);
  settle();
  EXPECT_EQ(history.clipboardItems().size(), 1);
}

// At side 40 the values are proportions: 0.22 for the corner, 0.04 for the border and 0.46 for the
// symbol. At side 10 the first two would give 2.2 and 0.4, so the minimums of 4 and 1 apply.
TEST(SourceAppPlaceholderIconTest, ScalesWithItsSide) {
  const auto small = SourceAppPlaceholderIcon::metrics(10);
  EXPECT_EQ(small.cornerRadius, 4);
  EXPECT_EQ(small.borderWidth, 1);
  const auto large = SourceAppPlaceholderIcon::metrics(40);
  EXPECT_NEAR(large.cornerRadius, 8.8, 1e-9);
  EXPECT_NEAR(large.borderWidth, 1.6, 1e-9);
  EXPECT_NEAR(large.symbolSize, 18.4, 1e-9);
  QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
  // A new QImage has undefined contents, and the corner check below relies on pixels that start
  // transparent.
  image.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the image's pixels are read.
    QPainter painter(&image);
    SourceAppPlaceholderIcon::paint(painter, QRectF(0, 0, 48, 48), 40, QStringLiteral("questionmark"));
  }
  // The violet tile fills its middle and leaves the corners outside it empty.
  EXPECT_GT(qAlpha(image.pixel(10, 24)), 200);
  EXPECT_GT(qBlue(image.pixel(10, 24)), qGreen(image.pixel(10, 24)));
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}
