// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/StatusBar/ClipboardHistoryWindowController.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Platform/WindowSystem.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/StatusBar/HistoryWindowPlacement.h"
#include "Ui/StatusBar/WindowPositionManager.h"
#include "Vault/HistoryGate.h"

using namespace DockGeometry;
using DebugConfig::LogType;

namespace {

// The window's size limits follow the card layout only once it is stored: the list draws cards
// by default, but a window that never had the setting keeps the list's limits.
bool storedCardLayout(const UserDefaults& defaults) {
  // The type is checked as well as the value: text such as "true" in the store counts as not
  // stored, and the window then keeps the list's limits.
  const QVariant stored = defaults.storedValue(Settings::useCardBasedLayout.key());
  return stored.typeId() == QMetaType::Bool && stored.toBool();
}

// The detail panel's stored width or height, 0 while none is stored: the window's sums take 0
// as "not sized yet" (the list itself shows the panel at the setting's default then).
double storedPanelSize(const Settings::Setting<double>& size, const UserDefaults& defaults) {
  return size.isStored(defaults) ? size.get(defaults) : 0.0;
}

// Posted with "visible" true by showWindow, which adds "openedViaHotEdge", and with "visible"
// false by afterHide and windowWillClose. The visibilityChanged signal is emitted right after it
// in each of these places, so a new way to show or hide the window has to send both.
const QString kVisibilityNotification =
    QStringLiteral("com.brellow.Zelkora.clipboardHistoryWindowVisibilityChanged");

// The band along the window's border that resizes it (and moves a floating window at the top).
constexpr int kGripWidth = 5;
// The least height a visible window docked at the top or bottom is given when the card layout is
// switched on.
constexpr double kCardHeight = 347;
// Used twice by applyDockPosition: an unforced placement within this time of the last one is
// skipped, and m_isUpdatingPosition is cleared after the same time.
constexpr int kRepositionGuardMs = 200;
// How long the window has to go without a Resize event before a resize by the user counts as
// finished.
constexpr int kLiveResizeSettleMs = 300;
// A pointer that enters the window this soon after the auto-dismiss timer was started does not
// stop it, so a window that opens under a resting pointer still goes away. With a delay of 3 s,
// entering after 200 ms leaves the timer running, entering after 600 ms stops it.
constexpr double kAutoDismissGraceMs = 500;

// Any stored text other than "instant" and "slide" gives "fade". The callers rely on this: they
// test for those two and treat the rest as the fade.
QString appearStyle(const UserDefaults& settings) {
  const QString style = Settings::windowAppearAnimation.get(settings);
  if (style == QLatin1String("instant") || style == QLatin1String("slide")) return style;
  return QStringLiteral("fade");
}

QString yesNo(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// A rectangle as the log writes it: {{x, y}, {width, height}}.
QString rectText(const QRectF& r) {
  return QStringLiteral("{{%1, %2}, {%3, %4}}").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString levelText(const LevelRule& rule) {
  switch (rule.level) {
    case Level::coverDock: return QStringLiteral("coverDock");
    case Level::floating: return QStringLiteral("floating");
    case Level::normal: break;
  }
  return QStringLiteral("normal");
}

// Counts the program's top-level menus as they open and close (a submenu opens inside a menu that
// is already tracking).
class MenuTrackingWatcher : public QObject {
 public:
  // Both callbacks are called without a check, so neither may be empty. They run inside the event
  // delivery of the menu being shown or hidden.
  MenuTrackingWatcher(std::function<void()> began, std::function<void()> ended)
      : m_began(std::move(began)), m_ended(std::move(ended)) {}

 protected:
  // Installed on the application, so it sees the events of each of its objects: the cheap type
  // test comes first, and the result is false on every path, because the watcher only looks on and
  // the menu must still get its event.
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide) return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    // A menu whose parent is a menu is a submenu and is not counted. Opening the window's context
    // menu and then its position submenu gives a count of 1, not 2, and closing the submenu alone
    // leaves it at 1.
    if (!menu || (qobject_cast<QMenu*>(menu->parentWidget()) && menu->isWindow())) return false;
    if (type == QEvent::Show) m_began();
    else m_ended();
    return false;
  }

 private:
  std::function<void()> m_began;
  std::function<void()> m_ended;
};

// Translates the level chosen by the dock rules into the one the window system service takes.
// "normal" stands after the switch, so it is also the answer for a value outside the enumeration.
WindowSystem::WindowLevel toWindowLevel(Level level) {
  switch (level) {
    case Level::coverDock: return WindowSystem::WindowLevel::coverPanels;
    case Level::floating: return WindowSystem::WindowLevel::above;
    case Level::normal: break;
  }
  return WindowSystem::WindowLevel::normal;
}

}  // namespace

// Builds the window without showing it. The observed values are read first, as the comparison base
// for dockPositionChanged; the window has to exist before setupWindow places it and
// setupContentView fills it. The lock guard comes last and works on the finished window.
ClipboardHistoryWindowController::ClipboardHistoryWindowController(Services services,
                                                                   QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
  UserDefaults& s = settings();
  m_lastObservedDockPosition = storedPosition(s);
  m_lastObservedCardLayout = storedCardLayout(s);
  m_lastObservedAlwaysOnTop = Settings::dockedWindowAlwaysOnTop.get(s);
  const QString stored = storedPosition(s);
  // A first choice of window style from the stored position. applyDockPosition later gets the
  // style from the placement, and recreateWindow swaps it where the two differ.
  createWindow(stored == kRight || stored == kLeft || stored == kTop || stored == kBottom ||
               stored == kFloating);
  // A resize handed to the window system reports no end to the widget, so the end is taken from
  // silence: eventFilter restarts this timer with each Resize event. Events at 0, 100 and 250 ms
  // put the end at 550 ms.
  m_liveResizeEnd = new QTimer(this);
  m_liveResizeEnd->setSingleShot(true);
  m_liveResizeEnd->setInterval(kLiveResizeSettleMs);
  connect(m_liveResizeEnd, &QTimer::timeout, this, [this] { windowDidEndLiveResize(); });
  setupWindow();
  setupContentView();
  // A locked history takes its window off the screen (its list empties itself).
  HistoryGate::shared().guard(this, [this] {
    if (!m_window || !m_window->isVisible()) return;
    DebugLog::debug(LogType::window, "[ShowWindow] history locked - closing the window");
    // A running show or hide is stopped first, so that its finished handler does not act on a
    // window that is already closed. The close itself goes through windowWillClose, which saves a
    // floating frame and sends the notice.
    stopAnimations();
    m_window->close();
  });
}

// The pending move is saved first, while the window still has its frame. Then the sources that
// call back into this object are cut off: observers, menu watcher, click monitor, animation and
// edge hooks. The event filter goes last, since the window is a member and is destroyed only after
// this body has run.
ClipboardHistoryWindowController::~ClipboardHistoryWindowController() {
  flushPendingMoveSave();
  NotificationCenter::defaultCenter().removeObservers(this);
  m_menuWatcher.reset();
  m_clickMonitor.reset();
  stopAnimations();
  if (m_services.edges.stopHotEdgeMonitoring) m_services.edges.stopHotEdgeMonitoring();
  if (m_services.edges.stopHotCornerMonitoring) m_services.edges.stopHotCornerMonitoring();
  if (m_window) m_window->removeEventFilter(this);
}

UserDefaults& ClipboardHistoryWindowController::settings() const {
  return UserDefaults::standard();
}

QWidget* ClipboardHistoryWindowController::window() const { return m_window.get(); }
QWidget* ClipboardHistoryWindowController::contentView() const { return m_content; }

bool ClipboardHistoryWindowController::isWindowVisible() const {
  // A minimized window is not on screen: the next toggle shows it again.
  return m_window && m_window->isVisible() && !m_window->isMinimized();
}

double ClipboardHistoryWindowController::primaryHeight() const {
  return ScreenProvider::shared().primaryHeight();
}

// Frames in this class count y upwards, unlike Qt's widget geometry. QRectF::bottom(), which is y
// plus height, is therefore the edge nearest the top of the screen: a frame with y 380 and height
// 600 has its upper edge at 980. Without a window the result is an empty rectangle.
QRectF ClipboardHistoryWindowController::frame() const {
  if (!m_window) return {};
  return ScreenGeometry::fromQt(QRectF(m_window->geometry()), primaryHeight());
}

// The geometry is noted before it is set, because the move and resize events may arrive inside
// setGeometry and isProgrammaticFrame compares with the noted value. toAlignedRect rounds outwards
// to whole pixels: x 10.4 with width 100 becomes x 10 with width 101.
void ClipboardHistoryWindowController::setFrame(const QRectF& frame) {
  if (!m_window) return;
  m_lastSetGeometry = ScreenGeometry::toQt(frame, primaryHeight()).toAlignedRect();
  m_window->setGeometry(m_lastSetGeometry);
}

// Lets windowDidMove and windowDidResize tell the user's changes from the program's own. The flags
// cover the stretches in which several frames follow each other, such as a slide; the comparison
// covers a single late report and needs an exact match in all four values.
bool ClipboardHistoryWindowController::isProgrammaticFrame() const {
  // The window system reports our own frame changes later than they were made: a frame that is
  // the one we set last is ours, whenever it arrives.
  return m_isProgrammaticMove || m_isProgrammaticResize ||
         (m_window && m_window->geometry() == m_lastSetGeometry);
}

// Empty when no screen can be named, so callers test the result before they use a visible frame.
std::optional<ScreenProvider::Screen> ClipboardHistoryWindowController::screenOfWindow() const {
  if (!m_window) return HistoryWindowPlacement::mainScreen();
  return HistoryWindowPlacement::screenOf(frame());
}

// The service functions are optional: one that was not supplied reads as "not active". The same
// holds for the share picker and the translation below.
bool ClipboardHistoryWindowController::quickPasteActive() const {
  return m_services.isQuickPasteActive && m_services.isQuickPasteActive();
}

bool ClipboardHistoryWindowController::sharePickerOrTranslationActive() const {
  return (m_services.isSharePickerActive && m_services.isSharePickerActive()) ||
         (m_services.isTranslationActive && m_services.isTranslationActive());
}

// ---- creation ----------------------------------------------------------------------------------

void ClipboardHistoryWindowController::createWindow(bool borderless) {
  m_window = std::make_unique<QWidget>(nullptr, Qt::Window);
  Qt::WindowFlags flags = Qt::Window;
  if (borderless) flags |= Qt::FramelessWindowHint;
  // Set here while the window is still hidden; on a window already on the screen the same call
  // hides it, which recreateWindow has to make good.
  m_window->setWindowFlags(flags);
  m_window->setObjectName(QStringLiteral("ClipboardHistoryWindow"));
  // Screens that come and go re-place it here (adjustWindowAfterScreenChange).
  m_window->setProperty("zelkoraPlacesItself", true);
  // m_window owns the widget, so a close may only hide it. Were it deleted on close, the pointer
  // would dangle and the next showWindow would use it.
  m_window->setAttribute(Qt::WA_DeleteOnClose, false);
  m_window->resize(350, 600);
  m_window->setMouseTracking(true);
  auto* layout = new QVBoxLayout(m_window.get());
  // The margin keeps the content off the border. Presses in this band reach the window itself, and
  // with it eventFilter, where they start a move or a resize; presses further in go to the
  // content.
  layout->setContentsMargins(kGripWidth, kGripWidth, kGripWidth, kGripWidth);
  layout->setSpacing(0);
  m_window->installEventFilter(this);
}

