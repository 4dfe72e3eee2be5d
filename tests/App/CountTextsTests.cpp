// SPDX-License-Identifier: GPL-3.0-or-later
// Every count the program writes for people to read says one thing in the singular and more
// in the plural: "1 item", "2 items", "0 items".
#include <gtest/gtest.h>

#include <QLocale>
#include <functional>

#include "Base/CountText.h"
#include "Export/HistoryTransfer.h"
#include "Snippets/SnippetRecords.h"
#include "Ui/Dialogs/EditTextWindow.h"
#include "Ui/Dialogs/SplitDialog.h"
#include "Ui/HistoryList/CardFileContent.h"
#include "Ui/CopyPreview/CopyPreviewCards.h"
#include "Ui/Shelves/PasteStackView.h"
#include "Vault/VaultStore.h"

namespace {

// Calls the functions that put counts into words and compares their complete texts, for imports,
// snippets, the vault, dialogs, cards and sizes. Each test walks a table of inputs and expected
// strings, and the import cases share a helper that fills in the counts and asks for the summary.
// The expected texts are US English, so each test sets the default locale first and puts the
// system's back at the end.
QString importSummary(const std::function<void(HistoryTransfer::ImportCounts&)>& set) {
  // A case sets only the counts it is about; the rest keep their defaults and must not show up in
  // the sentence.
  HistoryTransfer::ImportCounts counts;
  set(counts);
  return HistoryTransfer::importSummary(counts, QStringLiteral("f.json"));
}

// Makes a snippet with `count` different files, file0.txt, file1.txt and so on, and returns its
// preview text. The signature fits the table's `text` field, so it stands there without a lambda.
QString snippetFiles(int count) {
  Snippet snippet;
  snippet.title = QStringLiteral("files");
  QList<QUrl> files;
  for (int i = 0; i < count; ++i)
    files.append(QUrl::fromLocalFile(QStringLiteral("/tmp/file%1.txt").arg(i)));
  snippet.fileURLs = files;
  return SnippetRecords::previewText(snippet);
}

}  // namespace

TEST(CountTexts, EachCountReadsInTheSingularForOneAndThePluralOtherwise) {
  // The default locale belongs to the whole process. The checks below are EXPECT and not ASSERT,
  // so a failing case still reaches the line that restores it.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  struct Case {
    const char* name;
    // Takes the count and returns the finished text, so functions with quite different arguments
    // fit into one table.
    std::function<QString(int)> text;
    // What each says for 0, 1 and 2; empty where such a count is never shown.
    QString zero, one, two;
  };
  // Each number in a text picks its own form: the edited text "aa" reads as 2 characters but 1
  // word and 1 line. Zero is either written out ("0 files") or left out of a sentence, as in the
  // import and vault cases.
  const Case cases[] = {
      {"a count", [](int n) { return CountText::count(n, QStringLiteral("item"), QStringLiteral("items")); },
       QStringLiteral("0 items"), QStringLiteral("1 item"), QStringLiteral("2 items")},
      {"imported items",
       [](int n) { return importSummary([n](HistoryTransfer::ImportCounts& c) { c.inserted = n; }); },
       QStringLiteral("Imported nothing new from f.json"),
       QStringLiteral("Imported 1 clipboard item from f.json"),
       QStringLiteral("Imported 2 clipboard items from f.json")},
      {"imported snippets",
       [](int n) {
         // The one folder is fixed so that there is something to name at zero: with no snippets
         // the sentence shrinks to the folder alone instead of saying that nothing was new.
         return importSummary([n](HistoryTransfer::ImportCounts& c) {
           c.addedSnippets = n;
           c.addedFolders = 1;
         });
       },
       QStringLiteral("Imported 1 folder from f.json"),
       QStringLiteral("Imported 1 snippet and 1 folder from f.json"),
       QStringLiteral("Imported 2 snippets and 1 folder from f.json")},
      {"imported folders",
       [](int n) { return importSummary([n](HistoryTransfer::ImportCounts& c) { c.addedFolders = n; }); },
       QStringLiteral("Imported nothing new from f.json"),
       QStringLiteral("Imported 1 folder from f.json"),
       QStringLiteral("Imported 2 folders from f.json")},
      {"skipped and kept",
       [](int n) {
         // Two inserted items keep the start of the sentence the same while both remarks change
         // together. At 0 neither bracket appears; at 1 and 2 the verb has to change as well, from
         // "was kept" to "were kept".
         return importSummary([n](HistoryTransfer::ImportCounts& c) {
           c.inserted = 2;
           c.skipped = n;
           c.keptNewer = n;
         });
       },
       QStringLiteral("Imported 2 clipboard items from f.json"),
       QStringLiteral("Imported 2 clipboard items (1 duplicate ID skipped) (1 newer item already "
                      "here was kept) from f.json"),
       QStringLiteral("Imported 2 clipboard items (2 duplicate IDs skipped) (2 newer items already "
                      "here were kept) from f.json")},
      {"refused items",
       [](int n) {
         // The number of refused items comes from the length of this list. Two entries give "2
         // items were not imported:" and a line for each, while the first line still says nothing
         // new, as a refusal adds nothing.
         return importSummary([n](HistoryTransfer::ImportCounts& c) {
           for (int i = 0; i < n; ++i) c.refused.append(QStringLiteral("Item %1: unreadable").arg(i));
         });
       },
       QStringLiteral("Imported nothing new from f.json"),
       QStringLiteral("Imported nothing new from f.json\n\n1 item was not imported:\n• Item 0: "
                      "unreadable"),
       QStringLiteral("Imported nothing new from f.json\n\n2 items were not imported:\n• Item "
                      "0: unreadable\n• Item 1: unreadable")},
      {"vault duplicates",
       [](int n) {
         VaultOperationResult result;
         result.saved = 1;
         result.skipped = n;
         // The entries are equal on purpose or not, they count one by one: two times "e" reads "2
         // errors".
         for (int i = 0; i < n; ++i) result.errors.append(QStringLiteral("e"));
         return result.summaryText();
       },
       QStringLiteral("1 saved"), QStringLiteral("1 saved, 1 duplicate skipped, 1 error"),
       QStringLiteral("1 saved, 2 duplicates skipped, 2 errors")},
      {"split preview", [](int n) { return SplitCopyDialog::previewTitleText(n); },
       QStringLiteral("Preview (0 items)"), QStringLiteral("Preview (1 item)"),
       QStringLiteral("Preview (2 items)")},
      {"copy preview files", [](int n) { return CopyPreviewCards::fileCountText(n); },
       QStringLiteral("0 files"), QStringLiteral("1 file"), QStringLiteral("2 files")},
      {"file card", [](int n) { return CardFileContent::countLine(n); }, QStringLiteral("0 files"),
       QStringLiteral("1 file"), QStringLiteral("2 files")},
      {"paste stack", [](int n) { return PasteStackRows::footerText(n); },
       QStringLiteral("0 items remaining"), QStringLiteral("1 item remaining"),
       QStringLiteral("2 items remaining")},
      {"edited text",
       [](int n) { return EditTextDialog::statisticsText(QString(n, QLatin1Char('a'))); },
       QStringLiteral("0 characters · 0 words · 0 lines"),
       QStringLiteral("1 character · 1 word · 1 line"),
       QStringLiteral("2 characters · 1 word · 1 line")},
      // A snippet of one file is shown by its name, of none as empty.
      {"snippet files", snippetFiles, QString(), QString(), QStringLiteral("2 files")},
  };
  for (const Case& c : cases) {
    // Indexed by the count itself, so the order has to stay zero, one, two.
    const QString expected[] = {c.zero, c.one, c.two};
    // An empty expectation skips that count, so for the snippet files only 2 is checked.
    for (int n = 0; n <= 2; ++n)
      if (!expected[n].isEmpty()) {
        EXPECT_EQ(c.text(n), expected[n]) << c.name << " with " << n;
      }
  }
  QLocale::setDefault(QLocale::system());
}

