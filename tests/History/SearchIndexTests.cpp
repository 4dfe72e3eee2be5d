// SPDX-License-Identifier: GPL-3.0-or-later
// The free-text step of the display list runs over an index kept beside the history. Whatever the
// history went through, it must keep exactly the items a plain scan of the searched fields keeps.
#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTextBoundaryFinder>
#include <algorithm>

#include "Categories/Category.h"
#include "Categories/CategoryManager.h"
#include "History/HistoryCategories.h"
#include "History/HistorySearch.h"
#include "Search/HistorySearchIndex.h"
#include "Search/SearchToken.h"
#include "Support/ClipboardManagerTestSupport.h"

namespace {

// The plain scan, written independently of the index: each searched field on its own,
// canonically composed, compared without regard to case, a match neither starting nor ending
// before a combining mark or the second half of a surrogate pair.
bool startsInsideCharacter(const QString& text, qsizetype at) {
  if (at <= 0 || at >= text.size()) return false;
  return text.at(at).isMark() || text.at(at).isLowSurrogate();
}

bool fieldHolds(const QString& field, const QString& query) {
  const QString haystack = field.normalized(QString::NormalizationForm_C);
  const QString needle = query.normalized(QString::NormalizationForm_C);
  for (qsizetype at = haystack.indexOf(needle, 0, Qt::CaseInsensitive); at >= 0;
       at = haystack.indexOf(needle, at + 1, Qt::CaseInsensitive)) {
    if (!startsInsideCharacter(haystack, at) &&
        !startsInsideCharacter(haystack, at + needle.size()))
      return true;
  }
  return false;
}

bool scanMatches(const ClipboardItem& item, const QString& query) {
  if (item.isConcealed()) return false;
  QStringList fields;
  if (item.content()) fields << *item.content();
  if (item.filename()) fields << *item.filename();
  if (item.customTag()) fields << *item.customTag();
  if (item.fileURL()) fields << item.fileURL()->fileName();
  if (item.fileURLs())
    for (const QUrl& url : *item.fileURLs()) fields << url.fileName();
  if (item.extractedTextCache()) fields << *item.extractedTextCache();
  if (item.sourceAppBundleIdentifier()) fields << *item.sourceAppBundleIdentifier();
  for (const QString& field : fields)
    if (fieldHolds(field, query)) return true;
  return false;
}

const QStringList& queries() {
  static const QStringList list{
      QStringLiteral("hello"),
      QStringLiteral("HELLO WORLD"),
      QStringLiteral("o w"),
      QStringLiteral(" "),
      QStringLiteral("e"),
      QStringLiteral("café"),
      QStringLiteral("cafe\u0301"),
      QStringLiteral("CAFÉ"),
      QStringLiteral("cafe"),
      QStringLiteral("é"),
      QStringLiteral("straße"),
      QStringLiteral("STRASSE"),
      QStringLiteral("σίσυφος"),
      QStringLiteral("ΣΊΣ"),
      QStringLiteral("本語"),
      QStringLiteral("🎉"),
      QStringLiteral("ä"),
      QStringLiteral("a"),
      QStringLiteral("report"),
      QStringLiteral(".PDF"),
      QStringLiteral("work"),
      QStringLiteral("invoice 4"),
      QStringLiteral("sample"),
      QStringLiteral("hunter"),
      QStringLiteral("\n"),
      QStringLiteral("ÿ"),
      QStringLiteral("Ÿ"),
      QStringLiteral("zzzq"),
      QStringLiteral("t"),
      QStringLiteral("ld"),
      QStringLiteral("lo wo"),
      QStringLiteral("new"),
      QStringLiteral("edited"),
      QStringLiteral("tagged"),
      QStringLiteral("in the middle of a much longer needle"),
      QStringLiteral("x7"),
      QStringLiteral("item 1"),
  };
  return list;
}

class SearchIndexTest : public HistoryTest {
 protected:
  static ClipboardItemPtr textItem(const QString& content, bool pinned = false) {
    return text(content, 0, pinned);
  }

