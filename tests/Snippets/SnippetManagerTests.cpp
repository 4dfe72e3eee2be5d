// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

#include "Base/SqliteDatabase.h"
#include "Platform/PasteboardType.h"
#include "Snippets/SnippetManager.h"
#include "Snippets/SnippetRecords.h"
#include "Snippets/SnippetStoreMapping.h"
#include "Store/StoredValueCoding.h"
#include "Store/ConcealedContentCipher.h"
#include "Support/Fakes/GatedSecretStore.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/StoreTestSupport.h"

namespace PT = PasteboardType;

namespace {

// Runs SnippetManager on a store loaded for each test, with an in-memory clock and pasteboard in
// place of the shared ones. A test calls start() to make the manager, and restart() to build a new
// one on the same store and see what was really saved. Store failures are brought about in the
// database itself, with triggers or a renamed table. A second fixture holds back the content key,
// to cover private snippets before and after it arrives. Dates count from kStart, where the fake
// clock begins, so they can be compared exactly.
const QDateTime kStart(QDate(2025, 3, 1), QTime(10, 0), Qt::UTC);

// The manager is given the stack and the defaults by reference, so it has to be gone before the
// base class takes them down.
class SnippetManagerTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    // Both fakes are in place before the store loads and before start() makes a manager.
    clockScope.emplace(installShared(&Clock::setShared, static_cast<Clock*>(&clock)));
    pasteboardScope.emplace(
        installShared(&Pasteboard::setGeneral, static_cast<Pasteboard*>(&pasteboard)));
    beforeStoreLoads();
    ASSERT_TRUE(loadStack());
  }
  // The manager goes first because it uses everything else. The clock is restored last, so the
  // base class still tears down under the fake one.
  void TearDown() override {
    manager.reset();
    pasteboardScope.reset();
    StoreTest::TearDown();
    clockScope.reset();
  }

  // Runs with the fakes installed but before the store loads, for fixtures that must change the
  // surroundings of the load.
  virtual void beforeStoreLoads() {}

  // The reference stays valid until the manager is reset, which restart() and TearDown() do.
  SnippetManager& start() {
    manager = std::make_unique<SnippetManager>(*stack, *defaults);
    return *manager;
  }
  // A second start of the program on the same store.
  SnippetManager& restart() {
    // Resetting first keeps two managers from living on the store at once, since a plain
    // assignment would build the new one before destroying the old. References from an earlier
    // start() dangle from here on.
    manager.reset();
    return start();
  }

  // A larger minutesAgo means an older snippet: 5 gives 09:55. The last use equals the creation
  // until a test changes it.
  Snippet snippet(const QString& title, int minutesAgo = 0) {
    Snippet s = SnippetRecords::makeSnippet(title);
    s.content = title + QStringLiteral(" body");
    s.createdAt = kStart.addSecs(-60 * minutesAgo);
    s.lastUsedAt = s.createdAt;
    return s;
  }

  // The sort order is left at its default, because createFolder places the folder after those
  // already there.
  SnippetFolder folder(const QString& name) {
    SnippetFolder f;
    f.id = QUuid::createUuid();
    f.name = name;
    f.color = QStringLiteral("#FF9500");
    f.icon = QStringLiteral("star");
    f.createdAt = kStart;
    return f;
  }

  QStringList titles(const QList<Snippet>& list) {
    QStringList result;
    for (const Snippet& s : list) result << s.title;
    return result;
  }
  // Sorts a copy, so the result does not depend on the order in which folders() lists them.
  QStringList folderNames() {
    QList<SnippetFolder> sorted = manager->folders();
    SnippetLibrary::sortFoldersBySortOrder(sorted);
    QStringList result;
    for (const SnippetFolder& f : sorted) result << f.name;
    return result;
  }
  // Makes every write of the entity fail in the store, as a full disk would.
  void refuseWrites(const QString& entity) {
    // One trigger covers new rows and the other changed ones; deletes still pass. RAISE(ABORT)
    // backs out the statement and gives "disk full" as the error text, which a test looks for in
    // the result.
    ASSERT_TRUE(stack->mainConnection().database()->exec(
        QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE INSERT ON \"%1\" BEGIN SELECT "
                       "RAISE(ABORT, 'disk full'); END; CREATE TRIGGER refuse_update_%1 BEFORE "
                       "UPDATE ON \"%1\" BEGIN SELECT RAISE(ABORT, 'disk full'); END;")
            .arg(entity)));
  }
  // Must follow refuseWrites for the same entity, as dropping a trigger that does not exist is an
  // error.
  void allowWrites(const QString& entity) {
    ASSERT_TRUE(stack->mainConnection().database()->exec(
        QStringLiteral("DROP TRIGGER refuse_%1; DROP TRIGGER refuse_update_%1;").arg(entity)));
  }

  // The fakes are declared before the scopes and the manager, so they are destroyed after them.
  MemoryClock clock{kStart};
  MemoryPasteboard pasteboard;
  // Optional, so that a scope can begin in SetUp and end at a chosen point in TearDown.
  std::optional<ScopedRestore> clockScope;
  std::optional<ScopedRestore> pasteboardScope;
  std::unique_ptr<SnippetManager> manager;
};

