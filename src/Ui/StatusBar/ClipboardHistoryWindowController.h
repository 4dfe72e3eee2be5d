// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>
#include <optional>

#include "Base/NotificationCenter.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Ui/StatusBar/DockGeometry.h"
#include "Ui/StatusBar/HistoryWindowPlacement.h"

class QMenu;
class QPropertyAnimation;
class QTimer;
class QWidget;
class StatusBarFrameProvider;
class UserDefaults;
class WindowSystem;

// A mouse press somewhere on the desktop outside the history window, as the pointer watcher
// reports it.
struct OutsideClick {
  bool hasWindow = false;     // the press landed on a window the watcher could name
  bool isOwnWindow = false;   // one of this program's windows
  bool isMenuOrPopup = false; // a menu or pop-up (which never hides the history window)
};

// Watches presses outside the program for as long as it lives (the pointer watcher's client).
class OutsideClickMonitor {
 public:
  virtual ~OutsideClickMonitor() = default;
};

// The history window: a borderless window docked to a screen edge ("left", "right", "top",
// "bottom") or floating ("none"), holding the content widget the application hands in. It places
// and sizes itself per dock position, remembers the sizes the user chose, follows the settings
// and the screens, shows and hides with an animation, hides itself after outside clicks
// (auto-hide) or a while after a copy opened it (auto-dismiss), and keeps still while a menu or
// sheet of its own is open. Main thread.
class ClipboardHistoryWindowController : public QObject {
  Q_OBJECT
 public:
  using Screen = ScreenProvider::Screen;

  // What the hot edges, hot corners and the edge indicator do when the window shows or hides;
  // empty functions do nothing.
  struct EdgeHooks {
    std::function<void(const QString& reason)> startHotEdgeMonitoring;
    std::function<void()> stopHotEdgeMonitoring;
    std::function<void(const QString& reason, bool forClose)> setupHotCorners;
    std::function<void()> stopHotCornerMonitoring;
    std::function<void()> stopHotEdgeExitMonitoring;
    std::function<void()> startHotEdgeExitMonitoring;
    std::function<void(bool windowVisible)> updateHotEdgeIndicator;
    std::function<void()> removeHotEdgeIndicator;
    std::function<void()> positionHotEdgeIndicator;
  };

  struct Services {
    // Builds the content of the window (called again when the theme changes).
    std::function<QWidget*(QWidget* parent)> makeContent;
    // Lets the hidden content build what depends on its laid-out size before it first shows.
    std::function<void(QWidget* content)> prepareContent;
    // Levels, stickiness and activation through the window manager; none leaves them to Qt.
    WindowSystem* windowSystem = nullptr;
    StatusBarFrameProvider* statusBarFrame = nullptr;
    // Presses outside the program: the pointer watcher. Without one, the window losing the
    // keyboard to another application counts as an outside press.
    std::function<std::unique_ptr<OutsideClickMonitor>(std::function<void(const OutsideClick&)>)>
        makeClickMonitor;
    std::function<bool()> isQuickPasteActive;
    std::function<bool()> isSharePickerActive;
    std::function<bool()> isTranslationActive;
    std::function<bool()> isGlassTheme;
    EdgeHooks edges;
  };

  // A move of the floating window counts as ended after this much rest.
  static constexpr int kMoveSettleMs = 300;
  // Animation durations in milliseconds.
  static constexpr int kShowDurationMs = 350;
  static constexpr int kHideDurationMs = 220;
  static constexpr int kResignKeyHideDurationMs = 500;
  static constexpr int kShowStartDelayMs = 30;

  explicit ClipboardHistoryWindowController(Services services, QObject* parent = nullptr);
  ~ClipboardHistoryWindowController() override;

  QWidget* window() const;
  QWidget* contentView() const;
  bool isWindowVisible() const;

  // Showing and hiding.
  void showWindow();
  // Lays the hidden window out at the size it will show with and lets the content prepare for
  // it, so that showing mostly maps it; done at idle once the content is made. Nothing while
  // the window is visible.
  void prepareWindow();
  void animatedHide(std::function<void()> completion = {});
  void hideFloatingWindowAnimated();
  void cancelFadeOut();
  void resetAnimationState();
  void activateWindowForKeyboard();

