#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <optional>

class DesktopEntryIndex;

// Finds the icon of the application a copy came from. The stored source text is normally the
// application's desktop-entry id ("org.gnome.TextEditor"), but may be an application name or a
// window class. The icon comes from the application's desktop entry through the icon theme.
class AppIconLookup {
 public:
  // The side of the icon asked for, in pixels.
  static constexpr int kIconSize = 128;

  // Names of well-known applications and their bundle identifiers, compared exactly.
  static const QList<QPair<QString, QString>>& knownApplicationBundleIdentifiers();

  // The icon as PNG bytes, or absent when no application is found or its icon cannot be loaded
  // and encoded. In order: the text as a desktop-entry id; the bundle identifier the name table
  // gives for it; a desktop entry whose StartupWMClass is the text; a desktop entry whose
  // (localized) Name is the text. Safe on any thread.
  static std::optional<QByteArray> resolveAppIconData(const QString& sourceApp);
  static std::optional<QByteArray> resolveAppIconData(const QString& sourceApp,
                                                      const DesktopEntryIndex& index);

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
  // Over the standard application folders as they are now.
  AppIconResolver();
  explicit AppIconResolver(std::unique_ptr<const DesktopEntryIndex> index);
  ~AppIconResolver();

  // As AppIconLookup::resolveAppIconData.
  std::optional<QByteArray> iconData(const QString& sourceApp);
  // How many applications were actually looked up (neither remembered here nor as missing).
  int lookupCount() const { return m_lookups; }

  // Forgets the applications remembered as missing (tests).
  static void forgetMissingApplications();

 private:
  std::unique_ptr<const DesktopEntryIndex> m_index;
  QString m_signature;
  QHash<QString, std::optional<QByteArray>> m_resolved;
  int m_lookups = 0;
};
