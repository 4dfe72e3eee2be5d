// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/DebugTools/BugReportViewerWindow.h"

#include <sys/stat.h>

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdio>

#include "Base/Clock.h"
#include "Base/LocalizedStrings.h"
#include "Diagnostics/BugReportBuilder.h"
#include "Diagnostics/DebugLog.h"

namespace {

// Puts a finished report text on screen and lets the user copy it, save it or close the window.
// The constructor builds a header, the text and a footer, and the buttons lead into
// copyReportToClipboard, saveReportToFile and reject. All of them work on m_report, which is set
// once at construction, so the copied and saved text match what is shown. Saving runs in a fixed
// order: pick a path, write the file, then reveal it; an empty path or a failed write ends the run
// before the reveal. Callers can replace the path dialog and the reveal step through Services.
QString tr_(const char* key) { return LocalizedStrings::localized(QString::fromLatin1(key)); }

// The bar paints its own background to set it off from the report text. setLayout hands the layout
// to the new widget and reparents the labels and buttons already in it, which is why they can be
// created without a parent.
QWidget* bar(QWidget* parent, QLayout* layout) {
  auto* widget = new QWidget(parent);
  widget->setAutoFillBackground(true);
  widget->setBackgroundRole(QPalette::Window);
  widget->setLayout(layout);
  return widget;
}

}  // namespace

BugReportViewerWindow::BugReportViewerWindow(const QString& reportContent, QWidget* parent,
                                             Services services)
    : QDialog(parent), m_report(reportContent), m_services(std::move(services)) {
  setObjectName(QStringLiteral("bugReportViewer"));
  setWindowTitle(tr_("help.bugreport.window.title"));
  setFixedSize(800, 600);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  titles->setSpacing(4);
  auto* title = new QLabel(tr_("help.bugreport.window.title"));
  QFont headline = title->font();
  headline.setBold(true);
  title->setFont(headline);
  auto* description = new QLabel(tr_("help.bugreport.window.description"));
  description->setForegroundRole(QPalette::PlaceholderText);
  titles->addWidget(title);
  titles->addWidget(description);
  header->addLayout(titles);
  header->addStretch();
  auto* closeIcon = new QPushButton(QIcon::fromTheme(QStringLiteral("window-close")), QString());
  // An icon theme may lack this icon, and a flat button with neither icon nor text could not be
  // seen; the sign stands in for it.
  if (closeIcon->icon().isNull()) closeIcon->setText(QStringLiteral("✕"));
  closeIcon->setFlat(true);
  closeIcon->setAccessibleName(tr_("help.bugreport.close"));
  // reject only hides the dialog: no delete-on-close attribute is set, so the object and its
  // report live on until the owner deletes them.
  connect(closeIcon, &QPushButton::clicked, this, &QDialog::reject);
  header->addWidget(closeIcon);
  column->addWidget(bar(this, header));

  auto* text = new QPlainTextEdit(m_report);
  text->setObjectName(QStringLiteral("reportText"));
  text->setReadOnly(true);
  // Must follow setReadOnly, which resets the interaction flags to mouse selection; in the other
  // order, selecting by keyboard would be lost.
  text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  text->setFrameShape(QFrame::NoFrame);
  column->addWidget(text, 1);

  auto* footer = new QHBoxLayout;
  m_copyButton = new QPushButton;
  m_copyButton->setObjectName(QStringLiteral("copyButton"));
  // Return presses Copy. The Close button below gives up autoDefault so that it does not become
  // the default button when it gets the focus.
  m_copyButton->setDefault(true);
  connect(m_copyButton, &QPushButton::clicked, this, &BugReportViewerWindow::copyReportToClipboard);
  auto* save = new QPushButton(QIcon::fromTheme(QStringLiteral("document-save")),
                               tr_("help.bugreport.save.file"));
  save->setObjectName(QStringLiteral("saveButton"));
  // The lambda drops the result: after a cancel or a failed write the window stays open and the
  // user can try again.
  connect(save, &QPushButton::clicked, this, [this] { saveReportToFile(); });
  auto* tip = new QLabel(tr_("help.bugreport.tip"));
  tip->setForegroundRole(QPalette::PlaceholderText);
  auto* close = new QPushButton(tr_("help.bugreport.close"));
  close->setAutoDefault(false);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  footer->addWidget(m_copyButton);
  footer->addWidget(save);
  footer->addStretch();
  footer->addWidget(tip);
  footer->addStretch();
  footer->addWidget(close);
  column->addWidget(bar(this, footer));
  // The copy button was created blank; this gives it its first icon and caption.
  updateCopyButton();
}

void BugReportViewerWindow::updateCopyButton() {
  m_copyButton->setIcon(QIcon::fromTheme(m_copied ? QStringLiteral("object-select")
                                                  : QStringLiteral("edit-copy")));
  m_copyButton->setText(m_copied ? tr_("help.bugreport.copied")
                                 : tr_("help.bugreport.copy.clipboard"));
}

// The button shows the copied state at once, and a delayed call through Clock sets m_copied back
// and redraws it. updateCopyButton reads nothing but that flag, so each change of it needs a
// redraw after it.
void BugReportViewerWindow::copyReportToClipboard() {
  QGuiApplication::clipboard()->setText(m_report);
  m_copied = true;
  updateCopyButton();
  Clock::shared().callAfter(2000, this, [this] {
    m_copied = false;
    updateCopyButton();
  });
}

bool BugReportViewerWindow::saveReportToFile() {
  const QString suggested = BugReportBuilder::fileName(QDateTime::currentDateTime());
  QString path;
  // A supplied chooser replaces the file dialog entirely. Either way an empty path means the user
  // cancelled, and nothing is written or logged.
  if (m_services.chooseSavePath) {
    path = m_services.chooseSavePath(this, suggested);
  } else {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    path = QFileDialog::getSaveFileName(this, tr_("help.bugreport.save.title"),
                                        folder + QLatin1Char('/') + suggested, tr("Text (*.txt)"));
  }
  if (path.isEmpty()) return false;
  // QSaveFile writes to a temporary file and puts it in place of the target only on commit, so a
  // failure halfway leaves an existing file of that name as it was.
  QSaveFile file(path);
  // Encoded once, so that the written count is compared in bytes, not characters: "é" is one
  // character but two bytes.
  const QByteArray bytes = m_report.toUtf8();
  // The report holds settings and log lines: readable by the user only, from the first byte.
  if (!file.open(QIODevice::WriteOnly) || ::fchmod(file.handle(), 0600) != 0 ||
      file.write(bytes) != bytes.size() || !file.commit()) {
    file.cancelWriting();
    DebugLog::warning(
        DebugConfig::LogType::general,
        QString::asprintf("Failed to save report: %s", qPrintable(file.errorString())));
    return false;
  }
  // Reached only after commit, when the file exists under its final name and a file manager can
  // select it.
  if (m_services.revealFile)
    m_services.revealFile(path);
  else
    revealInFileManager(path);
  return true;
}

void BugReportViewerWindow::revealInFileManager(const QString& path) {
  QDBusMessage call = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
      QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
  call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
  // Blocks the calling thread for up to 3000 ms. A missing service, an error or a timeout gives
  // something other than a ReplyMessage, and the code falls through to opening the folder: for
  // /home/u/Docs/a.txt that is /home/u/Docs, with no file selected.
  const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 3000);
  if (reply.type() == QDBusMessage::ReplyMessage) return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
