// SPDX-License-Identifier: GPL-3.0-or-later
// Shows the history window's Snippets tab, the Settings window's Snippets page and the folder
// windows over a small made-up library, in the Dark and the Light theme, and saves a picture of
// each into the folder given, for a person to look at:
//   snippets_gallery OUTPUT_FOLDER     (under Xvfb, or with QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTextEdit>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Platform/AppDirectory.h"
#include "Platform/SecretStore.h"
#include "Snippets/SnippetManager.h"
#include "Snippets/SnippetRecords.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Settings/SettingsView.h"
#include "Ui/Settings/SettingsWindowController.h"
#include "Ui/Settings/SnippetsPage.h"
#include "Ui/Snippets/SnippetCard.h"
#include "Ui/Snippets/SnippetList.h"
#include "Ui/Snippets/SnippetSheets.h"
#include "Ui/Snippets/SnippetsTabPage.h"

namespace {

// Builds a small library and photographs the windows that show it, once per theme, without ever
// entering the application's main loop. main() first points the environment at a temporary folder
// and sets the shared services, then waits for the store, lets fill() add folders and snippets,
// and opens each window in turn. As there is no app.exec(), settle() is what lets windows lay out,
// paint and close, and save() calls it before each grab. The order matters: windows and managers
// rely on the shared services being in place.
void settle(int ms = 300) {
  // Runs ms / 20 rounds, so 300 gives 15 rounds of 20 ms and anything under 20 gives none.
  for (int i = 0; i < ms / 20; ++i) {
    QApplication::processEvents();
    QThread::msleep(20);
  }
}

// A picture that cannot be written is reported as FAILED and the run goes on to the next one.
void save(QWidget* widget, const QString& path) {
  settle();
  const bool ok = widget->grab().save(path);
  std::printf("%s %s\n", ok ? "saved" : "FAILED", qUtf8Printable(path));
}

// Needs a loaded store. Folders come first because snippets refer to them by the id each folder
// received here.
void fill(SnippetManager& library) {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  QList<QUuid> folders;
  const struct {
    const char* name;
    const char* colour;
    const char* icon;
    bool fills;
  } made[] = {{"Work", "#FF9500", "briefcase", true}, {"Replies", "#34C759", "bubble.left", false},
              {"Travel", "#5856D6", "\u2708\uFE0F", true}};
  int order = 1;
  for (const auto& f : made) {
    // The icon is either a name or an emoji, so it is read as UTF-8, while the colour is plain
    // ASCII. order++ numbers the folders 1, 2 and 3 in the order of the table.
    SnippetFolder folder{QUuid::createUuid(), QString::fromUtf8(f.name), QString::fromLatin1(f.colour),
                         QString::fromUtf8(f.icon), f.fills, now, true, order++};
    if (library.createFolder(folder).ok) folders << folder.id;
  }
  const struct {
    const char* title;
    const char* content;
    int folder;
    qint64 minutesAgo;
    bool isPrivate;
    bool enabled;
    QStringList tags;
    const char* keyword;
  } snippets[] = {
      {"Signature", "Best regards,\nAna Lima\nZelkora Team", 0, 3, false, true, {"mail", "work"}, ";sig"},
      {"Address", "1 Main Street, Springfield, 12345 and a second line that is long enough to be cut", -1, 90, false, true, {}, nullptr},
      {"Thanks", "Thank you for your message! I will get back to you shortly.", 1, 60 * 26, false, true,
       {"reply", "polite", "short", "quick", "mail"}, nullptr},
      {"Door code", "4711", -1, 5, true, true, {}, nullptr},
      {"Old greeting", "Hello there, this one is switched off.", 1, 60 * 24 * 9, false, false, {}, nullptr},
      {"Booking", "Reservation number ZK-2231, arriving on Friday.", 2, 0, false, true, {"trip"}, nullptr},
  };
  qint64 i = 0;
  for (const auto& s : snippets) {
    Snippet snippet = SnippetRecords::makeSnippet(QString::fromUtf8(s.title));
    snippet.content = QString::fromUtf8(s.content);
    // The table gives a position in the list of created folders: 0 is Work, and -1 leaves the
    // snippet without a folder. The upper bound keeps at() within the list when a folder was not
    // created.
    if (s.folder >= 0 && s.folder < folders.size()) snippet.folderId = folders.at(s.folder);
    // Ages are in minutes: 60 * 26 puts the last use 26 hours back, and 0 means just now.
    snippet.lastUsedAt = now.addSecs(-60 * s.minutesAgo);
    // Spaces the creation times ten minutes apart, from 10 minutes ago for the first snippet to 60
    // for the sixth, so no two are equal.
    snippet.createdAt = now.addSecs(-600 * ++i);
    snippet.isPrivate = s.isPrivate;
    snippet.isEnabled = s.enabled;
    snippet.tags = s.tags;
    // A null keyword leaves the hotkey as makeSnippet() set it.
    if (s.keyword) snippet.hotkey = QString::fromLatin1(s.keyword);
    library.createSnippet(snippet);
  }
}

}  // namespace