  static ClipboardItemList fixture() {
    ClipboardItemList items{
        textItem(QStringLiteral("Hello World"), true),
        textItem(QStringLiteral("say hello world")),
        textItem(QStringLiteral("café au lait")),
        textItem(QStringLiteral("cafe\u0301 noir")),
        textItem(QStringLiteral("CAFÉ")),
        textItem(QStringLiteral("Straße")),
        textItem(QStringLiteral("ΣΊΣΥΦΟΣ greek")),
        textItem(QStringLiteral("Ünïcödé ÿ and more")),
        textItem(QStringLiteral("日本語テキスト")),
        textItem(QStringLiteral("party 🎉 time")),
        textItem(QStringLiteral("a\u0308b")),
        textItem(QStringLiteral("line one\nline two")),
        textItem(QString()),
        textItem(QStringLiteral("much longer needle in the middle of a much longer needle here")),
    };
    ClipboardItem::Basics fileBasics;
    fileBasics.sourceAppBundleIdentifier = QStringLiteral("org.sample.editor");
    items << ClipboardItem::initWithFile(
        fileBasics, QUrl::fromLocalFile(QStringLiteral("/tmp/Report-2024.PDF")));
    items << ClipboardItem::initWithFiles(
        {}, {QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")),
             QUrl::fromLocalFile(QStringLiteral("/tmp/work/Notes ÿ.md"))});
    ClipboardItemPtr image =
        ClipboardItem::initWithRepresentations({}, std::nullopt, std::nullopt, std::nullopt,
                                               QByteArray("png bytes"), QStringLiteral("png"));
    image->setExtractedTextCache(QStringLiteral("Invoice 42"));
    items << image;
    ClipboardItemPtr tagged = textItem(QStringLiteral("plain"));
    tagged->setCustomTag(QStringLiteral("Work Notes"));
    items << tagged;
    ClipboardItem::Basics secretBasics;
    secretBasics.isConcealed = true;
    items << ClipboardItem::initWithText(secretBasics, QStringLiteral("hunter2 hello"));
    return items;
  }

  // Runs every query of the table with and without `tokens` and compares the shown list with the
  // list before the text step, narrowed by the plain scan.
  void expectSameAsScan(ClipboardManager& m, const QList<SearchToken>& tokens = {},
                        const char* stage = "") {
    m.search().updateDisplayItemsWithTokens(tokens, QString(), false);
    const ClipboardItemList before = m.displayItems();
    for (const QString& query : queries()) {
      m.search().updateDisplayItemsWithTokens(tokens, query, false);
      ClipboardItemList expected;
      for (const ClipboardItemPtr& item : before)
        if (scanMatches(*item, query)) expected.append(item);
      ASSERT_EQ(m.displayItems(), expected) << stage << ": query \"" << query.toStdString() << "\"";
    }
  }

  void expectSameAsScanWithAndWithoutTokens(ClipboardManager& m, const char* stage) {
    expectSameAsScan(m, {}, stage);
    expectSameAsScan(m, {SearchToken::text()}, stage);
    expectSameAsScan(m, {SearchToken::pinned()}, stage);
  }
};

}  // namespace

// The quick forms of the folding (an ASCII text, a text below U+0100) give what the general form
// gives, the field separator among them.
TEST(SearchFoldTest, QuickFormsFoldAsTheGeneralFormDoes) {
  const auto general = [](const QString& text) {
    return text.normalized(QString::NormalizationForm_C).toCaseFolded();
  };
  for (char16_t c = 1; c < 0x100; ++c) {
    const QString one{QChar(c)};
    EXPECT_EQ(HistorySearchIndex::fold(one), general(one)) << int(c);
    const QString mixed = QStringLiteral("Ab") + one + QChar(0xFFFF) + QStringLiteral("zZ") + one;
    EXPECT_EQ(HistorySearchIndex::fold(mixed), general(mixed)) << int(c);
  }
  for (const QString& text :
       {QString(), QStringLiteral("plain ascii"), QStringLiteral("MiXeD Case 123\n"),
        QStringLiteral("e\u0301"), QStringLiteral("A\u0308x\u00DF"), QStringLiteral("\u00B5m"),
        QStringLiteral("\U0001F600 Smile")})
    EXPECT_EQ(HistorySearchIndex::fold(text), general(text)) << text.toStdString();
}

