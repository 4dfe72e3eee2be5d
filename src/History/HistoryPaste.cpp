// SPDX-License-Identifier: GPL-3.0-or-later
// Sequential paste and the paste stack: each paste keystroke typed in another application pastes
// the item on the clipboard, and the next item is put there for the following keystroke.
//
// The target application reads the clipboard after the keystroke, so the next item is written
// only once the target has read the current one (a short quiet time after its last read), and at
// the latest kPasteHandOffTimeoutMs after the keystroke: the target never gets the next item in
// place of the one it pastes, and a target that reads nothing does not hold the walk up.

#include "History/HistoryPaste.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "Base/Clock.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "History/CaptureState.h"
#include "History/HistoryCopy.h"
#include "History/HistoryItemList.h"
#include "History/HistoryPasteState.h"
#include "Items/AppNotifications.h"
#include "Platform/Pasteboard.h"

using DebugLog::shortId;
using LogType = DebugConfig::LogType;
namespace Log = DebugLog;

namespace {

// After a read of the pasted item, how long the target may go on reading other types of it.
constexpr int kQuietAfterReadMs = 20;

template <class Compose>
void debug(Compose&& compose) {
  Log::debug(LogType::clipboard, std::forward<Compose>(compose));
}

// How a line names an item: by its id and the kind and length of its text, never the text.
QString itemText(const ClipboardItem& item, const QString& withoutText) {
  if (!item.content()) return withoutText + QStringLiteral(", id ") + shortId(item.id());
  return QStringLiteral("[%1, %2 chars, id %3]")
      .arg(item.isConcealed() ? QStringLiteral("concealed text") : QStringLiteral("text"))
      .arg(item.content()->size())
      .arg(shortId(item.id()));
}

// The locale's medium time (with seconds, no zone) of the item's date.
QString timeText(const QDateTime& date) {
  const QLocale locale;
  QString format = locale.timeFormat(QLocale::LongFormat);
  format.remove(QLatin1Char('t'));
  format = format.trimmed();
  return locale.toString(date.toLocalTime().time(), format);
}

}  // namespace

// ---- the hand-off after a paste keystroke
// ---------------------------------------------------------

struct HistoryPaste::PasteHandOff {
  explicit PasteHandOff(QObject* owner) : context(owner) {}
  ~PasteHandOff() { stopObserving(); }

  QPointer<QObject> context;  // timed work dies with it
  // The preparation waiting for the target to read; empty when none waits.
  std::function<void()> pending;
  qint64 pastedChange = -1;  // the change count of the write being pasted
  // Timed work carries the round it was scheduled in; a later round makes it void.
  quint64 round = 0;
  quint64 quietRound = 0;

  // The reads of our writes, observed on the general pasteboard. Only reads after the keystroke
  // count: one before it (another clipboard tool, say) says nothing about the target.
  Pasteboard* observed = nullptr;
  int observerToken = 0;

  // The stack item we know to be on the clipboard.
  std::weak_ptr<ClipboardItem> stackItemOnPasteboard;

  void stopObserving() {
    if (observed && Pasteboard::hasGeneral() && &Pasteboard::general() == observed)
      observed->removeContentsServedObserver(observerToken);
    observed = nullptr;
  }

  // Follows the reads of the general pasteboard (which a test may replace).
  void observe() {
    if (!Pasteboard::hasGeneral()) return;
    Pasteboard& pasteboard = Pasteboard::general();
    if (observed == &pasteboard) return;
    stopObserving();
    observed = &pasteboard;
    observerToken = pasteboard.addContentsServedObserver(
        [this](qint64 changeCount, const QString&) { noteRead(changeCount); });
  }

  void noteRead(qint64 changeCount) {
    if (pending && changeCount == pastedChange) scheduleQuiet();
  }

  // Runs the preparation once the target has been quiet for a moment after a read.
  void scheduleQuiet() {
    const quint64 mine = ++quietRound;
    const quint64 current = round;
    Clock::shared().callAfter(kQuietAfterReadMs, context, [this, mine, current] {
      if (mine == quietRound && current == round) run();
    });
  }

