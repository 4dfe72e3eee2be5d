// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/StatusBarController.h"

#include <QTimer>

#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTextDocument>
#include <cstdio>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/ReviewManager.h"
#include "History/HistoryFeed.h"
#include "History/HistoryPaste.h"
#include "Items/AppNotifications.h"
#include "Items/ClipboardItem.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardType.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/StatusBar/ClipboardInspector.h"
#include "Ui/StatusBar/HistoryWindowPlacement.h"
#include "Ui/StatusBar/PopoverSizing.h"
#include "Ui/Kit/ItemFreeWindows.h"
#include "Vault/HistoryGate.h"

using LogType = DebugConfig::LogType;

namespace {

const QString kToggle = QStringLiteral("ToggleClipboardHistoryWindow");
const QString kChangeDockPosition = QStringLiteral("ChangeDockPosition");
const QString kCloseAllWindowsForUpdate = QStringLiteral("CloseAllWindowsForUpdate");
// The icon is drawn for the tray at this many pixels; the tray scales it down.
constexpr int kIconPixels = 44;
// How long after the stored history is in the menu made during the load is filled.
constexpr int kMenuFillDelayMs = 1000;

UserDefaults& defaults() { return UserDefaults::standard(); }

PopoverSizing::Screen screenNow(const QSystemTrayIcon& tray) {
  PopoverSizing::Screen screen;
  if (const QScreen* main = QGuiApplication::primaryScreen())
    screen.mainVisibleSize = QSizeF(main->availableGeometry().size());
  const QRect frame = tray.geometry();
  if (frame.isValid() && !frame.isEmpty()) screen.buttonWindowHeight = frame.height();
  return screen;
}

// A tooltip shows rich text when the text looks like markup: an item's text never is.
QString plainTooltip(const QString& text) {
  if (!Qt::mightBeRichText(text)) return text;
  return QStringLiteral("<span style=\"white-space:pre\">") + text.toHtmlEscaped() +
         QStringLiteral("</span>");
}

}  // namespace

StatusBarController::StatusBarController(HistoryFeed* manager, Actions actions,
                                         QObject* parent)
    : QObject(parent), m_manager(manager), m_actions(std::move(actions)) {
  DebugLog::debug(LogType::startup,
                  "[StatusBarController] Status bar item created successfully");
  m_icon = StatusIcon::iconForName(StatusIcon::kDefaultIconName);
  m_tray.setIcon(m_icon);
  m_tray.setToolTip(QStringLiteral("Zelkora"));

  m_menu = new QMenu;
  m_menu->setAccessibleName(QStringLiteral("Zelkora"));
  m_menu->setWindowTitle(tr("Zelkora Menu"));
  connect(m_menu, &QMenu::aboutToShow, this, [this] { fillStatusMenu(m_menu); });
  // Filling the menu draws the symbol of every entry: it waits until a moment after the launch,
  // and while the stored history loads, after the history is in, past the first copies and the
  // history window made then (it is filled anyway each time it opens).
  const auto fillSoon = [this] {
    Dispatch::mainAsyncAfter(kMenuFillDelayMs, this, [this] {
      if (m_menu && m_menu->isEmpty()) fillStatusMenu(m_menu);
    });
  };
  if (m_manager && m_manager->isLoadingFromStorage()) {
    connect(
        m_manager, &HistoryFeed::isLoadingFromStorageChanged, this,
        [fillSoon](bool loading) {
          if (!loading) fillSoon();
        },
        Qt::SingleShotConnection);
  } else {
    fillSoon();
  }
  m_tray.setContextMenu(m_menu);
  connect(&m_tray, &QSystemTrayIcon::activated, this, &StatusBarController::handleActivation);

  createPopover();
  registerObservers();
  showTray();
  nameTrayWindow();
  Dispatch::mainAsync(this, [this] { updateStatusBarIcon(); });
}

StatusBarController::~StatusBarController() {
  cleanup();
}