TEST_F(SearchIndexTest, KeepsExactlyWhatAScanKeepsThroughEveryKindOfChange) {
  ClipboardManager& m = makeManager();
  ClipboardItemList items = fixture();
  m.setClipboardItems(items);
  expectSameAsScanWithAndWithoutTokens(m, "fresh");

  // Added at the top.
  items.prepend(textItem(QStringLiteral("a new hello entry")));
  m.setClipboardItems(items);
  expectSameAsScanWithAndWithoutTokens(m, "added");

  // Edited: a new instance with the same identifier takes the old one's place.
  const ClipboardItemPtr old = items.at(2);
  ClipboardItem::Basics basics{old->id(), old->date(), old->isPinned(), std::nullopt, false};
  items[2] = ClipboardItem::initWithText(basics, QStringLiteral("edited text"));
  m.setClipboardItems(items);
  expectSameAsScanWithAndWithoutTokens(m, "edited");

  // Changed in place, without a new assignment of the list.
  items.at(5)->setCustomTag(QStringLiteral("tagged later"));
  items.at(6)->setIsConcealed(true);
  items.last()->setIsConcealed(false);
  items.at(7)->setIsPinned(true);
  m.search().refreshDisplayItems();
  expectSameAsScanWithAndWithoutTokens(m, "changed in place");

  // Deleted, and merged into a new item that replaces two.
  ClipboardItemPtr merged =
      textItem(items.at(3)->content().value_or(QString()) + QLatin1Char('\n') +
               items.at(4)->content().value_or(QString()));
  items.removeAt(4);
  items[3] = merged;
  items.removeAt(0);
  m.setClipboardItems(items);
  expectSameAsScanWithAndWithoutTokens(m, "deleted and merged");

  // A reload from the store: every item a new instance.
  ClipboardItemList reloaded;
  for (const ClipboardItemPtr& item : items) {
    ClipboardItem::Basics again{item->id(), item->date(), item->isPinned(),
                                item->sourceAppBundleIdentifier(), item->isConcealed()};
    reloaded << (item->content() ? ClipboardItem::initWithText(again, *item->content()) : item);
  }
  m.setClipboardItems(reloaded);
  expectSameAsScanWithAndWithoutTokens(m, "reloaded");

  // With a category filter in front of the text step.
  m.categories().setCategoryFilter(Category::smartCategoryUuid(SmartCategoryID::text));
  expectSameAsScan(m, {}, "category filter");
}

TEST_F(SearchIndexTest, LargeChurningHistoryStillMatchesTheScan) {
  // Enough items and replacements that the index drops the room of the old ones.
  ClipboardManager& m = makeManager();
  QRandomGenerator random(7);
  auto randomText = [&](int length) {
    static const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz 0123456789éß\n");
    QString text;
    for (int i = 0; i < length; ++i) text.append(alphabet.at(random.bounded(alphabet.size())));
    return text;
  };
  ClipboardItemList items;
  for (int i = 0; i < 1500; ++i)
    items << textItem(randomText(5 + random.bounded(400)) + QStringLiteral(" item %1").arg(i));
  items << fixture();
  m.setClipboardItems(items);
  expectSameAsScan(m, {}, "large");
  for (int round = 0; round < 4; ++round) {
    for (int i = round % 2; i < items.size(); i += 1 + round % 2) {
      if (!items.at(i)->content()) continue;
      ClipboardItem::Basics again{items.at(i)->id(), items.at(i)->date(), false, std::nullopt,
                                  false};
      items[i] = ClipboardItem::initWithText(
          again, randomText(5 + random.bounded(400)) + QStringLiteral(" x%1").arg(round));
    }
    items.remove(0, 100);
    m.setClipboardItems(items);
    expectSameAsScan(m, {}, "churned");
  }
}

