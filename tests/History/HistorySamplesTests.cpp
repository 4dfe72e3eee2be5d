// SPDX-License-Identifier: GPL-3.0-or-later
// The sample items built on their own: a stand-in history list, add path and limits, and the
// real erase over a save queue that is not running.
#include <QSet>
#include <QStringList>
#include <atomic>
#include <memory>

#include "History/HistoryErase.h"
#include "History/HistoryItemIntake.h"
#include "History/HistorySamples.h"
#include "Support/HistoryStandIns.h"
#include "Support/StoreTestSupport.h"

namespace {

// Adds an item in front of the list, as a copy goes; the previews asked for are kept.
class IntakeStandIn : public HistoryItemIntake {
 public:
  explicit IntakeStandIn(ItemListStandIn& list) : m_list(list) {}
  void addClipboardItem(const ClipboardItemPtr& item) override {
    ClipboardItemList items = m_list.items;
    items.prepend(item);
    m_list.setClipboardItems(items, QStringLiteral("add"));
  }
  void fetchLinkPreviewIfNeeded(const ClipboardItemPtr& item) override {
    previews.append(item->content().value_or(QString()));
  }
  QStringList previews;

 private:
  ItemListStandIn& m_list;
};

class HistorySamplesTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    saves = std::make_unique<ClosedSaveQueue>(makeStack());
    erase = std::make_unique<HistoryErase>(*saves, changes, services, terminating);
  }

  static ClipboardItemPtr text(const QString& content, bool pinned = false) {
    ClipboardItemPtr item = ClipboardItem::initWithText({}, content);
    item->setIsPinned(pinned);
    return item;
  }

  HistorySamples::Destination destination() { return {list, intake, display, limits, *erase}; }

  ItemListStandIn list;
  IntakeStandIn intake{list};
  DisplayStandIn display{list};
  LimitsStandIn limits;
  ErasedItems changes;
  HistoryServices services;
  std::atomic<bool> terminating{false};
  std::unique_ptr<ClosedSaveQueue> saves;
  std::unique_ptr<HistoryErase> erase;
};

}  // namespace

// Loading the samples again takes the earlier ones out of the list and erases them; the user's
// own items stay behind the new samples, which come newest first as copies, with room made for
// them and the previews of their two links asked for.
TEST_F(HistorySamplesTest, ALoadAgainReplacesTheEarlierSamplesOnly) {
  const QString webLink = QStringLiteral("https://www.gnu.org/software/");
  const QString mapLink = QStringLiteral("https://www.openstreetmap.org/#map=17/48.85837/2.29448");
  const ClipboardItemPtr own = text(QStringLiteral("my own note"));
  const ClipboardItemPtr earlierLink = text(webLink);
  const ClipboardItemPtr earlierCommand = text(QStringLiteral("git status -s"));
  list.items = {earlierLink, own, earlierCommand};
  limits.count = 5;

  HistorySamples::load(destination(), true);

  EXPECT_EQ(changes.erased,
            (QSet<const ClipboardItem*>{earlierLink.get(), earlierCommand.get()}));
  // The nine samples (the sound and the picture among them), then the item that was there.
  ASSERT_EQ(list.items.size(), 10);
  EXPECT_EQ(list.items.last(), own);
  EXPECT_EQ(list.texts().first(), webLink);
  EXPECT_FALSE(list.items.contains(earlierLink));
  EXPECT_FALSE(list.items.contains(earlierCommand));
  qsizetype images = 0, files = 0;
  for (const ClipboardItemPtr& item : std::as_const(list.items)) {
    images += item->hasOriginalImageData() || item->isImage();
    files += item->filename().has_value();
  }
  EXPECT_EQ(images, 1);
  EXPECT_EQ(files, 1);
  // One item was left when the samples came: the limit made room for eleven more.
  EXPECT_EQ(limits.count, 12);
  EXPECT_EQ(intake.previews, (QStringList{webLink, mapLink}));

  // Without `force` nothing is taken out, and a limit with room stays.
  changes.erased.clear();
  limits.count = 100;
  limits.countChanges = 0;
  HistorySamples::load(destination(), false);
  EXPECT_TRUE(changes.erased.isEmpty());
  EXPECT_EQ(list.items.size(), 19);
  EXPECT_EQ(limits.countChanges, 0);
}

// The item the program's own tests ask for is on top once however often it is asked for, behind
// the pinned items.
TEST_F(HistorySamplesTest, TheTestTextItemIsThereOnce) {
  const ClipboardItemPtr pinned = text(QStringLiteral("pinned"), true);
  const ClipboardItemPtr other = text(QStringLiteral("other"));
  list.items = {pinned, other};
  HistorySamples::seedTestTextItem(list);
  HistorySamples::seedTestTextItem(list);
  EXPECT_EQ(list.texts(), (QStringList{QStringLiteral("pinned"),
                                       QStringLiteral("UITest clickable text item"),
                                       QStringLiteral("other")}));
}