  // Placement.
  void applyDockPosition(bool force);
  // Forgets the saved frames (and a move not yet saved) and places the window anew: the
  // default frame of its dock position, on screen.
  void resetPlacement();
  void updateWindowSizeLimits();
  void recreateWindow(bool borderless, std::optional<QRectF> frame);
  void ensureWindowOnScreen(bool floating);
  DockGeometry::SizeLimits sizeLimitsForDock(const QString& position, bool cardLayout) const;
  void loadDetailPanelState(std::optional<QString> position = std::nullopt);
  void computeDetailPanelExtraSize();
  void applyWindowTransparency();
  // The screen of a hot edge or hot corner (or none) for the next placements.
  void resetTargetScreens(std::optional<Screen> screen);

  // Auto-hide and auto-dismiss.
  void updateAutoHideMonitor();
  void updateAutoHideBehavior();
  void handleGlobalMouseDown(const OutsideClick& click);
  void scheduleAutoHide();
  void setupAutoHideTrackingArea();
  void pointerEntered();
  void startAutoDismissTimer();
  void pauseAutoDismissTimer(bool respectingGracePeriod);
  void autoDismissTimerFired();
  void resetAutoDismiss();

  // Window events (also reachable for tests).
  void windowDidMove();
  // The size the resize rule gives a size the window manager proposes for the current dock
  // position and layout.
  QSizeF windowWillResize(const QSizeF& proposed) const;
  void windowWillStartLiveResize();
  void windowDidResize();
  void windowDidEndLiveResize();
  void windowDidResignKey();
  void windowDidBecomeKey();
  void windowWillClose();
  void menuDidBeginTracking();
  void menuDidEndTracking();
  void snippetSheetVisibilityChanged(const QVariant& visible);

  // The window's context menu, rebuilt on every placement.
  QMenu* dockModeContextMenu() const;
  void setDockModeFromMenu(const QString& position);

  // State other parts read or set.
  QString dockPosition() const { return m_dockPosition; }
  bool wasOpenedOnCopy() const { return m_wasOpenedOnCopy; }
  void setWasOpenedOnCopy(bool value) { m_wasOpenedOnCopy = value; }
  bool wasOpenedViaHotEdge() const { return m_wasOpenedViaHotEdge; }
  void setWasOpenedViaHotEdge(bool value) { m_wasOpenedViaHotEdge = value; }
  bool isAnimatingShow() const { return m_isAnimatingShow; }
  bool isAnimatingHide() const { return m_isAnimatingHide; }
  bool isFadingOut() const { return m_isFadingOut; }
  bool suppressFocusForQuickPaste() const { return m_suppressFocusForQuickPaste; }
  bool isDetailPanelExpanded() const { return m_isDetailPanelExpanded; }
  double detailPanelExtraSize() const { return m_detailPanelExtraSize; }
  int pendingFloatingTargetUses() const { return m_placement.pendingFloatingTargetUses(); }
  std::optional<Screen> pendingFloatingTargetScreen() const {
    return m_placement.pendingFloatingTargetScreen();
  }
  // The window's frame in screen coordinates (y up).
  QRectF frame() const;
  void setFrame(const QRectF& frame);