int main(int argc, char** argv) {
  static QTemporaryDir home;
  // Set before QApplication and the services exist, so that whatever looks up a home, config, data
  // or cache folder finds the temporary one and not the user's own.
  qputenv("HOME", home.path().toUtf8());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(name, home.filePath(QString::fromLatin1(name)).toUtf8());
  QApplication app(argc, argv);
  // Checked after QApplication is built, since that removes the options it understands, such as
  // -platform, from argc and argv.
  if (argc < 2) return 2;
  const QDir out(QString::fromLocal8Bit(argv[1]));
  QDir().mkpath(out.path());
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  // The shared pointers refer to objects on the stack of main(), which live as long as the windows
  // that use them.
  UserDefaults::setStandard(&defaults);
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);
  MemoryAppDirectory apps;
  AppDirectory::setShared(&apps);
  MemorySystemAppearance appearance;
  ThemeManager theme(defaults, appearance);
  ThemeManager::setShared(&theme);
  HistoryStore stack;
  HistoryStore::setShared(&stack);
  stack.persistentContainer();
  QElapsedTimer waited;
  waited.start();
  // Waits until the store is loaded and the cipher's key is no longer pending, processing events
  // meanwhile so that work finishing through the event loop can complete. After 20 seconds it goes
  // on regardless.
  while ((!stack.isStoreLoaded() || ConcealedContentCipher::shared().isKeyPending()) &&
         waited.elapsed() < 20000)
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  SnippetManager library(stack, defaults);
  fill(library);
  library.setSortOrder(SnippetSortOrder::lastUsed);
  ClipboardManager history;

  for (const char* look : {"Dark", "Light"}) {
    const QString name = QString::fromLatin1(look).toLower();
    // The two settings take different spellings: "Dark" here and "dark" for the appearance mode.
    // The lower-case form also ends the file names.
    defaults.set(QStringLiteral("selectedTheme"), QString::fromLatin1(look));
    defaults.set(QStringLiteral("settingsAppearanceMode"), name);
    settle(100);
    {
      // The enclosing block destroys this window before the settings window is made.
      ClipboardRootView::Services services;
      services.snippets = &library;
      ClipboardRootView root(&history, services);
      root.resize(420, 640);
      root.show();
      root.selectTab(MenuTab::snippets);
      save(&root, out.filePath(QStringLiteral("snippets-tab-%1.png").arg(name)));
    }
    {
      SettingsPageServices settings;
      settings.snippets = &library;
      settings.history = &history;
      SettingsWindowController controller(settings);
      controller.showSettingsWindow(std::nullopt, SettingsSection::snippets);
      // The cast gives null when the page is of another type, and then its picture is left out
      // while the rest are still taken.
      auto* page = qobject_cast<SnippetsPage*>(controller.view()->page(SettingsSection::snippets));
      if (page) {
        page->window()->resize(820, 600);
        // The new size has to be laid out before the row's rectangle is read, or the pointer
        // position below would be out of date.
        settle();
        // The pointer over the second row shows its buttons.
        SnippetListView* list = page->list();
        const QRect second = list->visualRect(list->model()->index(1, 0));
        // Sent straight to the viewport, as no real pointer moves here. The event carries the same
        // point in the viewport's coordinates and in global ones.
        QMouseEvent move(QEvent::MouseMove, QPointF(second.center()), list->viewport()->mapToGlobal(QPointF(second.center())),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
        save(page->window(), out.filePath(QStringLiteral("snippets-page-%1.png").arg(name)));
      }
      // The callback only reports success and adds nothing, so the library stays the same for the
      // pictures that follow.
      CreateFolderDialog* create = CreateFolderDialog::present([](const QString&, const QString&, const QString&, bool) {
        return SnippetLibrary::Result::success();
      });
      create->nameField()->setText(QStringLiteral("Recipes"));
      save(create, out.filePath(QStringLiteral("folder-create-%1.png").arg(name)));
      create->close();
      settle(100);
      // Works on a copy, so sorting does not touch the library. last() needs a non-empty list and
      // so relies on fill() having created a folder.
      QList<SnippetFolder> folders = library.folders();
      SnippetLibrary::sortFoldersBySortOrder(folders);
      CreateFolderDialog* edit = CreateFolderDialog::presentEdit(
          folders.last(), [](const QString&, const QString&, const QString&, bool) {
            return SnippetLibrary::Result::success();
          });
      save(edit, out.filePath(QStringLiteral("folder-edit-%1.png").arg(name)));
      edit->close();
      settle(100);
      // The New Snippet window with the Writing Tools of the language model switched on.
      defaults.set(QStringLiteral("enableAppleIntelligence"), true);
      defaults.set(QStringLiteral("useNativeAppleIntelligence"), true);
      CreateSnippetDialog* snippetWindow = CreateSnippetDialog::present(library.folders(), std::nullopt, nullptr);
      snippetWindow->titleField()->setText(QStringLiteral("Greeting"));
      snippetWindow->contentField()->setPlainText(QStringLiteral("Hello, and thanks for writing."));
      save(snippetWindow, out.filePath(QStringLiteral("snippet-create-%1.png").arg(name)));
      snippetWindow->close();
      settle(100);
    }
    {
      // The card strip of a docked history window, a disabled snippet's card among them.
      SnippetCardView cards(&library);
      cards.setFlow(QListView::LeftToRight);
      cards.setCardSize(QSize(180, 130));
      cards.resize(1180, 160);
      QList<SnippetCardData> data;
      for (const Snippet& snippet : library.sortedSnippets()) {
        // Stays empty for a snippet without a folder, so the card is still made.
        std::optional<SnippetFolder> folder;
        if (snippet.folderId) folder = library.folderWithId(*snippet.folderId);
        data.append({snippet, folder});
      }
      cards.setCards(data);
      cards.show();
      save(&cards, out.filePath(QStringLiteral("snippet-cards-%1.png").arg(name)));
    }
  }
  // _Exit() neither flushes stdio nor runs destructors, so the lines printed by save() have to be
  // written out first.
  std::fflush(stdout);
  std::_Exit(0);
}
