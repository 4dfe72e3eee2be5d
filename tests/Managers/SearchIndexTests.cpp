// The free-text step of the display list runs over an index kept beside the history. Whatever the
// history went through, it must keep exactly the items a plain scan of the searched fields keeps.
#include <gtest/gtest.h>

#include <QRandomGenerator>

#include "ClipboardManagerTestSupport.h"
#include "Models/Category.h"
#include "Models/SearchToken.h"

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
    m.updateDisplayItemsWithTokens(tokens, QString(), false);
    const ClipboardItemList before = m.displayItems();
    for (const QString& query : queries()) {
      m.updateDisplayItemsWithTokens(tokens, query, false);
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
  m.rerunRememberedSearch();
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
  m.setCategoryFilter(Category::smartCategoryUuid(SmartCategoryID::text));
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
