// SPDX-License-Identifier: GPL-3.0-or-later
#include "Diagnostics/DebugLogger.h"

#include "Diagnostics/LogText.h"

#include <syslog.h>
#include <systemd/sd-journal.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <atomic>
#include <cstdio>

namespace {

// Turns a message and its call site into one tagged line and hands it to the installed sink, or to
// the journal with standard error behind it. Messages pass a bit mask of enabled levels, while
// entry and exit traces pass a separate flag; both routes end in emitRecord. The mask and the flag
// are atomics and the sink sits behind a mutex, so lines can come from several threads while the
// settings change.
unsigned bit(DebugLogger::LogLevel level) { return 1u << static_cast<unsigned>(level); }

// Warnings and errors until the user turns debug logging on (DebugLog::followDebugSetting).
std::atomic<unsigned> gEnabledLevels{(1u << static_cast<unsigned>(DebugLogger::LogLevel::warning)) |
                                     (1u << static_cast<unsigned>(DebugLogger::LogLevel::error))};
std::atomic<bool> gTracing{false};

QMutex gSinkMutex;
// Hands out a reference to the shared sink, so the caller must hold gSinkMutex for as long as it
// uses it.
DebugLogger::Sink& sinkSlot() {
  static DebugLogger::Sink sink;
  return sink;
}

// Read again for each record, so a change of the variable counts from the next line on. Only the
// exact value "1" matches; "true" does not.
bool forceStderr() { return qgetenv("ZELKORA_LOG_STDERR") == "1"; }

// sd_journal_send reports success when no journal runs at all, so look for its socket.
bool journalAvailable() {
  // Looked up once per process: a journal that starts later is not noticed.
  static const bool available = ::access("/run/systemd/journal/socket", F_OK) == 0;
  return available;
}

void writeStderr(const DebugLogger::Record& record) {
  const QByteArray line = record.text.toUtf8() + '\n';
  // The size is that of the UTF-8 bytes, not of the characters: the level tags hold characters of
  // several bytes.
  std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
  std::fflush(stderr);
}

void writeJournal(const DebugLogger::Record& record) {
  if (!forceStderr() && journalAvailable()) {
    const QByteArray file = "CODE_FILE=" + record.file.toUtf8();
    const QByteArray line = "CODE_LINE=" + QByteArray::number(record.line);
    const QByteArray function = record.function.toUtf8();
    // The library wants the file and line with their "CODE_FILE=" and "CODE_LINE=" prefixes but
    // the function bare. The toUtf8() temporaries live until the call returns, the text goes
    // through "%s" so a percent sign in it is not read as a format, and the null pointer ends the
    // field list.
    const int result = sd_journal_send_with_location(
        file.constData(), line.constData(), function.constData(), "MESSAGE=%s",
        record.text.toUtf8().constData(), "PRIORITY=%i", record.priority,
        "SYSLOG_IDENTIFIER=zelkora", "ZELKORA_SUBSYSTEM=%s", record.subsystem.toUtf8().constData(),
        "ZELKORA_CATEGORY=%s", record.category.toUtf8().constData(), "ZELKORA_LEVEL=%s",
        DebugLogger::rawValue(record.level).toUtf8().constData(), nullptr);
    // A negative result is an error, and the line then falls through to standard error instead of
    // being lost.
    if (result >= 0) return;
  }
  writeStderr(record);
}

void emitRecord(const DebugLogger::Record& record) {
  DebugLogger::Sink sink;
  {
    // The sink is copied under the lock and called after it is released. The mutex is not
    // recursive, so a sink that itself logs or calls setSink would otherwise deadlock.
    QMutexLocker lock(&gSinkMutex);
    sink = sinkSlot();
  }
  if (sink)
    sink(record);
  else
    writeJournal(record);
}

// Warning, "/src/Foo.cpp", 12, "Foo::bar" and "late" give "⚠️ WARNING [Foo.cpp:12 Foo::bar] late".
QString compose(DebugLogger::LogLevel level, const QString& file, int line, const QString& function,
                const QString& message) {
  return DebugLogger::rawValue(level) + QStringLiteral(" [") + DebugLogger::fileName(file) +
         QLatin1Char(':') + QString::number(line) + QLatin1Char(' ') + function +
         QStringLiteral("] ") + message;
}

// Tests the flag itself because the string overloads of entering and exiting come here directly.
// It bypasses log(), so neither the level mask nor the scrubbing applies.
void writeTrace(const QString& function, const QString& file, int line, const char* word) {
  if (!DebugLogger::isTracingEnabled()) return;
  DebugLogger::Record record;
  record.subsystem = DebugLogger::subsystem();
  record.category = DebugLogger::general().category();
  record.level = DebugLogger::LogLevel::trace;
  record.priority = LOG_DEBUG;
  record.text =
      compose(DebugLogger::LogLevel::trace, file, line, function, QString::fromLatin1(word));
  record.file = file;
  record.line = line;
  record.function = function;
  emitRecord(record);
}

}  // namespace