 signals:
  void visibilityChanged(bool visible);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createWindow(bool borderless);
  void setupWindow();
  void setupContentView();
  void registerObservers();
  void dockPositionChanged();
  void applyObservedSettingsChange(bool cardChanged, bool positionChanged, bool offsetChanged,
                                   bool coverChanged, const QString& position, bool cardLayout);
  void themeChanged();
  void handleScreenChange(const QString& reason);
  void adjustWindowAfterScreenChange();
  void handleToggleWithTearoffData(const Notification& notification);
  void handleDockPositionChange(const Notification& notification);
  void handleDetailPanelToggled(const Notification& notification);
  void handleUpdateWindowLevel(const Notification& notification);
  void applyLevel(const DockGeometry::LevelRule& rule);
  void setupDockModeContextMenu();
  void applySizeLimits();
  // While the user resizes, the window manager is told the resize rule's range; afterwards the
  // placement's limits come back.
  void applyResizeRuleLimits();
  // The window's limits after a placement or a resize (the resize rule holds the user's sizes).
  void applyPlacementLimits(const QString& position);
  // A size the user gave the window outside the resize rule is brought back into it, the edge
  // the window is docked to staying put.
  void keepUserResizeInRule();
  // The floating frame is saved once a move has come to rest (a drag moves the window many
  // times), and at once before the window hides or closes.
  void scheduleMoveSave();
  void saveMovedFloatingFrame();
  void flushPendingMoveSave();
  bool isProgrammaticFrame() const;
  void finishHide();
  void afterHide(const QString& reason);
  void animateWindowAppearance();
  void runShowStep(const QString& style, double target, int durationMs);
  QRectF slidOffFrame(const QRectF& frame, const QString& position) const;
  double targetOpacity() const;
  void activateApplication();
  void makeKeyAndOrderFront();
  void clearProgrammaticMoveLater();
  std::optional<Screen> screenOfWindow() const;
  double primaryHeight() const;
  bool quickPasteActive() const;
  bool sharePickerOrTranslationActive() const;
  void stopAnimations();
  UserDefaults& settings() const;

  Services m_services;
  std::unique_ptr<QWidget> m_window;
  QPointer<QWidget> m_content;
  std::unique_ptr<QMenu> m_contextMenu;
  QPointer<QPropertyAnimation> m_animation;
  QTimer* m_liveResizeEnd = nullptr;
  // Watches the program's menus (an application-wide filter of its own, so that the window's
  // events reach the controller once, through the window's filter).
  std::unique_ptr<QObject> m_menuWatcher;
  bool m_moveSavePending = false;
  int m_moveSaveGeneration = 0;
  QRect m_lastSetGeometry;
  bool m_liveResizing = false;

  QString m_dockPosition = DockGeometry::kRight;
  QString m_lastObservedDockPosition;
  bool m_lastObservedCardLayout = false;
  bool m_lastObservedAlwaysOnTop = false;
  double m_lastEdgeOffset = 10;
  bool m_lastAllowCoverDock = false;

  bool m_isProgrammaticMove = false;
  bool m_isProgrammaticResize = false;
  bool m_isUpdatingPosition = false;
  qint64 m_lastPlacementMs = -1;
  bool m_hasUserMovedWindow = false;
  std::optional<QRectF> m_preResizeFrame;
  double m_preResizeDetailSize = 0;
  int m_screenAdjustmentGeneration = 0;
  // The screen and frame the window goes to.
  HistoryWindowPlacement m_placement;

  bool m_isDetailPanelExpanded = false;
  double m_detailPanelExtraSize = 0;
  int m_detailPanelToggleGeneration = 0;
  std::optional<QRectF> m_preDetailPanelFrame;

  std::unique_ptr<OutsideClickMonitor> m_clickMonitor;
  bool m_autoHideMonitorIsActive = false;
  // The visibility notice of a close was posted in this turn of the event loop.
  bool m_closeNoticePosted = false;
  bool m_autoHideTrackingArea = false;
  int m_contextMenuTrackingCount = 0;
  bool m_autoHideTimerActive = false;
  int m_autoHideTimerGeneration = 0;
  bool m_wasOpenedOnCopy = false;
  bool m_autoDismissTimerActive = false;
  int m_autoDismissTimerGeneration = 0;
  std::optional<qint64> m_autoDismissTimerStartMs;
  bool m_observesKeyChanges = false;

  bool m_isTemporarilyFrozenForPopup = false;
  bool m_isFadingOut = false;
  bool m_isAnimatingShow = false;
  bool m_isAnimatingHide = false;
  // A slide out runs: its moves of the window count as ours.
  bool m_isSlidingOut = false;
  bool m_suppressFocusForQuickPaste = false;

  bool m_wasOpenedViaHotEdge = false;
  DockGeometry::LevelRule m_level;
};