// Sets up the window in an order that matters: position, panel state, size limits, first
// placement, and the observers last. Registered earlier, the settings observer would react to the
// position written here.
void ClipboardHistoryWindowController::setupWindow() {
  if (!m_window) return;
  m_window->setWindowTitle(tr("Clipboard History"));
  m_window->setAccessibleName(tr("Clipboard History"));
  UserDefaults& s = settings();
  const QString stored = storedPosition(s);
  // A stored popover position is rewritten to floating and saved, so the rest of the start already
  // sees the new value.
  if (stored == kPopover) {
    m_dockPosition = kFloating;
    Settings::copyHistoryDockPosition.set(kFloating, s);
    s.synchronize();
  } else {
    m_dockPosition = stored;
  }
  // Comes before the limits and the placement, since both take the detail panel's state and extra
  // size into account.
  loadDetailPanelState(m_dockPosition);
  updateWindowSizeLimits();
  QPointer<ClipboardHistoryWindowController> weak(this);
  // Waits for the event loop. The edge hooks are armed three times during the start: at once by
  // updateWindowSizeLimits, here, and once more 300 ms later. They therefore have to bear repeated
  // calls.
  Dispatch::mainAsync(this, [weak] {
    if (!weak || !weak->m_window) return;
    weak->applyWindowTransparency();
    const EdgeHooks& edges = weak->m_services.edges;
    if (edges.startHotEdgeMonitoring) edges.startHotEdgeMonitoring(QStringLiteral("setupWindow"));
    if (edges.setupHotCorners) edges.setupHotCorners(QStringLiteral("setupWindow"), false);
    Dispatch::mainAsyncAfter(300, weak, [weak] {
      if (!weak || !weak->m_window) return;
      const EdgeHooks& later = weak->m_services.edges;
      if (later.startHotEdgeMonitoring)
        later.startHotEdgeMonitoring(QStringLiteral("setupWindow-retry"));
      if (later.setupHotCorners) later.setupHotCorners(QStringLiteral("setupWindow-retry"), false);
    });
  });
  // The comparison base for dockPositionChanged. Left unset, the first write of any setting would
  // look like a changed offset and place the window again.
  m_lastEdgeOffset = Settings::dockedWindowEdgeOffset.getUnchecked(s);
  m_lastAllowCoverDock = Settings::allowCoverPanels.get(s);
  applyDockPosition(false);
  registerObservers();
}

// To be called once per controller, as each call would add a second set of handlers. The
// notification observers are registered under this object, which is how the destructor removes
// them together; the Qt connections end with the object.
void ClipboardHistoryWindowController::registerObservers() {
  NotificationCenter& center = NotificationCenter::defaultCenter();
  const auto on = [this, &center](const QString& name, NotificationHandler handler) {
    center.addObserver(name, this, std::move(handler));
  };
  // This signal does not say which setting was written. dockPositionChanged finds out by
  // comparing, while the transparency is simply applied again after each change.
  connect(&settings(), &UserDefaults::changed, this, [this] {
    dockPositionChanged();
    QPointer<ClipboardHistoryWindowController> weak(this);
    Dispatch::mainAsync(this, [weak] {
      if (weak) weak->applyWindowTransparency();
    });
  });
  // Auto-hide can be announced here and by the notification "dockedWindowAutoHideChanged" below.
  // Handling both is harmless: updateAutoHideMonitor returns at once when its state is already the
  // wanted one.
  connect(&settings(), &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key != Settings::dockedWindowAutoHide.key()) return;
    updateAutoHideMonitor();
    updateAutoHideBehavior();
  });
  on(QStringLiteral("themeChanged"), [this](const Notification&) { themeChanged(); });
  on(QStringLiteral("sharePickerDidFinish"), [this](const Notification&) {
    if (m_wasOpenedViaHotEdge && isWindowVisible() && m_services.edges.startHotEdgeExitMonitoring)
      m_services.edges.startHotEdgeExitMonitoring();
  });
  // The state comes from the notification's "object" entry, else from the sender's "visible"
  // property. With neither, the value is an invalid QVariant, which snippetSheetVisibilityChanged
  // ignores.
  on(QStringLiteral("snippetSheetVisibilityChanged"), [this](const Notification& n) {
    snippetSheetVisibilityChanged(n.userInfo.value(QStringLiteral("object"),
                                                   n.object ? n.object->property("visible")
                                                            : QVariant()));
  });
  on(QStringLiteral("ToggleClipboardHistoryWindow"),
     [this](const Notification& n) { handleToggleWithTearoffData(n); });
  on(QStringLiteral("ChangeDockPosition"),
     [this](const Notification& n) { handleDockPositionChange(n); });
  on(QStringLiteral("com.brellow.Zelkora.detailPanelToggled"),
     [this](const Notification& n) { handleDetailPanelToggled(n); });
  on(QStringLiteral("UpdateWindowLevel"),
     [this](const Notification& n) { handleUpdateWindowLevel(n); });
  on(QStringLiteral("dockedWindowAutoHideChanged"), [this](const Notification&) {
    updateAutoHideMonitor();
    updateAutoHideBehavior();
  });
  on(QStringLiteral("quickPasteDidClose"),
     [this](const Notification&) { activateWindowForKeyboard(); });
  // Hands the keyboard to Quick Paste: the focus is dropped and the window goes behind. The flag
  // outlives this handler and holds off later activations until activateWindowForKeyboard clears
  // it. A hidden window needs no flag, because showWindow asks quickPasteActive itself.
  on(QStringLiteral("quickPasteDidBecomeActive"), [this](const Notification&) {
    if (!isWindowVisible()) return;
    m_suppressFocusForQuickPaste = true;
    if (QWidget* focus = m_window->focusWidget()) focus->clearFocus();
    m_window->lower();
  });
  // Screens that come, go or change their arrangement.
  const auto watchScreen = [this](QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this,
            [this] { handleScreenChange(QStringLiteral("screenParametersChanged")); });
    connect(screen, &QScreen::availableGeometryChanged, this,
            [this] { handleScreenChange(QStringLiteral("screenParametersChanged")); });
  };
  // Screens present now are watched directly, later ones as they are added. One rearrangement can
  // raise several of these signals; handleScreenChange folds them into one placement.
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    for (QScreen* screen : QGuiApplication::screens()) watchScreen(screen);
    connect(gui, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen* screen) {
      watchScreen(screen);
      handleScreenChange(QStringLiteral("screenParametersChanged"));
    });
    connect(gui, &QGuiApplication::screenRemoved, this,
            [this] { handleScreenChange(QStringLiteral("screenParametersChanged")); });
  }
  // Menus of the program that open and close (they hold auto-hide off while tracking).
  m_menuWatcher = std::make_unique<MenuTrackingWatcher>([this] { menuDidBeginTracking(); },
                                                        [this] { menuDidEndTracking(); });
  // A filter on the application sees each menu of the program, so menus need not be registered one
  // by one.
  qApp->installEventFilter(m_menuWatcher.get());
}

// Without a position the stored one is used. Both fields are read anew, so the size limits and the
// placement that follow start from what is stored and not from an earlier showing.
void ClipboardHistoryWindowController::loadDetailPanelState(std::optional<QString> position) {
  UserDefaults& s = settings();
  const QString p = position.value_or(storedPosition(s));
  m_isDetailPanelExpanded = Settings::detailPanelExpanded.get(s);
  m_detailPanelExtraSize = detailPanelExtraSizeOnLoad(
      p, m_isDetailPanelExpanded, storedPanelSize(Settings::detailPanelWidth, s));
}

// Used at the start and again by themeChanged, which replaces the content. The old widget is
// hidden at once but deleted only from the event loop, as it may still be handling an event.
void ClipboardHistoryWindowController::setupContentView() {
  if (!m_window) return;
  if (m_content) {
    m_content->hide();
    m_content->deleteLater();
  }
  m_content = m_services.makeContent ? m_services.makeContent(m_window.get()) : nullptr;
  // A plain widget stands in when the service makes none, so m_content is set after this call.
  if (!m_content) m_content = new QWidget(m_window.get());
  m_window->layout()->addWidget(m_content);
  QPointer<QWidget> content = m_content;
  // The content is held by a guarded pointer, since a second theme change may have replaced it by
  // the time this runs.
  Dispatch::mainAsync(m_window.get(), [content] {
    if (content) content->setFocus();
  });
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsync(this, [weak] {
    if (weak) weak->prepareWindow();
  });
}

// Does the work of a first showing ahead of time, while the window is hidden: styles, layout, the
// content's own preparation and the native window. It returns for a visible window, so the call
// after a rebuild during display does nothing.
void ClipboardHistoryWindowController::prepareWindow() {
  if (!m_window || m_window->isVisible()) return;
  m_window->ensurePolished();
  if (QLayout* layout = m_window->layout()) layout->activate();
  if (m_content && m_services.prepareContent) m_services.prepareContent(m_content);
  // The native window, unmapped until shown.
  m_window->winId();
}

DockGeometry::SizeLimits ClipboardHistoryWindowController::sizeLimitsForDock(
    const QString& position, bool cardLayout) const {
  return DockGeometry::sizeLimitsForDock(position, cardLayout, m_isDetailPanelExpanded,
                                         m_detailPanelExtraSize);
}

// Besides the limits, this arms the hot edges and corners again. applyDockPosition calls
// applySizeLimits alone for that reason: placing a window during showWindow must not restart the
// monitoring that showWindow has just stopped.
void ClipboardHistoryWindowController::updateWindowSizeLimits() {
  if (!m_window) return;
  applySizeLimits();
  const EdgeHooks& edges = m_services.edges;
  if (edges.startHotEdgeMonitoring) edges.startHotEdgeMonitoring(QStringLiteral("default"));
  if (edges.setupHotCorners) edges.setupHotCorners(QStringLiteral("default"), false);
}

// The callers have checked m_window. An infinite limit becomes QWIDGETSIZE_MAX, Qt's value for "no
// maximum"; converting infinity to int would be undefined. Fractions are cut off, so 132.9 becomes
// 132.
void ClipboardHistoryWindowController::applySizeLimits() {
  const SizeLimits limits =
      sizeLimitsForDock(storedPosition(settings()), storedCardLayout(settings()));
  m_window->setMinimumSize(int(limits.minWidth), int(limits.minHeight));
  m_window->setMaximumSize(std::isinf(limits.maxWidth) ? QWIDGETSIZE_MAX : int(limits.maxWidth),
                           std::isinf(limits.maxHeight) ? QWIDGETSIZE_MAX : int(limits.maxHeight));
}

void ClipboardHistoryWindowController::recreateWindow(bool borderless, std::optional<QRectF> frame) {
  if (!m_window) return;
  const bool isBorderless = m_window->windowFlags().testFlag(Qt::FramelessWindowHint);
  // With the style already right, a new native window would bring only flicker: at most the frame
  // is changed.
  if (isBorderless == borderless) {
    if (frame && *frame != this->frame()) setFrame(*frame);
    return;
  }
  // The same widget with the other style: Qt makes a new native window and keeps the content.
  const QRectF rect = frame.value_or(this->frame());
  // Read before the flags change, because setWindowFlags hides the widget. Without these two
  // values the window would stay hidden, or come back without the keyboard it had.
  const bool wasVisible = m_window->isVisible();
  const bool wasKey = m_window->isActiveWindow();
  // Holds for 100 ms, so that size reports of the new native window that arrive late are not taken
  // for a resize by the user and stored.
  m_isProgrammaticResize = true;
  Qt::WindowFlags flags = Qt::Window;
  if (borderless) flags |= Qt::FramelessWindowHint;
  m_window->setWindowFlags(flags);
  setFrame(rect);
  if (wasVisible) {
    m_window->show();
    if (wasKey && !quickPasteActive() && !m_suppressFocusForQuickPaste) makeKeyAndOrderFront();
  }
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsyncAfter(100, this, [weak] {
    if (weak) weak->m_isProgrammaticResize = false;
  });
}

