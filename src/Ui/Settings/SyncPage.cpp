// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SyncPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "Base/Clock.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "History/ClipboardManager.h"
#include "Platform/SecretStore.h"
#include "Sync/CloudDatabase/CloudDatabase.h"
#include "Sync/CloudDatabase/PostgresCloudDatabase.h"
#include "Sync/CloudDatabase/PostgresConnectionParameters.h"
#include "Sync/SyncDebugHelper.h"
#include "Ui/DebugTools/DebugLogWindow.h"
#include "Ui/Settings/SettingsComponents.h"
#include "Ui/Settings/SyncDiagnosticsSheet.h"

namespace {

// The history's answer to a sync asked for while sync is off.
QString syncDisabledText() {
  // Context and source text together are the translation key. syncButtonTitle compares the result
  // with a stored message as a whole string, so both must stay the same as the history's own;
  // otherwise the match fails and the button goes on showing the old refusal.
  return QCoreApplication::translate("HistorySync", "Sync is disabled");
}

UserDefaults& defaults() { return UserDefaults::standard(); }

// Small muted text that wraps and can be selected. The format is fixed to plain text because some
// captions carry error messages from the parser or the keyring, and markup characters in those
// must show literally.
QLabel* caption(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  label->setForegroundRole(QPalette::PlaceholderText);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 0.85);
  label->setFont(font);
  return label;
}

// "Sync is on" in green, chosen as it paints for the window's ground: the bright green on a dark
// window, a deeper one on a light window, where the bright one is faint.
class SyncOnLabel : public QLabel {
 public:
  using QLabel::QLabel;

  // Lightness runs from 0 to 255: a white window gives 255 and takes the deeper green, while a
  // dark grey of 40 takes the bright one.
  static QColor green(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() > 128 ? QColor(0x1a, 0x6b, 0x2e)
                                                             : QColor(0x34, 0xc7, 0x59);
  }

 protected:
  // The colour is read from the palette at every paint, so a theme change shows at the next
  // repaint with nothing stored. This replaces QLabel's own drawing, so its word wrap and rich
  // text do not apply here.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(green(palette()));
    painter.drawText(contentsRect(), int(alignment()), text());
  }
};

}  // namespace

