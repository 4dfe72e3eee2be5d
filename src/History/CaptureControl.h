// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class ClipboardManager;

// The pasteboard side of the history: polling the clipboard and watching the paste key. The
// history store starts and stops it; the capture code provides the real implementation.
class CaptureControl {
public:
  virtual ~CaptureControl() = default;

  // The clipboard's current change counter.
  virtual qint64 pasteboardChangeCount() const = 0;
  // Installs (or replaces) the polling timer with the given interval.
  virtual void startPolling(ClipboardManager& manager, double intervalSeconds) = 0;
  virtual void stopPolling(ClipboardManager& manager) = 0;
  virtual bool isPolling() const = 0;
  // Installs (or replaces) the global paste-key monitor.
  virtual void startPasteKeyMonitor(ClipboardManager& manager) = 0;
  virtual void stopPasteKeyMonitor(ClipboardManager& manager) = 0;
  virtual bool isPasteKeyMonitorInstalled() const = 0;
  // Waits for the copies still being worked on off the main thread and hands them to the
  // history (the program quits).
  virtual void finishPendingCaptures(ClipboardManager&) {}
};

// Does nothing but remember what was started; used until a real capture is installed.
class NullCaptureControl : public CaptureControl {
public:
  qint64 pasteboardChangeCount() const override { return 0; }
  void startPolling(ClipboardManager&, double) override { m_polling = true; }
  void stopPolling(ClipboardManager&) override { m_polling = false; }
  bool isPolling() const override { return m_polling; }
  void startPasteKeyMonitor(ClipboardManager&) override { m_pasteKeyMonitor = true; }
  void stopPasteKeyMonitor(ClipboardManager&) override { m_pasteKeyMonitor = false; }
  bool isPasteKeyMonitorInstalled() const override { return m_pasteKeyMonitor; }

private:
  bool m_polling = false;
  bool m_pasteKeyMonitor = false;
};