void ClipboardHistoryWindowController::resetTargetScreens(std::optional<Screen> screen) {
  m_placement.resetTargetScreens(std::move(screen));
}

// ---- reactions to settings, screens and panels -------------------------------------------------

void ClipboardHistoryWindowController::dockPositionChanged() {
  UserDefaults& s = settings();
  const QString position = storedPosition(s);
  const bool card = storedCardLayout(s);
  const double offset = Settings::dockedWindowEdgeOffset.getUnchecked(s);
  const bool cover = Settings::allowCoverPanels.get(s);
  const bool onTop = Settings::dockedWindowAlwaysOnTop.get(s);
  const bool positionChanged = position != m_lastObservedDockPosition;
  const bool cardChanged = card != m_lastObservedCardLayout;
  const bool offsetChanged = offset != m_lastEdgeOffset;
  const bool coverChanged = cover != m_lastAllowCoverDock;
  const bool onTopChanged = onTop != m_lastObservedAlwaysOnTop;
  // The signal fires for settings that have nothing to do with the window too; this return keeps
  // them from placing it again.
  if (!positionChanged && !cardChanged && !offsetChanged && !coverChanged && !onTopChanged) return;
  // Remembered before the work is queued. Further signals from the same burst of writes then find
  // no difference, and a change is applied once.
  m_lastObservedDockPosition = position;
  m_lastObservedCardLayout = card;
  m_lastEdgeOffset = offset;
  m_lastAllowCoverDock = cover;
  m_lastObservedAlwaysOnTop = onTop;
  QPointer<ClipboardHistoryWindowController> weak(this);
  // Queued, so the window is not rebuilt inside the write that raised the signal. The
  // always-on-top change is not passed on: it only has to get this far, as the level is read from
  // the settings again when it is applied.
  Dispatch::mainAsync(this, [=] {
    if (weak)
      weak->applyObservedSettingsChange(cardChanged, positionChanged, offsetChanged, coverChanged,
                                        position, card);
  });
}

// Works from the widest change to the narrowest: new limits for a changed layout or position, a
// new placement for a changed offset or cover setting, a showing for a changed position, and
// otherwise just the window level.
void ClipboardHistoryWindowController::applyObservedSettingsChange(bool cardChanged,
                                                                   bool positionChanged,
                                                                   bool offsetChanged,
                                                                   bool coverChanged,
                                                                   const QString& position,
                                                                   bool cardLayout) {
  UserDefaults& s = settings();
  if (cardChanged) {
    updateWindowSizeLimits();
    if (isWindowVisible() && isHorizontalEdge(position) && cardLayout &&
        frame().height() < kCardHeight) {
      // Grows a window that is too low for cards. Frames count y upwards, so bottom() is the upper
      // edge. Docked at the top with y 800 and height 200, the upper edge is 1000; moving y to 653
      // and setting the height to 347 leaves it at 1000. At the bottom y stays, and the window
      // grows upwards.
      QRectF f = frame();
      if (position == kTop) f.moveTop(f.bottom() - kCardHeight);  // the top edge stays
      f.setHeight(kCardHeight);
      setFrame(f);
      // Stored by hand, because windowDidResize treats the frame just set as the program's own and
      // saves nothing.
      s.set(DockGeometry::dockedWindowHeightKey(position), kCardHeight);
    }
  } else if (positionChanged) {
    updateWindowSizeLimits();
  }
  if ((offsetChanged || coverChanged) && (isEdge(position) || position == kFloating) &&
      isWindowVisible()) {
    // An edge offset moves docked and floating windows alike. Covering the panels calls for a new
    // placement of a docked window only; a floating one stays where it is and gets the new level.
    if (isEdge(position) || offsetChanged) {
      applyDockPosition(true);
      return;
    }
    applyLevel(levelRule(kFloating, Settings::allowCoverPanels.get(s),
                         Settings::dockedWindowAlwaysOnTop.get(s)));
    return;
  }
  // The position did not change: what is left, such as a new always-on-top setting, comes down to
  // the level.
  if (position == m_dockPosition) {
    if (isWindowVisible())
      applyLevel(levelRule(m_dockPosition, Settings::allowCoverPanels.get(s),
                           Settings::dockedWindowAlwaysOnTop.get(s)));
  } else {
    const bool fromEdge = isEdge(m_dockPosition);
    const bool toFloating = position == kFloating;
    const bool wasVisible = isWindowVisible();
    if (fromEdge && toFloating) {
      // Read before anything moves, while the window is still on the screen it was docked to.
      m_placement.keepScreenForFloating(screenOfWindow());
    }
    // Keeps the deactivation caused by the hide below from being taken for a loss of the keyboard,
    // which could hide the window for good.
    m_isUpdatingPosition = true;
    m_isFadingOut = false;
    if (fromEdge && toFloating && wasVisible) {
      m_window->hide();
      if (m_services.edges.updateHotEdgeIndicator) m_services.edges.updateHotEdgeIndicator(false);
    }
    m_dockPosition = position;
    // Called whether or not the window was visible: choosing a new position shows the window
    // there.
    showWindow();
    QPointer<ClipboardHistoryWindowController> weak(this);
    Dispatch::mainAsyncAfter(100, this, [weak] {
      if (!weak || !weak->isWindowVisible()) return;
      weak->updateAutoHideBehavior();
      weak->m_isUpdatingPosition = false;
    });
  }
  if (Settings::enableHotEdgeIndicator.get(s)) {
    if (m_services.edges.updateHotEdgeIndicator)
      m_services.edges.updateHotEdgeIndicator(isWindowVisible());
  } else if (m_services.edges.removeHotEdgeIndicator) {
    m_services.edges.removeHotEdgeIndicator();
  }
}

void ClipboardHistoryWindowController::themeChanged() {
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsync(this, [weak] {
    if (!weak || !weak->m_window) return;
    if (!weak->isWindowVisible()) {
      weak->applyWindowTransparency();
      return;
    }
    // A visible window is taken off the screen, rebuilt 100 ms later, given its old frame and
    // shown again, so the user does not see half-built content. A hidden one needs only its
    // opacity here.
    const QRectF noted = weak->frame();
    weak->m_window->hide();
    Dispatch::mainAsyncAfter(100, weak, [weak, noted] {
      if (!weak || !weak->m_window) return;
      weak->setupContentView();
      weak->setFrame(noted);
      weak->showWindow();
    });
  });
}

// While a show or hide animation runs, the opacity belongs to it, and setting it here would make
// the window flash. A glass theme is left alone as well.
void ClipboardHistoryWindowController::applyWindowTransparency() {
  if (!m_window) return;
  const bool glass = m_services.isGlassTheme && m_services.isGlassTheme();
  if (!glass && !m_isAnimatingShow && !m_isAnimatingHide)
    m_window->setWindowOpacity(targetOpacity());
}

// The setting is a percentage: 80 gives 0.8. The floor of 0.05 keeps a value of 0 from making the
// window invisible while it still takes clicks. A glass theme is always fully opaque here.
double ClipboardHistoryWindowController::targetOpacity() const {
  if (m_services.isGlassTheme && m_services.isGlassTheme()) return 1.0;
  const double percent = Settings::windowTransparency.getUnchecked(settings());
  return std::max(percent / 100.0, 0.05);
}

void ClipboardHistoryWindowController::handleScreenChange(const QString& reason) {
  // Each change outdates the placements still waiting, so a burst leads to one. Changes at 0, 100
  // and 200 ms place the window once, at 450 ms. The restart of the edge hooks below is not
  // counted this way: it runs 1 s after each change.
  const int generation = ++m_screenAdjustmentGeneration;
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsyncAfter(250, this, [weak, generation] {
    if (weak && weak->m_screenAdjustmentGeneration == generation)
      weak->adjustWindowAfterScreenChange();
  });
  Dispatch::mainAsyncAfter(1000, this, [weak, reason] {
    if (!weak) return;
    const EdgeHooks& edges = weak->m_services.edges;
    if (edges.stopHotEdgeMonitoring) edges.stopHotEdgeMonitoring();
    if (edges.stopHotCornerMonitoring) edges.stopHotCornerMonitoring();
    if (edges.startHotEdgeMonitoring) edges.startHotEdgeMonitoring(reason);
    if (edges.setupHotCorners) edges.setupHotCorners(reason, false);
  });
}

void ClipboardHistoryWindowController::adjustWindowAfterScreenChange() {
  // A hidden window is left as it is, since showWindow places it anew in any case.
  if (!m_window || !isWindowVisible()) return;
  applyDockPosition(true);
  ensureWindowOnScreen(storedPosition(settings()) == kFloating);
}

void ClipboardHistoryWindowController::ensureWindowOnScreen(bool floating) {
  if (!m_window) return;
  // No value means the frame needs no correction, and then nothing is set or saved.
  const std::optional<QRectF> kept = HistoryWindowPlacement::keptOnScreen(frame());
  if (!kept) return;
  const QRectF next = *kept;
  m_isProgrammaticMove = m_isProgrammaticResize = true;
  setFrame(next);
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsync(this, [weak] {
    if (weak) weak->m_isProgrammaticMove = weak->m_isProgrammaticResize = false;
  });
  if (floating) {
    // The saved floating frame leaves out the detail panel: a window 700 wide with a panel of 300
    // is saved as 400. The other places that save a floating frame follow the same rule; mixing
    // the two would make the window wider with each start.
    QRectF saved = next;
    if (m_detailPanelExtraSize > 0) saved.setWidth(saved.width() - m_detailPanelExtraSize);
    WindowPositionManager::shared().saveFloatingWindowFrame(saved);
  }
}

// Takes over only the tear-off data that came with the toggle; the window is neither shown nor
// hidden here.
void ClipboardHistoryWindowController::handleToggleWithTearoffData(const Notification& n) {
  m_placement.takeTearOff(n.userInfo);
}

// A choice from the status bar menu is only noted for the placement, and the setting is not
// written here. Without a text under "position" the notification is ignored.
void ClipboardHistoryWindowController::handleDockPositionChange(const Notification& n) {
  const QVariant value = n.userInfo.value(QStringLiteral("position"));
  if (value.typeId() != QMetaType::QString) return;
  const QString position = value.toString();
  if (n.userInfo.value(QStringLiteral("source")).toString() == QLatin1String("statusBarMenu")) {
    m_placement.noteStatusBarMenuChoice(position, n.userInfo);
    return;
  }
  // From any other menu: store the position; the settings observer shows the window at its new
  // place. (Closing it and toggling 0.1 s later, as well, would hide it again.)
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsync(this, [weak, position] {
    if (weak) Settings::copyHistoryDockPosition.set(position, weak->settings());
  });
}

// Does nothing while the panel is closed and leaves the old value in place. Collapsing sets that
// value to 0, so callers test it for being above 0 before they subtract it.
void ClipboardHistoryWindowController::computeDetailPanelExtraSize() {
  if (!m_isDetailPanelExpanded) return;
  UserDefaults& s = settings();
  m_detailPanelExtraSize = DockGeometry::computeDetailPanelExtraSize(
      storedPosition(s), m_detailPanelExtraSize, storedPanelSize(Settings::detailPanelWidth, s),
      storedPanelSize(Settings::detailPanelHeight, s));
}

