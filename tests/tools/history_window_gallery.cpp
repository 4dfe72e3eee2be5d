// SPDX-License-Identifier: GPL-3.0-or-later
// Screenshots of the history window in each dock position, for a person to look at:
//   history_window_gallery OUTPUT_DIR
// Run it under an X server with a window manager and a Secret Service that refuses (for example
// `tests/tools/x-session dbus-run-session -- sh -c 'openbox & secret_service_standin --delay-ms 0 &
// until dbus-send --session --print-reply --dest=org.freedesktop.DBus /
// org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets | grep -q true; do sleep 0.1;
// done; history_window_gallery out'`)
// and a throwaway HOME: it stores a few sample items in that home's history and writes
// dock-right.png, dock-left.png, dock-top.png, dock-bottom.png and dock-none.png (the whole screen),
// then the window docked at the right in each list style (style-list.png, style-card.png,
// style-minimal.png) and with the detail panel open (style-detail.png), the clear-history
// question (clear-history.png),
// then the tray docked at the bottom with its header expanded and two boards
// (tray-bottom-boards.png), an empty board (tray-bottom-empty-board.png), on its Snippets tab
// with five folders (tray-bottom-snippets.png, its chips scrolled by the arrows in
// tray-bottom-snippets-scrolled.png), and the tray in each theme that paints a background of its
// own or a glass tint (tray-theme-<theme>.png).
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <cstdio>

#include "App/LinuxPlatform.h"
#include "History/HistoryCategories.h"
#include "Support/Fakes/InMemorySnippetLibrary.h"
#include "App/StatusBarHistoryWindow.h"
#include "App/UiKitServices.h"
#include "Platform/SystemAppearance.h"
#include "Ui/Kit/ChipScrollRow.h"
#include "Ui/Kit/ThemeManager.h"
#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Store/HistoryStore.h"
#include "Ui/Kit/OverflowMenuRow.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/PopoverHost.h"
#include "Ui/Tray/VaultMenuButton.h"
#include "Ui/Dialogs/ClearHistorySheet.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/RootItemDialogs.h"
#include "Ui/Tray/HorizontalClipboardView.h"

