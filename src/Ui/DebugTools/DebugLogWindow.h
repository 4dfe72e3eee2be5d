// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QSize>
#include <QWidget>

#include "Diagnostics/DebugConfig.h"
#include "Ui/DebugTools/SupportMail.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;
class QTreeWidget;

namespace DebugLogEntryRow {
// The colour of a row's category label; invalid for the categories shown in the secondary colour.
QColor categoryColor(DebugConfig::LogType category);
}  // namespace DebugLogEntryRow

// The in-memory debug log (DebugLogCapture) in a window: the capture switches, a text and
// category filter, the entries (following the newest), and Copy, Email and Clear. Closing the
// window stops recording; the entries and filters stay. Main thread.
class DebugLogWindow : public QWidget {
  Q_OBJECT
 public:
  // The window's size the first time it opens (centred); its frame is kept in
  // Settings::debugLogWindowFrame.
  static constexpr QSize kDefaultSize{820, 620};

  explicit DebugLogWindow(SupportMail mail = SupportMail::system(), QWidget* parent = nullptr);

  // Brings the open window forward or opens a new one. Does not change the capture's state.
  static DebugLogWindow* show(SupportMail mail = SupportMail::system());
  static DebugLogWindow* current();
  // Switches capture on, filters it to the sync trace, starts recording afresh and shows the
  // window.
  static DebugLogWindow* openSyncTrace(SupportMail mail = SupportMail::system());

  void copyLogs();
  bool emailLogs();
  // Rebuilds the list now instead of at the next turn of the event loop.
  void refreshNow();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void scheduleRefresh();
  void updateControls();

  SupportMail m_mail;
  bool m_copied = false;
  bool m_atEnd = true;
  QTimer* m_refresh = nullptr;
  QCheckBox* m_enabled = nullptr;
  QLabel* m_recording = nullptr;
  QPushButton* m_enable = nullptr;
  QPushButton* m_start = nullptr;
  QPushButton* m_stop = nullptr;
  QLineEdit* m_filter = nullptr;
  QPushButton* m_categoryButton = nullptr;
  QPushButton* m_clearCategories = nullptr;
  QWidget* m_chips = nullptr;
  QStackedWidget* m_stack = nullptr;
  QLabel* m_emptyState = nullptr;
  QTreeWidget* m_list = nullptr;
  QLabel* m_count = nullptr;
  QPushButton* m_copy = nullptr;
  QPushButton* m_email = nullptr;
  QPushButton* m_clear = nullptr;
};
