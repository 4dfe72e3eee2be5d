// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/DebugTools/ClickDebugWindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDateTime>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "Diagnostics/ClickDebugLogger.h"
#include "Diagnostics/DebugLog.h"

namespace {
// Shows the text collected by ClickDebugLogger::shared() and switches that logger on and off with
// the window. The logger owns the text: Clear acts on it alone, and its logTextChanged signal
// brings the result back through refresh. The static show keeps one current window in the QPointer
// returned here, which turns null by itself once the window is deleted, and restarts the trace on
// each call. closeEvent ends the trace.
QPointer<ClickDebugWindow>& currentWindow() {
  static QPointer<ClickDebugWindow> window;
  return window;
}
}  // namespace

ClickDebugWindow::ClickDebugWindow(SupportMail mail, QWidget* parent)
    : QWidget(parent, Qt::Window), m_mail(std::move(mail)) {
  setObjectName(QStringLiteral("clickDebugWindow"));
  setWindowTitle(tr("Click Behavior Debug Log"));
  // Closing deletes the object, so a later show has to build a new window.
  setAttribute(Qt::WA_DeleteOnClose);
  resize(640, 520);
  // Escape closes the window, wherever in it the focus is.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  auto* column = new QVBoxLayout(this);
  auto* title = new QLabel(tr("Click Behavior Debug Log"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* subtitle = new QLabel(
      tr("This window stays open while you use the app — tap items in the vertical history list "
         "to see what each click does."));
  subtitle->setWordWrap(true);
  subtitle->setForegroundRole(QPalette::PlaceholderText);
  column->addWidget(title);
  column->addWidget(subtitle);

  m_text = new QPlainTextEdit;
  m_text->setObjectName(QStringLiteral("clickLog"));
  m_text->setReadOnly(true);
  m_text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  column->addWidget(m_text, 1);

  auto* footer = new QHBoxLayout;
  footer->setSpacing(8);
  m_copy = new QPushButton;
  m_copy->setObjectName(QStringLiteral("copyButton"));
  m_email = new QPushButton(QIcon::fromTheme(QStringLiteral("mail-message-new")), tr("Email Logs"));
  m_email->setObjectName(QStringLiteral("emailLogs"));
  // Without a support address there is nobody to mail: Copy All Logs stays.
  m_email->setVisible(!m_mail.address.isEmpty());
  m_clear = new QPushButton(QIcon::fromTheme(QStringLiteral("edit-clear")), tr("Clear"));
  auto* close = new QPushButton(tr("Close"));
  footer->addWidget(m_copy);
  footer->addWidget(m_email);
  footer->addWidget(m_clear);
  footer->addStretch();
  footer->addWidget(close);
  column->addLayout(footer);

  connect(m_copy, &QPushButton::clicked, this, &ClickDebugWindow::copyAllLogs);
  connect(m_email, &QPushButton::clicked, this, [this] { emailLogs(); });
  // Nothing in the window is touched here; the text and buttons follow when the logger reports the
  // change.
  connect(m_clear, &QPushButton::clicked, this, [] { ClickDebugLogger::shared().clear(); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(&ClickDebugLogger::shared(), &ClickDebugLogger::logTextChanged, this,
          &ClickDebugWindow::refresh);
  // Fills in any text the logger already holds and gives the Copy button its first caption. It
  // needs the text view and the buttons, so it comes after they are built.
  refresh();
}

ClickDebugWindow* ClickDebugWindow::current() { return currentWindow().data(); }

ClickDebugWindow* ClickDebugWindow::show(SupportMail mail) {
  ClickDebugWindow* window = currentWindow();
  // A hidden or minimized window is replaced, not restored; hidden includes one that was closed
  // and still awaits deletion. The pointer is moved to the new window before the old one goes, so
  // the late deletion does not clear it. `mail` is used only for a new window; one brought forward
  // keeps its own.
  if (!window || !window->isVisible() || window->isMinimized()) {
    if (window) window->deleteLater();
    window = new ClickDebugWindow(std::move(mail));
    currentWindow() = window;
    // Centred on the screen the pointer is on: a window manager would put it in a corner.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    // The pointer can be at a spot no screen covers, and then screenAt returns null.
    if (!screen) screen = QGuiApplication::primaryScreen();
    // Takes half the window from the screen's centre to get the top left corner: on a free area of
    // 1920 × 1080 at the origin, (959, 539) minus (319, 259) puts a 640 × 520 window at (640,
    // 280).
    if (screen)
      window->move(screen->availableGeometry().center() - window->rect().center());
    // Qualified because the static show hides the inherited one; a plain show() would call this
    // function again.
    window->QWidget::show();
  }
  window->raise();
  window->activateWindow();
  ClickDebugLogger& logger = ClickDebugLogger::shared();
  // Cleared before the header is written, or the header would be wiped with the old trace.
  logger.clear();
  logger.setEnabled(true);
  logger.writeSessionHeader();
  return window;
}

void ClickDebugWindow::refresh() {
  const QString text = ClickDebugLogger::shared().logText();
  // Setting the text resets the selection and the scroll position, so it is done only for new
  // text. A refresh that merely changes the Copy caption leaves the reader's place alone.
  if (m_text->toPlainText() != text) {
    m_text->setPlainText(text);
    m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
  }
  const bool empty = text.isEmpty();
  m_copy->setIcon(QIcon::fromTheme(m_copied ? QStringLiteral("object-select")
                                            : QStringLiteral("edit-copy")));
  m_copy->setText(m_copied ? tr("Copied!") : tr("Copy All Logs"));
  m_copy->setEnabled(!empty);
  m_email->setEnabled(!empty);
  m_clear->setEnabled(!empty);
}

void ClickDebugWindow::copyAllLogs() {
  QGuiApplication::clipboard()->setText(ClickDebugLogger::shared().logText());
  m_copied = true;
  refresh();
  // With the window as context, the call is dropped if the window is deleted within the two
  // seconds.
  QTimer::singleShot(2000, this, [this] {
    m_copied = false;
    refresh();
  });
}

bool ClickDebugWindow::emailLogs() {
  const QString text = ClickDebugLogger::shared().logText();
  if (text.isEmpty()) return false;
  // The seconds since the epoch tell attachments apart: at second 1000 the name ends in _1000.txt.
  const QString name = QStringLiteral("Zelkora_ClickDebug_") +
                       QString::number(QDateTime::currentSecsSinceEpoch()) + QStringLiteral(".txt");
  QString error;
  const std::optional<QString> path = SupportMail::writeAttachment(name, text, &error);
  if (!path) {
    DebugLog::warning(DebugConfig::LogType::general,
                      QString::asprintf("[click-debug] Could not write the mail attachment: %s",
                                        qPrintable(error)));
    return false;
  }
  // The result is whatever compose reports, so false can also mean that no mail was started.
  return m_mail.compose(QStringLiteral("Zelkora Click Debug Log"), *path);
}

// Escape, the Close button and the window manager all end up here, so tracing stops whichever way
// the window is closed. The text is not cleared; the next show does that.
void ClickDebugWindow::closeEvent(QCloseEvent* event) {
  ClickDebugLogger::shared().setEnabled(false);
  QWidget::closeEvent(event);
}
