// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSet>
#include <QString>
#include <functional>
#include <source_location>
#include <utility>

// Tagged lines for the system log (the systemd journal), one category per area of the program.
// Independent of the in-memory DebugLogCapture. Never pass an item's text, a title, a file name
// or an address here.
//
// Each line reads "<level tag> [<file>:<line> <function>] <message>". Lines go to the journal
// with SYSLOG_IDENTIFIER=zelkora, ZELKORA_SUBSYSTEM and ZELKORA_CATEGORY; when the journal is
// unavailable, or ZELKORA_LOG_STDERR=1 is set, they go to standard error instead.
class DebugLogger {
 public:
  DebugLogger() = delete;

  enum class LogLevel { debug, info, warning, error, trace };

  // A category of the system log, e.g. "General". Created once, kept for the process.
  class Handle {
   public:
    explicit Handle(QString category) : category_(std::move(category)) {}
    const QString& category() const { return category_; }

   private:
    QString category_;
  };

  // One composed line as handed to a sink.
  struct Record {
    QString subsystem;
    QString category;
    LogLevel level = LogLevel::debug;
    int priority = 7;  // syslog priority the level maps to
    QString text;      // the whole line: tag, call site, message
    QString file;      // call site, full path as given
    int line = 0;
    QString function;
  };
  using Sink = std::function<void(const Record&)>;

  // "🐛 DEBUG", "ℹ️ INFO", "⚠️ WARNING", "🔥 ERROR", "🔍 TRACE".
  static QString rawValue(LogLevel level);
  // The syslog priority of a level: debug and trace LOG_DEBUG, info LOG_INFO, warning and
  // error LOG_ERR.
  static int priority(LogLevel level);

  // The application's identifier (its desktop-entry name), else "com.example.Zelkora".
  static const QString& subsystem();

  // Warnings and errors by default; every level while debug logging is on.
  static QSet<LogLevel> enabledLevels();
  static void setEnabledLevels(const QSet<LogLevel>& levels);
  static bool isTracingEnabled();
  static void setTracingEnabled(bool enabled);

  static const Handle& general();
  static const Handle& network();
  static const Handle& ui();
  static const Handle& store();
  static const Handle& review();
  static const Handle& paste();
  static const Handle& copyStackWindow();
  static const Handle& autoHide();

  // Writes one line when `level` is enabled.
  static void log(const QString& message, LogLevel level, const Handle& handle, const QString& file,
                  const QString& function, int line);

  // "[file:line function]" from a source location.
  static void log(const QString& message, LogLevel level, const Handle& handle,
                  const std::source_location& location);

  // One operation per category; the call site is taken from the caller.
  using Loc = std::source_location;
  static void logGeneral(const QString& message, LogLevel level = LogLevel::debug,
                         const Loc& location = Loc::current()) {
    log(message, level, general(), location);
  }
  static void logNetwork(const QString& message, LogLevel level = LogLevel::debug,
                         const Loc& location = Loc::current()) {
    log(message, level, network(), location);
  }
  static void logStore(const QString& message, LogLevel level = LogLevel::debug,
                          const Loc& location = Loc::current()) {
    log(message, level, store(), location);
  }
  static void logReview(const QString& message, LogLevel level = LogLevel::debug,
                        const Loc& location = Loc::current()) {
    log(message, level, review(), location);
  }
  static void logPaste(const QString& message, LogLevel level = LogLevel::debug,
                       const Loc& location = Loc::current()) {
    log(message, level, paste(), location);
  }
  static void logCopyStackWindow(const QString& message, LogLevel level = LogLevel::debug,
                                 const Loc& location = Loc::current()) {
    log(message, level, copyStackWindow(), location);
  }

  // Function entry and exit traces through `general`, only while tracing is enabled (the enabled
  // levels are not consulted).
  static void entering(const QString& function, const QString& file, int line);
  static void exiting(const QString& function, const QString& file, int line);
  static void entering(const Loc& location = Loc::current());
  static void exiting(const Loc& location = Loc::current());

  // Writes the entry trace, runs `body`, writes the exit trace (also when `body` throws, whose
  // exception then passes on unchanged) and returns the body's value.
  template <typename Body>
  static decltype(auto) trace(Body&& body, const Loc& location = Loc::current()) {
    entering(location);
    struct ExitTrace {
      const Loc& location;
      ~ExitTrace() { exiting(location); }
    } exitTrace{location};
    return std::forward<Body>(body)();
  }

  // Replaces where lines go (tests); an empty sink restores the journal / standard error.
  static void setSink(Sink sink);

  // The file name of a path: the part after the last '/', the whole text when there is none.
  static QString fileName(const QString& path);
  // The short function name of a compiler signature ("void Foo::bar(int)" gives "Foo::bar").
  static QString functionName(const char* signature);
};

inline size_t qHash(DebugLogger::LogLevel level, size_t seed = 0) noexcept {
  return ::qHash(static_cast<int>(level), seed);
}
