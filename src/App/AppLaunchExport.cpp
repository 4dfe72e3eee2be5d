// SPDX-License-Identifier: GPL-3.0-or-later
#include <QCoreApplication>
#include <QFileDialog>
#include <QApplication>
#include <QFileInfo>
#include <cstdio>

#include "App/AppLaunch.h"
#include "Export/AutoExporter.h"
#include "Store/ForeignStoreCheck.h"
#include "Store/HistoryStore.h"
#include "Ui/Kit/WidgetPrompts.h"

void AppLaunch::setUpExportPanel() {
  AutoExporter::setFolderPanelPresenter(
      [](const AutoExporter::FolderPanel& panel, std::function<void(std::optional<QString>)> done) {
        auto* dialog = new QFileDialog(nullptr, panel.title, panel.startDirectory);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        auto answered = std::make_shared<bool>(false);
        QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                         [done, answered](const QString& folder) {
                           *answered = true;
                           done(folder);
                         });
        QObject::connect(dialog, &QDialog::finished, dialog, [done, answered](int) {
          if (*answered) return;
          *answered = true;
          done(std::nullopt);
        });
        dialog->open();
      });
}

void AppLaunch::reportStoreTrouble() {
  // A failed automatic export is told as a notification: the copy that caused it was made in
  // another program, with the history window closed.
  AutoExporter::setFailureReporter([this](const QString& message) {
    itemPrompts->deliverNotification(
        QCoreApplication::translate("AppLaunch", "Automatic Export Failed"), message);
  });
  forgetFailureReporter = std::make_unique<ForgetFailureReporter>();

  // A store folder that another user can change (the data was put there by hand, or the folder
  // changed since the move) is told at every start: that user could delete or replace the
  // history.
  if (QString foreign; !ForeignStoreCheck::folderIsPrivate(QFileInfo(storePath).absolutePath(),
                                                           &foreign)) {
    const QString message =
        QCoreApplication::translate("AppLaunch",
                                    "The clipboard data is in a folder other users can change. %1 "
                                    "Move it to a folder of your own in Settings › General › "
                                    "Clipboard Data Location.")
            .arg(foreign);
    // Standard error says what is wrong, the notification also which folder: a log line names
    // no path.
    std::fprintf(stderr,
                 "zelkora: the clipboard data is in a folder other users can change; move it to a "
                 "folder of your own in Settings › General › Clipboard Data Location\n");
    itemPrompts->deliverNotification(
        QCoreApplication::translate("AppLaunch", "Clipboard Data in an Unsafe Folder"), message);
  }
  QObject::connect(
      stack, &HistoryStore::storeKeptAside, &app,
      [this](const QString& asidePath, const QString&, bool copiedForDamagedLog) {
        itemPrompts->deliverNotification(
            QStringLiteral("Zelkora"),
            (copiedForDamagedLog
                 ? QCoreApplication::translate("AppLaunch",
                                               "Part of the clipboard history could not be read. "
                                               "A copy of it was kept as %1; the history goes on "
                                               "with what could be read.")
                 : QCoreApplication::translate("AppLaunch",
                                               "The clipboard history could not be read. It was "
                                               "kept as %1 and a new history was started."))
                .arg(QFileInfo(asidePath).fileName()));
      });
}