void ClipboardHistoryWindowController::handleDetailPanelToggled(const Notification& n) {
  if (!m_window) return;
  // A missing value, or one that is not a bool, reads as "collapsed"; a panel size that is not a
  // number reads as 300.
  const QVariant expandedValue = n.userInfo.value(QStringLiteral("expanded"));
  const bool expanded = expandedValue.typeId() == QMetaType::Bool && expandedValue.toBool();
  const QVariant sizeValue = n.userInfo.value(QStringLiteral("panelSize"));
  double size = sizeValue.typeId() == QMetaType::Double || sizeValue.typeId() == QMetaType::Int ||
                        sizeValue.typeId() == QMetaType::LongLong
                    ? sizeValue.toDouble()
                    : 300.0;
  const QString position = storedPosition(settings());
  // At the top or bottom edge the panel does not change the window's width, so nothing is done,
  // and the expanded flag stays as it was.
  if (isHorizontalEdge(position)) return;
  const std::optional<Screen> screen = screenOfWindow();
  if (expanded) {
    // Leaves at least 136 of the screen's width beside the panel: 1280 allows 1144, so a panel of
    // 1500 is cut to 1144 and stored that way. The inner minimum of 200 also keeps the upper bound
    // from falling below the lower one, which std::clamp does not permit.
    const double largest = screen ? std::max(screen->visibleFrame.width() - 136, 200.0) : 1200.0;
    const double clamped = std::clamp(size, 200.0, largest);
    if (std::abs(clamped - size) > 0.5) {
      Settings::detailPanelWidth.set(clamped, settings());
      size = clamped;
    }
  }
  // Makes the delayed steps of earlier toggles void. Without it, a quick open and close would let
  // the older timer end the programmatic resize of the newer one.
  const int generation = ++m_detailPanelToggleGeneration;
  const bool before = m_isDetailPanelExpanded;
  // Set before the limits are updated, since sizeLimitsForDock reads it.
  m_isDetailPanelExpanded = expanded;
  updateWindowSizeLimits();
  QPointer<ClipboardHistoryWindowController> weak(this);
  if (expanded && !before) {
    // The window grows by the panel and 4 more: 350 wide with a panel of 300 becomes 654. At the
    // right edge the left side moves by the same 304, so the docked side stays put.
    const double grow = size + 4;
    // Kept so that collapsing can go back to exactly this frame instead of working it out.
    m_preDetailPanelFrame = frame();
    m_detailPanelExtraSize = size;
    QRectF f = frame();
    f.setWidth(f.width() + grow);
    if (position == kRight) f.moveLeft(f.left() - grow);
    if (screen) {
      const QRectF& v = screen->visibleFrame;
      // The width is capped first, as the left side is worked out from it. On a screen from 0 to
      // 1280, a frame at 1000 that is 654 wide moves to 626 and ends at the screen's right side.
      f.setWidth(std::min(f.width(), v.width()));
      f.moveLeft(std::max(v.left(), std::min(v.right() - f.width(), f.left())));
    }
    m_isProgrammaticResize = true;
    setFrame(f);
    Dispatch::mainAsyncAfter(350, this, [weak, generation] {
      if (!weak || weak->m_detailPanelToggleGeneration != generation) return;
      weak->m_isProgrammaticResize = false;
      if (weak->m_content) weak->m_content->setFocus();
    });
  } else if (!expanded && before) {
    const double stored = storedPanelSize(Settings::detailPanelWidth, settings());
    m_detailPanelExtraSize = 0;
    QRectF target;
    if (m_preDetailPanelFrame) {
      target = *m_preDetailPanelFrame;
    } else {
      target = frame();
      // Used when no earlier frame is known. The larger of the stored and the reported panel size,
      // plus 4, is taken off: 654 wide with sizes 300 and 280 gives 350. The result is at least
      // 132 wide, and at the right edge the left side moves so that the docked side stays.
      const double narrowed = std::max(stored, size) + 4;
      const double width = std::max(target.width() - narrowed, 132.0);
      if (position == kRight) target.moveLeft(target.left() + (target.width() - width));
      target.setWidth(width);
    }
    m_preDetailPanelFrame.reset();
    m_isProgrammaticResize = true;
    setFrame(target);
    const bool floating = position == kFloating;
    if (floating) WindowPositionManager::shared().saveFloatingWindowFrame(target);
    // The window system may put the old width back after the change, so the target is checked
    // three times. The check at 350 ms also ends the programmatic resize and returns the focus;
    // the one at 600 ms saves a floating frame if it had to be corrected. A newer toggle stops
    // them.
    const auto recheck = [weak, generation, target](bool last, bool save) {
      if (!weak || weak->m_detailPanelToggleGeneration != generation) return;
      if (std::abs(weak->frame().width() - target.width()) > 1) {
        weak->setFrame(target);
        if (save) WindowPositionManager::shared().saveFloatingWindowFrame(target);
      }
      if (last) {
        weak->m_isProgrammaticResize = false;
        if (weak->m_content) weak->m_content->setFocus();
      }
    };
    Dispatch::mainAsyncAfter(100, this, [recheck] { recheck(false, false); });
    Dispatch::mainAsyncAfter(350, this, [recheck] { recheck(true, false); });
    Dispatch::mainAsyncAfter(600, this, [recheck, floating] { recheck(false, floating); });
  }
}

// Takes the new state from the notification and not from the settings. Covering the panels
// outranks always-on-top; without either, a floating window still floats, but no longer on all
// desktops.
void ClipboardHistoryWindowController::handleUpdateWindowLevel(const Notification& n) {
  const QVariant flag = n.userInfo.value(QStringLiteral("windowAlwaysOnTop"));
  if (flag.typeId() != QMetaType::Bool || !m_window) return;
  const bool onTop = flag.toBool();
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsync(this, [weak, onTop] {
    if (!weak || !weak->m_window) return;
    const QString position = storedPosition(weak->settings());
    const bool cover = Settings::allowCoverPanels.get(weak->settings());
    if (usesCoverDockLevel(position, cover)) {
      weak->applyLevel({Level::coverDock, true});
    } else if (onTop) {
      weak->applyLevel({Level::floating, true});
      // While Quick Paste is open the window may come to the front but must not take the keyboard
      // from it.
      if (weak->quickPasteActive())
        weak->m_window->raise();
      else if (!weak->m_suppressFocusForQuickPaste)
        weak->makeKeyAndOrderFront();
    } else {
      weak->applyLevel({position == kFloating ? Level::floating : Level::normal, false});
    }
  });
}

// The rule is remembered even when it cannot be sent. A hidden window gets its level after the
// next show, when showWindow places it; this is why the placement there has to follow show().
void ClipboardHistoryWindowController::applyLevel(const LevelRule& rule) {
  m_level = rule;
  if (!m_window || !m_window->isVisible() || !m_services.windowSystem) return;
  m_services.windowSystem->setWindowLevel(WindowSystem::WindowId(m_window->winId()),
                                          toWindowLevel(rule.level), rule.allDesktops);
}

// ---- dock positions and frames -----------------------------------------------------------------

void ClipboardHistoryWindowController::applyDockPosition(bool force) {
  if (!m_window) return;
  // While a snippet sheet is open, only forced placements go through.
  // snippetSheetVisibilityChanged makes up for the skipped ones with a forced one when the sheet
  // closes.
  if (m_isTemporarilyFrozenForPopup && !force) return;
  // A move that has not come to rest yet is kept before the window is placed anew.
  flushPendingMoveSave();
  UserDefaults& s = settings();
  QString position = storedPosition(s);
  const std::optional<Screen> target = m_placement.targetScreen();
  if (!target) return;
  const qint64 now = Clock::shared().monotonicMs();
  // Holds back a second unforced placement: one that comes 120 ms after the last is dropped, one
  // after 250 ms runs. A negative time means that there has been no placement yet.
  if (!force && m_isUpdatingPosition && m_lastPlacementMs >= 0 &&
      now - m_lastPlacementMs < kRepositionGuardMs)
    return;
  m_isUpdatingPosition = true;
  m_lastPlacementMs = now;
  const HistoryWindowPlacement::Placement placement = m_placement.place(
      position, *target, s, m_services.statusBarFrame, m_detailPanelExtraSize);
  QRectF f = placement.frame;
  const bool borderless = placement.borderless;
  // The placement may come up with a size from another layout or screen; it is brought into the
  // range of the present position before it is used.
  const QSizeF clamped = clampSize(f.size(), sizeLimitsForDock(position, storedCardLayout(s)));
  f.setSize(clamped);

  // Comes before the frame, because Qt cuts a geometry to the widget's present minimum and
  // maximum, and the old ones may not fit the new position.
  applySizeLimits();
  recreateWindow(borderless, f);
  // Covers the move reports that follow the frame, which would otherwise be saved as a place the
  // user chose.
  m_isProgrammaticMove = true;
  setFrame(f);
  clearProgrammaticMoveLater();
  applyLevel(levelRule(position, Settings::allowCoverPanels.get(s),
                       Settings::dockedWindowAlwaysOnTop.get(s)));
  // Undoes the strict minimum again; the limits above were needed only while the frame was being
  // set.
  applyPlacementLimits(position);
  setupDockModeContextMenu();
  updateAutoHideMonitor();
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsync(this, [weak] {
    if (weak) weak->applyWindowTransparency();
  });
  Dispatch::mainAsyncAfter(kRepositionGuardMs, this, [weak] {
    if (weak) weak->m_isUpdatingPosition = false;
  });
}

void ClipboardHistoryWindowController::applyPlacementLimits(const QString& position) {
  if (!m_window) return;
  // Brings back the layout's maximum, which a resize may have narrowed. Its minimum is replaced
  // right below by a looser one.
  applySizeLimits();
  // The placement may set any frame; what the user does to it is held to the resize rule (its
  // range while a resize runs, and every size the window manager gives afterwards).
  if (isVerticalEdge(position))
    m_window->setMinimumSize(1, 100);
  else if (isHorizontalEdge(position))
    m_window->setMinimumSize(1, 1);
  else
    m_window->setMinimumSize(200, 100);
}

// Waits for two rounds of the event loop, so that move events queued by the frame change are
// delivered while the flag is still set.
void ClipboardHistoryWindowController::clearProgrammaticMoveLater() {
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsync(this, [weak] {
    if (!weak) return;
    Dispatch::mainAsync(weak, [weak] {
      if (weak) weak->m_isProgrammaticMove = false;
    });
  });
}

QMenu* ClipboardHistoryWindowController::dockModeContextMenu() const { return m_contextMenu.get(); }

// Built anew with each placement and owned by m_contextMenu. eventFilter opens it for a
// context-menu event or a right press on the window's border.
void ClipboardHistoryWindowController::setupDockModeContextMenu() {
  if (!m_window) return;
  auto menu = std::make_unique<QMenu>();
  QMenu* positions = menu->addMenu(tr("Window Position"));
  const auto item = [this, positions](const QString& title, const QString& position) {
    QAction* action = positions->addAction(title);
    connect(action, &QAction::triggered, this, [this, position] { setDockModeFromMenu(position); });
  };
  item(tr("Under Status Bar"), kFloating);
  item(tr("Floating"), kFloating);
  positions->addSeparator();
  item(tr("Dock Left"), kLeft);
  item(tr("Dock Right"), kRight);
  item(tr("Dock Top"), kTop);
  item(tr("Dock Bottom"), kBottom);
  menu->addSeparator();
  QAction* minimize = menu->addAction(tr("Minimize"));
  minimize->setShortcut(QKeySequence(QStringLiteral("Ctrl+M")));
  QPointer<QWidget> window = m_window.get();
  connect(minimize, &QAction::triggered, this, [window] {
    if (window) window->showMinimized();
  });
  QAction* close = menu->addAction(tr("Close"));
  close->setShortcut(QKeySequence(QStringLiteral("Ctrl+W")));
  connect(close, &QAction::triggered, this, [window] {
    if (window) window->close();
  });
  // The menu being replaced may be the one whose entry asked for this placement, still inside
  // its signal: it goes once the event loop is back.
  if (m_contextMenu) m_contextMenu.release()->deleteLater();
  m_contextMenu = std::move(menu);
}

