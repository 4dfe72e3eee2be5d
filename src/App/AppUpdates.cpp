// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/AppUpdates.h"

#include "Ui/About/AboutWindow.h"

namespace AppUpdates {

UpdateController::Config config(const QString& programPath, Services services) {
  UpdateController::Config config;
  config.currentVersion = QStringLiteral(ZELKORA_VERSION);
  config.installedFromPackage = AboutWindow::isInstalledFromPackage(programPath);
  config.report = [services = std::move(services)](const UpdateController::Result& result) {
    using Kind = UpdateController::Result::Kind;
    const bool found = result.kind == Kind::updateAvailable;
    // A failed or empty check the user did not ask for stays in the log.
    if (!result.userInitiated && !found) return;
    const auto [title, body] = UpdateController::describe(result);
    // The user who asked is told, in a window when no notification can be shown.
    std::function<void()> undelivered;
    if (result.userInitiated && services.showMessage)
      undelivered = [show = services.showMessage, title, body] { show(title, body); };
    if (services.notify)
      services.notify(title, body, std::move(undelivered));
    else if (undelivered)
      undelivered();
    if (found && result.userInitiated && services.openUrl) services.openUrl(result.downloadPage);
  };
  return config;
}

}  // namespace AppUpdates
