// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the text dialogs and the collection window over a small made-up history and saves a
// picture of each into the folder given, for a person to look at:
//   dialogs_gallery OUTPUT_FOLDER     (under Xvfb, or with QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QThread>
#include <cstdio>

#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "History/HistoryEditing.h"
#include "Platform/AppDirectory.h"
#include "Platform/SecretStore.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Ui/Dialogs/ClearHistorySheet.h"
#include "Ui/Dialogs/EditTextWindow.h"
#include "Ui/Dialogs/SplitDialog.h"
#include "Ui/Collection/CollectionContentView.h"
#include "Ui/Collection/CollectionDetailView.h"
#include "Ui/Collection/CollectionWindowController.h"
#include "Ui/Collection/CollectionSnippetGridView.h"
#include "Ui/Collection/CollectionSidebarView.h"
#include "Support/Fakes/InMemorySnippetLibrary.h"

namespace {

// Handles events for about the given time. The default 300 ms makes 15 rounds; the pauses let
// timers and animations move on between them. A value below 20 makes no round at all.
void settle(int ms = 300) {
  for (int i = 0; i < ms / 20; ++i) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
}

// Settles first, so callers can change a window and save it straight away. A failure is printed,
// not returned, and the run goes on.
void save(QWidget* widget, const QString& path) {
  settle();
  const bool ok = widget->grab().save(path);
  std::printf("%s %s\n", ok ? "saved" : "FAILED", qUtf8Printable(path));
}

// Builds a text item of a given age, so the date groups and filters have something to work on. An
// age of 60 * 24 * 40 minutes is 40 days.
ClipboardItemPtr made(const QString& text, const char* app, qint64 minutesAgo, bool pinned = false) {
  ClipboardItem::Basics basics;
  basics.date = QDateTime::currentDateTime().addSecs(-minutesAgo * 60);
  basics.sourceAppBundleIdentifier = QString::fromLatin1(app);
  basics.isPinned = pinned;
  return ClipboardItem::initWithText(basics, text);
}

}  // namespace

