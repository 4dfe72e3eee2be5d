// SPDX-License-Identifier: GPL-3.0-or-later
// Every way an item leaves the history goes through the one erase: over a real store file, what
// the user erased is in no file of the program's folder afterwards.
#include <QDir>
#include <QDirIterator>
#include <functional>

#include "Base/TemporaryFileArea.h"
#include "History/HistoryEditing.h"
#include "History/HistoryErase.h"
#include "Store/StoreContext.h"
#include "Support/ClipboardManagerTestSupport.h"

namespace {

struct EraseKind {
  const char* name;
  // Takes `gone` out of the history the way a user does it; `kept` (pinned) stays.
  std::function<void(ClipboardManager&, const ClipboardItemPtr& gone)> erase;
};

const std::vector<EraseKind>& eraseKinds() {
  static const std::vector<EraseKind> kinds = {
      {"delete", [](ClipboardManager& history, const ClipboardItemPtr& gone) {
         history.editing().deleteItem(gone->id());
       }},
      {"clear", [](ClipboardManager& history, const ClipboardItemPtr&) {
         history.clearHistory(false, std::nullopt);
       }},
      {"trim", [](ClipboardManager& history, const ClipboardItemPtr&) {
         // The pinned item stays; the unpinned one is past a limit of one.
         history.setMaxItems(1);
         history.trimHistory();
       }},
      // Deleted first; the trash is emptied once showing it there fetched the preview again.
      {"trash", [](ClipboardManager& history, const ClipboardItemPtr&) {
         history.editing().emptyUndoStack();
       }},
  };
  return kinds;
}

class EraseTest : public HistoryTest, public ::testing::WithParamInterface<size_t> {
 protected:
  static StoredLinkPreview preview(const QString& url, const QString& title) {
    StoredLinkPreview row;
    row.canonicalURL = url;
    row.originalURL = url;
    row.title = title;
    row.fetchedAt = QDateTime::currentDateTimeUtc();
    return row;
  }

  // Every file of the program's data folder (the store, its log, the recovery file...) that
  // holds `marker`.
  static QStringList filesHolding(const QByteArray& marker) {
    QStringList holding;
    QDirIterator files(productFolder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString path = files.next();
      if (fileBytes(path).contains(marker)) holding.append(QFileInfo(path).fileName());
    }
    return holding;
  }

  qint64 logSize() const {
    return QFileInfo(stack->currentStoreURL().value_or(QString()) + QStringLiteral("-wal")).size();
  }
};

}  // namespace

TEST_P(EraseTest, TheItemItsLinkAndItsPreviewAreInNoFileAfterwards) {
  const EraseKind& kind = eraseKinds().at(GetParam());
  ASSERT_TRUE(loadStack());
  ClipboardManager& history = makeManager();
  QStringList removedImages;
  history.services().removeLinkPreviewImage = [&](const QString& key) {
    removedImages.append(key);
  };
  std::optional<QStringList> keptImages;
  history.services().keepOnlyLinkPreviewImages = [&](const QStringList& keys) { keptImages = keys; };
  const QString goneLink = QStringLiteral("https://erased.example/path?token=ERASED-TOKEN-") +
                           QString::fromLatin1(kind.name);
  const QString keptLink = QStringLiteral("https://kept.example/page");
  ClipboardItemPtr gone = text(goneLink, 10);
  gone->setLinkPreviewCanonicalURL(goneLink);
  ClipboardItemPtr kept = text(keptLink, 20, true);
  kept->setLinkPreviewCanonicalURL(keptLink);
  history.addClipboardItem(kept);
  history.addClipboardItem(gone);
  StoreContext& view = stack->viewContext();
  view.insert(preview(goneLink, QStringLiteral("ERASED-TITLE")));
  view.insert(preview(keptLink, QStringLiteral("KEPT-TITLE")));
  ASSERT_TRUE(view.save());
  settle();
  ASSERT_TRUE(storedRow(gone->id()));
  const QByteArray token = goneLink.mid(goneLink.indexOf(QLatin1String("ERASED-TOKEN"))).toUtf8();
  ASSERT_FALSE(filesHolding(token).isEmpty());

  if (std::string(kind.name) == "trash") {
    // Shown in the trash, the item's link had its preview fetched again.
    history.editing().deleteItem(gone->id());
    settle();
    view.insert(preview(goneLink, QStringLiteral("ERASED-TITLE")));
    ASSERT_TRUE(view.save());
    ASSERT_TRUE(view.linkPreview(goneLink));
  }
  kind.erase(history, gone);
  settle();

  EXPECT_FALSE(storedRow(gone->id()));
  EXPECT_FALSE(view.linkPreview(goneLink));
  EXPECT_TRUE(view.linkPreview(keptLink)) << "a link another item names keeps its preview";
  EXPECT_TRUE(storedRow(kept->id()));
  EXPECT_TRUE(removedImages.contains(goneLink));
  EXPECT_FALSE(removedImages.contains(keptLink));
  // A clear keeps the images of the previews left, and only those.
  if (std::string(kind.name) == "clear") {
    ASSERT_TRUE(keptImages.has_value());
    EXPECT_TRUE(keptImages->contains(keptLink));
    EXPECT_FALSE(keptImages->contains(goneLink));
  } else {
    EXPECT_FALSE(keptImages.has_value());
  }
  // The log is cut to nothing a moment later; nothing of the item is left in any file.
  EXPECT_TRUE(TestEnvironment::waitUntil([&] { return logSize() == 0; }));
  EXPECT_EQ(filesHolding(token), QStringList());
  EXPECT_EQ(filesHolding("ERASED-TITLE"), QStringList());
  EXPECT_FALSE(filesHolding("KEPT-TITLE").isEmpty());
}

