// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/ReviewPromptPresenter.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "Ui/Root/EnhancedReviewDialog.h"

namespace {

void trace(const QString& line) { EnhancedReviewManager::trace(line); }

QString describe(const QWidget* window) {
  if (!window) return QStringLiteral("none");
  QString name = window->objectName();
  if (name.isEmpty()) name = QString::fromLatin1(window->metaObject()->className());
  return QStringLiteral("<%1 \"%2\">").arg(name, window->windowTitle());
}

// The window the user works in: the active window when it is an ordinary one.
QWidget* mainWindow() {
  QWidget* active = QApplication::activeWindow();
  if (!active) return nullptr;
  const Qt::WindowType type = active->windowType();
  return type == Qt::Window || type == Qt::Dialog ? active : nullptr;
}

}  // namespace

ReviewPromptPresenter& ReviewPromptPresenter::shared() {
  static ReviewPromptPresenter* const presenter = new ReviewPromptPresenter();
  return *presenter;
}

ReviewPromptPresenter::ReviewPromptPresenter() : QObject(QCoreApplication::instance()) {
  setObjectName(QStringLiteral("ReviewPromptPresenter"));
}

void ReviewPromptPresenter::install() {
  EnhancedReviewManager::shared().setPresentation(&shared());
}

bool ReviewPromptPresenter::canCarrySheet(const QWidget* window) {
  if (!window || !window->isVisible() || window->isMinimized()) return false;
  switch (window->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return false;
    default:
      return true;
  }
}

void ReviewPromptPresenter::present(QObject* target) {
  trace(QStringLiteral("Searching for window..."));
  auto* widget = qobject_cast<QWidget*>(target);
  QWidget* given = widget ? widget->window() : nullptr;
  QWidget* main = mainWindow();
  QWidget* key = QApplication::activeWindow();
  trace(QStringLiteral("Provided window: ") + describe(given));
  trace(QStringLiteral("Main window: ") + describe(main));
  trace(QStringLiteral("Key window: ") + describe(key));

  if (QWidget* chosen = given ? given : main) {
    trace(QStringLiteral("Using main window: ") + describe(chosen));
    if (!canCarrySheet(chosen)) {
      trace(QStringLiteral("❌ Main window cannot carry a sheet - creating standalone window"));
      showStandalone();
    } else {
      presentSheet(chosen);
    }
    return;
  }
  if (!key) {
    trace(QStringLiteral("❌ No suitable window found - creating standalone window"));
    showStandalone();
    return;
  }
  trace(QStringLiteral("Using key window: ") + describe(key));
  if (!canCarrySheet(key)) {
    trace(QStringLiteral("❌ Key window cannot carry a sheet - creating standalone window"));
    showStandalone();
    return;
  }
  presentSheet(key);
}

void ReviewPromptPresenter::presentSheet(QWidget* window) {
  trace(QStringLiteral("Presenting as sheet..."));
  auto* sheet = new QDialog(window, Qt::Sheet);
  sheet->setObjectName(QStringLiteral("reviewSheet"));
  sheet->setWindowTitle(tr("App Review"));
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet->setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  // No dismiss function: a closing choice closes the sheet it is in.
  layout->addWidget(new EnhancedReviewDialog({}, EnhancedReviewManager::lastPromptKey(),
                                             EnhancedReviewManager::neverAskAgainKey(), sheet));
  sheet->setFixedSize(EnhancedReviewDialog::kWidth, EnhancedReviewDialog::kHeight);
  m_reviewSheet = sheet;
  sheet->show();
  trace(QStringLiteral("✅ Sheet presentation completed"));
}

void ReviewPromptPresenter::showStandalone() {
  trace(QStringLiteral("Creating standalone review window..."));
  if (m_reviewWindow) {
    QWidget* old = m_reviewWindow;
    m_reviewWindow.clear();
    old->close();
  }
  auto* window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  window->setObjectName(QStringLiteral("reviewWindow"));
  window->setWindowTitle(tr("App Review"));
  window->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QWidget> weakWindow(window);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new EnhancedReviewDialog(
      [weakWindow] {
        trace(QStringLiteral("Dismiss closure called - closing window"));
        if (weakWindow) weakWindow->close();
      },
      EnhancedReviewManager::lastPromptKey(), EnhancedReviewManager::neverAskAgainKey(), window));
  window->setFixedSize(EnhancedReviewDialog::kWidth, EnhancedReviewDialog::kHeight);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
  }
  m_reviewWindow = window;
  window->installEventFilter(this);
  window->show();
  window->raise();
  window->activateWindow();
  trace(QStringLiteral("✅ Standalone review window created and shown"));
}

bool ReviewPromptPresenter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && watched == m_reviewWindow.data()) {
    trace(QStringLiteral("Review window closing - cleaning up reference"));
    m_reviewWindow.clear();
  }
  return QObject::eventFilter(watched, event);
}

void ReviewPromptPresenter::closeAll() {
  if (QWidget* window = m_reviewWindow) {
    m_reviewWindow.clear();
    window->close();
  }
  if (QWidget* sheet = m_reviewSheet) {
    m_reviewSheet.clear();
    sheet->close();
  }
}
