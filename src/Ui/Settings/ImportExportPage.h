// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QString>
#include <memory>

#include "Export/HistoryDocument.h"
#include "Ui/Settings/SettingsPage.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressDialog;
class QPushButton;
class QTimer;
class QToolButton;
class SettingsGroupBox;

// The Import/Export page: the automatic export of copied images and files, the history export
// and import (a JSON file with the snippet library), and the settings export and import. Main
// thread; the history export and import run on a worker while a progress window shows.
class ImportExportPage : public SettingsPage {
  Q_OBJECT
 public:
  ImportExportPage(const SettingsPageServices& services, QWidget* parent = nullptr);

  void exportClipboardHistory();
  void importClipboardHistory(const QString& path);
  void exportSettings();
  void importSettings(const QString& path);
  void showHistoryImportPanel();
  void showSettingsImportPanel();

  // The file-limit field: keeps the digits (and drops a leading zero of a longer number), then
  // commits half a second after the last edit.
  static QString filterLimitText(const QString& text);
  void commitAutoExportMaxFiles();

  // The keys a settings export carries.
  static QStringList settingsExportKeys();

 private:
  void buildAutoExport();
  void buildHistoryBoxes();
  void buildSettingsBox();
  void setLimiting(bool on);
  void stepLimit(int delta);

  QString chooseSaveFile(const QString& title, const QString& suggestedName);
  QString chooseOpenFile(const QString& title);
  int ask(const QString& title, const QString& text, const QStringList& buttons);
  void tell(const QString& title, const QString& text) { ask(title, text, {tr("OK")}); }
  void writeHistoryExport(const QString& path, bool includeConcealed);
  // The steps of a history import after the file was read and checked off the main thread.
  struct HistoryImport;
  // Before an import that would take the history past its count limit: asks whether to raise
  // the limit or import only the newest items that fit (the indexes of the others are put in
  // the import's left-out set). False: cancelled.
  bool fitHistoryLimit(HistoryImport& import);
  void continueHistoryImport(const std::shared_ptr<HistoryImport>& import);
  void finishHistoryImport(const std::shared_ptr<HistoryImport>& import);
  // Adds the file's snippets the library lacks from `from` on, a turn of them at a time, then
  // tells the outcome.
  void mergeImportedLibrary(const std::shared_ptr<HistoryImport>& import, qsizetype from);
  // The history export, written on a worker while the window shows its progress.
  struct HistoryExport;
  void finishHistoryExport(const std::shared_ptr<HistoryExport>& job);
  // The progress window of a history import or export (one at a time); while one is shown no
  // other transfer starts.
  QProgressDialog* showTransferProgress(const QString& title, const QString& label, int total);
  void hideTransferProgress();
  QPointer<QProgressDialog> m_transferProgress;

  SettingsPageServices m_services;
  QPointer<ClipboardManager> m_history;
  QWidget* m_autoExportRows = nullptr;
  QLabel* m_folderPath = nullptr;
  QLabel* m_folderRequired = nullptr;
  QPushButton* m_folderButton = nullptr;
  QCheckBox* m_limitSwitch = nullptr;
  QLineEdit* m_limitField = nullptr;
  QWidget* m_limitControls = nullptr;
  QTimer* m_limitCommit = nullptr;
};
