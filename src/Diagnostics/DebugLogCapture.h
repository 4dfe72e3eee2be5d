// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <atomic>
#include <vector>

#include "Diagnostics/DebugConfig.h"
#include "Diagnostics/DebugLogEntry.h"

// The in-memory debug log every subsystem writes to. It keeps the newest `maxEntries` lines while
// capture is both enabled (a user setting) and running (the debug-log window is open).
//
// Code writes to it through DebugLog (DebugLog.h), which composes a line only while it records.
//
// log() may be called from any thread; the switches, the filter and the list are written on the
// main thread. Reading entries() is safe from any thread.
class DebugLogCapture : public QObject {
  Q_OBJECT
 public:
  static constexpr int maxEntries = 1000;

  // Created on first use, alive for the whole process. Reads the stored setting on first use.
  static DebugLogCapture& shared();
  // Main thread. Puts the shared capture back as it was created: disabled, not capturing, empty,
  // without filters, and reading the stored setting again at the next shared(). Stores nothing.
  // The test harness calls it between cases.
  static void resetShared();

  bool isEnabled() const noexcept { return enabled_.load(std::memory_order_relaxed); }
  bool isCapturing() const noexcept { return capturing_.load(std::memory_order_relaxed); }

  // Records one line when both switches are on: at once on the main thread, otherwise through a
  // task on the main queue. Does nothing when either switch is off.
  void log(DebugConfig::LogType category, const QString& message);

  // Main thread only. Appends and drops the oldest lines beyond maxEntries.
  void appendEntry(const DebugLogEntry& entry);

  // Stores the setting and switches capture; false also stops capture and empties the list.
  // Acts at once on the main thread, otherwise on the main queue.
  void setEnabled(bool enabled);
  // When enabled at the time of the call, turns capture on at the next main-queue turn.
  void startCapturing();
  // Turns capture off at the next main-queue turn; the entries stay.
  void stopCapturing();
  // Empties the list at the next main-queue turn.
  void clearEntries();

  // Every entry, oldest first.
  QList<DebugLogEntry> entries() const;
  int entryCount() const;

  QString filterText() const;
  void setFilterText(const QString& text);
  // An empty set means every category.
  QSet<DebugConfig::LogType> selectedCategories() const;
  void setSelectedCategories(const QSet<DebugConfig::LogType>& categories);

  // The entries passing the category and text filters, in stored order.
  QList<DebugLogEntry> filteredEntries() const;
  // The filtered entries, one "[HH:mm:ss.SSS] [Category] message" line each, joined by '\n'.
  QString exportText() const;

  // "HH:mm:ss.SSS" in local time.
  static QString formatTimestamp(const QDateTime& timestamp);

 signals:
  void isEnabledChanged(bool enabled);
  void isCapturingChanged(bool capturing);
  void entriesChanged();
  void filterTextChanged(const QString& text);
  void selectedCategoriesChanged();

 private:
  DebugLogCapture();
  void readStoredSettingIfPending();
  void applyEnabled(bool enabled);
  void setCapturingNow(bool capturing);
  void clearNow();

  std::atomic<bool> enabled_{false};
  std::atomic<bool> capturing_{false};
  // The stored setting is read on the first shared() after creation or resetShared().
  std::atomic<bool> settingPending_{true};
  QMutex settingMutex_;

  // A ring of at most maxEntries entries; head_ is the oldest when the ring is full.
  mutable QMutex mutex_;
  std::vector<DebugLogEntry> ring_;
  std::size_t head_ = 0;

  QString filterText_;
  QSet<DebugConfig::LogType> selectedCategories_;
};
