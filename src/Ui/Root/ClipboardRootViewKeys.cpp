// SPDX-License-Identifier: GPL-3.0-or-later
// The history window's keys: what a key pressed in it does, from the search field to the list.
#include "History/HistoryCopy.h"
#include "Ui/Root/ClipboardRootView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWheelEvent>
#include <algorithm>
#include <tuple>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/ToastPresenter.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "History/HistoryEditing.h"
#include "History/HistoryFeed.h"
#include "Items/AppNotifications.h"
#include "Ui/Dialogs/DialogReveal.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/Kit/KeyCodes.h"
#include "Ui/Preview/DetailPreviewPanel.h"
#include "Ui/Preview/HoverPreviewController.h"
#include "Ui/Root/AdaptiveCardHeightCache.h"
#include "Ui/Root/HeaderBar.h"
#include "Ui/Root/RootItemDialogs.h"
#include "Ui/Root/RootItemMenu.h"
#include "Ui/Root/RootSnippetsTab.h"
#include "Ui/Snippets/SnippetsTabPage.h"
#include "Ui/Tray/HorizontalClipboardView.h"

namespace {

constexpr int kReturn = 36;
constexpr int kTab = 48;
constexpr int kSpace = 49;
constexpr int kDelete = 51;
constexpr int kEscape = 53;
constexpr int kHome = 115;
constexpr int kPageUp = 116;
constexpr int kForwardDelete = 117;
constexpr int kEnd = 119;
constexpr int kPageDown = 121;
constexpr int kLeft = 123;
constexpr int kRight = 124;
constexpr int kDown = 125;
constexpr int kUp = 126;

constexpr quint64 kShift = KeyCodes::kShift;
constexpr quint64 kSuper = KeyCodes::kSuper;
constexpr quint64 kAlt = KeyCodes::kAlt;
constexpr quint64 kCtrl = KeyCodes::kCtrl;
constexpr quint64 kHeldModifiers = kSuper | kAlt | kCtrl;

bool isArrow(int code) { return code >= kLeft && code <= kUp; }
bool isCommitKey(int code) {
  return code == kEscape || code == kReturn || code == kTab || code == kDelete ||
         code == kForwardDelete;
}
bool isSearchNavigationKey(int code) { return isArrow(code) || isCommitKey(code); }

// The letter of a key, whatever modifiers are held; empty for other keys.
QString letterOf(const KeyRouter::KeyPress& press) {
  if (press.qtKey >= Qt::Key_A && press.qtKey <= Qt::Key_Z)
    return QString(QChar(u'a' + (press.qtKey - Qt::Key_A)));
  return {};
}

bool isEditableTextWidget(const QWidget* widget) {
  if (!widget) return false;
  if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
  if (const auto* text = qobject_cast<const QTextEdit*>(widget)) return !text->isReadOnly();
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) return !plain->isReadOnly();
  return false;
}

// Moves the keyboard to the next (or previous) control of `root` in reading order: the column
// of the list from the header down to the footer, left to right along each row, then what shows
// beside it. Wraps around at the ends. False when nothing in `root` takes the keyboard.
bool moveFocusInReadingOrder(QWidget* root, QWidget* column, bool forward) {
  QList<QWidget*> controls;
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (widget->focusProxy() || !(widget->focusPolicy() & Qt::TabFocus)) continue;
    if (!widget->isVisible() || !widget->isEnabled() || widget->window() != root->window()) continue;
    controls.append(widget);
  }
  if (controls.isEmpty()) return false;
  const auto key = [root, column](QWidget* widget) {
    const QRect box(widget->mapTo(root, QPoint(0, 0)), widget->size());
    const bool inColumn = column && column->isAncestorOf(widget);
    // Controls whose middles share a line are one row, read from the left.
    return std::make_tuple(inColumn ? 0 : 1, box.center().y() / 12, box.x());
  };
  std::stable_sort(controls.begin(), controls.end(),
                   [&key](QWidget* a, QWidget* b) { return key(a) < key(b); });
  QWidget* focused = QApplication::focusWidget();
  while (focused && focused->focusProxy()) focused = focused->focusProxy();
  qsizetype at = controls.indexOf(focused);
  if (at < 0 && focused) {
    // The keyboard is on something inside a control (a list's viewport, a field's button).
    for (qsizetype i = 0; i < controls.size(); ++i)
      if (controls[i]->isAncestorOf(focused)) at = i;
  }
  const qsizetype count = controls.size();
  const qsizetype next = at < 0 ? (forward ? 0 : count - 1) : (at + (forward ? 1 : count - 1)) % count;
  controls[next]->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool storedSwitchIsOn(const QString& key) {
  const QVariant stored = UserDefaults::standard().storedValue(key);
  return stored.typeId() == QMetaType::Bool ? stored.toBool() : true;
}

}  // namespace