  void start(std::function<void()> prepare) {
    pending = std::move(prepare);
    pastedChange = observed ? observed->changeCount() : -1;
    const quint64 current = ++round;
    Clock::shared().callAfter(HistoryPaste::kPasteHandOffTimeoutMs, context, [this, current] {
      if (current == round) run();
    });
  }

  void cancel() {
    pending = nullptr;
    ++round;
  }

  void run() {
    ++round;
    std::function<void()> prepare = std::move(pending);
    pending = nullptr;
    if (prepare) prepare();
  }
};

HistoryPaste::PasteHandOff& HistoryPaste::pasteHandOff() {
  if (!m_pasteHandOff) m_pasteHandOff = std::make_shared<PasteHandOff>(&m_context);
  m_pasteHandOff->observe();
  return *m_pasteHandOff;
}

void HistoryPaste::handOffAfterPaste(std::function<void()> prepare) {
  PasteHandOff& handOff = pasteHandOff();
  handOff.run();  // one still waiting goes first
  if (!handOff.observed) {
    // Without a pasteboard to watch, the short delay alone.
    QPointer<QObject> weak(&m_context);
    Clock::shared().callAfter(kQuietAfterReadMs, &m_context, [weak, prepare] {
      if (weak) prepare();
    });
    return;
  }
  handOff.start(std::move(prepare));
}

void HistoryPaste::flushPendingHandOff() {
  if (m_pasteHandOff) m_pasteHandOff->run();
}

// ---- sequential paste ---------------------------------------------------------------------------

HistoryPaste::HistoryPaste(const HistoryItemList& history, HistoryPasteState& state,
                           HistoryCopy& copy, CaptureState& capture, QObject& context)
    : m_history(history), m_state(state), m_copy(copy), m_capture(capture), m_context(context) {}

HistoryPaste::~HistoryPaste() = default;

void HistoryPaste::handlePasteKeyEvent() {
  m_state.notePasteKeyPressed();
  handleSequentialPasteKey();
}

ClipboardItemPtr HistoryPaste::currentSequentialItem() const {
  const ClipboardItemList& items = m_history.clipboardItems();
  if (m_state.pasteMode() != HistoryModes::PasteMode::sequential || items.isEmpty())
    return nullptr;
  const int index = std::clamp(m_state.sequentialPasteIndex(), 0, int(items.size()) - 1);
  return items.at(index);
}

bool HistoryPaste::shouldDebouncePaste(const QDateTime& now) {
  if (m_lastPasteRequestTime) {
    const double elapsed = double(m_lastPasteRequestTime->msecsTo(now)) / 1000.0;
    if (elapsed < pasteDebounceInterval) {
      debug([&] {
        return QStringLiteral("[ClipboardManager] ⏱️ Paste debounced (interval: ") +
               QString::number(elapsed) + QStringLiteral("s)");
      });
      return false;
    }
  }
  m_lastPasteRequestTime = now;
  return true;
}

void HistoryPaste::setPasteMode(HistoryModes::PasteMode mode) {
  if (mode == m_state.pasteMode()) return;
  m_state.setPasteModeValue(mode);
  Settings::pasteMode.set(HistoryModes::rawValue(mode));
  if (m_pasteHandOff) m_pasteHandOff->cancel();
  pasteHandOff();  // start following reads of our writes
  if (mode == HistoryModes::PasteMode::normal) {
    m_lastPasteKeyTime.reset();
  } else {
    const int count = int(m_history.clipboardItems().size());
    m_state.setSequentialPasteIndex(
        Settings::sequentialPasteNewestFirst.get() ? 0 : std::max(0, count - 1));
    m_lastPasteKeyTime.reset();
    if (count > 0) {
      const ClipboardItemPtr item = currentSequentialItem();
      m_copy.copyItemToPasteboard(item);
      debug([&] {
        return QStringLiteral("[ClipboardManager] Put first sequential item (index ") +
               QString::number(m_state.sequentialPasteIndex()) + QStringLiteral(") on clipboard: ") +
               itemText(*item, QString());
      });
    } else {
      debug([] {
        return QStringLiteral(
            "[ClipboardManager] Switched to sequential mode but no items available");
      });
    }
  }
  debug([&] { return QStringLiteral("[ClipboardManager] Paste mode set to: ") + HistoryModes::rawValue(mode); });
}

