// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <functional>
#include <limits>
#include <optional>

class PointerWatcher;
#include "Ui/Island/NotchHoverFeedbackView.h"

// A screen as the notch hover sees it, in coordinates with the origin at the bottom left of the
// primary screen and y up. The auxiliary top areas are the menu-bar parts left and right of a
// camera housing, relative to the screen; screens without a housing have none.
struct NotchScreen {
  quint32 number = 0;  // the screen's key in the caches
  QRectF frame;
  QRectF visibleFrame;
  std::optional<QRectF> auxiliaryTopLeftArea;
  std::optional<QRectF> auxiliaryTopRightArea;
};

// The pure rules of the notch hover: zones, the screen under the pointer, the feedback panel's
// geometry and the area that keeps an island opened by hovering open.
namespace NotchHoverRules {

// Both auxiliary top areas present and each wider than 0.
bool hasNotchAreas(const NotchScreen& screen);

// The hover zone of a screen: 300 × 11 under a notch, 200 × 7 at the top centre of a screen
// without one while the virtual notch is on, none otherwise. Both reach one point above the top.
std::optional<QRectF> hoverZone(const QRectF& frame, bool hasNotch, bool virtualNotchEnabled);

// Inclusive on every edge.
bool zoneContains(const QRectF& zone, const QPointF& point);

struct Zones {
  QHash<quint32, QRectF> byScreen;
  // The lowest bottom edge of all zones; a pointer below it is in none.
  double closedHoverMinY = std::numeric_limits<double>::max();
};
// The zones of `screens`; `hasNotch` answers the notch test of one screen (cached by the caller).
Zones computeZones(const QList<NotchScreen>& screens, bool virtualNotchEnabled,
                   const std::function<bool(const NotchScreen&)>& hasNotch);

// The first screen, in list order, whose zone contains `point`.
std::optional<std::pair<NotchScreen, QRectF>> screenAt(const QPointF& point,
                                                       const QList<NotchScreen>& screens,
                                                       const Zones& zones);

struct FeedbackGeometry {
  QRectF panel;  // the panel's frame, hanging from the screen's top edge
  double shadowWidth = 0;
  double topClearance = 0;
};
FeedbackGeometry feedbackGeometry(const NotchScreen& screen, bool hasNotch);

// The window's frame extended up to the screen's top edge plus one point: the band between the
// island and the edge (the notch itself) counts as inside.
QRectF keepOpenArea(const QRectF& windowFrame, double screenMaxY);

// The screens of ScreenProvider::shared(), numbered from 1 in its order. No Linux screen reports a
// camera housing, so every one gets the virtual notch.
QList<NotchScreen> currentScreens();

}  // namespace NotchHoverRules

// The settings the notch hover reads, cached by loadSettings().
struct NotchHoverSettings {
  bool openPreviewOnNotchHover = true;     // "openPreviewOnNotchHover"
  bool showCopyStackOnCopy = true;         // "showCopyStackOnCopy"
  bool enableDynamicIslandPreview = false; // "enableDynamicIslandPreview"
  QString previewMode = QStringLiteral("dynamicIsland");  // "previewMode"
  int hoverIntentDelayMs = 500;            // "notchHoverIntentDelay"; 0 opens at once
  bool virtualNotchEnabled = true;         // "enableVirtualNotch"

  // Reads the standard user defaults, each key with its fallback when it has no value.
  static NotchHoverSettings fromUserDefaults();
  // All three switches on and the island as the preview mode.
  bool allowsHoverOpen() const;
};