// ---- keys ----

void ClipboardRootView::attachKeyRouter(KeyRouter* router) {
  if (m_router) m_router->unregisterRoot(this);
  m_router = router;
  if (!router || m_isKeyboardMonitorSuppressed) return;
  QPointer<ClipboardRootView> self(this);
  router->registerRoot(this, [self](const KeyRouter::KeyPress& press) {
    return self && self->handleKeyDown(press);
  });
  // Key releases and modifier changes of this view's window (Space toggles the preview).
  QCoreApplication::instance()->installEventFilter(this);
}

void ClipboardRootView::setKeyboardMonitorSuppressed(bool suppressed) {
  if (suppressed == m_isKeyboardMonitorSuppressed) return;
  m_isKeyboardMonitorSuppressed = suppressed;
  if (suppressed) {
    // The monitor goes: the router forgets this view and key releases pass by.
    if (m_router) m_router->unregisterRoot(this);
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
    m_spaceKeyIsDown = false;
    m_modifierPressedDuringSpace = false;
  } else {
    attachKeyRouter(m_router);
  }
}

void ClipboardRootView::setFocusProbe(FocusProbe probe) { m_focus = std::move(probe); }

bool ClipboardRootView::isTypingKey(const KeyRouter::KeyPress& press) {
  if (press.modifiers & kHeldModifiers) return false;
  if (press.keyCode) {
    switch (*press.keyCode) {
      case kReturn: case kTab: case kSpace: case kDelete: case kEscape: case kHome:
      case kPageUp: case kForwardDelete: case kEnd: case kPageDown: case kLeft: case kRight:
      case kDown: case kUp:
        return false;
      default: break;
    }
  }
  if (press.text.isEmpty()) return false;
  // Control characters (Tab, and a key Qt knows no code for) type nothing: Tab moves the focus.
  for (QChar c : press.text)
    if (c.category() == QChar::Other_Control) return false;
  return true;
}