void HistoryPaste::resetSequentialPaste() {
  if (m_state.pasteMode() != HistoryModes::PasteMode::sequential) return;
  if (m_pasteHandOff) m_pasteHandOff->cancel();
  const bool forward = Settings::sequentialPasteNewestFirst.get();
  const int count = int(m_history.clipboardItems().size());
  m_state.setSequentialPasteIndex(forward ? 0 : std::max(0, count - 1));
  m_lastPasteKeyTime.reset();
  debug([&] {
    return QStringLiteral("[SeqPaste] 🔄 RESET sequential paste to index ") +
           QString::number(m_state.sequentialPasteIndex()) +
           (forward ? QStringLiteral(" [NEWEST→OLDEST]") : QStringLiteral(" [OLDEST→NEWEST]"));
  });
  if (count == 0) return;
  const ClipboardItemPtr item = currentSequentialItem();
  m_copy.copyItemToPasteboard(item);
  debug([&] {
    return QStringLiteral("[SeqPaste] ✅ FIRST ITEM prepared at index ") +
           QString::number(m_state.sequentialPasteIndex()) + QStringLiteral(": '") +
           itemText(*item, QString()) + QStringLiteral("' (created: ") + timeText(item->date()) +
           QStringLiteral(")");
  });
}

void HistoryPaste::advanceSequentialPaste() {
  if (m_state.pasteMode() != HistoryModes::PasteMode::sequential) return;
  const int count = int(m_history.clipboardItems().size());
  if (count == 0) {
    debug([] { return QStringLiteral("[SeqPaste] Cannot advance - no items available"); });
    m_state.setSequentialPasteIndex(0);
    return;
  }
  const bool forward = Settings::sequentialPasteNewestFirst.get();
  const int old = m_state.sequentialPasteIndex();
  int next = forward ? (old + 1) % count : (old < 1 ? count - 1 : old - 1);
  if (next >= count) {
    next = forward ? 0 : count - 1;
    debug([&] {
      return QStringLiteral("[SeqPaste] Index exceeded bounds, reset to ") + QString::number(next);
    });
  }
  m_state.setSequentialPasteIndex(next);
  debug([&] {
    return QStringLiteral("[SeqPaste] Advanced: ") + QString::number(old) +
           (forward ? QStringLiteral(" → ") : QStringLiteral(" ← ")) + QString::number(next) +
           QStringLiteral(" (of ") + QString::number(count) + QStringLiteral(" items)");
  });
}

void HistoryPaste::setSequentialStartingPoint(const ClipboardItemPtr& item) {
  if (m_state.pasteMode() != HistoryModes::PasteMode::sequential || !item) return;
  if (m_history.clipboardItems().isEmpty()) {
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] Cannot set sequential starting point - no items available");
    });
    return;
  }
  const int position = m_history.indexOfItem(item->id());
  if (position < 0) {
    debug([] {
      return QStringLiteral(
          "[ClipboardManager] Warning: Could not find clicked item in clipboard array for "
          "sequential starting point");
    });
    return;
  }
  // The user's own copy is on the clipboard now: a preparation still waiting must not replace it.
  if (m_pasteHandOff) m_pasteHandOff->cancel();
  m_state.setSequentialPasteIndex(position);
  m_lastPasteKeyTime.reset();
  debug([&] {
    return QStringLiteral("[ClipboardManager] Set sequential starting point to item ") +
           QString::number(position) + QStringLiteral(", current paste item is index ") +
           QString::number(position) + QStringLiteral(". Reset key timing.");
  });
}

void HistoryPaste::clampSequentialPasteIndex() {
  if (m_state.pasteMode() != HistoryModes::PasteMode::sequential) return;
  const int count = int(m_history.clipboardItems().size());
  if (count == 0) {
    m_state.setSequentialPasteIndex(0);
    debug([] {
      return QStringLiteral("[ClipboardManager] Reset sequential paste index to 0 - no items");
    });
    return;
  }
  if (m_state.sequentialPasteIndex() < count) return;
  m_state.setSequentialPasteIndex(Settings::sequentialPasteNewestFirst.get() ? count - 1 : 0);
  debug([&] {
    return QStringLiteral("[ClipboardManager] Adjusted sequential paste index to ") +
           QString::number(m_state.sequentialPasteIndex()) + QStringLiteral(" - was out of bounds");
  });
}

