// SPDX-License-Identifier: GPL-3.0-or-later
// The header bar's search over a history list, on the real store and the real X clipboard, for
// the end-to-end tests: search_field_window TEXT... shows each TEXT as a copy and one image when
// the history is empty, then shows the header in search mode above the list. The tokens and the
// text of the search field filter the list as the history window's do.
#include <QApplication>
#include <QImage>
#include <QListView>
#include <QVBoxLayout>
#include <cstdio>

#include "App/LinuxPlatform.h"
#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCategories.h"
#include "History/HistorySearch.h"
#include "Store/HistoryStore.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/MinimalRowDelegate.h"
#include "Ui/Root/HeaderBar.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("zelkora-search-field"));
  LinuxPlatform desktop;
  if (!desktop.clipboard()) {
    std::fprintf(stderr, "search_field_window: no X clipboard\n");
    return 1;
  }
  QStringList seeds;
  for (int i = 1; i < argc; ++i) seeds.append(QString::fromLocal8Bit(argv[i]));

  HistoryStore& stack = HistoryStore::shared();
  stack.persistentContainer();
  // The image's text is not read here: it finds none.
  ClipboardManager::Services services;
  services.recognizeImageText = [](const ClipboardManager::ImageTextSource&,
                                   ClipboardManager::Services::TextDone done) {
    QMetaObject::invokeMethod(QCoreApplication::instance(), [done] { done(QString()); },
                              Qt::QueuedConnection);
  };
  ClipboardManager manager(nullptr, services);
  manager.setMaxItems(ClipboardManager::kUnlimited);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Zelkora search"));
  window.setAccessibleName(QStringLiteral("Zelkora search"));
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  HeaderBar::Suggestions suggestions;
  suggestions.categories = &manager.categoryManager();
  suggestions.sourceApps = [&manager] { return manager.categories().availableSourceApps(); };
  suggestions.sourceDevices = [&manager] { return manager.categories().availableSourceDevices(); };
  auto* header = new HeaderBar(UserDefaults::standard(), nullptr, std::move(suggestions), &window);
  QObject::connect(&manager, &ClipboardManager::clipboardItemsChanged, header,
                   &HeaderBar::configureField);
  layout->addWidget(header);
  auto* view = new QListView(&window);
  view->setAccessibleName(QStringLiteral("History"));
  layout->addWidget(view);
  HistoryListModel model(&manager);
  MinimalRowDelegate delegate;
  view->setModel(&model);
  view->setItemDelegate(&delegate);
  QObject::connect(header, &HeaderBar::searchChanged, &manager, [header, &manager] {
    manager.search().updateDisplayItemsWithTokens(header->searchTokens(), header->searchText(),
                                                  false);
  });

  stack.whenStoreLoaded([&manager, seeds] {
    QMetaObject::invokeMethod(&manager, [&manager, seeds] {
      if (!manager.clipboardItems().isEmpty()) return;
      ClipboardItem::Basics basics;
      basics.date = QDateTime::currentDateTimeUtc();
      QImage image(24, 16, QImage::Format_RGB32);
      image.fill(QColor(30, 120, 200));
      ClipboardItemList items = {ClipboardItem::initWithImage(basics, image)};
      for (const QString& seed : seeds) {
        // Every item an identifier of its own: items that share one are one item to the history.
        basics.id = QUuid::createUuid();
        basics.date = basics.date.addSecs(-1);
        items.append(ClipboardItem::initWithText(basics, seed));
      }
      // Shown, not stored: the window's history lives as long as it does.
      manager.setClipboardItems(items);
    }, Qt::QueuedConnection);
  });

  window.resize(420, 360);
  header->setListContentWidth(420);
  window.show();
  header->setSearchFocused(true);
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &manager,
                   [&manager] { manager.prepareForTermination(); });
  return app.exec();
}
