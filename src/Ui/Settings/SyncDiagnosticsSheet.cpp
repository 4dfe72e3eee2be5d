// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SyncDiagnosticsSheet.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStorageInfo>
#include <QVBoxLayout>

#include "Base/CountText.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Store/HistoryStore.h"
#include "Sync/CloudDatabase/CloudDatabaseFactory.h"
#include "Sync/CloudStoreMirror.h"
#include "Sync/SyncDebugHelper.h"
#include "Ui/Kit/WorkAreaFit.h"
#include "Ui/Settings/SettingsComponents.h"

namespace {

QLabel* line(const QString& text, QWidget* parent, bool secondary = false) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  label->setTextFormat(Qt::PlainText);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (secondary) label->setForegroundRole(QPalette::PlaceholderText);
  return label;
}

QLabel* sectionLabel(const QString& text, QWidget* parent) {
  QLabel* label = line(text, parent);
  QFont font = label->font();
  font.setWeight(QFont::DemiBold);
  label->setFont(font);
  return label;
}

// A coloured card: a mark, a title and a description.
QWidget* statusCard(const QString& mark, const QColor& color, const QString& title,
                    const QString& description, QWidget* parent, QLabel** titleOut = nullptr,
                    QLabel** descriptionOut = nullptr) {
  auto* card = new QFrame(parent);
  QColor fill = color;
  fill.setAlphaF(0.1);
  card->setStyleSheet(QStringLiteral("QFrame { background: %1; border-radius: 8px; }")
                          .arg(fill.name(QColor::HexArgb)));
  auto* row = new QHBoxLayout(card);
  auto* icon = new QLabel(mark, card);
  icon->setObjectName(QStringLiteral("statusMark"));
  QFont big = icon->font();
  big.setPointSizeF(big.pointSizeF() * 1.8);
  icon->setFont(big);
  icon->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* text = new QVBoxLayout;
  QLabel* heading = sectionLabel(title, card);
  heading->setStyleSheet(QStringLiteral("background: transparent;"));
  QLabel* body = line(description, card, true);
  body->setStyleSheet(QStringLiteral("background: transparent;"));
  text->addWidget(heading);
  text->addWidget(body);
  row->addLayout(text, 1);
  if (titleOut) *titleOut = heading;
  if (descriptionOut) *descriptionOut = body;
  return card;
}

QWidget* bulletList(const QStringList& lines, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(12, 0, 0, 0);
  column->setSpacing(8);
  for (const QString& text : lines) column->addWidget(line(text, box));
  return box;
}

QString accountStatusText(CloudAccountStatus status) {
  switch (status) {
    case CloudAccountStatus::Available:
      return QCoreApplication::translate("SyncDiagnosticsSheet",
                                         "The cloud database answers and lets this machine in.");
    case CloudAccountStatus::NoAccount:
      return QCoreApplication::translate(
          "SyncDiagnosticsSheet",
          "The cloud database refused this machine (check the connection "
          "string, the role and its password).");
    case CloudAccountStatus::Restricted:
      return QCoreApplication::translate(
          "SyncDiagnosticsSheet", "The cloud database lets this machine in but restricts it.");
    case CloudAccountStatus::TemporarilyUnavailable:
      return QCoreApplication::translate("SyncDiagnosticsSheet",
                                         "The cloud database is temporarily unavailable.");
    case CloudAccountStatus::CouldNotDetermine:
      break;
  }
  return QCoreApplication::translate("SyncDiagnosticsSheet", "The cloud database did not answer.");
}

}  // namespace

// ---- DiagnosticStepView ------------------------------------------------------------------------

DiagnosticStepView::DiagnosticStepView(int stepNumber, const QString& title, QWidget* content,
                                       QWidget* parent)
    : QFrame(parent), m_number(stepNumber) {
  setObjectName(QStringLiteral("diagnosticStep%1").arg(stepNumber));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(1, 1, 1, 1);
  column->setSpacing(0);
  auto* header = new QWidget(this);
  auto* headerLine = new QHBoxLayout(header);
  headerLine->setContentsMargins(10, 8, 10, 8);
  m_badge = new QLabel(QString::number(stepNumber), header);
  m_badge->setFixedSize(32, 32);
  m_badge->setAlignment(Qt::AlignCenter);
  QFont headline = font();
  headline.setWeight(QFont::DemiBold);
  m_badge->setFont(headline);
  m_title = new QLabel(title, header);
  m_title->setFont(headline);
  m_chevron = new QLabel(header);
  headerLine->addWidget(m_badge);
  headerLine->addWidget(m_title, 1);
  headerLine->addWidget(m_chevron);
  column->addWidget(header);
  m_body = new QWidget(this);
  auto* bodyColumn = new QVBoxLayout(m_body);
  bodyColumn->setContentsMargins(12, 8, 12, 12);
  auto* divider = new QFrame(m_body);
  divider->setFrameShape(QFrame::HLine);
  divider->setFrameShadow(QFrame::Sunken);
  bodyColumn->addWidget(divider);
  if (content) {
    content->setParent(m_body);
    bodyColumn->addWidget(content);
  }
  column->addWidget(m_body);
  setAccessibleName(tr("Step %1: %2").arg(stepNumber).arg(title));
  setExpanded(false);
}