void HistoryPaste::handleSequentialPasteKey() {
  if (m_pasteStack.isActive() && !m_pasteStack.isEmpty()) {
    // The paste stack takes the keystroke; there is no debounce on this path.
    flushPendingHandOff();
    popFromPasteStack();
    if (m_pasteStack.isEmpty()) return;
    QPointer<QObject> weak(&m_context);
    handOffAfterPaste([weak, this] {
      if (!weak || !m_pasteStack.isActive() || m_pasteStack.isEmpty()) return;
      preparePasteStackNextItem(
          m_pasteStack.next(Settings::pasteStackNewestFirst.get()));
    });
    return;
  }
  if (m_state.pasteMode() != HistoryModes::PasteMode::sequential) return;
  const int count = int(m_history.clipboardItems().size());
  if (count == 0) {
    debug([] {
      return QStringLiteral("[SeqPaste] No clipboard items available for sequential paste");
    });
    return;
  }
  const QDateTime now = Clock::shared().now();
  if (m_lastPasteKeyTime && m_lastPasteKeyTime->msecsTo(now) < 150) {
    debug([] { return QStringLiteral("[SeqPaste] Ignoring rapid Ctrl+V event (debounce)"); });
    return;
  }
  m_lastPasteKeyTime = now;
  // A preparation still waiting (its target read nothing) goes on the clipboard first, so this
  // keystroke pastes the item after it.
  flushPendingHandOff();
  if (const ClipboardItemPtr item = currentSequentialItem()) {
    const bool forward = Settings::sequentialPasteNewestFirst.get();
    debug([&] {
      return QStringLiteral("[SeqPaste] ⬆️ PASTED item at index ") +
             QString::number(m_state.sequentialPasteIndex()) + QLatin1Char('/') +
             QString::number(m_history.clipboardItems().size() - 1) + QStringLiteral(" [") +
             (forward ? QStringLiteral("NEWEST→OLDEST") : QStringLiteral("OLDEST→NEWEST")) +
             QStringLiteral("]: '") + itemText(*item, QString()) + QStringLiteral("' (created: ") +
             timeText(item->date()) + QStringLiteral(")");
    });
  }
  advanceSequentialPaste();
  QPointer<QObject> weak(&m_context);
  handOffAfterPaste([weak, this] {
    if (weak) prepareNextSequentialItem();
  });
}

void HistoryPaste::prepareNextSequentialItem() {
  if (const ClipboardItemPtr item = currentSequentialItem()) {
    m_copy.copyItemToPasteboard(item);
    debug([&] {
      return QStringLiteral("[SeqPaste] ⏭️ PREPARED NEXT item at index ") +
             QString::number(m_state.sequentialPasteIndex()) + QLatin1Char('/') +
             QString::number(m_history.clipboardItems().size() - 1) + QStringLiteral(": '") +
             itemText(*item, QString()) + QStringLiteral("' (created: ") + timeText(item->date()) +
             QStringLiteral(")");
    });
    return;
  }
  debug([&] {
    return QStringLiteral("[SeqPaste] Warning: No next item available at index ") +
           QString::number(m_state.sequentialPasteIndex());
  });
}

// ---- paste stack
// ----------------------------------------------------------------------------------

void HistoryPaste::activatePasteStack() {
  if (m_pasteHandOff) m_pasteHandOff->cancel();
  m_pasteStack.activate();
  pasteHandOff().stackItemOnPasteboard.reset();
  debug([] { return QStringLiteral("[PasteStack] Activated"); });
  m_state.notePasteStackChanged();
}

void HistoryPaste::deactivatePasteStack() {
  if (m_pasteHandOff) {
    m_pasteHandOff->cancel();
    m_pasteHandOff->stackItemOnPasteboard.reset();
  }
  const bool changed = m_pasteStack.isActive() || !m_pasteStack.isEmpty();
  m_pasteStack.deactivate();
  debug([] { return QStringLiteral("[PasteStack] Deactivated"); });
  if (changed) m_state.notePasteStackChanged();
}

