// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QUuid>
#include <optional>

#include "Base/Settings.h"
#include "Items/ClipboardItem.h"
#include "Ui/HistoryList/ListPresentation.h"
#include "Ui/Kit/StickyNoteMetrics.h"

class CategoryManager;
class DetachedCardWindowController;
class DetachedStickyNoteWindow;
class HistoryFeed;
class ThemeManager;

// The saved place of one sticky note: the item, the window's top-left corner on the screen and
// the size of the card inside the window (the window less its chrome).
struct StickyNoteState {
  QUuid itemId;
  double originX = 0;
  double originY = 0;
  double cardWidth = 0;
  double cardHeight = 0;

  bool operator==(const StickyNoteState&) const = default;

  // The stored form: a compact JSON array of objects with exactly these five keys, the
  // identifier in upper case. Decoding needs all five keys of the right kinds in every object;
  // one bad object makes the whole array unreadable (nullopt, with `error`).
  static QByteArray encode(const QList<StickyNoteState>& states);
  static std::optional<QList<StickyNoteState>> decode(const QByteArray& data, QString* error);
};

// The one owner of the open sticky notes. It opens them, keeps them by item identifier, closes
// a note when its item leaves the history (unless the item is pinned), and saves their places
// under the Settings::stickyNotesState setting after every open, move, resize and close, so that they
// come back at the same place and size when the program starts again.
class DetachedCardWindowManager : public QObject {
  Q_OBJECT
 public:
  static constexpr int restoreRetryDelayMs = 500;
  static constexpr int defaultCardSide = StickyNoteMetrics::defaultCardSide;

  static DetachedCardWindowManager& shared();

  // Remembers the history (weakly) and follows its list. The program calls it at launch, the
  // history view each time it is shown. The theme and categories the cards draw with are the
  // shared ones; they are accepted here for the callers that hold them.
  void configure(HistoryFeed* clipboardManager, ThemeManager* themeManager = nullptr,
                 CategoryManager* categoryManager = nullptr);
  bool isConfigured() const { return !m_clipboardManager.isNull(); }

  // Opens a note for `item` with a card of `cardSize` (280 × 280 when none), centred on
  // `centre` (global). Replaces the note the item had. Null when the manager is not configured.
  DetachedCardWindowController* createDetachedWindow(const ClipboardItemPtr& item,
                                                     std::optional<QSize> cardSize, QPoint centre);

  void observeClipboardItems();
  void saveState();
  QList<StickyNoteState> loadSavedStates() const;
  // Reopens the saved notes; while the history is still loading (or empty) it tries again
  // 0.5 s later, `retriesRemaining` more times.
  void restoreStickyNotes(int retriesRemaining);
  // Saves, then keeps every later save from happening: the notes closing while the program
  // quits stay in the saved list.
  void prepareForTermination();

  bool isRestoring() const { return m_isRestoring; }
  bool isTerminating() const { return m_isTerminating; }
  const QHash<QUuid, DetachedCardWindowController*>& detachedWindows() const {
    return m_detachedWindows;
  }
  DetachedCardWindowController* controllerFor(const QUuid& itemId) const {
    return m_detachedWindows.value(itemId);
  }
  DetachedStickyNoteWindow* windowFor(const QUuid& itemId) const;

  // Closes every note without saving and forgets the history and the flags (the state of a
  // fresh process, for tests).
  void reset();

 signals:
  void detachedWindowsChanged();

 private:
  DetachedCardWindowManager() = default;
  void closeWindowsForRemovedItems();
  // The history locked: every note closes (saved first) and comes back once it is opened.
  void closeForLockedHistory();
  void removeController(const QUuid& id, DetachedCardWindowController* controller);

  QHash<QUuid, DetachedCardWindowController*> m_detachedWindows;
  QPointer<HistoryFeed> m_clipboardManager;
  QPointer<ThemeManager> m_themeManager;
  QPointer<CategoryManager> m_categoryManager;
  // What every note's card is drawn with (the settings, theme and categories of the history
  // configured), and what it was made for.
  QPointer<ListPresentation> m_presentation;
  QPointer<HistoryFeed> m_presentationHistory;
  QPointer<ThemeManager> m_presentationThemes;
  QMetaObject::Connection m_itemsConnection;
  bool m_isRestoring = false;
  bool m_isTerminating = false;
  // The saved notes wait for a locked history to open: nothing overwrites them meanwhile.
  bool m_lockedAway = false;
};
