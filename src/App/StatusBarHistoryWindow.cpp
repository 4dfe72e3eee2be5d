#include "App/StatusBarHistoryWindow.h"

#include "App/ItemMenu.h"

#include <QListView>
#include <QPointer>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>

#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Platform/PointerWatcher.h"
#include "Ui/HistoryList/BlendedScrollbar.h"
#include "Ui/HistoryList/ClickPolicy.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/ItemDropDelegate.h"
#include "Ui/HistoryList/MinimalRowDelegate.h"
#include "Ui/Kit/ScrollActivity.h"
#include "Ui/StatusBar/ClipboardHistoryWindowController.h"

QWidget* StatusBarHistoryWindow::makeHistoryContent(ClipboardManager& manager, QWidget* parent) {
  auto* content = new QWidget(parent);
  content->setObjectName(QStringLiteral("ClipboardHistoryContent"));
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* view = new QListView(content);
  view->setAccessibleName(QStringLiteral("History items"));
  view->setSelectionMode(QAbstractItemView::SingleSelection);
  view->setUniformItemSizes(false);
  layout->addWidget(view);
  auto* model = new HistoryListModel(&manager, view);
  auto* delegate = new MinimalRowDelegate(view);
  view->setModel(model);
  view->setItemDelegate(delegate);
  QPointer<ClipboardManager> history(&manager);
  const auto copy = [history, model](const QModelIndex& index) {
    if (!history) return;
    if (ClipboardItemPtr item = model->itemAt(index.row())) history->copyItemToPasteboard(item);
  };
  auto* gestures = new RowGestureModifier(
      view, ListItemInteractionPolicy::read(UserDefaults::standard()),
      {copy, [view](const QModelIndex& index) { view->setCurrentIndex(index); }, copy});
  delegate->setGestures(gestures);
  // The click settings can change while the window lives (the settings page, a synced change).
  QObject::connect(&UserDefaults::standard(), &UserDefaults::valueChanged, gestures,
                   [gestures](const QString& key) {
                     if (key == QLatin1String("singleClickAction") ||
                         key == QLatin1String("doubleClickAction"))
                       gestures->setPolicy(ListItemInteractionPolicy::read(UserDefaults::standard()));
                   });
  new ItemDropDelegate(view, &manager, HistoryListModel::IdRole);
  ItemMenu::install(view, model, manager);
  auto* scrolling = new ScrollActivity(content);
  scrolling->watch(view);
  QObject::connect(scrolling, &ScrollActivity::scrollingChanged, content,
                   [delegate, gestures](bool moving) {
                     delegate->setScrolling(moving);
                     gestures->setShouldBuild(!moving);
                   });
  new BlendedScrollbar(content);
  content->setFocusProxy(view);
  return content;
}

namespace {

// The pointer watcher's client while auto-hide wants presses outside the program (the watcher
// leaves out presses in the program's own windows).
class PointerClickMonitor : public QObject, public OutsideClickMonitor {
 public:
  PointerClickMonitor(PointerWatcher& watcher, std::function<void(const OutsideClick&)> onPress)
      : m_watcher(&watcher) {
    connect(&watcher, &PointerWatcher::pressed, this,
            [onPress = std::move(onPress)](PointerWatcher::Button, QPointF) { onPress({}); });
    watcher.startWatching(this);
  }
  ~PointerClickMonitor() override {
    if (m_watcher) m_watcher->stopWatching(this);
  }

 private:
  QPointer<PointerWatcher> m_watcher;
};

}  // namespace

StatusBarHistoryWindow::StatusBarHistoryWindow(ClipboardManager& manager,
                                               WindowSystem* windowSystem,
                                               PointerWatcher* pointerWatcher) {
  ClipboardHistoryWindowController::Services services;
  QPointer<ClipboardManager> history(&manager);
  services.makeContent = [history](QWidget* parent) -> QWidget* {
    return history ? makeHistoryContent(*history, parent) : nullptr;
  };
  services.windowSystem = windowSystem;
  if (pointerWatcher) {
    QPointer<PointerWatcher> watcher(pointerWatcher);
    services.makeClickMonitor = [watcher](std::function<void(const OutsideClick&)> onPress)
        -> std::unique_ptr<OutsideClickMonitor> {
      if (!watcher) return nullptr;
      return std::make_unique<PointerClickMonitor>(*watcher, std::move(onPress));
    };
  }
  m_controller = std::make_unique<ClipboardHistoryWindowController>(std::move(services));
  if (QWidget* window = m_controller->window()) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), window);
    ClipboardHistoryWindowController* controller = m_controller.get();
    QObject::connect(escape, &QShortcut::activated, window,
                     [controller] { controller->animatedHide(); });
  }
}

StatusBarHistoryWindow::~StatusBarHistoryWindow() = default;

QWidget* StatusBarHistoryWindow::window() { return m_controller->window(); }
void StatusBarHistoryWindow::showWindow() { m_controller->showWindow(); }

void StatusBarHistoryWindow::showWindowOnScreen(
    const std::optional<ScreenProvider::Screen>& screen) {
  m_controller->resetTargetScreens(screen);
  m_controller->showWindow();
}
void StatusBarHistoryWindow::animatedHide() { m_controller->animatedHide(); }
bool StatusBarHistoryWindow::isAnimatingHide() const { return m_controller->isAnimatingHide(); }
void StatusBarHistoryWindow::resetAnimationState() { m_controller->resetAnimationState(); }
void StatusBarHistoryWindow::resetAutoDismiss() { m_controller->resetAutoDismiss(); }
void StatusBarHistoryWindow::startAutoDismissTimer() { m_controller->startAutoDismissTimer(); }
void StatusBarHistoryWindow::setupAutoHideTrackingArea() {
  m_controller->setupAutoHideTrackingArea();
}
bool StatusBarHistoryWindow::wasOpenedOnCopy() const { return m_controller->wasOpenedOnCopy(); }
void StatusBarHistoryWindow::setWasOpenedOnCopy(bool value) {
  m_controller->setWasOpenedOnCopy(value);
}
