// SPDX-License-Identifier: GPL-3.0-or-later
// Every search field of the program finds with spaces typed before or after the words what it
// finds without them.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>

#include "Snippets/SnippetRecords.h"
#include "RootViewTestSupport.h"
#include "Ui/Collection/CollectionContentView.h"
#include "Ui/QuickPaste/QuickPasteItemsModel.h"
#include "Ui/Settings/IgnorePage.h"
#include "Ui/Settings/SettingsSearch.h"
#include "Ui/Snippets/SnippetList.h"
#include "Ui/Snippets/SnippetsTabPage.h"

namespace {

// Adds nothing to RootViewTest but a suite name of its own. The base supplies the history manager,
// the snippet library and the application directory that the search fields below read; only the
// Settings search has its own source. Each field's answer is reduced to a list of strings, so one
// loop can check them all.
class SearchSpacesTest : public RootViewTest {};

// Keeps the order given, so comparing two results also notices a changed order.
QStringList titles(const QList<Snippet>& snippets) {
  QStringList found;
  for (const Snippet& snippet : snippets) found << snippet.title;
  return found;
}

}  // namespace

TEST_F(SearchSpacesTest, SpacesAroundTheWordsFindWhatTheWordsFindInEverySearchField) {
  for (const char* title : {"Budget template", "Holiday greeting", "Signature"}) {
    Snippet snippet = SnippetRecords::makeSnippet(QString::fromLatin1(title));
    snippet.content = QStringLiteral("text of ") + QString::fromLatin1(title);
    ASSERT_TRUE(snippets.createSnippet(snippet).ok);
  }
  // The collection view below is handed no snippet library, unlike the tab and the settings model,
  // so the fixture's library is installed as the shared one too.
  SnippetLibrary::setShared(&snippets);
  // Only one of the two names contains the searched word, and with a capital letter, so the picker
  // has to shorten its list and ignore case.
  apps.install({QStringLiteral("org.example.Budget"), QStringLiteral("Budget Keeper"),
                QStringLiteral("Budget Keeper"), QStringLiteral("org.example.Budget"), {}, {},
                QStringLiteral("/usr/share/applications/org.example.Budget.desktop")});
  apps.install({QStringLiteral("org.example.Paint"), QStringLiteral("Paint"), QStringLiteral("Paint"),
                QStringLiteral("org.example.Paint"), {}, {},
                QStringLiteral("/usr/share/applications/org.example.Paint.desktop")});
  ClipboardRootView& history = makeView({text(QStringLiteral("budget report draft"), 3),
                                         text(QStringLiteral("holiday photos"), 2),
                                         text(QStringLiteral("meeting notes"), 1)});
  CollectionContentView collection(*manager, nullptr, manager->categoryManager());
  SnippetsTabPage tab(&snippets, nullptr, {});
  QuickPasteItemsModel quickPaste(manager.get());
  SnippetListModel settingsSnippets(&snippets, SnippetListModel::Matching::page);
  IgnoredAppPicker picker(&apps, manager.get(), {});
  QLineEdit* pickerFilter = picker.findChild<QLineEdit*>();
  ASSERT_NE(pickerFilter, nullptr);

  // `word` must match something in its field but, where an empty field lists everything, not all
  // of it. `name` only labels failures.
  struct Field {
    const char* name;
    QString word;
    std::function<QStringList(const QString&)> search;
  };
  // Each closure sets the text and reads the result back at once, without a turn of the event
  // loop, so the filters have to be up to date when the setter returns.
  const QList<Field> fields = {
      {"history window", QStringLiteral("budget"),
       [&](const QString& query) {
         history.setSearchText(query);
         return contents(manager->displayItems());
       }},
      {"collection window items", QStringLiteral("budget"),
       [&](const QString& query) {
         collection.setSearchText(query);
         return contents(collection.cachedFilteredItems());
       }},
      {"collection window snippets", QStringLiteral("budget"),
       [&](const QString& query) {
         collection.setSearchText(query);
         return titles(collection.filteredSnippets());
       }},
      {"snippets tab", QStringLiteral("budget"),
       [&](const QString& query) {
         tab.setSearchText(query);
         return titles(tab.filteredSnippets());
       }},
      {"Quick Paste", QStringLiteral("budget"),
       [&](const QString& query) {
         quickPaste.setSearchText(query);
         return contents(quickPaste.displayItems());
       }},
      {"Settings search", QStringLiteral("sound"),
       [](const QString& query) {
         QStringList found;
         for (const SearchableSetting& setting : SearchableSetting::search(query))
           found << setting.title;
         return found;
       }},
      {"Settings snippets page", QStringLiteral("budget"),
       [&](const QString& query) {
         settingsSnippets.setSearchText(query);
         return titles(settingsSnippets.snippets());
       }},
      {"ignored application picker", QStringLiteral("budget"),
       [&](const QString& query) {
         pickerFilter->setText(query);
         QStringList shown;
         // count() includes the rows the filter has hidden, so each row is asked whether it still
         // shows.
         for (int i = 0; i < picker.list()->count(); ++i)
           if (!picker.list()->item(i)->isHidden()) shown << picker.list()->item(i)->text();
         return shown;
       }},
  };
  for (const Field& field : fields) {
    // The answer for the bare word is the yardstick for the spaced ones. It may not be empty, or a
    // field that never finds anything would pass.
    const QStringList found = field.search(field.word);
    const QStringList all = field.search(QString());
    ASSERT_FALSE(found.isEmpty()) << field.name;
    // (The Settings window's search shows nothing for an empty field.)
    if (!all.isEmpty()) {
      // Shows that the word filters at all: in the history it leaves one of three items. A field
      // that ignored its text would otherwise pass each comparison below.
      EXPECT_LT(found.size(), all.size()) << field.name;
    }
    // For "budget" these are "budget ", " budget" and "  budget  ".
    for (const QString& typed : {field.word + QLatin1Char(' '), QLatin1Char(' ') + field.word,
                                 QStringLiteral("  ") + field.word + QStringLiteral("  ")})
      EXPECT_EQ(field.search(typed), found) << field.name << " '" << typed.toStdString() << "'";
    // Spaces alone find everything, as an empty field does.
    EXPECT_EQ(field.search(QStringLiteral(" ")), all) << field.name;
  }
  // The library is a member of the fixture, so the shared pointer is cleared before the fixture
  // goes.
  SnippetLibrary::setShared(nullptr);
}
