// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ThemeManager.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>

#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Platform/SystemAppearance.h"
#include "Ui/Kit/GlassEffectView.h"
#include "Ui/Kit/ThemeStyle.h"

namespace {

// Turns the theme name kept in the settings into the running theme and carries it to palettes,
// listeners and glass windows. The constructor, setSelectedTheme and the settings listener all end
// in applyTheme, which saves the outgoing theme's percentages, swaps the colours, loads the
// incoming percentages and then announces the result. A light or dark switch of the desktop takes
// a shorter, queued path that replaces only the colours. Glass windows are tracked in a list and a
// table of their earlier looks, from which they are restored when a glass theme gives way to
// another. The application's own palette and style change only through the manager installed with
// setShared.
ThemeManager* sharedManager = nullptr;

// The stored choice as the theme manager reads it: a first launch (nothing stored) is `clear`.
// Read unchecked: an older version's theme name, which the table no longer takes, is mapped to
// its successor (legacyThemeMapping) rather than read as the default.
QString storedChoice(const UserDefaults& defaults) {
  return Settings::selectedTheme.isStored(defaults) ? Settings::selectedTheme.getUnchecked(defaults)
                                                    : QStringLiteral("Clear");
}

// The stored choice when it is one of this version's themes.
std::optional<AppTheme> storedTheme(const UserDefaults& defaults) {
  return Settings::selectedTheme.isStored(defaults)
             ? AppThemes::fromRawValue(Settings::selectedTheme.getUnchecked(defaults))
             : std::nullopt;
}

}  // namespace

ThemeManager* ThemeManager::shared() { return sharedManager; }
void ThemeManager::setShared(ThemeManager* manager) { sharedManager = manager; }

const QString& ThemeManager::themeChangedNotification() {
  static const QString name = QStringLiteral("themeChanged");
  return name;
}

// The match is exact, so "Mint" gives "Dark" while "Cool Mint" gives "System". No result is itself
// a key here, which lets applyTheme call itself after a mapping and stop at the second level.
std::optional<QString> ThemeManager::legacyThemeMapping(const QString& stored) {
  static const QStringList toDark = {QStringLiteral("Neon Lights"), QStringLiteral("Lava"),
                                     QStringLiteral("Orbs"), QStringLiteral("Sand"),
                                     QStringLiteral("Mint")};
  if (toDark.contains(stored)) return QStringLiteral("Dark");
  if (stored == QLatin1String("Cool Mint")) return QStringLiteral("System");
  return std::nullopt;
}

ThemeManager::ThemeManager(UserDefaults& defaults, SystemAppearance& systemAppearance,
                           QObject* parent)
    : QObject(parent), m_defaults(defaults), m_systemAppearance(systemAppearance) {
  const AppTheme first =
      AppThemes::fromRawValue(storedChoice(m_defaults)).value_or(AppTheme::system);
  // Set before applyTheme so that a valid stored theme counts as unchanged there, and no
  // percentages are saved under a theme that was never in use.
  m_currentTheme = first;
  m_colors = ThemeColors::forTheme(first, m_systemAppearance.colorScheme());
  // The new object cannot be the shared manager yet, so this call leaves the application's palette
  // alone; an apply after setShared reaches it.
  applyTheme(false);
  // Cleared only after the first apply, which therefore migrates the percentages; later applies
  // load them instead.
  m_isInitialLaunch = false;
  // Both connections come after the first apply, so settings written during it do not come back
  // through the listener below.
  connect(&m_systemAppearance, &SystemAppearance::changed, this,
          &ThemeManager::systemAppearanceChanged);
  // A choice stored by anyone (the settings window, an import, another program writing the
  // settings file) becomes the current theme.
  connect(&m_defaults, &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key != Settings::selectedTheme.key()) return;
    const QString stored = storedChoice(m_defaults);
    // The settings window's own light or dark look follows the theme chosen, whether that
    // window is open or not (and whichever of its pages was built).
    if (const std::optional<AppTheme> chosen = storedTheme(m_defaults))
      Settings::settingsAppearanceMode.set(AppThemes::settingsAppearanceMode(*chosen), m_defaults);
    // An old name must get past this early return. With "Lava" stored while `system` is current,
    // the name would otherwise read as `system`, match, and never be replaced by "Dark".
    if (!legacyThemeMapping(stored) &&
        AppThemes::fromRawValue(stored).value_or(AppTheme::system) == m_currentTheme)
      return;
    applyTheme(true);
  });
}

