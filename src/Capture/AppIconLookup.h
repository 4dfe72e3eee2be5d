// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AppDirectory;

// Finds the icon of the application a copy came from. The stored source text is normally the
// application's desktop-entry id ("org.gnome.TextEditor"), but may be an application name or a
// window class. The icon is the one the application directory gives (its desktop entry's, through
// the icon theme).
class AppIconLookup {
 public:
  // The side of the icon asked for, in pixels.
  static constexpr int kIconSize = 128;

  // Names of well-known applications and their desktop-entry ids, compared exactly.
  static const QList<QPair<QString, QString>>& knownApplicationBundleIdentifiers();

  // The icon as PNG bytes, or absent when no application is found or its icon cannot be loaded
  // and encoded. In order: the text as a desktop-entry id; the desktop-entry id the name table
  // gives for it; an application whose window class is the text; an application whose
  // (localized) name is the text. Safe on any thread. The first form asks the shared directory.
  static std::optional<QByteArray> resolveAppIconData(const QString& sourceApp);
  static std::optional<QByteArray> resolveAppIconData(const QString& sourceApp,
                                                      const AppDirectory& directory);

  // The icon theme in use. Read from Qt on the main thread and remembered for other threads;
  // empty until then, which means the "hicolor" theme only.
  static QString iconThemeName();
};

// Looks up the icons of many source applications in a row (the icon repair): the installed
// applications are listed once when it is made, each application is looked up once, and an
// application not found is remembered for the whole process until the application folders
// change, so that later passes do not look for it again. Use it on one thread at a time.
class AppIconResolver {
 public:
  // Over the applications of `directory` as they are now.
  explicit AppIconResolver(const AppDirectory& directory);
  ~AppIconResolver();

  // As AppIconLookup::resolveAppIconData.
  std::optional<QByteArray> iconData(const QString& sourceApp);
  // How many applications were actually looked up (neither remembered here nor as missing).
  int lookupCount() const { return m_lookups; }

  // Forgets the applications remembered as missing (tests).
  static void forgetMissingApplications();

  // The lookups of the history's icon repair over `directory` (which must outlive them): each
  // pass asks on the main thread for its lookup, which reads the icon theme there and makes its
  // resolver at its first icon, on the pass's thread.
  using Lookup = std::function<std::optional<QByteArray>(const QString& sourceApp)>;
  static std::function<Lookup()> repairLookups(const AppDirectory& directory);

 private:
  std::unique_ptr<const AppDirectory> m_directory;
  QString m_signature;
  QHash<QString, std::optional<QByteArray>> m_resolved;
  int m_lookups = 0;
};