// The setting has to be written first, because applyDockPosition reads the position from there.
// m_dockPosition is not changed here: the settings observer later finds that it differs and runs
// showWindow.
void ClipboardHistoryWindowController::setDockModeFromMenu(const QString& position) {
  Settings::copyHistoryDockPosition.set(position, settings());
  applyDockPosition(true);
}

// ---- showing and focusing ----------------------------------------------------------------------

void ClipboardHistoryWindowController::activateApplication() {
  if (!m_window) return;
  m_window->activateWindow();
  // Qt's request alone may not bring the window forward, so the window system service is asked
  // too. It needs a window that is on the screen.
  if (m_services.windowSystem && m_window->isVisible())
    m_services.windowSystem->activateWindow(WindowSystem::WindowId(m_window->winId()));
}

// Shows and activates without placing or animating, for a window that already has its place. It
// checks the lock itself, so a delayed call cannot bring a locked history back.
void ClipboardHistoryWindowController::makeKeyAndOrderFront() {
  if (!m_window || !HistoryGate::shared().isOpen()) return;
  m_window->show();
  m_window->raise();
  activateApplication();
}

// The one full way to show the window: stop the edge monitoring, map the window at opacity 0,
// announce it, place it, set level and focus, arm auto-hide, and only then animate. The placement
// comes after show() because the level can be sent only to a visible window, and the zero opacity
// hides the jumps in between.
void ClipboardHistoryWindowController::showWindow() {
  // Every way to the window (the tray, the hotkeys, a new dock position or view mode, the hot
  // edges) comes here: while the history is locked the password comes first.
  if (!HistoryGate::shared().isOpen()) {
    DebugLog::debug(LogType::window, "[ShowWindow] history locked - asking for the password");
    QPointer<ClipboardHistoryWindowController> weak(this);
    HistoryGate::shared().whenOpen(this, [weak] {
      if (weak) weak->showWindow();
    });
    return;
  }
  UserDefaults& s = settings();
  m_dockPosition = storedPosition(s);
  const QString p = m_dockPosition.toLower();
  const bool floatingLike = p == kFloating || p == kPopover;
  DebugLog::debug(LogType::window, [&] {
    return QStringLiteral("[ShowWindow] begin dock=") + p + QStringLiteral(" windowExists=") +
           yesNo(m_window != nullptr) + QStringLiteral(" visibleBefore=") + yesNo(isWindowVisible()) +
           QStringLiteral(" openedOnCopy=") + yesNo(m_wasOpenedOnCopy) +
           QStringLiteral(" quickPasteActive=") + yesNo(quickPasteActive()) +
           QStringLiteral(" suppressFocusForQuickPaste=") + yesNo(m_suppressFocusForQuickPaste);
  });
  loadDetailPanelState(p);
  const EdgeHooks& edges = m_services.edges;
  // The hot edges rest while the window is shown, and afterHide arms them again. Where a corner
  // may close the window, the corners alone come back after 1.1 s, so the pointer that has just
  // opened the window does not close it at once.
  if (edges.stopHotEdgeMonitoring) edges.stopHotEdgeMonitoring();
  if (edges.stopHotCornerMonitoring) edges.stopHotCornerMonitoring();
  if (Settings::enableHotCornerClose.get(s)) {
    QPointer<ClipboardHistoryWindowController> weak(this);
    Dispatch::mainAsyncAfter(1100, this, [weak] {
      if (weak && weak->m_services.edges.setupHotCorners)
        weak->m_services.edges.setupHotCorners(QStringLiteral("showWindow-forClose"), true);
    });
  }
  if (!Settings::enableHotEdgeIndicator.get(s) && edges.removeHotEdgeIndicator)
    edges.removeHotEdgeIndicator();
  if (!m_window) {
    DebugLog::debug(LogType::window,
                    "[ShowWindow] aborting because window is missing before ordering/positioning");
    return;
  }
  // Ends a hide that is still running; left alone, its finished handler would hide the window
  // again right after this showing.
  stopAnimations();
  m_isFadingOut = false;
  m_isAnimatingHide = false;
  m_isAnimatingShow = true;
  // The window is mapped and moved unseen. animateWindowAppearance brings it to its target
  // opacity, so a new way out of this method after this line must not skip that call.
  m_window->setWindowOpacity(0);
  // isWindowVisible counts a minimized window as hidden, so a toggle leads here, and show() alone
  // would leave it minimized.
  if (m_window->isMinimized())
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
  // Mapped while Quick Paste has the keyboard, the window must not take it (the window manager
  // would give a new window the focus).
  m_window->setAttribute(Qt::WA_ShowWithoutActivating,
                         quickPasteActive() || m_suppressFocusForQuickPaste);
  // Asked for only when the window is not yet on the screen; showing it again after a changed
  // setting does not choose the screen anew.
  if (!m_window->isVisible()) m_placement.openOnPointerScreen();
  m_window->show();
  NotificationCenter::defaultCenter().post(
      kVisibilityNotification, nullptr,
      {{QStringLiteral("visible"), true}, {QStringLiteral("openedViaHotEdge"), m_wasOpenedViaHotEdge}});
  emit visibilityChanged(true);
  m_isFadingOut = false;
  applyDockPosition(true);
  // The window opens with the panel already out, so no frame from before the panel exists. One is
  // worked out for a later collapse: 650 wide with a panel of 300 gives 350.
  if (m_isDetailPanelExpanded && !m_preDetailPanelFrame && m_detailPanelExtraSize > 0) {
    QRectF f = frame();
    f.setWidth(f.width() - m_detailPanelExtraSize);
    m_preDetailPanelFrame = f;
  }
  if (edges.positionHotEdgeIndicator) edges.positionHotEdgeIndicator();
  // A window opened by a copy appears without taking the keyboard, so typing in another
  // application is not interrupted. It is still raised below.
  const bool mayTakeKeyboard =
      !quickPasteActive() && !m_suppressFocusForQuickPaste && !m_wasOpenedOnCopy;
  if (mayTakeKeyboard) {
    DebugLog::debug(LogType::window,
                    "[ShowWindow] activated app before ordering for keyboard focus");
  } else {
    DebugLog::debug(LogType::window, [&] {
      return QStringLiteral("[ShowWindow] skipped app activation quickPasteActive=") +
             yesNo(quickPasteActive()) + QStringLiteral(" suppressFocusForQuickPaste=") +
             yesNo(m_suppressFocusForQuickPaste) + QStringLiteral(" wasOpenedOnCopy=") +
             yesNo(m_wasOpenedOnCopy);
    });
  }
  if (!quickPasteActive() && !m_suppressFocusForQuickPaste) {
    m_window->raise();
    if (!m_wasOpenedOnCopy) {
      activateApplication();
      if (m_content) m_content->setFocus();
    }
  }
  if (floatingLike) {
    // A floating window gets the floating level first, so it comes up above the others, and 150 ms
    // later the level that the settings ask for. The state is checked again then, since the window
    // may have been hidden or Quick Paste opened in between.
    applyLevel({Level::floating, m_level.allDesktops});
    m_window->raise();
    QPointer<ClipboardHistoryWindowController> weak(this);
    Dispatch::mainAsyncAfter(150, this, [weak] {
      if (!weak || !weak->isWindowVisible()) return;
      UserDefaults& later = weak->settings();
      const LevelRule rule = levelRule(storedPosition(later), Settings::allowCoverPanels.get(later),
                                       Settings::dockedWindowAlwaysOnTop.get(later));
      weak->applyLevel(rule);
      if (rule.level == Level::coverDock) weak->m_window->raise();
      if (!weak->quickPasteActive() && !weak->m_suppressFocusForQuickPaste &&
          !weak->m_wasOpenedOnCopy)
        weak->makeKeyAndOrderFront();
      DebugLog::debug(LogType::window, [&] {
        return QStringLiteral("[ShowWindow] floating level adjust level=") + levelText(rule) +
               QStringLiteral(" allDesktops=") + yesNo(rule.allDesktops) + QStringLiteral(" key=") +
               yesNo(weak->m_window->isActiveWindow());
      });
      Dispatch::mainAsyncAfter(50, weak, [weak] {
        if (weak && weak->isWindowVisible()) weak->updateAutoHideBehavior();
      });
    });
  }
  // A window that ended up outside the visible area goes back to the middle of its screen.
  if (const std::optional<Screen> screen = screenOfWindow()) {
    const QRectF current = frame();
    // Touching the visible area is enough to be left alone; only a window wholly outside it is
    // moved to the centre.
    if (!current.intersects(screen->visibleFrame)) {
      DebugLog::debug(LogType::window, [&] {
        return QStringLiteral("[ShowWindow] window was off-screen; repositioning from ") +
               rectText(current) + QStringLiteral(" into ") + rectText(screen->visibleFrame);
      });
      const QPointF centre = screen->visibleFrame.center();
      setFrame(QRectF(centre.x() - current.width() / 2, centre.y() - current.height() / 2,
                      current.width(), current.height()));
      if (!quickPasteActive()) makeKeyAndOrderFront();
    }
  }
  if (m_dockPosition == kTop && mayTakeKeyboard) activateApplication();
  updateAutoHideMonitor();
  updateAutoHideBehavior();
  // Comes last, because a slide ends at the frame the window has by now.
  animateWindowAppearance();
  DebugLog::debug(LogType::window, [&] {
    return QStringLiteral("[ShowWindow] completed visible=") + yesNo(isWindowVisible()) +
           QStringLiteral(" key=") + yesNo(m_window->isActiveWindow()) +
           QStringLiteral(" alpha=") + QString::number(m_window->windowOpacity(), 'f', 2) +
           QStringLiteral(" level=") + levelText(m_level) + QStringLiteral(" frame=") +
           rectText(frame());
  });
}

// The flag is cleared even when the window is hidden. Otherwise the next showWindow would still
// hold back the keyboard for a Quick Paste that has long been closed.
void ClipboardHistoryWindowController::activateWindowForKeyboard() {
  m_suppressFocusForQuickPaste = false;
  if (!isWindowVisible() || quickPasteActive()) return;
  makeKeyAndOrderFront();
  if (m_content) m_content->setFocus();
}

// ---- auto-hide and auto-dismiss ----------------------------------------------------------------

void ClipboardHistoryWindowController::updateAutoHideMonitor() {
  // Depends on the setting, the position and the visibility, so it has to be worked out again when
  // any of them changes. windowWillClose resets the monitor by itself.
  const bool wanted =
      Settings::dockedWindowAutoHide.get(settings()) &&
      (isEdge(m_dockPosition) || m_dockPosition == kPopover || m_dockPosition == kFloating) &&
      isWindowVisible();
  if (m_autoHideMonitorIsActive == wanted) return;
  m_clickMonitor.reset();
  m_autoHideMonitorIsActive = false;
  if (wanted) {
    if (m_services.makeClickMonitor) {
      QPointer<ClipboardHistoryWindowController> weak(this);
      m_clickMonitor = m_services.makeClickMonitor([weak](const OutsideClick& click) {
        if (weak) weak->handleGlobalMouseDown(click);
      });
    }
    // Also set when no click monitor can be made. windowDidResignKey relies on this and then
    // treats the loss of the keyboard as an outside click.
    m_autoHideMonitorIsActive = true;
  }
  setupAutoHideTrackingArea();
}