void DiagnosticStepView::setExpanded(bool expanded) {
  m_expanded = expanded;
  const QColor accent = palette().color(QPalette::Highlight);
  m_badge->setStyleSheet(
      QStringLiteral("QLabel { background: %1; color: white; border-radius: 16px; }")
          .arg(expanded ? accent.name() : QStringLiteral("rgba(128,128,128,0.3)")));
  m_title->setForegroundRole(expanded ? QPalette::WindowText : QPalette::PlaceholderText);
  m_chevron->setText(expanded ? QStringLiteral("⌄") : QStringLiteral("›"));
  m_body->setVisible(expanded);
  update();
}

void DiagnosticStepView::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor stroke = m_expanded ? palette().color(QPalette::Highlight) : QColor(128, 128, 128);
  if (!m_expanded) stroke.setAlphaF(0.3);
  QColor fill = m_expanded ? palette().color(QPalette::Highlight) : palette().color(QPalette::Base);
  if (m_expanded) fill.setAlphaF(0.08);
  QPainterPath path;
  path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  painter.fillPath(path, fill);
  painter.setPen(QPen(stroke, 1));
  painter.drawPath(path);
}

// ---- SyncDiagnosticsSheet ----------------------------------------------------------------------


SyncDiagnosticsSheet::SyncDiagnosticsSheet(const SyncPageServices& services,
                                           const QString& appVersion, QWidget* parent)
    : QDialog(parent), m_services(services), m_appVersion(appVersion) {
  setObjectName(QStringLiteral("syncDiagnosticsSheet"));
  setWindowTitle(tr("Sync Diagnostics"));
  setFixedSize(700, 750);
  // Over the middle of the window it opens for; smaller on a screen whose work area does not
  // hold it with its frame (the steps scroll), and moved into that area.
  if (QWidget* over = parent ? parent->window() : nullptr)
    move(over->geometry().center() - QPoint(width() / 2, height() / 2));
  WorkAreaFit::install(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QWidget(this);
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(16, 16, 16, 12);
  headerColumn->setSpacing(8);
  auto* title = new QLabel(tr("Sync Diagnostics"), header);
  QFont titleFont = title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  title->setAlignment(Qt::AlignCenter);
  headerColumn->addWidget(title);
  QLabel* subtitle = line(tr("Follow these steps to troubleshoot sync issues"), header, true);
  subtitle->setAlignment(Qt::AlignCenter);
  headerColumn->addWidget(subtitle);
  auto* bar = new QHBoxLayout;
  bar->setSpacing(4);
  for (int i = 0; i < totalSteps; ++i) {
    auto* segment = new QFrame(header);
    segment->setFixedHeight(4);
    m_progress.append(segment);
    bar->addWidget(segment, 1);
  }
  headerColumn->addSpacing(8);
  headerColumn->addLayout(bar);
  column->addWidget(header);
  auto* top = new QFrame(this);
  top->setFrameShape(QFrame::HLine);
  column->addWidget(top);

  m_scroll = new QScrollArea(this);
  m_scroll->setWidgetResizable(true);
  m_scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget(m_scroll);
  auto* listColumn = new QVBoxLayout(list);
  listColumn->setContentsMargins(16, 16, 16, 16);
  listColumn->setSpacing(20);
  const QList<QPair<QString, QWidget*>> steps = {
      {tr("Sync"), enableSyncStep()},
      {tr("The Cloud Database Answers"), databaseStep()},
      {tr("Storage"), storageStep()},
      {tr("Notifications"), notificationsStep()},
      {tr("Using the Same Version Everywhere"), versionStep()},
      {tr("Restart Zelkora"), restartStep()},
      {tr("Send Diagnostics (Optional)"), sendDiagnosticsStep()},
  };
  for (int i = 0; i < steps.size(); ++i) {
    auto* step = new DiagnosticStepView(i + 1, steps[i].first, steps[i].second, list);
    m_steps.append(step);
    listColumn->addWidget(step);
  }
  listColumn->addStretch(1);
  m_scroll->setWidget(list);
  column->addWidget(m_scroll, 1);
  auto* bottom = new QFrame(this);
  bottom->setFrameShape(QFrame::HLine);
  column->addWidget(bottom);

  auto* navigation = new QHBoxLayout;
  navigation->setContentsMargins(16, 12, 16, 12);
  auto* close = new QPushButton(tr("Close"), this);
  close->setAutoDefault(false);
  m_previous = new QPushButton(tr("Previous"), this);
  m_previous->setAutoDefault(false);
  m_next = new QPushButton(tr("Next"), this);
  m_done = new QPushButton(tr("Done"), this);
  navigation->addWidget(close);
  navigation->addStretch(1);
  navigation->addWidget(m_previous);
  navigation->addWidget(m_next);
  navigation->addWidget(m_done);
  column->addLayout(navigation);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_previous, &QPushButton::clicked, this, [this] { setCurrentStep(m_currentStep - 1); });
  connect(m_next, &QPushButton::clicked, this, [this] { setCurrentStep(m_currentStep + 1); });
  setCurrentStep(1);
  runInitialChecks();
}