bool ClipboardRootView::handleKeyDown(const KeyRouter::KeyPress& press) {
  const int code = press.keyCode.value_or(-1);
  const quint64 flags = press.modifiers & 0xFFFF0000ULL;
  const bool command = press.modifiers & kCtrl;
  const bool shift = press.modifiers & kShift;
  const bool control = press.modifiers & kSuper;
  const bool option = press.modifiers & kAlt;
  const QString letter = letterOf(press);

  // 1-2: only keys of our window (or of no window).
  if (QWidget* active = QApplication::activeWindow())
    if (active->objectName() == QLatin1String("CollectionViewWindow")) return false;
  const bool ours = m_focus.keyWindowIsOurs
                        ? m_focus.keyWindowIsOurs()
                        : (!QApplication::activeWindow() || QApplication::activeWindow() == window());
  if (!ours) return false;
  // Docked at the top or bottom, the tray keeps its own Escape cascade, Return and the strip's
  // arrows; every other command works on the selection the tray shares with this view.
  auto* tray = isHorizontalLayout() ? qobject_cast<HorizontalClipboardView*>(m_tray) : nullptr;
  if (tray && (code == kEscape || code == kReturn || (isArrow(code) && !option))) return false;

  // A button of the header or the footer that has the keyboard: Return presses it as Space does.
  if (auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
      button && isAncestorOf(button) && !(press.modifiers & kHeldModifiers) &&
      (code == kReturn || code == kSpace)) {
    if (code != kReturn) return false;
    button->click();
    return true;
  }
  // Ctrl+, opens Settings and Ctrl+Shift+G the collection window, as the status icon's menu does.
  if (flags == kCtrl && press.qtKey == Qt::Key_Comma) {
    NotificationCenter::defaultCenter().post(QStringLiteral("showSettings"));
    return true;
  }
  if (flags == (kCtrl | kShift) && letter == QLatin1String("g")) {
    NotificationCenter::defaultCenter().post(AppNotifications::switchToCollectionsView());
    return true;
  }
  // 3: Ctrl+F focuses the search, even from another text field.
  if (command && letter == QLatin1String("f")) {
    m_shouldPlaceSearchCursorAtEnd = true;
    setSearchFocused(true);
    return true;
  }
  // 4: Ctrl+K opens the item menu of the anchored item.
  if (HistoryFeed* history = feed();
      flags == kCtrl && letter == QLatin1String("k") && m_selection.anchorId && history) {
    for (const ClipboardItemPtr& item : history->clipboardItems())
      if (item && item->id() == *m_selection.anchorId) {
        m_itemMenu->showForItem(item);
        return true;
      }
  }
  // Tab and Shift+Tab go through the window's controls in reading order and type nothing;
  // a multi-line editor keeps its Tab.
  if (code == kTab && (flags & ~kShift) == 0) {
    QWidget* focused = QApplication::focusWidget();
    const bool editor = (qobject_cast<QTextEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused)) &&
                        isEditableTextWidget(focused);
    if (!editor && (!focused || focused == this || isAncestorOf(focused)) &&
        moveFocusInReadingOrder(this, m_listColumn, !(flags & kShift)))
      return true;
  }
  const bool textEntry = m_focus.textEntryFocused ? m_focus.textEntryFocused()
                                                  : isEditableTextWidget(QApplication::focusWidget());
  // Ctrl+Shift+S saves the item the list has selected as a snippet, from the search field too
  // (no key of its own); without one it says so.
  if (flags == (kCtrl | kShift) && letter == QLatin1String("s") &&
      (!textEntry || m_isSearchFocused)) {
    if (ClipboardItemPtr item = anchoredItem()) {
      if (m_services.createSnippetFromItem) m_services.createSnippetFromItem(item);
    } else if (ToastPresenter* toasts = ToastPresenter::shared()) {
      toasts->show(ToastMessage::make(tr("Select an item to save it as a snippet"),
                                      QStringLiteral("info.circle"), ToastMessage::ToastType::info,
                                      2.5));
    }
    return true;
  }
  // 5: text being edited keeps its keys.
  if (textEntry) return false;
  // Shift+F10 opens the item menu of the anchored item, as the Menu key does.
  if (flags == kShift && press.qtKey == Qt::Key_F10) {
    if (ClipboardItemPtr item = anchoredItem()) m_itemMenu->showForItem(item);
    return true;
  }

  // 6.
  const bool textField = m_focus.textFieldFocused
                             ? m_focus.textFieldFocused()
                             : qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
  if (m_isSearchFocused && !textField && m_searchText.isEmpty()) m_isSearchFocused = false;

  // 7: the search is on without a focused field.
  if (m_isSearchFocused && !textField && runUnfocusedSearchKey(press)) return true;
  // 8.
  if (m_isSearchFocused && textField) {
    if (isArrow(code) || !isCommitKey(code)) return false;
  } else if (m_isSearchFocused) {
    if (!isSearchNavigationKey(code)) return false;
  }
  // 9: type-to-search.
  if (tray && isTypingKey(press)) return tray->typeIntoSearch(press.text);
  if (isTypingKey(press)) {
    m_shouldPlaceSearchCursorAtEnd = true;
    if (!press.text.isEmpty()) setSearchText(m_searchText + press.text);
    setSearchFocused(true);
    return true;
  }
  // 10: arrow bookkeeping.
  if (isArrow(code)) {
    markKeyboardNavigation(press.isAutoRepeat);
  } else if (!press.isAutoRepeat) {
    m_isKeyboardArrowKeyRepeating = false;
  }
  // 11: Escape, from the innermost thing out.
  if (code == kEscape) return runEscapeKey();
  // 12: the clear-history combination (stored code and mask).
  if (Settings::enableClearHistoryHotkey.get()) {
    // The combination as stored, unchecked: one out of range matches nothing (rather than
    // reading as the default combination).
    const qint64 storedCode = Settings::clearHistoryHotkeyKeyCode.getUnchecked();
    const qint64 storedMask = Settings::clearHistoryHotkeyModifiers.getUnchecked();
    if (storedCode >= 1 && storedMask >= 0 && code == storedCode &&
        flags == static_cast<quint64>(storedMask)) {
      if (m_selectedTab == MenuTab::history) m_itemDialogs->requestClearHistory();
      return true;
    }
  }
  // 13: Delete and Forward Delete.
  if (code == kDelete || code == kForwardDelete) {
    if (!m_searchText.isEmpty()) {
      if (code == kDelete) setSearchText(m_searchText.chopped(1));
      return true;
    }
    if (command || !m_selection.selectedItemIds.isEmpty()) {
      deleteSelectionIfAny();
      return true;
    }
  }
  // 14: undo of the last deletion.
  if (HistoryEditing* edits = editing();
      letter == QLatin1String("z") && command && !shift && edits && edits->canUndo()) {
    const QList<QUuid> restored = edits->undoLastDeletion();
    if (!restored.isEmpty()) {
      RootSelection s = m_selection;
      s.selectedItemIds = QSet<QUuid>(restored.begin(), restored.end());
      s.anchorId = restored.first();
      s.extensionId.reset();
      setSelection(s);
      const QUuid first = restored.first();
      QPointer<ClipboardRootView> self(this);
      Clock::shared().callAfter(kUndoScrollDelayMs, this, [self, first] {
        if (self) self->scrollToItem(first, true, 0.5);
      });
    }
    return true;
  }
  // 15: commands on the anchored item.
  if (ClipboardItemPtr item = anchoredItem())
    if (runAnchoredCommand(press, letter, item)) return true;
  // 16: select all.
  if (letter == QLatin1String("a") && command && !control && !shift) {
    selectAllItems();
    return true;
  }
  // 17: Alt+arrow moves the anchored item.
  if (option && isArrow(code)) {
    HistoryEditing* edits = editing();
    if (ClipboardItemPtr item = anchoredItem(); item && edits) {
      const bool horizontal = isHorizontalLayout();
      const bool earlier = horizontal ? code == kLeft : code == kUp;
      const bool later = horizontal ? code == kRight : code == kDown;
      if (earlier) edits->moveItemUp(item->id());
      if (later) edits->moveItemDown(item->id());
      scrollToItemIfNeeded(item->id(), false, 0.5);
    }
    return true;
  }
  // 18: the navigation table.
  return runNavigationKey(press, textField);
}

