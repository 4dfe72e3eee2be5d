// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <atomic>
#include <optional>

// A plain-text trace of what clicks on history items do (the chosen action, the copy and paste
// steps, the frontmost application), shown live by the click debug window. Lines are accepted
// only while the logger is enabled; the text lives in memory only.
//
// logText, lineCount and isEnabled are changed on the main thread only; calls from other
// threads are turned into main-queue tasks.
class ClickDebugLogger : public QObject {
  Q_OBJECT
 public:
  // What describeApp needs of a running application.
  struct AppDescription {
    std::optional<QString> localizedName;
    std::optional<QString> bundleIdentifier;
    qint64 processIdentifier = 0;
  };

  static ClickDebugLogger& shared();
  explicit ClickDebugLogger(QObject* parent = nullptr);

  QString logText() const { return logText_; }
  int lineCount() const { return lineCount_; }
  bool isEnabled() const { return enabled_.load(std::memory_order_acquire); }

  // Appends `line` when enabled. Any thread.
  void log(const QString& line);
  // Any thread.
  void setEnabled(bool enabled);
  // Writes the header block that opens every trace, through log().
  void writeSessionHeader();
  // Empties the trace. Any thread.
  void clear();
  // Main thread only.
  void appendLine(const QString& line);

  // "HH:mm:ss.SSS" in local time: the stamp writers put at the start of their lines.
  static QString timestamp(const QDateTime& moment);
  // An application by its process, never by its name or id: "pid=123", with " unnamed" and
  // " without an id" for the parts it lacks; "none" for no application.
  static QString describeApp(const std::optional<AppDescription>& app);

 signals:
  void logTextChanged(const QString& text);
  void lineCountChanged(int count);
  void isEnabledChanged(bool enabled);

 private:
  void setEnabledNow(bool enabled);
  void clearNow();

  QString logText_;
  int lineCount_ = 0;
  std::atomic<bool> enabled_{false};
};
