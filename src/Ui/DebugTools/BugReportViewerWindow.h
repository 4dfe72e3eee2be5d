// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Shows a bug report: the whole text, selectable, in a fixed 800 × 600 window, with Copy, Save
// to File and Close. Closing hides it; the owner decides when to drop it. Main thread.
class BugReportViewerWindow : public QDialog {
  Q_OBJECT
 public:
  struct Services {
    // Asks where to save; returns the chosen path or empty when cancelled. Default: a file dialog.
    std::function<QString(QWidget* parent, const QString& suggestedName)> chooseSavePath;
    // Shows a saved file in the file manager. Default: FileManager1 over D-Bus, else its folder.
    std::function<void(const QString& path)> revealFile;
  };

  explicit BugReportViewerWindow(const QString& reportContent, QWidget* parent = nullptr,
                                 Services services = {});

  const QString& reportContent() const { return m_report; }

  void copyReportToClipboard();
  // False when cancelled or the write failed (the failure is printed, nothing is shown).
  bool saveReportToFile();

  static void revealInFileManager(const QString& path);

 private:
  void updateCopyButton();

  QString m_report;
  Services m_services;
  bool m_copied = false;
  QPushButton* m_copyButton = nullptr;
};