QString DebugLogger::rawValue(LogLevel level) {
  switch (level) {
    case LogLevel::debug:
      return QStringLiteral("🐛 DEBUG");
    case LogLevel::info:
      return QStringLiteral("ℹ️ INFO");
    case LogLevel::warning:
      return QStringLiteral("⚠️ WARNING");
    case LogLevel::error:
      return QStringLiteral("🔥 ERROR");
    case LogLevel::trace:
      return QStringLiteral("🔍 TRACE");
  }
  return QString();
}

int DebugLogger::priority(LogLevel level) {
  switch (level) {
    case LogLevel::info:
      return LOG_INFO;
    case LogLevel::warning:
    case LogLevel::error:
      return LOG_ERR;
    case LogLevel::debug:
    case LogLevel::trace:
      return LOG_DEBUG;
  }
  return LOG_DEBUG;
}

// Worked out on the first call and then kept, so the desktop file name has to be set before the
// first line is logged. "org.demo.App.desktop" gives "org.demo.App".
const QString& DebugLogger::subsystem() {
  static const QString value = [] {
    QString id = QGuiApplication::desktopFileName();
    if (id.endsWith(QLatin1String(".desktop"))) id.chop(8);
    return id.isEmpty() ? QStringLiteral("com.example.Zelkora") : id;
  }();
  return value;
}

QSet<DebugLogger::LogLevel> DebugLogger::enabledLevels() {
  // One load, so the set is a snapshot even if another thread stores a new mask meanwhile.
  const unsigned mask = gEnabledLevels.load();
  QSet<LogLevel> levels;
  for (LogLevel level :
       {LogLevel::debug, LogLevel::info, LogLevel::warning, LogLevel::error, LogLevel::trace}) {
    if (mask & bit(level)) levels.insert(level);
  }
  return levels;
}

// The mask is built aside and stored in one step, so a reader sees the old set or the new one, not
// a mixture. An empty set silences log() but not the traces.
void DebugLogger::setEnabledLevels(const QSet<LogLevel>& levels) {
  unsigned mask = 0;
  for (LogLevel level : levels) mask |= bit(level);
  gEnabledLevels.store(mask);
}

bool DebugLogger::isTracingEnabled() { return gTracing.load(); }
void DebugLogger::setTracingEnabled(bool enabled) { gTracing.store(enabled); }

// Each handle is built on its first call and lives in a function static, so the returned reference
// stays valid for callers to keep.
#define ZELKORA_LOG_HANDLE(name, text)                \
  const DebugLogger::Handle& DebugLogger::name() {    \
    static const Handle handle{QStringLiteral(text)}; \
    return handle;                                    \
  }
ZELKORA_LOG_HANDLE(general, "General")
ZELKORA_LOG_HANDLE(network, "Network")
ZELKORA_LOG_HANDLE(ui, "UI")
ZELKORA_LOG_HANDLE(store, "Store")
ZELKORA_LOG_HANDLE(review, "Review")
ZELKORA_LOG_HANDLE(paste, "Paste")
ZELKORA_LOG_HANDLE(copyStackWindow, "CopyStackWindow")
ZELKORA_LOG_HANDLE(autoHide, "AutoHide")
#undef ZELKORA_LOG_HANDLE