TEST_F(SnippetManagerTest, FirstStartWritesItsSettingsAndMakesOneGeneralFolder) {
  // With a capital letter this is not a known raw value, so the start falls back to dateCreated
  // and writes that back.
  defaults->set(QStringLiteral("snippetSortOrder"), QStringLiteral("Custom"));
  SnippetManager& library = start();
  EXPECT_TRUE(library.isEnabled());
  EXPECT_TRUE(library.showTabsInHistoryView());
  EXPECT_EQ(library.sortOrder(), SnippetSortOrder::dateCreated);
  EXPECT_EQ(defaults->storedValue("snippetSortOrder").toString(), QStringLiteral("dateCreated"));
  // Looks at the stored values themselves: the defaults must be written, not just reported by the
  // getters.
  EXPECT_EQ(defaults->storedValue("snippetsEnabled").toBool(), true);
  EXPECT_EQ(defaults->storedValue("showTabsInHistoryView").toBool(), true);

  ASSERT_EQ(library.folders().size(), 1);
  const SnippetFolder general = library.folders().first();
  EXPECT_EQ(general.name, QStringLiteral("General"));
  EXPECT_EQ(general.color, QStringLiteral("#007AFF"));
  EXPECT_EQ(general.icon, QStringLiteral("folder"));
  EXPECT_TRUE(general.colorFillsCircle);
  EXPECT_TRUE(general.isExpanded);
  EXPECT_EQ(library.defaultFolderId(), general.id);

  // The next start finds it and makes no second one.
  defaults->set(QStringLiteral("snippetSortOrder"), QStringLiteral("custom"));
  // In lower case the value is a known one, so this start keeps it.
  SnippetManager& again = restart();
  EXPECT_EQ(again.sortOrder(), SnippetSortOrder::custom);
  ASSERT_EQ(again.folders().size(), 1);
  // The same id shows that the folder was read from the store and not made anew.
  EXPECT_EQ(again.folders().first().id, general.id);
}

// The settings written elsewhere (the settings search's inline switches write the keys) are
// followed at once; a sort order that is no known raw value changes nothing.
TEST_F(SnippetManagerTest, SettingsWrittenElsewhereAreFollowed) {
  SnippetManager& library = start();
  int changes = 0;
  QObject::connect(&library, &SnippetLibrary::changed, [&] { ++changes; });
  defaults->set(QStringLiteral("showTabsInHistoryView"), false);
  EXPECT_FALSE(library.showTabsInHistoryView());
  defaults->set(QStringLiteral("snippetsEnabled"), false);
  EXPECT_FALSE(library.isEnabled());
  defaults->set(QStringLiteral("snippetSortOrder"), QStringLiteral("alphabetical"));
  EXPECT_EQ(library.sortOrder(), SnippetSortOrder::alphabetical);
  // Three writes that changed a value gave one signal each.
  EXPECT_EQ(changes, 3);
  defaults->set(QStringLiteral("snippetSortOrder"), QStringLiteral("Alphabetical"));
  EXPECT_EQ(library.sortOrder(), SnippetSortOrder::alphabetical);
  defaults->set(QStringLiteral("showTabsInHistoryView"), false);
  // Neither the unknown sort order nor the repeated false sent a signal, so the count is still 3.
  EXPECT_EQ(changes, 3);
  // The other direction: a setter on the library writes through to the settings.
  library.setShowTabsInHistoryView(true);
  EXPECT_TRUE(defaults->boolForKey(QStringLiteral("showTabsInHistoryView")));
}

TEST_F(SnippetManagerTest, AFolderListThatCannotBeReadMakesNoSecondGeneral) {
  SnippetManager& library = start();
  ASSERT_EQ(library.folders().size(), 1);
  const QUuid general = library.folders().first().id;
  // With its table renamed, reading the folders fails, which is not the same as finding none.
  ASSERT_TRUE(stack->mainConnection().database()->exec(
      QStringLiteral("ALTER TABLE SnippetFolder RENAME TO SnippetFolderAway")));
  // A failed read must leave the folders in memory alone. Taken as an empty list, it would call
  // for a new General folder.
  library.loadFolders();
  EXPECT_EQ(library.folders().size(), 1);
  ASSERT_TRUE(stack->mainConnection().database()->exec(
      QStringLiteral("ALTER TABLE SnippetFolderAway RENAME TO SnippetFolder")));
  library.loadFolders();
  ASSERT_EQ(library.folders().size(), 1);
  EXPECT_EQ(library.folders().first().id, general);
  // Counts the rows in the store, where a second General would show even if the library did not
  // list it.
  EXPECT_EQ(stack->mainConnection().count<StoredSnippetFolder>(), 1);
}

