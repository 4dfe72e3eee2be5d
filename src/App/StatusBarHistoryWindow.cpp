// SPDX-License-Identifier: GPL-3.0-or-later
#include "App/StatusBarHistoryWindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "App/ItemMenu.h"
#include "History/HistoryCopy.h"
#include "History/HistoryEditing.h"
#include "Ui/ContextMenu/PickerActivity.h"
#include "App/LanguageTools.h"
#include "Actions/ItemActionPrompts.h"
#include "Actions/ItemCommands.h"
#include "Actions/ItemCopyAction.h"
#include "Actions/PasteIntoPreviousApplication.h"
#include "Actions/RevealGate.h"
#include "Actions/SnippetCreator.h"
#include "Actions/SnippetLibrary.h"
#include "Capture/AppTrackingService.h"
#include "History/ClipboardManager.h"
#include "Media/TextToSpeechManager.h"
#include "Platform/FileManager.h"
#include "Platform/PointerWatcher.h"
#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "LinkPreview/LinkPreviewRepair.h"
#include "Ui/Language/ItemTranslationPresenter.h"
#include "Ui/Kit/KeyRouter.h"
#include "Vault/VaultManager.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/DetachedCardView.h"
#include "Ui/QuickPaste/QuickPasteWindowController.h"
#include "Ui/StatusBar/ClipboardHistoryWindowController.h"

// The item commands of the root view over the program's actions, made at first use (the
// prompts and the reveal gate are installed after the window's owner is made).
class StatusBarHistoryWindow::ItemActions {
 public:
  ItemActions(ClipboardManager& manager, WindowSystem* windowSystem, PasteServices paste)
      : m_manager(&manager), m_windowSystem(windowSystem), m_paste(paste) {}

  // Copies (and pastes when the click settings say so) through the copy action; only copies
  // when the program cannot send keys.
  void copy(const ClipboardItemPtr& item) {
    if (ItemCopyAction* action = copyAction())
      action->copyItemToPasteboard(item);
    else if (m_manager)
      m_manager->copyBack().copyItemToPasteboard(item);
  }
  void paste(const ClipboardItemPtr& item) {
    if (ItemCopyAction* action = copyAction())
      action->pasteItem(item);
    else if (m_manager)
      m_manager->copyBack().copyItemToPasteboard(item);
  }
  // Makes the paste road now where it can be made, so that pastes asked for by other views
  // (the tray, the cards) are answered before the first copy from the list.
  void prepare() { copyAction(); }
  // The copy action whose flash the lists show (null while the program cannot paste).
  ItemCopyAction* copyFeedback() { return copyAction(); }
  const PasteServices& services() const { return m_paste; }

  ItemCommands* commands() {
    if (m_commands) return m_commands.get();
    ItemCopyAction* action = copyAction();
    if (!action || !RevealGate::hasShared()) return nullptr;
    m_commands = std::make_unique<ItemCommands>(*m_manager, m_manager->copyBack(), *action,
                                                ItemActionPrompts::shared(), RevealGate::shared(),
                                                SnippetCreator::shared());
    return m_commands.get();
  }

 private:
  ItemCopyAction* copyAction() {
    if (m_copy) return m_copy.get();
    if (!m_manager || !m_windowSystem || !m_paste.keystrokes || !ItemActionPrompts::hasShared())
      return nullptr;
    m_pasteAction = std::make_unique<PasteIntoPreviousApplication>(
        m_manager->copyBack(), m_manager->paste(), ItemActionPrompts::shared(), *m_windowSystem,
        *m_paste.keystrokes, m_paste.tracking);
    if (m_paste.resolvePreviouslyActiveApp)
      m_pasteAction->setPreviouslyActiveAppResolver(m_paste.resolvePreviouslyActiveApp);
    m_pasteAction->setUnseenWindowResolver(m_paste.unseenWindowWasInFront);
    m_pasteAction->observeTriggerPasteAfterCopy();
    m_copy = std::make_unique<ItemCopyAction>(*m_manager, m_manager->copyBack(), m_manager->paste(),
                                              *m_pasteAction);
    return m_copy.get();
  }

