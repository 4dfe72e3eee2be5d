// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Base/NotificationCenter.h"
#include "Ui/Kit/Popover.h"
#include "Ui/StatusBar/ClipboardInspector.h"
#include "Ui/StatusBar/StatusIcon.h"
#include "Ui/StatusBar/StatusMenu.h"

class ClipboardItem;
class HistoryFeed;

// The program's icon in the system tray. A left click plays the click feedback and posts
// "ToggleClipboardHistoryWindow"; a right click opens the status menu, built anew each time.
// The icon follows the icon setting and the capture switch, its tooltip shows the newest item,
// and copies animate it as a sequence of icon frames. It also owns the popover that can host
// the root view (sized and themed here; nothing presents it yet). Main thread.
class DispatchQueue;

class StatusBarController : public QObject {
  Q_OBJECT
 public:
  // What the menu reaches outside this folder. An empty function leaves its entry disabled.
  struct Actions {
    std::function<void(std::optional<QRect> statusIconFrame)> openSettings;
    std::function<void()> switchToListView;
    std::function<void()> switchToStudioView;
    std::function<void()> openCollectionView;
    // The paste stack's window: whether it is on screen, and showing it (or raising it).
    std::function<bool()> isPasteStackWindowVisible;
    std::function<void()> showPasteStackWindow;
    std::function<void()> showScreenTextCapture;
    std::function<void()> showWelcome;
    std::function<void()> showWhatsNew;
    std::function<void()> checkForUpdates;
    std::function<void()> rateApp;
    std::function<void()> showAbout;
    std::function<void()> quit;
    // The name of an application by its identifier, for the clipboard inspector.
    std::function<std::optional<QString>(const QString& identifier)> applicationName;
    // The content of the popover (the root view); none: an empty popover.
    std::function<QWidget*()> makePopoverContent;
  };

  // `manager` may be null (no history); it must outlive the controller.
  StatusBarController(HistoryFeed* manager, Actions actions, QObject* parent = nullptr);
  ~StatusBarController() override;

  // Whether the desktop offers a tray to show the icon in.
  static bool isTrayAvailable();

  QSystemTrayIcon& trayIcon() { return m_tray; }

  // ---- icon, preview text, animations ----
  void updateStatusBarIcon();
  void updateMenuBarPreviewText(const ClipboardItem* item);
  // The same with the history's last copy.
  void updateMenuBarPreviewText();
  // The title the preview makes (empty, or a space and the text); the tooltip shows it.
  QString title() const { return m_title; }
  QString lastAppliedIconName() const { return m_lastAppliedIconName; }
  bool isAnimating() const { return m_animationGeneration != m_finishedGeneration; }
  // The click feedback in the chosen style.
  void playCopyAnimation();
  // The feedback of a copy (also the one the application shows for a new copy).
  void playCopyNotificationAnimation(const QString& style);
  // Frames shown by the running animation so far (tests).
  int framesShown() const { return m_framesShown; }
  static constexpr int kFrameIntervalMs = 33;

  // ---- clicks and the menu ----
  void handleActivation(QSystemTrayIcon::ActivationReason reason);
  void handleLeftClick();
  // Fills `menu` with the status menu of this moment (emptying it first).
  void fillStatusMenu(QMenu* menu);
  std::optional<QRect> getStatusBarButtonFrame() const;

  // ---- the menu's actions ----
  void setDockPosition(const QString& position);
  void setNormalPasteMode();
  void setSequentialPasteMode(bool newestFirst);
  void openPasteStack();
  void toggleCopySounds();
  void copyKeyboardSymbol(const QString& text);
  // Reads the clipboard (main thread), builds the reports on a queue of its own and shows them
  // in the inspector window once built.
  void dumpClipboardData();
  ClipboardInspectorWindow* inspectorWindow() const { return m_inspector; }

  // ---- the popover ----
  Popover* popover() const { return m_popover; }
  bool isPopoverShown() const;
  void closePopover();
  void updatePopoverBackground();

  // ---- the history window's visibility, as posted ----
  bool isWindowVisible() const { return m_isWindowVisible; }
  bool windowOpenedViaHotEdge() const { return m_windowOpenedViaHotEdge; }

  // Removes the icon, the popover and every observer.
  void cleanup();

 private:
  void showInspector(const ClipboardInspector::Reports& reports);
  void registerObservers();
  void showTray();
  void nameTrayWindow();
  static void nameTrayWidget(QWidget* widget);
  bool eventFilter(QObject* watched, QEvent* event) override;
  void scheduleIconUpdate();
  void handleDockPositionChange();
  void handleVisibilityChange(const Notification& notification);
  void handleCopyNotification(const Notification& notification);
  void play(const StatusIcon::Animation& animation);
  void showFrame(const StatusIcon::Frame& frame, const QImage& base);
  // The icon of `frame` (its time aside), drawn from `base` the first time it is shown.
  QIcon frameIcon(StatusIcon::Frame frame, const QImage& base);
  void finishAnimation(quint64 generation);
  void applyTitle(const QString& title);
  // Shows `shownItem`'s preview, asked only when a preview is shown.
  void updateMenuBarPreview(const std::function<const ClipboardItem*()>& shownItem);
  StatusMenu::Handlers menuHandlers();
  struct ScreenSnapshot;
  void createPopover();

  HistoryFeed* m_manager;
  Actions m_actions;
  QSystemTrayIcon m_tray;
  QPointer<QMenu> m_menu;
  QPointer<Popover> m_popover;
  QSizeF m_popoverSize;
  QPointer<ClipboardInspectorWindow> m_inspector;
  // Builds the inspector's reports (a hex dump of a large image takes a while) off the main
  // thread; made on first use.
  std::unique_ptr<DispatchQueue> m_inspectorQueue;
  QIcon m_icon;
  QString m_title;
  QString m_lastAppliedIconName;
  bool m_isAnimatingFlyUp = false;
  bool m_isWindowVisible = false;
  bool m_windowOpenedViaHotEdge = false;
  bool m_iconUpdatePending = false;
  bool m_cleanedUp = false;
  quint64 m_animationGeneration = 0;
  quint64 m_finishedGeneration = 0;
  int m_framesShown = 0;
  // The frames drawn of m_icon (by its cache key), as the animations show them.
  static constexpr std::size_t kMaxRenderedFrames = 128;
  std::vector<std::pair<StatusIcon::Frame, QIcon>> m_renderedFrames;
  qint64 m_renderedFramesOf = 0;
  QList<NotificationObserverToken> m_observers;
};
