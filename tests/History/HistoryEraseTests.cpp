// SPDX-License-Identifier: GPL-3.0-or-later
// The erase built on its own: a stand-in save queue over a real store file, no history manager.
#include <QSet>
#include <atomic>
#include <memory>

#include "History/HistoryErase.h"
#include "Store/StoreConnection.h"
#include "Store/StoredClipboardItem.h"
#include "Store/StoredLinkPreview.h"
#include "Support/HistoryStandIns.h"
#include "Support/StoreTestSupport.h"

namespace {

class HistoryEraseTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    services.removeLinkPreviewImage = [this](const QString& link) { removedImages.append(link); };
  }

  HistoryErase& makeErase() {
    saves = std::make_unique<ClosedSaveQueue>(*stack);
    erase = std::make_unique<HistoryErase>(*saves, changes, services, terminating);
    return *erase;
  }

  static StoredLinkPreview preview(const QString& url, qint64 ageSeconds) {
    StoredLinkPreview row;
    row.canonicalURL = url;
    row.originalURL = url;
    row.title = QStringLiteral("A page");
    row.fetchedAt = QDateTime::currentDateTimeUtc().addSecs(-ageSeconds);
    return row;
  }

  QStringList storedPreviewURLs() {
    QStringList urls;
    for (const StoredLinkPreview& row : stack->mainConnection().fetch<StoredLinkPreview>())
      urls.append(row.canonicalURL.value_or(QString()));
    urls.sort();
    return urls;
  }

  HistoryServices services;
  QStringList removedImages;
  ErasedItems changes;
  std::atomic<bool> terminating{false};
  std::unique_ptr<ClosedSaveQueue> saves;
  std::unique_ptr<HistoryErase> erase;
};

}  // namespace

// Without a running save queue nothing can be deleted: a caller that waits is told at once that
// the rows stay (so that it puts the items back), unless there was nothing to delete. The texts
// of the items are forgotten either way.
TEST_F(HistoryEraseTest, WithoutTheSaveQueueAnEraseIsAnsweredAtOnce) {
  ASSERT_TRUE(loadStack());
  HistoryErase& eraser = makeErase();
  const ClipboardItemPtr first = ClipboardItem::initWithText({}, QStringLiteral("first"));
  const ClipboardItemPtr second = ClipboardItem::initWithText({}, QStringLiteral("second"));
  struct Case {
    const char* name;
    ClipboardItemList items;
    HistoryErase::Kind kind;
    HistoryErase::Result expected;
  };
  const std::vector<Case> cases = {
      {"deletion", {first, second}, HistoryErase::Kind::deletion, HistoryErase::Result::kept},
      {"replaced", {first}, HistoryErase::Kind::replaced, HistoryErase::Result::kept},
      {"nothing to delete", {}, HistoryErase::Kind::deletion, HistoryErase::Result::stored},
      // A clear also sweeps the link previews no item names: there is a deletion to refuse.
      {"clear of nothing", {}, HistoryErase::Kind::clear, HistoryErase::Result::kept},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    changes.erased.clear();
    std::optional<HistoryErase::Result> answer;
    eraser.eraseItems(c.items, c.kind, [&](HistoryErase::Result result) { answer = result; });
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.expected);
    QSet<const ClipboardItem*> expectedGone;
    for (const ClipboardItemPtr& item : c.items) expectedGone.insert(item.get());
    EXPECT_EQ(changes.erased, expectedGone);
  }
  EXPECT_TRUE(saves->saved.isEmpty());
}

TEST_F(HistoryEraseTest, StaleLinkPreviewsGoWithTheirImages) {
  ASSERT_TRUE(loadStack());
  HistoryErase& eraser = makeErase();
  constexpr qint64 kDay = 86400;
  StoreConnection& view = stack->mainConnection();
  view.insert(preview(QStringLiteral("https://old.example/"), 91 * kDay));
  view.insert(preview(QStringLiteral("https://recent.example/"), kDay));
  ASSERT_TRUE(view.save());

  eraser.cleanupStaleLinkPreviewsInBackground();
  ASSERT_TRUE(TestEnvironment::waitUntil(
      [&] { return removedImages == QStringList{QStringLiteral("https://old.example/")}; }));
  EXPECT_EQ(storedPreviewURLs(), QStringList{QStringLiteral("https://recent.example/")});
}

// The preview of a concealed item's link leaves the store once no item that is not concealed
// names that link; another item showing it keeps it.
TEST_F(HistoryEraseTest, AConcealedItemsPreviewGoesUnlessAnotherItemShowsIt) {
  ASSERT_TRUE(loadStack());
  HistoryErase& eraser = makeErase();
  const QString alone = QStringLiteral("https://alone.example/");
  const QString shared = QStringLiteral("https://shared.example/");
  StoreConnection& view = stack->mainConnection();
  view.insert(preview(alone, 0));
  view.insert(preview(shared, 0));
  StoredClipboardItem concealed = textItem(QStringLiteral("concealed"));
  concealed.isConcealed = true;
  concealed.linkPreviewCanonicalURL = alone;
  view.insert(concealed);
  StoredClipboardItem shown = textItem(QStringLiteral("shown"));
  shown.linkPreviewCanonicalURL = shared;
  view.insert(shown);
  ASSERT_TRUE(view.save());

  // The kept one first: the removal that follows it on the store's queue is what is waited for.
  eraser.removeLinkPreviewOfConcealedItem(shared, *concealed.id);
  eraser.removeLinkPreviewOfConcealedItem(alone, *concealed.id);
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !removedImages.isEmpty(); }));
  EXPECT_EQ(removedImages, QStringList{alone});
  EXPECT_EQ(storedPreviewURLs(), QStringList{shared});
}