  QPointer<ClipboardManager> m_manager;
  WindowSystem* m_windowSystem;
  PasteServices m_paste;
  std::unique_ptr<PasteIntoPreviousApplication> m_pasteAction;
  std::unique_ptr<ItemCopyAction> m_copy;
  std::unique_ptr<ItemCommands> m_commands;
};

namespace {
// The program's one vault, made on first use; it lives as long as the application.
VaultStore* programVault() {
  static QPointer<VaultManager> vault;
  if (!vault && QCoreApplication::instance())
    vault = new VaultManager(UserDefaults::standard(), QString(), QCoreApplication::instance());
  return vault;
}

// The program's repairs of link items the history rows cannot show yet, made on first use.
LinkPreviewRepair* programLinkRepair() {
  static QPointer<LinkPreviewRepair> repair;
  if (!repair && QCoreApplication::instance())
    repair = new LinkPreviewRepair(nullptr, nullptr, QCoreApplication::instance());
  return repair;
}
}  // namespace

QWidget* StatusBarHistoryWindow::makeHistoryContent(ClipboardManager& manager, QWidget* parent,
                                                    KeyRouter* keys, ItemActions* actions,
                                                    std::function<void()> quit) {
  ClipboardRootView::Services services;
  services.quit = std::move(quit);
  if (actions) services.startScreenTextCapture = actions->services().startScreenTextCapture;
  if (actions) {
    actions->prepare();
    services.copyFeedback = actions->copyFeedback();
    services.copyItem = [actions](const ClipboardItemPtr& item) { actions->copy(item); };
    services.pasteItem = [actions](const ClipboardItemPtr& item) { actions->paste(item); };
    const auto command = [actions](void (ItemCommands::*run)(const ClipboardItemPtr&)) {
      return [actions, run](const ClipboardItemPtr& item) {
        if (ItemCommands* commands = actions->commands()) (commands->*run)(item);
      };
    };
    services.pasteItemAsPlainText = command(&ItemCommands::pasteItemAsPlainText);
    services.copyItemAsPlainText = command(&ItemCommands::copyItemAsPlainText);
    services.openItem = command(&ItemCommands::openItem);
    services.createSnippetFromItem = command(&ItemCommands::createSnippetFromItem);
    services.saveAsFile = command(&ItemCommands::saveAsFile);
  }
  QPointer<ClipboardManager> history(&manager);
  services.copySelectedItems = [history](const ClipboardItemList& items) {
    if (history) history->copyBack().copyMultipleItems(items);
  };
  services.mergeSelectedItems = [history](const ClipboardItemList& items) {
    if (!history) return;
    if (ClipboardItemPtr merged = HistoryEditing::makeMergedItem(items)) {
      QList<QUuid> ids;
      for (const ClipboardItemPtr& item : items) ids.append(item->id());
      history->editing().mergeItems(merged, ids);
    }
  };
  services.snippets = SnippetLibrary::shared();
  services.vault = programVault();
  services.linkRepair = programLinkRepair();
  // The window closes the way its other close requests do (the copy setting
  // Settings::closeWindowOnCopyFromList, Escape with nothing left to clear).
  services.closeWindow = [] {
    NotificationCenter::defaultCenter().post(QStringLiteral("CloseClipboardHistoryWindow"));
  };
  services.speech = TextToSpeechManager::shared();
  // Escape first ends a reading, also a paused one.
  services.isSpeaking = [] {
    const TextToSpeechManager* speech = TextToSpeechManager::shared();
    return speech && speech->currentText().has_value();
  };
  services.stopSpeaking = [] {
    if (TextToSpeechManager* speech = TextToSpeechManager::shared()) speech->stop();
  };
  services.completeMenuActions = [history](UnifiedContextMenu::Actions& actions, QWidget* parent) {
    if (history) ItemMenu::completeDesktopActions(actions, *history, parent);
  };
  // The sticky notes' cards show the same item menu.
  DetachedCardView::setCompleteMenuActions(
      [history](UnifiedContextMenu::Actions& actions, QWidget* parent) {
        if (history) ItemMenu::completeDesktopActions(actions, *history, parent);
      });
  services.revealInFileManager = [](const QList<QUrl>& urls) { FileManager::reveal(urls); };
  services.authenticateReveal = [](const ClipboardItemPtr& item, std::function<void(bool)> done) {
    if (!RevealGate::hasShared()) return done(false);
    RevealGate::shared().requestReveal(item, QStringLiteral("reveal"), std::move(done));
  };
  services.targetAppName = []() -> std::optional<QString> {
    const AppTrackingService* tracking = AppTrackingService::shared();
    return tracking ? tracking->previousAppName() : std::nullopt;
  };
  // The language tools: analysis beside the pointer, translation at the item's row.
  services.isTranslationActive = LanguageTools::isTranslationActive;
  services.presentAnalysis = [history](const QString& text, const QUuid& item) {
    LanguageTools::presentAnalysis(text, item, history);
  };
  ItemTranslationPresenter* translations = LanguageTools::makeTranslationPresenter(&manager, nullptr);
  QPointer<ItemTranslationPresenter> presenter(translations);
  services.presentTranslation = [presenter](const QString& text, const ClipboardItemPtr& item,
                                            std::function<std::optional<QRect>()> anchor) {
    if (presenter) presenter->beginTranslation(text, item, std::move(anchor));
  };
  auto* root = new ClipboardRootView(&manager, std::move(services), parent);
  translations->setParent(root);
  root->setObjectName(QStringLiteral("ClipboardHistoryContent"));
  root->attachKeyRouter(keys);
  return root;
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
                                               PointerWatcher* pointerWatcher,
                                               PasteServices paste, std::function<void()> quit)
    : m_keys(std::make_unique<KeyRouter>()),
      m_actions(std::make_unique<ItemActions>(manager, windowSystem, paste)) {
  ClipboardHistoryWindowController::Services services;
  QPointer<ClipboardManager> history(&manager);
  KeyRouter* keys = m_keys.get();
  ItemActions* actions = m_actions.get();
  services.makeContent = [history, keys, actions, quit](QWidget* parent) -> QWidget* {
    return history ? makeHistoryContent(*history, parent, keys, actions, quit) : nullptr;
  };
  services.isTranslationActive = LanguageTools::isTranslationActive;
  // The share menu holds the window open while it is up (and a moment after, for its choice).
  services.isSharePickerActive = [] { return PickerActivity::share().isActive(); };
  services.prepareContent = [](QWidget* content) {
    if (auto* root = qobject_cast<ClipboardRootView*>(content)) root->prepareForShow();
  };
  services.windowSystem = windowSystem;
  // While Quick Paste is up the keyboard stays with it.
  services.isQuickPasteActive = [] { return QuickPasteWindowController::isActive(); };
  if (pointerWatcher) {
    QPointer<PointerWatcher> watcher(pointerWatcher);
    services.makeClickMonitor = [watcher](std::function<void(const OutsideClick&)> onPress)
        -> std::unique_ptr<OutsideClickMonitor> {
      if (!watcher) return nullptr;
      return std::make_unique<PointerClickMonitor>(*watcher, std::move(onPress));
    };
  }
  m_controller = std::make_unique<ClipboardHistoryWindowController>(std::move(services));
}

ItemCommands* StatusBarHistoryWindow::itemCommands() { return m_actions ? m_actions->commands() : nullptr; }

StatusBarHistoryWindow::~StatusBarHistoryWindow() {
  // The window (and the root view in it) goes before the actions its services call.
  m_controller.reset();
}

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
void StatusBarHistoryWindow::resetPlacement() { m_controller->resetPlacement(); }
void StatusBarHistoryWindow::resetAutoDismiss() { m_controller->resetAutoDismiss(); }
void StatusBarHistoryWindow::startAutoDismissTimer() { m_controller->startAutoDismissTimer(); }
void StatusBarHistoryWindow::setupAutoHideTrackingArea() {
  m_controller->setupAutoHideTrackingArea();
}
bool StatusBarHistoryWindow::wasOpenedOnCopy() const { return m_controller->wasOpenedOnCopy(); }
void StatusBarHistoryWindow::setWasOpenedOnCopy(bool value) {
  m_controller->setWasOpenedOnCopy(value);
}
void StatusBarHistoryWindow::setWasOpenedViaHotEdge(bool value) {
  m_controller->setWasOpenedViaHotEdge(value);
}