bool ClipboardRootView::runUnfocusedSearchKey(const KeyRouter::KeyPress& press) {
  const int code = press.keyCode.value_or(-1);
  if (code == kEscape) {
    if (m_services.isSpeaking && m_services.isSpeaking()) {
      if (m_services.stopSpeaking) m_services.stopSpeaking();
    } else {
      setSearchText(QString());
    }
    return true;
  }
  if (isArrow(code)) {
    if (Settings::enableSmartSearchFilters.get()) {
      if (code == kUp) {
        ++m_suggestionNavUpTick;
        m_header->suggestionNavUp();
      }
      if (code == kDown) {
        ++m_suggestionNavDownTick;
        m_header->suggestionNavDown();
      }
    } else {
      if (code == kUp) moveUp();
      if (code == kDown) moveDown();
    }
    return true;
  }
  if (isTypingKey(press)) {
    m_shouldPlaceSearchCursorAtEnd = true;
    setSearchText(m_searchText + press.text);
    return true;
  }
  return false;
}

bool ClipboardRootView::runEscapeKey() {
  if (m_services.isTranslationActive && m_services.isTranslationActive()) return false;
  if (isQuickLookVisible()) {
    closeQuickLook();
    return true;
  }
  if (m_services.isSpeaking && m_services.isSpeaking()) {
    if (m_services.stopSpeaking) m_services.stopSpeaking();
  } else if (!m_searchText.isEmpty()) {
    setSearchText(QString());
  } else if (m_isSearchFocused) {
    setSearchFocused(false);
  } else if (!m_selection.selectedItemIds.isEmpty()) {
    clearSelection();
  } else {
    // The window may be destroyed by the answer: not while its key is being delivered.
    QPointer<ClipboardRootView> self(this);
    Dispatch::mainAsync(this, [self] {
      if (self && self->m_services.closeWindow)
        self->m_services.closeWindow();
      else
        NotificationCenter::defaultCenter().post(QStringLiteral("CloseClipboardHistoryWindow"));
    });
  }
  return true;
}