namespace {
void wait(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("zelkora-window-gallery"));
  if (argc < 2) {
    std::fprintf(stderr, "usage: history_window_gallery OUTPUT_DIR\n");
    return 2;
  }
  const QString output = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(output);
  LinuxPlatform desktop;
  HistoryStore& stack = HistoryStore::shared();
  stack.persistentContainer();
  ClipboardManager manager;
  bool loaded = false;
  stack.whenStoreLoaded([&loaded] { loaded = true; });
  QElapsedTimer timer;
  timer.start();
  while (!loaded && timer.elapsed() < 10000) wait(50);
  wait(300);
  if (manager.clipboardItems().isEmpty()) {
    const QStringList samples = {
        QStringLiteral("Meeting notes: move the launch review to Thursday"),
        QStringLiteral("https://example.org/docs/getting-started"),
        QStringLiteral("hunter2 secret"),
        QStringLiteral("SELECT id, name FROM projects WHERE archived = 0;"),
        QStringLiteral("Shopping: milk, eggs, bread")};
    for (const QString& text : samples) {
      ClipboardItem::Basics basics;
      basics.date = QDateTime::currentDateTimeUtc();
      ClipboardItemPtr item = ClipboardItem::initWithText(basics, text);
      item->setIsConcealed(text.startsWith(QLatin1String("hunter2")));
      manager.addClipboardItem(item);
    }
  }
  UserDefaults& settings = UserDefaults::standard();
  settings.set(QStringLiteral("selectedTheme"), QStringLiteral("Dark"));
  std::unique_ptr<UiKitServices> kit =
      UiKitServices::install(desktop.makeSystemAppearance(), false);
  settings.set(QStringLiteral("windowAppearAnimation"), QStringLiteral("instant"));
  settings.set(QStringLiteral("dockedWindowAutoHide"), false);
  settings.set(QStringLiteral("dockedWindowEdgeOffset"), 8.0);
  InMemorySnippetLibrary snippets;
  SnippetLibrary::setShared(&snippets);
  StatusBarHistoryWindow window(manager, desktop.windowSystem());
  int failures = 0;
  const auto shoot = [&](const QString& name) {
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString path = QDir(output).filePath(name + QStringLiteral(".png"));
    if (!shot.save(path)) {
      std::fprintf(stderr, "history_window_gallery: could not write %s\n", qPrintable(path));
      ++failures;
    } else {
      std::printf("%s\n", qPrintable(path));
    }
  };
  for (const QString& position : {QStringLiteral("right"), QStringLiteral("left"),
                                  QStringLiteral("top"), QStringLiteral("bottom"),
                                  QStringLiteral("none")}) {
    settings.set(QStringLiteral("copyHistoryDockPosition"), position);
    wait(300);
    if (!window.isWindowVisible()) window.showWindow();
    wait(800);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
    const QString path = QDir(output).filePath(QStringLiteral("dock-%1.png").arg(position));
    if (!shot.save(path)) {
      std::fprintf(stderr, "history_window_gallery: could not write %s\n", qPrintable(path));
      ++failures;
    } else {
      std::printf("%s\n", qPrintable(path));
    }
  }
  settings.set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("right"));
  struct Style {
    const char* name;
    bool cards;
    bool minimal;
    bool detail;
  };
  for (const Style& style : {Style{"list", false, false, false}, Style{"card", true, false, false},
                             Style{"minimal", false, true, false},
                             Style{"detail", false, false, true}}) {
    settings.set(QStringLiteral("useCardBasedLayout"), style.cards);
    settings.set(QStringLiteral("useMinimalListStyle"), style.minimal);
    if (!window.isWindowVisible()) window.showWindow();
    // The panel opens as a user opens it, so the window grows with it.
    ClipboardRootView* root =
        window.window() ? window.window()->findChild<ClipboardRootView*>() : nullptr;
    if (root && root->isDetailPanelExpanded() != style.detail) root->toggleDetailPanel();
    wait(800);
    const QPixmap shot = window.window()->grab();
    const QString path =
        QDir(output).filePath(QStringLiteral("style-%1.png").arg(QLatin1String(style.name)));
    if (!shot.save(path)) {
      std::fprintf(stderr, "history_window_gallery: could not write %s\n", qPrintable(path));
      ++failures;
    } else {
      std::printf("%s\n", qPrintable(path));
    }
  }
  settings.set(QStringLiteral("useCardBasedLayout"), false);
  settings.set(QStringLiteral("useMinimalListStyle"), false);
  if (ClipboardRootView* root =
          window.window() ? window.window()->findChild<ClipboardRootView*>() : nullptr) {
    if (root->isDetailPanelExpanded()) root->toggleDetailPanel();
    // The question before the history is erased.
    root->itemDialogs().requestClearHistory();
    wait(500);
    if (ClearHistoryDialog* ask = root->itemDialogs().clearHistoryWindow()->window()) {
      const QString path = QDir(output).filePath(QStringLiteral("clear-history.png"));
      if (!ask->grab().save(path)) {
        std::fprintf(stderr, "history_window_gallery: could not write %s\n", qPrintable(path));
        ++failures;
      } else {
        std::printf("%s\n", qPrintable(path));
      }
      ask->reject();
    }
    // The vault menu of the footer, then the report of saving everything.
    if (auto* vault = root->findChild<VaultMenuButton*>()) {
      vault->click();
      wait(600);
      shoot(QStringLiteral("vault-menu"));
      if (Popover* menu = vault->host()->popover())
        if (auto* saveAll = menu->content()->findChild<OverflowMenuRow*>(QStringLiteral("vault-saveAll")))
          saveAll->click();
      wait(1200);
      shoot(QStringLiteral("vault-report"));
      if (QMessageBox* report = VaultAlerts::openAlert(vault)) report->accept();
      wait(300);
    }
  }
  // The tray at the bottom edge: boards, then snippets with folders.
  settings.set(QStringLiteral("horizontalTrayExpanded"), true);
  settings.set(QStringLiteral("copyHistoryDockPosition"), QStringLiteral("bottom"));
  for (const QString& name : {QStringLiteral("Work"), QStringLiteral("Recipes")})
    if (const auto board = manager.categories().createClipboardBoard(name)) {
      QList<QUuid> ids;
      for (int i = 0; i < manager.clipboardItems().size(); i += 2)
        ids.append(manager.clipboardItems().at(i)->id());
      manager.categories().addItemsToClipboardBoard(ids, board->id);
    }
  manager.categories().setActiveClipboardBoard(std::nullopt);
  // The window takes its new edge when it opens again.
  if (window.isWindowVisible()) window.animatedHide();
  wait(800);
  window.showWindow();
  wait(800);
  shoot(QStringLiteral("tray-bottom-boards"));
  if (const auto empty = manager.categories().createClipboardBoard(QStringLiteral("Empty"))) {
    manager.categories().setActiveClipboardBoard(empty->id);
    wait(500);
    shoot(QStringLiteral("tray-bottom-empty-board"));
    manager.categories().deleteClipboardBoard(empty->id);
    manager.categories().setActiveClipboardBoard(std::nullopt);
  }
  const struct {
    const char* name;
    const char* color;
    const char* icon;
  } folderSamples[] = {{"Email", "#007AFF", "envelope"},
                       {"Code", "#34C759", "curlybraces"},
                       {"Parties", "#FF9500", "\xF0\x9F\x8E\x89"},
                       {"Travel plans for the summer", "#AF52DE", "map"},
                       {"Misc", "not a colour", "folder"}};
  QHash<QString, QUuid> folders;
  for (const auto& sample : folderSamples) {
    SnippetFolder folder;
    folder.id = QUuid::createUuid();
    folder.name = QString::fromUtf8(sample.name);
    folder.color = QString::fromLatin1(sample.color);
    folder.icon = QString::fromUtf8(sample.icon);
    folder.sortOrder = folders.size();
    snippets.createFolder(folder);
    folders.insert(folder.name, folder.id);
  }
  const struct {
    const char* folder;
    const char* title;
    const char* content;
  } samples[] = {{"Email", "Signature", "Best regards,\nAlex"},
                 {"Email", "Out of office", "I am away until Monday."},
                 {"Code", "Main function", "int main() { return 0; }"},
                 {nullptr, "Address", "12 Harbour Street"}};
  for (const auto& sample : samples) {
    std::optional<QUuid> folderId;
    if (sample.folder) folderId = folders.value(QString::fromUtf8(sample.folder));
    Snippet snippet;
    snippet.id = QUuid::createUuid();
    snippet.title = QString::fromUtf8(sample.title);
    snippet.content = QString::fromUtf8(sample.content);
    snippet.folderId = folderId;
    snippets.createSnippet(snippet);
  }
  if (auto* tray = window.window()->findChild<HorizontalClipboardView*>())
    tray->state().setSelectedTab(TrayTab::snippets);
  wait(800);
  shoot(QStringLiteral("tray-bottom-snippets"));
  if (auto* tray = window.window()->findChild<HorizontalClipboardView*>()) {
    tray->setSelectedSnippetFolderId(folders.value(QStringLiteral("Code")));
    tray->folderChipsRow()->scrollForward();
    tray->folderChipsRow()->scrollForward();
    wait(800);
    shoot(QStringLiteral("tray-bottom-snippets-scrolled"));
    tray->state().setSelectedTab(TrayTab::history);
  }
  for (const char* theme : {"Lava Lamp", "iOS App", "Crayon Box", "Frosted Glass", "Glass",
                            "Candy Shop", "Light"}) {
    kit->themeManager().setSelectedTheme(QString::fromLatin1(theme));
    wait(900);
    QString name = QString::fromLatin1(theme).toLower();
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    shoot(QStringLiteral("tray-theme-") + name);
  }
  SnippetLibrary::setShared(nullptr);
  manager.prepareForTermination();
  return failures ? 1 : 0;
}
