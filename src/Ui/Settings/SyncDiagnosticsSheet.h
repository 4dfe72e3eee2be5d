// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QFrame>
#include <QList>
#include <QPointer>
#include <QString>
#include <optional>

#include "Sync/CloudDatabase/CloudDatabase.h"
#include "Ui/Settings/SettingsPageServices.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// One numbered step of the diagnostics sheet: a header with its number badge, its title and a
// chevron, and below it, while it is the current step, its body.
class DiagnosticStepView : public QFrame {
  Q_OBJECT
 public:
  DiagnosticStepView(int stepNumber, const QString& title, QWidget* content,
                     QWidget* parent = nullptr);
  int stepNumber() const { return m_number; }
  bool isExpanded() const { return m_expanded; }
  void setExpanded(bool expanded);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int m_number;
  bool m_expanded = false;
  QLabel* m_badge = nullptr;
  QLabel* m_title = nullptr;
  QLabel* m_chevron = nullptr;
  QWidget* m_body = nullptr;
};

// The step-by-step check of sync, one step open at a time: sync switched on, the cloud database
// answering and this machine reading and writing its rows, room for the local store, sync
// notifications, this version, restarting, and the diagnostic report to copy. The answers are
// asked for when the sheet opens; the report is built on request. Main thread.
class SyncDiagnosticsSheet : public QDialog {
  Q_OBJECT
 public:
  static constexpr int totalSteps = 7;

  SyncDiagnosticsSheet(const SyncPageServices& services, const QString& appVersion,
                       QWidget* parent = nullptr);

  int currentStep() const { return m_currentStep; }
  void setCurrentStep(int step);
  QList<DiagnosticStepView*> steps() const { return m_steps; }

  void generateDiagnosticsReport();
  void copyDiagnosticsToClipboard();
  // Asks the cloud database for its status and whether its rows can be read.
  void runInitialChecks();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* enableSyncStep();
  QWidget* databaseStep();
  QWidget* storageStep();
  QWidget* notificationsStep();
  QWidget* versionStep();
  QWidget* restartStep();
  QWidget* sendDiagnosticsStep();
  void updateNavigation();
  void refreshEnableStep();
  void showAccountStatus();

  SyncPageServices m_services;
  QString m_appVersion;
  int m_currentStep = 1;
  QString m_report;
  std::optional<CloudAccountStatus> m_accountStatus;
  bool m_isCheckingDatabase = false;
  std::optional<QString> m_readAnswer;

  QList<DiagnosticStepView*> m_steps;
  QList<QFrame*> m_progress;
  QScrollArea* m_scroll = nullptr;
  QPushButton* m_previous = nullptr;
  QPushButton* m_next = nullptr;
  QPushButton* m_done = nullptr;
  QLabel* m_enableStatus = nullptr;
  QLabel* m_enableHelp = nullptr;
  QLabel* m_accountLabel = nullptr;
  QLabel* m_readLabel = nullptr;
  QLabel* m_writeLabel = nullptr;
  QPushButton* m_generate = nullptr;
  QWidget* m_preview = nullptr;
  QLabel* m_reportText = nullptr;
};