// Decides whether a press counts as outside. Presses on menus and on the program's own windows do
// not. A window opened by a copy is left to its dismiss timer, and one opened through a hot edge
// is left alone if the setting closes such windows by itself. A press with no known window counts
// as outside.
void ClipboardHistoryWindowController::handleGlobalMouseDown(const OutsideClick& click) {
  if (!isWindowVisible()) return;
  if (sharePickerOrTranslationActive()) return;
  if (click.hasWindow && click.isMenuOrPopup) return;
  if (m_wasOpenedViaHotEdge && Settings::autoCloseHotEdgeWindow.get(settings())) return;
  if (m_wasOpenedOnCopy) return;
  if (click.hasWindow && click.isOwnWindow) return;
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsync(this, [weak] {
    if (weak) weak->scheduleAutoHide();
  });
}

void ClipboardHistoryWindowController::scheduleAutoHide() {
  // An open menu holds the window: hiding it would take away what the menu belongs to.
  if (m_contextMenuTrackingCount >= 1) return;
  m_autoHideTimerActive = false;
  // Replaces a hide that is still waiting, so the delay counts from the last outside press. The
  // setting is in seconds: 0.5 waits 500 ms, and 0 or less hides at once.
  const int generation = ++m_autoHideTimerGeneration;
  const double delay = Settings::dockedWindowAutoHideDelay.getUnchecked(settings());
  if (delay <= 0) {
    if (isWindowVisible()) animatedHide();
    return;
  }
  m_autoHideTimerActive = true;
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsyncAfter(int(delay * 1000), this, [weak, generation] {
    if (!weak || weak->m_autoHideTimerGeneration != generation || !weak->m_autoHideTimerActive)
      return;
    weak->m_autoHideTimerActive = false;
    if (weak->isWindowVisible()) weak->animatedHide();
  });
}

void ClipboardHistoryWindowController::setupAutoHideTrackingArea() {
  if (!m_window || !m_content) return;
  // Enter events of the window stand for the tracking area; it only has to exist.
  m_autoHideTrackingArea = true;
}

// Reaching the window with the pointer cancels a waiting hide. The dismiss timer is stopped too,
// unless it was started only a moment ago.
void ClipboardHistoryWindowController::pointerEntered() {
  if (!m_autoHideTrackingArea) return;
  m_autoHideTimerActive = false;
  ++m_autoHideTimerGeneration;
  if (m_autoDismissTimerActive) pauseAutoDismissTimer(true);
}

void ClipboardHistoryWindowController::startAutoDismissTimer() {
  // The old timer is made void before the settings are looked at, so it also ends when dismissal
  // has been switched off meanwhile.
  m_autoDismissTimerActive = false;
  ++m_autoDismissTimerGeneration;
  UserDefaults& s = settings();
  if (!Settings::enableHistoryWindowAutoDismiss.get(s)) return;
  // A pinned window stays. It takes both settings: always-on-top alone does not stop the timer.
  if (Settings::dockedWindowAlwaysOnTop.get(s) && Settings::unifiedPinButton.get(s)) return;
  double delay = Settings::historyWindowAutoDismissDelay.getUnchecked(s);
  // A delay of 0 or less stands for 3 s and not for "at once", which would close the window as it
  // opens.
  if (delay <= 0) delay = 3.0;
  m_autoDismissTimerStartMs = Clock::shared().monotonicMs();
  m_autoDismissTimerActive = true;
  const int generation = m_autoDismissTimerGeneration;
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsyncAfter(int(delay * 1000), this, [weak, generation] {
    if (!weak || weak->m_autoDismissTimerGeneration != generation || !weak->m_autoDismissTimerActive)
      return;
    weak->m_autoDismissTimerStartMs.reset();
    weak->autoDismissTimerFired();
  });
}

// Stops the timer for good; nothing resumes it from where it was. Without the grace period it
// stops at any time. The raised generation makes the call already queued do nothing.
void ClipboardHistoryWindowController::pauseAutoDismissTimer(bool respectingGracePeriod) {
  if (respectingGracePeriod && m_autoDismissTimerStartMs &&
      Clock::shared().monotonicMs() - *m_autoDismissTimerStartMs < kAutoDismissGraceMs)
    return;
  m_autoDismissTimerActive = false;
  ++m_autoDismissTimerGeneration;
  m_autoDismissTimerStartMs.reset();
}

// Closes only a window that is still marked as opened by a copy. Once resetAutoDismiss has cleared
// the mark, the window counts as opened by the user.
void ClipboardHistoryWindowController::autoDismissTimerFired() {
  if (!isWindowVisible() || !m_wasOpenedOnCopy) return;
  m_wasOpenedOnCopy = false;
  m_autoDismissTimerActive = false;
  m_autoDismissTimerStartMs.reset();
  animatedHide();
}

// Turns a window opened by a copy into an ordinary one: it may take the keyboard again, outside
// clicks count, and the waiting dismissal is void.
void ClipboardHistoryWindowController::resetAutoDismiss() {
  m_wasOpenedOnCopy = false;
  m_autoDismissTimerActive = false;
  ++m_autoDismissTimerGeneration;
  m_autoDismissTimerStartMs.reset();
}

// ---- window events -----------------------------------------------------------------------------

bool ClipboardHistoryWindowController::eventFilter(QObject* watched, QEvent* event) {
  if (watched != m_window.get()) return false;
  switch (event->type()) {
    case QEvent::Move: windowDidMove(); break;
    case QEvent::Resize:
      windowDidResize();
      // Only a resize started from the border keeps the timer going; the program's own size
      // changes do not lead to windowDidEndLiveResize.
      if (m_liveResizing) m_liveResizeEnd->start();
      break;
    case QEvent::WindowActivate: windowDidBecomeKey(); break;
    case QEvent::WindowDeactivate:
      // Our own hiding deactivates the window too; only a shown window loses the keyboard.
      if (m_window->isVisible() && !m_isUpdatingPosition) windowDidResignKey();
      break;
    case QEvent::Close: windowWillClose(); break;
    case QEvent::Enter: pointerEntered(); break;
    case QEvent::ContextMenu:
      if (m_contextMenu) {
        m_contextMenu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
      }
      break;
    case QEvent::MouseButtonPress: {
      auto* press = static_cast<QMouseEvent*>(event);
      // A right press on the window's own border opens its menu (the window system may send
      // no context-menu event for it).
      if (press->button() == Qt::RightButton && m_contextMenu) {
        m_contextMenu->popup(press->globalPosition().toPoint());
        return true;
      }
      if (press->button() != Qt::LeftButton || !m_window->windowHandle()) break;
      const QPoint at = press->position().toPoint();
      // The part inside the border. In a window of 350 by 600 it runs from 5 to 344 and from 5 to
      // 594, so a press at (2, 597) gives the left and the bottom edge together, which resizes
      // from the corner.
      const QRect inner = m_window->rect().adjusted(kGripWidth, kGripWidth, -kGripWidth, -kGripWidth);
      Qt::Edges edges;
      if (at.x() < inner.left()) edges |= Qt::LeftEdge;
      if (at.x() > inner.right()) edges |= Qt::RightEdge;
      if (at.y() < inner.top()) edges |= Qt::TopEdge;
      if (at.y() > inner.bottom()) edges |= Qt::BottomEdge;
      // A docked window grows away from its edge only.
      if (m_dockPosition == kLeft) edges &= ~Qt::Edges(Qt::LeftEdge);
      if (m_dockPosition == kRight) edges &= ~Qt::Edges(Qt::RightEdge);
      if (m_dockPosition == kTop) edges &= ~Qt::Edges(Qt::TopEdge);
      if (m_dockPosition == kBottom) edges &= ~Qt::Edges(Qt::BottomEdge);
      // The upper border alone moves a window that is not docked. The two upper corners carry a
      // second edge and still resize.
      if (edges == Qt::TopEdge && !isEdge(m_dockPosition)) {
        m_window->windowHandle()->startSystemMove();
        return true;
      }
      if (edges) {
        // Has to run before the window system takes over: it sets the range the resize may use and
        // notes the frame it began with. The timer is started here too, so a press without any
        // drag still ends the resize after 300 ms.
        windowWillStartLiveResize();
        m_liveResizing = true;
        m_liveResizeEnd->start();
        m_window->windowHandle()->startSystemResize(edges);
        return true;
      }
      break;
    }
    default: break;
  }
  return false;
}

// The edge indicator follows each move, the program's own included. Saving is only for moves by
// the user, and only while floating, since a docked window's place follows from its edge.
void ClipboardHistoryWindowController::windowDidMove() {
  if (!m_window) return;
  const QString position = storedPosition(settings());
  if (isWindowVisible() && m_services.edges.positionHotEdgeIndicator)
    m_services.edges.positionHotEdgeIndicator();
  if (isProgrammaticFrame()) return;
  m_hasUserMovedWindow = true;
  if (position == kFloating && isWindowVisible()) scheduleMoveSave();
}

// Waits until the window has come to rest instead of writing with each move event. The pending
// flag lets flushPendingMoveSave store the frame early, which the destructor, a new placement and
// a hide do.
void ClipboardHistoryWindowController::scheduleMoveSave() {
  m_moveSavePending = true;
  const int generation = ++m_moveSaveGeneration;
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsyncAfter(kMoveSettleMs, this, [weak, generation] {
    if (weak && weak->m_moveSaveGeneration == generation) weak->flushPendingMoveSave();
  });
}

// The pending save has to go before the placement: applyDockPosition starts by flushing it, which
// would write the old frame back after the reset.
void ClipboardHistoryWindowController::resetPlacement() {
  // A move that has not come to rest is dropped, not saved over the reset.
  m_moveSavePending = false;
  ++m_moveSaveGeneration;
  m_hasUserMovedWindow = false;
  WindowPositionManager::shared().resetAllPositionData();
  applyDockPosition(true);
}

// Flag and generation are settled before the save, so the timer still waiting finds nothing to do
// and the frame is not written twice.
void ClipboardHistoryWindowController::flushPendingMoveSave() {
  if (!m_moveSavePending) return;
  m_moveSavePending = false;
  ++m_moveSaveGeneration;
  if (m_window) saveMovedFloatingFrame();
}

// The panel's size is brought up to date first, because it is taken off the width that is saved.
void ClipboardHistoryWindowController::saveMovedFloatingFrame() {
  computeDetailPanelExtraSize();
  QRectF f = frame();
  if (m_detailPanelExtraSize > 0) f.setWidth(f.width() - m_detailPanelExtraSize);
  WindowPositionManager::shared().saveFloatingWindowFrame(f);
}

// Answers which size the rule makes of a proposed one and changes nothing, so it can be asked with
// made-up sizes too. Without a known screen the input keeps its default visible area.
QSizeF ClipboardHistoryWindowController::windowWillResize(const QSizeF& proposed) const {
  UserDefaults& s = settings();
  ResizeInput input;
  input.position = storedPosition(s);
  input.positionStored = s.value(Settings::copyHistoryDockPosition.key()).isValid();
  input.cardLayout = storedCardLayout(s);
  input.detailPanelOpen = m_isDetailPanelExpanded && m_detailPanelExtraSize > 0;
  input.detailPanelExtraSize = m_detailPanelExtraSize;
  if (const std::optional<Screen> screen = screenOfWindow())
    input.visible = screen->visibleFrame;
  return DockGeometry::windowWillResize(proposed, input);
}