// The summary of an import names only what the file added, as a sentence: two counts joined by
// "and", three by commas and "and"; a count of nothing is never named.
TEST(CountTexts, TheImportSummaryNamesOnlyWhatWasAdded) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  struct Case {
    // The rows below are filled in this order. {1, 3, 0, 1} means 1 inserted, 3 updated, no
    // snippets and 1 folder.
    int inserted, updated, snippets, folders;
    QString expected;
  };
  // The updated items form a second clause. After a single added count it follows with "and";
  // after two, which already hold an "and", it follows with ", and"; with nothing added it opens
  // the sentence as "Updated".
  const Case cases[] = {
      {1, 0, 1, 0, QStringLiteral("Imported 1 clipboard item and 1 snippet from f.json")},
      {0, 0, 1, 0, QStringLiteral("Imported 1 snippet from f.json")},
      {2, 0, 3, 1, QStringLiteral("Imported 2 clipboard items, 3 snippets, and 1 folder from f.json")},
      {1, 1, 0, 0, QStringLiteral("Imported 1 clipboard item and updated 1 clipboard item from f.json")},
      {0, 2, 0, 0, QStringLiteral("Updated 2 clipboard items from f.json")},
      {1, 3, 0, 1, QStringLiteral("Imported 1 clipboard item and 1 folder, and updated 3 clipboard items from f.json")},
      {0, 0, 0, 0, QStringLiteral("Imported nothing new from f.json")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(importSummary([&c](HistoryTransfer::ImportCounts& counts) {
                counts.inserted = c.inserted;
                counts.updated = c.updated;
                counts.addedSnippets = c.snippets;
                counts.addedFolders = c.folders;
              }),
              c.expected);
  QLocale::setDefault(QLocale::system());
}

// Every size the windows show is in decimal units, as the vault's are: 1 kB is 1,000 bytes.
TEST(CountTexts, SizesAreInDecimalUnits) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  // Values are rounded to one decimal: 11,878 bytes are 11.878 kB and read "11.9 kB", where units
  // of 1,024 would give 11.6. The step to kB comes at exactly 1,000. The last size does not fit
  // into a signed 32-bit number, hence qint64.
  const std::pair<qint64, const char*> sizes[] = {
      {0, "0 bytes"},          {1, "1 byte"},           {999, "999 bytes"},
      {1000, "1.0 kB"},        {11878, "11.9 kB"},      {1500000, "1.5 MB"},
      {2250000000, "2.3 GB"},
  };
  for (const auto& [bytes, text] : sizes) EXPECT_EQ(CountText::bytes(bytes), QLatin1String(text)) << bytes;
  QLocale::setDefault(QLocale::system());
}