bool ClipboardRootView::runAnchoredCommand(const KeyRouter::KeyPress& press, const QString& letter,
                                           const ClipboardItemPtr& item) {
  const int code = press.keyCode.value_or(-1);
  const bool command = press.modifiers & kCtrl;
  const bool shift = press.modifiers & kShift;
  const bool control = press.modifiers & kSuper;
  const bool option = press.modifiers & kAlt;
  const auto call = [&item](const std::function<void(const ClipboardItemPtr&)>& f) {
    if (f) f(item);
  };
  if (code == kReturn && shift && !command && !control) {
    if (item->hasText()) {
      if (m_services.pasteItemAsPlainText) m_services.pasteItemAsPlainText(item);
    }
    return true;
  }
  if (!command) return false;
  if (letter == QLatin1String("c") && !shift && !control && !option) {
    performReturnAction();
    return true;
  }
  if (letter == QLatin1String("c") && shift && !control && !option) {
    if (item->hasText()) {
      if (m_services.copyItemAsPlainText)
        m_services.copyItemAsPlainText(item);
      else if (HistoryCopy* copy = copyBack())
        copy->copyItemAsPlainText(item);
    }
    return true;
  }
  if (letter == QLatin1String("c") && option && !shift && !control) {
    if (storedSwitchIsOn(Settings::showCopyFilePathInContextMenu.key())) m_itemMenu->copyFilePaths(item);
    return true;
  }
  if (letter == QLatin1String("p") && !shift && !control) {
    if (HistoryFeed* history = feed()) history->togglePin(item->id());
    return true;
  }
  if (letter == QLatin1String("o") && !shift && !control) {
    call(m_services.openItem);
    return true;
  }
  if (letter == QLatin1String("o") && shift && !control) {
    QList<QUrl> urls;
    if (item->fileURL())
      urls = {*item->fileURL()};
    else if (item->fileURLs() && !item->fileURLs()->isEmpty())
      urls = *item->fileURLs();
    if (!urls.isEmpty() && m_services.revealInFileManager) m_services.revealInFileManager(urls);
    return true;
  }
  if (letter == QLatin1String("e") && !shift && !control) {
    // The menu asks the reveal gate before it opens the dialog; the key does too.
    if (item->hasText())
      DialogReveal::whenRevealed(item, QStringLiteral("edit"),
                                 [self = QPointer<ClipboardRootView>(this), item] {
                                   if (self) self->m_itemDialogs->openEditText(item);
                                 });
    return true;
  }
  if (letter == QLatin1String("s") && shift && !control) {
    call(m_services.createSnippetFromItem);
    return true;
  }
  // The screenshot-tool rows (Ctrl+Shift+A, P, Q) have no tool to hand images to here; their
  // keys stay taken so that they do nothing else.
  if ((letter == QLatin1String("a") || letter == QLatin1String("p") ||
       letter == QLatin1String("q")) &&
      shift && !control)
    return true;
  if (letter == QLatin1String("a") && control && !shift) return true;
  return false;
}

bool ClipboardRootView::runNavigationKey(const KeyRouter::KeyPress& press, bool textField) {
  const int code = press.keyCode.value_or(-1);
  const bool command = press.modifiers & kCtrl;
  const bool shift = press.modifiers & kShift;
  const bool horizontal = isHorizontalLayout();
  // The Snippets tab: the arrows move the highlight over its rows, Return uses and pastes it.
  if (m_selectedTab == MenuTab::snippets && !horizontal) {
    SnippetsTabPage* page = m_snippetsTab->page();
    switch (code) {
      case kUp: page->moveHighlight(-1); return true;
      case kDown: page->moveHighlight(+1); return true;
      case kReturn: m_snippetsTab->useHighlightedAndPaste(); return true;
      case kHome: cycleTab(-1); return true;
      case kEnd: cycleTab(+1); return true;
      default: break;
    }
  }
  switch (code) {
    case kReturn: performReturnAction(); return true;
    case kSpace:
      m_spaceKeyIsDown = true;
      m_modifierPressedDuringSpace = (press.modifiers & kHeldModifiers) != 0;
      return true;
    case kHome: cycleTab(-1); return true;
    case kEnd: cycleTab(+1); return true;
    case kPageUp: cycleListStyle(-1); return true;
    case kPageDown: cycleListStyle(+1); return true;
    case kUp:
      if (shift && command) extendSelectionToFirst();
      else if (shift) extendSelectionUp();
      else if (command) selectFirstItem();
      else moveUp();
      return true;
    case kDown:
      if (shift && command) extendSelectionToLast();
      else if (shift) extendSelectionDown();
      else if (command) selectLastItem();
      else moveDown();
      return true;
    case kLeft:
    case kRight: {
      const bool left = code == kLeft;
      if (horizontal) {
        if (shift && command) left ? extendSelectionToFirst() : extendSelectionToLast();
        else if (shift) left ? extendSelectionUp() : extendSelectionDown();
        else if (command) left ? selectFirstItem() : selectLastItem();
        else left ? moveUp() : moveDown();
        return true;
      }
      if (command) return true;
      if (shift) return false;
      if (m_selectedTab != MenuTab::history || m_isSearchFocused || textField) return false;
      if (left == isDetailPanelExpanded()) toggleDetailPanel();
      return true;
    }
    default: return false;
  }
}