int main(int argc, char** argv) {
  // HOME is redirected before QApplication and the stores exist, so that paths derived from it
  // lead into the temporary folder.
  static QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  QApplication app(argc, argv);
  // Checked after QApplication has taken its own options out of argc.
  if (argc < 2) return 2;
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  // The in-memory defaults, applications, secrets and snippets are all installed before the
  // history and the windows that may ask for them.
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  MemoryAppDirectory apps;
  AppDirectory::setShared(&apps);
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);

  InMemorySnippetLibrary snippets;
  SnippetLibrary::setShared(&snippets);
  // The folder's id is made here and reused below; a snippet belongs to the folder by carrying
  // that id.
  SnippetFolder work{QUuid::createUuid(), QStringLiteral("Work"), QStringLiteral("#FF9500"), QStringLiteral("briefcase")};
  snippets.createFolder(work);
  // Each tuple holds the title, the text, whether it goes into the folder, and whether it is
  // private. Address and the SQL query land in Work; only the password is private.
  for (const auto& [title, text, folder, secret] :
       {std::tuple{"Address", "221B Baker Street\nLondon", true, false},
        std::tuple{"Signature", "Best regards,\nSam", false, false},
        std::tuple{"Wi-Fi password", "correct horse battery staple", false, true},
        std::tuple{"SQL: recent orders", "SELECT * FROM orders\nWHERE created > now() - interval '1 day';", true, false}}) {
    Snippet snippet;
    snippet.id = QUuid::createUuid();
    snippet.title = QString::fromUtf8(title);
    snippet.content = QString::fromUtf8(text);
    // Snippets outside the folder keep the default folderId.
    if (folder) snippet.folderId = work.id;
    snippet.isPrivate = secret;
    snippets.createSnippet(snippet);
  }
  ClipboardManager history;
  // Later steps address these entries by position: 0 is the pinned notes, 1 the link, 2 the code
  // and 3 the fruit list. Inserting or reordering entries changes what those pictures show.
  history.setClipboardItems({
      made(QStringLiteral("Meeting notes: agree the release date, then the budget"), "org.gnome.TextEditor", 2, true),
      made(QStringLiteral("https://example.org/docs/getting-started"), "org.mozilla.firefox", 5),
      made(QStringLiteral("func main() {\n  let answer = 42\n}"), "org.gnome.Terminal", 30),
      made(QStringLiteral("apples, pears, plums, cherries"), "org.gnome.TextEditor", 90),
      made(QStringLiteral("#FF9500"), "org.kde.kate", 60 * 30),
      made(QStringLiteral("Dear Sam,\nthank you for the parcel."), "com.example.Mail", 60 * 24 * 40),
  });

  // Built on the history, which is declared earlier and so outlives it.
  CollectionWindowController collection(history, nullptr, history.categoryManager());
  collection.showWindow();
  save(collection.window(), out.filePath(QStringLiteral("collection-window.png")));
  // Together with the search below this narrows the list in two ways: the 40-day-old letter is
  // outside this week, and #FF9500 is the only text without an "e".
  collection.view()->selectDateFilter(CollectionDateFilter::thisWeek);
  collection.view()->setSearchText(QStringLiteral("e"));
  save(collection.window(), out.filePath(QStringLiteral("collection-window-filtered.png")));
  // Both filters are lifted here, or they would still shape the window pictures that follow.
  collection.view()->clearAllFilters();
  // The three-line code sample, which gives the detail view line breaks and indentation to show.
  collection.view()->showDetail(history.clipboardItems().at(2));
  save(collection.view()->detailView(), out.filePath(QStringLiteral("collection-detail.png")));
  // Closed so that it doesn't cover the window in the next shots.
  collection.view()->detailView()->close();
  // The styles of the item grid, the snippets, the trash and the edit sheet.
  collection.view()->itemSelection().setSelected({history.clipboardItems().at(1)->id()});
  // The link was selected just before, so the rows and the minimal style are both taken with a
  // selection.
  collection.view()->setListStyle(CollectionListStyle::normal);
  save(collection.window(), out.filePath(QStringLiteral("collection-rows.png")));
  collection.view()->setListStyle(CollectionListStyle::minimal);
  save(collection.window(), out.filePath(QStringLiteral("collection-minimal.png")));
  // Back to cards before the view changes, so the snippets are not taken in the minimal style.
  collection.view()->setListStyle(CollectionListStyle::card);
  collection.view()->setViewMode(CollectionViewMode::snippets);
  save(collection.window(), out.filePath(QStringLiteral("collection-snippets.png")));
  // Opens the sheet that editSheet() is then asked for, so this call must come first.
  collection.view()->snippetGrid()->editSnippet(snippets.snippets().first());
  save(collection.view()->snippetGrid()->editSheet(), out.filePath(QStringLiteral("collection-snippet-sheet.png")));
  collection.view()->snippetGrid()->editSheet()->close();
  // Deletes once singly and once as a batch, to fill the trash. Removing position 3 leaves 0 and 1
  // where they were, and both ids of the batch are read before its deletion starts.
  history.editing().deleteItem(history.clipboardItems().at(3)->id());
  history.editing().deleteItems({history.clipboardItems().at(0)->id(), history.clipboardItems().at(1)->id()});
  collection.view()->setViewMode(CollectionViewMode::trash);
  save(collection.window(), out.filePath(QStringLiteral("collection-trash.png")));
  collection.view()->setListStyle(CollectionListStyle::normal);
  save(collection.window(), out.filePath(QStringLiteral("collection-trash-rows.png")));
  collection.view()->setListStyle(CollectionListStyle::card);
  // The window is hidden before the shared snippet library is taken away.
  collection.window()->hide();
  SnippetLibrary::setShared(nullptr);

  EditTextWindowController edit;
  // The callbacks are empty, so nothing done in this dialog is stored.
  edit.show(QStringLiteral("Shopping list\nmilk\nbread\neggs"), std::nullopt, std::nullopt, true,
            [](const QString&, const std::optional<QByteArray>&, const std::optional<Category>&, bool,
               const EditTextDialog::Answer&) {},
            [] {});
  QTextCursor cursor(edit.dialog()->editor()->document());
  cursor.setPosition(0);
  // KeepAnchor leaves the anchor at 0, which selects the 13 characters of "Shopping list".
  cursor.setPosition(13, QTextCursor::KeepAnchor);
  // The cursor above is separate from the editor's own. Without handing it over, toggleBold would
  // find no selection in the editor.
  edit.dialog()->editor()->setTextCursor(cursor);
  edit.dialog()->toggleBold();
  save(edit.window(), out.filePath(QStringLiteral("edit-text.png")));

  // Split at commas this gives five pieces, the third only a space, so the picture includes a
  // blank piece.
  auto* split = new SplitDialogWindowController(QStringLiteral("apples, pears, , plums, cherries"),
                                                nullptr, nullptr);
  split->showWindow();
  split->dialog()->setDelimiter(QStringLiteral(","));
  save(split->window(), out.filePath(QStringLiteral("split-text.png")));
  split->window()->close();

  ClearHistoryWindowController clear;
  // The callback ignores the answer, so this dialog can't clear the made-up history.
  clear.show([](bool, ClearHistoryKeepPeriod, ClearHistoryDialog::Finished) {});
  save(clear.window(), out.filePath(QStringLiteral("clear-history.png")));
  // Needed because _Exit doesn't flush stdio buffers; with stdout sent to a file or pipe, the
  // saved and FAILED lines could be lost.
  std::fflush(stdout);
  // Ends the process without running destructors, so windows, stores and the application need no
  // teardown order. The code is 0 even after a failed save, which shows only in the printed lines.
  std::_Exit(0);
}
