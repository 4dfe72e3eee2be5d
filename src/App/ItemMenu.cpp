#include "App/ItemMenu.h"

#include <QAbstractItemView>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Ui/ContextMenu/CustomTagEditor.h"
#include "Ui/ContextMenu/ShareMenu.h"
#include "Ui/ContextMenu/UnifiedContextMenu.h"
#include "Ui/HistoryList/HistoryListModel.h"

namespace ItemMenu {

namespace {

bool openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

ShareMenu::Services shareServices(QPointer<ClipboardManager> manager, QWidget* parent) {
  ShareMenu::Services services;
  services.hasProgram = [](const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
  };
  services.startProgram = [](const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
  };
  services.openUrl = openUrl;
  services.copyItem = [manager](const ClipboardItemPtr& item) {
    if (manager) manager->copyItemToPasteboard(item);
  };
  QPointer<QWidget> window(parent);
  services.chooseSaveFile = [window](const QString& suggested) {
    return QFileDialog::getSaveFileName(window, QStringLiteral("Save"), suggested);
  };
  return services;
}

// Opens an image item in a screenshot tool for annotation: its own file, else a private copy.
void openInScreenshotTool(const QString& tool, const ClipboardItemPtr& item) {
  std::optional<QString> path;
  if (item->fileURL() && item->fileURL()->isLocalFile() && item->isImage())
    path = item->fileURL()->toLocalFile();
  else
    path = UnifiedContextMenu::writeFallbackImage(*item);
  if (path) QProcess::startDetached(tool, {*path});
}

}  // namespace

void completeDesktopActions(UnifiedContextMenu::Actions& a, ClipboardManager& manager,
                            QWidget* parent) {
  QPointer<ClipboardManager> history(&manager);
  QPointer<QWidget> window(parent);
  a.openUrl = openUrl;
  a.onShare = [history, window](const ClipboardItemPtr& it) {
    ShareMenu::show(it, shareServices(history, window), QCursor::pos(), window);
  };
  a.onEditTag = [window](const std::optional<QString>& current,
                         std::function<void(const std::optional<QString>&)> save) {
    CustomTagEditor::shared().show(current, std::move(save), window);
  };
  a.onScreenshotTool = openInScreenshotTool;
}

void install(QAbstractItemView* view, HistoryListModel* model, ClipboardManager& manager) {
  QPointer<ClipboardManager> history(&manager);
  NotificationCenter& center = NotificationCenter::defaultCenter();
  center.addObserver(UnifiedContextMenu::kConcealItem, view, [history](const Notification& n) {
    if (history) history->setConcealed(n.userInfo.value(QStringLiteral("itemId")).toUuid(), true);
  });
  center.addObserver(UnifiedContextMenu::kRevealConcealedItem, view,
                     [history](const Notification& n) {
                       if (history)
                         history->setConcealed(n.userInfo.value(QStringLiteral("itemId")).toUuid(),
                                               false);
                     });

  view->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(view, &QWidget::customContextMenuRequested, view,
                   [view, model, history](const QPoint& at) {
    const QModelIndex index = view->indexAt(at);
    const ClipboardItemPtr item = model->itemAt(index.row());
    if (!item || !history) return;
    QSet<QUuid> selected;
    for (const QModelIndex& row : view->selectionModel()->selectedIndexes())
      selected.insert(row.data(HistoryListModel::IdRole).toUuid());

    UnifiedContextMenu::Inputs inputs;
    inputs.item = item;
    inputs.selectedItemIds = selected;
    inputs.manager = history;
    inputs.switches = ContextMenuSwitches::read(UserDefaults::standard());
    inputs.cachedExtractedText = item->extractedTextCache();
    inputs.cachedHasPersistedImageData = item->hasPersistedImageData();
    UnifiedContextMenu::Actions& a = inputs.actions;
    a.copyItemToPasteboard = [history](const ClipboardItemPtr& it) {
      if (history) history->copyItemToPasteboard(it);
    };
    a.onCopyAsPlainText = [history](const ClipboardItemPtr& it) {
      if (history) history->copyItemAsPlainText(it);
    };
    a.onOpen = [](const ClipboardItemPtr& it) {
      if (it->fileURL())
        openUrl(*it->fileURL());
      else if (it->fileURLs() && !it->fileURLs()->isEmpty())
        openUrl(it->fileURLs()->first());
      else if (it->cachedIsSingleURL() && it->content()) {
        const QUrl link(it->content()->trimmed());
        if (link.scheme() == QLatin1String("http") || link.scheme() == QLatin1String("https"))
          openUrl(link);
      }
    };
    a.openUrl = openUrl;
    a.onItemSelect = [view, index](const ClipboardItemPtr&) {
      view->selectionModel()->select(index, QItemSelectionModel::Toggle);
    };
    a.onCopySelected = [history, selected] {
      if (!history) return;
      ClipboardItemList items;
      for (const ClipboardItemPtr& it : history->clipboardItems())
        if (selected.contains(it->id())) items.append(it);
      history->copyMultipleItems(items);
    };
    a.onDeleteSelected = [history, selected] {
      if (!history) return;
      for (const QUuid& id : selected) history->deleteItem(id);
    };
    a.onShare = [history, view](const ClipboardItemPtr& it) {
      ShareMenu::show(it, shareServices(history, view->window()), QCursor::pos(), view->window());
    };
    a.onEditTag = [view](const std::optional<QString>& current,
                         std::function<void(const std::optional<QString>&)> save) {
      CustomTagEditor::shared().show(current, std::move(save), view->window());
    };
    a.onScreenshotTool = openInScreenshotTool;
    QMenu* menu = UnifiedContextMenu(std::move(inputs)).buildMenu(view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(view->viewport()->mapToGlobal(at));
  });
}

}  // namespace ItemMenu