void HistoryPaste::pushToPasteStack(const ClipboardItemPtr& item) {
  if (!item) return;
  m_pasteStack.push(item);
  debug([&] {
    return QStringLiteral("[PasteStack] Pushed item: '") +
           itemText(*item, QStringLiteral("image/file")) + QStringLiteral("' — stack count: ") +
           QString::number(m_pasteStack.size());
  });
  m_state.notePasteStackChanged();
  // The item just copied is on the clipboard. Served oldest first, the earliest item must be
  // there instead; that write waits until the capture that pushed has finished its tick.
  pasteHandOff().stackItemOnPasteboard = item;
  if (!Settings::pasteStackNewestFirst.get()) {
    QPointer<QObject> weak(&m_context);
    QTimer::singleShot(0, &m_context, [weak, this] {
      if (weak) keepPasteStackNextItemOnPasteboard();
    });
  }
}

ClipboardItemPtr HistoryPaste::popFromPasteStack() {
  const ClipboardItemPtr item =
      m_pasteStack.takeNext(Settings::pasteStackNewestFirst.get());
  if (!item) return nullptr;
  debug([&] {
    return QStringLiteral("[PasteStack] Popped item: '") +
           itemText(*item, QStringLiteral("image/file")) + QStringLiteral("' — stack count: ") +
           QString::number(m_pasteStack.size());
  });
  m_state.notePasteStackChanged();
  if (m_pasteStack.isEmpty())
    NotificationCenter::defaultCenter().post(AppNotifications::pasteStackEmpty());
  return item;
}

void HistoryPaste::preparePasteStackNextItem(const ClipboardItemPtr& item) {
  if (!item) return;
  m_copy.copyItemToPasteboard(item);
  // Once the item is on the clipboard (a file copy lands later): that change is ours.
  m_copy.afterPendingCopy(&m_context, [this](bool) {
    if (Pasteboard::hasGeneral())
      m_capture.adoptChange(Pasteboard::general().changeCount());
    else
      m_capture.ignoreNextPasteboardChange = false;
  });
  pasteHandOff().stackItemOnPasteboard = item;
  debug([&] {
    return QStringLiteral("[PasteStack] Prepared next item: '") +
           itemText(*item, QStringLiteral("image/file")) + QLatin1Char('\'');
  });
}

void HistoryPaste::refreshPasteStackNextItem() {
  if (!m_pasteStack.isActive() || m_pasteStack.isEmpty()) return;
  if (m_pasteHandOff) m_pasteHandOff->cancel();
  const ClipboardItemPtr next =
      m_pasteStack.next(Settings::pasteStackNewestFirst.get());
  m_copy.copyItemToPasteboard(next);
  pasteHandOff().stackItemOnPasteboard = next;
  debug([] { return QStringLiteral("[PasteStack] Refreshed next item after direction change"); });
}

void HistoryPaste::reorderPasteStack(const QList<int>& sources, int destination) {
  m_pasteStack.move(sources, destination);
  debug([&] {
    return QStringLiteral("[PasteStack] Reordered — stack count: ") +
           QString::number(m_pasteStack.size());
  });
  m_state.notePasteStackChanged();
  keepPasteStackNextItemOnPasteboard();
}

void HistoryPaste::removeFromPasteStack(int position) {
  const ClipboardItemPtr item = m_pasteStack.takeAt(position);
  if (!item) return;
  debug([&] {
    return QStringLiteral("[PasteStack] Removed item at ") + QString::number(position) +
           QStringLiteral(": '") + itemText(*item, QStringLiteral("image/file")) +
           QStringLiteral("' — stack count: ") + QString::number(m_pasteStack.size());
  });
  m_state.notePasteStackChanged();
  if (m_pasteStack.isEmpty()) {
    NotificationCenter::defaultCenter().post(AppNotifications::pasteStackEmpty());
    return;
  }
  keepPasteStackNextItemOnPasteboard();
}

void HistoryPaste::keepPasteStackNextItemOnPasteboard() {
  if (!m_pasteStack.isActive() || m_pasteStack.isEmpty()) return;
  PasteHandOff& handOff = pasteHandOff();
  // A paste in progress prepares the next item itself once the target has read.
  if (handOff.pending) return;
  const ClipboardItemPtr next =
      m_pasteStack.next(Settings::pasteStackNewestFirst.get());
  if (handOff.stackItemOnPasteboard.lock() == next) return;
  preparePasteStackNextItem(next);
}
