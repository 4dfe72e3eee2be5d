// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

#include "Ui/About/UpdateController.h"

// How the running program checks for updates and tells the user: the checks the user asks for
// report every outcome, errors included, in a notification or, when no notification service
// answers, in a window; the checks the program makes by itself only announce a newer release and
// leave everything else to the log.
namespace AppUpdates {

struct Services {
  // A desktop notification; `undelivered` runs when no notification service took it.
  std::function<void(const QString& title, const QString& body, std::function<void()> undelivered)>
      notify;
  // A window of the program telling the same.
  std::function<void(const QString& title, const QString& body)> showMessage;
  // Opens an address in the user's browser.
  std::function<void(const QUrl& url)> openUrl;
};

// The program's controller settings: this version, whether it runs from an installed package
// (judged from `programPath`), and the reporting above.
UpdateController::Config config(const QString& programPath, Services services);

}  // namespace AppUpdates