TEST_F(SnippetManagerTest, SnippetsAndFoldersOutliveARestartAndDeletedOnesStayGone) {
  SnippetManager& library = start();
  const SnippetFolder work = folder("Work");
  ASSERT_TRUE(library.createFolder(work).ok);
  // Several optional fields are filled, along with bytes and a path with a space, so that the
  // comparison after the restart covers their way through the store.
  Snippet kept = snippet("kept", 5);
  kept.folderId = work.id;
  kept.tags = {QStringLiteral("t")};
  kept.rtfData = QByteArray("{\\rtf1 kept}");
  kept.fileURLs = QList<QUrl>{QUrl::fromLocalFile("/tmp/kept file.txt")};
  kept.hotkey = QStringLiteral(";k");
  kept.isPrivate = true;
  const Snippet gone = snippet("gone", 1);
  ASSERT_TRUE(library.createSnippet(kept).ok);
  ASSERT_TRUE(library.createSnippet(gone).ok);
  library.deleteSnippet(gone.id);
  EXPECT_EQ(titles(library.snippets()), QStringList({"kept"}));

  SnippetManager& again = restart();
  ASSERT_EQ(again.snippets().size(), 1);
  EXPECT_EQ(again.snippets().first(), kept);
  EXPECT_EQ(again.folderWithId(work.id)->name, QStringLiteral("Work"));
  EXPECT_EQ(again.folderWithId(work.id)->sortOrder, 1);  // after General
  // The deleted row stays, marked; writing the same id again brings it back.
  const auto row = stack->mainConnection().fetchOne<StoredSnippet>(StoredValueCoding::fromUuid(gone.id));
  ASSERT_TRUE(row);
  EXPECT_TRUE(row->isLocallyDeleted);
  // This write goes past the library, so the save and the reload below are needed before the
  // snippet shows up again.
  SnippetStoreMapping::writeSnippet(gone, stack->mainConnection());
  stack->save();
  again.loadSnippets();
  EXPECT_EQ(again.snippets().size(), 2);
}

TEST_F(SnippetManagerTest, WhatTheStoreRefusedIsNotShownAsMade) {
  SnippetManager& library = start();
  int changes = 0;
  QObject::connect(&library, &SnippetLibrary::changed, [&] { ++changes; });
  // Both entities are refused, so creating a snippet and creating a folder are each tried against
  // a failing store.
  refuseWrites("Snippet");
  refuseWrites("SnippetFolder");
  const SnippetLibrary::Result s = library.createSnippet(snippet("lost"));
  const SnippetLibrary::Result f = library.createFolder(folder("lost"));
  EXPECT_FALSE(s.ok);
  // The store's own error text reaches the caller, so a dialog can give the cause.
  EXPECT_TRUE(s.error.contains("disk full")) << s.error.toStdString();
  EXPECT_FALSE(f.ok);
  EXPECT_TRUE(library.snippets().isEmpty());
  EXPECT_EQ(folderNames(), QStringList({"General"}));
  EXPECT_EQ(changes, 0);
  // A refused row left pending on the connection would be tried again by the next save.
  EXPECT_FALSE(stack->mainConnection().hasChanges());

  // Nothing is left behind to be written by a later save.
  allowWrites("Snippet");
  allowWrites("SnippetFolder");
  const Snippet later = snippet("later");
  ASSERT_TRUE(library.createSnippet(later).ok);
  // Read after a restart, so that a row of the refused snippet would show here if one had been
  // written.
  EXPECT_EQ(titles(restart().snippets()), QStringList({"later"}));
}

TEST_F(SnippetManagerTest, ALibraryWhoseStoreIsNotOpenRefusesChanges) {
  // The store of this test is loaded; a second stack that never loads stands for one that
  // did not open.
  HistoryStore closed;
  // Making a library on a store that is not open must work; it is the change that fails. The stack
  // is declared first so that it outlives the library.
  SnippetManager library(closed, *defaults);
  const SnippetLibrary::Result result = library.createSnippet(snippet("early"));
  EXPECT_FALSE(result.ok);
  EXPECT_TRUE(library.snippets().isEmpty());
}

