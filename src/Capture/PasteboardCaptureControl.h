// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QTimer>
#include <memory>

#include "Capture/PasteboardCapture.h"
#include "History/CaptureControl.h"

class CopySound;
class Pasteboard;
class PasteKeyMonitor;

// The real capture for ClipboardManager: the change gate and the readers on the pasteboard, with
// the manager's state and history, run on every change notice of the pasteboard and on the
// polling timer, which stays as the fallback (the gate returns at once when nothing changed).
// Starting the timer replaces a held one, so there is never more than one.
class PasteboardCaptureControl : public CaptureControl {
 public:
  // Nothing is owned. Without `copySound` the manager's own copy sound plays; without
  // `pasteKeyMonitor` no paste key is watched (the monitor's state is only recorded).
  PasteboardCaptureControl(Pasteboard& pasteboard, PasteboardCapture::Services services = {},
                           CopySound* copySound = nullptr,
                           PasteKeyMonitor* pasteKeyMonitor = nullptr);
  ~PasteboardCaptureControl() override;

  qint64 pasteboardChangeCount() const override;
  void startPolling(ClipboardManager& manager, double intervalSeconds) override;
  void stopPolling(ClipboardManager& manager) override;
  bool isPolling() const override { return m_timer != nullptr; }
  // Installs the paste-key watcher; each paste key typed in another application reaches the
  // manager's handlePasteKeyEvent through the main queue. When the system has no watcher,
  // nothing is installed.
  void startPasteKeyMonitor(ClipboardManager& manager) override;
  void stopPasteKeyMonitor(ClipboardManager& manager) override;
  bool isPasteKeyMonitorInstalled() const override { return m_pasteKeyMonitor; }
  void finishPendingCaptures(ClipboardManager& manager) override;

  // One polling tick on the manager: the change gate over the next change (tests call it
  // directly).
  PasteboardCapture::Outcome tick(ClipboardManager& manager);
  // Ticks until every change that can be examined has been (the timer and the pasteboard's
  // change notices call it), for about kTurnBudgetMs in one turn of the event loop; the rest in
  // the turns that follow.
  void examineChanges(ClipboardManager& manager);
  static constexpr qint64 kTurnBudgetMs = 8;
  // The bytes of copied files that the file reader keeps, as the pasteboard reads them ahead:
  // those of a single file that is not an image.
  static QList<QPair<QUrl, std::optional<QByteArray>>> readFileData(const QList<QUrl>& files);
  int pollingIntervalMs() const { return m_timer ? m_timer->interval() : 0; }
  // How many polling timers were created so far.
  int pollingStarts() const { return m_pollingStarts; }

 private:
  // With a negative budget, every waiting change in one go.
  void examineChanges(ClipboardManager& manager, qint64 budgetMs);
  Pasteboard& m_pasteboard;
  PasteboardCapture::Services m_services;
  CopySound* m_copySound;
  // The captured items, in copy order, also those still being cleaned and transformed.
  CaptureItemOrder m_order;
  std::unique_ptr<QTimer> m_timer;
  int m_changeObserver = 0;
  bool m_examining = false;
  bool m_continuationQueued = false;
  // The application of the active window as the first change of a turn found it: the changes of
  // one turn (a backlog a burst left waiting) all came before the turn began, and asking the
  // window system again for each held the event loop on a round trip to a busy display server.
  std::optional<std::optional<RunningApplication>> m_turnFrontmost;
  PasteKeyMonitor* m_monitor;
  QMetaObject::Connection m_monitorConnection;
  bool m_pasteKeyMonitor = false;
  int m_pollingStarts = 0;
};