void SyncDiagnosticsSheet::setCurrentStep(int step) {
  m_currentStep = std::clamp(step, 1, int(totalSteps));
  for (DiagnosticStepView* view : m_steps) view->setExpanded(view->stepNumber() == m_currentStep);
  const QString accent = palette().color(QPalette::Highlight).name();
  for (int i = 0; i < m_progress.size(); ++i)
    m_progress[i]->setStyleSheet(
        QStringLiteral("QFrame { background: %1; border-radius: 2px; }")
            .arg(i + 1 <= m_currentStep ? accent : QStringLiteral("rgba(128,128,128,0.3)")));
  updateNavigation();
  // The open step at the top of the list, once the layout has followed.
  QPointer<SyncDiagnosticsSheet> self(this);
  QMetaObject::invokeMethod(
      this,
      [self] {
        if (!self) return;
        DiagnosticStepView* view = self->m_steps.value(self->m_currentStep - 1);
        if (view) self->m_scroll->verticalScrollBar()->setValue(view->y() - 16);
      },
      Qt::QueuedConnection);
}

void SyncDiagnosticsSheet::updateNavigation() {
  m_previous->setVisible(m_currentStep >= 2);
  const bool last = m_currentStep >= totalSteps;
  m_next->setVisible(!last);
  m_done->setVisible(last);
  m_next->setDefault(!last);
  m_done->setDefault(last);
}

void SyncDiagnosticsSheet::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (m_currentStep >= totalSteps)
      accept();
    else
      setCurrentStep(m_currentStep + 1);
    return;
  }
  QDialog::keyPressEvent(event);  // Escape closes
}

// ---- steps -------------------------------------------------------------------------------------

QWidget* SyncDiagnosticsSheet::enableSyncStep() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(statusCard(QStringLiteral("✔"), QColor(0x34, 0xc7, 0x59), tr("Sync is Enabled"),
                               tr("Zelkora is set to sync with the cloud database"), box,
                               &m_enableStatus, &m_enableHelp));
  auto* toggle = SettingsControls::makeSwitch(Settings::isCloudSyncEnabled, tr("Sync"), box);
  toggle->setText(tr("Sync"));
  column->addWidget(sectionLabel(tr("Try this if sync isn't working:"), box));
  column->addWidget(bulletList({tr("1. Turn the switch below off"), tr("2. Turn it back on"),
                                tr("3. Restart Zelkora: a change of this switch takes "
                                   "effect at the next launch")},
                               box));
  column->addWidget(toggle);
  refreshEnableStep();
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, box, [this](const QString& key) {
    if (key == Settings::isCloudSyncEnabled.key()) refreshEnableStep();
  });
  return box;
}

void SyncDiagnosticsSheet::refreshEnableStep() {
  if (!m_enableStatus) return;
  const bool on = UserDefaults::standard().isCloudSyncEnabled();
  // The card (the title's parent) and its mark follow the state: green when on, red when off.
  if (QWidget* card = m_enableStatus->parentWidget()) {
    QColor color = on ? QColor(0x34, 0xc7, 0x59) : QColor(0xff, 0x3b, 0x30);
    QColor fill = color;
    fill.setAlphaF(0.1);
    card->setStyleSheet(QStringLiteral("QFrame { background: %1; border-radius: 8px; }")
                            .arg(fill.name(QColor::HexArgb)));
    if (auto* mark = card->findChild<QLabel*>(QStringLiteral("statusMark"))) {
      mark->setText(on ? QStringLiteral("✔") : QStringLiteral("✖"));
      mark->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
    }
  }
  m_enableStatus->setText(on ? tr("Sync is Enabled") : tr("Sync is Disabled"));
  m_enableHelp->setText(on ? tr("Zelkora is set to sync with the cloud database")
                           : tr("Turn sync on below, then restart Zelkora"));
}