ThemeManager::~ThemeManager() {
  // A manager that was never installed, or was replaced, must not clear the pointer to another
  // one.
  if (sharedManager == this) sharedManager = nullptr;
}

// Can differ from the theme in effect: an unknown name is returned as stored, while applyTheme
// falls back to `system` for it.
QString ThemeManager::selectedTheme() const {
  return Settings::selectedTheme.getUnchecked(m_defaults);
}

void ThemeManager::setSelectedTheme(const QString& rawValue) {
  Settings::selectedTheme.set(rawValue, m_defaults);
  // Forced, so choosing the current theme again still puts its stored percentages back into the
  // global keys.
  applyTheme(true);
}

std::optional<ColorScheme> ThemeManager::appearance() const {
  switch (m_currentTheme) {
    case AppTheme::system: return std::nullopt;
    case AppTheme::light:
    case AppTheme::candyShop:
    case AppTheme::glass:
    case AppTheme::frostedGlass: return ColorScheme::light;
    // A theme not listed above counts as dark, so a new light theme has to be added to the cases.
    default: return ColorScheme::dark;
  }
}

ColorScheme ThemeManager::colorScheme() const {
  return appearance().value_or(m_systemAppearance.colorScheme());
}

void ThemeManager::setTranslucentWindows(bool translucent) {
  if (m_translucentWindows == translucent) return;
  m_translucentWindows = translucent;
  // The theme is the same, but what is painted for it is not, so caches keyed by the revision must
  // be rebuilt.
  ++m_revision;
  emit themeChanged();
}

// Changes state only; callers emit themeChanged once the palette is in place too.
void ThemeManager::setTheme(AppTheme theme, const ThemeColors& colors) {
  m_currentTheme = theme;
  m_colors = colors;
  ++m_revision;
}

void ThemeManager::applyTheme(bool force) {
  const AppTheme previous = m_currentTheme;
  const QString stored = storedChoice(m_defaults);
  if (const std::optional<QString> mapped = legacyThemeMapping(stored)) {
    // The new name is stored first because the nested call reads the choice again from the
    // settings.
    Settings::selectedTheme.set(*mapped, m_defaults);
    applyTheme(true);
    return;
  }
  const AppTheme theme = AppThemes::fromRawValue(stored).value_or(AppTheme::system);
  if (AppThemes::isGlass(previous) && !AppThemes::isGlass(theme)) clearGlassEffects();
  // Must run before the load below: the global keys still hold the outgoing theme's percentages,
  // and loading overwrites them. The zeros are ignored because the last argument asks for the
  // global values.
  if (theme != previous) saveThemeTransparency(m_defaults, previous, 0, 0, 0, true);
  setTheme(theme, ThemeColors::forTheme(theme, m_systemAppearance.colorScheme()));
  if (m_isInitialLaunch)
    migrateThemeTransparency(m_defaults, theme);
  else if (theme != previous || force)
    loadThemeTransparency(m_defaults, theme);
  applyApplicationPalette();
  // The signal goes out on every apply, even a forced one with the same theme; the notification
  // below needs a real change of theme.
  emit themeChanged();
  if (m_currentTheme != previous)
    NotificationCenter::defaultCenter().post(themeChangedNotification());
}

void ThemeManager::systemAppearanceChanged() {
  if (m_currentTheme != AppTheme::system) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        // Checked again because the call is queued, and another theme may have been chosen before
        // it runs.
        if (m_currentTheme != AppTheme::system) return;
        setTheme(AppTheme::system, ThemeColors::defaultPalette(m_systemAppearance.colorScheme()));
        applyApplicationPalette();
        emit themeChanged();
        NotificationCenter::defaultCenter().post(themeChangedNotification());
      },
      Qt::QueuedConnection);
}