TEST_F(SnippetManagerTest, FoldersMoveBeforeTheFolderAtTheTargetAndAreRenumbered) {
  SnippetManager& library = start();
  // Without General, the four folders made below take positions 0 to 3.
  library.deleteFolder(library.folders().first().id, std::nullopt);
  QHash<QString, QUuid> ids;
  for (const QString& name : QStringList{"A", "B", "C", "D"}) {
    SnippetFolder f = folder(name);
    ids[name] = f.id;
    ASSERT_TRUE(library.createFolder(f).ok);
  }
  // The rows run in sequence, each starting from the order the previous one left. In the first,
  // position 2 holds C, so A is put before C and ends at position 1.
  const struct {
    QString name;
    int position;
    QStringList after;
  } moves[] = {
      {"A", 2, {"B", "A", "C", "D"}},
      {"A", 0, {"A", "B", "C", "D"}},
      {"D", 0, {"D", "A", "B", "C"}},
      {"D", 10, {"A", "B", "D", "C"}},  // clamped to 3: before C
      {"C", 3, {"A", "B", "D", "C"}},   // already there
  };
  for (const auto& m : moves) {
    library.moveFolder(ids[m.name], m.position);
    EXPECT_EQ(folderNames(), m.after) << m.name.toStdString() << " to " << m.position;
  }
  // The order must come from the stored numbers, not from the list in memory.
  restart();
  EXPECT_EQ(folderNames(), QStringList({"A", "B", "D", "C"}));
  // Sorted before comparing, because what matters is that the numbers run from 0 without gaps or
  // repeats, however folders() lists them.
  QList<int> orders;
  for (const SnippetFolder& f : manager->folders()) orders << f.sortOrder;
  std::sort(orders.begin(), orders.end());
  EXPECT_EQ(orders, QList<int>({0, 1, 2, 3}));
}

TEST_F(SnippetManagerTest, DeletingAFolderKeepsItsSnippetsAndMovesThemOn) {
  SnippetManager& library = start();
  const SnippetFolder work = folder("Work");
  ASSERT_TRUE(library.createFolder(work).ok);
  Snippet a = snippet("a");
  a.folderId = work.id;
  Snippet b = snippet("b");
  b.folderId = work.id;
  ASSERT_TRUE(library.createSnippet(a).ok);
  ASSERT_TRUE(library.createSnippet(b).ok);
  // An id the library does not hold is passed over and does not stop the move of the others. No
  // target means outside any folder.
  library.moveSnippets({b.id, QUuid::createUuid()}, std::nullopt);
  EXPECT_EQ(titles(library.snippetsInFolder(std::nullopt)), QStringList({"b"}));

  // With no folder named to take them, the snippets that remain end up outside any folder, where
  // "a" joins "b".
  library.deleteFolder(work.id, std::nullopt);
  EXPECT_FALSE(library.folderWithId(work.id));
  // Both have the same creation date, so this also fixes the order shown for a tie.
  EXPECT_EQ(titles(restart().snippetsInFolder(std::nullopt)), QStringList({"a", "b"}));
  EXPECT_FALSE(manager->folderWithId(work.id));
}

TEST_F(SnippetManagerTest, SortOrdersAndDroppingASnippetOnAnother) {
  SnippetManager& library = start();
  // Created 10:00, 09:00, 08:00, 07:00: newest first.
  QHash<QString, QUuid> ids;
  // The hours become minutes for the helper. The lower-case "b" is there for the alphabetical
  // check.
  for (const auto& [name, hoursAgo] : {std::pair{"A", 0}, {"b", 1}, {"C", 2}, {"D", 3}}) {
    Snippet s = snippet(name, 60 * hoursAgo);
    // Runs against the creation dates: A was used at 07:00 and D at 10:00, so sorting by last use
    // gives the reverse order.
    s.lastUsedAt = kStart.addSecs(-3600 * (3 - hoursAgo));  // D used last
    ids[name] = s.id;
    ASSERT_TRUE(library.createSnippet(s).ok);
  }
  library.setSortOrder(SnippetSortOrder::lastUsed);
  EXPECT_EQ(titles(library.sortedSnippets()), QStringList({"D", "C", "b", "A"}));
  library.setSortOrder(SnippetSortOrder::alphabetical);
  // Case is ignored; compared by character code, "b" would come after "D".
  EXPECT_EQ(titles(library.sortedSnippets()), QStringList({"A", "b", "C", "D"}));
  library.setSortOrder(SnippetSortOrder::custom);
  // The custom order shows the snippets as the list holds them.
  EXPECT_EQ(titles(library.sortedSnippets()), titles(library.snippets()));

  // A dropped on itself changes nothing, not even the order shown.
  library.reorderSnippet(ids["A"], ids["A"]);
  EXPECT_EQ(library.sortOrder(), SnippetSortOrder::custom);
  // A on D (the last): it takes D's place, 60 s before D; the order becomes date-created.
  library.reorderSnippet(ids["A"], ids["D"]);
  EXPECT_EQ(library.sortOrder(), SnippetSortOrder::dateCreated);
  EXPECT_EQ(defaults->stringForKey("snippetSortOrder"), QStringLiteral("dateCreated"));
  EXPECT_EQ(titles(library.sortedSnippets()), QStringList({"b", "C", "D", "A"}));
  // D was created at 07:00, so A now carries 06:59. A drop moves a snippet by rewriting its
  // creation date, which is why the order has to switch to date-created.
  EXPECT_EQ(library.snippetWithId(ids["A"])->createdAt, kStart.addSecs(-3 * 3600 - 60));
  // One place up or down onto the neighbour swaps the two.
  const struct {
    // The rows run in sequence from b, C, D, A. A snippet dragged up lands before its target and
    // one dragged down lands after it, so the same pair of names gives two results in the first
    // two rows.
    const char *dragged, *target;
    QStringList order;
  } moves[] = {{"C", "b", {"C", "b", "D", "A"}},
               {"C", "b", {"b", "C", "D", "A"}},
               {"A", "D", {"b", "C", "A", "D"}},
               {"D", "b", {"D", "b", "C", "A"}}};
  for (const auto& move : moves) {
    library.reorderSnippet(ids[move.dragged], ids[move.target]);
    EXPECT_EQ(titles(library.sortedSnippets()), move.order) << move.dragged << " on " << move.target;
  }
  // The rewritten dates are saved, so the order survives a restart.
  EXPECT_EQ(titles(restart().sortedSnippets()), QStringList({"D", "b", "C", "A"}));
}