INSTANTIATE_TEST_SUITE_P(EveryErase, EraseTest, ::testing::Range<size_t>(0, 4),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(eraseKinds().at(info.param).name);
                         });

TEST_F(HistoryTest, TheCopiesADeletedItemWasHandedOverAsGoWithItAndOthersStay) {
  ClipboardManager& history = makeManager();
  ClipboardItemPtr gone = text(QStringLiteral("handed over and deleted"), 10);
  ClipboardItemPtr kept = text(QStringLiteral("handed over and kept"), 20);
  history.addClipboardItem(kept);
  history.addClipboardItem(gone);
  settle();
  using Purpose = TemporaryFileArea::Purpose;
  const auto dragged = TemporaryFileArea::writeNewFile(Purpose::dragDrop, QStringLiteral("txt"),
                                                       gone->content()->toUtf8());
  const auto keptFile = TemporaryFileArea::writeNewFile(Purpose::dragDrop, QStringLiteral("txt"),
                                                        kept->content()->toUtf8());
  ASSERT_TRUE(dragged && keptFile);
  // A repeat of the kept item that another copy replaced leaves the kept item's files alone.
  history.erase().eraseItems({text(QStringLiteral("handed over and kept"), 30)},
                             HistoryErase::Kind::replaced);
  settle();
  EXPECT_TRUE(QFileInfo::exists(*keptFile));
  history.editing().deleteItem(gone->id());
  settle();
  EXPECT_FALSE(QFileInfo::exists(*dragged));
  EXPECT_TRUE(QFileInfo::exists(*keptFile));
  // Emptying the trash finds nothing more to remove, and the clear takes every such file.
  history.editing().emptyUndoStack();
  EXPECT_TRUE(QFileInfo::exists(*keptFile));
  history.clearHistory(true, std::nullopt);
  settle();
  EXPECT_FALSE(QFileInfo::exists(*keptFile));
}

TEST_F(HistoryTest, AnItemWaitingInTheRecoveryFileDoesNotComeBackAfterItsDeletion) {
  ClipboardManager& history = makeManager();
  // Every write of this text fails: after its last attempt the row waits in the recovery file.
  ASSERT_TRUE(execOnStore(QStringLiteral(
      "CREATE TRIGGER poison_insert BEFORE INSERT ON ClipboardItem WHEN NEW.content = "
      "'unwritable-erased' BEGIN SELECT RAISE(ABORT, 'poisoned row'); END;")));
  ClipboardItemPtr stuck = text(QStringLiteral("unwritable-erased"), 5);
  const StoredClipboardItem waiting = row(QStringLiteral("unwritable-kept"), 6);
  QList<QUuid> givenUp;
  QObject::connect(&history, &ClipboardManager::saveFailed,
                   [&](const QList<QUuid>& ids, const QString&) { givenUp += ids; });
  history.addClipboardItem(stuck);
  settle();
  ASSERT_TRUE(TestEnvironment::waitUntil([&] { return !givenUp.isEmpty(); }));
  // Another row kept there for the next launch stays.
  ASSERT_EQ(stack->keepInRecoveryFile({waiting}), 1);
  ASSERT_TRUE(fileBytes(stack->recoveryFilePath()).contains("unwritable-erased"));

  history.editing().deleteItem(stuck->id());
  settle();
  EXPECT_FALSE(fileBytes(stack->recoveryFilePath()).contains("unwritable-erased"));
  EXPECT_TRUE(fileBytes(stack->recoveryFilePath()).contains("unwritable-kept"));
  ClipboardItem::Basics basics;
  basics.id = *waiting.id;
  history.erase().eraseItems({ClipboardItem::initWithText(basics, *waiting.content)});
  settle();
  EXPECT_FALSE(QFileInfo::exists(stack->recoveryFilePath()));
}