QPalette ThemeManager::widgetPalette() const {
  const ColorScheme scheme = colorScheme();
  const bool dark = scheme == ColorScheme::dark;
  const QColor window = dark ? QColor::fromRgbF(0.16, 0.16, 0.17) : QColor::fromRgbF(0.93, 0.93, 0.94);
  const QColor base = dark ? QColor::fromRgbF(0.11, 0.11, 0.12) : QColor::fromRgbF(1, 1, 1);
  // Palette roles may be translucent; text on a widget must not be.
  const auto opaqueOver = [&](QColor colour) {
    const double a = colour.alphaF();
    return QColor::fromRgbF(colour.redF() * a + window.redF() * (1 - a),
                            colour.greenF() * a + window.greenF() * (1 - a),
                            colour.blueF() * a + window.blueF() * (1 - a));
  };
  const QColor text = opaqueOver(m_colors.text);
  QPalette palette;
  palette.setColor(QPalette::Window, window);
  palette.setColor(QPalette::Base, base);
  palette.setColor(QPalette::AlternateBase, window);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::ToolTipText, text);
  palette.setColor(QPalette::ToolTipBase, base);
  palette.setColor(QPalette::PlaceholderText, opaqueOver(m_colors.secondaryText));
  palette.setColor(QPalette::Button, window);
  palette.setColor(QPalette::Highlight, opaqueOver(m_colors.accent));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, opaqueOver(m_colors.accent));
  palette.setColor(QPalette::Mid, opaqueOver(m_colors.divider));
  // The calls without a group set all groups, so the disabled colours have to come after them or
  // they would be overwritten.
  palette.setColor(QPalette::Disabled, QPalette::Text, opaqueOver(m_colors.secondaryText));
  palette.setColor(QPalette::Disabled, QPalette::WindowText, opaqueOver(m_colors.secondaryText));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, opaqueOver(m_colors.secondaryText));
  return palette;
}

void ThemeManager::applyApplicationPalette() {
  // Without a QApplication there are no widgets to style, and a manager other than the shared one
  // must not restyle the whole program.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || sharedManager != this) return;
  // The style before the palette, so that the theme's palette has the last word.
  ThemeStyle::install();
  QApplication::setPalette(widgetPalette());
}

ThemeTransparency ThemeManager::defaultTransparency() const {
  return defaultTransparency(m_currentTheme);
}

// --- glass effect ------------------------------------------------------------------------

bool ThemeManager::hasGlassEffect(QWidget* window) const {
  return std::any_of(m_glassEffectWindows.begin(), m_glassEffectWindows.end(),
                     [window](const QPointer<QWidget>& w) { return w == window; });
}

void ThemeManager::saveOriginalWindowProperties(QWidget* window) {
  // The first record wins; a later one could capture the glass look and make it the state to
  // restore.
  if (m_originalWindowProperties.contains(window)) return;
  WindowState state;
  state.translucentBackground = window->testAttribute(Qt::WA_TranslucentBackground);
  state.autoFillBackground = window->autoFillBackground();
  state.noDropShadow = window->windowFlags().testFlag(Qt::NoDropShadowWindowHint);
  state.palette = window->palette();
  state.flags = window->windowFlags();
  m_originalWindowProperties.insert(window, state);
}

