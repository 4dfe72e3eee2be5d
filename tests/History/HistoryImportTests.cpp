// SPDX-License-Identifier: GPL-3.0-or-later
// Rows an import wrote, read back from a real store file and taken into a history list of the
// test's own: no history manager.
#include <QDateTime>
#include <QStringList>

#include "Base/Settings.h"
#include "History/HistoryImport.h"
#include "Store/StoreConnection.h"
#include "Store/StoredClipboardItem.h"
#include "Support/HistoryStandIns.h"
#include "Support/StoreTestSupport.h"

namespace {

QStringList textsOf(const ClipboardItemList& items) {
  QStringList texts;
  for (const ClipboardItemPtr& item : items) texts.append(item->content().value_or(QString()));
  return texts;
}

ClipboardItemPtr heldItem(const QString& text, qint64 secondsAgo, bool pinned = false,
                          const QUuid& id = QUuid::createUuid()) {
  ClipboardItem::Basics basics;
  basics.id = id;
  basics.date = QDateTime::currentDateTimeUtc().addSecs(-secondsAgo);
  basics.isPinned = pinned;
  return ClipboardItem::initWithText(basics, text);
}

class HistoryImportTest : public StoreTest {};

}  // namespace

// The rows come back in the history's order, without those marked deleted or never written;
// taken in, each replaces the held item of its identifier and the others join by date (pinned
// items ahead while the setting says so), in one publication.
TEST_F(HistoryImportTest, ImportedRowsReplaceTheirItemsAndJoinInHistoryOrder) {
  ASSERT_TRUE(loadStack());
  StoredClipboardItem older = textItem(QStringLiteral("imported older"), 300);
  StoredClipboardItem newer = textItem(QStringLiteral("imported newer"), 10);
  StoredClipboardItem deleted = textItem(QStringLiteral("imported deleted"), 20);
  deleted.isLocallyDeleted = true;
  StoredClipboardItem replacing = textItem(QStringLiteral("stored version"), 200);
  StoreConnection& view = stack->mainConnection();
  for (const StoredClipboardItem& row : {older, newer, deleted, replacing}) view.insert(row);
  ASSERT_TRUE(view.save());

  const std::shared_ptr<StoredHistoryItems> built = HistoryImport::buildStoredItems(
      {*older.id, *newer.id, *deleted.id, *replacing.id, QUuid::createUuid()}, view);
  ASSERT_TRUE(built);
  EXPECT_EQ(textsOf(built->items), (QStringList{QStringLiteral("imported newer"),
                                                QStringLiteral("stored version"),
                                                QStringLiteral("imported older")}));
  EXPECT_EQ(built->ids, (QSet<QUuid>{*older.id, *newer.id, *replacing.id}));
  ASSERT_EQ(built->times.size(), size_t(3));
  EXPECT_EQ(built->times.front(), built->items.first()->date().toMSecsSinceEpoch());

  struct Case {
    bool pinnedFirst;
    QStringList expected;
  };
  const std::vector<Case> cases = {
      {true,
       {QStringLiteral("held pinned"), QStringLiteral("held newest"),
        QStringLiteral("imported newer"), QStringLiteral("held middle"),
        QStringLiteral("stored version"), QStringLiteral("imported older")}},
      {false,
       {QStringLiteral("held newest"), QStringLiteral("imported newer"),
        QStringLiteral("held middle"), QStringLiteral("stored version"),
        QStringLiteral("imported older"), QStringLiteral("held pinned")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pinnedFirst ? "pinned first" : "by date alone");
    Settings::pinnedItemsToTop.set(c.pinnedFirst);
    ItemListStandIn history;
    ClipboardItemList held = {heldItem(QStringLiteral("held newest"), 5),
                              heldItem(QStringLiteral("held middle"), 100),
                              heldItem(QStringLiteral("held version"), 200, false, *replacing.id),
                              heldItem(QStringLiteral("held pinned"), 900, true)};
    if (c.pinnedFirst) held.move(3, 0);
    history.items = held;
    HistoryImport::adopt(history, built);
    EXPECT_EQ(textsOf(history.items), c.expected);
    EXPECT_EQ(history.reasons, QStringList{QStringLiteral("import")});
  }

  // Nothing built: the list is left as it is, and not published.
  ItemListStandIn untouched;
  HistoryImport::adopt(untouched, std::make_shared<StoredHistoryItems>());
  HistoryImport::adopt(untouched, nullptr);
  EXPECT_TRUE(untouched.reasons.isEmpty());
}