// The layout must exist before the build methods run, since each adds its box through layout().
// They in turn must run before the visibility pass and refreshSyncState, because they fill
// m_whileSyncing and create the button and label that those two work on.
SyncPage::SyncPage(const SettingsPageServices& services, const QString& appVersion,
                   QWidget* parent)
    : SettingsPage(parent), m_services(services), m_appVersion(appVersion),
      m_history(services.history) {
  setObjectName(QStringLiteral("settingsSyncPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(20);
  buildSyncBox();
  buildDatabaseBox();
  buildStatusBox();
  buildTroubleshootingBox();
  buildSecurityBox();
  column->addStretch(1);
  // Shows or hides every widget the build methods put into m_whileSyncing. A box that should
  // vanish while sync is off only has to append itself there.
  const auto showWhileSyncing = [this] {
    const bool on = defaults().isCloudSyncEnabled();
    for (QWidget* widget : m_whileSyncing) widget->setVisible(on);
  };
  // Called once directly, because valueChanged reports later changes and not the value the page
  // opens with.
  showWhileSyncing();
  connect(&defaults(), &UserDefaults::valueChanged, this, [showWhileSyncing](const QString& key) {
    if (key == Settings::isCloudSyncEnabled.key()) showWhileSyncing();
  });
  if (m_history)
    connect(m_history, &ClipboardManager::syncStateChanged, this, &SyncPage::refreshSyncState);
  // The status box was built with an untitled button; this gives it its first title, colour and
  // enabled state, also when there is no history to send signals.
  refreshSyncState();
}

// The main switch sits directly in the group and stays visible, so sync can be turned back on.
// Everything that depends on it goes into one container, which needs just one entry in
// m_whileSyncing.
void SyncPage::buildSyncBox() {
  auto* group = new SettingsGroupBox(tr("Sync"), this);
  layout()->addWidget(group);
  addRow(group, QStringLiteral("syncEnabled"), tr("Sync Clipboard History"),
         tr("Mirror the history, categories, snippets and link previews to the cloud "
            "database; takes effect at the next launch"),
         SettingsControls::makeSwitch(Settings::isCloudSyncEnabled, tr("Sync Clipboard History"),
                                      group));

  auto* more = new QWidget(group);
  auto* column = new QVBoxLayout(more);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* inner = new SettingsGroupBox(QString(), more);
  // Without a frame the nested box reads as a continuation of the outer one instead of a box
  // within a box.
  inner->setFrameShape(QFrame::NoFrame);
  column->addWidget(inner);
  group->addRow(more);
  m_whileSyncing.append(more);
  addRow(
      inner, QStringLiteral("syncNotifications"), tr("Sync Messages"),
      tr("Show a message when sync events happen"),
      SettingsControls::makeSwitch(Settings::enableSyncNotifications, tr("Sync Messages"), inner));
  inner->addDivider();
  addRow(
      inner, QStringLiteral("fileDataSync"), tr("Sync File Contents"),
      tr("Copied files travel with their items, up to the size below"),
      SettingsControls::makeSwitch(Settings::enableFileDataSync, tr("Sync File Contents"), inner));
  auto* size = SettingsControls::makeNumber(Settings::maxFileDataSizeMB, 1, 500, 1, 0, tr(" MB"),
                                            tr("Largest File to Sync"), inner);
  SettingsRow* sizeRow =
      addRow(inner, Settings::maxFileDataSizeMB.key(), tr("Largest File to Sync"),
             tr("Larger files stay on this machine; their items still sync"), size);
  sizeRow->setIndentLevel(1);
  // A second level of hiding, independent of the first: the size row follows the file switch, and
  // when the surrounding container is hidden the row stays out of sight whatever this sets.
  const auto showSize = [sizeRow] { sizeRow->setVisible(Settings::enableFileDataSync.get()); };
  showSize();
  // The row itself is the connection's context, so the connection ends when the row is destroyed
  // and the captured pointer is not used after that.
  connect(&defaults(), &UserDefaults::valueChanged, sizeRow, [showSize](const QString& key) {
    if (key == Settings::enableFileDataSync.key()) showSize();
  });
  inner->addDivider();
  // Its visibility comes from the container, so it reports that the setting is on, not that a sync
  // has succeeded.
  auto* status = new SyncOnLabel(tr("✔ Sync is on"), inner);
  status->setObjectName(QStringLiteral("syncOnStatus"));
  inner->addRow(status);
  inner->addHelpText(tr("Concealed items and private snippets stay on this machine."));
}

// This box is not added to m_whileSyncing, so the database can be chosen and its password stored
// before sync is switched on.
void SyncPage::buildDatabaseBox() {
  auto* group = new SettingsGroupBox(tr("Cloud Database"), this);
  layout()->addWidget(group);
  auto* choice = new QWidget(group);
  auto* choiceColumn = new QVBoxLayout(choice);
  choiceColumn->setContentsMargins(8, 6, 8, 6);
  m_container = new QRadioButton(tr("This machine only (the shared container)"), choice);
  m_server = new QRadioButton(tr("A PostgreSQL server (several machines)"), choice);
  // The group is exclusive: checking one button unchecks the other, and both send toggled. Each
  // handler below therefore also runs for the button being switched off.
  auto* buttons = new QButtonGroup(choice);
  buttons->addButton(m_container);
  buttons->addButton(m_server);
  choiceColumn->addWidget(m_container);
  choiceColumn->addWidget(m_server);
  group->addRow(choice);

  m_serverRows = new QWidget(group);
  auto* rows = new QVBoxLayout(m_serverRows);
  rows->setContentsMargins(8, 0, 8, 6);
  rows->setSpacing(6);
  rows->addWidget(new QLabel(tr("Connection string (without the password)"), m_serverRows));
  m_connection = new QLineEdit(m_serverRows);
  m_connection->setPlaceholderText(
      QStringLiteral("postgresql://zelkora@db.example.org/zelkora"));
  m_connection->setAccessibleName(tr("Connection String"));
  rows->addWidget(m_connection);
  m_connectionProblem = caption(QString(), m_serverRows);
  m_connectionProblem->setStyleSheet(QStringLiteral("color: #e67e22;"));
  rows->addWidget(m_connectionProblem);
  rows->addWidget(new QLabel(tr("Password (kept in the keyring)"), m_serverRows));
  auto* passwordLine = new QHBoxLayout;
  m_password = new QLineEdit(m_serverRows);
  m_password->setEchoMode(QLineEdit::Password);
  m_password->setAccessibleName(tr("Server Password"));
  auto* save = new QPushButton(tr("Save Password"), m_serverRows);
  auto* remove = new QPushButton(tr("Remove"), m_serverRows);
  remove->setAccessibleName(tr("Remove Password"));
  passwordLine->addWidget(m_password, 1);
  passwordLine->addWidget(save);
  passwordLine->addWidget(remove);
  rows->addLayout(passwordLine);
  // Starts blank, since the page does not ask the keyring at opening whether a password exists; it
  // fills after a save or a removal.
  m_passwordState = caption(QString(), m_serverRows);
  rows->addWidget(m_passwordState);
  rows->addWidget(caption(tr("A server that is not this machine is reached with "
                             "verified TLS (sslmode=verify-full). Changes take effect "
                             "at the next launch."),
                          m_serverRows));
  group->addRow(m_serverRows);

  // Choosing the container clears a saved connection string, because an empty setting is what
  // stands for the container. The clearing must come before refreshDatabase, which would otherwise
  // find the old string and switch the choice back to the server.
  connect(m_container, &QRadioButton::toggled, this, [this](bool on) {
    if (on && !Settings::cloudDatabaseURL.get(defaults()).trimmed().isEmpty())
      setConnectionString(QString());
    refreshDatabase();
  });
  // Choosing the server saves nothing yet; it opens the fields and waits for a connection string.
  connect(m_server, &QRadioButton::toggled, this, [this](bool on) {
    m_serverRows->setVisible(on);
    if (on) m_connection->setFocus();
  });
  // Runs on Enter or when the field loses focus. Blank text is skipped because setConnectionString
  // treats it as a return to the container, so emptying the field leaves the saved string in
  // place.
  connect(m_connection, &QLineEdit::editingFinished, this, [this] {
    if (m_server->isChecked() && !m_connection->text().trimmed().isEmpty())
      setConnectionString(m_connection->text());
  });
  connect(m_password, &QLineEdit::returnPressed, this, [this] { storePassword(m_password->text()); });
  connect(save, &QPushButton::clicked, this, [this] { storePassword(m_password->text()); });
  connect(remove, &QPushButton::clicked, this, &SyncPage::removePassword);
  refreshDatabase();
}

// Brings the widgets in line with the saved setting. A saved string means server; with none, the
// radio button decides, so someone who has just picked the server and not yet typed an address is
// not thrown back to the container.
void SyncPage::refreshDatabase() {
  const QString url = Settings::cloudDatabaseURL.get(defaults()).trimmed();
  const bool server = !url.isEmpty() || m_server->isChecked();
  {
    // Without the blockers, setChecked would run the toggled handlers, which call this method
    // again and move the focus into the connection field, even while the page is being built.
    const QSignalBlocker a(m_container);
    const QSignalBlocker b(m_server);
    m_server->setChecked(server);
    m_container->setChecked(!server);
  }
  m_serverRows->setVisible(server);
  // Text being edited is not overwritten. With no saved string the field also keeps its content,
  // so a refused entry can be corrected instead of retyped.
  if (!m_connection->hasFocus() && !url.isEmpty()) m_connection->setText(url);
}

// Returns true when the string was saved or cleared. Blank input resets the setting without
// refreshing the widgets, which is left to the caller, as the container button's handler does.
bool SyncPage::setConnectionString(const QString& text) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) {
    Settings::cloudDatabaseURL.reset(defaults());
    m_connectionProblem->clear();
    return true;
  }
  QString error;
  // Parsing serves only as a check here, and its result is dropped. It comes before the write, so
  // refused text does not reach the settings and the earlier value stands.
  if (!PostgresConnectionParameters::fromConnectionString(trimmed, &error)) {
    // Never shown back: a refused text may hold a password.
    m_connectionProblem->setText(tr("Not saved: %1").arg(error));
    return false;
  }
  // "Saved" once the settings file has it.
  if (!Settings::cloudDatabaseURL.set(trimmed, defaults()) || !defaults().synchronize()) {
    m_connectionProblem->setText(tr("Not saved: the settings file could not be written."));
    // The failure can come from the set or from the synchronize, so the widgets are read again
    // from the setting rather than assumed to match the typed text.
    refreshDatabase();
    return false;
  }
  refreshDatabase();
  // The address is shown in its redacted form, not as typed. Nothing here reconnects; the running
  // program goes on with the connection it has.
  m_connectionProblem->setText(tr("Saved. Zelkora connects to %1 at the next launch.")
                                   .arg(SyncDebugHelper::redactedConnectionString(trimmed)));
  return true;
}

