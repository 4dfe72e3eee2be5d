// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// The installed applications as their desktop entries describe them: the name and icon of the
// application a copy came from, and the application a window class belongs to. Safe on any
// thread.
class AppDirectory {
 public:
  struct Application {
    QString id;             // the bundle identifier here: the desktop-file id ("org.gnome.Foo")
    QString name;           // unlocalized
    QString localizedName;  // for the current locale, else the name
    QString fileName;       // the entry's file name without its suffix
    QString windowClass;    // the class its windows carry (StartupWMClass), if the entry says
    QString icon;           // a theme icon name or an absolute path; empty for none
    QString path;           // the desktop entry's file
    bool noDisplay = false; // NoDisplay=true: not meant for menus (a helper, a handler)
  };

  virtual ~AppDirectory() = default;

  // The process-wide directory (not owned; LinuxPlatform or a test installs it). Asked for while
  // none is installed, it stops the program.
  static const AppDirectory& shared();
  static void setShared(const AppDirectory* directory);

  // By identifier, with or without the ".desktop" suffix.
  virtual std::optional<Application> findById(const QString& id) const = 0;
  // The first application whose window class is `windowClass` exactly.
  virtual std::optional<Application> findByWindowClass(const QString& windowClass) const = 0;
  // The first application whose localized or unlocalized name is `name` exactly.
  virtual std::optional<Application> findByName(const QString& name) const = 0;

  // The application's icon, found through the icon theme `themeName` (empty: "hicolor" only),
  // scaled down (never up) to fit size x size. Absent when it has none or none can be read.
  virtual std::optional<QImage> loadIcon(const Application& application, int size,
                                         const QString& themeName) const = 0;

  // Every installed application, in precedence order of the application folders.
  virtual QList<Application> applications() const = 0;

  // The applications as installed now, never read again: for many lookups in a row.
  virtual std::unique_ptr<const AppDirectory> snapshot() const = 0;
  // Names what is installed now: the same text for two looks at unchanged applications.
  virtual QString signature() const = 0;
};