namespace {

// The item copied last: pinned items lead the history list whatever their age and items can be
// moved by hand, so the list's first item is not always the last copy.
// The dates are compared as instants: comparing two dates of different kinds (the stored items'
// are in UTC, this session's copies in local time) converts the local one through the C
// library's time zone, which looks at the zone file again on each call, here once per item.
const ClipboardItem* lastCopied(const ClipboardItemList& items) {
  const ClipboardItem* newest = nullptr;
  qint64 newestMs = 0;
  for (const ClipboardItemPtr& item : items) {
    const QDateTime& date = item->date();
    // An item without a date is the newest only of a list with no dated item.
    if (!date.isValid()) {
      if (!newest) newest = item.get();
      continue;
    }
    const qint64 ms = date.toMSecsSinceEpoch();
    if (!newest || !newest->date().isValid() || ms > newestMs) {
      newest = item.get();
      newestMs = ms;
    }
  }
  return newest;
}

const QString kTrayWindowName = QStringLiteral("Zelkora Status Icon");

// Gives the tray's XEmbed window the tray icon (one small picture of it) as its window icon
// before the window is made: without an icon of its own a new window draws the program's icon in
// four sizes for its _NET_WM_ICON, and looks that icon up in the icon theme, at start. The tray
// host shows the window itself, never that property. The last thing the window does before it
// is shown is to turn on mouse tracking.
class TrayWindowIconSetter : public QObject {
 public:
  explicit TrayWindowIconSetter(const QIcon& icon) : m_icon(icon.pixmap(22, 22)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::MouseTrackingChange || !watched->isWidgetType() ||
        watched->objectName() != QLatin1String("QSystemTrayIconSys"))
      return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->testAttribute(Qt::WA_WState_Created) || widget->testAttribute(Qt::WA_SetWindowIcon))
      return false;
    // The window object (not yet the X window) takes the icon that the X window is made with.
    widget->setAttribute(Qt::WA_NativeWindow);
    widget->setWindowIcon(m_icon);
    return false;
  }

 private:
  QIcon m_icon;
};

}  // namespace

void StatusBarController::showTray() {
  // The tray makes its window as it is shown.
  TrayWindowIconSetter setter(m_icon);
  qApp->installEventFilter(&setter);
  m_tray.show();
  qApp->removeEventFilter(&setter);
}

void StatusBarController::nameTrayWindow() {
  // The XEmbed tray draws the icon in a small window of ours: it gets a name of its own, for
  // screen readers and so that it is not taken for the history window. Qt makes that window
  // anew when the tray changes (a tray that comes after the icon): each one shown is named.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->objectName() == QLatin1String("QSystemTrayIconSys")) nameTrayWidget(widget);
  qApp->installEventFilter(this);
}

void StatusBarController::nameTrayWidget(QWidget* widget) {
  // The icon itself stays in the tray while the history is locked: its tooltip and menu ask the
  // gate themselves.
  ItemFreeWindows::declare(widget);
  if (widget->windowTitle() == kTrayWindowName) return;
  widget->setWindowTitle(kTrayWindowName);
  widget->setAccessibleName(kTrayWindowName);
}

bool StatusBarController::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched->isWidgetType() &&
      watched->objectName() == QLatin1String("QSystemTrayIconSys"))
    nameTrayWidget(static_cast<QWidget*>(watched));
  return QObject::eventFilter(watched, event);
}

bool StatusBarController::isTrayAvailable() { return QSystemTrayIcon::isSystemTrayAvailable(); }

// ---- observers ---------------------------------------------------------------------------------