// A compaction between passes (as after the warm-up) renumbers the slots: every item must still
// find its own text, whether the slots it drops held no bytes (texts folded later) or some.
TEST_F(SearchIndexTest, ACompactionBetweenPassesKeepsWhatAScanKeeps) {
  ClipboardItemList items = fixture();
  for (int i = 0; i < 40; ++i)
    items << textItem(QStringLiteral("filler %1 hello").arg(i) + QString(i, u'x'));
  HistorySearchIndex index;
  auto expectFinds = [&](const char* stage) {
    for (const QString& text : queries()) {
      const HistorySearchIndex::Query query(text);
      index.prepareText(query, items);
      for (const ClipboardItemPtr& item : items) {
        qsizetype slot = index.slotOf(*item);
        EXPECT_EQ(index.textMatches(*item, slot, query), scanMatches(*item, text))
            << stage << ": \"" << text.toStdString() << "\" in "
            << item->content().value_or(QString()).toStdString();
      }
    }
  };
  // Every other item folded at once, the rest later, as the warm-up hands their texts over.
  for (qsizetype i = 0; i < items.size(); ++i) index.slotOf(*items.at(i), i % 2 == 0);
  for (qsizetype i = 1; i < items.size(); i += 2)
    index.adoptFoldedText(*items.at(i), HistorySearchIndex::foldedText(*items.at(i)->record()));
  const qsizetype bytes = index.bufferedBytes();
  index.compact(items);
  EXPECT_EQ(index.bufferedBytes(), bytes);
  expectFinds("slots without bytes dropped");

  // Changed in place: their old slots held bytes, which go.
  for (qsizetype i = 0; i < items.size(); i += 3)
    items.at(i)->setCustomTag(QStringLiteral("tagged %1").arg(i));
  for (const ClipboardItemPtr& item : items) index.slotOf(*item, true);
  const qsizetype grown = index.bufferedBytes();
  index.compact(items);
  EXPECT_LT(index.bufferedBytes(), grown);
  expectFinds("slots with bytes dropped");
  // Nothing to drop: a second compaction changes nothing.
  index.compact(items);
  expectFinds("again");
}

// At a fixed history limit every copy trims the oldest item: the index lets go of what it held
// of each trimmed item at once and gives the room back as it adds up, so that a long run of
// copies with a search shown keeps it as small as the history it follows (it grew with every
// copy until a search found a thousand spare slots or 32 MB), and every search still finds
// exactly what a scan finds.
TEST_F(SearchIndexTest, TrimmedItemsGiveTheirRoomBackAtAFixedLimit) {
  ClipboardManager& m = makeManager();
  m.setMaxItems(30);
  qsizetype mostSlots = 0;
  for (int i = 0; i < 1500; ++i) {
    m.addClipboardItem(
        textItem(QStringLiteral("copy %1 hello ").arg(i) + QString(100 + i % 300, u'w')));
    m.search().updateDisplayItems(QStringLiteral("hello"), false);
    mostSlots = std::max(mostSlots, m.search().index().slotCount());
  }
  ASSERT_EQ(m.clipboardItems().size(), 30);
  EXPECT_LE(mostSlots, 30 + 2 * 256);
  // The buffer holds the kept texts and at most half as much again of dropped ones.
  qsizetype kept = 0;
  for (const ClipboardItemPtr& item : m.clipboardItems()) kept += item->contentLength() + 1;
  EXPECT_LE(m.search().index().bufferedBytes(), kept + kept / 2 + (256 << 10));
  expectSameAsScan(m, {}, "trimmed");
}

// ---- tokens and category filters ----------------------------------------------------------------
// The other filters of the display list read facts the index keeps per item record. The plain
// forms below read the items themselves on every call, as the rules state them; whatever changes
// in place (assignments, pins, concealment, remembered smart categories, the decoded-image cache,
// the smart-category setting), the display list must keep what they keep.