// Returns true only once the keyring has accepted the password. It is stored exactly as typed,
// without trimming, under the same service and account that removePassword uses, so both act on
// one entry.
bool SyncPage::storePassword(const QString& password) {
  SecretStore* secrets = m_services.sync.secrets;
  if (!secrets) {
    m_passwordState->setText(tr("No keyring is available."));
    return false;
  }
  if (password.isEmpty()) {
    m_passwordState->setText(tr("Type the password first."));
    return false;
  }
  const SecretStore::Result result =
      secrets->write(PostgresCloudDatabase::passwordService(),
                     PostgresCloudDatabase::passwordAccount(), password.toUtf8());
  // Cleared before the result is looked at, so the password does not linger in the field after a
  // failed write either; a retry means typing it again.
  m_password->clear();
  if (!result.ok()) {
    m_passwordState->setText(
        tr("The keyring did not take the password: %1").arg(result.errorForUser()));
    return false;
  }
  m_passwordState->setText(tr("The password is in the keyring; it is used from the next launch."));
  return true;
}

bool SyncPage::removePassword() {
  SecretStore* secrets = m_services.sync.secrets;
  if (!secrets) {
    m_passwordState->setText(tr("No keyring is available."));
    return false;
  }
  const SecretStore::Result result = secrets->remove(PostgresCloudDatabase::passwordService(),
                                                     PostgresCloudDatabase::passwordAccount());
  // A missing entry counts as success, since the outcome asked for is already there: removing
  // twice gives the same message both times.
  if (!result.ok() && result.status != SecretStore::Status::notFound) {
    m_passwordState->setText(tr("The keyring did not answer: %1").arg(result.errorForUser()));
    return false;
  }
  m_passwordState->setText(tr("No password is stored."));
  return true;
}