TEST_F(SnippetManagerTest, NeighboursTooCloseTogetherAreRespacedFirst) {
  SnippetManager& library = start();
  QHash<QString, QUuid> ids;
  int i = 0;
  for (const char* name : {"A", "B", "C", "D"}) {
    Snippet s = snippet(name);
    // Gives A, B, C and D the dates 0, -100, -200 and -300 ms, which keeps them in that order,
    // newest first.
    s.createdAt = kStart.addMSecs(-100 * i++);  // 0.1 s apart
    ids[name] = s.id;
    ASSERT_TRUE(library.createSnippet(s).ok);
  }
  // A is dragged down past B onto C, so it belongs between C and D, which are 100 ms apart.
  library.reorderSnippet(ids["A"], ids["C"]);
  // Re-spaced to now, -10 s, -20 s, -30 s; A then goes midway between C and D.
  EXPECT_EQ(titles(library.sortedSnippets()), QStringList({"B", "C", "A", "D"}));
  // Halfway between -20 s and -30 s. The clock has not moved, so "now" is still kStart.
  EXPECT_EQ(library.snippetWithId(ids["A"])->createdAt, kStart.addSecs(-25));
  // The neighbours' dates were rewritten as well: D began at -300 ms.
  EXPECT_EQ(library.snippetWithId(ids["D"])->createdAt, kStart.addSecs(-30));
}

TEST_F(SnippetManagerTest, UsingPastesEveryFormCopyingOneAndBothSayWhereTheyCameFrom) {
  SnippetManager& library = start();
  Snippet rich = snippet("rich");
  rich.rtfData = QByteArray("{\\rtf1 rich}");
  Snippet files = snippet("files");
  // Without text, the files are the one form this snippet has to offer.
  files.content.reset();
  files.fileURLs = QList<QUrl>{QUrl::fromLocalFile("/tmp/one.txt")};
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray png;
  // The image is encoded to real PNG bytes in memory, with no file needed.
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  Snippet picture = snippet("picture");
  picture.content.reset();
  picture.imageData = png;
  for (const Snippet& s : {rich, files, picture}) ASSERT_TRUE(library.createSnippet(s).ok);

  // Moves on a minute so that a new last-use date differs from the creation date.
  clock.advance(60000);
  ASSERT_TRUE(library.useSnippet(rich.id));
  EXPECT_EQ(pasteboard.stringForType(PT::string), QStringLiteral("rich body"));
  EXPECT_EQ(pasteboard.dataForType(PT::rtf), rich.rtfData);
  // A missing marker becomes an empty object, so the checks below fail plainly instead of reading
  // an empty optional.
  const QJsonObject marker =
      QJsonDocument::fromJson(pasteboard.dataForType(PT::zelkoraMetadata).value_or("")).object();
  EXPECT_EQ(marker.value("source").toString(), QStringLiteral("snippet"));
  EXPECT_EQ(marker.value("snippetId").toString(), SnippetRecords::uuidString(rich.id));
  EXPECT_EQ(library.snippetWithId(rich.id)->lastUsedAt, kStart.addSecs(60));
  // The use date must reach the store too. This restart destroys the first manager, so the rest of
  // the test goes through manager and no longer through library.
  EXPECT_EQ(restart().snippetWithId(rich.id)->lastUsedAt, kStart.addSecs(60));

  // Copying: only the text, and the use date stays.
  ASSERT_TRUE(manager->copySnippetToPasteboard(rich.id));
  EXPECT_EQ(pasteboard.stringForType(PT::string), QStringLiteral("rich body"));
  // The rich text put there by the earlier use is gone, so copying replaces the contents of the
  // pasteboard and does not add to them.
  EXPECT_FALSE(pasteboard.dataForType(PT::rtf));
  // A snippet of files alone copies its files: the clipboard is not left empty.
  ASSERT_TRUE(manager->copySnippetToPasteboard(files.id));
  EXPECT_EQ(pasteboard.readURLs(true), *files.fileURLs);
  // Copying is not counted as a use for files either.
  EXPECT_EQ(manager->snippetWithId(files.id)->lastUsedAt, files.lastUsedAt);
  ASSERT_TRUE(manager->copySnippetToPasteboard(picture.id));
  EXPECT_TRUE(pasteboard.dataForType(PT::png));
}

