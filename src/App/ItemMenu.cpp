// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/ItemMenu.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include "Actions/ItemActionPrompts.h"
#include "App/LanguageTools.h"
#include "History/ClipboardManager.h"
#include "History/HistoryCopy.h"
#include "Ui/ContextMenu/CustomTagEditor.h"
#include "Ui/ContextMenu/ShareMenu.h"
#include "Ui/ContextMenu/UnifiedContextMenu.h"
#include "Ui/Language/ItemTranslationPresenter.h"

namespace ItemMenu {

namespace {

// Supplies the desktop side of an item's context menu: sharing, tag editing, screenshot tools,
// language tools and translation. completeDesktopActions fills the menu's callbacks, and the share
// callback builds a fresh set of services each time it runs, through which the share menu starts
// programs, saves files and reports errors. The callbacks hold guarded pointers to the history and
// the window, because they can run after either is gone.
bool openUrl(const QUrl& url) { return QDesktopServices::openUrl(url); }

// Runs `program` and reports how it ended. The process object has no owner and goes when the
// program ends: a mail program that xdg-email keeps in the foreground outlives our quit.
void runProgram(const QString& program, const QStringList& arguments, ShareMenu::ProgramDone done) {
  auto* process = new QProcess;
  process->setProgram(program);
  process->setArguments(arguments);
  // The program finds its input already at an end and its output is dropped. Standard error stays
  // piped, since the failure text is taken from it.
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  // Both connections below hold their own copy of the report closure, so the flag is shared
  // between them to let `done` run at most once.
  auto reported = std::make_shared<bool>(false);
  const auto report = [process, done = std::move(done), reported](
                          const std::optional<QString>& failure) {
    if (*reported) return;
    *reported = true;
    // Deferred deletion, because this runs inside a signal of the process itself.
    process->deleteLater();
    if (done) done(failure);
  };
  // Connected before start(), which can already signal a failure to start.
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, report](QProcess::ProcessError error) {
                     // A program that failed to start never emits finished, so it is reported
                     // here. A crash is followed by finished, which reports it with its exit
                     // status.
                     if (error == QProcess::FailedToStart) report(process->errorString());
                   });
  QObject::connect(process, &QProcess::finished, process,
                   [process, program, report](int code, QProcess::ExitStatus status) {
                     if (status == QProcess::NormalExit && code == 0) return report(std::nullopt);
                     // Trimming comes first so that leading blank lines don't leave the first line
                     // empty: "\nno recipient\nusage" gives "no recipient". With nothing on
                     // standard error, an exit code of 3 reads "it ended with status 3" after the
                     // program's name.
                     QString detail = QString::fromLocal8Bit(process->readAllStandardError())
                                          .trimmed()
                                          .section(QLatin1Char('\n'), 0, 0);
                     if (detail.isEmpty())
                       detail =
                           status == QProcess::CrashExit
                               ? QCoreApplication::translate("ItemMenu", "it stopped unexpectedly")
                               : QCoreApplication::translate("ItemMenu", "it ended with status %1")
                                     .arg(code);
                     report(program + QStringLiteral(": ") + detail);
                   });
  process->start();
}

ShareMenu::Services shareServices(QPointer<ClipboardManager> manager, QWidget* parent) {
  ShareMenu::Services services;
  services.hasProgram = [](const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
  };
  services.runProgram = runProgram;
  services.openUrl = openUrl;
  // Does nothing once the history is gone.
  services.copyItem = [manager](const ClipboardItemPtr& item) {
    if (manager) manager->copyBack().copyItemToPasteboard(item);
  };
  QPointer<QWidget> window(parent);
  services.chooseSaveFile = [window](const QString& suggested,
                                     std::function<void(const std::optional<QString>&)> chosen) {
    // The shared prompts take over `chosen` and answer through it. The fallback dialog blocks
    // instead, and its empty path on cancel becomes nullopt, so `chosen` can tell a cancel from a
    // file.
    if (ItemActionPrompts::hasShared()) {
      ItemActionPrompts::SavePanel panel;
      panel.suggestedName = suggested;
      ItemActionPrompts::shared().showSavePanel(panel, std::move(chosen));
      return;
    }
    const QString path = QFileDialog::getSaveFileName(
        window, QCoreApplication::translate("ItemMenu", "Save"), suggested);
    chosen(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
  };
  services.showError = [window](const QString& message, const QString& detail) {
    if (ItemActionPrompts::hasShared()) {
      ItemActionPrompts::Alert alert;
      alert.message = message;
      alert.informativeText = detail;
      alert.buttons = {QCoreApplication::translate("ItemMenu", "OK")};
      ItemActionPrompts::shared().showAlert(alert);
      return;
    }
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Zelkora"), message, QMessageBox::Ok,
                    window);
    // Keeps Qt from guessing at rich text: a message containing "<b>" is shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(detail);
    box.exec();
  };
  return services;
}

// Opens an image item in a screenshot tool for annotation: its own file, else a private copy.
void openInScreenshotTool(const QString& tool, const ClipboardItemPtr& item) {
  // `item` must not be null. A remote URL, or a local file that isn't an image, takes the fallback
  // copy; if that yields no path, no tool is started.
  std::optional<QString> path;
  if (item->fileURL() && item->fileURL()->isLocalFile() && item->isImage())
    path = item->fileURL()->toLocalFile();
  else
    path = UnifiedContextMenu::writeFallbackImage(*item);
  if (path) QProcess::startDetached(tool, {*path});
}

}  // namespace

// Call this after setting a custom onTranslate, which is kept; the other callbacks assigned here
// replace whatever `a` held.
void completeDesktopActions(UnifiedContextMenu::Actions& a, ClipboardManager& manager,
                            QWidget* parent) {
  QPointer<ClipboardManager> history(&manager);
  QPointer<QWidget> window(parent);
  a.openUrl = openUrl;
  // The pointer position is read when the user chooses to share, not when the callback is set up.
  a.onShare = [history, window](const ClipboardItemPtr& it) {
    ShareMenu::show(it, shareServices(history, window), QCursor::pos(), window);
  };
  a.onEditTag = [window](const std::optional<QString>& current,
                         std::function<void(const std::optional<QString>&)> save) {
    CustomTagEditor::shared().show(current, std::move(save), window);
  };
  a.onScreenshotTool = openInScreenshotTool;
  // The language model's analysis and Writing Tools, and translation on this machine (a list
  // that knows where its rows are presents it at the row instead).
  a.onAnalyze = [history](const ClipboardItemPtr& it) {
    if (it && it->content()) LanguageTools::presentAnalysis(*it->content(), it->id(), history);
  };
  a.onWritingTools = [history](const ClipboardItemPtr& it) {
    LanguageTools::openWritingTools(it, history);
  };
  if (!a.onTranslate)
    a.onTranslate = [history](const QString& text, const ClipboardItemPtr& it) {
      LanguageTools::sharedTranslationPresenter(history).beginTranslation(text, it, {});
    };
}

}  // namespace ItemMenu