void SyncPage::buildStatusBox() {
  auto* group = new SettingsGroupBox(tr("Sync Status"), this);
  layout()->addWidget(group);
  m_whileSyncing.append(group);
  auto* controls = new QWidget(group);
  auto* line = new QHBoxLayout(controls);
  line->setContentsMargins(0, 0, 0, 0);
  m_syncButton = new QPushButton(controls);
  m_syncButton->setAccessibleName(tr("Sync Now"));
  m_lastSync = caption(QString(), controls);
  line->addWidget(m_lastSync);
  line->addWidget(m_syncButton);
  addRow(group, QStringLiteral("manualSync"), tr("Manual Sync"),
         tr("Fetch what other machines copied and send what this one copied"), controls);
  // The refresh shows the new state right after the click; later changes arrive through
  // syncStateChanged.
  connect(m_syncButton, &QPushButton::clicked, this, [this] {
    if (m_history) m_history->performManualSync();
    refreshSyncState();
  });
}

// The order of the checks sets the priority: a running sync hides an earlier error, and an error's
// message becomes the title itself.
QString SyncPage::syncButtonTitle() const {
  if (!m_history) return tr("Sync Now");
  if (m_history->isSyncing()) return tr("Syncing…");
  const ClipboardManager::SyncResult result = m_history->syncResult();
  if (result.kind == ClipboardManager::SyncResult::Kind::error) {
    // The history's own answer while sync was off (in the user's language, as it was given).
    const bool wasOff = result.message == syncDisabledText();
    // Example: a sync is refused while sync is off, then the user switches it on. The stored
    // refusal no longer holds, so the button offers a sync again; other errors stay visible.
    if (defaults().isCloudSyncEnabled() && wasOff) return tr("Sync Now");
    return result.message;
  }
  return tr("Sync Now");
}

