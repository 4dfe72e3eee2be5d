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
#include "Ui/CopyPreview/PreviewHoverFeedbackView.h"

// A screen as the preview hover sees it, in coordinates with the origin at the bottom left of the
// primary screen and y up. The auxiliary top areas are the menu-bar parts left and right of a
// camera housing, relative to the screen; screens without a housing have none.
struct CutoutScreen {
  quint32 number = 0;  // the screen's key in the caches
  QRectF frame;
  QRectF visibleFrame;
  std::optional<QRectF> auxiliaryTopLeftArea;
  std::optional<QRectF> auxiliaryTopRightArea;
};

// The pure rules of the preview hover: zones, the screen under the pointer, the feedback panel's
// geometry and the area that keeps a copy preview opened by hovering open.
namespace PreviewHoverRules {

// Both auxiliary top areas present and each wider than 0.
bool hasCutoutAreas(const CutoutScreen& screen);

// The hover zone of a screen: 300 × 11 under a cut-out, 200 × 7 at the top centre of a screen
// without one while the virtual cut-out is on, none otherwise. Both reach one point above the top.
std::optional<QRectF> hoverZone(const QRectF& frame, bool hasCutout, bool virtualCutoutEnabled);

// Inclusive on every edge.
bool zoneContains(const QRectF& zone, const QPointF& point);

struct Zones {
  QHash<quint32, QRectF> byScreen;
  // The lowest bottom edge of all zones; a pointer below it is in none.
  double closedHoverMinY = std::numeric_limits<double>::max();
};
// The zones of `screens`; `hasCutout` answers the cut-out test of one screen (cached by the caller).
Zones computeZones(const QList<CutoutScreen>& screens, bool virtualCutoutEnabled,
                   const std::function<bool(const CutoutScreen&)>& hasCutout);

// The first screen, in list order, whose zone contains `point`.
std::optional<std::pair<CutoutScreen, QRectF>> screenAt(const QPointF& point,
                                                       const QList<CutoutScreen>& screens,
                                                       const Zones& zones);

struct FeedbackGeometry {
  QRectF panel;  // the panel's frame, hanging from the screen's top edge
  double shadowWidth = 0;
  double topClearance = 0;
};
FeedbackGeometry feedbackGeometry(const CutoutScreen& screen, bool hasCutout);

// The window's frame extended up to the screen's top edge plus one point: the band between the
// copy preview and the edge (the cut-out itself) counts as inside.
QRectF keepOpenArea(const QRectF& windowFrame, double screenMaxY);

// The screens of ScreenProvider::shared(), numbered from 1 in its order. No Linux screen reports a
// camera housing, so every one gets the virtual cut-out.
QList<CutoutScreen> currentScreens();

}  // namespace PreviewHoverRules

// The settings the preview hover reads, cached by loadSettings().
struct PreviewHoverSettings {
  bool openPreviewOnPreviewHover = true;     // "openPreviewOnNotchHover"
  bool showCopyStackOnCopy = true;         // "showCopyStackOnCopy"
  bool enableCopyPreview = false; // "enableDynamicIslandPreview"
  QString previewMode = QStringLiteral("dynamicIsland");  // "previewMode"
  int hoverIntentDelayMs = 500;            // "notchHoverIntentDelay"; 0 opens at once
  bool virtualCutoutEnabled = true;         // "enableVirtualNotch"

  // Reads the standard user defaults, each key with its fallback when it has no value.
  static PreviewHoverSettings fromUserDefaults();
  // All three switches on and the copy preview as the preview mode.
  bool allowsHoverOpen() const;
};

