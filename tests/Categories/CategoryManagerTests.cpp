// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Categories/Category.h"
#include "Categories/CategoryManager.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"

namespace {

// Runs CategoryManager against an in-memory settings store and checks which categories it lists,
// what it writes back and how it sorts items into smart categories. SetUp installs the store as
// the standard UserDefaults, so a manager built in a test body works on the very object the test
// inspects. Raw keys that a test seeds must therefore be in place before its manager is
// constructed, since loading and repair of stored values happen there. The store lives for one
// test, and building a second manager on it stands for a restart.
class CategoryManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    defaults = std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
    // Only a raw pointer is handed over; the fixture keeps ownership, so the store has to outlive
    // every use through the standard defaults.
    UserDefaults::setStandard(defaults.get());
    // The categories as this installation keeps them, without the sync (which mirrors them
    // through the store and needs the keyring).
    Settings::isCloudSyncEnabled.set(false, *defaults);
  }
  // Runs before the fixture's members are destroyed, so the global pointer is dropped while the
  // store it points to is still alive.
  void TearDown() override { UserDefaults::setStandard(nullptr); }

  static QStringList names(const QList<Category>& categories) {
    QStringList list;
    for (const Category& c : categories) list.append(c.name);
    return list;
  }

  std::unique_ptr<UserDefaults> defaults;
};

ClipboardItemPtr textItem(const QString& text) {
  return ClipboardItem::initWithText(ClipboardItem::Basics{}, text);
}

}  // namespace

// The inner block ends the first manager before the second is built, so the two share nothing but
// what was stored.
TEST_F(CategoryManagerTest, FirstStartThenDefaultsThenRestartOrder) {
  {
    CategoryManager manager;
    const QList<Category>& list = manager.categories();
    // Ten is "All Categories", eight smart ones and "Uncategorized". Smart category i sits at
    // index i + 1, so 0 is at 1, 7 is at 8, and index 9 closes the list.
    ASSERT_EQ(list.size(), 10);
    EXPECT_EQ(list.first().id, Category::allCategoriesId());
    EXPECT_EQ(list.last().id, Category::uncategorizedId());
    for (int i = 0; i < 8; ++i)
      EXPECT_EQ(list[i + 1].id, Category::smartCategoryUuid(SmartCategoryID(i)));
    // None of these keys was set by the test: constructing the manager is what stores them.
    for (const char* key : {"enableSmartCategories", "showCategoryBorders", "categoryBorderWidth",
                            "showIndicatorsForSystemCategories"})
      EXPECT_TRUE(defaults->hasStoredValue(QLatin1String(key))) << key;
    EXPECT_TRUE(manager.userCategories().isEmpty());
    manager.createDefaultCategories();
    // Within the running session the new categories are appended, so they follow the ten built-in
    // ones at indexes 10 to 13, even behind "Uncategorized".
    EXPECT_EQ(names(manager.categories()).mid(10),
              (QStringList{"Work", "Personal", "Projects", "Research"}));
    manager.createDefaultCategories();  // nothing twice
    EXPECT_EQ(manager.categories().size(), 14);
  }
  CategoryManager restarted;
  const QStringList order = names(restarted.categories());
  ASSERT_EQ(order.size(), 14);
  EXPECT_EQ(order.first(), QStringLiteral("All Categories"));
  // After a reload the user's categories move up to indexes 1 to 4, directly behind "All
  // Categories", and "Uncategorized" is last again.
  EXPECT_EQ(order.mid(1, 4), (QStringList{"Work", "Personal", "Projects", "Research"}));
  EXPECT_EQ(order.last(), QStringLiteral("Uncategorized"));
}

TEST_F(CategoryManagerTest, UnreadableStoredListIsKeptAsideBeforeDefaultsReplaceIt) {
  // Bytes that are no list, and values of other kinds than bytes.
  const std::vector<QVariant> unreadables = {
      QVariant(QByteArray(R"([{"id":"x","name":"Mine"}])")),
      QVariant(QStringLiteral(R"([{"id":"x","name":"Mine"}])")),
      QVariant(qint64(7)),
      QVariant(QVariantList{QStringLiteral("Mine")}),
  };
  const QString key = Settings::clipboardCategories.key();
  const QString backupKey = Settings::clipboardCategoriesUnreadable.key();
  for (const QVariant& unreadable : unreadables) {
    SCOPED_TRACE(unreadable.toString().toStdString());
    // The previous round left its value under the backup key. Removing it ensures that what is
    // found below was put there in this round.
    defaults->remove(backupKey);
    defaults->set(key, unreadable);
    CategoryManager manager;
    EXPECT_TRUE(manager.userCategories().isEmpty());
    // The copy exists as soon as the manager is constructed, before anything asks for defaults. It
    // keeps the original variant, kind included, not a text form of it.
    EXPECT_EQ(defaults->value(backupKey), unreadable);
    manager.createDefaultCategories();
    EXPECT_EQ(defaults->value(backupKey), unreadable);
    // Only now has the list key been overwritten with the default categories, while the backup
    // still holds the old value.
    EXPECT_NE(defaults->value(key), unreadable);
  }
}

