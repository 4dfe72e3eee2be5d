#include "Diagnostics/EnhancedReviewManager.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QThreadPool>
#include <QVBoxLayout>
#include <atomic>
#include <cstdio>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/UserDefaults.h"
#include "Ui/Root/EnhancedReviewDialog.h"
#include "Diagnostics/ReviewManager.h"

namespace {

std::atomic<bool>& checkedThisSession() {
  static std::atomic<bool> checked{false};
  return checked;
}

// The prompt's trace, on standard output.
void trace(const QString& line) {
  const QByteArray text = (QStringLiteral("🔍 [ENHANCED REVIEW DEBUG] ") + line).toUtf8() + '\n';
  std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
  std::fflush(stdout);
}

QString describe(const QWidget* window) {
  if (!window) return QStringLiteral("nil");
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

bool ReviewSessionTracker::hasCheckedThisSession() { return checkedThisSession().load(); }

bool ReviewSessionTracker::beginCheck() { return !checkedThisSession().exchange(true); }

void ReviewSessionTracker::resetForTesting() { checkedThisSession().store(false); }

const QString& EnhancedReviewManager::lastPromptKey() {
  static const QString key = QStringLiteral("lastReviewPromptDate");
  return key;
}

const QString& EnhancedReviewManager::neverAskAgainKey() {
  static const QString key = QStringLiteral("neverAskForReview");
  return key;
}

const QString& EnhancedReviewManager::hasReviewedKey() {
  static const QString key = QStringLiteral("hasReviewedApp");
  return key;
}

const QString& EnhancedReviewManager::promptCountKey() {
  static const QString key = QStringLiteral("reviewPromptCount");
  return key;
}

EnhancedReviewManager& EnhancedReviewManager::shared() {
  static EnhancedReviewManager* const manager = new EnhancedReviewManager();
  return *manager;
}

EnhancedReviewManager::EnhancedReviewManager() : QObject(QCoreApplication::instance()) {
  setObjectName(QStringLiteral("EnhancedReviewManager"));
}

bool EnhancedReviewManager::shouldShowReviewDialog() const {
  // No store here: without a page to rate the program on, asking for a rating leads nowhere.
  if (!EnhancedReviewDialog::reviewPageUrl()) return false;
  const UserDefaults& defaults = UserDefaults::standard();
  if (defaults.boolValue(neverAskAgainKey()).value_or(false)) return false;
  if (defaults.boolValue(hasReviewedKey()).value_or(false)) return false;
  const qint64 events =
      defaults.integerValue(ReviewManager::significantEventCountKey()).value_or(0);
  if (events < ReviewManager::configuration().minSignificantEvents) return false;
  if (defaults.integerValue(promptCountKey()).value_or(0) >= kMaxPromptCount) return false;
  const std::optional<QDateTime> last = defaults.dateValue(lastPromptKey());
  if (!last || !last->isValid()) return true;
  return ReviewManager::wholeDaysBetween(*last, Clock::shared().now()) >= kMinDaysBetweenPrompts;
}

void EnhancedReviewManager::recordReviewPrompt() {
  UserDefaults& defaults = UserDefaults::standard();
  defaults.set(lastPromptKey(), Clock::shared().now());
  defaults.set(promptCountKey(), defaults.integerValue(promptCountKey()).value_or(0) + 1);
}

bool EnhancedReviewManager::canCarrySheet(const QWidget* window) {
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

void EnhancedReviewManager::showReviewDialogIfNeeded(QWidget* window) {
  trace(QStringLiteral("showReviewDialogIfNeeded() called"));
  if (!shouldShowReviewDialog()) {
    trace(QStringLiteral("shouldShowReviewDialog() returned false - exiting"));
    return;
  }
  trace(QStringLiteral("shouldShowReviewDialog() returned true - creating dialog"));
  trace(QStringLiteral("Searching for window..."));
  QWidget* given = window ? window->window() : nullptr;
  QWidget* main = mainWindow();
  QWidget* key = QApplication::activeWindow();
  trace(QStringLiteral("Provided window: ") + describe(given));
  trace(QStringLiteral("Main window: ") + describe(main));
  trace(QStringLiteral("Key window: ") + describe(key));

  // Counted and dated before the presentation is chosen: every path below is one prompt.
  recordReviewPrompt();

  if (QWidget* chosen = given ? given : main) {
    trace(QStringLiteral("Using main window: ") + describe(chosen));
    if (!canCarrySheet(chosen)) {
      trace(QStringLiteral("❌ Main window cannot carry a sheet - creating standalone window"));
      showStandaloneReviewWindow();
    } else {
      presentSheet(chosen);
    }
    return;
  }
  if (!key) {
    trace(QStringLiteral("❌ No suitable window found - creating standalone window"));
    showStandaloneReviewWindow();
    return;
  }
  trace(QStringLiteral("Using key window: ") + describe(key));
  if (!canCarrySheet(key)) {
    trace(QStringLiteral("❌ Key window cannot carry a sheet - creating standalone window"));
    showStandaloneReviewWindow();
    return;
  }
  presentSheet(key);
}

void EnhancedReviewManager::presentSheet(QWidget* window) {
  trace(QStringLiteral("Presenting as sheet..."));
  auto* sheet = new QDialog(window, Qt::Sheet);
  sheet->setObjectName(QStringLiteral("reviewSheet"));
  sheet->setWindowTitle(QStringLiteral("App Review"));
  sheet->setAttribute(Qt::WA_DeleteOnClose);
  sheet->setWindowModality(Qt::WindowModal);
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  // No dismiss function: a closing choice closes the sheet it is in.
  layout->addWidget(new EnhancedReviewDialog({}, lastPromptKey(), neverAskAgainKey(), sheet));
  sheet->setFixedSize(EnhancedReviewDialog::kWidth, EnhancedReviewDialog::kHeight);
  m_reviewSheet = sheet;
  sheet->show();
  trace(QStringLiteral("✅ Sheet presentation completed"));
}

void EnhancedReviewManager::showStandaloneReviewWindow() {
  trace(QStringLiteral("Creating standalone review window..."));
  if (m_reviewWindow) {
    QWidget* old = m_reviewWindow;
    m_reviewWindow.clear();
    old->close();
  }
  auto* window = new QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  window->setObjectName(QStringLiteral("reviewWindow"));
  window->setWindowTitle(QStringLiteral("App Review"));
  window->setAttribute(Qt::WA_DeleteOnClose);
  QPointer<QWidget> weakWindow(window);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new EnhancedReviewDialog(
      [weakWindow] {
        trace(QStringLiteral("Dismiss closure called - closing window"));
        if (weakWindow) weakWindow->close();
      },
      lastPromptKey(), neverAskAgainKey(), window));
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

bool EnhancedReviewManager::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && watched == m_reviewWindow.data()) {
    trace(QStringLiteral("Review window closing - cleaning up reference"));
    m_reviewWindow.clear();
  }
  return QObject::eventFilter(watched, event);
}

void EnhancedReviewManager::closeAll() {
  if (QWidget* window = m_reviewWindow) {
    m_reviewWindow.clear();
    window->close();
  }
  if (QWidget* sheet = m_reviewSheet) {
    m_reviewSheet.clear();
    sheet->close();
  }
}

void EnhancedReviewManager::runFirstAppearanceCheck() {
  if (!ReviewSessionTracker::beginCheck()) return;
  if (!shared().shouldShowReviewDialog()) return;
  Dispatch::mainAsync(&shared(), [] { shared().showReviewDialogIfNeeded(nullptr); });
}

void EnhancedReviewManager::scheduleCheckAtFirstAppearance(QObject* context) {
  shared();  // made on the main thread
  Clock::shared().callAfter(kFirstAppearanceDelayMs, context, [] {
    QThreadPool::globalInstance()->start([] { runFirstAppearanceCheck(); },
                                         int(QThread::LowPriority));
  });
}