void ClipboardHistoryWindowController::applyResizeRuleLimits() {
  if (!m_window) return;
  // The rule clamps each side on its own: the smallest and the largest sizes it gives are the
  // range the window manager may offer.
  constexpr double kLarge = 100000;
  // The rule is asked with sizes far below and far above any real one; the answers are the ends of
  // the range.
  const QSizeF low = windowWillResize(QSizeF(0, 0));
  const QSizeF high = windowWillResize(QSizeF(kLarge, kLarge));
  const auto bound = [](double value) {
    // An answer that still reaches the huge size was not limited and becomes Qt's "no maximum".
    // Others are rounded up and are at least 1: 612.3 gives 613.
    return value >= kLarge ? QWIDGETSIZE_MAX : std::max(1, int(std::ceil(value)));
  };
  m_window->setMinimumSize(std::max(1, int(std::ceil(low.width()))),
                           std::max(1, int(std::ceil(low.height()))));
  m_window->setMaximumSize(bound(high.width()), bound(high.height()));
}

void ClipboardHistoryWindowController::keepUserResizeInRule() {
  if (!m_window) return;
  const QRectF f = frame();
  const QSizeF wanted = windowWillResize(f.size());
  // Differences below half a unit are left alone, as they come from rounding to whole pixels. A
  // correction raises a new Resize event, but its frame is the one just set, so windowDidResize
  // returns there and no loop arises.
  if (std::abs(wanted.width() - f.width()) < 0.5 && std::abs(wanted.height() - f.height()) < 0.5)
    return;
  // The docked edge stays; a floating window keeps its top left corner.
  const double top = f.y() + f.height();
  // At the right edge x takes up the change: a frame at 900 that is 380 wide, held to 350, moves
  // to 930 and still ends at 1280. With y counted upwards, keeping y fixes the lower edge, as
  // needed at the bottom; otherwise the upper edge is kept.
  const double x = m_dockPosition == kRight ? f.x() + f.width() - wanted.width() : f.x();
  const double y = m_dockPosition == kBottom ? f.y() : top - wanted.height();
  setFrame(QRectF(x, y, wanted.width(), wanted.height()));
}

// Notes the frame and the panel size at the press. windowDidResize and windowDidEndLiveResize
// compare with these to find out how much of the change belongs to the panel.
void ClipboardHistoryWindowController::windowWillStartLiveResize() {
  if (m_isProgrammaticResize) return;
  computeDetailPanelExtraSize();
  applyResizeRuleLimits();
  m_preResizeFrame = m_window ? std::optional<QRectF>(frame()) : std::nullopt;
  m_preResizeDetailSize = m_detailPanelExtraSize;
}

void ClipboardHistoryWindowController::windowDidResize() {
  if (!m_window || isProgrammaticFrame()) return;
  // Comes first, so the panel's share below is worked out from the corrected frame and not from
  // one that the rule refuses.
  keepUserResizeInRule();
  UserDefaults& s = settings();
  if (usesCoverDockLevel(m_dockPosition, Settings::allowCoverPanels.get(s)))
    applyLevel({Level::coverDock, true});
  if (isWindowVisible() && m_services.edges.positionHotEdgeIndicator)
    m_services.edges.positionHotEdgeIndicator();
  const QString position = storedPosition(s);
  if (m_isDetailPanelExpanded && m_preResizeDetailSize > 0 && m_preResizeFrame &&
      !isHorizontalEdge(position)) {
    // Measured against the frame at the press and not against the last event, so rounding does not
    // add up over a long drag. No value means the panel keeps its size. The top and bottom edges
    // are dealt with when the resize ends.
    if (const std::optional<double> panel =
            detailPanelShare(position, storedCardLayout(s), m_preResizeFrame->width(),
                             frame().width(), m_preResizeDetailSize)) {
      Settings::detailPanelWidth.set(*panel, s);
      m_detailPanelExtraSize = *panel;
    }
  }
}

void ClipboardHistoryWindowController::windowDidEndLiveResize() {
  m_liveResizing = false;
  if (!m_window) return;
  UserDefaults& s = settings();
  const QString position = storedPosition(s);
  // Done even if the resize turns out to be the program's, because the narrow range set at the
  // press must not stay in force.
  applyPlacementLimits(position);
  if (m_isProgrammaticResize) return;
  if (usesCoverDockLevel(position, Settings::allowCoverPanels.get(s)))
    applyLevel({Level::coverDock, true});
  const QRectF f = frame();
  if (m_isDetailPanelExpanded && m_preResizeDetailSize > 0 && m_preResizeFrame) {
    const bool horizontal = isHorizontalEdge(position);
    // At the top and bottom edges the panel shares the height, elsewhere the width; the result
    // goes to the setting for that direction.
    if (const std::optional<double> panel = detailPanelShare(
            position, storedCardLayout(s),
            horizontal ? m_preResizeFrame->height() : m_preResizeFrame->width(),
            horizontal ? f.height() : f.width(), m_preResizeDetailSize)) {
      (horizontal ? Settings::detailPanelHeight : Settings::detailPanelWidth).set(*panel, s);
      m_detailPanelExtraSize = *panel;
    }
    // The user has chosen a new size, so collapsing the panel must not jump back to the frame from
    // before it; the width is then worked out from the present one.
    m_preDetailPanelFrame.reset();
  }
  m_preResizeFrame.reset();
  m_preResizeDetailSize = 0;
  const std::optional<Screen> screen = screenOfWindow();
  // A docked window stores its sizes for that edge, with the panel's size and the screen passed
  // along. A floating one stores its whole frame, without the panel.
  if (isEdge(position)) {
    storeDockedSizes(s, position, f, m_detailPanelExtraSize,
                     screen ? std::optional<QRectF>(screen->visibleFrame) : std::nullopt);
  } else if (position == kFloating) {
    computeDetailPanelExtraSize();
    QRectF saved = f;
    if (m_detailPanelExtraSize > 0) saved.setWidth(saved.width() - m_detailPanelExtraSize);
    WindowPositionManager::shared().saveFloatingWindowFrame(saved);
  }
}

// Runs from the Close event, before Qt hides the widget. That is why the frame can still be saved
// here and why isVisible below still tells whether the window was shown.
void ClipboardHistoryWindowController::windowWillClose() {
  // The close saves the frame itself.
  m_moveSavePending = false;
  ++m_moveSaveGeneration;
  if (m_window) {
    computeDetailPanelExtraSize();
    if (storedPosition(settings()) == kFloating) {
      QRectF f = frame();
      if (m_detailPanelExtraSize > 0) f.setWidth(f.width() - m_detailPanelExtraSize);
      WindowPositionManager::shared().saveFloatingWindowFrame(f);
    }
  }
  m_clickMonitor.reset();
  m_autoHideMonitorIsActive = false;
  if (m_services.edges.updateHotEdgeIndicator) m_services.edges.updateHotEdgeIndicator(false);
  // A shown window closed (its menu's Close, Ctrl+W) is hidden like any other: the status icon
  // and the hot edges follow the same notice, once.
  if (m_window && m_window->isVisible() && !m_closeNoticePosted) {
    // Keeps a second Close event in the same round of the event loop from sending the notice
    // twice. The flag is cleared from the event loop, so the next showing can be closed normally.
    m_closeNoticePosted = true;
    NotificationCenter::defaultCenter().post(kVisibilityNotification, nullptr,
                                             {{QStringLiteral("visible"), false}});
    emit visibilityChanged(false);
    QTimer::singleShot(0, this, [this] { m_closeNoticePosted = false; });
  }
}

// Returns while a placement is under way. With always-on-top set, it leaves the observing flag off
// and touches nothing else; otherwise only a floating window with auto-hide observes the keyboard,
// and for the rest a fade that is running is taken back.
void ClipboardHistoryWindowController::updateAutoHideBehavior() {
  if (!m_window || m_isUpdatingPosition) return;
  m_observesKeyChanges = false;
  UserDefaults& s = settings();
  if (Settings::dockedWindowAlwaysOnTop.get(s)) return;
  if (m_dockPosition == kFloating && Settings::dockedWindowAutoHide.get(s)) {
    m_observesKeyChanges = true;
  } else if (m_isFadingOut) {
    cancelFadeOut();
  }
}

void ClipboardHistoryWindowController::windowDidResignKey() {
  if (!m_window) return;
  // Which window took the keyboard is known once the event loop has delivered the activation.
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsync(this, [weak] {
    if (!weak || !weak->isWindowVisible() || weak->m_window->isActiveWindow()) return;
    ClipboardHistoryWindowController& self = *weak;
    UserDefaults& s = self.settings();
    // Null when no window of this program is active, that is, when another application has the
    // keyboard.
    QWidget* key = QApplication::activeWindow();
    const bool otherWindowOfOurs = key && key != self.m_window.get() && key->isVisible();
    const bool modal = QApplication::activeModalWidget() != nullptr;
    // Without the pointer watcher, the keyboard going to another application stands for a
    // press outside the program.
    if (!self.m_services.makeClickMonitor && self.m_autoHideMonitorIsActive && !key) {
      // Under the pointer is where the press went: one of ours (the tray icon) is no outside
      // press.
      OutsideClick click;
      // Any window of the program under the pointer marks the press as its own, and
      // handleGlobalMouseDown then ignores it.
      click.hasWindow = click.isOwnWindow = QGuiApplication::topLevelAt(QCursor::pos()) != nullptr;
      self.handleGlobalMouseDown(click);
    }
    if (Settings::dockedWindowAlwaysOnTop.get(s)) return;
    if (self.m_dockPosition != kFloating || !Settings::dockedWindowAutoHide.get(s)) return;
    if (self.m_isFadingOut || self.m_isUpdatingPosition) return;
    // A dialog, the share picker, the translation or another visible window of the program took
    // the keyboard: the user is still working with the program, so the window stays.
    if (self.sharePickerOrTranslationActive() || modal || otherWindowOfOurs) return;
    // When the loss of the keyboard has just stood in for an outside click, that path hides the
    // window after its own delay. Hiding it here as well would ignore the delay.
    if (self.m_services.makeClickMonitor || !self.m_autoHideMonitorIsActive)
      self.hideFloatingWindowAnimated();
  });
}

// Getting the keyboard back takes back a running fade and a waiting auto-hide. The opacity is left
// alone while the show animation runs, since the window often becomes active in the middle of it.
void ClipboardHistoryWindowController::windowDidBecomeKey() {
  cancelFadeOut();
  m_autoHideTimerActive = false;
  ++m_autoHideTimerGeneration;
  if (!m_isAnimatingShow && m_window) {
    m_window->setWindowOpacity(targetOpacity());
    m_isFadingOut = false;
    if (usesCoverDockLevel(storedPosition(settings()), Settings::allowCoverPanels.get(settings())))
      applyLevel({Level::coverDock, true});
  }
  const EdgeHooks& edges = m_services.edges;
  if (edges.stopHotEdgeMonitoring) edges.stopHotEdgeMonitoring();
  if (edges.stopHotCornerMonitoring) edges.stopHotCornerMonitoring();
}

// Opening a menu also cancels a hide that is already waiting; scheduleAutoHide alone would only
// stop new ones.
void ClipboardHistoryWindowController::menuDidBeginTracking() {
  ++m_contextMenuTrackingCount;
  m_autoHideTimerActive = false;
  ++m_autoHideTimerGeneration;
}

