#include "App/ItemMenu.h"

#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include "History/ClipboardManager.h"
#include "Ui/ContextMenu/CustomTagEditor.h"
#include "Ui/ContextMenu/ShareMenu.h"
#include "Ui/ContextMenu/UnifiedContextMenu.h"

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

}  // namespace ItemMenu