bool ClipboardRootView::handleKeyUp(const KeyRouter::KeyPress& press) {
  const int code = press.keyCode.value_or(-1);
  if (isArrow(code)) {
    m_isKeyboardArrowKeyRepeating = false;
    return false;
  }
  if (code != kSpace) return false;
  const bool wentDownHere = m_spaceKeyIsDown;
  const bool modified = m_modifierPressedDuringSpace;
  m_spaceKeyIsDown = false;
  m_modifierPressedDuringSpace = false;
  // A release whose press this view did not take (typed elsewhere, or in another window) is
  // not ours to act on.
  if (!wentDownHere) return false;
  if (modified || (press.modifiers & kHeldModifiers)) return true;
  const bool textEntry = m_focus.textEntryFocused ? m_focus.textEntryFocused()
                                                  : isEditableTextWidget(QApplication::focusWidget());
  if (textEntry) return false;
  if (ClipboardItemPtr item = anchoredItem()) toggleQuickLook(item);
  return true;
}

void ClipboardRootView::handleFlagsChanged(quint64 modifiers) {
  if (m_spaceKeyIsDown && (modifiers & kHeldModifiers)) m_modifierPressedDuringSpace = true;
}

bool ClipboardRootView::eventFilter(QObject* watched, QEvent* event) {
  if (m_list && watched == m_list->viewport() && m_hover) {
    switch (event->type()) {
      case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        pointerOverList(move->position().toPoint(), move->globalPosition().toPoint());
        break;
      }
      case QEvent::Wheel:
        // The user takes over from a scroll to an item.
        stopScrollAnimation();
        m_hoverPointer = static_cast<QWheelEvent*>(event)->globalPosition().toPoint();
        break;
      case QEvent::Leave:
        handleItemHover(nullptr);
        break;
      case QEvent::Paint:
        if (!m_listPainted) {
          m_listPainted = true;
          m_list->setBatchSize(kRowBatch);
        }
        // Once per run, for the start-up measures: the list's first frame is on the screen.
        if (static bool told = false; !told) {
          told = true;
          QMetaObject::invokeMethod(
              this,
              [rows = m_model->rowCount()] {
                DebugLog::system(QStringLiteral("[STARTUP] History list painted - rows: %1").arg(rows));
              },
              Qt::QueuedConnection);
        }
        break;
      case QEvent::Resize:
        if (AdaptiveCardHeight::widthBucket(adaptiveMeasuringWidth()) !=
            AdaptiveCardHeight::widthBucket(m_prunedHeightWidth))
          pruneAdaptiveHeights();
        break;
      default:
        break;
    }
  }
  if ((event->type() == QEvent::KeyRelease || event->type() == QEvent::KeyPress) &&
      watched->isWidgetType()) {
    auto* widget = static_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    const QWidget* target = QApplication::focusWidget();
    const bool delivered = target ? widget == target : widget == widget->window();
    if (delivered && widget->window() == window() && isVisible()) {
      switch (key->key()) {
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Meta: case Qt::Key_Alt:
        case Qt::Key_Super_L: case Qt::Key_Super_R:
          if (event->type() == QEvent::KeyPress)
            handleFlagsChanged(KeyCodes::modifierMask(QApplication::queryKeyboardModifiers()) |
                               KeyCodes::modifierMask(key->modifiers()));
          break;
        default:
          if (event->type() == QEvent::KeyRelease && !key->isAutoRepeat() &&
              handleKeyUp(KeyRouter::translate(*key)))
            return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void ClipboardRootView::markKeyboardNavigation(bool isRepeat) {
  m_isKeyboardArrowKeyRepeating = isRepeat;
  m_isKeyboardNavigationActive = true;
  if (m_keyboardNavigationIdle) *m_keyboardNavigationIdle = true;
  auto cancelled = std::make_shared<bool>(false);
  m_keyboardNavigationIdle = cancelled;
  QPointer<ClipboardRootView> self(this);
  Clock::shared().callAfter(kKeyboardNavigationIdleMs, this, [self, cancelled] {
    if (!self || *cancelled) return;
    self->m_isKeyboardNavigationActive = false;
    self->m_isKeyboardArrowKeyRepeating = false;
    // The panel drew rich text and Markdown plainly while the keys moved; it draws them again.
    if (self->m_detailPanel) self->m_detailPanel->setKeyboardNavigating(false);
  });
}