// Integer division rounds down: 59 s gives "Just now", 90 s "1m ago", 3599 s "59m ago", 7000 s "1h
// ago". From 86400 s on, the local date is shown. A date later than now gives a negative
// difference and so also reads "Just now".
QString SyncPage::formatLastSyncTime(const QDateTime& date, const QDateTime& now) {
  const qint64 elapsed = date.secsTo(now);
  if (elapsed < 60) return tr("Just now");
  if (elapsed < 3600) return tr("%1m ago").arg(elapsed / 60);
  if (elapsed < 86400) return tr("%1h ago").arg(elapsed / 3600);
  return QLocale().toString(date.toLocalTime(), QLocale::ShortFormat);
}

// Recomputes the whole status line from the history, so it can be called at any time and in any
// state. Without a history the button is disabled, keeps the default blue and shows no last sync.
void SyncPage::refreshSyncState() {
  if (!m_syncButton) return;
  m_syncButton->setText(syncButtonTitle());
  const bool syncing = m_history && m_history->isSyncing();
  m_syncButton->setEnabled(m_history && !syncing);
  QString color = QStringLiteral("#0a84ff");
  if (syncing)
    color = QStringLiteral("#ff9500");
  else if (m_history && m_history->syncResult().kind == ClipboardManager::SyncResult::Kind::success)
    color = QStringLiteral("#34c759");
  else if (m_history && m_history->syncResult().kind == ClipboardManager::SyncResult::Kind::error)
    color = QStringLiteral("#ff3b30");
  m_syncButton->setStyleSheet(QStringLiteral("QPushButton { color: %1; padding: 6px 14px; }").arg(color));
  const std::optional<QDateTime> last = m_history ? m_history->lastSyncDate() : std::nullopt;
  m_lastSync->setVisible(last.has_value());
  // The age is measured at this moment and stays as written until the next refresh.
  if (last)
    m_lastSync->setText(tr("Last sync: %1").arg(formatLastSyncTime(*last, Clock::shared().now())));
}

void SyncPage::buildTroubleshootingBox() {
  auto* group = new SettingsGroupBox(tr("Troubleshooting"), this);
  layout()->addWidget(group);
  m_whileSyncing.append(group);
  auto* buttons = new QWidget(group);
  auto* column = new QVBoxLayout(buttons);
  column->setContentsMargins(0, 0, 0, 0);
  auto* diagnose = new QPushButton(tr("Diagnose Sync Issues"), buttons);
  auto* log = new QPushButton(tr("Open Sync Debug Log"), buttons);
  column->addWidget(diagnose);
  column->addWidget(log);
  addRow(group, QStringLiteral("syncDiagnostics"), tr("Having sync issues?"),
         tr("Use the diagnostics tool to identify and fix common sync problems"), buttons);
  connect(diagnose, &QPushButton::clicked, this, &SyncPage::showDiagnostics);
  log->setObjectName(QStringLiteral("openSyncDebugLog"));
  connect(log, &QPushButton::clicked, this, [] { DebugLogWindow::openSyncTrace(); });
}

// At most one sheet is open at a time. Closing deletes it, so m_sheet has to read as null
// afterwards for the check above to let a new one be made. open() returns at once instead of
// blocking as exec() would.
void SyncPage::showDiagnostics() {
  if (m_sheet) {
    m_sheet->raise();
    return;
  }
  m_sheet = new SyncDiagnosticsSheet(m_services.sync, m_appVersion, window());
  m_sheet->setAttribute(Qt::WA_DeleteOnClose);
  m_sheet->setWindowModality(Qt::WindowModal);
  m_sheet->open();
}

void SyncPage::buildSecurityBox() {
  auto* group = new SettingsGroupBox(tr("Security and Privacy"), this);
  layout()->addWidget(group);
  // Fixed text that promises behaviour implemented elsewhere, so a change there must be reflected
  // here. The keyring line, for instance, rests on storePassword writing to the secret store and
  // not to the settings.
  const QStringList lines = {
      tr("• Concealed items and private snippets never leave this machine."),
      tr("• A server on another machine is reached over verified TLS only."),
      tr("• The server password is kept in your desktop's keyring, never in the "
         "settings file."),
      tr("• On a shared server each role sees only its own rows."),
      tr("• The diagnostic report holds counts and states, never clipboard content "
         "or a password.")};
  for (const QString& text : lines) group->addHelpText(text);
}