TEST_F(SnippetManagerTest, UsingWhileTheLibraryIsOffChangesNothing) {
  SnippetManager& library = start();
  const Snippet s = snippet("s");
  ASSERT_TRUE(library.createSnippet(s).ok);
  library.setEnabled(false);
  EXPECT_EQ(defaults->storedValue("snippetsEnabled").toBool(), false);
  // The change count would show even a pasteboard that had merely been cleared.
  const qint64 before = pasteboard.changeCount();
  // Time moves on so that a last-use date set by mistake would differ from the old one.
  clock.advance(1000);
  EXPECT_FALSE(library.useSnippet(s.id));
  EXPECT_EQ(pasteboard.changeCount(), before);
  EXPECT_EQ(library.snippetWithId(s.id)->lastUsedAt, s.lastUsedAt);
  // Copying does not ask.
  EXPECT_TRUE(library.copySnippetToPasteboard(s.id));
}

TEST_F(SnippetManagerTest, ChangesFromElsewhereReloadOnceAfterTheLastOfABurst) {
  SnippetManager& library = start();
  // Another process writes a snippet row.
  std::unique_ptr<StoreConnection> other = stack->newReaderConnection(QStringLiteral("other"));
  ASSERT_TRUE(other);
  // Written over a second connection, so the library hears nothing of it until the notification is
  // posted.
  SnippetStoreMapping::writeSnippet(snippet("from elsewhere"), *other);
  ASSERT_TRUE(other->save());
  int loads = 0;
  QObject::connect(&library, &SnippetLibrary::changed, [&] { ++loads; });
  // The posts come at 0, 200 and 400 ms, and the loop ends at 600 ms.
  for (int i = 0; i < 3; ++i) {
    NotificationCenter::defaultCenter().post(
        QString::fromLatin1(HistoryStore::kRemoteChangeNotification));
    clock.advance(200);
  }
  // 200 ms after the last post nothing has been read yet. Had the wait counted from the first
  // post, the reload would already have run.
  EXPECT_TRUE(library.snippets().isEmpty());
  // Now 900 ms in, 500 ms after the last post, by which time the wait is over.
  clock.advance(300);
  EXPECT_EQ(titles(library.snippets()), QStringList({"from elsewhere"}));
  EXPECT_EQ(loads, 2);  // one reload: the snippets, then the folders
}

}  // namespace

// A private snippet (a password saved from a password manager's copy is one) is encrypted in
// the store file, as the concealed history item it came from; the library reads it back whole.
TEST_F(SnippetManagerTest, APrivateSnippetsTextIsEncryptedInTheStoreFile) {
  SnippetManager& library = start();
  // The same words go into the text and the rich text, so one search of the file covers both.
  Snippet secret = snippet("bank");
  secret.content = QStringLiteral("hunter2-correct-horse");
  secret.rtfData = QByteArray("{\\rtf1 hunter2-correct-horse}");
  secret.isPrivate = true;
  Snippet open = snippet("greeting");
  open.content = QStringLiteral("plain-hello-there");
  ASSERT_TRUE(library.createSnippet(secret).ok);
  ASSERT_TRUE(library.createSnippet(open).ok);
  // The pattern also takes in SQLite's side files, such as the write-ahead log, where fresh rows
  // can stay before they reach the main file.
  const auto storeBytes = [] {
    QByteArray all;
    const QDir folder(productFolder());
    for (const QString& name : folder.entryList({QStringLiteral("ClipboardModel.sqlite*")}, QDir::Files))
      all += fileBytes(folder.filePath(name));
    return all;
  };
  const QByteArray bytes = storeBytes();
  // Without this control, the check below would also pass if the bytes had been read from the
  // wrong place.
  ASSERT_TRUE(bytes.contains("plain-hello-there")) << "the store file is where the rows are";
  EXPECT_FALSE(bytes.contains("hunter2-correct-horse"));
  // Taken before the restart, which destroys the manager that library refers to.
  const std::optional<Snippet> before = library.snippetWithId(secret.id);
  EXPECT_EQ(restart().snippetWithId(secret.id), before);
  EXPECT_EQ(manager->snippetWithId(secret.id)->content, secret.content);
  EXPECT_EQ(manager->snippetWithId(secret.id)->rtfData, secret.rtfData);
  // Made public, it is stored as it reads.
  Snippet made = *manager->snippetWithId(secret.id);
  made.isPrivate = false;
  // Updating with the flag off must store the opened text, not the encrypted bytes that were
  // there.
  ASSERT_TRUE(manager->updateSnippet(made).ok);
  EXPECT_EQ(restart().snippetWithId(secret.id)->content, secret.content);
}