// Opens the copy preview when the pointer rests on a screen's cut-out (or the thin strip at the top
// centre of a screen without one), after the hover-intent delay with a soft shadow as feedback;
// closes a copy preview opened that way once the pointer has left it for the grace period. It follows
// the pointer through the shared PointerWatcher and measures time with the shared Clock (its
// monotonic time is the uptime of the throttle). The copy preview itself belongs to the copy preview
// controller, which answers the questions of Host.
class PreviewHoverMonitor : public QObject {
  Q_OBJECT
 public:
  struct Host {
    // A preview window exists; its frame (y up) and the screen it is on.
    std::function<bool()> hasWindow;
    std::function<QRectF()> windowFrame;
    std::function<std::optional<CutoutScreen>()> windowScreen;
    std::function<bool()> isPinned;
    std::function<bool()> hasBeenInteractedWith;
    // The copy preview's opening animation is running.
    std::function<bool()> isAnimating;
    // The frontmost application shows a window at least as wide and as tall as `screenFrame`.
    std::function<bool(const QRectF& screenFrame)> frontmostWindowCovers;
    // Opens the copy preview on `screen` for the newest history item, the text preview forced and the
    // shelf kept. False when there is no item (nothing opened).
    std::function<bool(const CutoutScreen& screen)> openCopyPreview;
    // Closes the preview with its collapse animation.
    std::function<void()> closeWindow;
    // Where "the copy preview was opened by hovering" is kept (the controller's openedFromPreviewHover);
    // the monitor keeps it itself when these are not given.
    std::function<bool()> openedFromPreviewHover;
    std::function<void(bool opened)> setOpenedFromPreviewHover;
  };

  static constexpr int kThrottleMs = 40;
  static constexpr int kExitGraceMs = 150;
  static constexpr int kOpenInProgressMs = 500;
  static constexpr int kFeedbackFadeMs = 120;

  // Watches `pointer` (the shared one when null) from construction on.
  PreviewHoverMonitor(Host host, PointerWatcher* pointer = nullptr, QObject* parent = nullptr);
  ~PreviewHoverMonitor() override;

  // Re-reads the settings and rebuilds the zones.
  void loadSettings();
  void setSettings(const PreviewHoverSettings& settings);
  const PreviewHoverSettings& settings() const { return m_settings; }

  // The screen set or geometry changed: forgets the cut-out tests, rebuilds the zones and cancels
  // a running intent.
  void handleDisplayConfigurationChange();
  // Replaces where the screens come from (tests); rebuilds the zones.
  void setScreensSource(std::function<QList<CutoutScreen>()> source);
  void refreshPreviewHoverZones();
  const PreviewHoverRules::Zones& zones() const { return m_zones; }
  bool screenHasCutout(const CutoutScreen& screen);

  // One pointer movement at `point` (y up); the pointer watcher's moves come here.
  void handlePreviewHoverMouseMoved(const QPointF& point);

  void startHoverIntent(const CutoutScreen& screen);
  void cancelHoverIntent();

  bool isHoverIntentActive() const { return m_intentActive; }
  bool isPreviewHoverOpenInProgress() const { return m_openInProgress; }
  bool openedFromPreviewHover() const;
  // The copy preview opened by hover was closed some other way, or engaged for good.
  void setOpenedFromPreviewHover(bool opened);
  bool isExitGracePending() const { return m_graceGeneration != 0; }
  void cancelExitGrace() { m_graceGeneration = 0; }
  // The feedback panel while an intent runs (or fades out).
  PreviewHoverFeedbackPanel* feedbackPanel() const { return m_feedback; }

 signals:
  // Diagnostics lines (also printed on standard output).
  void logged(const QString& line);

 private:
  void log(const QString& line);
  QPointF pointerPosition() const;
  void completeHoverIntent(const CutoutScreen& screen);
  void openFromPreviewHover(bool withGate);
  void exitGraceElapsed();
  void showHoverFeedbackPanel(const CutoutScreen& screen, bool hasCutout);
  void hideHoverFeedbackPanel();
  std::optional<QRectF> keepOpenAreaNow() const;

  Host m_host;
  QPointer<PointerWatcher> m_pointer;
  PreviewHoverSettings m_settings;
  std::function<QList<CutoutScreen>()> m_screens;
  QList<CutoutScreen> m_screenList;
  QHash<quint32, bool> m_cutoutStatus;
  PreviewHoverRules::Zones m_zones;

  bool m_intentActive = false;
  quint64 m_intentGeneration = 0;
  std::optional<CutoutScreen> m_intentScreen;
  std::optional<CutoutScreen> m_targetScreen;
  bool m_openInProgress = false;
  bool m_openedFromPreviewHover = false;
  quint64 m_graceGeneration = 0;
  quint64 m_nextGeneration = 0;
  qint64 m_lastClosedCheckMs = std::numeric_limits<qint64>::min() / 2;
  QPointer<PreviewHoverFeedbackPanel> m_feedback;
};
