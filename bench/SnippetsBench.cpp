// SPDX-License-Identifier: GPL-3.0-or-later
// A snippet library of 1,000 snippets (texts of 20 to 600 characters, some on several lines,
// tags and keywords on some, spread over 8 folders) in a real store: the longest main-thread
// block of opening the history window's Snippets tab, of typing a four-letter search into the
// window while the tab shows, of using a snippet from the tab, of opening the Snippets page of
// the Settings window and of typing the same search into the page's field. A block is one
// stretch the event loop could not run: the call itself, then each round of the posted work
// and painting it caused, up to the frame on screen. 420 x 600 pixels (the page 760 x 560),
// rendered offscreen. Printed, not asserted.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Platform/AppDirectory.h"
#include "Platform/Pasteboard.h"
#include "Platform/SecretStore.h"
#include "Snippets/SnippetManager.h"
#include "Snippets/SnippetRecords.h"
#include "Store/ConcealedContentCipher.h"
#include "Store/HistoryStore.h"
#include "Support/Fakes/MemoryAppDirectory.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Ui/Kit/KeyRouter.h"
#include "RootViewKeys.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/RootSnippetsTab.h"
#include "Ui/Settings/SettingsView.h"
#include "Ui/Settings/SettingsWindowController.h"
#include "Ui/Settings/SnippetsPage.h"
#include "Ui/Snippets/SnippetList.h"
#include "Ui/Snippets/SnippetsTabPage.h"