namespace {

// The keyring has not answered yet when the library starts.
class PrivateSnippetKeyTest : public SnippetManagerTest {
 protected:
  // The cipher is shared by the whole process, so its key and the key file of an earlier test are
  // cleared before the gated store takes over. This has to happen before the store loads.
  void beforeStoreLoads() override {
    waitForContentKey = false;
    ConcealedContentCipher::shared().reset();
    QFile::remove(keyFile());
    SecretStore::setShared(&gated);
  }
  // Both gates open first, so that a request still waiting on one can finish before the fixture
  // goes. The cipher and the key file are then cleared, so the next test does not start with this
  // one's key.
  void TearDown() override {
    gated.release();
    slow.release();
    manager.reset();
    ConcealedContentCipher::shared().reset();
    QFile::remove(keyFile());
    SnippetManagerTest::TearDown();
  }
  static QString keyFile() {
    return QDir(productFolder()).filePath(QString::fromLatin1(ConcealedContentCipher::kKeyFileName));
  }
  static QByteArray storeBytes() {
    QByteArray all;
    const QDir folder(productFolder());
    for (const QString& name :
         folder.entryList({QStringLiteral("ClipboardModel.sqlite*")}, QDir::Files))
      all += fileBytes(folder.filePath(name));
    return all;
  }
  // Opening the gate just lets the answer through, so the wait lasts until the cipher has taken
  // it. The wait can also end without a key, hence the second check. A failed assertion in here
  // returns from this helper, not from the test that called it.
  void releaseKey() {
    gated.release();
    ASSERT_TRUE(TestEnvironment::waitUntil([] {
      return !ConcealedContentCipher::shared().isKeyPending();
    }));
    ASSERT_TRUE(ConcealedContentCipher::shared().hasKey());
  }

  GatedSecretStore gated;
  GatedSecretStore slow;  // the keyring of a second start
};

}  // namespace

// Without the content key a private snippet is refused with a reason the dialogs show (they keep
// the text), never written in the clear; a public one is stored meanwhile; once the key is in, the
// same snippet is stored, encrypted.
TEST_F(PrivateSnippetKeyTest, APrivateSnippetWaitsForTheKeyAndIsNeverStoredInTheClear) {
  SnippetManager& library = start();
  // Confirms the starting point: with a key already there, the refusals below would not be put to
  // the test.
  ASSERT_TRUE(ConcealedContentCipher::shared().isKeyPending());
  Snippet secret = snippet("pin");
  secret.content = QStringLiteral("vault-pin-4711-secret");
  secret.rtfData = QByteArray("{\\rtf1 vault-pin-4711-secret}");
  secret.isPrivate = true;
  const SnippetLibrary::Result refused = library.createSnippet(secret);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, SnippetStoreMapping::privateSnippetNotStoredMessage());
  EXPECT_FALSE(library.snippetWithId(secret.id).has_value());

  // A public snippet turned private is refused too and stays as it was.
  Snippet open = snippet("note");
  open.content = QStringLiteral("open-note-text");
  // A public snippet needs no key, so it is stored while the key is pending.
  ASSERT_TRUE(library.createSnippet(open).ok);
  Snippet turned = open;
  turned.content = QStringLiteral("now-a-secret-8812");
  turned.isPrivate = true;
  EXPECT_FALSE(library.updateSnippet(turned).ok);
  // The refused update leaves both the flag and the text alone, in memory as well as in the store.
  EXPECT_FALSE(library.snippetWithId(open.id)->isPrivate);
  EXPECT_EQ(library.snippetWithId(open.id)->content, open.content);

  QByteArray bytes = storeBytes();
  // The public text must be found, or the two absences below would prove nothing.
  ASSERT_TRUE(bytes.contains("open-note-text"));
  EXPECT_FALSE(bytes.contains("vault-pin-4711-secret"));
  EXPECT_FALSE(bytes.contains("now-a-secret-8812"));

  releaseKey();
  // The very same objects are tried again, so the earlier refusals must have left nothing behind
  // that blocks their ids.
  ASSERT_TRUE(library.createSnippet(secret).ok);
  ASSERT_TRUE(library.updateSnippet(turned).ok);
  // The file is read again, because the private texts have now been written and must appear in
  // encrypted form.
  bytes = storeBytes();
  EXPECT_FALSE(bytes.contains("vault-pin-4711-secret"));
  EXPECT_FALSE(bytes.contains("now-a-secret-8812"));
  // The text reads back whole, so it was encrypted and not dropped.
  EXPECT_EQ(restart().snippetWithId(secret.id)->content, secret.content);
  EXPECT_EQ(manager->snippetWithId(open.id)->content, turned.content);
}

