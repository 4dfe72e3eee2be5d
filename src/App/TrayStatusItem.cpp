// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/StatusItem.h"
#include "Platform/AppDirectory.h"
#include "Ui/StatusBar/StatusBarController.h"

namespace {

// The status item of the desktop's tray (XEmbed or StatusNotifierItem host).
class TrayStatusItem : public StatusItem {
 public:
  explicit TrayStatusItem(const StatusItem::Actions& actions)
      : m_controller(actions.history, controllerActions(actions)) {}

  void animateCopy(const QString& style) override {
    m_controller.playCopyNotificationAnimation(style);
  }

  void cleanup() override { m_controller.cleanup(); }
  std::optional<QRect> buttonFrame() const override {
    return m_controller.getStatusBarButtonFrame();
  }

 private:
  static StatusBarController::Actions controllerActions(const StatusItem::Actions& actions) {
    StatusBarController::Actions result;
    result.quit = actions.quit;
    result.showWelcome = actions.showWelcome;
    result.showWhatsNew = actions.showWhatsNew;
    result.showAbout = actions.showAbout;
    result.checkForUpdates = actions.checkForUpdates;
    result.rateApp = actions.rateApp;
    result.openSettings = actions.openSettings;
    result.switchToListView = actions.switchToListView;
    result.switchToStudioView = actions.switchToStudioView;
    result.openCollectionView = actions.openCollectionView;
    result.showScreenTextCapture = actions.showScreenTextCapture;
    result.showPasteStackWindow = actions.showPasteStackWindow;
    result.isPasteStackWindowVisible = actions.isPasteStackWindowVisible;
    result.applicationName = [](const QString& identifier) -> std::optional<QString> {
      const std::optional<AppDirectory::Application> application =
          AppDirectory::shared().findById(identifier);
      if (!application) return std::nullopt;
      return application->localizedName.isEmpty() ? application->name
                                                   : application->localizedName;
    };
    return result;
  }

  StatusBarController m_controller;
};

}  // namespace

std::unique_ptr<StatusItem> makeTrayStatusItem(StatusItem::Actions actions, QString* error) {
  if (!StatusBarController::isTrayAvailable()) {
    if (error) *error = QStringLiteral("no system tray host is running");
    return nullptr;
  }
  return std::make_unique<TrayStatusItem>(actions);
}
