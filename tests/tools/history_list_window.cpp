// SPDX-License-Identifier: GPL-3.0-or-later
// A history list window over the real store and the real X clipboard, for the end-to-end tests
// (until the program has a history window of its own): history_list_window [--concealed] TEXT...
// adds each TEXT as a copy (concealed after --concealed) when the history is empty, then shows
// the list in the minimal style. A row clicked as the settings say is copied to the clipboard.
#include <QApplication>
#include <QListView>
#include <QVBoxLayout>
#include <cstdio>

#include "App/LinuxPlatform.h"
#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCopy.h"
#include "Store/HistoryStore.h"
#include "Ui/HistoryList/BlendedScrollbar.h"
#include "Ui/HistoryList/ClickPolicy.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemDropDelegate.h"
#include "Ui/HistoryList/MinimalRowDelegate.h"
#include "Ui/Kit/ScrollActivity.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("zelkora-history-list"));
  LinuxPlatform desktop;
  if (!desktop.clipboard()) {
    std::fprintf(stderr, "history_list_window: no X clipboard\n");
    return 1;
  }
  struct Seed {
    QString text;
    bool concealed;
  };
  QList<Seed> seeds;
  bool concealed = false;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == QLatin1String("--concealed")) {
      concealed = true;
      continue;
    }
    seeds.append({arg, concealed});
    concealed = false;
  }

  HistoryStore& stack = HistoryStore::shared();
  stack.persistentContainer();
  ClipboardManager manager;
  manager.setMaxItems(ClipboardManager::kUnlimited);

  QWidget window;
  window.setWindowTitle(QStringLiteral("Zelkora history"));
  window.setAccessibleName(QStringLiteral("Zelkora history"));
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* view = new QListView(&window);
  view->setAccessibleName(QStringLiteral("History"));
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(view);
  HistoryListModel model(&manager);
  MinimalRowDelegate delegate;
  view->setModel(&model);
  view->setItemDelegate(&delegate);
  auto itemAt = [&model](const QModelIndex& index) { return model.itemAt(index.row()); };
  auto copy = [&manager, itemAt](const QModelIndex& index) {
    if (ClipboardItemPtr item = itemAt(index)) manager.copyBack().copyItemToPasteboard(item);
  };
  auto* gestures = new RowGestureModifier(
      view, ListItemInteractionPolicy::read(UserDefaults::standard()),
      {[copy](const QModelIndex& index, Qt::KeyboardModifiers) { copy(index); },
       [view](const QModelIndex& index) { view->setCurrentIndex(index); }, copy});
  delegate.setGestures(gestures);
  ScrollActivity scrolling(&window);
  scrolling.watch(view);
  QObject::connect(&scrolling, &ScrollActivity::scrollingChanged, &window, [&](bool moving) {
    delegate.setScrolling(moving);
    gestures->setShouldBuild(!moving);
  });
  new ItemDropDelegate(view, &manager, &manager.editing(), HistoryListModel::IdRole);
  new BlendedScrollbar(&window);

  stack.whenStoreLoaded([&manager, seeds] {
    // The stored items load first; only an empty history is seeded.
    QObject* context = &manager;
    QMetaObject::invokeMethod(context, [&manager, seeds] {
      if (!manager.clipboardItems().isEmpty()) return;
      for (const Seed& seed : seeds) {
        ClipboardItem::Basics basics;
        basics.date = QDateTime::currentDateTimeUtc();
        ClipboardItemPtr item = ClipboardItem::initWithText(basics, seed.text);
        item->setIsConcealed(seed.concealed);
        manager.addClipboardItem(item);
      }
    }, Qt::QueuedConnection);
  });

  window.resize(420, 360);
  window.show();
  QObject::connect(&app, &QCoreApplication::aboutToQuit, &manager,
                   [&manager] { manager.prepareForTermination(); });
  return app.exec();
}