TEST_F(CategoryManagerTest, BordersCoupleToSmartIndicatorsAndBadWidthFallsBack) {
  defaults->set(QStringLiteral("showCategoryBorders"), true);
  defaults->set(QStringLiteral("showIndicatorsForSmartCategories"), false);
  defaults->set(QStringLiteral("showSmartCategoryBorders"), false);
  defaults->set(QStringLiteral("categoryBorderWidth"), QStringLiteral("wide"));
  CategoryManager manager;
  // Borders being on forces both smart settings on, although false was stored for each. The
  // indicator value is also written back, as the next checks show.
  EXPECT_TRUE(manager.showSmartCategoryBorders());
  EXPECT_TRUE(manager.showIndicatorsForSmartCategories());
  EXPECT_EQ(defaults->boolValue(QStringLiteral("showIndicatorsForSmartCategories")), true);
  // "wide" is no number, so the width becomes 2, and the stored text is replaced by that 2 as
  // well.
  EXPECT_EQ(manager.categoryBorderWidth(), 2);
  EXPECT_EQ(defaults->integerValue(QStringLiteral("categoryBorderWidth")), 2);
  manager.setShowCategoryBorders(false);
  // Switching borders off takes the smart borders along but leaves the indicators on, so the
  // coupling is not symmetric.
  EXPECT_FALSE(manager.showSmartCategoryBorders());
  EXPECT_TRUE(manager.showIndicatorsForSmartCategories());
}

TEST_F(CategoryManagerTest, OnlyUserCategoriesAreEditedDeletedAndStored) {
  CategoryManager manager;
  manager.createDefaultCategories();
  // Held as a copy, so the name compared below is the one from before the attempted edit.
  const Category code = *manager.findCategory(Category::smartCategoryUuid(SmartCategoryID::code));
  manager.updateCategory(code, QStringLiteral("Renamed"));
  manager.deleteCategory(code);
  // One check covers both calls: the smart category must still be found, so the delete did
  // nothing, and must carry its old name, so the update did nothing.
  EXPECT_EQ(manager.findCategory(code.id)->name, code.name);
  const Category work = manager.userCategories().first();
  manager.updateCategory(work, QStringLiteral("Job"), QStringLiteral("#000000"), std::nullopt, false);
  EXPECT_EQ(manager.findCategory(work.id)->name, QStringLiteral("Job"));
  EXPECT_FALSE(manager.findCategory(work.id)->isVisible);
  // Reads the raw stored bytes instead of asking the manager. They hold the four user categories,
  // not the fourteen entries the manager lists.
  const auto stored =
      Category::decodeList(*defaults->dataValue(Settings::clipboardCategories.key()));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), 4);
  for (const Category& c : *stored) EXPECT_EQ(c.type, CategoryType::userCreated);
  manager.deleteCategory(*manager.findCategory(work.id));
  EXPECT_FALSE(manager.findCategory(work.id));
}

TEST_F(CategoryManagerTest, SmartDetectionRemembersItsAnswer) {
  CategoryManager manager;
  struct Case {
    QString text;
    std::optional<SmartCategoryID> expected;
  };
  // The bracketed ClipboardManager line has braces, a semicolon and a keyword, yet counts as text
  // because it looks like a log line.
  const Case cases[] = {
      {QStringLiteral("#FF9500"), SmartCategoryID::colors},
      {QStringLiteral("https://example.org/page"), SmartCategoryID::urls},
      {QStringLiteral("if (a) { b(); }"), SmartCategoryID::code},
      {QStringLiteral("[ClipboardManager] { } ; return"), SmartCategoryID::text},
      {QStringLiteral("Hello there"), SmartCategoryID::text},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    ClipboardItemPtr item = textItem(c.text);
    EXPECT_EQ(manager.smartCategoryIDForItem(*item), c.expected);
    // Detection leaves its answer on the item as a raw string, which later calls can use instead
    // of examining the text again.
    EXPECT_EQ(item->_cachedSmartCategorySummaryRaw, Category::rawValue(*c.expected));
  }
  ClipboardItemPtr remembered = textItem(QStringLiteral("plain words"));
  // "none" is a remembered answer too: the item gets no category, although detection would call
  // these words text.
  remembered->_cachedSmartCategorySummaryRaw = QStringLiteral("none");
  EXPECT_FALSE(manager.smartCategoryForItem(*remembered));
  // A raw value that names no known smart category is not trusted. Detection runs again and
  // overwrites it with "smart.text".
  remembered->_cachedSmartCategorySummaryRaw = QStringLiteral("smart.unknown");
  EXPECT_EQ(manager.smartCategoryIDForItem(*remembered), SmartCategoryID::text);
  EXPECT_EQ(remembered->_cachedSmartCategorySummaryRaw, QStringLiteral("smart.text"));

  // The test never creates this file; the item is still sorted under images.
  ClipboardItemPtr image = ClipboardItem::initWithFile(
      ClipboardItem::Basics{}, QUrl::fromLocalFile(QStringLiteral("/tmp/picture.png")));
  EXPECT_EQ(manager.smartCategoryIDForItem(*image), SmartCategoryID::images);

  // With smart categories off, even a valid remembered answer yields nothing, but it stays on the
  // item unchanged.
  manager.setEnableSmartCategories(false);
  remembered->_cachedSmartCategorySummaryRaw = QStringLiteral("smart.code");
  EXPECT_FALSE(manager.smartCategoryForItem(*remembered));
  EXPECT_EQ(remembered->_cachedSmartCategorySummaryRaw, QStringLiteral("smart.code"));
}
