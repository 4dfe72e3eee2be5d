// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <optional>

#include "Ui/Kit/AppTheme.h"
#include "Ui/Kit/ThemeColors.h"
#include "Ui/Kit/ThemeTransparency.h"

class QWidget;
class SystemAppearance;
class UserDefaults;

// The theme in effect: keeps the user's choice (Settings::selectedTheme), publishes the current
// theme and palette, gives the application a matching QPalette and its style (ThemeStyle, which
// draws the focus ring), keeps each theme's transparency percentages (the global keys always
// hold the current theme's), follows the desktop's light or dark switch while the `system` theme
// is on, and gives windows of the two glass themes a translucent effect view behind their
// content. Main thread only.
class ThemeManager : public QObject {
  Q_OBJECT
 public:
  // The instance the program installed (not owned), or null.
  static ThemeManager* shared();
  static void setShared(ThemeManager* manager);

  // Reads the stored choice and applies it (a first launch starts in `clear`). Neither argument
  // is owned; both must outlive the manager.
  ThemeManager(UserDefaults& defaults, SystemAppearance& systemAppearance,
               QObject* parent = nullptr);
  ~ThemeManager() override;

  AppTheme currentTheme() const { return m_currentTheme; }
  const ThemeColors& colors() const { return m_colors; }
  // Moves on every change of the theme or palette, for caches keyed by it.
  quint64 revision() const { return m_revision; }
  // The raw value stored under Settings::selectedTheme ("System" when nothing is stored).
  QString selectedTheme() const;
  void setSelectedTheme(const QString& rawValue);

  // The appearance the current theme imposes; none for `system` (it follows the desktop).
  std::optional<ColorScheme> appearance() const;
  // The light or dark scheme in effect: the theme's appearance, else the desktop's.
  ColorScheme colorScheme() const;
  // The QPalette of the current theme for real widgets.
  QPalette widgetPalette() const;

  // Whether top-level windows can be see-through (a compositing manager runs). Without one a
  // translucent fill would show black, so window backgrounds are painted over an opaque base.
  bool translucentWindows() const { return m_translucentWindows; }
  void setTranslucentWindows(bool translucent);

  // Makes the stored choice the current theme. `force` reloads the theme's transparency even
  // when the theme did not change (the theme picker passes true).
  void applyTheme(bool force = false);
  // The desktop switched between light and dark.
  void systemAppearanceChanged();

  // The default percentages of the current theme.
  ThemeTransparency defaultTransparency() const;

  // The glass effect of the `glass` and `frostedGlass` themes on top-level windows.
  void applyGlassEffect(QWidget* window);
  void applyWindowTransparency(QWidget* window);
  void removeGlassEffect(QWidget* window);
  void clearGlassEffects();
  void removeEffectViewsFromAllWindows();
  bool hasGlassEffect(QWidget* window) const;

  // "themeChanged", posted on the default notification centre (no object, no user info).
  static const QString& themeChangedNotification();
  // Stored names of earlier versions and the names they stand for now.
  static std::optional<QString> legacyThemeMapping(const QString& stored);

  // Per-theme transparency keys and their one-time migration.
  static ThemeTransparency defaultTransparency(AppTheme theme);
  static QString transparencyKey(AppTheme theme, const QString& component);
  static void saveThemeTransparency(UserDefaults& defaults, AppTheme theme, double cell,
                                    double background, double window, bool fromGlobals);
  static bool hasStoredThemeTransparency(const UserDefaults& defaults, AppTheme theme);
  static std::optional<ThemeTransparency> storedTransparency(const UserDefaults& defaults,
                                                             AppTheme theme);
  static void writeGlobalTransparency(UserDefaults& defaults, double cell, double background,
                                      double window);
  static void loadThemeTransparency(UserDefaults& defaults, AppTheme theme);
  static void migrateThemeTransparency(UserDefaults& defaults, AppTheme theme);

 signals:
  // After every change of the current theme or palette.
  void themeChanged();

 private:
  // A window's look before the glass effect was added.
  struct WindowState {
    bool translucentBackground = false;
    bool autoFillBackground = false;
    bool noDropShadow = false;
    QPalette palette;
    Qt::WindowFlags flags;
  };
  void setTheme(AppTheme theme, const ThemeColors& colors);
  void applyApplicationPalette();
  void saveOriginalWindowProperties(QWidget* window);

  UserDefaults& m_defaults;
  SystemAppearance& m_systemAppearance;
  AppTheme m_currentTheme = AppTheme::system;
  ThemeColors m_colors;
  quint64 m_revision = 0;
  bool m_isInitialLaunch = true;
  bool m_translucentWindows = false;
  QList<QPointer<QWidget>> m_glassEffectWindows;
  QHash<QWidget*, WindowState> m_originalWindowProperties;
};
