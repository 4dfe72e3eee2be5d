// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QPointer>
#include <QString>

#include "Ui/Settings/SettingsPage.h"
#include "Ui/Settings/SyncDiagnosticsSheet.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SettingsGroupBox;

// The Sync page: sync on or off, its messages and file contents, the cloud database (this
// machine's container, or a PostgreSQL server with its connection string and the password kept
// in the keyring), a manual sync with its outcome, the diagnostics sheet and the debug log, and
// how synced data is protected. Main thread.
class SyncPage : public SettingsPage {
  Q_OBJECT
 public:
  SyncPage(const SettingsPageServices& services, const QString& appVersion,
           QWidget* parent = nullptr);

  // The Sync button's title and the time of the last sync as the page shows them.
  QString syncButtonTitle() const;
  static QString formatLastSyncTime(const QDateTime& date, const QDateTime& now);

  // Stores the connection string (a refused one is not stored; the reason is shown). An empty
  // text selects this machine's container.
  bool setConnectionString(const QString& text);
  // Writes or removes the server password in the keyring; the outcome is shown.
  bool storePassword(const QString& password);
  bool removePassword();

  void showDiagnostics();

 private:
  void buildSyncBox();
  void buildDatabaseBox();
  void buildStatusBox();
  void buildTroubleshootingBox();
  void buildSecurityBox();
  void refreshSyncState();
  void refreshDatabase();

  SettingsPageServices m_services;
  QString m_appVersion;
  QPointer<ClipboardManager> m_history;
  QList<QWidget*> m_whileSyncing;
  QPushButton* m_syncButton = nullptr;
  QLabel* m_lastSync = nullptr;
  QRadioButton* m_container = nullptr;
  QRadioButton* m_server = nullptr;
  QWidget* m_serverRows = nullptr;
  QLineEdit* m_connection = nullptr;
  QLabel* m_connectionProblem = nullptr;
  QLineEdit* m_password = nullptr;
  QLabel* m_passwordState = nullptr;
  QPointer<SyncDiagnosticsSheet> m_sheet;
};
