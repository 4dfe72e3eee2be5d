// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/WindowPositionManager.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <algorithm>
#include <cmath>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"

Q_LOGGING_CATEGORY(lcWindowPosition, "zelkora.windowposition", QtWarningMsg)

namespace {

// The window's size limits follow the card layout only once it is stored: the list draws cards
// by default, but a window that never had the setting keeps the list's limits.
bool storedCardLayout(const UserDefaults& defaults) {
  const QVariant stored = defaults.storedValue(Settings::useCardBasedLayout.key());
  return stored.typeId() == QMetaType::Bool && stored.toBool();
}

// The frames earlier releases kept: x, y, width, height.
constexpr const Settings::Setting<double>* kUnderIconFrame[] = {
    &Settings::underIconWindowX, &Settings::underIconWindowY, &Settings::underIconWindowWidth,
    &Settings::underIconWindowHeight};
constexpr const Settings::Setting<double>* kDetachedFrame[] = {
    &Settings::detachedWindowX, &Settings::detachedWindowY, &Settings::detachedWindowWidth,
    &Settings::detachedWindowHeight};

constexpr double kMinWidth = 200;
constexpr double kMinHeight = 100;
constexpr double kCardMaxWidth = 347;
constexpr double kDefaultWidth = 350;
constexpr double kDefaultHeight = 600;

// Strict overlap, as two frames that only touch do not intersect.
bool intersects(const QRectF& a, const QRectF& b) { return a.intersects(b); }

QString describe(const QRectF& r) {
  return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

WindowPositionManager::WindowPositionManager(UserDefaults* settings, const ScreenProvider* screens)
    : m_givenSettings(settings), m_givenScreens(screens) {}

WindowPositionManager& WindowPositionManager::shared() {
  static WindowPositionManager* instance = [] {
    auto* manager = new WindowPositionManager();
    manager->migrateLegacyPosition();
    return manager;
  }();
  return *instance;
}

UserDefaults& WindowPositionManager::settings() const {
  return m_givenSettings ? *m_givenSettings : UserDefaults::standard();
}

const ScreenProvider& WindowPositionManager::screens() const {
  return m_givenScreens ? *m_givenScreens : ScreenProvider::shared();
}

std::optional<WindowPositionManager::Screen> WindowPositionManager::fallbackScreen() const {
  const QList<Screen> all = screens().screens();
  if (all.isEmpty()) return std::nullopt;
  return all.first();
}

std::optional<WindowPositionManager::Screen> WindowPositionManager::screenContaining(
    const QRectF& rect) const {
  for (const Screen& screen : screens().screens())
    if (intersects(screen.frame, rect) || intersects(screen.visibleFrame, rect)) return screen;
  return std::nullopt;
}

bool WindowPositionManager::hasSavedFloatingPosition() const {
  // Stored, not read: 0 is a coordinate, so the defaults cannot tell "never saved".
  return Settings::floatingWindowX.isStored(settings()) &&
         Settings::floatingWindowY.isStored(settings());
}

bool WindowPositionManager::validateFrame(const QRectF& frame, std::optional<Screen> screen) const {
  if (!screen) screen = screenContaining(frame);
  if (!screen) screen = fallbackScreen();
  if (!screen) {
    qCDebug(lcWindowPosition) << "[WindowPositionManager] ❌ No screen available for validation";
    return false;
  }
  const QRectF& full = screen->frame;
  const QRectF& visible = screen->visibleFrame;
  const bool intersecting = intersects(frame, full);
  const double maxWidth = storedCardLayout(settings())
                              ? kCardMaxWidth
                              : 0.95 * visible.width();
  const bool widthValid = frame.width() >= kMinWidth && frame.width() <= maxWidth;
  const bool heightValid = frame.height() >= kMinHeight && frame.height() <= full.height();
  // The bottom edge must lie below the top of the visible area (y grows upwards).
  const bool positionValid = frame.right() > full.left() && frame.left() < full.right() &&
                             frame.bottom() > full.top() && frame.top() < visible.bottom();
  const bool valid = intersecting && widthValid && heightValid && positionValid;
  qCDebug(lcWindowPosition).noquote()
      << "[WindowPositionManager]" << (valid ? "✅" : "❌") << "validation of" << describe(frame)
      << "intersects:" << intersecting << "size:" << (widthValid && heightValid)
      << "position:" << positionValid;
  return valid;
}

QSizeF WindowPositionManager::clampWindowSize(double width, double height) const {
  const std::optional<Screen> screen = fallbackScreen();
  if (!screen) return {width, height};
  const double maxWidth = storedCardLayout(settings())
                              ? kCardMaxWidth
                              : 0.95 * screen->visibleFrame.width();
  // A width that is not a number stays as it is through the maximum and becomes the minimum.
  const double w = std::isnan(width) ? kMinWidth : std::max(std::min(width, maxWidth), kMinWidth);
  const double h =
      std::isnan(height) ? kMinHeight : std::max(std::min(height, screen->frame.height()), kMinHeight);
  return {w, h};
}

QSizeF WindowPositionManager::floatingWindowSize() const {
  const double width = Settings::floatingWindowWidth.get(settings());
  const double height = Settings::floatingWindowHeight.get(settings());
  return clampWindowSize(width > 0 ? width : kDefaultWidth, height > 0 ? height : kDefaultHeight);
}

QRectF WindowPositionManager::centeredFrame(const QSizeF& size, std::optional<Screen> screen) const {
  if (!screen) screen = fallbackScreen();
  if (!screen) return QRectF(QPointF(0, 0), size);
  const QPointF centre = screen->visibleFrame.center();
  return QRectF(centre.x() - size.width() * 0.5, centre.y() - size.height() * 0.5, size.width(),
                size.height());
}

void WindowPositionManager::saveFloatingWindowFrame(const QRectF& frame) {
  if (!validateFrame(frame, screenContaining(frame))) {
    qCDebug(lcWindowPosition).noquote()
        << "[WindowPositionManager] ⚠️ Skipping save of invalid frame:" << describe(frame);
    return;
  }
  Settings::floatingWindowX.set(frame.x(), settings());
  Settings::floatingWindowY.set(frame.y(), settings());
  Settings::floatingWindowWidth.set(frame.width(), settings());
  Settings::floatingWindowHeight.set(frame.height(), settings());
  Settings::floatingWindowLastSaved.set(double(QDateTime::currentMSecsSinceEpoch()) / 1000.0,
                                        settings());
  Settings::floatingWindowFirstLaunch.set(false, settings());
  // Written on the settings' own thread a moment later: a move coming to rest never waits for
  // the disk.
  qCDebug(lcWindowPosition).noquote()
      << "[WindowPositionManager] ✅ Floating window position saved:" << describe(frame);
}

std::optional<QRectF> WindowPositionManager::loadSavedFloatingFrame(std::optional<Screen> target) {
  if (!hasSavedFloatingPosition()) {
    qCDebug(lcWindowPosition) << "[WindowPositionManager] 📭 No saved position found";
    return std::nullopt;
  }
  const QRectF frame(
      QPointF(Settings::floatingWindowX.get(settings()), Settings::floatingWindowY.get(settings())),
      floatingWindowSize());
  const std::optional<Screen> own = screenContaining(frame);
  if (target && own && own->frame != target->frame) {
    qCDebug(lcWindowPosition) << "[WindowPositionManager] ⚠️ Saved position is on a different "
                                 "screen than the target - ignoring saved frame";
    return std::nullopt;
  }
  if (!validateFrame(frame, own ? own : target)) {
    qCDebug(lcWindowPosition) << "[WindowPositionManager] ❌ Clearing invalid saved position";
    clearFloatingWindowFrame();
    return std::nullopt;
  }
  return frame;
}

QRectF WindowPositionManager::getFloatingWindowFrame(StatusBarFrameProvider* provider,
                                                     std::optional<Screen> screen) {
  // The window opens where it was left, on whichever screen that is: the status item's screen
  // (a tray on the primary screen) does not pull it back. Only a screen the caller asks for
  // does, and the saved frame then stays for when its screen is asked for again.
  if (std::optional<QRectF> saved = loadSavedFloatingFrame(screen)) return *saved;
  // The default: centred on the caller's screen, else the one the pointer is on (where the user
  // works; the status item may sit on any screen, or on none the program can tell).
  (void)provider;
  return centeredFrame(floatingWindowSize(), screen ? screen : screens().pointerScreen());
}

void WindowPositionManager::clearFloatingWindowFrame() {
  for (const QString& key :
       {Settings::floatingWindowX.key(), Settings::floatingWindowY.key(),
        Settings::floatingWindowWidth.key(), Settings::floatingWindowHeight.key(),
        Settings::floatingWindowLastSaved.key()})
    settings().remove(key);
  qCDebug(lcWindowPosition) << "[WindowPositionManager] 🗑️ Cleared saved floating window position";
}

void WindowPositionManager::resetAllPositionData() {
  clearFloatingWindowFrame();
  for (const Settings::Setting<double>* part : kUnderIconFrame) part->reset(settings());
  for (const Settings::Setting<double>* part : kDetachedFrame) part->reset(settings());
  qCDebug(lcWindowPosition) << "[WindowPositionManager] 🗑️ Reset all position data";
}

void WindowPositionManager::migrateLegacyPosition() {
  if (hasSavedFloatingPosition()) return;
  // Stored, not read: 0 is a coordinate, so the defaults cannot tell "never saved".
  if (!Settings::underIconWindowX.isStored(settings()) ||
      !Settings::underIconWindowY.isStored(settings()))
    return;
  const double width = Settings::underIconWindowWidth.get(settings());
  const double height = Settings::underIconWindowHeight.get(settings());
  const QRectF frame(Settings::underIconWindowX.get(settings()),
                     Settings::underIconWindowY.get(settings()), width > 0 ? width : kDefaultWidth,
                     height > 0 ? height : kDefaultHeight);
  if (validateFrame(frame)) saveFloatingWindowFrame(frame);
  for (const Settings::Setting<double>* part : kUnderIconFrame) part->reset(settings());
}
