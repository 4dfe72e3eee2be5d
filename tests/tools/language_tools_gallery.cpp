// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the language tools' windows into PNG files, for a person to look at:
// language_tools_gallery OUTPUT_FOLDER. Run it under Xvfb (xvfb-run -a). The analysis streams
// from a stand-in server on 127.0.0.1; the translation uses the installed Apertium.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>

#include "Base/UserDefaults.h"
#include "Base/Settings.h"
#include "Items/ClipboardItem.h"
#include "Language/ApertiumTranslator.h"
#include "Language/LanguageModelServer.h"
#include "Platform/HttpStreamClient.h"
#include "Platform/Linux/NetworkLibrary.h"
#include "Support/ChatCompletionServer.h"
#include "Platform/SecretStore.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemorySecretStore.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Support/TestEnvironment.h"
#include "Ui/Language/AIAnalysisWindowController.h"
#include "Ui/Language/ItemTranslationPresenter.h"
#include "Ui/Language/WritingToolsPanel.h"
#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Settings/GeneralPage.h"

namespace {

// Sets up in-memory settings and secrets plus a local chat server, then opens one window after
// another, lets each settle and grabs it into a PNG. The shared objects are locals of main, so
// they are installed before the first window opens and removed at the end. The server address in
// the settings is what changes between the pictures: set, emptied, then set again for the settings
// page. Each save reports a missing widget or a failed write as false, and main gathers the
// results with &=, so one failure doesn't stop the later pictures but makes the exit code 1.
bool save(QWidget* widget, const QDir& out, const QString& name) {
  const QString path = out.filePath(name);
  if (!widget || !widget->grab().save(path)) {
    std::fprintf(stderr, "language_tools_gallery: could not write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// The condition never holds, so only the time limit ends the wait.
void wait(int ms) { TestEnvironment::waitUntil([] { return false; }, ms); }

}  // namespace

int main(int argc, char** argv) {
  // Static, so the folder is removed only after main's locals, which may still use it, are gone.
  // HOME has to point there before QApplication is constructed, or paths worked out at startup
  // could lie in the real home.
  static QTemporaryDir home;
  qputenv("HOME", home.path().toUtf8());
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: language_tools_gallery OUTPUT_FOLDER\n");
    return 2;
  }
  QDir out(QString::fromLocal8Bit(argv[1]));
  out.mkpath(QStringLiteral("."));
  UserDefaults defaults(std::make_unique<MemoryDefaultsStorage>());
  UserDefaults::setStandard(&defaults);
  MemorySecretStore secrets;
  SecretStore::setShared(&secrets);
  LazyHttpStreamClient client;
  HttpStreamClient::setShared(&client);
  ChatCompletionServer server;
  if (!server.start()) return 1;
  defaults.set(Settings::languageModelServerURL.key(), server.address());
  bool ok = true;

  const QString note = QStringLiteral(
      "Hi team, the quarterly review moves to Thursday 14:00 in room 4.12. Please bring the "
      "updated budget figures and the hiring plan; Ana will send the agenda tomorrow.");
  // The reply is in place before the window asks for it. The second and third pieces belong to one
  // bullet list, so the text is cut in the middle of a block as well as between paragraphs.
  server.setReply(ChatCompletionServer::streamed(
      {QStringLiteral("This is a meeting notice for the team.\n\n"),
       QStringLiteral("• When: Thursday, 14:00\n• Where: room 4.12\n"),
       QStringLiteral("• Bring: budget figures, hiring plan\n\n"),
       QStringLiteral("Next step: watch for Ana's agenda tomorrow.")}));
  auto* analysis = new AIAnalysisWindowController;
  analysis->show(note, nullptr, QRect(80, 200, 1, 1));
  wait(1500);
  ok &= save(analysis->window(), out, QStringLiteral("analysis-window.png"));
  analysis->close();

  defaults.set(Settings::languageModelServerURL.key(), QString());
  auto* unset = new AIAnalysisWindowController;
  unset->show(note, nullptr, QRect(80, 200, 1, 1));
  wait(300);
  ok &= save(unset->window(), out, QStringLiteral("analysis-window-no-server.png"));
  unset->close();

  ClipboardItem::Basics basics;
  basics.date = QDateTime::currentDateTime();
  const ClipboardItemPtr item = ClipboardItem::initWithText(basics, note);
  WritingToolsPanel* panel = WritingToolsPanel::open(item, {});
  wait(400);
  ok &= save(panel, out, QStringLiteral("writing-tools.png"));
  panel->close();
  // Save without a history to write into: the panel says why, and no "Saved!"; in a light and a
  // dark theme.
  {
    // With the system theme chosen, the colour scheme of the fake appearance decides between light
    // and dark; applyTheme then has to run again after each change of scheme.
    defaults.set(QStringLiteral("selectedTheme"), AppThemes::rawValue(AppTheme::system));
    MemorySystemAppearance appearance;
    ThemeManager theme(defaults, appearance);
    for (const ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
      appearance.setColorScheme(scheme);
      theme.applyTheme(true);
      WritingToolsPanel* unsaved = WritingToolsPanel::open(item, {});
      unsaved->setPalette(theme.widgetPalette());
      wait(200);
      if (QMenu* menu = unsaved->toolsButton()->menu()) menu->hide();
      unsaved->saveText();
      // Saving may report its result later, so this waits up to 2 seconds for a status. The
      // picture is taken after a timeout too.
      TestEnvironment::waitUntil([unsaved] { return !unsaved->status().isEmpty(); }, 2000);
      ok &= save(unsaved, out,
                 scheme == ColorScheme::dark ? QStringLiteral("writing-tools-not-saved-dark.png")
                                             : QStringLiteral("writing-tools-not-saved.png"));
      unsaved->close();
    }
  }

  const ClipboardItemPtr english = ClipboardItem::initWithText(
      basics, QStringLiteral("The meeting moves to Thursday. Please bring the budget figures."));
  // Both actions do nothing: the translation is only shown, and the Replaced callback is never
  // called.
  ItemTranslationPresenter presenter({[](const QString&) {},
                                      [](const ClipboardItemPtr&, const QString&,
                                         TranslationView::Actions::Replaced) {}});
  presenter.beginTranslation(*english->content(), english, [] { return QRect(60, 300, 300, 60); });
  // The view may not exist yet, so it is tested before its translation. After 20 seconds the run
  // goes on, and save fails if there is no popover.
  TestEnvironment::waitUntil([&] { return presenter.view() && presenter.view()->translation(); }, 20000);
  wait(200);
  ok &= save(presenter.popover(), out, QStringLiteral("translation.png"));
  presenter.close();

  GeneralPage page(nullptr);
  defaults.set(Settings::languageModelServerURL.key(), QStringLiteral("http://127.0.0.1:8080"));
  page.resize(760, 3600);
  page.show();
  wait(300);
  for (QLabel* label : page.findChildren<QLabel*>())
    if (label->text() == QLatin1String("On-Device Intelligence")) {
      // Climbs from the label to the box around it: label, row, SettingsGroupBox stops at the box.
      // Without such a box it stops at the page's direct child. A label placed directly on the
      // page ends with null, which save reports as a failure.
      QWidget* group = label->parentWidget();
      while (group && group->parentWidget() != &page && !group->inherits("SettingsGroupBox"))
        group = group->parentWidget();
      ok &= save(group, out, QStringLiteral("settings-intelligence.png"));
      break;
    }
  // The shared pointers refer to locals of main, so they are cleared before those are destroyed.
  HttpStreamClient::setShared(nullptr);
  SecretStore::setShared(nullptr);
  UserDefaults::setStandard(nullptr);
  return ok ? 0 : 1;
}
