// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/DetachedCardWindowManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <cstdio>

#include "Base/Clock.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "Diagnostics/DebugLog.h"
#include "History/HistoryFeed.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/ScreensLeft.h"
#include "Ui/Root/DetachedCardView.h"
#include "Ui/Root/DetachedCardWindowController.h"
#include "Vault/HistoryGate.h"

namespace {

void say(const QString& line) {
  DebugLog::console(QStringLiteral("[DetachedCardWindowManager] ") + line);
}

// This gives the 36-character form, upper case and without braces, the length that decode()
// demands of a stored "itemId".
QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

// Used for the log lines; the JSON keeps the doubles themselves. A whole number gets ".0" so that
// it still reads as a double: 120 gives "120.0", while 120.5 stays "120.5".
QString number(double v) {
  QString text = QString::number(v, 'g', 15);
  if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
    text += QStringLiteral(".0");
  return text;
}

// The order is part of the contract with decode(), which pairs these keys by index with the fields
// of the state.
const QStringList& numberKeys() {
  static const QStringList keys = {QStringLiteral("originX"), QStringLiteral("originY"),
                                   QStringLiteral("cardWidth"), QStringLiteral("cardHeight")};
  return keys;
}

}  // namespace

// ---- the stored form ----

QByteArray StickyNoteState::encode(const QList<StickyNoteState>& states) {
  QJsonArray array;
  for (const StickyNoteState& s : states) {
    QJsonObject object;
    object.insert(QStringLiteral("itemId"), idText(s.itemId));
    object.insert(QStringLiteral("originX"), s.originX);
    object.insert(QStringLiteral("originY"), s.originY);
    object.insert(QStringLiteral("cardWidth"), s.cardWidth);
    object.insert(QStringLiteral("cardHeight"), s.cardHeight);
    array.append(object);
  }
  return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

// Decoding is all or nothing: the first bad element ends it, and the states read so far are
// dropped. `error` may be null when the caller does not want the reason.
std::optional<QList<StickyNoteState>> StickyNoteState::decode(const QByteArray& data,
                                                              QString* error) {
  const auto fail = [error](const QString& why) -> std::optional<QList<StickyNoteState>> {
    if (error) *error = why;
    return std::nullopt;
  };
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
  if (parseError.error != QJsonParseError::NoError) return fail(parseError.errorString());
  if (!document.isArray()) return fail(QStringLiteral("the top level is not an array"));
  QList<StickyNoteState> states;
  const QJsonArray array = document.array();
  for (qsizetype i = 0; i < array.size(); ++i) {
    const QJsonValue element = array.at(i);
    if (!element.isObject()) return fail(QStringLiteral("element %1 is not an object").arg(i));
    const QJsonObject object = element.toObject();
    const QJsonValue id = object.value(QStringLiteral("itemId"));
    const QUuid uuid = id.isString() ? QUuid::fromString(id.toString()) : QUuid();
    // QUuid::fromString() gives a null identifier for malformed text but also accepts the form in
    // braces, which has 38 characters. The length test turns that form away, so only the spelling
    // without braces passes; its case does not matter.
    if (!id.isString() || uuid.isNull() || id.toString().size() != 36)
      return fail(QStringLiteral("element %1 has no valid \"itemId\"").arg(i));
    StickyNoteState state;
    state.itemId = uuid;
    // Same order as numberKeys(): k = 2 reads "cardWidth" into state.cardWidth. A new number has
    // to be added at the same place in both lists, and to the loop's bound.
    double* fields[] = {&state.originX, &state.originY, &state.cardWidth, &state.cardHeight};
    for (int k = 0; k < 4; ++k) {
      const QJsonValue v = object.value(numberKeys().at(k));
      if (!v.isDouble())
        return fail(QStringLiteral("element %1 has no number \"%2\"").arg(i).arg(numberKeys().at(k)));
      *fields[k] = v.toDouble();
    }
    states.append(state);
  }
  return states;
}

// ---- the manager ----

DetachedCardWindowManager& DetachedCardWindowManager::shared() {
  // Made on the first call and kept on the heap with no deletion at exit. The lock guard is
  // registered inside the initialiser, so it is registered once, together with the object.
  static DetachedCardWindowManager* manager = [] {
    auto* made = new DetachedCardWindowManager;
    HistoryGate::shared().guard(made, [made] { made->closeForLockedHistory(); });
    return made;
  }();
  return *manager;
}

void DetachedCardWindowManager::closeForLockedHistory() {
  // With no note open there is nothing to save or bring back, so the stored list stays untouched
  // and no restore is queued.
  if (m_detachedWindows.isEmpty()) return;
  say(QStringLiteral("History locked: closing ") + QString::number(m_detachedWindows.size()) +
      QStringLiteral(" note(s) until it is opened again"));
  // Saved as they are, then closed without a save: the same notes come back after the password
  // (a quit before it keeps them saved).
  saveState();
  // The flag must follow saveState(), which returns early once it is set. From here until
  // restoreStickyNotes() clears it, a save cannot replace the stored notes with the emptied list.
  m_lockedAway = true;
  // The controllers are copied out and the hash is emptied before any note closes, so the loop
  // does not walk a container that closing could change, and lookups made meanwhile find no note.
  const QList<DetachedCardWindowController*> controllers = m_detachedWindows.values();
  m_detachedWindows.clear();
  for (DetachedCardWindowController* controller : controllers) {
    // Both callbacks go before close(): onClose would otherwise remove and save note by note.
    controller->onClose = nullptr;
    controller->onMove = nullptr;
    controller->close();
    controller->deleteLater();
  }
  emit detachedWindowsChanged();
  QPointer<DetachedCardWindowManager> self(this);
  HistoryGate::shared().whenOpen(
      this,
      [self] {
        // Zero retries: if the history is still loading or empty at that moment, the restore ends
        // there instead of trying again.
        if (self) self->restoreStickyNotes(0);
      },
      HistoryGate::Ask::afterUnlock);
}

// May be called repeatedly. The pointers and the list subscription are renewed on each call, while
// the presentation is kept as long as the history and the theme manager are the same ones.
void DetachedCardWindowManager::configure(HistoryFeed* clipboardManager,
                                          ThemeManager* themeManager,
                                          CategoryManager* categoryManager) {
  m_clipboardManager = clipboardManager;
  m_themeManager = themeManager;
  m_categoryManager = categoryManager;
  observeClipboardItems();
  // One presentation for every note, made again only for another history or theme.
  ThemeManager* themes = themeManager ? themeManager : ThemeManager::shared();
  // m_presentation is a QPointer, so one deleted along with its history or theme manager reads as
  // null here and is built anew, even if the other two comparisons hold.
  if (m_presentation && m_presentationHistory == clipboardManager &&
      m_presentationThemes == themes)
    return;
  delete m_presentation.data();
  m_presentationHistory = clipboardManager;
  m_presentationThemes = themes;
  // A null history unconfigures the manager: the old presentation is already gone and none takes
  // its place.
  if (!clipboardManager) return;
  m_presentation = new ListPresentation(UserDefaults::standard(),
                                        {themes, clipboardManager, nullptr, nullptr,
                                         &clipboardManager->paste()},
                                        RenderingConfiguration::LayoutType::vertical, this);
  // It reads both for as long as it lives.
  const auto drop = [presentation = m_presentation] { delete presentation.data(); };
  // The lambda holds its own QPointer to this very presentation instead of reading m_presentation
  // later. When an earlier history is destroyed after a reconfiguration, that pointer is already
  // null and the newer presentation survives.
  connect(clipboardManager, &QObject::destroyed, this, drop);
  if (themes) connect(themes, &QObject::destroyed, this, drop);
}

void DetachedCardWindowManager::observeClipboardItems() {
  // One subscription, to the history configured last.
  disconnect(m_itemsConnection);
  // With a null history the call only ends the old subscription.
  if (!m_clipboardManager) return;
  m_itemsConnection = connect(m_clipboardManager, &HistoryFeed::clipboardItemsChanged, this,
                              &DetachedCardWindowManager::closeWindowsForRemovedItems);
}

// An item that already has a note gets the same controller back, resized and shown at `centre`.
// Otherwise a new controller is wired up, entered in the hash and then shown. Null comes back for
// a null item, a locked history or a manager without a history.
DetachedCardWindowController* DetachedCardWindowManager::createDetachedWindow(
    const ClipboardItemPtr& item, std::optional<QSize> cardSize, QPoint centre) {
  // A note shows its item: none while the history is locked.
  if (!item || !HistoryGate::shared().isOpen()) return nullptr;
  say(QStringLiteral("createDetachedWindow called for item: ") + idText(item->id()));
  if (!m_clipboardManager) {
    say(QStringLiteral("Error: Manager not configured. Call configure() first."));
    return nullptr;
  }
  say(QStringLiteral("Manager is configured, creating controller..."));
  // This is the size of the card; the window around it is larger by the paddings of
  // DetachedCardView.
  const QSize size = cardSize.value_or(QSize(defaultCardSide, defaultCardSide));
  const QUuid id = item->id();
  if (DetachedCardWindowController* open = m_detachedWindows.value(id)) {
    // One note per item: opening it again brings the open one here, at the asked size.
    if (open->window())
      open->window()->resize(size + QSize(DetachedCardView::horizontalWindowPadding,
                                          DetachedCardView::verticalWindowPadding));
    open->showWindow(centre);
    // While restoring, the stored list is still the one being read back, so it is left alone.
    if (!m_isRestoring) saveState();
    return open;
  }
  auto* controller = new DetachedCardWindowController(item, m_clipboardManager, size, this);
  controller->setPresentation(m_presentation);
  QPointer<DetachedCardWindowManager> self(this);
  controller->onClose = [self, controller](const QUuid& id) {
    say(QStringLiteral("onClose callback triggered for item: ") + idText(id));
    if (!self) return;
    // Removal comes before the save, so that the closed note is missing from the list that gets
    // written.
    self->removeController(id, controller);
    self->saveState();
  };
  controller->onMove = [self] {
    if (!self) return;
    self->saveState();
  };
  // Entered before it is shown, so a save set off by showing the window already finds this note in
  // the hash.
  m_detachedWindows.insert(id, controller);
  say(QStringLiteral("Added to detachedWindows, count: ") +
      QString::number(m_detachedWindows.size()));
  emit detachedWindowsChanged();
  controller->showWindow(centre);
  say(QStringLiteral("showWindow completed, window exists: ") +
      (controller->window() ? QStringLiteral("true") : QStringLiteral("false")));
  // A save after each reopened note would shrink the stored list to those opened so far: with
  // three saved notes, the first save would leave one.
  if (m_isRestoring) {
    say(QStringLiteral("Skipping save (isRestoring=true)"));
  } else {
    say(QStringLiteral("About to save state (not restoring)"));
    saveState();
  }
  return controller;
}

void DetachedCardWindowManager::removeController(const QUuid& id,
                                                 DetachedCardWindowController* controller) {
  // Acts only while this controller is the one registered under `id`. A second call for the same
  // note, or a late one after another controller took its place, therefore changes nothing.
  if (m_detachedWindows.value(id) != controller) return;
  m_detachedWindows.remove(id);
  controller->onClose = nullptr;
  controller->onMove = nullptr;
  // Deletion waits for the event loop, because this can run from the controller's own onClose
  // callback.
  controller->deleteLater();
  emit detachedWindowsChanged();
}

DetachedStickyNoteWindow* DetachedCardWindowManager::windowFor(const QUuid& itemId) const {
  DetachedCardWindowController* controller = m_detachedWindows.value(itemId);
  return controller ? controller->window() : nullptr;
}

// Compares the open notes with the whole current list, whatever the change was. An empty list
// therefore counts as every item removed, and only notes of pinned items stay open.
void DetachedCardWindowManager::closeWindowsForRemovedItems() {
  if (!m_clipboardManager || m_detachedWindows.isEmpty()) return;
  QSet<QUuid> present;
  present.reserve(m_clipboardManager->clipboardItems().size());
  for (const ClipboardItemPtr& item : m_clipboardManager->clipboardItems())
    if (item) present.insert(item->id());
  // The identifiers are gathered first because closing a note takes its entry out of the hash that
  // this loop is walking.
  QList<QUuid> closing;
  for (auto it = m_detachedWindows.cbegin(); it != m_detachedWindows.cend(); ++it) {
    const ClipboardItemPtr& item = it.value()->item();
    if (!present.contains(it.key()) && !(item && item->isPinned())) closing.append(it.key());
  }
  if (closing.isEmpty()) return;
  // Each controller is looked up again, since closing one note runs callbacks that may have
  // changed the hash.
  for (const QUuid& id : closing)
    if (DetachedCardWindowController* controller = m_detachedWindows.value(id)) {
      controller->close();
      // If close() has already run onClose, the note is out of the hash and this call does
      // nothing; otherwise it does the removal.
      removeController(id, controller);
    }
  saveState();
}

// Rewrites the whole stored list from the windows open now, instead of updating one entry. With no
// note open it stores an empty array, so each of the three flags below guards the earlier list
// against being overwritten.
void DetachedCardWindowManager::saveState() {
  if (m_isRestoring) {
    say(QStringLiteral("Skipping save during restoration"));
    return;
  }
  if (m_isTerminating) {
    say(QStringLiteral("Skipping save during termination"));
    return;
  }
  if (m_lockedAway) {
    say(QStringLiteral("Skipping save while the notes wait for the history to open"));
    return;
  }
  QList<StickyNoteState> states;
  for (auto it = m_detachedWindows.cbegin(); it != m_detachedWindows.cend(); ++it) {
    DetachedStickyNoteWindow* window = it.value()->window();
    if (!window) {
      say(QStringLiteral("Skipping item ") + idText(it.key()) + QStringLiteral(" - no window"));
      continue;
    }
    const QRect frame = window->geometry();
    StickyNoteState state;
    state.itemId = it.key();
    state.originX = frame.x();
    state.originY = frame.y();
    // The reverse of the restore, which adds the padding to the card again. The lower bound keeps
    // the stored card from falling below the smallest one.
    state.cardWidth = std::max(frame.width() - DetachedCardView::horizontalWindowPadding,
                               DetachedCardView::minimumCardWidth);
    state.cardHeight = std::max(frame.height() - DetachedCardView::verticalWindowPadding,
                                DetachedCardView::minimumCardHeight);
    states.append(state);
    say(QStringLiteral("Added state for item ") + idText(it.key()) + QStringLiteral(" at (") +
        number(state.originX) + QStringLiteral(", ") + number(state.originY) +
        QLatin1Char(')'));
  }
  UserDefaults& defaults = UserDefaults::standard();
  // Written on the settings' own thread, and before the program ends.
  Settings::stickyNotesState.set(StickyNoteState::encode(states), defaults);
  say(QStringLiteral("Saved ") + QString::number(states.size()) +
      QStringLiteral(" sticky note(s) state to UserDefaults"));
  // Reading the value back serves the log alone; neither outcome changes what was saved.
  if (const std::optional<QByteArray> stored = defaults.dataValue(Settings::stickyNotesState.key()))
    say(QStringLiteral("✅ Verified: data exists in UserDefaults (") +
        QString::number(stored->size()) + QStringLiteral(" bytes)"));
  else
    say(QStringLiteral("❌ ERROR: Data NOT found in UserDefaults after save!"));
}

// Nothing stored and unreadable data both give an empty list, the latter with a log line. The
// unreadable bytes stay in the settings until the next save replaces them.
QList<StickyNoteState> DetachedCardWindowManager::loadSavedStates() const {
  const std::optional<QByteArray> data =
      UserDefaults::standard().dataValue(Settings::stickyNotesState.key());
  if (!data) return {};
  QString error;
  const std::optional<QList<StickyNoteState>> states = StickyNoteState::decode(*data, &error);
  if (!states) {
    say(QStringLiteral("Failed to decode sticky notes state: ") + error);
    return {};
  }
  return *states;
}

// The checks run in order: a history is configured, it is open, something is saved, its items are
// loaded. With `retriesRemaining` 2 and items that never arrive, it looks at once, after 0.5 s and
// after 1 s, then gives up.
void DetachedCardWindowManager::restoreStickyNotes(int retriesRemaining) {
  if (!m_clipboardManager) {
    say(QStringLiteral("Cannot restore: ClipboardManager not configured"));
    return;
  }
  // The notes of a locked history come back once it is opened.
  if (!HistoryGate::shared().isOpen()) {
    say(QStringLiteral("History locked: the notes are restored once it is opened"));
    // Until the history opens, no saved note is on screen, and a save now would store the list
    // without them.
    m_lockedAway = true;
    QPointer<DetachedCardWindowManager> self(this);
    HistoryGate::shared().whenOpen(
        this,
        [self, retriesRemaining] {
          if (self) self->restoreStickyNotes(retriesRemaining);
        },
        HistoryGate::Ask::afterUnlock);
    return;
  }
  // Cleared before the early returns below, so that saving works again even when there is nothing
  // to restore.
  m_lockedAway = false;
  const QList<StickyNoteState> states = loadSavedStates();
  if (states.isEmpty()) return;
  if (m_clipboardManager->isLoadingFromStorage() || m_clipboardManager->clipboardItems().isEmpty()) {
    if (retriesRemaining >= 1) {
      say(QStringLiteral("Clipboard items not loaded yet, retrying in 0.5s (attempts remaining: ") +
          QString::number(retriesRemaining) + QLatin1Char(')'));
      QPointer<DetachedCardWindowManager> self(this);
      Clock::shared().callAfter(restoreRetryDelayMs, this, [self, retriesRemaining] {
        if (self) self->restoreStickyNotes(retriesRemaining - 1);
      });
    } else {
      say(QStringLiteral("Clipboard items still not loaded after retries, giving up"));
    }
    return;
  }
  const ClipboardItemList& items = m_clipboardManager->clipboardItems();
  say(QStringLiteral("Restoring ") + QString::number(states.size()) +
      QStringLiteral(" sticky note(s), clipboard has ") + QString::number(items.size()) +
      QStringLiteral(" items"));
  // Holds off the saves that opening and moving the notes would set off, until the loop is
  // through.
  m_isRestoring = true;
  for (const StickyNoteState& state : states) {
    const auto found = std::find_if(items.cbegin(), items.cend(), [&](const ClipboardItemPtr& i) {
      return i && i->id() == state.itemId;
    });
    // The entry is passed over, not erased: nothing is written here, so it leaves the stored list
    // with the next save.
    if (found == items.cend()) {
      say(QStringLiteral("Skipping restoration for deleted item: ") + idText(state.itemId));
      continue;
    }
    if (m_detachedWindows.contains(state.itemId)) {
      say(QStringLiteral("Window already open for item: ") + idText(state.itemId));
      continue;
    }
    // Sizes below the smallest note are not kept by the window: read them as the smallest.
    const QSize card(std::max(int(std::lround(state.cardWidth)), DetachedCardView::minimumCardWidth),
                     std::max(int(std::lround(state.cardHeight)), DetachedCardView::minimumCardHeight));
    // Rounds to the nearest pixel, halves away from zero: 100.5 becomes 101 and -0.5 becomes -1.
    const QPoint origin(int(std::lround(state.originX)), int(std::lround(state.originY)));
    const QSize window = card + QSize(DetachedCardView::horizontalWindowPadding,
                                      DetachedCardView::verticalWindowPadding);
    // createDetachedWindow() wants the centre, while the saved origin is the top-left corner. An
    // origin of (100, 50) with a 300 × 300 window gives the centre (250, 200).
    DetachedCardWindowController* controller = createDetachedWindow(
        *found, card, origin + QPoint(window.width() / 2, window.height() / 2));
    // The saved place wins over keeping the note on the primary screen, while that place is
    // still on the screens: a note left on a monitor that is gone comes wholly onto another.
    if (controller && controller->window()) {
      controller->window()->move(origin);
      ScreensLeft::bringOnto(*controller->window());
    }
  }
  m_isRestoring = false;
  say(QStringLiteral("Restoration complete"));
}

void DetachedCardWindowManager::prepareForTermination() {
  say(QStringLiteral("Preparing for termination, saving state before windows close"));
  // Must come before the flag, which makes saveState() return early. The flag then stays set until
  // reset().
  saveState();
  m_isTerminating = true;
}

// Unlike the other ways of closing, the controllers are deleted at once, so none is left when this
// returns. Their callbacks are cleared first, so that destroying them cannot save or touch the
// hash.
void DetachedCardWindowManager::reset() {
  const QList<DetachedCardWindowController*> controllers = m_detachedWindows.values();
  m_detachedWindows.clear();
  for (DetachedCardWindowController* controller : controllers) {
    controller->onClose = nullptr;
    controller->onMove = nullptr;
    delete controller;
  }
  m_isTerminating = false;
  m_isRestoring = false;
  m_lockedAway = false;
  disconnect(m_itemsConnection);
  m_clipboardManager = nullptr;
  m_themeManager = nullptr;
  m_categoryManager = nullptr;
  // Comes after the controllers, which were given this presentation to draw with.
  delete m_presentation.data();
  m_presentationHistory = nullptr;
  m_presentationThemes = nullptr;
  emit detachedWindowsChanged();
}
