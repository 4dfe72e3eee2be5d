// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QPointer>
#include <QUrl>
#include <functional>

#include "Base/Settings.h"

// The About window: the program's icon and name, four facts about the running build (version,
// build, distribution, build date), the libraries it links with their versions and licences, a
// thanks line, "Check for Updates..." and "Visit Website". A small fixed-size window above
// ordinary windows; values are read when it is made. Main thread.
class AboutWindow : public QDialog {
  Q_OBJECT
 public:
  struct Library {
    QString name;
    QString version;
    QString licence;
  };
  struct Services {
    // Starts a user-initiated update check; empty leaves the button disabled.
    std::function<void()> checkForUpdates;
    // Hands a web address to the desktop.
    std::function<void(const QUrl&)> openUrl;
  };

  static inline const QString kIdentifier = QStringLiteral("com.brellow.Zelkora.AboutWindow");
  // The settings key of the web site "Visit Website" opens, and its value when unset: the web
  // site the build names (ZELKORA_HOMEPAGE_URL), or none. Without a web address the button is
  // not shown.
  static inline const QString kWebsiteKey = Settings::productWebsite.key();
  static const QString kDefaultWebsite;
  // The web address "Visit Website" opens, from the setting; empty when it names none.
  static QUrl website();

  explicit AboutWindow(Services services, QWidget* parent = nullptr);

  // The facts shown, as label and value.
  static QString versionText();
  static QString buildText();
  // "Package" when the program runs from an installed package (updated by the package
  // manager), else "Direct".
  static QString distributionText(const QString& programPath);
  // The build date given at build time, else the modification time of `programPath` in the
  // user's locale (medium date, short time), else "Unknown".
  static QString buildDateText(const QString& buildDate, const QString& programPath);
  // Whether the program at `programPath` was installed by the package manager.
  static bool isInstalledFromPackage(const QString& programPath);
  // The libraries the program links or loads, in the order shown.
  static QList<Library> libraries();

  void present();

 private:
  Services m_services;
};

// Opens the About window from the tray: each opening closes the window of the previous one and
// shows a new, freshly centred window, so at most one is open.
class AboutWindowController {
 public:
  explicit AboutWindowController(AboutWindow::Services services)
      : m_services(std::move(services)) {}
  ~AboutWindowController();
  void showAboutFromMenu();
  AboutWindow* window() const { return m_window; }

 private:
  AboutWindow::Services m_services;
  QPointer<AboutWindow> m_window;
};
