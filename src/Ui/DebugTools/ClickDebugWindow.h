// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

#include "Ui/DebugTools/SupportMail.h"

class QPlainTextEdit;
class QPushButton;

// The click trace of the history list (ClickDebugLogger) in a window of its own, with Copy All,
// Email, Clear and Close. Tracing runs while the window is open. Main thread.
class ClickDebugWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ClickDebugWindow(SupportMail mail = SupportMail::system(), QWidget* parent = nullptr);

  // Brings the open window forward or opens a new one; either way the trace starts afresh with
  // a session header.
  static ClickDebugWindow* show(SupportMail mail = SupportMail::system());
  // The open window, or null.
  static ClickDebugWindow* current();

  void copyAllLogs();
  // False when there is nothing to send or the attachment could not be written.
  bool emailLogs();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void refresh();

  SupportMail m_mail;
  bool m_copied = false;
  QPlainTextEdit* m_text = nullptr;
  QPushButton* m_copy = nullptr;
  QPushButton* m_email = nullptr;
  QPushButton* m_clear = nullptr;
};