void DebugLogger::log(const QString& message, LogLevel level, const Handle& handle,
                      const QString& file, const QString& function, int line) {
  // Relaxed order is enough because the mask guards no other data. Returning here spares a
  // disabled line the scrubbing and composing.
  if (!(gEnabledLevels.load(std::memory_order_relaxed) & bit(level))) return;
  Record record;
  record.subsystem = subsystem();
  record.category = handle.category();
  record.level = level;
  record.priority = priority(level);
  // Only the message is scrubbed; file and function go in as given.
  record.text = compose(level, file, line, function, LogText::scrubbed(message));
  record.file = file;
  record.line = line;
  record.function = function;
  emitRecord(record);
}

void DebugLogger::log(const QString& message, LogLevel level, const Handle& handle,
                      const std::source_location& location) {
  // The overload below tests the mask again; testing here first avoids parsing the signature for a
  // line that is dropped.
  if (!(gEnabledLevels.load(std::memory_order_relaxed) & bit(level))) return;
  log(message, level, handle, QString::fromUtf8(location.file_name()),
      functionName(location.function_name()), static_cast<int>(location.line()));
}

void DebugLogger::entering(const QString& function, const QString& file, int line) {
  writeTrace(function, file, line, "Entering function");
}

void DebugLogger::exiting(const QString& function, const QString& file, int line) {
  writeTrace(function, file, line, "Exiting function");
}

void DebugLogger::entering(const Loc& location) {
  if (!isTracingEnabled()) return;
  entering(functionName(location.function_name()), QString::fromUtf8(location.file_name()),
           static_cast<int>(location.line()));
}

// The flag is read anew at exit, so switching tracing while a function runs leaves one trace
// without its partner.
void DebugLogger::exiting(const Loc& location) {
  if (!isTracingEnabled()) return;
  exiting(functionName(location.function_name()), QString::fromUtf8(location.file_name()),
          static_cast<int>(location.line()));
}

// A thread that copied the old sink just before this can still call it after setSink returns, so
// what a sink refers to must outlive that call.
void DebugLogger::setSink(Sink sink) {
  QMutexLocker lock(&gSinkMutex);
  sinkSlot() = std::move(sink);
}

QString DebugLogger::fileName(const QString& path) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? path : path.mid(slash + 1);
}

namespace {

// The first `wanted` outside template brackets, scanning from `from` by `step` (1 or -1); -1
// when there is none.
qsizetype findOutsideTemplateBrackets(const QString& text, QChar wanted, qsizetype from, int step) {
  // Scanning backwards meets '>' first, so the brackets swap roles.
  const QChar opening = step > 0 ? QLatin1Char('<') : QLatin1Char('>');
  const QChar closing = step > 0 ? QLatin1Char('>') : QLatin1Char('<');
  int depth = 0;
  for (qsizetype i = from; i >= 0 && i < text.size(); i += step) {
    const QChar c = text.at(i);
    if (c == opening)
      ++depth;
    else if (c == closing && depth > 0)
      --depth;
    else if (c == wanted && depth == 0)
      return i;
  }
  return -1;
}

}  // namespace

// "QSet<int, A> Foo::list(int)" is cut to "QSet<int, A> Foo::list"; the blank after the comma lies
// inside brackets, so the cut falls before "Foo::list". A null signature gives an empty text.
QString DebugLogger::functionName(const char* signature) {
  const QString full = QString::fromUtf8(signature ? signature : "");
  // Cut the parameter list: the first '(' outside template brackets.
  const qsizetype open = findOutsideTemplateBrackets(full, QLatin1Char('('), 0, 1);
  // No parenthesis (-1) or one at the very start (0) leaves no name to cut out, so the text is
  // returned whole.
  if (open <= 0) return full;
  QString head = full.left(open);
  // Drop the return type: everything up to the last space outside template brackets.
  const qsizetype space = findOutsideTemplateBrackets(head, QLatin1Char(' '), head.size() - 1, -1);
  if (space >= 0) head = head.mid(space + 1);
  // "f (int)" leaves "f " whose last blank ends it, so nothing remains and the full text is used.
  return head.isEmpty() ? full : head;
}