QWidget* SyncDiagnosticsSheet::databaseStep() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  const bool server =
      CloudDatabaseFactory::configuredBackend() == CloudDatabaseFactory::Backend::Postgres;
  const QString where =
      server ? tr("Your PostgreSQL server: %1")
                   .arg(SyncDebugHelper::redactedConnectionString(
                       Settings::cloudDatabaseURL.get()))
             : tr("The container shared by the Zelkora instances of "
                  "this machine");
  column->addWidget(line(where, box, true));
  m_accountLabel = line(tr("Asking the cloud database…"), box);
  m_readLabel = line(QString(), box);
  m_writeLabel = line(QString(), box);
  column->addWidget(sectionLabel(tr("Does it answer?"), box));
  column->addWidget(m_accountLabel);
  column->addWidget(sectionLabel(tr("Can this machine read and write its rows?"), box));
  column->addWidget(m_readLabel);
  column->addWidget(m_writeLabel);
  column->addWidget(
      bulletList({tr("Every machine must use the same server, database and role"),
                  tr("The password is kept in the keyring; store it again on the Sync page "
                     "when it changed"),
                  tr("A server on another machine is reached with verified TLS only")},
                 box));
  return box;
}

QWidget* SyncDiagnosticsSheet::storageStep() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  const QString store = HistoryStore::shared().currentStoreURL().value_or(HistoryStore::storeURL());
  const QStorageInfo volume(QFileInfo(store).absolutePath());
  const qint64 used = HistoryStore::totalFileSize(QFileInfo(store).absolutePath());
  column->addWidget(line(tr("The history database takes %1 in %2.")
                             .arg(CountText::bytes(used), QFileInfo(store).absolutePath()),
                         box));
  if (volume.isValid())
    column->addWidget(line(
        tr("Free space on that disk: %1.").arg(CountText::bytes(volume.bytesAvailable())), box));
  column->addWidget(line(tr("Sync stops saving when the disk is full; free some room "
                            "if it is nearly so."),
                         box, true));
  return box;
}

QWidget* SyncDiagnosticsSheet::notificationsStep() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(line(tr("Changes from other machines arrive by themselves while "
                            "Zelkora runs; no notification permission is needed."),
                         box));
  auto* toasts = SettingsControls::makeSwitch(Settings::enableSyncNotifications,
                                              tr("Show Sync Messages"), box);
  toasts->setText(tr("Show a message when sync events happen"));
  column->addWidget(toasts);
  return box;
}

QWidget* SyncDiagnosticsSheet::versionStep() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(line(tr("This version: %1").arg(m_appVersion), box));
  column->addWidget(line(tr("Use the same version of Zelkora on every machine that "
                            "syncs: an older one may not read what a newer one wrote."),
                         box, true));
  return box;
}

QWidget* SyncDiagnosticsSheet::restartStep() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(
      bulletList({tr("1. Quit Zelkora from its status icon on every machine"),
                  tr("2. Start it again: the sync switch, the connection string and the "
                     "password are read at launch"),
                  tr("3. Copy something and wait a moment for it on the other machines")},
                 box));
  return box;
}