namespace {

constexpr int kSnippets = 1000;

void waitFor(const std::function<bool()>& done) {
  QElapsedTimer timer;
  timer.start();
  while (!done() && timer.elapsed() < 30000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString randomText(QRandomGenerator& random, int length) {
  static const char alphabet[] = "abcdefghijklmnopqrstuvwxyz  ABCDEFGHIJ0123456789.,;:-";
  QString text;
  text.reserve(length);
  for (int i = 0; i < length; ++i) {
    if (i > 0 && random.bounded(60) == 0) text += QLatin1Char('\n');
    else text += QLatin1Char(alphabet[random.bounded(int(sizeof(alphabet) - 1))]);
  }
  return text;
}

void fill(SnippetManager& library) {
  QRandomGenerator random(7);
  QList<QUuid> folders;
  for (int i = 0; i < 8; ++i) {
    SnippetFolder folder{QUuid::createUuid(), QStringLiteral("Folder %1").arg(i + 1),
                         QStringLiteral("#34C759"), QStringLiteral("star"), i % 2 == 0,
                         QDateTime::currentDateTimeUtc(), true, i + 1};
    if (library.createFolder(folder).ok) folders << folder.id;
  }
  for (int i = 0; i < kSnippets; ++i) {
    Snippet s = SnippetRecords::makeSnippet(QStringLiteral("Snippet %1 %2").arg(i).arg(randomText(random, 8)));
    s.content = randomText(random, 20 + random.bounded(580));
    if (random.bounded(3) == 0) s.tags = {QStringLiteral("work"), QStringLiteral("mail")};
    if (random.bounded(10) == 0) s.hotkey = QStringLiteral(";k%1").arg(i);
    if (random.bounded(4) != 0 && !folders.isEmpty()) s.folderId = folders.at(random.bounded(int(folders.size())));
    s.createdAt = QDateTime::currentDateTimeUtc().addSecs(-60 * i);
    s.lastUsedAt = s.createdAt;
    library.createSnippet(s);
  }
}

// The longest block of `action` and of the work it leaves for the event loop, in ms.
double longestBlock(QWidget* window, const std::function<void()>& action) {
  QElapsedTimer timer;
  timer.start();
  action();
  double longest = timer.nsecsElapsed() / 1e6;
  for (int round = 0; round < 8; ++round) {
    timer.restart();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    window->repaint();
    longest = std::max(longest, timer.nsecsElapsed() / 1e6);
  }
  return longest;
}

// Each key press is a block of its own: the longest of them.
double typeInto(QWidget* window, const QString& text, const std::function<void(QChar)>& press) {
  double longest = 0;
  for (const QChar c : text) longest = std::max(longest, longestBlock(window, [&] { press(c); }));
  return longest;
}

}  // namespace

int main(int argc, char** argv) {
  static QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
    qputenv(name, home.filePath(QString::fromLatin1(name)).toUtf8());
  const QString runtime = home.filePath(QStringLiteral("runtime"));
  QDir().mkpath(runtime);
  QFile::setPermissions(runtime,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);
  MemoryAppDirectory apps;
  AppDirectory::setShared(&apps);
  MemoryPasteboard pasteboard;
  Pasteboard::setGeneral(&pasteboard);

  HistoryStore stack;
  HistoryStore::setShared(&stack);
  stack.persistentContainer();
  waitFor([&] { return stack.isStoreLoaded() && !ConcealedContentCipher::shared().isKeyPending(); });
  SnippetManager library(stack, defaults);
  QElapsedTimer made;
  made.start();
  fill(library);
  std::printf("snippets: %lld in the library (made in %lld ms)\n",
              qint64(library.snippets().size()), qint64(made.elapsed()));
  library.setSortOrder(SnippetSortOrder::lastUsed);

  ClipboardManager history;
  ClipboardRootView::Services services;
  services.snippets = &library;
  ClipboardRootView root(&history, services);
  root.resize(420, 600);
  root.show();
  root.grab();
  BenchKeys::takeKeysAsFocusedWindow(root);

  const double openTab = longestBlock(&root, [&] { root.selectTab(MenuTab::snippets); });
  std::printf("open the Snippets tab:            longest block %7.1f ms\n", openTab);
  const double search = typeInto(&root, QStringLiteral("snip"), [&](QChar c) {
    QKeyEvent event(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    root.handleKeyDown(KeyRouter::translate(event));
  });
  std::printf("type \"snip\" with the tab shown:   longest block %7.1f ms (%d rows shown)\n",
              search, root.snippetsTab().page()->list()->model()->rowCount());
  root.setSearchText(QString());
  longestBlock(&root, [] {});
  const Snippet used = root.snippetsTab().page()->filteredSnippets().at(500);
  const double use = longestBlock(&root, [&] { root.snippetsTab().page()->handleSnippetUse(used); });
  std::printf("use a snippet from the tab:       longest block %7.1f ms\n", use);

  SettingsPageServices settings;
  settings.snippets = &library;
  settings.history = &history;
  SettingsWindowController controller(settings);
  double openPage = 0;
  SnippetsPage* page = nullptr;
  openPage = longestBlock(&root, [&] {
    controller.showSettingsWindow(std::nullopt, SettingsSection::snippets);
    page = qobject_cast<SnippetsPage*>(controller.view()->page(SettingsSection::snippets));
    if (page) page->window()->repaint();
  });
  std::printf("open the Settings Snippets page:  longest block %7.1f ms\n", openPage);
  if (page) {
    const double pageSearch = typeInto(page->window(), QStringLiteral("snip"),
                                       [&](QChar c) { page->searchField()->insert(QString(c)); });
    std::printf("type \"snip\" into the page:        longest block %7.1f ms (%d rows shown)\n",
                pageSearch, page->list()->model()->rowCount());
    longestBlock(page->window(), [&] { page->searchField()->clear(); });
    const Snippet second = page->filteredSnippets().at(300);
    const double pageUse = longestBlock(page->window(), [&] {
      page->list()->onUse(second);
    });
    std::printf("use a snippet from the page:      longest block %7.1f ms\n", pageUse);
  }
  std::fflush(stdout);
  // _Exit runs no destructors: the home (up to a gigabyte of stores) goes first.
  home.remove();
  std::_Exit(0);
}
