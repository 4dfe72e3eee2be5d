// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/CopyTestSupport.h"
#include "Ui/HistoryList/ItemRowDelegate.h"

// The rows of texts the history keeps in the store, as the list lays them out.

namespace {

class StoredTextRowTest : public CopyTest {};

}  // namespace

TEST_F(StoredTextRowTest, ARowOfAStoredTextIsMeasuredWithoutReadingItBack) {
  ASSERT_TRUE(loadStack());
  // Many short paragraphs (more than the head keeps), a few, one long line, a text ending in a
  // line feed, one whose display text is cut (past 500 characters), and one with a paragraph of
  // several lines at the head's end.
  const QStringList texts{
      QStringLiteral("one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten\neleven\ntwelve"),
      QStringLiteral("first paragraph of the copy\nsecond\n\nfourth after an empty one"),
      QString(400, u'w'),
      QStringLiteral("a line that ends in a line feed and then nothing\n"),
      QString(300, u'x') + u'\n' + QString(900, u'y'),
      QStringLiteral("1\n2\n3\n4\n5\n") + QString(480, u'z') + QStringLiteral("\nafter the head"),
  };
  std::vector<StoredClipboardItem> rows;
  for (qsizetype i = 0; i < texts.size(); ++i) rows.push_back(row(texts[i], 10 * (i + 1)));
  insertRows(rows);
  makeLoadedManager();
  ASSERT_TRUE(finishWarmup());

  ItemRowDelegate delegate;
  for (qsizetype i = 0; i < texts.size(); ++i) {
    const ClipboardItemPtr stored = itemWithId(*rows[size_t(i)].id);
    ASSERT_TRUE(stored && stored->isContentInStore());
    const ClipboardItemPtr held = ClipboardItem::initWithText({}, texts[i]);
    const quint64 reads = ClipboardItem::storedContentReads();
    for (const int maxLines : {1, 3, 6, 7, 20}) {
      EnhancedClipboardCardSettings settings = delegate.cardSettings();
      settings.maxTextPreviewLines = maxLines;
      delegate.setSettings(settings);
      for (const int width : {120, 360, 900}) {
        SCOPED_TRACE(QStringLiteral("text %1, %2 lines, width %3").arg(i).arg(maxLines).arg(width).toStdString());
        EXPECT_EQ(delegate.rowHeight(*stored, width), delegate.rowHeight(*held, width));
      }
    }
    // Only a head with more paragraphs than it keeps (the first and the last) needs the text, for
    // a limit past them.
    if (i != 0 && i != texts.size() - 1) {
      EXPECT_EQ(ClipboardItem::storedContentReads(), reads) << "text " << i;
    }
  }
}