// Opens the island when the pointer rests on a screen's notch (or the thin strip at the top
// centre of a screen without one), after the hover-intent delay with a soft shadow as feedback;
// closes an island opened that way once the pointer has left it for the grace period. It follows
// the pointer through the shared PointerWatcher and measures time with the shared Clock (its
// monotonic time is the uptime of the throttle). The island itself belongs to the copy preview
// controller, which answers the questions of Host.
class NotchHoverMonitor : public QObject {
  Q_OBJECT
 public:
  struct Host {
    // A preview window exists; its frame (y up) and the screen it is on.
    std::function<bool()> hasWindow;
    std::function<QRectF()> windowFrame;
    std::function<std::optional<NotchScreen>()> windowScreen;
    std::function<bool()> isPinned;
    std::function<bool()> hasBeenInteractedWith;
    // The island's opening animation is running.
    std::function<bool()> isAnimating;
    // The frontmost application shows a window at least as wide and as tall as `screenFrame`.
    std::function<bool(const QRectF& screenFrame)> frontmostWindowCovers;
    // Opens the island on `screen` for the newest history item, the text preview forced and the
    // shelf kept. False when there is no item (nothing opened).
    std::function<bool(const NotchScreen& screen)> openIsland;
    // Closes the preview with its collapse animation.
    std::function<void()> closeWindow;
    // Where "the island was opened by hovering" is kept (the controller's openedFromNotchHover);
    // the monitor keeps it itself when these are not given.
    std::function<bool()> openedFromNotchHover;
    std::function<void(bool opened)> setOpenedFromNotchHover;
  };

  static constexpr int kThrottleMs = 40;
  static constexpr int kExitGraceMs = 150;
  static constexpr int kOpenInProgressMs = 500;
  static constexpr int kFeedbackFadeMs = 120;

  // Watches `pointer` (the shared one when null) from construction on.
  NotchHoverMonitor(Host host, PointerWatcher* pointer = nullptr, QObject* parent = nullptr);
  ~NotchHoverMonitor() override;

  // Re-reads the settings and rebuilds the zones.
  void loadSettings();
  void setSettings(const NotchHoverSettings& settings);
  const NotchHoverSettings& settings() const { return m_settings; }

  // The screen set or geometry changed: forgets the notch tests, rebuilds the zones and cancels
  // a running intent.
  void handleDisplayConfigurationChange();
  // Replaces where the screens come from (tests); rebuilds the zones.
  void setScreensSource(std::function<QList<NotchScreen>()> source);
  void refreshNotchHoverZones();
  const NotchHoverRules::Zones& zones() const { return m_zones; }
  bool screenHasNotch(const NotchScreen& screen);

  // One pointer movement at `point` (y up); the pointer watcher's moves come here.
  void handleNotchHoverMouseMoved(const QPointF& point);

  void startHoverIntent(const NotchScreen& screen);
  void cancelHoverIntent();

  bool isHoverIntentActive() const { return m_intentActive; }
  bool openedFromNotchHover() const;
  // The island opened by hover was closed some other way, or engaged for good.
  void setOpenedFromNotchHover(bool opened);
  bool isExitGracePending() const { return m_graceGeneration != 0; }
  void cancelExitGrace() { m_graceGeneration = 0; }
  // The feedback panel while an intent runs (or fades out).

 signals:
  // Diagnostics lines (also printed on standard output).
  void logged(const QString& line);

 private:
  void log(const QString& line);
  QPointF pointerPosition() const;
  void completeHoverIntent(const NotchScreen& screen);
  void openFromNotchHover(bool withGate);
  void exitGraceElapsed();
  void showHoverFeedbackPanel(const NotchScreen& screen, bool hasNotch);
  void hideHoverFeedbackPanel();
  std::optional<QRectF> keepOpenAreaNow() const;

  Host m_host;
  QPointer<PointerWatcher> m_pointer;
  NotchHoverSettings m_settings;
  std::function<QList<NotchScreen>()> m_screens;
  QList<NotchScreen> m_screenList;
  QHash<quint32, bool> m_notchStatus;
  NotchHoverRules::Zones m_zones;

  bool m_intentActive = false;
  quint64 m_intentGeneration = 0;
  std::optional<NotchScreen> m_intentScreen;
  std::optional<NotchScreen> m_targetScreen;
  bool m_openInProgress = false;
  bool m_openedFromNotchHover = false;
  quint64 m_graceGeneration = 0;
  quint64 m_nextGeneration = 0;
  qint64 m_lastClosedCheckMs = std::numeric_limits<qint64>::min() / 2;
  QPointer<NotchHoverFeedbackPanel> m_feedback;
};
