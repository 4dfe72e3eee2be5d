#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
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
