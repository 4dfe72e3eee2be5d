// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFileDialog>

#include "App/AppHotkeys.h"
#include "App/AppLaunch.h"
#include "App/FrontmostAppTracking.h"
#include "App/HotkeyActions.h"
#include "App/LinuxPlatform.h"
#include "App/MiddleButtonMonitor.h"
#include "App/QuickPastePanel.h"
#include "Base/UserDefaults.h"
#include "Capture/AppIconCache.h"
#include "Capture/AppTrackingService.h"
#include "Platform/KeystrokeSender.h"
#include "Platform/Linux/X11/X11KeyTable.h"
#include "Snippets/SnippetManager.h"
#include "Text/TransformationManager.h"
#include "Text/TransformationPasteHotkey.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/QuickPaste/QuickPasteWindowController.h"
#include "Ui/Kit/WidgetPrompts.h"

void AppLaunch::setUpMiddleButton() {
  middleButton = std::make_unique<MiddleButtonMonitor>(&desktop.pointerWatcher(), [this] {
    if (togglePopupHistory) togglePopupHistory();
  });
  services.registerMiddleMouseButtonMonitor = [this] { middleButton->registerMonitor(); };
  services.removeMiddleMouseButtonMonitor = [this] { middleButton->removeMonitor(); };
}

void AppLaunch::setUpHotkeys() {
  // Registered by the launch and after every settings change, released at quit.
  HotkeyActions::Services hotkeyServices;
  hotkeyServices.history = [delegate = delegate] { return delegate->clipboardManager(); };
  // Quick Paste (its hotkey and the middle button): the panel asks the gate itself.
  hotkeyServices.openQuickPaste = [this] {
    if (QuickPastePanel* panel = ensureQuickPaste ? ensureQuickPaste() : nullptr)
      panel->controller().showPanel();
  };
  hotkeyServices.toggleQuickPaste = [this] {
    if (QuickPastePanel* panel = ensureQuickPaste ? ensureQuickPaste() : nullptr)
      panel->controller().togglePanel();
  };
  hotkeyServices.selection = &desktop.primarySelection();
  hotkeyServices.canSendKeystrokes = [this] { return desktop.keystrokeSender().isAvailable(); };
  hotkeyServices.sendPaste = [this] { return pasteIntoActiveWindow(desktop); };
  hotkeyServices.beep = [] { QApplication::beep(); };
  hotkeyServices.toggleHistoryWindow = [delegate = delegate] {
    delegate->toggleClipboardHistoryWindow();
  };
  hotkeyServices.togglePasteStack = [delegate = delegate] { delegate->togglePasteStackWindow(); };
  hotkeyServices.startScreenCapture = startScreenCapture;
  hotkeyServices.transformations = [this] { return transformations.get(); };
  hotkeyServices.reopenCopyPreview = [delegate = delegate] {
    delegate->copyPreviewReopenHotkeyAction();
  };
  hotkeyServices.showFileShelf = [delegate = delegate] { delegate->fileShelfHotkeyAction(); };
  hotkeyActions = std::make_unique<HotkeyActions>(std::move(hotkeyServices));
  togglePopupHistory = [this] { hotkeyActions->togglePopupHistory(); };
  hotkeys = std::make_unique<AppHotkeys>(desktop.globalHotkeys(), UserDefaults::standard(),
                                         hotkeyActions->hotkeySetActions(), pasteHotkeys.get());
  appDelegate->setHotkeyRegistrar(hotkeys.get());
  settingsPages.hotkeys = &hotkeys->registry();
  settingsPages.transformations = transformations.get();
  settingsPages.pasteHotkeys = pasteHotkeys.get();
  settingsPages.applications = &desktop.appDirectory();
  settingsPages.canSendKeystrokes = [this] { return desktop.keystrokeSender().isAvailable(); };
}

void AppLaunch::setUpQuickPaste() {
  // The paste of Quick Paste goes to the application that was active before the panel: its
  // window is activated through the window manager, then Ctrl+V is typed; with no known
  // application no key is sent.
  ensureQuickPaste = [this]() -> QuickPastePanel* {
    if (quickPaste) return quickPaste.get();
    ClipboardManager* manager = delegate->clipboardManager();
    WindowSystem* windows = desktop.windowSystem();
    if (!manager || !windows) return nullptr;
    QuickPastePanel::Services panel;
    panel.windows = windows;
    panel.keystrokes = &desktop.keystrokeSender();
    panel.prompts = itemPrompts.get();
    panel.tracking = tracking.get();
    panel.previouslyActiveApp = [this]() -> std::optional<RunningApplication> {
      return appTracking ? appTracking->resolvePreviouslyActiveApp() : std::nullopt;
    };
    panel.unseenWindowWasInFront = [this] {
      return appTracking && appTracking->unseenWindowWasInFront();
    };
    panel.themes = ThemeManager::shared();
    panel.snippets = snippetLibrary.get();
    panel.numberRowKey = [](quint32 keycode) { return X11KeyTable::numberRowIndex(keycode); };
    panel.appIcon = [](const QString& bundle) { return AppIconCache::shared().icon(bundle); };
    panel.chooseFolder = [](const QString& title, const QString& start) {
      return QFileDialog::getExistingDirectory(nullptr, title, start);
    };
    quickPaste = std::make_unique<QuickPastePanel>(*manager, UserDefaults::standard(),
                                                   std::move(panel));
    return quickPaste.get();
  };
}