namespace {

bool hasAtMostTenThousandGraphemes(const QString& text) {
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int count = 0;
  while (finder.toNextBoundary() >= 0) ++count;
  return count <= 10000;
}

std::optional<QUuid> plainFilterCategory(ClipboardItem& item) {
  if (auto smart = CategoryManager::shared().smartCategoryForItem(item)) return smart->id;
  if (!item.content()) return std::nullopt;
  const bool code =
      hasAtMostTenThousandGraphemes(*item.content()) && Category::looksLikeCode(*item.content());
  return Category::smartCategoryUuid(code ? SmartCategoryID::code : SmartCategoryID::text);
}

bool plainImageFilter(const ClipboardItem& item) {
  return item.isImage() || (item.images() && !item.images()->isEmpty());
}

bool plainUncategorized(ClipboardItem& item) {
  return !item.categoryId() && !plainFilterCategory(item);
}

bool plainInCategory(ClipboardItem& item, const QUuid& id) {
  if (item.categoryId()) return *item.categoryId() == id;
  return plainFilterCategory(item) == id;
}

bool plainCategoryFilter(ClipboardItem& item, const std::optional<QUuid>& filter) {
  if (!filter || *filter == Category::allCategoriesId()) return true;
  if (*filter == Category::uncategorizedId()) return plainUncategorized(item);
  if (*filter == Category::smartCategoryUuid(SmartCategoryID::pinned)) return item.isPinned();
  if (*filter == Category::smartCategoryUuid(SmartCategoryID::images))
    return plainImageFilter(item);
  return plainInCategory(item, *filter);
}

bool plainToken(ClipboardItem& item, const SearchToken& token) {
  switch (token.type) {
    case SearchTokenType::link:
      return item.cachedIsSingleURL();
    case SearchTokenType::image:
      return (item.images() && !item.images()->isEmpty()) ||
             (item.isImage() && !item.isPlainText());
    case SearchTokenType::file:
      return item.isFile() && !item.isImage();
    case SearchTokenType::text:
      return item.isPlainText();
    case SearchTokenType::pinned:
      return item.isPinned();
    case SearchTokenType::password:
      return item.isConcealed();
    case SearchTokenType::category: {
      // The system categories and pinned select as the category filter does.
      if (!token.categoryId || *token.categoryId == Category::allCategoriesId()) return true;
      if (*token.categoryId == Category::uncategorizedId()) return plainUncategorized(item);
      if (*token.categoryId == Category::smartCategoryUuid(SmartCategoryID::pinned))
        return item.isPinned();
      return plainInCategory(item, *token.categoryId);
    }
    case SearchTokenType::app:
      return !token.appBundleId || item.sourceAppBundleIdentifier() == token.appBundleId;
    case SearchTokenType::device:
      return !token.deviceName || item.sourceDevice() == token.deviceName;
  }
  return true;
}

class SearchFiltersTest : public SearchIndexTest {
 protected:
  void SetUp() override {
    SearchIndexTest::SetUp();
    CategoryManager::shared().setEnableSmartCategories(true);
  }

  static SearchToken categoryToken(const QUuid& id) {
    SearchToken token = SearchToken::ofType(SearchTokenType::category);
    token.categoryId = id;
    return token;
  }

  static ClipboardItemPtr withBasics(const QString& content, const QString& app,
                                     const std::optional<QString>& device = std::nullopt) {
    ClipboardItem::Basics basics;
    basics.sourceAppBundleIdentifier = app;
    ClipboardItemPtr item = ClipboardItem::initWithText(basics, content);
    item->setSourceDevice(device);
    return item;
  }

