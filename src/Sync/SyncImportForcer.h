// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QObject>

class HistoryStore;

// Nudges the mirror into an import now: a short-lived row is created and deleted in one save
// (the mirror's export never uploads it), and the running mirror is asked to import. At most one
// cycle per minimumInterval seconds; nothing while cloud sync is off.
class SyncImportForcer : public QObject {
  Q_OBJECT
 public:
  static constexpr double minimumInterval = 5.0;
  static constexpr bool ENABLE_CLOUD_IMPORT = true;
  static constexpr int kFollowUpDelayMs = 1000;

  static SyncImportForcer& shared();
  explicit SyncImportForcer(HistoryStore& stack, QObject* parent = nullptr);

  // Main thread. Returns at once.
  void forceImportCycle();

 signals:
  // Main thread, after the temporary change was saved (true) or failed (false).
  void temporaryChangeFinished(bool saved);

 private:
  HistoryStore& stack_;
  QDateTime lastForceTime_;
};
