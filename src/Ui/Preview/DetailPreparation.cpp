// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/DetailPreparation.h"

#include <QCoreApplication>
#include <QRunnable>
#include <QTextBoundaryFinder>
#include <QThreadPool>
#include <chrono>
#include <cstdio>
#include <mutex>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Ui/Kit/TextHelpers.h"

namespace {

// The range takes in line feed, vertical tab, form feed and carriage return; the three single
// values are next line, line separator and paragraph separator. Word and line counting share this
// test.
bool isLineBreakUnit(char16_t c) {
  return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// A code point above 0xFFFF is tested as 0, because narrowing it would drop its high bits: U+1000A
// would turn into 0x0A and pass for a line feed.
bool isSeparatorScalar(char32_t c) {
  return isLineBreakUnit(static_cast<char16_t>(c <= 0xFFFF ? c : 0)) ||
         QChar::isSpace(c);
}

qint64 steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Nanoseconds to milliseconds with one decimal: 1234567 gives "1.2".
QString millis(qint64 ns) { return QString::asprintf("%.1f", double(ns) / 1e6); }

std::mutex& sinkMutex() {
  static std::mutex mutex;
  return mutex;
}
// Both users hold sinkMutex() while they read or replace the slot.
DetailPanelLog::Sink& sinkSlot() {
  static DetailPanelLog::Sink sink;
  return sink;
}

}  // namespace

namespace DetailText {

QString rawValue(TextDisplayMode mode) {
  switch (mode) {
    case TextDisplayMode::plain: return QStringLiteral("plain");
    case TextDisplayMode::richText: return QStringLiteral("richText");
    case TextDisplayMode::markdown: return QStringLiteral("markdown");
  }
  return {};
}

QString displayName(TextDisplayMode mode) {
  switch (mode) {
    case TextDisplayMode::plain:
      return QCoreApplication::translate("DetailText", "Plain Text");
    case TextDisplayMode::richText:
      return QCoreApplication::translate("DetailText", "Rich Text");
    case TextDisplayMode::markdown:
      return QCoreApplication::translate("DetailText", "Markdown");
  }
  return {};
}

// Walks the text by grapheme cluster and counts each change from separator to non-separator.
// "a\r\nb" has the clusters "a", CR LF and "b", which gives 2 words.
int wordCount(const QString& text) {
  if (text.isEmpty()) return 0;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  int words = 0;
  bool inWord = false;
  qsizetype start = 0;
  while (start < text.size()) {
    qsizetype end = finder.toNextBoundary();
    // toNextBoundary() returns -1 when no boundary is left. Taking the rest of the text then keeps
    // the loop moving forward, so that it ends.
    if (end <= start) end = text.size();
    // Only the cluster's first code point decides, so a letter followed by combining marks counts
    // as that letter.
    const char32_t first = QStringView(text).mid(start, end - start).toUcs4().value(0);
    if (isSeparatorScalar(first)) {
      inWord = false;
    } else if (!inWord) {
      inWord = true;
      ++words;
    }
    start = end;
  }
  return words;
}

// Starts at 1, so an empty text has one line, and "a\r\nb" gives 3 because CR and LF each add one.
int lineCount(const QString& text) {
  int lines = 1;
  for (const QChar c : text)
    if (isLineBreakUnit(c.unicode())) ++lines;
  return lines;
}

bool isPreparationPending(const ClipboardItem& item, const QString& content,
                          const std::optional<QUuid>& preparedItemId) {
  if (item.isConcealed()) return false;
  if (preparedItemId && *preparedItemId == item.id()) return false;
  // Cheap rejection first: fewer UTF-16 units than the threshold means fewer characters too.
  if (content.size() < kAsyncPreparationThreshold) return false;
  return TextHelpers::characterCount(content) >= kAsyncPreparationThreshold;
}

QString shownText(const QString& content, bool preparationPending) {
  if (!preparationPending || content.size() <= kImmediateRenderCap) return content;
  if (TextHelpers::characterCount(content) <= kImmediateRenderCap) return content;
  return TextHelpers::prefix(content, kImmediateRenderCap) + QStringLiteral("\n...");
}

TextDisplayMode defaultDisplayMode(const ClipboardItem* item) {
  return item && item->rtfData() ? TextDisplayMode::richText : TextDisplayMode::plain;
}

// These are the hexadecimal digits before the first hyphen, enough to match log lines with each
// other.
QString id8(const QUuid& id) {
  return id.toString(QUuid::WithoutBraces).toUpper().left(8);
}

}  // namespace DetailText

namespace DetailPanelLog {

void setSink(Sink sink) {
  std::lock_guard lock(sinkMutex());
  sinkSlot() = std::move(sink);
}

void write(const QString& line) {
  Sink sink;
  {
    // The sink is copied under the lock and called after its release. The mutex is not recursive,
    // so a sink that itself called write() or setSink() would otherwise block.
    std::lock_guard lock(sinkMutex());
    sink = sinkSlot();
  }
  if (sink) {
    sink(line);
    return;
  }
  DebugLog::console(line);
}

void latency(const QString& message) {
  if (!Settings::debugStudioSelectionLatency.get()) return;
  // Seconds since 1 January 2001 00:00 UTC.
  const double seconds = Clock::shared().now().toMSecsSinceEpoch() / 1000.0 - 978307200.0;
  write(QStringLiteral("⏱️ [DETAIL LATENCY] t=") + QString::asprintf("%.3f", seconds) +
        QLatin1Char(' ') + message);
}

}  // namespace DetailPanelLog

DetailPreparation::DetailPreparation(QObject* parent)
    : QObject(parent), m_alive(std::make_shared<bool>(true)) {}

// Workers and queued results hold their own reference to the flag, so it can still be read after
// this object is gone.
DetailPreparation::~DetailPreparation() { *m_alive = false; }

void DetailPreparation::start(const ClipboardItemPtr& item, TextDisplayMode mode) {
  const qint64 t0 = steadyNs();
  // Raising the number first makes every earlier run stale, even when this one ends without a
  // worker.
  const quint64 request = ++m_requestId;
  cancel();
  m_wordCount.reset();
  m_lineCount.reset();
  const QString req = QString::number(request);
  const std::optional<QString> text = item ? item->content() : std::nullopt;
  if (item && text) {
    const int characters = TextHelpers::characterCount(*text);
    if (characters >= DetailText::kAsyncPreparationThreshold) {
      // With no prepared item, isPreparationPending() answers true for this text until finish()
      // stores its id.
      m_preparedItemId.reset();
      DetailPanelLog::latency(QStringLiteral("prep async-start req=") + req +
                              QStringLiteral(" item=") + DetailText::id8(item->id()) +
                              QStringLiteral(" chars=") + QString::number(characters) +
                              QStringLiteral(" mode=") + DetailText::rawValue(mode));
      m_running = true;
      const QUuid itemId = item->id();
      // The worker counts its own QString and never touches the item.
      const QString copy = *text;
      std::shared_ptr<bool> alive = m_alive;
      QThreadPool::globalInstance()->start([this, alive, copy, request, itemId, t0] {
        const qint64 t1 = steadyNs();
        const int words = DetailText::wordCount(copy);
        const int lines = DetailText::lineCount(copy);
        // The result returns to the main thread before any member is touched. The flag is tested
        // first, because `this` may no longer exist by then.
        Dispatch::mainAsync([this, alive, request, itemId, words, lines, t0, t1] {
          if (!*alive) return;
          finish(request, itemId, words, lines, t0, t1, steadyNs());
        });
      });
      emit changed();
      return;
    }
    // A short text is marked as prepared at once, while both counts stay empty after the reset
    // above. Readers must therefore accept a prepared item without counts.
    m_preparedItemId = item->id();
    DetailPanelLog::latency(QStringLiteral("prep sync req=") + req + QStringLiteral(" item=") +
                            DetailText::id8(item->id()) + QStringLiteral(" chars=") +
                            QString::number(characters));
  } else {
    m_preparedItemId = item ? std::optional<QUuid>(item->id()) : std::nullopt;
    DetailPanelLog::latency(QStringLiteral("prep skip req=") + req +
                            QStringLiteral(" item=none-or-not-text"));
  }
  emit changed();
}

void DetailPreparation::cancel() { m_running = false; }

// t0 is the call of start(), t1 the moment the worker began. "async" thus covers counting and the
// way back to the main thread, and "total" adds the wait for a pool thread.
void DetailPreparation::finish(quint64 request, const QUuid& itemId, int words, int lines,
                               qint64 t0, qint64 t1, qint64 now) {
  // A later start() has taken over, so nothing is stored or signalled; its own result will set the
  // members.
  if (request != m_requestId) {
    DetailPanelLog::latency(QStringLiteral("prep async-stale req=") + QString::number(request) +
                            QStringLiteral(" (current=") + QString::number(m_requestId) +
                            QLatin1Char(')'));
    return;
  }
  m_running = false;
  m_wordCount = words;
  m_lineCount = lines;
  m_preparedItemId = itemId;
  DetailPanelLog::latency(QStringLiteral("prep async-done req=") + QString::number(request) +
                          QStringLiteral(" item=") + DetailText::id8(itemId) +
                          QStringLiteral(" words=") + QString::number(words) +
                          QStringLiteral(" lines=") + QString::number(lines) +
                          QStringLiteral(" async=") + millis(now - t1) +
                          QStringLiteral("ms total=") + millis(now - t0) + QStringLiteral("ms"));
  emit changed();
}