void StatusBarController::registerObservers() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  const auto add = [&](const QString& name, NotificationHandler handler) {
    m_observers.append(center.addObserver(name, this, std::move(handler)));
  };
  add(kCloseAllWindowsForUpdate, [this](const Notification&) {
    if (isPopoverShown()) closePopover();
  });
  add(UserDefaults::didChangeNotification(), [this](const Notification&) {
    Dispatch::mainAsync(this, [this] { handleDockPositionChange(); });
  });
  add(AppNotifications::closeStatusBarPopover(),
      [this](const Notification&) { Dispatch::mainAsync(this, [this] { closePopover(); }); });
  // A request to show the history: the toggle only while it is not on screen, so that it never
  // hides a history that is already shown.
  add(AppNotifications::showStatusBarPopover(), [this](const Notification&) {
    Dispatch::mainAsync(this, [this] {
      if (!m_isWindowVisible && !isPopoverShown())
        NotificationCenter::defaultCenter().post(kToggle);
    });
  });
  add(AppNotifications::statusBarIconChanged(),
      [this](const Notification&) { scheduleIconUpdate(); });
  // The tooltip's newest item goes the moment the history locks, and comes back with it.
  connect(&HistoryGate::shared(), &HistoryGate::openChanged, this, [this] { scheduleIconUpdate(); });
  add(AppNotifications::triggerStatusBarIconAnimation(),
      [this](const Notification& notification) { handleCopyNotification(notification); });
  add(AppNotifications::clipboardHistoryWindowVisibilityChanged(),
      [this](const Notification& notification) { handleVisibilityChange(notification); });
  add(ThemeManager::themeChangedNotification(),
      [this](const Notification&) { updatePopoverBackground(); });
  const auto viewMode = [this](std::function<void()> Actions::*member) {
    return [this, member](const Notification&) {
      if (const auto& action = m_actions.*member) action();
    };
  };
  add(AppNotifications::switchToListView(), viewMode(&Actions::switchToListView));
  add(AppNotifications::switchToStudioView(), viewMode(&Actions::switchToStudioView));
  add(AppNotifications::switchToCollectionsView(), viewMode(&Actions::openCollectionView));
  if (m_manager) {
    connect(m_manager, &HistoryFeed::objectWillChange, this,
            &StatusBarController::scheduleIconUpdate);
    connect(m_manager, &HistoryFeed::clipboardItemsChanged, this,
            &StatusBarController::scheduleIconUpdate);
    connect(m_manager, &HistoryFeed::isEnabledChanged, this,
            &StatusBarController::scheduleIconUpdate);
  }
}

void StatusBarController::scheduleIconUpdate() {
  // Many changes in one turn of the event loop refresh the icon once.
  if (m_iconUpdatePending) return;
  m_iconUpdatePending = true;
  Dispatch::mainAsync(this, [this] {
    m_iconUpdatePending = false;
    updateStatusBarIcon();
  });
}

void StatusBarController::handleDockPositionChange() {
  const QString position = Settings::copyHistoryDockPosition.getUnchecked();
  if (isPopoverShown() && position != QLatin1String("popover") && !position.isEmpty())
    closePopover();
}

void StatusBarController::handleVisibilityChange(const Notification& notification) {
  const auto flag = [&](const char* key) {
    const QVariant value = notification.userInfo.value(QLatin1String(key));
    return value.typeId() == QMetaType::Bool && value.toBool();
  };
  const bool visible = flag("visible");
  if (visible == m_isWindowVisible) return;
  m_isWindowVisible = visible;
  m_windowOpenedViaHotEdge = visible && flag("openedViaHotEdge");
  updateStatusBarIcon();
}

void StatusBarController::handleCopyNotification(const Notification& notification) {
  const QVariant copied = notification.userInfo.value(QStringLiteral("copiedItem"));
  if (copied.canConvert<ClipboardItemPtr>())
    if (const ClipboardItemPtr item = copied.value<ClipboardItemPtr>())
      updateMenuBarPreviewText(item.get());
  playCopyNotificationAnimation(Settings::copyAnimationStyle.get());
}

// ---- icon and preview text ---------------------------------------------------------------------

void StatusBarController::updateStatusBarIcon() {
  if (m_cleanedUp) return;
  const QString custom = Settings::customStatusBarIcon.get();
  const bool captureEnabled = !m_manager || m_manager->isEnabled();
  const QString name = StatusIcon::iconName(custom, captureEnabled);
  updateMenuBarPreviewText();

  const QString key = name + QStringLiteral("|false");
  if (key == m_lastAppliedIconName) return;
  m_lastAppliedIconName = key;
  QIcon icon = StatusIcon::iconForName(name);
  if (icon.isNull()) icon = StatusIcon::iconForName(StatusIcon::kDefaultIconName);
  if (icon.isNull()) return;
  m_icon = icon;
  if (!isAnimating()) m_tray.setIcon(m_icon);
}

