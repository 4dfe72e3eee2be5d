/*
 * Drives the in-memory snippet library through creating, updating, moving, deleting and using
 * snippets, and checks the returned result, the stored state and the `changed` signal together.
 * Small helpers build snippets and folders with fresh ids and reduce lists to titles or names for
 * comparison. The rule running through the tests is that a refused or empty operation leaves the
 * data as it was and emits nothing. Spy counts add up within a test, so each expected number
 * includes the changes before it. The last test also puts a memory pasteboard in place of the
 * general one to see what using a snippet writes.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

#include "Support/Fakes/InMemorySnippetLibrary.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Platform/PasteboardType.h"
#include "Support/SharedSeams.h"

namespace {

// The content is derived from the title, so "greeting" gives "greeting body", the text the
// pasteboard test expects. Without a folder the snippet is unfiled.
Snippet snippet(const QString& title, std::optional<QUuid> folder = std::nullopt) {
  Snippet s;
  s.id = QUuid::createUuid();
  s.title = title;
  s.content = title + QStringLiteral(" body");
  s.folderId = folder;
  return s;
}

SnippetFolder folder(const QString& name, int sortOrder) {
  SnippetFolder f;
  f.id = QUuid::createUuid();
  f.name = name;
  f.sortOrder = sortOrder;
  return f;
}

// Keeps the given order, so comparisons also check the order in which the library returns
// snippets.
QStringList titles(const QList<Snippet>& snippets) {
  QStringList result;
  for (const Snippet& s : snippets) result << s.title;
  return result;
}

// Takes the list by value because it sorts it in place. The result follows sortOrder, whatever
// order the library returned.
QStringList names(QList<SnippetFolder> folders) {
  SnippetLibrary::sortFoldersBySortOrder(folders);
  QStringList result;
  for (const SnippetFolder& f : folders) result << f.name;
  return result;
}

TEST(SnippetLibrary, RefusedCreatesAddNothingAndSayWhy) {
  InMemorySnippetLibrary library;
  QSignalSpy changed(&library, &SnippetLibrary::changed);
  library.setRefusal(QStringLiteral("disk full"));

  const auto snippetResult = library.createSnippet(snippet("a"));
  const auto folderResult = library.createFolder(folder("f", 0));
  EXPECT_FALSE(snippetResult.ok);
  EXPECT_EQ(snippetResult.error, "disk full");
  EXPECT_FALSE(folderResult.ok);
  EXPECT_TRUE(library.snippets().isEmpty());
  EXPECT_TRUE(library.folders().isEmpty());
  EXPECT_EQ(changed.count(), 0);

  // An empty reason lifts the refusal.
  library.setRefusal({});
  // Kept in a variable because the duplicate check needs the same id; another call to snippet("a")
  // would make a new one.
  const Snippet accepted = snippet("a");
  EXPECT_TRUE(library.createSnippet(accepted).ok);
  // The same identifier twice is refused rather than stored twice.
  EXPECT_FALSE(library.createSnippet(accepted).ok);
  EXPECT_EQ(library.snippets().size(), 1);
  EXPECT_EQ(changed.count(), 1);

  // An update the store refuses, or of a snippet that is gone, changes nothing and says why.
  Snippet edited = accepted;
  edited.title = QStringLiteral("edited");
  library.setRefusal(QStringLiteral("disk full"));
  EXPECT_EQ(library.updateSnippet(edited).error, "disk full");
  library.setRefusal({});
  // Never added to the library. The refusal is lifted by now, so the failure can only come from
  // the unknown id.
  Snippet stranger = snippet("b");
  EXPECT_FALSE(library.updateSnippet(stranger).ok);
  EXPECT_EQ(library.snippets().first().title, accepted.title);
  EXPECT_EQ(changed.count(), 1);
  EXPECT_TRUE(library.updateSnippet(edited).ok);
  EXPECT_EQ(library.snippets().first().title, "edited");
  EXPECT_EQ(changed.count(), 2);
}

TEST(SnippetLibrary, FolderQueriesMovesAndDeletes) {
  InMemorySnippetLibrary library;
  const SnippetFolder work = folder("work", 1);
  const SnippetFolder home = folder("home", 0);
  library.createFolder(work);
  library.createFolder(home);
  const Snippet a = snippet("a", work.id);
  const Snippet b = snippet("b");
  const Snippet c = snippet("c", work.id);
  for (const Snippet& s : {a, b, c}) library.createSnippet(s);

  EXPECT_EQ(library.defaultFolderId(), home.id);  // lowest sort order
  EXPECT_EQ(titles(library.snippetsInFolder(work.id)), QStringList({"a", "c"}));
  EXPECT_EQ(titles(library.snippetsInFolder(std::nullopt)), QStringList({"b"}));

  QSignalSpy changed(&library, &SnippetLibrary::changed);
  // Unknown ids and snippets already in the folder are skipped; nothing moved means no change.
  library.moveSnippets({a.id, QUuid::createUuid()}, work.id);
  EXPECT_EQ(changed.count(), 0);
  // The ids go in as b, a but the folder lists a, b: moved snippets keep the library's order, not
  // that of the request. Two snippets move with one signal.
  library.moveSnippets({b.id, a.id}, home.id);
  EXPECT_EQ(titles(library.snippetsInFolder(home.id)), QStringList({"a", "b"}));
  EXPECT_EQ(changed.count(), 1);

  // With no destination folder given, the snippets inside become unfiled and are not deleted with
  // the folder.
  library.deleteFolder(home.id, std::nullopt);
  EXPECT_FALSE(library.folderWithId(home.id));
  EXPECT_EQ(titles(library.snippetsInFolder(std::nullopt)), QStringList({"a", "b"}));
}

TEST(SnippetLibrary, MoveFolderClampsAndRenumbers) {
  InMemorySnippetLibrary library;
  const SnippetFolder a = folder("a", 0), b = folder("b", 5), c = folder("c", 9);
  for (const auto& f : {a, b, c}) library.createFolder(f);

  // 99 is past the end, so the folder lands last. The orders 0, 5, 9 close up to b = 0, c = 1, a =
  // 2.
  library.moveFolder(a.id, 99);
  EXPECT_EQ(names(library.folders()), QStringList({"b", "c", "a"}));
  QList<int> orders;
  for (const auto& f : library.folders()) orders << f.sortOrder;
  // Sorted because only the set of numbers matters here; the names above already show which folder
  // comes where.
  std::sort(orders.begin(), orders.end());
  EXPECT_EQ(orders, QList<int>({0, 1, 2}));

  QSignalSpy changed(&library, &SnippetLibrary::changed);
  library.moveFolder(a.id, 2);               // already there
  library.moveFolder(QUuid::createUuid(), 0);  // unknown
  EXPECT_EQ(changed.count(), 0);
}

TEST(SnippetLibrary, UsingASnippetWritesItWithTheSnippetMarker) {
  MemoryPasteboard pasteboard;
  // Declared after the pasteboard, so it is destroyed first and the shared pointer is put back
  // while the pasteboard still exists.
  auto scope = installShared(&Pasteboard::setGeneral, static_cast<Pasteboard*>(&pasteboard));
  InMemorySnippetLibrary library;
  const Snippet s = snippet("greeting");
  library.createSnippet(s);

  ASSERT_TRUE(library.useSnippet(s.id));
  EXPECT_EQ(pasteboard.stringForType(PasteboardType::string), QStringLiteral("greeting body"));
  const auto marker = pasteboard.dataForType(PasteboardType::zelkoraMetadata);
  ASSERT_TRUE(marker);
  const QJsonObject object = QJsonDocument::fromJson(*marker).object();
  EXPECT_EQ(object.value("source").toString(), "snippet");
  EXPECT_EQ(QUuid::fromString(object.value("id").toString()), s.id);
  // Looked up again because `s` is the test's own copy and does not receive the time of use.
  EXPECT_TRUE(library.snippetWithId(s.id)->lastUsedAt.isValid());

  library.setEnabled(false);
  // Comparing change counts shows that a disabled library writes nothing at all, which comparing
  // the text would miss if the same text were written again.
  const qint64 before = pasteboard.changeCount();
  EXPECT_FALSE(library.useSnippet(s.id));
  EXPECT_EQ(pasteboard.changeCount(), before);
}

}  // namespace