void ThemeManager::applyGlassEffect(QWidget* window) {
  if (!window || !AppThemes::isGlass(m_currentTheme) || hasGlassEffect(window)) return;
  // Has to come before any change to the window, since removeGlassEffect restores from this
  // record.
  saveOriginalWindowProperties(window);
  const Material material =
      m_currentTheme == AppTheme::frostedGlass ? Material::fullScreenUI : Material::hudWindow;
  // No pointer is kept: the other methods find the view among the window's children by its type
  // and object name.
  new GlassEffectView(material, *this, window);
  // Read before the flag change, which hides the window and would lose the answer.
  const bool wasVisible = window->isVisible();
  window->setAttribute(Qt::WA_TranslucentBackground, true);
  window->setAutoFillBackground(false);
  if (!window->windowFlags().testFlag(Qt::NoDropShadowWindowHint)) {
    window->setWindowFlag(Qt::NoDropShadowWindowHint, true);
    if (wasVisible) window->show();  // changing the flags hides a shown window
  }
  m_glassEffectWindows.append(window);
  // By the time this signal arrives the guarded pointers to the window are null, so the list is
  // purged by null, while the table needs the raw address. Dropping that entry keeps a later
  // window at the same address from inheriting the old look.
  connect(window, &QObject::destroyed, this, [this, window] {
    m_originalWindowProperties.remove(window);
    m_glassEffectWindows.removeIf([](const QPointer<QWidget>& w) { return w.isNull(); });
  });
  applyWindowTransparency(window);
}

void ThemeManager::applyWindowTransparency(QWidget* window) {
  if (!window || !AppThemes::isGlass(m_currentTheme)) return;
  // Unchecked: the opacity below has its own floor.
  const double setting = Settings::windowTransparency.getUnchecked(m_defaults);
  // A setting of 20 gives an opacity of 0.8; from 70 upwards the floor holds it at 0.3, so the
  // effect never vanishes completely.
  const double opacity = std::max((100.0 - setting) / 100.0, 0.3);
  for (QObject* child : window->children()) {
    if (auto* view = qobject_cast<GlassEffectView*>(child);
        view && view->objectName() == GlassEffectView::identifier())
      view->setEffectOpacity(opacity);
  }
}

void ThemeManager::removeGlassEffect(QWidget* window) {
  if (!window) return;
  for (QObject* child : window->children()) {
    if (auto* view = qobject_cast<GlassEffectView*>(child);
        view && view->objectName() == GlassEffectView::identifier()) {
      // deleteLater waits for the event loop, so the view is hidden now to disappear at once.
      view->hide();
      view->deleteLater();
      view->setParent(nullptr);
    }
  }
  const auto it = m_originalWindowProperties.constFind(window);
  if (it != m_originalWindowProperties.constEnd()) {
    // A window without a record skips this block and only loses its effect views.
    const WindowState state = *it;
    window->setAttribute(Qt::WA_TranslucentBackground, state.translucentBackground);
    window->setAutoFillBackground(state.autoFillBackground);
    window->setPalette(state.palette);
    // The flag is touched only when it differs, because changing it hides the window and forces
    // another show.
    if (window->windowFlags().testFlag(Qt::NoDropShadowWindowHint) != state.noDropShadow) {
      const bool wasVisible = window->isVisible();
      window->setWindowFlag(Qt::NoDropShadowWindowHint, state.noDropShadow);
      if (wasVisible) window->show();
    }
  }
  m_glassEffectWindows.removeIf([window](const QPointer<QWidget>& w) {
    return w.isNull() || w == window;
  });
  m_originalWindowProperties.remove(window);
}

void ThemeManager::clearGlassEffects() {
  // Iterates over a copy, since removeGlassEffect takes entries out of the member list.
  const QList<QPointer<QWidget>> windows = m_glassEffectWindows;
  for (const QPointer<QWidget>& window : windows)
    if (window) removeGlassEffect(window);
  // Catches windows that carry an effect view but are missing from the list.
  removeEffectViewsFromAllWindows();
  m_glassEffectWindows.clear();
  m_originalWindowProperties.clear();
}

void ThemeManager::removeEffectViewsFromAllWindows() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    const bool tagged = std::any_of(window->children().begin(), window->children().end(),
                                    [](QObject* child) {
                                      return qobject_cast<GlassEffectView*>(child) &&
                                             child->objectName() == GlassEffectView::identifier();
                                    });
    // Untagged windows are left alone, so their attributes and flags are not touched.
    if (tagged) removeGlassEffect(window);
  }
}