void StatusBarController::updateMenuBarPreviewText(const ClipboardItem* item) {
  updateMenuBarPreview([item] { return item; });
}

void StatusBarController::updateMenuBarPreviewText() {
  // The last copy is looked for only when it is shown: each change of the list asks (in a burst
  // of copies, once per turn of the event loop).
  updateMenuBarPreview([this] {
    return m_manager ? lastCopied(m_manager->clipboardItems()) : nullptr;
  });
}

void StatusBarController::updateMenuBarPreview(
    const std::function<const ClipboardItem*()>& shownItem) {
  if (m_cleanedUp || m_isAnimatingFlyUp) return;
  if (!Settings::showLastCopiedInMenuBar.get()) {
    applyTitle(QString());
    return;
  }
  // A locked history shows nothing of itself, in the tooltip neither.
  const ClipboardItem* item = HistoryGate::shared().isOpen() ? shownItem() : nullptr;
  const qint64 limit = qint64(Settings::menuBarPreviewMaxChars.getUnchecked());
  applyTitle(StatusIcon::title(StatusIcon::previewText(item, limit)));
}

void StatusBarController::applyTitle(const QString& title) {
  m_title = title;
  const QString shown = title.trimmed().isEmpty() ? QStringLiteral("Zelkora") : title.mid(1);
  const QString tooltip = plainTooltip(shown);
  if (tooltip != m_tray.toolTip()) m_tray.setToolTip(tooltip);
}

// ---- animations --------------------------------------------------------------------------------

void StatusBarController::playCopyAnimation() {
  const QString style = Settings::copyAnimationStyle.get();
  if (const auto animation = StatusIcon::clickAnimation(style)) play(*animation);
}

void StatusBarController::playCopyNotificationAnimation(const QString& style) {
  if (const auto animation = StatusIcon::copyAnimation(style)) play(*animation);
}

void StatusBarController::play(const StatusIcon::Animation& animation) {
  if (m_cleanedUp || m_icon.isNull()) return;
  const quint64 generation = ++m_animationGeneration;
  m_framesShown = 0;
  const QImage base = m_icon.pixmap(kIconPixels, kIconPixels).toImage();
  Clock& clock = Clock::shared();
  for (const StatusIcon::Frame& frame : StatusIcon::frames(animation, kFrameIntervalMs)) {
    clock.callAfter(frame.atMs, this, [this, generation, frame, base] {
      if (generation != m_animationGeneration) return;
      showFrame(frame, base);
    });
  }
  if (animation.style == StatusIcon::Style::flyUp && !m_title.isEmpty()) {
    // The title stays while the icon is out and shows the newest item as it comes back.
    m_isAnimatingFlyUp = true;
    clock.callAfter(StatusIcon::kFlyUpExitMs, this, [this] {
      m_isAnimatingFlyUp = false;
      updateMenuBarPreviewText();
    });
  }
  clock.callAfter(animation.durationMs, this, [this, generation] { finishAnimation(generation); });
}

void StatusBarController::showFrame(const StatusIcon::Frame& frame, const QImage& base) {
  ++m_framesShown;
  m_tray.setIcon(frameIcon(frame, base));
}

QIcon StatusBarController::frameIcon(StatusIcon::Frame frame, const QImage& base) {
  // Each copy plays its animation again: showing the same pixmaps each time lets the tray reuse
  // the copies it scaled of them, where new ones would each leave their own in Qt's pixmap cache.
  frame.atMs = 0;
  if (m_renderedFramesOf != m_icon.cacheKey() || m_renderedFrames.size() >= kMaxRenderedFrames) {
    m_renderedFrames.clear();
    m_renderedFramesOf = m_icon.cacheKey();
  }
  for (const auto& [drawn, icon] : m_renderedFrames)
    if (drawn == frame) return icon;
  QIcon icon(QPixmap::fromImage(StatusIcon::renderFrame(base, frame)));
  m_renderedFrames.emplace_back(frame, icon);
  return icon;
}