QWidget* SyncDiagnosticsSheet::sendDiagnosticsStep() {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  column->addWidget(statusCard(QStringLiteral("🔍"), QColor(0xff, 0x95, 0x00),
                               tr("Send Diagnostics"),
                               tr("If sync still isn't working, the report helps "
                                  "find out why"),
                               box));
  column->addWidget(sectionLabel(tr("What diagnostics include:"), box));
  column->addWidget(
      bulletList({tr("✓ Sync configuration"), tr("✓ Cloud database status and connectivity"),
                  tr("✓ Local database statistics"), tr("✓ Recent sync activity"),
                  tr("🔒 No clipboard content and no password")},
                 box));
  m_generate = new QPushButton(tr("Generate Diagnostics Report"), box);
  column->addWidget(m_generate, 0, Qt::AlignLeft);
  m_preview = new QWidget(box);
  auto* preview = new QVBoxLayout(m_preview);
  preview->setContentsMargins(0, 0, 0, 0);
  preview->addWidget(sectionLabel(tr("Diagnostics Report Preview:"), m_preview));
  auto* scroll = new QScrollArea(m_preview);
  scroll->setFixedHeight(150);
  scroll->setWidgetResizable(true);
  m_reportText = new QLabel(scroll);
  m_reportText->setObjectName(QStringLiteral("diagnosticsReport"));
  m_reportText->setTextFormat(Qt::PlainText);
  m_reportText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_reportText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont mono(QStringLiteral("monospace"));
  mono.setStyleHint(QFont::Monospace);
  mono.setPointSizeF(m_reportText->font().pointSizeF() * 0.85);
  m_reportText->setFont(mono);
  scroll->setWidget(m_reportText);
  preview->addWidget(scroll);
  auto* copy = new QPushButton(tr("Copy Diagnostics to Clipboard"), m_preview);
  preview->addWidget(copy, 0, Qt::AlignLeft);
  m_preview->hide();
  column->addWidget(m_preview);
  column->addWidget(line(tr("After copying diagnostics, you can include them in a bug "
                            "report."),
                         box, true));
  connect(m_generate, &QPushButton::clicked, this,
          &SyncDiagnosticsSheet::generateDiagnosticsReport);
  connect(copy, &QPushButton::clicked, this, &SyncDiagnosticsSheet::copyDiagnosticsToClipboard);
  return box;
}

// ---- checks and the report ---------------------------------------------------------------------

void SyncDiagnosticsSheet::runInitialChecks() {
  SyncDebugHelper* helper = m_services.diagnostics;
  CloudDatabase* database = helper ? helper->database() : nullptr;
  const std::optional<QString> problem = CloudStoreMirror::syncProblem();
  if (!database) {
    m_accountLabel->setText(UserDefaults::standard().isCloudSyncEnabled()
                                ? tr("No cloud database is open in this session "
                                     "(sync was off at launch, or it could not start).")
                                : tr("Sync is off: no cloud database is open."));
    m_readLabel->setText(tr("Reading rows: not checked."));
    m_writeLabel->setText(problem ? tr("Sync reports: %1").arg(*problem) : QString());
    m_writeLabel->setVisible(problem.has_value());
    return;
  }
  m_isCheckingDatabase = true;
  QPointer<SyncDiagnosticsSheet> self(this);
  database->accountStatus([self](CloudAccountStatus status, std::optional<CloudError>) {
    if (!self) return;
    self->m_accountStatus = status;
    self->m_isCheckingDatabase = false;
    self->showAccountStatus();
  });
  m_readLabel->setText(tr("Reading rows: checking…"));
  helper->checkDatabaseAccess([self](QString section) {
    if (!self) return;
    self->m_readAnswer = section.trimmed();
    // The report's section: a success line, or the failure with its reason.
    const bool works = section.contains(QLatin1String("SUCCESS"));
    QString reason;
    for (QString line : section.split(QLatin1Char('\n'))) {
      line.remove(QRegularExpression(QStringLiteral("[^\\x{20}-\\x{7e}\\x{a0}-\\x{24ff}]")));
      line = line.trimmed();
      if (!line.isEmpty() && !line.contains(QLatin1String("Database Access"))) reason = line;
    }
    self->m_readLabel->setText(works ? tr("Reading rows: works (%1).").arg(reason)
                                     : tr("Reading rows: failed (%1).").arg(reason));
  });
  CloudStoreMirror* mirror = CloudStoreMirror::current();
  if (problem)
    m_writeLabel->setText(tr("Writing rows: the last sync failed: %1").arg(*problem));
  else if (mirror && mirror->isRunning())
    m_writeLabel->setText(tr("Writing rows: the last sync cycle worked (%1 records "
                             "uploaded this session).")
                              .arg(mirror->stats().exportedRecords));
  else
    m_writeLabel->setText(tr("Writing rows: sync is not running in this session."));
}

void SyncDiagnosticsSheet::showAccountStatus() {
  if (m_accountStatus) m_accountLabel->setText(accountStatusText(*m_accountStatus));
}

void SyncDiagnosticsSheet::generateDiagnosticsReport() {
  SyncDebugHelper* helper = m_services.diagnostics;
  if (!helper) return;
  QPointer<SyncDiagnosticsSheet> self(this);
  helper->generateDiagnosticReport([self](QString report) {
    if (!self) return;
    self->m_report = report;
    self->m_reportText->setText(report);
    self->m_generate->hide();
    self->m_preview->show();
  });
}

void SyncDiagnosticsSheet::copyDiagnosticsToClipboard() {
  if (m_report.isEmpty() || !m_services.copyText) return;
  m_services.copyText(m_report);
}