  // Every kind of item the filters tell apart.
  ClipboardItemList kinds() {
    ClipboardItemList items{
        withBasics(QStringLiteral("plain words here"), QStringLiteral("org.sample.editor"),
                   QStringLiteral("laptop")),
        withBasics(QStringLiteral("const x = 1;\nreturn x; }"), QStringLiteral("org.sample.ide"),
                   QStringLiteral("Laptop")),
        withBasics(QStringLiteral("#FF9500"), QStringLiteral("org.sample.picker")),
        withBasics(QStringLiteral("https://example.org/page"), QStringLiteral("org.sample.web")),
        withBasics(QStringLiteral("[ClipboardManager] const let var { } ;"),
                   QStringLiteral("org.sample.editor")),
        withBasics(QString(), QStringLiteral("org.sample.editor")),
        // A program listing one character too long for the code test of the filter category.
        withBasics(QStringLiteral("var a = 1; { }\n").repeated(667).left(10001),
                   QStringLiteral("org.sample.ide")),
    };
    items << ClipboardItem::initWithFile({}, QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt")))
          << ClipboardItem::initWithFile({}, QUrl::fromLocalFile(QStringLiteral("/tmp/photo.png")))
          << ClipboardItem::initWithFile({}, QUrl::fromLocalFile(QStringLiteral("/tmp/scan")))
          << ClipboardItem::initWithFiles({}, {QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt")),
                                               QUrl::fromLocalFile(QStringLiteral("/tmp/b.txt"))})
          << ClipboardItem::initWithFiles({}, {})
          << ClipboardItem::initWithImage({}, QImage(4, 4, QImage::Format_RGB32))
          << ClipboardItem::initWithImages({}, {QImage(2, 2, QImage::Format_RGB32)});
    const PasteboardRepresentations design{{QStringLiteral("com.figma.frame"), QByteArray("x")}};
    items << ClipboardItem::initWithRepresentations({}, design)
          << ClipboardItem::initWithRepresentations({}, design, QStringLiteral("Frame 1"))
          << ClipboardItem::initWithRepresentations(
                 {}, PasteboardRepresentations{{QStringLiteral("com.example.private"), "y"}});
    ClipboardItem::Basics secret;
    secret.isConcealed = true;
    items << ClipboardItem::initWithText(secret, QStringLiteral("hunter2"));
    items.at(0)->setIsPinned(true);
    items.at(13)->setIsPinned(true);
    items.at(1)->setCategoryId(work);
    items.at(2)->setCategoryId(Category::smartCategoryUuid(SmartCategoryID::passwords));
    items.at(10)->setCategoryId(Category::smartCategoryUuid(SmartCategoryID::text));
    items.at(16)->setCategoryId(deleted);
    return items;
  }

  QList<std::optional<QUuid>> filters() const {
    QList<std::optional<QUuid>> list{std::nullopt, Category::allCategoriesId(),
                                     Category::uncategorizedId(), work, deleted};
    for (SmartCategoryID id : Category::allSmartCategoryIDs())
      list << Category::smartCategoryUuid(id);
    return list;
  }

  QList<QList<SearchToken>> tokenSets() const {
    QList<QList<SearchToken>> sets{
        {},
        {SearchToken::link()},
        {SearchToken::image()},
        {SearchToken::file()},
        {SearchToken::text()},
        {SearchToken::pinned()},
        {SearchToken::password()},
        {SearchToken::image(), SearchToken::pinned()},
        {SearchToken::ofType(SearchTokenType::category)},
        {categoryToken(work)},
        {categoryToken(deleted)},
        {categoryToken(Category::allCategoriesId())},
        {categoryToken(Category::uncategorizedId())},
        {SearchToken::forApp({QStringLiteral("org.sample.editor"), QStringLiteral("Editor")})},
        {SearchToken::forApp({QStringLiteral("org.sample.editor"), QString()}),
         SearchToken::forApp({QStringLiteral("org.sample.ide"), QString()})},
        {SearchToken::forApp({QStringLiteral("ORG.SAMPLE.EDITOR"), QString()})},
        {SearchToken::forApp({QStringLiteral("org.unseen.app"), QString()})},
        {SearchToken::ofType(SearchTokenType::app)},
        {SearchToken::forDevice(QStringLiteral("laptop"))},
        {SearchToken::ofType(SearchTokenType::device)},
        {SearchToken::text(), categoryToken(Category::smartCategoryUuid(SmartCategoryID::code))},
    };
    for (SmartCategoryID id : Category::allSmartCategoryIDs())
      sets << QList<SearchToken>{categoryToken(Category::smartCategoryUuid(id))};
    return sets;
  }

  // Every filter with every token set, with and without the text-only switch and a text: the
  // display list against the plain forms, then the public single steps against them too.
  void expectSameAsPlainFilters(ClipboardManager& m, const char* stage) {
    static const QString queries[] = {QString(), QStringLiteral("e"), QStringLiteral("#ff")};
    for (const std::optional<QUuid>& filter : filters()) {
      m.setSelectedCategoryFilter(filter);
      for (const QList<SearchToken>& tokens : tokenSets()) {
        for (const QString& query : queries) {
          for (bool onlyText : {false, true}) {
            m.search().updateDisplayItemsWithTokens(tokens, query, onlyText);
            ClipboardItemList expected;
            for (const ClipboardItemPtr& item : m.clipboardItems()) {
              bool keep = plainCategoryFilter(*item, filter);
              for (const SearchToken& token : tokens) keep = keep && plainToken(*item, token);
              keep = keep && (!onlyText || item->content().has_value());
              keep = keep && (query.isEmpty() || scanMatches(*item, query));
              if (keep) expected << item;
            }
            ASSERT_EQ(m.displayItems(), expected)
                << stage << ": filter " << (filter ? filter->toString().toStdString() : "none")
                << ", " << tokens.size() << " tokens starting "
                << (tokens.isEmpty() ? ""
                                     : SearchToken::rawValue(tokens.first().type).toStdString())
                << ", query \"" << query.toStdString() << "\", text only " << onlyText;
          }
        }
      }
    }
    m.setSelectedCategoryFilter(std::nullopt);
    for (const QList<SearchToken>& tokens : tokenSets()) {
      if (tokens.size() != 1) continue;
      ClipboardItemList expected;
      for (const ClipboardItemPtr& item : m.clipboardItems())
        if (plainToken(*item, tokens.first())) expected << item;
      ASSERT_EQ(m.search().applySearchToken(tokens.first(), m.clipboardItems()), expected) << stage;
    }
    for (const ClipboardItemPtr& item : m.clipboardItems()) {
      const std::optional<Category> category = m.search().filterCategory(item);
      ASSERT_EQ(category ? std::optional<QUuid>(category->id) : std::nullopt,
                plainFilterCategory(*item))
          << stage << ": " << item->content().value_or(QString()).left(20).toStdString();
    }
  }

  const QUuid work = QUuid::createUuid();
  const QUuid deleted = QUuid::createUuid();
};

}  // namespace

TEST_F(SearchFiltersTest, TokensAndCategoryFiltersKeepWhatThePlainRulesKeepThroughChanges) {
  ClipboardManager& m = makeManager();
  ClipboardItemList items = kinds();
  m.setClipboardItems(items);
  expectSameAsPlainFilters(m, "fresh");

  // Changed in place: assignments, pins, concealment, source device.
  items.at(0)->setCategoryId(work);
  items.at(1)->setCategoryId(std::nullopt);
  items.at(3)->setIsPinned(true);
  items.at(0)->setIsPinned(false);
  items.at(4)->setIsConcealed(true);
  items.at(17)->setIsConcealed(false);
  items.at(3)->setSourceDevice(QStringLiteral("laptop"));
  expectSameAsPlainFilters(m, "changed in place");

  // Remembered smart categories changed behind the filters' back: a valid answer is taken as it
  // stands, "none" counts as nothing detected, anything else is detected again; and the memory
  // dropped under memory pressure is detected again.
  items.at(0)->_cachedSmartCategorySummaryRaw = QStringLiteral("smart.code");
  items.at(5)->_cachedSmartCategorySummaryRaw = QStringLiteral("smart.urls");
  items.at(4)->_cachedSmartCategorySummaryRaw = QStringLiteral("none");
  items.at(16)->_cachedSmartCategorySummaryRaw = QStringLiteral("smart.unknown");
  items.at(2)->_cachedSmartCategorySummaryRaw.reset();
  expectSameAsPlainFilters(m, "remembered answers changed");
  for (const ClipboardItemPtr& item : items) item->_cachedSmartCategorySummaryRaw.reset();
  expectSameAsPlainFilters(m, "remembered answers dropped");

  // The decoded image of a file without an image extension makes it an image.
  items.at(9)->_cachedImage = QImage(3, 3, QImage::Format_RGB32);
  items.at(15)->_cachedImage = QImage(3, 3, QImage::Format_RGB32);
  for (const ClipboardItemPtr& item : items) item->_cachedSmartCategorySummaryRaw.reset();
  expectSameAsPlainFilters(m, "decoded images");
  items.at(9)->_cachedImage = QImage();
  expectSameAsPlainFilters(m, "decoded image dropped");

  // Smart categories off: the code test decides for every unassigned text, the memory stays.
  CategoryManager::shared().setEnableSmartCategories(false);
  expectSameAsPlainFilters(m, "smart categories off");
  CategoryManager::shared().setEnableSmartCategories(true);
  expectSameAsPlainFilters(m, "smart categories on again");

  // Reordered, replaced by new instances, and shortened.
  std::reverse(items.begin(), items.end());
  m.setClipboardItems(items);
  expectSameAsPlainFilters(m, "reordered");
  const ClipboardItemPtr old = items.at(3);
  items[3] = withBasics(QStringLiteral("function f() { return 1; }"), QStringLiteral("org.x"));
  items.removeAt(7);
  m.setClipboardItems(items);
  expectSameAsPlainFilters(m, "replaced and shortened");
}

TEST_F(SearchFiltersTest, RepeatedRunsOverAnUnchangedHistoryStillSeeChangesInPlace) {
  // Runs over an unchanged history reuse what the previous run found per position; a change of
  // any item in between must still be seen at once.
  ClipboardManager& m = makeManager();
  ClipboardItemList items;
  for (int i = 0; i < 300; ++i)
    items << withBasics(QStringLiteral("entry %1 words%2").arg(i).arg(i % 3 ? "" : " { x; }"),
                        QStringLiteral("org.app%1").arg(i % 4));
  m.setClipboardItems(items);
  const QList<SearchToken> tokens{SearchToken::text()};
  m.categories().setCategoryFilter(Category::smartCategoryUuid(SmartCategoryID::text));
  m.search().updateDisplayItemsWithTokens(tokens, QStringLiteral("words"), false);
  m.search().updateDisplayItemsWithTokens(tokens, QStringLiteral("words"), false);
  const qsizetype before = m.displayItems().size();
  items.at(1)->setCategoryId(work);                                            // leaves the filter
  items.at(2)->_cachedSmartCategorySummaryRaw = QStringLiteral("smart.code");  // leaves it too
  items.at(3)->_cachedSmartCategorySummaryRaw = QStringLiteral("smart.text");  // comes in
  m.search().updateDisplayItemsWithTokens(tokens, QStringLiteral("words"), false);
  EXPECT_EQ(m.displayItems().size(), before - 1);
  expectSameAsPlainFilters(m, "after repeated runs");

  // The same items, fewer, then more again and moved, with no item changed in between: each run
  // takes over only the positions that still hold the item they held.
  const ClipboardItemList full = items;
  items.remove(0, 120);
  m.setClipboardItems(items);
  m.search().updateDisplayItemsWithTokens(tokens, QStringLiteral("words"), false);
  expectSameAsPlainFilters(m, "shortened");
  items = full;
  std::rotate(items.begin(), items.begin() + 7, items.end());
  m.setClipboardItems(items);
  m.search().updateDisplayItemsWithTokens(tokens, QStringLiteral("words"), false);
  expectSameAsPlainFilters(m, "longer again and moved");
  m.search().updateDisplayItemsWithTokens(tokens, QStringLiteral("words"), false);
  expectSameAsPlainFilters(m, "run again");
}