void StatusBarController::finishAnimation(quint64 generation) {
  if (generation != m_animationGeneration) return;
  m_finishedGeneration = generation;
  if (!m_cleanedUp) m_tray.setIcon(m_icon);
}

// ---- clicks and the menu -----------------------------------------------------------------------

void StatusBarController::handleActivation(QSystemTrayIcon::ActivationReason reason) {
  // A right click opens the context menu (built as it opens); it neither animates nor toggles.
  // The second click of two quick ones comes as a double click alone: it is a click as well.
  if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
    handleLeftClick();
}

void StatusBarController::handleLeftClick() {
  const auto text = [](bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
  };
  // The title is the preview of the latest copy: only its length goes to the log.
  DebugLog::debug(LogType::statusBar, [&] {
    return QStringLiteral("[MenuBarClick] leftClick eventType=trigger appActiveBefore=") +
           text(QGuiApplication::applicationState() == Qt::ApplicationActive) +
           QStringLiteral(" statusItemExists=") + text(!m_cleanedUp) +
           QStringLiteral(" titleLength=") + QString::number(m_title.size());
  });
  // The tray host keeps the keyboard on a click; showing the window activates the program.
  DebugLog::debug(LogType::statusBar, [&] {
    return QStringLiteral("[MenuBarClick] appActivated appActiveNow=") +
           text(QGuiApplication::applicationState() == Qt::ApplicationActive);
  });
  playCopyAnimation();
  NotificationCenter::defaultCenter().post(kToggle);
  DebugLog::debug(LogType::statusBar, "[MenuBarClick] posted ToggleClipboardHistoryWindow");
}

void StatusBarController::fillStatusMenu(QMenu* menu) {
  if (!menu) return;
  // The previous opening's submenus go with its entries.
  for (QMenu* child : menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) child->deleteLater();
  menu->clear();
  const StatusMenu::State state = StatusMenu::State::read(
      defaults(), m_manager ? m_manager->paste().isPasteStackActive() : false);
  StatusMenu::fill(menu, state, menuHandlers());
}

StatusMenu::Handlers StatusBarController::menuHandlers() {
  StatusMenu::Handlers handlers;
  QPointer<StatusBarController> weak(this);
  const auto call = [weak](void (StatusBarController::*method)()) {
    return [weak, method] {
      if (weak) (weak->*method)();
    };
  };
  if (m_actions.openSettings)
    handlers.openSettings = [weak] {
      if (weak) weak->m_actions.openSettings(weak->getStatusBarButtonFrame());
    };
  handlers.setDockPosition = [weak](const QString& position) {
    if (weak) weak->setDockPosition(position);
  };
  handlers.switchToListView = m_actions.switchToListView;
  handlers.switchToStudioView = m_actions.switchToStudioView;
  handlers.openCollectionView = m_actions.openCollectionView;
  if (m_manager) {
    handlers.setNormalPasteMode = call(&StatusBarController::setNormalPasteMode);
    handlers.setSequentialNewestFirst = [weak] {
      if (weak) weak->setSequentialPasteMode(true);
    };
    handlers.setSequentialOldestFirst = [weak] {
      if (weak) weak->setSequentialPasteMode(false);
    };
    if (m_actions.showPasteStackWindow)
      handlers.openPasteStack = call(&StatusBarController::openPasteStack);
  }
  handlers.toggleCopySounds = call(&StatusBarController::toggleCopySounds);
  handlers.showScreenTextCapture = m_actions.showScreenTextCapture;
  handlers.copyKeyboardSymbol = [weak](const QString& text) {
    if (weak) weak->copyKeyboardSymbol(text);
  };
  handlers.showWelcome = m_actions.showWelcome;
  handlers.showWhatsNew = m_actions.showWhatsNew;
  handlers.checkForUpdates = m_actions.checkForUpdates;
  // Rating needs a page to rate on: without one the menu has no such entry.
  if (ReviewManager::reviewPageUrl()) handlers.rateApp = m_actions.rateApp;
  handlers.showAbout = m_actions.showAbout;
  handlers.quit = m_actions.quit;
  handlers.showInspector = call(&StatusBarController::dumpClipboardData);
  return handlers;
}