void ClipboardHistoryWindowController::menuDidEndTracking() {
  // Never below 0: a menu that was open before the watcher was installed sends a Hide without a
  // counted Show, and a negative count would hide the next open menu from scheduleAutoHide.
  m_contextMenuTrackingCount = std::max(m_contextMenuTrackingCount - 1, 0);
}

// Only a real bool is accepted. An open sheet freezes the window's place, and closing it brings
// one forced placement that catches up on what was skipped.
void ClipboardHistoryWindowController::snippetSheetVisibilityChanged(const QVariant& visible) {
  if (visible.typeId() != QMetaType::Bool) return;
  m_isTemporarilyFrozenForPopup = visible.toBool();
  if (m_isTemporarilyFrozenForPopup) return;
  QPointer<ClipboardHistoryWindowController> weak(this);
  Dispatch::mainAsync(this, [weak] {
    if (weak) weak->applyDockPosition(true);
  });
}

// ---- show and hide animations ------------------------------------------------------------------

void ClipboardHistoryWindowController::stopAnimations() {
  // A slide out that is cut short no longer moves the window.
  if (m_isSlidingOut) m_isProgrammaticMove = m_isSlidingOut = false;
  if (m_animation) {
    // Disconnected before the stop, so the finished handler cannot run for an animation that was
    // cut short and hide the window. The flags for showing, hiding and fading are left to the
    // caller.
    m_animation->disconnect(this);
    m_animation->stop();
    m_animation->deleteLater();
  }
  m_animation = nullptr;
}

// The frame moved by its own width or height past its edge: at the right edge, x 930 with width
// 350 becomes 1280. With y counted upwards, the top adds the height. Any other position, floating
// included, slides down.
QRectF ClipboardHistoryWindowController::slidOffFrame(const QRectF& f, const QString& position) const {
  QRectF moved = f;
  if (position == kRight)
    moved.translate(f.width(), 0);
  else if (position == kLeft)
    moved.translate(-f.width(), 0);
  else if (position == kTop)
    moved.translate(0, f.height());
  else
    moved.translate(0, -f.height());
  return moved;
}

// The common end of both hides. A pending move is saved first; a slide has put the window back by
// then, so its real place is stored. The opacity returns to 1 while hidden, the notice goes out,
// and the hot edges are armed again with the given reason.
void ClipboardHistoryWindowController::afterHide(const QString& reason) {
  flushPendingMoveSave();
  m_wasOpenedViaHotEdge = false;
  m_placement.forgetEdgeTargets();
  const EdgeHooks& edges = m_services.edges;
  if (edges.stopHotEdgeExitMonitoring) edges.stopHotEdgeExitMonitoring();
  if (m_window) {
    m_window->hide();
    m_window->setWindowOpacity(1.0);
  }
  NotificationCenter::defaultCenter().post(kVisibilityNotification, nullptr,
                                           {{QStringLiteral("visible"), false}});
  emit visibilityChanged(false);
  if (edges.startHotEdgeMonitoring) edges.startHotEdgeMonitoring(reason);
  if (edges.setupHotCorners) edges.setupHotCorners(reason, false);
  if (edges.updateHotEdgeIndicator) edges.updateHotEdgeIndicator(false);
}

// The completion is run at once when there is nothing to animate: the window is hidden already, a
// hide is under way, or the style is "instant". Otherwise it runs after the animation and after
// afterHide.
void ClipboardHistoryWindowController::animatedHide(std::function<void()> completion) {
  const auto complete = [&completion] {
    if (completion) completion();
  };
  if (!isWindowVisible()) return complete();
  // A fade after the loss of the keyboard is already running. It is not started over; the window
  // is hidden right away.
  if (m_isFadingOut) {
    cancelFadeOut();
    m_isAnimatingHide = false;
    afterHide(QStringLiteral("animatedHide-forceComplete"));
    return complete();
  }
  if (m_isAnimatingHide) return complete();
  if (m_isAnimatingShow) {
    stopAnimations();
    m_isAnimatingShow = false;
  }
  const QString style = appearStyle(settings());
  // Holds its own copy of the completion, since it is called from the animation's handler long
  // after this method has returned.
  const auto finish = [this, completion](const QString& reason) {
    m_isAnimatingHide = false;
    m_autoHideTimerActive = false;
    afterHide(reason);
    if (completion) completion();
  };
  if (style == QLatin1String("instant")) return finish(QStringLiteral("animatedHide"));
  m_isAnimatingHide = true;
  // Has to come before the slide's flags are set, because stopAnimations clears them.
  stopAnimations();
  if (style == QLatin1String("slide")) {
    // The slide's moves are ours, not the user's: a floating window keeps its saved place.
    m_isProgrammaticMove = m_isSlidingOut = true;
    auto* animation = new QPropertyAnimation(m_window.get(), "geometry", this);
    animation->setStartValue(m_window->geometry());
    animation->setEndValue(
        ScreenGeometry::toQt(slidOffFrame(frame(), m_dockPosition), primaryHeight()).toAlignedRect());
    animation->setEasingCurve(QEasingCurve::InCubic);
    animation->setDuration(kHideDurationMs);
    m_animation = animation;
  } else {
    auto* animation = new QPropertyAnimation(m_window.get(), "windowOpacity", this);
    animation->setEndValue(0.0);
    animation->setEasingCurve(QEasingCurve::InCubic);
    animation->setDuration(kHideDurationMs);
    m_animation = animation;
  }
  // The place to go back to, read before the animation moves the window.
  const QRect restore = m_window->geometry();
  connect(m_animation, &QPropertyAnimation::finished, this, [this, finish, restore, style] {
    m_animation->deleteLater();
    m_animation = nullptr;
    if (style == QLatin1String("slide")) {
      // Hidden first and moved back second, so the jump is not seen. The place is also noted as
      // the last one set, so late reports of it are not taken for a move by the user.
      m_window->hide();
      m_lastSetGeometry = restore;
      m_window->setGeometry(restore);
      m_isSlidingOut = false;
      clearProgrammaticMoveLater();
    }
    finish(QStringLiteral("animatedHide"));
  });
  m_animation->start();
}

// The hide after a floating window lost the keyboard. It sets m_isFadingOut, where animatedHide
// sets m_isAnimatingHide, and a slide goes down. cancelFadeOut can take it back when the keyboard
// returns.
void ClipboardHistoryWindowController::hideFloatingWindowAnimated() {
  if (!m_window || m_dockPosition != kFloating) return;
  const QString style = appearStyle(settings());
  if (style == QLatin1String("instant")) return finishHide();
  m_isFadingOut = true;
  stopAnimations();
  QPropertyAnimation* animation;
  if (style == QLatin1String("slide")) {
    m_isProgrammaticMove = m_isSlidingOut = true;
    animation = new QPropertyAnimation(m_window.get(), "geometry", this);
    animation->setEndValue(
        ScreenGeometry::toQt(slidOffFrame(frame(), kBottom), primaryHeight()).toAlignedRect());
  } else {
    animation = new QPropertyAnimation(m_window.get(), "windowOpacity", this);
    animation->setEndValue(0.0);
  }
  animation->setEasingCurve(QEasingCurve::InOutCubic);
  animation->setDuration(kResignKeyHideDurationMs);
  m_animation = animation;
  const QRect restore = m_window->geometry();
  connect(animation, &QPropertyAnimation::finished, this, [this, restore, style] {
    m_animation->deleteLater();
    m_animation = nullptr;
    if (style == QLatin1String("slide") && !sharePickerOrTranslationActive()) {
      m_window->hide();
      m_lastSetGeometry = restore;
      m_window->setGeometry(restore);
    }
    if (style == QLatin1String("slide")) {
      m_isSlidingOut = false;
      clearProgrammaticMoveLater();
    }
    finishHide();
  });
  animation->start();
}

// The share picker or the translation may have opened while the fade ran. The window is then kept
// and made opaque again instead of being hidden under them.
void ClipboardHistoryWindowController::finishHide() {
  if (!m_window) return;
  if (sharePickerOrTranslationActive()) {
    m_isFadingOut = false;
    m_window->setWindowOpacity(1.0);
    return;
  }
  m_isFadingOut = false;
  afterHide(QStringLiteral("default"));
}

// Handles both kinds of hide, each by its own flag. It sets full opacity and not the user's
// transparency; windowDidBecomeKey applies that right afterwards.
void ClipboardHistoryWindowController::cancelFadeOut() {
  if (m_isFadingOut) {
    stopAnimations();
    if (m_window && m_window->windowOpacity() < 1.0) m_window->setWindowOpacity(1.0);
    m_isFadingOut = false;
  }
  if (m_isAnimatingHide) {
    stopAnimations();
    if (m_window) m_window->setWindowOpacity(1.0);
    m_isAnimatingHide = false;
  }
}

void ClipboardHistoryWindowController::resetAnimationState() {
  if (!m_window) return;
  // Comes before the flags are cleared: cancelFadeOut stops an animation only while its flag is
  // set.
  cancelFadeOut();
  m_autoHideTimerActive = false;
  ++m_autoHideTimerGeneration;
  m_isAnimatingHide = m_isFadingOut = m_isAnimatingShow = false;
  m_window->setWindowOpacity(1.0);
}

void ClipboardHistoryWindowController::animateWindowAppearance() {
  if (!m_window) return;
  const double target = targetOpacity();
  const QString style = appearStyle(settings());
  if (style == QLatin1String("instant")) {
    m_window->setWindowOpacity(target);
    m_isAnimatingShow = false;
    return;
  }
  m_window->setWindowOpacity(0);
  m_isAnimatingShow = true;
  QPointer<ClipboardHistoryWindowController> weak(this);
  // The start is put off a little. A hide that begins in the meantime clears m_isAnimatingShow,
  // and runShowStep then does nothing.
  Dispatch::mainAsyncAfter(kShowStartDelayMs, this, [weak, style, target] {
    if (weak) weak->runShowStep(style, target, kShowDurationMs);
  });
}

void ClipboardHistoryWindowController::runShowStep(const QString& style, double target,
                                                   int durationMs) {
  if (!m_window || !m_isAnimatingShow) return;
  stopAnimations();
  // Every move of the show is ours, the jump to the slide's start included.
  m_isProgrammaticMove = true;
  QPropertyAnimation* animation;
  if (style == QLatin1String("slide")) {
    // Read before the jump to the start, because it is where the slide has to end. Docked right at
    // x 930 with width 350, the window starts at 1280 and comes in to 930.
    const QRect final = m_window->geometry();
    const QRect start =
        ScreenGeometry::toQt(slidOffFrame(frame(), m_dockPosition.toLower()), primaryHeight())
            .toAlignedRect();
    m_window->setGeometry(start);
    // Made visible only after the jump; the other way round, the window would flash at its final
    // place before it slides in.
    m_window->setWindowOpacity(target);
    animation = new QPropertyAnimation(m_window.get(), "geometry", this);
    animation->setStartValue(start);
    animation->setEndValue(final);
  } else {
    m_window->setWindowOpacity(0);
    animation = new QPropertyAnimation(m_window.get(), "windowOpacity", this);
    animation->setEndValue(target);
  }
  animation->setEasingCurve(QEasingCurve::OutCubic);
  animation->setDuration(durationMs);
  m_animation = animation;
  m_isProgrammaticMove = true;
  connect(animation, &QPropertyAnimation::finished, this, [this] {
    m_animation->deleteLater();
    m_animation = nullptr;
    m_isAnimatingShow = false;
    // The flag stays on a little longer than the animation, so the last move reports still count
    // as the program's own.
    clearProgrammaticMoveLater();
  });
  animation->start();
}