// A private snippet read before the key came back cannot be opened: it is not pasted, copied or
// written over with what could be read of it (nothing); once the key is in, the library reads it
// again whole.
TEST_F(PrivateSnippetKeyTest, APrivateSnippetReadBeforeItsKeyIsNotUsedOrOverwritten) {
  // The key arrives at once in this first part, so the snippet can be stored encrypted.
  releaseKey();
  SnippetManager& library = start();
  Snippet secret = snippet("token");
  secret.content = QStringLiteral("api-token-5521-secret");
  secret.isPrivate = true;
  ASSERT_TRUE(library.createSnippet(secret).ok);
  // Takes the key from the entries behind the gate, where the first start left it, so that the
  // second keyring can hold the same one.
  const QByteArray key = gated.entries()
                             .read(QString::fromLatin1(ConcealedContentCipher::kSecretService),
                                   QString::fromLatin1(ConcealedContentCipher::kSecretAccount))
                             .data;
  ASSERT_FALSE(key.isEmpty());

  // The next start: the keyring holds the key but has not answered yet.
  manager.reset();
  // Dropping the manager is not enough: the cipher is shared and would still hold the key.
  ConcealedContentCipher::shared().reset();
  // The key is put in before it is requested. A different key could not open the snippet stored
  // above.
  slow.entries().write(QString::fromLatin1(ConcealedContentCipher::kSecretService),
                       QString::fromLatin1(ConcealedContentCipher::kSecretAccount), key);
  SecretStore::setShared(&slow);
  ConcealedContentCipher::shared().requestKey(&slow);
  SnippetManager& again = start();
  ASSERT_TRUE(ConcealedContentCipher::shared().isKeyPending());
  // The snippet is still listed although its text cannot be opened yet.
  ASSERT_TRUE(again.snippetWithId(secret.id).has_value());
  EXPECT_FALSE(again.useSnippet(secret.id));
  EXPECT_FALSE(again.copySnippetToPasteboard(secret.id));
  Snippet moved = *again.snippetWithId(secret.id);
  moved.title = QStringLiteral("renamed");
  // Even a new title is refused, because saving the record would also write its unread text over
  // the encrypted one.
  EXPECT_FALSE(again.updateSnippet(moved).ok);

  slow.release();
  // Nothing here asks for a reload: the library reads the snippet again by itself once the key is
  // in, so the test waits for the text to appear.
  ASSERT_TRUE(TestEnvironment::waitUntil([&] {
    const std::optional<Snippet> read = again.snippetWithId(secret.id);
    return read && read->content == secret.content;
  }));
  EXPECT_TRUE(again.useSnippet(secret.id));
}

// An import's library is added in one save: the folders and snippets not held yet (a repeated id
// once), the folders numbered after the library's own, with one change; a refused save adds
// nothing, and what was added outlives a restart.
TEST_F(SnippetManagerTest, AnImportsFoldersAndSnippetsAreAddedInOneSave) {
  SnippetManager& library = start();
  const SnippetFolder own = folder("Own");
  ASSERT_TRUE(library.createFolder(own).ok);
  const Snippet held = snippet("held");
  ASSERT_TRUE(library.createSnippet(held).ok);
  int changes = 0;
  QObject::connect(&library, &SnippetLibrary::changed, [&] { ++changes; });

  const SnippetFolder a = folder("A"), b = folder("B");
  Snippet one = snippet("one", 3), two = snippet("two", 2);
  one.folderId = a.id;
  // The same id with another title, to show which version wins.
  Snippet heldAgain = held;
  heldAgain.title = QStringLiteral("held, the file's copy");
  // Just the snippets are refused, yet the folders must not appear either, since both belong to
  // one save.
  refuseWrites("Snippet");
  EXPECT_EQ(library.addMissing({a, b}, {one, two}).snippets, 0);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(folderNames(), QStringList({"General", "Own"}));
  EXPECT_FALSE(stack->mainConnection().hasChanges());
  allowWrites("Snippet");

  // Own and held are already in the library, and A and one are listed twice, which leaves two
  // folders and two snippets to add.
  const SnippetLibrary::Added added = library.addMissing({own, a, b, a}, {one, heldAgain, two, one});
  EXPECT_EQ(added.folders, 2);
  EXPECT_EQ(added.snippets, 2);
  EXPECT_EQ(changes, 1);
  // The new folders follow the library's own, in the order in which the import lists them.
  EXPECT_EQ(folderNames(), QStringList({"General", "Own", "A", "B"}));
  // The library's version stays; the copy from the import does not overwrite it.
  EXPECT_EQ(library.snippetWithId(held.id)->title, QStringLiteral("held"));
  SnippetManager& again = restart();
  EXPECT_EQ(folderNames(), QStringList({"General", "Own", "A", "B"}));
  // Compares the whole record, including the link to the imported folder A.
  EXPECT_EQ(again.snippetWithId(one.id), std::optional<Snippet>(one));
  EXPECT_EQ(again.snippets().size(), 3);
  // Adding the same import again finds nothing missing, so it can be repeated without making
  // duplicates.
  EXPECT_EQ(again.addMissing({a}, {one}).snippets, 0);
}