std::optional<QRect> StatusBarController::getStatusBarButtonFrame() const {
  const QRect frame = m_tray.geometry();
  if (!m_tray.isVisible() || !frame.isValid() || frame.isEmpty()) return std::nullopt;
  return frame;
}

// ---- the menu's actions ------------------------------------------------------------------------

void StatusBarController::setDockPosition(const QString& position) {
  Settings::copyHistoryDockPosition.set(position, defaults());
  QVariantMap info{{QStringLiteral("position"), position},
                   {QStringLiteral("source"), QStringLiteral("statusBarMenu")}};
  // The icon's frame in the coordinates the history window places itself in (y up from the
  // bottom of the primary screen), as its screens are.
  if (position == QLatin1String("none"))
    if (const std::optional<QRect> frame = getStatusBarButtonFrame())
      info.insert(HistoryWindowPlacement::kStatusBarButtonFrameKey,
                  ScreenGeometry::fromQt(QRectF(*frame), ScreenProvider::shared().primaryHeight()));
  NotificationCenter::defaultCenter().post(kChangeDockPosition, nullptr, info);
}

void StatusBarController::setNormalPasteMode() {
  Dispatch::mainAsync(this, [this] {
    if (m_manager) m_manager->paste().setPasteMode(HistoryModes::PasteMode::normal);
  });
}

void StatusBarController::setSequentialPasteMode(bool newestFirst) {
  Dispatch::mainAsync(this, [this, newestFirst] {
    Settings::sequentialPasteNewestFirst.set(newestFirst);
    if (!m_manager) return;
    // Choosing a direction while sequential paste is on starts the sequence over.
    if (m_manager->pasteMode() != HistoryModes::PasteMode::sequential)
      m_manager->paste().setPasteMode(HistoryModes::PasteMode::sequential);
    else
      m_manager->paste().resetSequentialPaste();
  });
}

void StatusBarController::openPasteStack() {
  if (!m_actions.showPasteStackWindow) return;
  const bool shown = m_actions.isPasteStackWindowVisible && m_actions.isPasteStackWindowVisible();
  if (!shown && m_manager && !m_manager->paste().isPasteStackActive()) m_manager->paste().activatePasteStack();
  m_actions.showPasteStackWindow();
}

void StatusBarController::toggleCopySounds() {
  const bool playing = Settings::playCopySound.get();
  Settings::playCopySound.set(!playing);
  playCopyAnimation();
}

void StatusBarController::copyKeyboardSymbol(const QString& text) {
  if (!Pasteboard::hasGeneral()) return;
  if (!Pasteboard::general().writeRepresentations({{PasteboardType::string, text.toUtf8()}}))
    return;
  Dispatch::mainAsync(this, [this] {
    if (m_manager) m_manager->playCopySound();
    playCopyAnimation();
  });
}

void StatusBarController::dumpClipboardData() {
  if (!Pasteboard::hasGeneral()) return;
  Pasteboard& pasteboard = Pasteboard::general();
  ClipboardInspector::Snapshot snapshot;
  snapshot.pasteboardName = QStringLiteral("CLIPBOARD");
  snapshot.changeCount = pasteboard.changeCount();
  if (m_manager && !m_manager->clipboardItems().isEmpty()) {
    const ClipboardItem& item = *m_manager->clipboardItems().first();
    ClipboardInspector::Source source;
    source.bundleIdentifier = item.sourceAppBundleIdentifier();
    if (source.bundleIdentifier && m_actions.applicationName)
      source.appName = m_actions.applicationName(*source.bundleIdentifier);
    source.device = item.sourceDevice();
    source.url = item.sourceURL();
    source.date = item.date();
    snapshot.source = source;
  }
  // The clipboard is read here, every representation once; the copies hold the bytes read.
  // Iterated as a const list: a temporary's iteration detached it, copying every item.
  const QList<PasteboardItem> pasteboardItems = pasteboard.pasteboardItems();
  for (const PasteboardItem& item : pasteboardItems) {
    QHash<QString, std::optional<QByteArray>> read;
    for (const QString& type : item.types()) read.insert(type, item.dataForType(type));
    snapshot.items.append(
        PasteboardItem(item.types(), [read](const QString& type) { return read.value(type); }));
  }
  if (!m_inspectorQueue)
    m_inspectorQueue = std::make_unique<DispatchQueue>(QStringLiteral("com.zelkora.inspector"));
  QPointer<StatusBarController> weak(this);
  m_inspectorQueue->async([weak, snapshot] {
    const ClipboardInspector::Reports reports = ClipboardInspector::build(snapshot);
    Dispatch::mainAsync([weak, reports] {
      if (weak) weak->showInspector(reports);
    });
  });
}

