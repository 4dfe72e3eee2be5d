// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>

#include "App/AppLaunch.h"
#include "App/AppLaunchGuards.h"
#include "App/InstanceBus.h"
#include "App/LinuxPlatform.h"
#include "Base/FreedMemory.h"
#include "Base/Translations.h"
#include "Diagnostics/DebugLog.h"

// The launch, in its order. What comes first is what a start needs before it knows it goes on:
// the action command of the launcher, the display, the store's lock, the program's object on the
// bus (so that a second start finds it), and any other running instance. Then the program is
// made: the desktop, the services the history and its views share, the store before the history,
// the history's windows, and the delegate that runs the rest of the launch once the event loop
// runs.
int main(int argc, char** argv) {
  FreedMemory::shareHeaps();
  FreedMemory::keepLargeBlocksMapped();
  // Qt's own messages carry no address either (a failed request names its link).
  DebugLog::filterQtMessages();
  if (const std::optional<int> status = AppLaunchGuards::runActionCommand(argc, argv))
    return *status;
  if (!AppLaunchGuards::chooseDisplay()) return 1;
  AppLaunchGuards::StoreLock storeLock;

  // No shared GL context at start: it would load the system's GL driver (a fifth of the start
  // and tens of MB). The web preview makes it before its engine loads (WebPageLibrary).
  QApplication app(argc, argv);
  // The user's language before any window or text is made (texts shared by several windows are
  // looked up once, at their first use).
  Translations::install();
  FreedMemory::endIdleWorkersSoon();
  AppLaunchGuards::nameProgram();
  AppLaunchGuards::quitOnSignals(app);
  AppDelegate::LaunchState launch = AppLaunchGuards::launchState();

  // The program's object is served before the name is taken (a start that finds the name must
  // find the object); its calls wait for the launch, which answers them.
  InstanceService instanceService;
  const bool servesBus = instanceService.registerObject();
  if (const std::optional<int> status = AppLaunchGuards::settleRunningInstance()) return *status;

  LinuxPlatform desktop;
  // The console says nothing but warnings unless the user turned debug logging on.
  DebugLog::followDebugSetting();
  if (!storeLock.hold()) return 1;

  AppLaunch program(app, desktop, launch, instanceService, servesBus, storeLock.storePath());
  if (!program.setUpDesktop()) return 1;
  program.setUpSharedServices();
  program.setUpStoreAndHistory();
  program.setUpScreenCapture();
  program.setUpTray();
  program.setUpHistoryWindow();
  program.setUpSession();
  program.setUpMiddleButton();
  program.setUpSelectionPopup();
  program.setUpOnboarding();
  program.setUpExportPanel();
  program.setUpSettingsWindow();
  program.setUpUpdatesAndAbout();
  program.setUpCopyPreview();
  program.setUpTransformations();
  program.makeDelegate();
  program.setUpViewModes();
  program.setUpHotkeys();
  program.setUpPrompts();
  program.setUpQuickPaste();
  program.answerOtherProcesses();
  program.keepClipboardWhenOwnerQuits();
  program.finishLaunchingSoon();
  program.reportStoreTrouble();
  program.endWithTheDisplay();

  const int status = app.exec();
  program.tearDown();
  return status;
}