void StatusBarController::showInspector(const ClipboardInspector::Reports& reports) {
  // The report shows what the clipboard holds: it stays in its window. Standard output is
  // only told that it was made.
  DebugLog::console(QString::asprintf(
      "[ClipboardInspector] Clipboard report made: %lld characters, shown in its window",
      static_cast<long long>(reports.summary.size() + reports.decoded.size())));
  if (m_cleanedUp) return;
  if (m_inspector) m_inspector->close();
  QPointer<StatusBarController> weak(this);
  auto* window = new ClipboardInspectorWindow(reports, [weak](const QString& report) {
    if (!weak || !Pasteboard::hasGeneral()) return;
    // The report is ours: capture must not take it into the history.
    if (weak->m_manager) weak->m_manager->ignoreNextChange();
    Pasteboard::general().writeRepresentations({{PasteboardType::string, report.toUtf8()}});
  });
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowModality(Qt::ApplicationModal);
  m_inspector = window;
  window->show();
  window->raise();
  window->activateWindow();
}

// ---- the popover -------------------------------------------------------------------------------

void StatusBarController::createPopover() {
  m_popover = new Popover(Popover::Flavour::menu, ThemeManager::shared());
  m_popover->setAccessibleName(tr("Clipboard History"));
  if (m_actions.makePopoverContent) m_popover->setContent(m_actions.makePopoverContent());
  UserDefaults& settings = defaults();
  const PopoverSizing::Initial initial =
      PopoverSizing::initial(Settings::statusBarMenuWidth.get(settings),
                             Settings::popoverHeight.get(settings), screenNow(m_tray));
  if (initial.writeWidth) Settings::statusBarMenuWidth.set(initial.size.width(), settings);
  if (initial.writeHeight) Settings::popoverHeight.set(initial.size.height(), settings);
  m_popoverSize = initial.size;
  if (QWidget* content = m_popover->content()) content->resize(m_popoverSize.toSize());
}

bool StatusBarController::isPopoverShown() const { return m_popover && m_popover->isVisible(); }

void StatusBarController::closePopover() {
  if (!Dispatch::isMainThread()) {
    QPointer<StatusBarController> weak(this);
    Dispatch::mainAsync([weak] {
      if (weak) weak->closePopover();
    });
    return;
  }
  if (isPopoverShown()) m_popover->close();
}

void StatusBarController::updatePopoverBackground() {
  if (!isPopoverShown()) return;
  QPointer<Popover> popover = m_popover;
  Dispatch::mainAsync(this, [popover] {
    if (popover) popover->update();
  });
}

// ---- teardown ----------------------------------------------------------------------------------

void StatusBarController::cleanup() {
  if (m_cleanedUp) return;
  m_cleanedUp = true;
  ++m_animationGeneration;
  if (m_popover) {
    m_popover->close();
    delete m_popover.data();
  }
  if (m_inspector) m_inspector->close();
  qApp->removeEventFilter(this);
  m_tray.hide();
  m_tray.setContextMenu(nullptr);
  delete m_menu.data();
  NotificationCenter& center = NotificationCenter::defaultCenter();
  for (NotificationObserverToken token : m_observers) center.removeObserver(token);
  m_observers.clear();
  if (m_manager) disconnect(m_manager, nullptr, this, nullptr);
}
