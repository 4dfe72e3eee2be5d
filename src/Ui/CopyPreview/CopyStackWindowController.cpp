// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/CopyPreview/CopyStackWindowController.h"

#include <unistd.h>

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QUuid>
#include <QVBoxLayout>
#include <limits>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/ImageBytes.h"
#include "Base/NotificationCenter.h"
#include "Base/Paths.h"
#include "Base/Settings.h"
#include "Base/TemporaryFileArea.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "Diagnostics/DebugLogger.h"
#include "Diagnostics/LogText.h"
#include "Platform/KeyPressWatcher.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardItem.h"
#include "Platform/PasteboardType.h"
#include "Platform/PointerWatcher.h"
#include "Ui/CopyPreview/CopyStackWindowDelegate.h"
#include "Ui/CopyPreview/CopyPreviewAnimatedContainer.h"
#include "Ui/CopyPreview/CopyPreviewCollapseState.h"
#include "Ui/CopyPreview/CopyPreviewPanel.h"
#include "Ui/CopyPreview/CopyPreviewFileShelfView.h"
#include "Ui/CopyPreview/CopyPreviewGeometry.h"
#include "Ui/CopyPreview/CopyPreviewImageShelf.h"
#include "Ui/CopyPreview/CopyPreviewTextShelfView.h"
#include "Ui/CopyPreview/CopyPreviewUtilities.h"
#include "Ui/CopyPreview/CopyPreviewViewHost.h"
#include "Ui/CopyPreview/TrackingCopyStackHostingView.h"
#include "Ui/Kit/Motion.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Shelves/DetachedShelfWindowController.h"
#include "Ui/Shelves/FileShelf.h"
#include "Ui/Shelves/ShelfTemporaryFiles.h"
#include "Vault/HistoryGate.h"

using LogType = DebugConfig::LogType;
using PreviewState = CopyStackWindowController::PreviewState;

// A one-shot timer on the shared Clock; dropping it (or marking it cancelled) invalidates it.
struct CopyStackWindowController::Timer : QObject {
  // Callbacks check this flag as well as a QPointer to the timer. Resetting the owning pointer
  // destroys the object and nulls the QPointer, but a timer handed to deleteLater() lives on until
  // the event loop runs again; during that time only the flag shows that it is spent.
  bool cancelled = false;
};

namespace {

// The item's image when it needs no file read: its decoded cache or its own image bytes. An image
// file not decoded yet gives a null image: the copy preview shows it as its file, and nothing of a
// copied file is read on the GUI thread at a copy.
QImage imageWithoutFileRead(const ClipboardItem& item) {
  if (!item._cachedImage.isNull()) return item._cachedImage;
  if (!item.hasOriginalImageData()) return QImage();
  return item.image();
}

// Whether the item shows as a picture without reading a file: its decoded cache, or its own
// image bytes in a format read here (their header only; nothing is decoded).
bool hasPictureWithoutFileRead(const ClipboardItem& item) {
  if (!item._cachedImage.isNull()) return true;
  if (!item.hasOriginalImageData()) return false;
  const std::optional<QByteArray>& bytes = item.originalImageData();
  // Image data can be announced and still be absent or empty. Both count as no picture, so the
  // peek is then laid out from the item's text or files.
  if (!bytes || bytes->isEmpty()) return false;
  QBuffer buffer;
  buffer.setData(*bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return false;
  QImageReader reader(&buffer);
  // Has to come before canRead(), since it prepares the reader that canRead() then questions. The
  // reader works on `buffer`, which must stay open and alive for as long as the reader is used.
  ImageBytes::readAsSignatureSays(reader);
  return reader.canRead();
}

// The picture of `bytes` at about `bound` (never larger than the image; a smaller side filled, as
// the card shows it): read at that size where the format can, else decoded and scaled.
QImage decodePicture(QByteArray bytes, QSize bound) {
  // The buffer works on the by-value parameter, which lives as long as the reader below, so the
  // decode does not depend on the clipboard item still existing.
  QBuffer buffer(&bytes);
  if (!buffer.open(QIODevice::ReadOnly)) return QImage();
  QImageReader reader(&buffer);
  ImageBytes::readAsSignatureSays(reader);
  const QSize size = reader.size();
  QSize wanted;
  // A smaller size is asked for as soon as one side exceeds the bound. A 4000 by 3000 picture with
  // a bound of 400 by 400 gives 533 by 400: the short side fills the card and the long side
  // overhangs. When the format cannot tell its size beforehand, `wanted` stays invalid and the
  // picture is read whole.
  if (size.isValid() && (size.width() > bound.width() || size.height() > bound.height())) {
    wanted = size.scaled(bound, Qt::KeepAspectRatioByExpanding);
    reader.setScaledSize(wanted);
  }
  QImage picture = reader.read();
  if (picture.isNull()) {
    qWarning("Copy preview: the copied image could not be read (%s)",
             qPrintable(reader.errorString()));
    return picture;
  }
  // Reached when the reader returned another size than the one asked for. `wanted` already has the
  // picture's proportions, so ignoring the aspect ratio here does not distort it; a picture read
  // whole leaves `wanted` invalid and passes through as it is.
  if (wanted.isValid() && picture.size() != wanted)
    picture = picture.scaled(wanted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  return picture;
}

DispatchQueue& pictureQueue() {
  // Created at the first decode and kept until the program ends, so it is shared by every
  // controller and does not go away with the one that queued the work.
  static DispatchQueue queue(QStringLiteral("Copy preview pictures"));
  return queue;
}

void print(const QString& line) { DebugLog::debug(LogType::window, line); }

void autoHideLog(const QString& line) {
  DebugLogger::log(line, DebugLogger::LogLevel::debug, DebugLogger::autoHide(),
                   std::source_location::current());
}

void windowLog(const QString& line) {
  DebugLogger::log(line, DebugLogger::LogLevel::debug, DebugLogger::copyStackWindow(),
                   std::source_location::current());
}

QString boolText(bool value) { return DebugLog::boolText(value); }

CopyStackWindowController::ContentViewFactory& factorySlot() {
  // One slot for the whole process, empty until setContentViewFactory() fills it.
  // buildCopyPreviewContent() reads it at each build, so a factory set later changes the next copy
  // preview and not the one on screen.
  static CopyStackWindowController::ContentViewFactory factory;
  return factory;
}

// Goes into the names of temporary files, so that two files written in the same folder, even from
// the same text or picture, do not overwrite each other.
QString newUuidText() { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(); }

// The copy preview's default middle when no content views are installed: the text, the picture or the
// files' names, in white on the copy preview's black.
class PlaceholderContent : public QWidget {
 public:
  // The last resort of buildCopyPreviewContent(), when neither the factory nor the built-in views
  // made a middle, as for a text content without text items. The content is copied into the widget
  // because painting happens long after the caller's local struct is gone.
  explicit PlaceholderContent(const CopyStackWindowController::CopyPreviewContent& content,
                              QWidget* parent)
      : QWidget(parent), m_content(content) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(int(content.contentWidth), int(content.contentHeight));
    QString text;
    switch (content.kind) {
      case CopyStackWindowController::CopyPreviewContent::Kind::text:
        // A missing first item, or one without content, gives an empty label here instead of
        // dereferencing a null pointer or an empty optional.
        text = content.textItems.isEmpty() || !content.textItems.first()->content()
                   ? QString()
                   : CopyPreviewGeometry::firstLine(*content.textItems.first()->content());
        break;
      case CopyStackWindowController::CopyPreviewContent::Kind::image:
        text = QString();
        break;
      case CopyStackWindowController::CopyPreviewContent::Kind::files: {
        QStringList names;
        for (const QUrl& url : content.fileURLs) names << url.fileName();
        text = names.isEmpty()
                   ? QCoreApplication::translate("CopyStackWindowController", "Drop here")
                   : names.join(QStringLiteral("\n"));
        break;
      }
    }
    setAccessibleName(text);
    m_text = text;
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 30));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    if (m_content.kind == CopyStackWindowController::CopyPreviewContent::Kind::image &&
        !m_content.image.isNull()) {
      // Leaves four pixels on each side. In a 100 by 100 widget the picture must fit 92 by 92, so
      // a 200 by 100 picture becomes 92 by 46 and is drawn at (4, 27).
      const QImage scaled =
          m_content.image.scaled(size() - QSize(8, 8), Qt::KeepAspectRatio, Qt::SmoothTransformation);
      p.drawImage(QPointF((width() - scaled.width()) / 2.0, (height() - scaled.height()) / 2.0),
                  scaled);
      return;
    }
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPointSizeF(11);
    p.setFont(font);
    p.drawText(rect().adjusted(8, 4, -8, -4), Qt::AlignCenter | Qt::TextWordWrap, m_text);
  }

 private:
  CopyStackWindowController::CopyPreviewContent m_content;
  QString m_text;
};

}  // namespace

// ---- names ------------------------------------------------------------------------------------

QString CopyStackWindowController::rawValue(PreviewState state) {
  // There is no default branch, so a compiler can warn when a state is added without a name. The
  // names are used in this file for log lines; a value outside the enum gives a null string.
  switch (state) {
    case PreviewState::idle:
      return QStringLiteral("idle");
    case PreviewState::peek:
      return QStringLiteral("peek");
    case PreviewState::pinned:
      return QStringLiteral("pinned");
  }
  return QString();
}

void CopyStackWindowController::setContentViewFactory(ContentViewFactory factory) {
  factorySlot() = std::move(factory);
}

const CopyStackWindowController::ContentViewFactory& CopyStackWindowController::contentViewFactory() {
  return factorySlot();
}

// ---- construction -----------------------------------------------------------------------------

CopyStackWindowController::CopyStackWindowController(
    HistoryFeed* clipboardManager, StatusBarButtonFrameProvider statusBarButtonFrameProvider,
    Services services, QObject* parent)
    : QObject(parent),
      m_clipboardManager(clipboardManager),
      m_statusBarButtonFrameProvider(std::move(statusBarButtonFrameProvider)),
      m_services(std::move(services)),
      m_cachedClosedHoverMinY(std::numeric_limits<double>::max()),
      m_collapseState(std::make_unique<CopyPreviewCollapseState>()),
      m_fileShelf(new FileShelf(this)) {
  // The order matters. The settings are loaded before registerObservers() connects to the change
  // signal, so a default that loadSettings() writes does not come back as a change. The shelf
  // already exists, made in the initialiser list, when loadShelfBoards() connects to it.
  m_lastUserActivityDate = Clock::shared().now();
  loadSettings();
  loadShelfBoards();
  registerObservers();
  // A locked history takes the copy preview, its hover and the file shelf off the screen.
  HistoryGate::shared().guard(this, [this] {
    if (m_detachedShelfWindowController) {
      // Cleared first because the handler from showDetachedShelfWindow() releases the same
      // pointer. If it ran during closeWindow(), the release() below would return null and
      // deleteLater() would be called on it.
      m_detachedShelfWindowController->onClose = nullptr;
      m_detachedShelfWindowController->closeWindow();
      m_detachedShelfWindowController.release()->deleteLater();
    }
    // Comes after the detached shelf has been let go. Only then does the close see that no other
    // window holds the shelf's files, so it removes the converted text file and the shelf's
    // temporary files too.
    closeWindowImmediately();
  });
}

CopyStackWindowController::CopyStackWindowController(
    HistoryFeed* clipboardManager, StatusBarButtonFrameProvider statusBarButtonFrameProvider)
    : CopyStackWindowController(clipboardManager, std::move(statusBarButtonFrameProvider),
                                Services()) {}

CopyStackWindowController::~CopyStackWindowController() {
  // Observers, monitors and timers go before the window, so that nothing calls back into a
  // controller that is half destroyed. The delegate was given references to this controller and
  // the panel, so it is detached while both still exist.
  NotificationCenter::defaultCenter().removeObservers(this);
  removeEventMonitors();
  m_autoHideTimer.reset();
  m_mouseExitGraceTimer.reset();
  m_peekWatchdogTimer.reset();
  if (m_windowDelegate) m_windowDelegate->detach();
  if (m_window) {
    m_window->hide();
    delete m_window.data();
  }
}

void CopyStackWindowController::registerObservers() {
  // The observers are registered under `this` and capture it as a raw pointer. That holds only
  // because the destructor calls removeObservers(this); an observer added under another key would
  // outlive the controller.
  NotificationCenter& center = NotificationCenter::defaultCenter();
  QPointer<CopyStackWindowController> self(this);
  connect(&UserDefaults::standard(), &UserDefaults::changed, this,
          &CopyStackWindowController::handleUserDefaultsDidChange);
  center.addObserver(QStringLiteral("updateCopyPreviewSizeNotification"), this,
                     [this](const Notification& n) { handleCopyPreviewSizeUpdate(n.userInfo); });
  center.addObserver(QStringLiteral("closePreviewWindowsNotification"), this,
                     [this](const Notification&) { closePreviewIfOpen(); });
  center.addObserver(QStringLiteral("showTestPreviewDirectlyNotification"), this,
                     [this](const Notification& n) { handleShowTestPreviewDirectly(n.userInfo); });
  center.addObserver(QStringLiteral("CloseAllWindowsForUpdate"), this,
                     [this](const Notification&) { closePreviewIfOpen(); });
  // Any window that closes: the settings window closes the preview.
  qApp->installEventFilter(this);
  if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(gui, &QGuiApplication::screenAdded, this, [this] { refreshPreviewHoverZones(); });
    connect(gui, &QGuiApplication::screenRemoved, this, [this] { refreshPreviewHoverZones(); });
  }
}

void CopyStackWindowController::loadShelfBoards() {
  m_fileShelf->loadShelfBoards();
  QPointer<CopyStackWindowController> self(this);
  connect(m_fileShelf, &FileShelf::shelfEmptiedByRemoval, this, [this] { afterShelfEmptied(); });
  connect(m_fileShelf, &FileShelf::shelfLayoutChanged, this, [this] {
    // A peek keeps the size it was opened with. Only a pinned copy preview follows the layout of
    // the shelf.
    if (m_previewState == PreviewState::pinned) updateShelfWindowFrame();
  });
  connect(m_fileShelf, &FileShelf::shelfInteracted, this,
          [this] { setHasBeenInteractedWith(true); });
}

bool CopyStackWindowController::eventFilter(QObject* watched, QEvent* event) {
  // This filter sees every event of the application, so the cheap type test comes first. The cast
  // is valid because isWidgetType() was checked before it. The result is false in every case, so
  // the window still gets its close event.
  if (event->type() == QEvent::Close && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isWindow())
    handleSettingsWindowClose(watched);
  return false;
}

// ---- settings ---------------------------------------------------------------------------------

void CopyStackWindowController::loadSettings() {
  UserDefaults& d = UserDefaults::standard();
  const double opacity = Settings::copyStackOpacity.getUnchecked(d);
  // A stored zero is taken as not set, here and for the auto-hide delay below: an opacity of 0
  // becomes 0.95 and a delay of 0 becomes 3 seconds. Auto-hide is therefore switched off through
  // its own setting and not through a zero delay.
  m_opacity = opacity == 0 ? 0.95 : opacity;
  m_alwaysOnTop = Settings::copyStackAlwaysOnTop.get(d);
  // Written only while nothing is stored, so a later pass finds a value and leaves the user's
  // choice alone. The Escape handlers read this setting at each key press.
  if (!d.value(Settings::closeWithEscapeKey.key()).isValid())
    Settings::closeWithEscapeKey.set(true, d);
  const double delay = Settings::copyStackAutoHideDelay.getUnchecked(d);
  m_autoHideDelay = delay == 0 ? 3.0 : delay;
  m_autoHideEnabled = Settings::copyStackAutoHideEnabled.get(d);
  // Goes through the setter, so the views are told only when the size really changed.
  // loadSettings() runs on every change of the defaults, whichever setting was touched.
  setCopyPreviewStackSizePreference(Settings::copyPreviewStackSize.getUnchecked(d));
  m_hoverIntentDelayMs = int(Settings::copyPreviewHoverDelay.getUnchecked(d));
  m_virtualCutoutEnabled = Settings::enableCopyPreviewOnEveryDisplay.get(d);
  refreshPreviewHoverZones();
}

void CopyStackWindowController::refreshPreviewHoverZones() {
  // Does nothing while no refresher is installed, so loadSettings() and the screen signals can
  // call it whether or not there is a preview hover.
  if (m_previewHoverZonesRefresher) m_previewHoverZonesRefresher(*this);
}

void CopyStackWindowController::cancelHoverIntent() {
  if (m_hoverIntentCanceller) m_hoverIntentCanceller(*this);
}

void CopyStackWindowController::handleUserDefaultsDidChange() {
  QPointer<CopyStackWindowController> self(this);
  // Moves the work to the main thread, as the pass below touches the window and the timers. The
  // QPointer covers a controller that is destroyed while the call is still queued.
  Dispatch::mainAsync(this, [self] {
    if (self) self->handleUserDefaultsDidChangeOnMainThread();
  });
}

void CopyStackWindowController::handleUserDefaultsDidChangeOnMainThread() {
  UserDefaults& d = UserDefaults::standard();
  // 1. Previews switched off: the open one closes and nothing else of this pass applies.
  const QVariant show = d.value(Settings::showCopyStackOnCopy.key());
  // Only a stored boolean false closes the window; an unset value or one of another type leaves it
  // open. When no window is open the pass goes on, so the other settings are still taken over.
  if (show.typeId() == QMetaType::Bool && !show.toBool() && m_window) {
    closeCopyStackWindow();
    return;
  }
  // 2.
  const double opacity = Settings::copyStackOpacity.getUnchecked(d);
  // Steps 2 to 5 compare the stored values with the fields, so they have to run before
  // loadSettings() in step 6, which overwrites those same fields and would hide the change. Zero
  // means not set and is passed over.
  if (opacity != 0 && std::abs(opacity - m_opacity) > 0.001) {
    m_opacity = opacity;
    if (m_window) m_window->setWindowOpacity(opacity);
  }
  // 3.
  if (const std::optional<bool> onTop = d.boolValue(Settings::copyStackAlwaysOnTop.key());
      onTop && *onTop != m_alwaysOnTop) {
    m_alwaysOnTop = *onTop;
  }
  // 4. A pending timer keeps its deadline; the new delay applies from the next start.
  const double delay = Settings::copyStackAutoHideDelay.getUnchecked(d);
  // The tolerance decides only what is logged and set here. A change from 3.0 to 3.05 seconds is
  // not noticed by this step, yet loadSettings() below still takes it over.
  if (delay != 0 && std::abs(delay - m_autoHideDelay) > 0.1) {
    windowLog(QStringLiteral("AutoHideDelay changed from %1 to %2").arg(m_autoHideDelay).arg(delay));
    m_autoHideDelay = delay;
  }
  // 5.
  if (const std::optional<bool> enabled = d.boolValue(Settings::copyStackAutoHideEnabled.key());
      enabled && *enabled != m_autoHideEnabled) {
    windowLog(QStringLiteral("AutoHideEnabled changed from %1 to %2")
                  .arg(boolText(m_autoHideEnabled), boolText(*enabled)));
    // Set before the timer is touched, because resetAutoHideTimer() reads this field and would
    // refuse to start while it is still false.
    m_autoHideEnabled = *enabled;
    if (*enabled) {
      if (m_window && !m_hasBeenInteractedWith) resetAutoHideTimer();
    } else {
      m_autoHideTimer.reset();
      windowLog(QStringLiteral("Auto-hide timer cancelled due to setting being disabled"));
    }
  }
  // 6.
  const double stackSize = m_copyPreviewStackSizePreference;
  // The old stack size had to be saved just above, since this call replaces it. Comparing the two
  // afterwards tells whether an open stack has to be rebuilt.
  loadSettings();
  if (stackSize != m_copyPreviewStackSizePreference) {
    QPointer<CopyStackWindowController> self(this);
    Dispatch::mainAsync(this, [self] {
      // All conditions are tested again here, because the window may have been closed or replaced
      // between the settings change and this queued call.
      if (!self || !self->m_window || !self->m_window->isVisible() || !self->m_isCopyPreviewMode)
        return;
      // Rebuilt only for two or more shown items; a single card is left as it stands.
      if (!self->m_lastShownPasteboardItems || self->m_lastShownPasteboardItems->size() < 2) return;
      // The last flag keeps the shelf, as this is the same content at another size and not a new
      // copy.
      self->showCopyPreviewWindow(*self->m_lastShownPasteboardItems, {}, false, false, true);
    });
  }
}

void CopyStackWindowController::handleShowTestPreviewDirectly(const QVariantMap& userInfo) {
  const QVariant value = userInfo.value(QStringLiteral("fileURL"));
  QUrl url;
  // Only a value that holds a QUrl is accepted. A path sent as a string leaves `url` empty, and
  // the request ends at the test below.
  if (value.typeId() == QMetaType::QUrl) url = value.toUrl();
  if (!url.isValid() || url.isEmpty()) {
    print(QStringLiteral(
        "[CopyStackWindowController] handleShowTestPreviewDirectly: No fileURL in notification"));
    return;
  }
  print(QStringLiteral("[CopyStackWindowController] Showing test preview directly for: ") +
        LogText::file(url));
  ClipboardItem::Basics basics;
  basics.sourceAppBundleIdentifier = QCoreApplication::applicationName().isEmpty()
                                         ? std::nullopt
                                         : std::optional<QString>(QCoreApplication::applicationName());
  ClipboardItemPtr item = ClipboardItem::initWithFile(basics, url);
  // The URL is passed both inside the item and as a fallback URL. resolvePeekContent() looks at
  // the fallback first, so the test shows the file as it would for a real copy, and a pinned copy
  // preview collects it like one.
  showAppropriateCopyPreview({item}, {url});
}

void CopyStackWindowController::handleCopyPreviewSizeUpdate(const QVariantMap& userInfo) {
  const QVariant value = userInfo.value(QStringLiteral("size"));
  // Integers and strings are turned away, so a sender has to put the size in as a double or a
  // float. The size is stored even when no copy preview is open, and the next peek uses it.
  if (value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float) return;
  setCopyPreviewStackSizePreference(value.toDouble());
  if (!m_window || !m_window->isVisible() || !m_isCopyPreviewMode) return;
  if (m_lastShownPasteboardItems) {
    // No fallback URLs are passed, so the files are taken from the first item itself. The shelf is
    // kept, since only the size changes.
    showCopyPreviewWindow(*m_lastShownPasteboardItems, {}, false, false, true);
  } else if (m_copyPreviewHostingView) {
    m_copyPreviewHostingView->updateGeometry();
    m_copyPreviewHostingView->update();
  }
}

void CopyStackWindowController::handleSettingsWindowClose(QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  // Called for every window of the application that closes, the copy preview's own panel included.
  // The settings window is recognised by its title alone, so its title and settingsWindowTitle()
  // must stay the same text.
  if (!widget || !widget->isWindow()) return;
  if (widget->windowTitle() != CopyPreviewUtilities::settingsWindowTitle()) return;
  if (m_window) closeCopyStackWindow();
}

QStringList CopyStackWindowController::visibleWindowTitles() const {
  // A supplied service answers in place of Qt's list. The fallback below knows the windows of this
  // process only, and leaves out the copy preview itself.
  if (m_services.visibleWindowTitles) return m_services.visibleWindowTitles();
  QStringList titles;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w != m_window) titles << w->windowTitle();
  return titles;
}

bool CopyStackWindowController::isSettingsWindowOpen() const {
  return visibleWindowTitles().contains(CopyPreviewUtilities::settingsWindowTitle());
}

// ---- entry ------------------------------------------------------------------------------------

void CopyStackWindowController::showAppropriateCopyPreview(const QList<ClipboardItemPtr>& items,
                                                           const QList<QUrl>& fallbackURLs) {
  print(QStringLiteral("🎬 [PREVIEW CONTROLLER DEBUG] showAppropriateCopyPreview called: %1 "
                       "item(s), %2 URL(s), isClosingInProgress=%3, previewState=%4")
            .arg(items.size())
            .arg(fallbackURLs.size())
            .arg(boolText(m_isClosingInProgress), rawValue(m_previewState)));
  // The path of an ordinary copy: text is shown only if the settings allow it, nothing opens
  // without content, and the shelf of the previous peek is not kept.
  showCopyPreviewWindow(items, fallbackURLs, false, false, false);
}

void CopyStackWindowController::closeWindowImmediately() {
  if (!m_window) return;
  cleanup();
  removeConvertedTextFile(!m_detachedShelfWindowController);
  QPointer<CopyPreviewPanel> window = m_window;
  // Cleared before close(), so that code running during the close, such as the application's event
  // filter, finds no window and does not start a second one. The local QPointer carries the panel
  // through to its deletion.
  m_window = nullptr;
  if (m_windowDelegate) m_windowDelegate->detach();
  window->setWindowOpacity(0);
  window->close();
  window->deleteLater();
  emit windowClosed();
}

void CopyStackWindowController::closePreviewIfOpen() {
  if (m_window) closeCopyStackWindow();
}

class CopyStackWindowController::KeyFilter : public QObject {
 public:
  // Catches Escape typed in the copy preview itself, while it is the active window. Escape typed
  // in another program arrives through the key watcher set up in installEscapeKeyMonitors().
  explicit KeyFilter(CopyStackWindowController& controller) : m_controller(&controller) {
    qApp->installEventFilter(this);
  }
  ~KeyFilter() override {
    // The application object may already be gone when the controller is destroyed late in the
    // shutdown.
    if (qApp) qApp->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !m_controller) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    QWidget* window = m_controller->window();
    if (!window || !window->isActiveWindow() || key->key() != Qt::Key_Escape) return false;
    if (!Settings::closeWithEscapeKey.get()) return false;
    QPointer<CopyStackWindowController> controller = m_controller;
    // Queued so that the close does not begin inside the delivery of this key press. Returning
    // true below keeps the key from the focused widget as well.
    Dispatch::mainAsync([controller] {
      if (controller) controller->closeCopyStackWindow();
    });
    return true;
  }

 private:
  QPointer<CopyStackWindowController> m_controller;
};

void CopyStackWindowController::installEscapeKeyMonitors() {
  // Removing the old monitors first keeps each start() of the watchers paired with one stop(),
  // even when this is called twice for the same controller.
  removeEventMonitors();
  QPointer<CopyStackWindowController> self(this);
  // Escape pressed while another program has the keyboard (the copy preview never takes it).
  if (m_services.keys) {
    // The token is the context object of the connection: destroying it disconnects the slot. Its
    // presence in m_keyEventMonitor also tells removeEventMonitors() that start() was called.
    auto token = std::make_unique<QObject>();
    connect(m_services.keys, &KeyPressWatcher::escapePressed, token.get(), [self] {
      if (!self || !self->m_window) return;
      if (!Settings::closeWithEscapeKey.get()) return;
      Dispatch::mainAsync(self, [self] {
        if (self) self->closeCopyStackWindow();
      });
    });
    m_services.keys->start();
    m_keyEventMonitor = std::move(token);
  }
  m_localKeyEventMonitor = std::make_unique<KeyFilter>(*this);
  // The pointer over the copy preview while it moves elsewhere on the desktop.
  if (m_services.pointer) {
    auto token = std::make_unique<QObject>();
    connect(m_services.pointer, &PointerWatcher::moved, token.get(), [self](QPointF position) {
      if (self) self->handlePreviewMouseMoved(position);
    });
    // Here the token serves a second purpose: it identifies this watcher to the pointer service,
    // so the same address has to be passed to stopWatching().
    m_services.pointer->startWatching(token.get());
    m_mouseEventMonitor = std::move(token);
  }
}

void CopyStackWindowController::removeEventMonitors() {
  // stop() is called only if a monitor was installed, so it never answers a start() that this
  // controller did not make.
  if (m_keyEventMonitor && m_services.keys) m_services.keys->stop();
  m_keyEventMonitor.reset();
  m_localKeyEventMonitor.reset();
  // Has to run before the reset below, because the service is told which watcher to stop by the
  // token's address.
  if (m_mouseEventMonitor && m_services.pointer)
    m_services.pointer->stopWatching(m_mouseEventMonitor.get());
  m_mouseEventMonitor.reset();
}

// ---- presentation -----------------------------------------------------------------------------

std::optional<ScreenProvider::Screen> CopyStackWindowController::copyPreviewScreen() const {
  // The order of precedence is the hover target, then the screen of the current peek, then the
  // pointer's screen. closeCopyStackWindow() clears the first two, so the next copy preview
  // follows the pointer again.
  if (m_previewHoverTargetScreen) return m_previewHoverTargetScreen;
  // The copy preview stays on the screen it opened on while it is shown; a new one opens where the
  // pointer is.
  if (m_peekScreen) return m_peekScreen;
  return ScreenProvider::shared().pointerScreen();
}

QWidget* CopyStackWindowController::window() const { return m_window.data(); }

CopyPreviewPanel* CopyStackWindowController::panel() const { return m_window.data(); }

void CopyStackWindowController::replaceExistingWindowSynchronously() {
  // Takes the old panel away without the collapse animation and without emitting windowClosed, as
  // a new panel follows at once. The watchdog timer is left alone, because presentPeek() replaces
  // it.
  if (!m_window) return;
  m_autoHideTimer.reset();
  m_mouseExitGraceTimer.reset();
  removeEventMonitors();
  m_hasCleanedUp = true;
  if (m_windowDelegate) m_windowDelegate->detach();
  print(QStringLiteral("⚠️ [LIFECYCLE] Replaced existing window - synchronous cleanup done"));
  QPointer<CopyPreviewPanel> old = m_window;
  m_window = nullptr;
  old->close();
  old->deleteLater();
}

void CopyStackWindowController::showCopyPreviewWindow(const QList<ClipboardItemPtr>& items,
                                                        const QList<QUrl>& fallbackURLs,
                                                        bool forceTextPreview,
                                                        bool allowEmptyShelf, bool preserveShelf) {
  // The copy preview shows history items: never while the history is locked (a copy, the cut-out
  // hover or a shake asks for no password).
  if (!HistoryGate::shared().isOpen()) {
    print(QStringLiteral("🔒 [COPY PREVIEW DEBUG] history locked - no copy preview"));
    return;
  }
  print(QStringLiteral("🏝️ [COPY PREVIEW DEBUG] showCopyPreviewWindow called for %1 items")
            .arg(items.size()));
  // A pinned copy preview collects the copy instead of showing a new peek.
  if (!beginShow(forceTextPreview, preserveShelf)) {
    autoCollect(items, fallbackURLs);
    return;
  }
  resetForPeek(preserveShelf);
  const ClipboardItemPtr primary = items.isEmpty() ? nullptr : items.first();
  const PrimaryPicture picture = notePrimaryPicture(primary);
  windowLog(QStringLiteral("showCopyPreviewWindow called for %1 items, hasBeenInteractedWith "
                           "reset to false")
                .arg(items.size()));
  // Forgotten before copyPreviewScreen() is asked; otherwise the answer would be the screen of the
  // previous peek. The result is stored right after, so that pinning and resizing later stay on
  // that screen even if the pointer leaves it.
  m_peekScreen.reset();
  const std::optional<ScreenProvider::Screen> screen = copyPreviewScreen();
  m_peekScreen = screen;
  std::optional<CopyPreviewGeometry::ScreenMetrics> metrics;
  if (screen) metrics = CopyPreviewGeometry::ScreenMetrics{screen->frame, screen->visibleFrame, {}, {}};
  const CopyPreviewGeometry::Measurement measurement = CopyPreviewGeometry::measure(metrics);
  m_isCopyPreviewMode = true;
  // Kept after the peek is shown: a change of size builds the window again from these items, and
  // autoCollect() seeds an empty pinned shelf with them. performDrop() uses the fallback URLs in
  // the same way.
  m_lastShownPasteboardItems = items;
  m_lastShownFallbackURLs = fallbackURLs;
  const PeekContent peek =
      resolvePeekContent(items, fallbackURLs, primary, picture.present, forceTextPreview);
  if (peek.fileURLs.isEmpty() && peek.textItems.isEmpty() && !peek.hasImageData &&
      !allowEmptyShelf) {
    print(QStringLiteral("🏝️ [COPY PREVIEW DEBUG] ❌ No file URLs, text content, or image data "
                         "resolved - returning"));
    return;
  }
  // This is past the last early return, so the old panel goes only once a new one is sure to be
  // built.
  replaceExistingWindowSynchronously();
  // The same 50 and 4 that buildCopyPreviewContent() puts above and below a normal card.
  // resizeFromTextToFileLayout() passes these fields on when a text peek is pinned, so a change
  // here belongs there too.
  m_copyPreviewContentTopPadding = 50;
  m_copyPreviewContentPadding = 4;
  const CopyPreviewGeometry::Sizing sizing = sizePeek(peek, measurement);
  const CopyPreviewGeometry::Placement placement =
      CopyPreviewGeometry::place(sizing, screen ? std::optional<QRectF>(screen->frame) : std::nullopt);
  if (sizing.singleLineCardWidth) setCopyPreviewSingleLineCardWidth(*sizing.singleLineCardWidth);
  // The base height includes the room for the shadow, while the content size does not. Code that
  // reads the base height must not add the shadow padding a second time.
  setCopyPreviewSizes(sizing.finalWidth, sizing.finalHeight + copyPreviewShadowPadding,
                        sizing.contentWidth, sizing.contentHeight);
  m_copyPreviewBaseFrame = placement.peekFrame;
  // Pinning a text peek overwrites the current sizes and base frame with those of the file layout.
  // This snapshot is what revertToPeekFrame() restores when the copy preview is unpinned.
  m_peek = PeekSnapshot{sizing.finalWidth, sizing.finalHeight + copyPreviewShadowPadding,
                        sizing.contentWidth,  sizing.contentHeight,
                        peek.usesTextLayout,  placement.peekFrame};
  // The panel has no parent and m_window only points to it weakly, so the code that closes it must
  // also delete it: the close paths use deleteLater(), the destructor deletes it directly.
  auto* panel = new CopyPreviewPanel(m_services.windowSystem);
  panel->setWindowOpacity(1.0);
  hostPeek(panel, buildPeekView(peek, sizing, primary, picture.image), sizing, measurement);
  presentPeek(panel, placement);
}

bool CopyStackWindowController::beginShow(bool forceTextPreview, bool preserveShelf) {
  // A copy preview that is shown with forced text or a kept shelf leaves both flags as they are.
  // Any other show starts over as one that was not opened by the hover.
  if (!forceTextPreview && !preserveShelf) {
    m_openedFromPreviewHover = false;
    m_isCopyPreviewAnimating = false;
  }
  cancelHoverIntent();
  const PreviewState state = m_previewState;
  m_hasCleanedUp = false;
  if (m_isClosingInProgress)
    print(QStringLiteral("⚠️ [LIFECYCLE] showCopyPreviewWindow resetting "
                         "isClosingInProgress=true→false while close was in progress!"));
  // closeCopyStackWindow() returns early while this flag is set, so a close still running for the
  // old window would otherwise keep the new one from being closed. finishCollapse() finds out by
  // itself that the window has changed.
  m_isClosingInProgress = false;
  // False tells the caller to collect the copy onto the shelf. The state is only read here;
  // resetForPeek() is what changes it.
  return state != PreviewState::pinned;
}

void CopyStackWindowController::resetForPeek(bool preserveShelf) {
  // All of this goes through the setters, so views still listening are told of the reset. Clearing
  // the interaction flag matters most: while it is set, neither the auto-hide timer nor the mouse
  // exit closes the peek.
  setHasBeenInteractedWith(false);
  setIsMouseOverWindow(false);
  setPreviewState(PreviewState::peek);
  setPinnedSizeMultiplier(1.0);
  setShelfWidthMultiplier(1.0);
  if (shelfItems().isEmpty()) {
    print(QStringLiteral("🏝️ [COPY PREVIEW DEBUG] No existing shelf to preserve"));
  } else if (!preserveShelf) {
    // Runs before the lists are emptied, because it walks shelfItems() to find the files to
    // delete.
    cleanupShelfTempFilesIfNeeded();
    setShelfImages({});
    setShelfItems({});
    setShelfTextContent(std::nullopt);
    print(QStringLiteral("🏝️ [COPY PREVIEW DEBUG] Cleared shelf for new clipboard content"));
  }
}

CopyStackWindowController::PrimaryPicture CopyStackWindowController::notePrimaryPicture(
    const ClipboardItemPtr& primary) {
  // The picture is decided from cheap facts here; it is decoded at the card's size off the GUI
  // thread (see startPictureDecode), the whole picture only when the user pins or drags it.
  const bool primaryHasPicture = primary && hasPictureWithoutFileRead(*primary);
  const QImage primaryImage =
      primaryHasPicture && !primary->_cachedImage.isNull() ? primary->_cachedImage : QImage();
  // Marks any decode still running as outdated. startPictureDecode() remembers the number it began
  // with, and its result is dropped if the number has moved on, so a slow picture cannot land on
  // the card of a later copy.
  ++m_pictureGeneration;
  m_initialClipboardImage.reset();
  m_initialClipboardPictureItem.reset();
  // Holds on to the item and not to its pixels, so that initialClipboardImage() can decode the
  // whole picture later. With a decoded cache at hand, the next line fills the image at once and
  // no decode is needed.
  m_initialClipboardPictureItem = primaryHasPicture ? primary : nullptr;
  if (!primaryImage.isNull()) m_initialClipboardImage = primaryImage;
  return {primaryHasPicture, primaryImage};
}

CopyStackWindowController::PeekContent CopyStackWindowController::resolvePeekContent(
    const QList<ClipboardItemPtr>& items, const QList<QUrl>& fallbackURLs,
    const ClipboardItemPtr& primary, bool primaryHasPicture, bool forceTextPreview) {
  PeekContent peek;
  // With text previews switched off the list stays empty unless the caller forces text. An item
  // with only text then resolves to nothing, and showCopyPreviewWindow() opens no window for it.
  if (forceTextPreview || Settings::enableCopyPreviewText.get()) {
    peek.textItems = CopyPreviewUtilities::nonBlankTextItems(items);
  }
  // URLs given by the caller win over the item's own. Of the item's own, a filled list is taken
  // before the single URL.
  if (!fallbackURLs.isEmpty()) {
    peek.fileURLs = fallbackURLs;
  } else if (primary) {
    if (primary->fileURLs() && !primary->fileURLs()->isEmpty())
      peek.fileURLs = *primary->fileURLs();
    else if (primary->fileURL())
      peek.fileURLs = {*primary->fileURL()};
  }
  // Decided before the temporary file is appended below. Afterwards fileURLs is no longer empty,
  // and the text would be taken for a copied file.
  peek.usesTextLayout = peek.fileURLs.isEmpty() && !peek.textItems.isEmpty();
  // Done for each peek that gets this far, whatever it shows, so the text file of the previous one
  // does not linger. Passing false spares a file that is still on a preserved shelf.
  removeConvertedTextFile(false);
  const ClipboardItemPtr firstText = peek.textItems.isEmpty() ? nullptr : peek.textItems.first();
  if (peek.usesTextLayout && firstText->content() && !firstText->content()->isEmpty()) {
    // In the program's private temporary folder (0700), removed when the next
    // preview replaces it, when the history is cleared or the item erased, and at quit.
    QString error;
    const std::optional<QString> path = TemporaryFileArea::writeFile(
        TemporaryFileArea::Purpose::copyPreviewText,
        QStringLiteral("clipboard_text_") + newUuidText() + QStringLiteral(".txt"),
        firstText->content()->toUtf8(), &error, firstText->id());
    if (path) {
      const QUrl url = QUrl::fromLocalFile(*path);
      peek.fileURLs.append(url);
      setConvertedTextFileURL(url);
      print(QStringLiteral("🏝️ [COPY PREVIEW DEBUG] ✅ Converted text to temp file: ") +
            LogText::file(url));
    } else {
      print(QStringLiteral("🏝️ [COPY PREVIEW DEBUG] ❌ Failed to create temp file from text: ") +
            error);
    }
  }
  // The converted URL was cleared above, so it is set here only if this peek's file was written.
  // If the write failed, a text peek has usesTextLayout true and no URL, which turns the text
  // sizing on.
  peek.usesTextSizing = peek.usesTextLayout && !convertedTextFileURL();
  peek.hasImageData = primary && primary->isImage() && primaryHasPicture;
  return peek;
}

CopyPreviewGeometry::Sizing CopyStackWindowController::sizePeek(
    const PeekContent& peek, const CopyPreviewGeometry::Measurement& measurement) const {
  // One line is used only for text that has its file; a text whose file could not be written keeps
  // the text sizing whatever the setting says.
  const bool singleLineSetting =
      peek.usesTextLayout && !peek.usesTextSizing && Settings::copyPreviewTextSingleLine.get();
  CopyPreviewGeometry::SizingInput input;
  input.menuBarHeight = measurement.menuBarHeight;
  input.stackSize = m_copyPreviewStackSizePreference;
  input.textItemCount = int(peek.textItems.size());
  input.usesTextLayout = peek.usesTextLayout;
  input.usesTextSizing = peek.usesTextSizing;
  input.singleLine = singleLineSetting;
  if (singleLineSetting) {
    QFont font = QApplication::font();
    font.setPointSizeF(13);
    font.setWeight(QFont::Medium);
    // first() is valid because singleLineSetting implies usesTextLayout, which requires at least
    // one text item. Only the first line is measured, so a long second line does not widen the
    // card.
    const std::optional<QString>& text = peek.textItems.first()->content();
    input.firstLineTextWidth =
        QFontMetricsF(font).horizontalAdvance(CopyPreviewGeometry::firstLine(text.value_or(QString())));
  }
  return CopyPreviewGeometry::size(input);
}

QWidget* CopyStackWindowController::buildPeekView(const PeekContent& peek,
                                                  const CopyPreviewGeometry::Sizing& sizing,
                                                  const ClipboardItemPtr& primary,
                                                  const QImage& primaryImage) {
  CopyPreviewContent content;
  content.contentWidth = sizing.contentWidth;
  content.contentHeight = sizing.contentHeight;
  content.singleLine = sizing.singleLineLayout;
  QPointer<CopyStackWindowController> self(this);
  // The view holds this callback and may outlive the controller by an event loop turn, so it
  // captures a QPointer and not `this`.
  content.closeAction = [self] {
    if (self) self->closeCopyStackWindow();
  };
  // Text comes first, then the picture, then the files. An item with both image bytes and a file
  // URL therefore shows as a picture, while text is chosen only if there were no files at all.
  if (peek.usesTextLayout && !peek.textItems.isEmpty()) {
    content.kind = CopyPreviewContent::Kind::text;
    // At most three cards are handed over: of five copied texts the first three are shown.
    // sizePeek() still gets the full count of five and decides itself what to do with it.
    content.textItems = peek.textItems.mid(0, 3);
  } else if (peek.hasImageData) {
    content.kind = CopyPreviewContent::Kind::image;
    if (!primaryImage.isNull())
      content.image = cardPicture(primaryImage, QSizeF(sizing.contentWidth, sizing.contentHeight));
  } else {
    content.kind = CopyPreviewContent::Kind::files;
    content.fileURLs = peek.fileURLs;
  }
  QWidget* view = buildCopyPreviewContent(content, sizing.singleLineLayout, sizing.topPadding,
                                            sizing.finalWidth, nullptr);
  // Without a decoded cache the image card is built empty and filled when the decode arrives.
  // `primary` is not null here, because hasImageData is set only for an existing item.
  if (content.kind == CopyPreviewContent::Kind::image && content.image.isNull())
    startPictureDecode(*primary, QSizeF(sizing.contentWidth, sizing.contentHeight));
  return view;
}

void CopyStackWindowController::hostPeek(CopyPreviewPanel* panel, QWidget* content,
                                         const CopyPreviewGeometry::Sizing& sizing,
                                         const CopyPreviewGeometry::Measurement& measurement) {
  // One collapse state serves all windows of this controller in turn, so what the previous
  // window's collapse left behind must be cleared before a new container is tied to it.
  m_collapseState->reset();
  QPointer<CopyStackWindowController> self(this);
  CopyPreviewAnimatedContainer::Config config;
  config.closedHeight = measurement.menuBarHeight;
  config.baseExpandedHeight = sizing.finalHeight;
  config.baseWidth = sizing.finalWidth;
  config.cutoutWidth = sizing.cutoutWidth;
  config.cutoutHeight = measurement.menuBarHeight;
  config.physicalCutoutWidth = measurement.physicalCutoutWidth;
  config.onAnimationComplete = [self] {
    if (self) self->m_isCopyPreviewAnimating = false;
    print(QStringLiteral("🏝️ [PREVIEW HOVER] Animation complete, isCopyPreviewAnimating = false"));
  };
  config.closeAction = [self] {
    if (self) self->closeCopyStackWindow();
  };
  // The container takes references to this controller and to the collapse state, so both have to
  // outlive it. That is why the destructor body deletes the panel before the members are
  // destroyed.
  auto* container = new CopyPreviewAnimatedContainer(config, *this, *m_collapseState, content);
  auto* host = new TrackingCopyStackHostingView(container, panel);
  host->setWindowController(this);
  if (m_copyPreviewHostingView) m_copyPreviewHostingView->deleteLater();
  m_copyPreviewHostingView = host;
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(host);
}

void CopyStackWindowController::presentPeek(CopyPreviewPanel* panel,
                                            const CopyPreviewGeometry::Placement& placement) {
  if (m_windowDelegate) m_windowDelegate->detach();
  m_windowDelegate = std::make_unique<CopyStackWindowDelegate>(*this, *panel);
  // Set before the panel is shown and windowShown goes out, so that listeners, the pin below and
  // resetAutoHideTimer() all find a window.
  m_window = panel;
  const double primaryHeight = ScreenProvider::shared().primaryHeight();
  // toAlignedRect() rounds outwards, so the panel is never smaller than the placement. A left edge
  // of 10.4 and a width of 100.2 reach from 10.4 to 110.6 and become 10 to 111, a width of 101.
  const QRect frame = ScreenGeometry::toQt(placement.window, primaryHeight).toAlignedRect();
  panel->orderFront(frame);
  print(QStringLiteral("🔍 [WINDOW] Window shown at frame: %1,%2 %3x%4")
            .arg(frame.x())
            .arg(frame.y())
            .arg(frame.width())
            .arg(frame.height()));
  emit windowShown();
  if (m_pendingPinOnOpen) {
    // Cleared before the call, so the wish to pin is used up by one window. Pinning also sets the
    // interaction flag, which makes resetAutoHideTimer() further down leave the timer off.
    m_pendingPinOnOpen = false;
    addConvertedTextFileToShelf();
  }
  // The peek closes itself if nothing keeps it open for a while.
  m_peekWatchdogTimer = std::make_unique<Timer>();
  {
    QPointer<CopyStackWindowController> self(this);
    QPointer<Timer> guard(m_peekWatchdogTimer.get());
    // The timer object is passed as the context, and the callback also holds a weak pointer to it.
    // A later peek replaces the timer, so the call queued for the earlier window finds its guard
    // gone and returns.
    Clock::shared().callAfter(int(peekWatchdogInterval * 1000), m_peekWatchdogTimer.get(),
                              [self, guard] {
                                if (!self || !guard || guard->cancelled) return;
                                self->peekWatchdogFired();
                              });
  }
  autoHideLog(QStringLiteral("showCopyPreviewWindow: About to call resetAutoHideTimer"));
  resetAutoHideTimer();
  autoHideLog(QStringLiteral("showCopyPreviewWindow: After resetAutoHideTimer - timer is: ") +
              (m_autoHideTimer ? QStringLiteral("ACTIVE") : QStringLiteral("none")));
  // Comes last, once m_window is set: the key and pointer handlers return at once while there is
  // no window.
  installEscapeKeyMonitors();
}

QImage CopyStackWindowController::cardPicture(const QImage& image, QSizeF card) {
  const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  // The bound is the card in device pixels, at least 1 by 1. A 200 by 150 card at a ratio of 2
  // gives 400 by 300, and a 4000 by 2000 picture becomes 600 by 300. A picture that fits within
  // the bound on both sides is returned unscaled.
  const QSize bound = (card * std::max(ratio, 1.0)).toSize().expandedTo(QSize(1, 1));
  if (image.width() <= bound.width() && image.height() <= bound.height()) return image;
  return image.scaled(image.size().scaled(bound, Qt::KeepAspectRatioByExpanding),
                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void CopyStackWindowController::startPictureDecode(const ClipboardItem& item, QSizeF card) {
  const std::optional<QByteArray>& bytes = item.originalImageData();
  // Without bytes no decode is queued: the card stays empty and copyPreviewPictureReady is not
  // emitted.
  if (!bytes) return;
  const double ratio = qApp ? qApp->devicePixelRatio() : 1.0;
  const QSize bound = (card * std::max(ratio, 1.0)).toSize().expandedTo(QSize(1, 1));
  const quint64 generation = m_pictureGeneration;
  QPointer<CopyStackWindowController> self(this);
  // The worker gets its own QByteArray, which shares the data until one side changes, so it never
  // touches the item. `self` only passes through the worker and is dereferenced back on the main
  // thread.
  pictureQueue().async([self, generation, data = *bytes, bound] {
    QImage picture = decodePicture(data, bound);
    Dispatch::mainAsync([self, generation, picture = std::move(picture)] {
      // Dropped if the controller is gone, a later copy has raised the generation, or the bytes
      // could not be read. In these cases the card keeps what it shows.
      if (!self || self->m_pictureGeneration != generation || picture.isNull()) return;
      // The built-in shelf is looked up in the current window, since the window can have closed
      // during the decode. Content made by an installed factory may have no such child, so the
      // signal below goes out either way.
      if (CopyPreviewImageShelf* shelf =
              self->m_window ? self->m_window->findChild<CopyPreviewImageShelf*>() : nullptr)
        shelf->setPicture(picture);
      emit self->copyPreviewPictureReady();
    });
  });
}

const std::optional<QImage>& CopyStackWindowController::initialClipboardImage() const {
  // The whole picture, decoded the first time it is asked for (a pin, a drag, a drop).
  if (!m_initialClipboardImage && m_initialClipboardPictureItem) {
    // The item is moved out, so the decode is tried once. If it fails, this and later calls return
    // an empty optional and do not decode bad bytes again at each drag. The method is const
    // because callers see it as a plain getter, but it can take the time of a full decode on their
    // thread.
    const ClipboardItemPtr item = std::move(m_initialClipboardPictureItem);
    m_initialClipboardPictureItem.reset();
    QImage image = item->_cachedImage;
    if (image.isNull())
      if (const std::optional<QByteArray>& bytes = item->originalImageData())
        image = ImageBytes::decode(*bytes);
    if (!image.isNull()) m_initialClipboardImage = std::move(image);
  }
  return m_initialClipboardImage;
}

QWidget* CopyStackWindowController::buildCopyPreviewContent(const CopyPreviewContent& content,
                                                              bool singleLine, double topPadding,
                                                              double finalWidth, QWidget* parent) {
  // Builds a column with room for the cut-out above, the centred content in the middle and a small
  // margin below. With a null parent the caller has to place the result in a window, as hostPeek()
  // does through its container.
  auto* stack = new QWidget(parent);
  stack->setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(stack);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Above: the cut-out's room (a fixed band for a one-line text card).
  if (singleLine) {
    column->addSpacing(int(topPadding));
  } else {
    column->addSpacing(50);
    column->addStretch(1);
  }
  QWidget* middle = nullptr;
  // An installed factory is asked first. If it returns null, the built-in view for the kind is
  // made, so a factory may handle some kinds and leave the others.
  if (const ContentViewFactory& factory = contentViewFactory())
    middle = factory(content, *this, stack);
  if (!middle) {
    switch (content.kind) {
      case CopyPreviewContent::Kind::text:
        if (!content.textItems.isEmpty())
          middle = new CopyPreviewTextShelfView(content.textItems.first(), content.textItems,
                                           content.contentWidth, content.contentHeight, viewHost(),
                                           stack);
        break;
      case CopyPreviewContent::Kind::image: {
        auto* shelf = new CopyPreviewImageShelf(content.image, content.contentWidth,
                                           content.contentHeight, viewHost(), stack);
        QPointer<CopyStackWindowController> self(this);
        // Handed over as a function so that the whole picture is decoded only when the shelf asks
        // for it, while the card makes do with the small one. A null image means that the
        // controller is gone or the picture cannot be read.
        shelf->setFullImage([self]() -> QImage {
          if (!self || !self->initialClipboardImage()) return QImage();
          return *self->initialClipboardImage();
        });
        if (m_initialClipboardPictureItem) shelf->setPictureItem(m_initialClipboardPictureItem->id());
        middle = shelf;
        break;
      }
      case CopyPreviewContent::Kind::files:
        middle = new CopyPreviewFileShelfView(content.fileURLs, content.contentWidth,
                                         content.contentHeight, viewHost(), stack);
        break;
    }
  }
  if (!middle) middle = new PlaceholderContent(content, stack);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->addStretch(1);
  row->addWidget(middle);
  row->addStretch(1);
  (void)finalWidth;
  column->addLayout(row);
  if (!singleLine) {
    column->addStretch(1);
    column->addSpacing(4);
  } else {
    column->addStretch(1);
  }
  return stack;
}

void CopyStackWindowController::peekWatchdogFired() {
  // Only writes the state to the log and leaves the window open. It says nothing if the copy
  // preview was closed or hidden in the meantime.
  if (!m_window || !m_window->isVisible()) return;
  print(QStringLiteral("⚠️ [LIFECYCLE WATCHDOG] Window still open after 10s! previewState=%1, "
                       "hasBeenInteractedWith=%2, isMouseOverWindow=%3, isClosingInProgress=%4, "
                       "mouseExitGraceTimer=%5, autoHideTimer=%6, autoHideEnabled=%7, "
                       "autoHideDelay=%8, settingsOpen=%9, visibleWindows=[\"%10\"]")
            .arg(rawValue(m_previewState), boolText(m_hasBeenInteractedWith),
                 boolText(m_isMouseOverWindow), boolText(m_isClosingInProgress),
                 m_mouseExitGraceTimer ? QStringLiteral("active") : QStringLiteral("none"),
                 m_autoHideTimer ? QStringLiteral("active") : QStringLiteral("none"),
                 boolText(m_autoHideEnabled), QString::number(m_autoHideDelay),
                 boolText(isSettingsWindowOpen()))
            .arg(visibleWindowTitles().join(QStringLiteral("\", \""))));
}

void CopyStackWindowController::handleCopyPreviewTap() {
  // handleShelfXButtonClick() sets this flag, because the same click also reaches the tap of the
  // copy preview around the button. The flag is used up by one tap; without it, removing an item
  // would also copy the rest of the shelf.
  if (m_suppressNextCopyPreviewTap) {
    print(QStringLiteral("📌 [TAP] Suppressed outer copy preview tap after X button click"));
    m_suppressNextCopyPreviewTap = false;
    return;
  }
  print(QStringLiteral("📌 [TAP] Tap gesture triggered, previewState=") + rawValue(m_previewState));
  switch (m_previewState) {
    case PreviewState::peek:
      addConvertedTextFileToShelf();
      break;
    case PreviewState::pinned: {
      // A pasteboard from the services comes before the general one, and without either the tap on
      // a pinned shelf does nothing.
      Pasteboard* pasteboard = m_services.pasteboard
                                   ? m_services.pasteboard
                                   : (Pasteboard::hasGeneral() ? &Pasteboard::general() : nullptr);
      if (!pasteboard) return;
      pasteboard->clearContents();
      QList<PasteboardItem> entries;
      // Files win over images. The shelf can hold both for the same content, as autoCollect() adds
      // a picture to the images and its file to the items, and writing both would offer it twice.
      if (!shelfItems().isEmpty()) {
        for (const QUrl& url : shelfItems()) {
          PasteboardItem entry;
          entry.setData(PasteboardType::fileURL, url.toEncoded());
          entries.append(entry);
        }
      } else {
        for (const QImage& image : shelfImages()) {
          QByteArray png;
          QBuffer buffer(&png);
          buffer.open(QIODevice::WriteOnly);
          if (!image.save(&buffer, "PNG")) continue;
          PasteboardItem entry;
          entry.setData(PasteboardType::png, png);
          entries.append(entry);
        }
      }
      // The shelf is told that its files were handed out only after the pasteboard accepted them.
      // For a shelf of images alone the list passed on is empty.
      if (!entries.isEmpty() && pasteboard->writeItems(entries)) m_fileShelf->handOut(shelfItems());
      break;
    }
    case PreviewState::idle:
      break;
  }
}

// ---- close, pin and resize --------------------------------------------------------------------

void CopyStackWindowController::closeCopyStackWindow() {
  print(QStringLiteral("🚪 [CLOSE DEBUG] closeCopyStackWindow called, isCopyPreviewMode=%1, "
                       "previewState=%2, hasBeenInteractedWith=%3")
            .arg(boolText(m_isCopyPreviewMode), rawValue(m_previewState),
                 boolText(m_hasBeenInteractedWith)));
  if (m_isClosingInProgress) {
    print(QStringLiteral("🚪 [CLOSE DEBUG] ❌ Early return - close already in progress. window=") +
          (m_window ? QStringLiteral("exists(%1)").arg(m_window->isVisible()
                                                           ? QStringLiteral("visible")
                                                           : QStringLiteral("hidden"))
                    : QStringLiteral("none")));
    return;
  }
  // Stays set until finishCollapse() or the early return below clears it, or a new show does.
  // Further requests in that time, say Escape during the animation, change nothing.
  m_isClosingInProgress = true;
  QPointer<CopyStackWindowController> self(this);
  // Queued, because the request often comes from a view inside the window that is to close. That
  // view's handler returns before any state is torn down.
  Dispatch::mainAsync(this, [self] {
    if (!self) return;
    if (!self->m_window) {
      print(QStringLiteral("🚪 [CLOSE DEBUG] ❌ Early return - self or window is gone"));
      // The window went away between the request and this call. The flag must be cleared here, or
      // every later close would return early.
      self->m_isClosingInProgress = false;
      return;
    }
    print(QStringLiteral("🚪 [CLOSE DEBUG] ✅ Proceeding with close animation"));
    self->m_peekWatchdogTimer.reset();
    self->m_openedFromPreviewHover = false;
    self->m_previewHoverTargetScreen.reset();
    self->m_peekScreen.reset();
    // Set to idle before the animation starts, so a copy made while the old window collapses opens
    // a new peek and is not collected onto a shelf that is going away.
    self->setPreviewState(PreviewState::idle);
    self->m_copyPreviewBaseFrame = QRectF();
    self->cleanup();
    // The text file goes even if the shelf lists it, except when a detached shelf window has taken
    // the shelf over and still needs it.
    self->removeConvertedTextFile(!self->m_detachedShelfWindowController);
    // Remembers which panel this collapse belongs to. A new copy may replace m_window before the
    // animation ends, and finishCollapse() compares the two.
    QPointer<CopyPreviewPanel> closing = self->m_window;
    print(QStringLiteral("🚪 [CLOSE DEBUG] Using copy preview collapse animation"));
    self->m_collapseState->triggerCollapse([self, closing] {
      if (self) self->finishCollapse(closing);
    });
  });
}

void CopyStackWindowController::finishCollapse(QPointer<CopyPreviewPanel> closing) {
  // True if no new window took the place of the one that collapsed. The old panel fades out in
  // both cases, but the delegate is detached here only if it still belongs to that panel.
  const bool unchanged = closing && m_window == closing;
  if (closing) {
    if (m_windowDelegate && unchanged) m_windowDelegate->detach();
    QPointer<CopyPreviewPanel> panel = closing;
    // The panel is closed and deleted only after the fade of 0.1 seconds. The callbacks hold it
    // weakly, so its deletion by someone else during the fade does no harm.
    Motion::run(panel, "fade", panel->windowOpacity(), 0.0, Motion::Curve::easeInOut(0.1),
                [panel](double value) {
                  if (panel) panel->setWindowOpacity(value);
                },
                [panel] {
                  if (!panel) return;
                  panel->close();
                  panel->deleteLater();
                });
  }
  if (unchanged || !closing) {
    print(QStringLiteral("🚪 [CLOSE DEBUG] Collapse animation complete, closing window"));
    // Cleared at once, while the panel is still fading, so a copy in that moment opens a new
    // window and does not treat the old one as still there.
    if (m_window == closing) m_window = nullptr;
    m_isClosingInProgress = false;
    emit windowClosed();
  } else {
    print(QStringLiteral("🚪 [CLOSE DEBUG] ⚠️ Window changed during collapse animation! Old "
                         "window will fade, NOT closing new window."));
  }
  m_collapseState->reset();
}

void CopyStackWindowController::addConvertedTextFileToShelf() {
  // The general way to pin a peek, for files and pictures too. Without a converted text file
  // nothing is put on the shelf here, and only the state and the size change.
  setHasBeenInteractedWith(true);
  // Only an empty shelf is seeded, so pinning again cannot add the text twice or push out what the
  // user collected.
  if (shelfItems().isEmpty() && convertedTextFileURL()) {
    setShelfItems({*convertedTextFileURL()});
    print(QStringLiteral("📌 [PIN] Added converted text file to shelfItems: ") +
          LogText::file(*convertedTextFileURL()));
  }
  if (convertedTextFileURL()) {
    // The sizes of the file layout are set before previewStateChanged goes out, so views that
    // react to the pin by reading the sizes already get the new ones.
    resizeFromTextToFileLayout();
    setPreviewState(PreviewState::pinned);
  } else {
    setPreviewState(PreviewState::pinned);
    resizeForPinnedState(true);
  }
  m_autoHideTimer.reset();
}

void CopyStackWindowController::animatePinnedSizeMultiplier(double value) {
  QPointer<CopyStackWindowController> self(this);
  // Starts from the current value and not from 1.0, so pinning or unpinning in the middle of a
  // running animation does not jump.
  Motion::run(this, "pinnedSizeMultiplier", m_pinnedSizeMultiplier, value,
              Motion::Curve::spring(0.35, 0.8), [self](double step) {
                if (self) self->setPinnedSizeMultiplier(step);
              });
}

void CopyStackWindowController::resizeForPinnedState(bool pinned) {
  print(QStringLiteral("📐 [RESIZE] Called with pinned=") + boolText(pinned));
  if (!m_isCopyPreviewMode || !m_window) {
    print(QStringLiteral("📐 [RESIZE] ❌ Early return - not DI mode or no window"));
    return;
  }
  // The base frame is null after a close has begun, as closeCopyStackWindow() clears it, so a late
  // pin cannot enlarge a window that is collapsing.
  if (m_copyPreviewBaseFrame.isNull()) {
    print(QStringLiteral("📐 [RESIZE] ❌ Early return - base frame is zero"));
    return;
  }
  if (!copyPreviewScreen()) {
    print(QStringLiteral("📐 [RESIZE] ❌ Early return - no screen"));
    return;
  }
  // The window frame is not touched here. Only the multiplier moves, and whatever listens to
  // pinnedSizeMultiplierChanged draws the copy preview larger or smaller.
  animatePinnedSizeMultiplier(pinned ? copyPreviewPinnedSizeMultiplier : 1.0);
}

void CopyStackWindowController::revertToPeekFrame() {
  // Only a text peek needs this, because pinning it replaced the sizes through
  // resizeFromTextToFileLayout(). Other peeks keep their base sizes when pinned and only their
  // multiplier changes.
  if (!m_peek.isTextLayout || m_peek.baseFrame.isNull()) return;
  setCopyPreviewSizes(m_peek.baseWidth, m_peek.baseHeight, m_peek.contentWidth,
                        m_peek.contentHeight);
  m_copyPreviewBaseFrame = m_peek.baseFrame;
  const std::optional<ScreenProvider::Screen> screen = copyPreviewScreen();
  if (!m_window || !screen) return;
  const QRectF frame =
      CopyPreviewGeometry::pinnedEnvelope(m_peek.baseWidth, m_peek.baseHeight, screen->frame);
  m_window->setFrameNow(
      ScreenGeometry::toQt(frame, ScreenProvider::shared().primaryHeight()).toAlignedRect());
}

void CopyStackWindowController::resizeFromTextToFileLayout() {
  const std::optional<ScreenProvider::Screen> screen = copyPreviewScreen();
  if (!m_isCopyPreviewMode || !m_window || !screen) {
    print(QStringLiteral("📐 [TEXT->FILE] Early return - not DI mode or no window/screen"));
    return;
  }
  const CopyPreviewGeometry::FileLayout layout = CopyPreviewGeometry::textToFileLayout(
      m_copyPreviewStackSizePreference, m_copyPreviewContentPadding,
      m_copyPreviewContentTopPadding, screen->frame, screen->visibleFrame);
  // The file card is square, so contentSize serves as both width and height.
  setCopyPreviewSizes(layout.baseWidth, layout.baseHeight, layout.contentSize,
                        layout.contentSize);
  setShelfWidthMultiplier(1.0);
  m_copyPreviewBaseFrame = layout.baseFrame;
  m_window->setFrameNow(
      ScreenGeometry::toQt(layout.window, ScreenProvider::shared().primaryHeight()).toAlignedRect());
  animatePinnedSizeMultiplier(copyPreviewPinnedSizeMultiplier);
}

void CopyStackWindowController::unpin() {
  setPreviewState(PreviewState::peek);
  // Clearing the flag lets mouseExited() start its grace timer again. The auto-hide timer is not
  // restarted here, so it is the pointer leaving that closes the copy preview.
  setHasBeenInteractedWith(false);
  setPinnedSizeMultiplier(1.0);
  revertToPeekFrame();
  resizeForPinnedState(false);
  print(QStringLiteral("📌 [UNPIN] Reverted to peek mode - will close on mouse exit"));
}

void CopyStackWindowController::tearOff() {
  if (m_previewState != PreviewState::pinned) return;
  // The order keeps the files alive. They are preserved first, then the detached window is
  // created, and the close that follows sees its controller and leaves the shelf's files in place.
  preserveShelfTempFilesForDetach();
  showDetachedShelfWindow(m_window);
  closeCopyStackWindow();
}

// ---- auto-hide and interaction ----------------------------------------------------------------

QPointF CopyStackWindowController::pointerPosition() const {
  if (m_services.pointer) return m_services.pointer->position();
  return QCursor::pos();
}

void CopyStackWindowController::correctStaleHover() {
  if (!m_window) {
    setIsMouseOverWindow(false);
    setIsWindowHovered(false);
    return;
  }
  // Corrects in one direction only: a hover that is still set although the pointer is outside the
  // frame. If a leave event went missing, autoHideWindow() would otherwise put off the close again
  // and again.
  if (m_isMouseOverWindow && !m_window->frameGeometry().contains(pointerPosition().toPoint())) {
    setIsMouseOverWindow(false);
    setIsWindowHovered(false);
  }
}

void CopyStackWindowController::resetAutoHideTimer() {
  Q_ASSERT(Dispatch::isMainThread());
  correctStaleHover();
  // The pending timer is dropped before any of the checks, so a call that ends in one of the early
  // returns also stops the countdown.
  m_autoHideTimer.reset();
  autoHideLog(QStringLiteral("resetAutoHideTimer called - timer invalidated"));
  if (!m_autoHideEnabled) {
    autoHideLog(QStringLiteral("❌ Timer NOT started - autoHideEnabled is false"));
    return;
  }
  if (m_autoHideDelay <= 0) {
    autoHideLog(QStringLiteral("❌ Timer NOT started - autoHideDelay is %1").arg(m_autoHideDelay));
    return;
  }
  if (m_hasBeenInteractedWith) {
    autoHideLog(QStringLiteral("❌ Timer NOT started - hasBeenInteractedWith is true"));
    return;
  }
  autoHideLog(QStringLiteral("✅ Creating timer with delay: %1 seconds").arg(m_autoHideDelay));
  m_autoHideTimer = std::make_unique<Timer>();
  QPointer<Timer> guard(m_autoHideTimer.get());
  // The lambda uses `this` directly, which is valid because the controller owns the timer: once
  // the controller is gone the guard is null and the first line returns. A delay of 3 seconds is
  // passed as 3000 milliseconds.
  Clock::shared().callAfter(int(m_autoHideDelay * 1000), m_autoHideTimer.get(), [this, guard] {
    if (!guard || guard->cancelled) return;
    // The timer has fired: it is no longer pending.
    guard->cancelled = true;
    // The member is emptied before autoHideWindow() runs, since that may call
    // resetAutoHideTimer(). Resetting a member that still owned this timer would delete the object
    // whose callback is on the stack.
    m_autoHideTimer.release()->deleteLater();
    autoHideWindow();
  });
}

void CopyStackWindowController::autoHideWindow() {
  const bool settingsOpen = isSettingsWindowOpen();
  print(QStringLiteral("⏰ [AUTO-HIDE] autoHideWindow FIRED! autoHideEnabled=%1")
            .arg(boolText(m_autoHideEnabled)));
  // The conditions checked at the start are checked again, as the setting, the pointer and the
  // interaction flag may have changed while the timer ran.
  if (!m_autoHideEnabled) {
    print(QStringLiteral("⏰ [AUTO-HIDE] ❌ Stopped - autoHideEnabled is false"));
    m_autoHideTimer.reset();
    return;
  }
  correctStaleHover();
  if (m_isMouseOverWindow || m_isDraggingSessionActive) {
    print(QStringLiteral("⏰ [AUTO-HIDE] ❌ Rescheduling - mouse over (%1) or dragging (%2)")
              .arg(boolText(m_isMouseOverWindow), boolText(m_isDraggingSessionActive)));
    // Starts the whole delay again. With 3 seconds and the pointer resting on the window, the next
    // check comes at 6 seconds, and the window closes at the first check that finds the pointer
    // gone.
    resetAutoHideTimer();
    return;
  }
  if (m_hasBeenInteractedWith) {
    print(QStringLiteral("⏰ [AUTO-HIDE] ❌ Stopped - hasBeenInteractedWith is true"));
    m_autoHideTimer.reset();
    return;
  }
  // An open settings window does not hold back a peek; in the other states it puts the close off
  // by another full delay.
  if (settingsOpen && m_previewState != PreviewState::peek) {
    print(QStringLiteral("⏰ [AUTO-HIDE] ❌ Rescheduling - settings window is open and previewState=") +
          rawValue(m_previewState));
    resetAutoHideTimer();
    return;
  }
  print(QStringLiteral("⏰ [AUTO-HIDE] ✅ All conditions met - closing window"));
  closeCopyStackWindow();
}

void CopyStackWindowController::markInteracted() {
  // Ends auto-hide for the current window, since resetAutoHideTimer() starts nothing while the
  // flag is set. The next peek or unpin() clears it.
  setHasBeenInteractedWith(true);
  if (m_window) m_window->setWindowOpacity(1.0);
  m_autoHideTimer.reset();
}

void CopyStackWindowController::cleanup() {
  QPointer<CopyStackWindowController> self(this);
  // Queued because runCleanup() destroys the key filter and the watcher tokens, one of which may
  // be delivering an event at this very moment.
  Dispatch::mainAsync(this, [self] {
    if (self) self->runCleanup();
  });
}

void CopyStackWindowController::runCleanup() {
  // More than one close path can queue a cleanup for the same window, so a second call does
  // nothing. beginShow() clears the flag for the next window.
  if (m_hasCleanedUp) return;
  m_hasCleanedUp = true;
  m_autoHideTimer.reset();
  m_mouseExitGraceTimer.reset();
  removeEventMonitors();
  cleanupShelfTempFilesIfNeeded();
}

void CopyStackWindowController::cleanupShelfTempFilesIfNeeded() {
  // A detached shelf window shows the files of this same shelf, so they must stay while its
  // controller exists.
  if (m_detachedShelfWindowController) return;
  for (const QUrl& url : shelfItems()) m_fileShelf->deleteTempShelfFiles(url);
}

void CopyStackWindowController::mouseEntered() {
  // While something is dragged, enter and leave events are ignored and the hover state keeps its
  // value from before the drag. autoHideWindow() looks at the drag flag separately.
  if (m_isDraggingSessionActive) {
    autoHideLog(QStringLiteral("mouseEntered - ignoring due to active drag session"));
    return;
  }
  setIsMouseOverWindow(true);
  setIsWindowHovered(true);
  if (m_mouseExitGraceTimer) {
    print(QStringLiteral("🖱️ [LIFECYCLE] mouseEntered - cancelling pending close grace timer, "
                         "previewState=") +
          rawValue(m_previewState));
    // Coming back within the grace period cancels the close. The next exit then starts a new, full
    // period.
    m_mouseExitGraceTimer.reset();
  }
  if (m_window) m_window->setWindowOpacity(1.0);
}

void CopyStackWindowController::mouseExited() {
  if (m_isDraggingSessionActive) {
    autoHideLog(QStringLiteral("mouseExited - ignoring due to active drag session"));
    return;
  }
  setIsMouseOverWindow(false);
  setIsWindowHovered(false);
  autoHideLog(QStringLiteral("mouseExited - isMouseOverWindow=false, hasBeenInteractedWith=") +
              boolText(m_hasBeenInteractedWith));
  if (m_previewState == PreviewState::pinned) {
    print(QStringLiteral("🏝️ [PREVIEW HOVER] mouseExited ignored - window is pinned"));
    return;
  }
  // A grace timer that is already running is kept and not restarted, so repeated exit events
  // cannot push the close further away.
  if (m_previewState != PreviewState::peek || m_hasBeenInteractedWith || m_mouseExitGraceTimer) return;
  print(QStringLiteral("🏝️ [PEEK] mouseExited - starting grace period for close"));
  m_mouseExitGraceTimer = std::make_unique<Timer>();
  QPointer<Timer> guard(m_mouseExitGraceTimer.get());
  QPointer<CopyStackWindowController> self(this);
  Clock::shared().callAfter(int(mouseExitGracePeriod * 1000), m_mouseExitGraceTimer.get(),
                            [self, guard] {
                              if (!self || !guard || guard->cancelled) return;
                              self->peekGraceElapsed();
                            });
}

void CopyStackWindowController::peekGraceElapsed() {
  if (m_mouseExitGraceTimer) {
    m_mouseExitGraceTimer->cancelled = true;
    // Marked as spent and let go, so that the next exit can start a new timer. The object is
    // deleted later because its own callback is what called this method.
    m_mouseExitGraceTimer.release()->deleteLater();
  }
  // Checked again because handlePreviewMouseMoved() can set the hover flag without touching the
  // grace timer, and a pin or an interaction may have come in the meantime.
  if (!m_isMouseOverWindow && m_previewState == PreviewState::peek && !m_hasBeenInteractedWith) {
    print(QStringLiteral("🏝️ [PEEK] Grace period elapsed (local path), closing peek window"));
    closeCopyStackWindow();
  } else {
    print(QStringLiteral("🏝️ [PEEK] Grace period elapsed (local path), but conditions changed - "
                         "keeping open. isMouseOverWindow=") +
          boolText(m_isMouseOverWindow));
  }
}

void CopyStackWindowController::handlePreviewMouseMoved(const QPointF& globalPosition) {
  if (!m_window) return;
  m_lastUserActivityDate = Clock::shared().now();
  const bool inside = m_window->frameGeometry().contains(globalPosition.toPoint());
  // Pointer movement reports far more often than the edge is crossed, so only a crossing is passed
  // on. Leaving this way updates the hover state but starts no grace timer; that is left to
  // mouseExited().
  if (inside == m_isMouseOverWindow) return;
  setIsMouseOverWindow(inside);
  setIsWindowHovered(inside);
}

// ---- shelf ------------------------------------------------------------------------------------

const QList<QUrl>& CopyStackWindowController::shelfItems() const { return m_fileShelf->shelfItems(); }
// The controller keeps no list of its own. This and the accessors around it forward to the
// FileShelf, which a detached window is given too, so both work on the same items.
void CopyStackWindowController::setShelfItems(QList<QUrl> items) {
  m_fileShelf->setShelfItems(std::move(items));
}
const QList<QImage>& CopyStackWindowController::shelfImages() const {
  return m_fileShelf->shelfImages();
}
void CopyStackWindowController::setShelfImages(QList<QImage> images) {
  m_fileShelf->setShelfImages(std::move(images));
}
const std::optional<QString>& CopyStackWindowController::shelfTextContent() const {
  return m_fileShelf->shelfTextContent();
}
void CopyStackWindowController::setShelfTextContent(std::optional<QString> text) {
  m_fileShelf->setShelfTextContent(std::move(text));
}
int CopyStackWindowController::shelfEntryCount() const { return m_fileShelf->shelfEntryCount(); }

QString CopyStackWindowController::shelfTemporaryDirectory() const {
  const QString dir = m_fileShelf->locations().temporaryDirectory;
  // Creates the folder when it is asked for. An empty result means there is no usable folder, and
  // callers have to test for it before they build a path.
  if (dir.isEmpty() || !QDir().mkpath(dir)) return QString();
  return dir;
}

const std::optional<QUrl>& CopyStackWindowController::convertedTextFileURL() const {
  return m_fileShelf->convertedTextFileURL();
}

void CopyStackWindowController::setConvertedTextFileURL(std::optional<QUrl> url) {
  m_fileShelf->setConvertedTextFileURL(std::move(url));
}

// The copy preview's shelf ends with the copy preview, unless a detached shelf took its files over.
void CopyStackWindowController::removeConvertedTextFile(bool evenOnShelf) {
  // The URL is copied and the record cleared first, so the controller forgets the file even when
  // it stays on disk because the shelf lists it.
  const std::optional<QUrl> url = convertedTextFileURL();
  setConvertedTextFileURL(std::nullopt);
  // One the shelf holds stays while the shelf is there.
  if (!url || (!evenOnShelf && shelfItems().contains(*url))) return;
  TemporaryFileArea::removeFile(TemporaryFileArea::Purpose::copyPreviewText, url->fileName());
}

void CopyStackWindowController::afterShelfEmptied() {
  print(QStringLiteral("❌ [REMOVE] Shelf empty, clearing cached fallback values"));
  // What the peek showed is forgotten as well. performDrop() and autoCollect() fill an empty shelf
  // from these values, so the items the user has just removed would come back with the next drop
  // or copy.
  m_lastShownFallbackURLs.reset();
  m_initialClipboardImage.reset();
  m_initialClipboardPictureItem.reset();
  m_lastShownPasteboardItems.reset();
  setShelfTextContent(std::nullopt);
  if (m_previewState == PreviewState::pinned) {
    print(QStringLiteral("❌ [REMOVE] Shelf empty, staying pinned to show empty shelf"));
    return;
  }
  closeCopyStackWindow();
}

bool CopyStackWindowController::handleShelfXButtonClick(const QPointF& windowPoint) {
  if (!m_isCopyPreviewMode || !m_window || !m_shelfOverlayXButtonFrame) return false;
  if (!m_shelfOverlayXButtonFrame->contains(windowPoint)) return false;
  print(QStringLiteral("🧪 [SHELF X HITTEST] overlay hit detected"));
  // Set before the item is removed, because the tap that follows from the same click has to find
  // it. See handleCopyPreviewTap().
  m_suppressNextCopyPreviewTap = true;
  removeTopShelfItem();
  return true;
}

void CopyStackWindowController::removeTopShelfItem() {
  if (shelfItems().isEmpty()) {
    print(QStringLiteral("❌ [REMOVE] Nothing to remove - shelf is empty"));
    return;
  }
  m_fileShelf->removeTopShelfItem();
}

void CopyStackWindowController::removeShelfItem(int index) {
  if (index < 0 || index >= shelfItems().size()) {
    print(QStringLiteral("❌ [REMOVE] Index %1 out of bounds (count: %2)")
              .arg(index)
              .arg(shelfItems().size()));
    return;
  }
  m_fileShelf->removeShelfItem(index);
}

void CopyStackWindowController::clearAllShelfItems() {
  if (shelfItems().isEmpty() && shelfImages().isEmpty()) return;
  m_fileShelf->clearAllShelfItems();
  // Forgets the last shown content for the same reason as afterShelfEmptied(), so that an emptied
  // shelf is not filled again from it.
  m_lastShownFallbackURLs.reset();
  m_initialClipboardImage.reset();
  m_initialClipboardPictureItem.reset();
  m_lastShownPasteboardItems.reset();
  if (m_previewState == PreviewState::pinned) updateShelfWindowFrame();
}

void CopyStackWindowController::updateShelfWindowFrame() {
  if (!m_isCopyPreviewMode || !m_window) return;
  setShelfWidthMultiplier(1.0);
  if (m_copyPreviewBaseFrame.isNull()) return;
  const double target = copyPreviewPinnedSizeMultiplier * m_copyPreviewBaseFrame.width();
  // Written as a negated comparison so that a width that is not a number is rejected too, not just
  // zero and negative ones.
  if (!(target > 0) || !std::isfinite(target)) return;
  const QRect current = m_window->geometry();
  // A difference of up to one pixel is left alone. The width is cut to a whole number below, so
  // without this tolerance each call could set the frame again.
  if (std::abs(current.width() - target) <= 1) return;
  const std::optional<ScreenProvider::Screen> screen = copyPreviewScreen();
  const double primaryHeight = ScreenProvider::shared().primaryHeight();
  const QRectF reference = screen ? ScreenGeometry::toQt(screen->frame, primaryHeight)
                                  : QRectF(current);
  QRect frame = current;
  frame.setWidth(int(target));
  // Only the width and the left edge change; top and height stay. Assuming a multiplier of 1.2, a
  // base width of 300 gives 360, and on a screen from 0 to 1920 the centre of 960 puts the left
  // edge at 780.
  frame.moveLeft(int(reference.center().x() - target / 2));
  if (frame.width() > 0 && frame.height() > 0) m_window->setFrameNow(frame);
}

void CopyStackWindowController::preserveShelfTempFilesForDetach() {
  m_fileShelf->preserveShelfTempFilesForDetach();
}

void CopyStackWindowController::showDetachedShelfWindow(QWidget* relativeTo) {
  if (!HistoryGate::shared().isOpen()) {
    QPointer<CopyStackWindowController> self(this);
    QPointer<QWidget> anchor(relativeTo);
    HistoryGate::shared().whenOpen(this, [self, anchor, relativeTo] {
      // Goes on if the anchor window still exists or none was given. If there was one and it
      // closed while the history was locked, the shelf window is not shown.
      if (self && (anchor || !relativeTo)) self->showDetachedShelfWindow(anchor);
    });
    return;
  }
  if (!m_detachedShelfWindowController)
    m_detachedShelfWindowController = std::make_unique<DetachedShelfWindowController>(m_fileShelf);
  QPointer<CopyStackWindowController> self(this);
  m_detachedShelfWindowController->onClose = [self] {
    // The window's controller may still be on the stack: it goes once the event loop is back.
    if (self && self->m_detachedShelfWindowController)
      self->m_detachedShelfWindowController.release()->deleteLater();
  };
  // Without an anchor the copy preview's own window is used, which is null when none is open.
  m_detachedShelfWindowController->show(relativeTo ? relativeTo : window());
}

bool CopyStackWindowController::performDrop(const QMimeData& data) {
  // A drop on a peek pins it first. The auto-hide timer may still be running, but autoHideWindow()
  // stops once the interaction flag is set.
  if (m_previewState != PreviewState::pinned) {
    setPreviewState(PreviewState::pinned);
    setHasBeenInteractedWith(true);
    resizeForPinnedState(true);
  }
  const auto appendUnique = [this](const QUrl& url) {
    if (shelfItems().contains(url)) return;
    QList<QUrl> items = shelfItems();
    items.append(url);
    setShelfItems(items);
  };
  // Pinning has the copy preview's view put what the peek showed on the shelf already (a picture's
  // file follows a moment later); only a shelf still empty takes it here.
  if (shelfItems().isEmpty() && shelfImages().isEmpty()) {
    if (m_lastShownFallbackURLs)
      for (const QUrl& url : *m_lastShownFallbackURLs) m_fileShelf->addFileToShelf(url);
    // This call also decodes the picture into m_initialClipboardImage if needed, which is what
    // makes the dereferences below valid.
    if (initialClipboardImage()) {
      QList<QImage> images = shelfImages();
      images.append(*m_initialClipboardImage);
      setShelfImages(images);
      const QString dir = shelfTemporaryDirectory();
      const QString path =
          dir + QStringLiteral("/clipboard_image_") + newUuidText() + QStringLiteral(".png");
      // An empty folder means that none could be made; the path built above is then not used and
      // the picture stays on the shelf as an image only.
      if (!dir.isEmpty() && m_initialClipboardImage->save(path, "PNG"))
        appendUnique(QUrl::fromLocalFile(path));
    }
  }
  // The drop: files as they are (each once, with its picture), other links and pictures as files
  // of the shelf's own.
  for (const QUrl& url : data.urls()) {
    if (url.isLocalFile())
      m_fileShelf->addFileToShelf(url);
    else
      m_fileShelf->addDroppedURLToShelf(url);
  }
  // A drag can offer links and image data for one and the same picture. The links win, so it is
  // not added twice.
  if (data.urls().isEmpty() && data.hasImage()) {
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (!image.isNull()) m_fileShelf->addDroppedImageToShelf(image);
  }
  return true;
}

// ---- auto-collect onto the pinned shelf -------------------------------------------------------

void CopyStackWindowController::autoCollect(const QList<ClipboardItemPtr>& items,
                                            const QList<QUrl>& fallbackURLs) {
  print(QStringLiteral("🏝️ [COPY PREVIEW DEBUG] Window is pinned (auto-collect mode) - "
                       "appending to shelf"));
  const QString dir = shelfTemporaryDirectory();
  const auto onShelfByName = [this](const QUrl& url) {
    for (const QUrl& entry : shelfItems())
      if (entry.fileName() == url.fileName()) return true;
    return false;
  };
  const auto append = [this](const QUrl& url) {
    QList<QUrl> list = shelfItems();
    list.append(url);
    setShelfItems(list);
  };
  const auto copyToShelf = [&](const QUrl& url) {
    // A local file is copied under a name of its own, so two files called a.txt from different
    // folders do not overwrite each other. If there is no folder, the URL is not local or the copy
    // fails, the shelf takes the original URL instead.
    const QString target = dir.isEmpty() ? QString()
                                         : dir + QStringLiteral("/shelf_") + newUuidText() +
                                               QStringLiteral("_") + url.fileName();
    if (!target.isEmpty() && url.isLocalFile() &&
        ShelfTemporaryFiles::copyFile(url.toLocalFile(), target))
      append(QUrl::fromLocalFile(target));
    else
      append(url);
  };
  const auto writePNG = [&](const QImage& image) {
    // A null image or a missing folder ends this quietly; a failed save is logged. In both cases
    // the picture can still be on the shelf as an image, because the callers add it there
    // separately.
    if (image.isNull() || dir.isEmpty()) return;
    const QString path =
        dir + QStringLiteral("/clipboard_image_") + newUuidText() + QStringLiteral(".png");
    if (image.save(path, "PNG"))
      append(QUrl::fromLocalFile(path));
    else
      print(QStringLiteral("🏝️ [COPY PREVIEW DEBUG] Failed to create temp file for image"));
  };
  // Seed an empty shelf with what the copy preview showed before.
  if (shelfItems().isEmpty() && shelfImages().isEmpty()) {
    if (initialClipboardImage()) {
      QList<QImage> images = shelfImages();
      images.append(*m_initialClipboardImage);
      setShelfImages(images);
      writePNG(*m_initialClipboardImage);
    }
    // The fallback URLs are used only if the items gave no file. Both can name the same file, as
    // in handleShowTestPreviewDirectly(), and it would then be copied onto the shelf twice.
    bool added = false;
    if (m_lastShownPasteboardItems) {
      for (const ClipboardItemPtr& item : *m_lastShownPasteboardItems) {
        QList<QUrl> urls;
        if (item->fileURL())
          urls = {*item->fileURL()};
        else if (item->fileURLs())
          urls = *item->fileURLs();
        for (const QUrl& url : urls) {
          if (onShelfByName(url)) continue;
          copyToShelf(url);
          added = true;
        }
      }
    }
    if (!added && m_lastShownFallbackURLs) {
      for (const QUrl& url : *m_lastShownFallbackURLs) {
        if (onShelfByName(url)) continue;
        copyToShelf(url);
      }
    }
  }
  const ClipboardItemPtr primary = items.isEmpty() ? nullptr : items.first();
  QList<QUrl> newURLs;
  // The caller's URLs come first, then those of the first item. Of the copied items, only the
  // first contributes its own files and pictures.
  if (!fallbackURLs.isEmpty())
    newURLs = fallbackURLs;
  else if (primary && primary->fileURL())
    newURLs = {*primary->fileURL()};
  else if (primary && primary->fileURLs())
    newURLs = *primary->fileURLs();
  int count = 0;
  for (const QUrl& url : newURLs) {
    if (onShelfByName(url)) continue;
    copyToShelf(url);
    ++count;
  }
  print(QStringLiteral("🏝️ [COPY PREVIEW DEBUG] Auto-added %1 file(s) to shelf (total: %2)")
            .arg(count)
            .arg(shelfItems().size()));
  if (primary) {
    const QImage image = imageWithoutFileRead(*primary);
    if (!image.isNull()) {
      QList<QImage> images = shelfImages();
      images.append(image);
      setShelfImages(images);
      // The PNG is written only if the copy brought no files. A picture that came with its file
      // already has an entry among the shelf's items, and the image list just gets its pixels.
      if (newURLs.isEmpty()) writePNG(image);
    } else if (primary->images() && !primary->images()->isEmpty()) {
      QList<QImage> images = shelfImages();
      images.append(*primary->images());
      setShelfImages(images);
      if (newURLs.isEmpty())
        for (const QImage& each : *primary->images()) writePNG(each);
    }
  }
  // The latest copy replaces what was shown before, so a later rebuild or seeding starts from it
  // and not from the peek that was pinned.
  m_lastShownPasteboardItems = items;
  m_lastShownFallbackURLs = fallbackURLs;
}

CopyPreviewViewHost* CopyStackWindowController::viewHost() {
  // Built on first use and then shared by the views of later windows. The host is a child of this
  // controller, so its callbacks can capture `this` directly.
  if (m_viewHost) return m_viewHost;
  auto* h = new CopyPreviewViewHost(m_fileShelf, this);
  h->isPinned = [this] { return m_previewState == PreviewState::pinned; };
  h->isGlobalDropTargeted = [this] { return m_isGlobalDropTargeted; };
  h->pin = [this] {
    // Called by a view that wants to pin without going through addConvertedTextFileToShelf(): it
    // puts nothing on the shelf and keeps the text layout. A repeated call while pinned has no
    // effect.
    if (m_previewState == PreviewState::pinned) return;
    setPreviewState(PreviewState::pinned);
    setHasBeenInteractedWith(true);
    m_autoHideTimer.reset();
    resizeForPinnedState(true);
  };
  h->addConvertedTextFileToShelf = [this] { addConvertedTextFileToShelf(); };
  h->removeTopShelfItem = [this] { removeTopShelfItem(); };
  h->setShelfOverlayXButtonFrame = [this](std::optional<QRectF> frame) {
    setShelfOverlayXButtonFrame(frame);
  };
  // While this is set, mouse enter and exit are ignored and autoHideWindow() only reschedules, so
  // the copy preview does not close under a drag. The view has to report the end of the drag as
  // well.
  h->setDraggingSessionActive = [this](bool active) { m_isDraggingSessionActive = active; };
  h->contentWidth = [this] { return m_copyPreviewContentWidth; };
  h->contentHeight = [this] { return m_copyPreviewContentHeight; };
  h->singleLineCardWidth = [this] { return m_copyPreviewSingleLineCardWidth; };
  h->stackSizePreference = [this] { return m_copyPreviewStackSizePreference; };
  connect(this, &CopyStackWindowController::previewStateChanged, h,
          &CopyPreviewViewHost::previewStateChanged);
  connect(this, &CopyStackWindowController::isGlobalDropTargetedChanged, h,
          &CopyPreviewViewHost::globalDropTargetedChanged);
  // The three size signals all lead to one sizesChanged of the host, so a view reads its sizes
  // again in one place whichever of them changed.
  for (auto signal : {&CopyStackWindowController::copyPreviewSizesChanged,
                      &CopyStackWindowController::copyPreviewSingleLineCardWidthChanged,
                      &CopyStackWindowController::copyPreviewStackSizePreferenceChanged})
    connect(this, signal, h, &CopyPreviewViewHost::sizesChanged);
  m_viewHost = h;
  return h;
}

// ---- published fields -------------------------------------------------------------------------

void CopyStackWindowController::setIsWindowHovered(bool value) {
  // An unchanged value sends no signal. This keeps listeners that write back from looping, and the
  // setters below with the same test work alike.
  if (m_isWindowHovered == value) return;
  m_isWindowHovered = value;
  emit isWindowHoveredChanged();
}

void CopyStackWindowController::setIsMouseOverWindow(bool value) {
  // Changes of this flag are only logged, not signalled. Views that need the hover follow
  // isWindowHovered, which is why the callers set both.
  const bool old = m_isMouseOverWindow;
  m_isMouseOverWindow = value;
  if (old != value)
    autoHideLog(QStringLiteral("isMouseOverWindow changed: %1 -> %2")
                    .arg(boolText(old), boolText(value)));
}

void CopyStackWindowController::setHasBeenInteractedWith(bool value) {
  const bool old = m_hasBeenInteractedWith;
  // The field is updated before the signal goes out, so a listener that asks the controller
  // already sees the new value.
  m_hasBeenInteractedWith = value;
  if (old == value) return;
  autoHideLog(QStringLiteral("hasBeenInteractedWith changed: %1 -> %2")
                  .arg(boolText(old), boolText(value)));
  emit hasBeenInteractedWithChanged();
}

void CopyStackWindowController::setPreviewState(PreviewState state) {
  if (m_previewState == state) return;
  m_previewState = state;
  emit previewStateChanged();
}

void CopyStackWindowController::setPinnedSizeMultiplier(double value) {
  if (m_pinnedSizeMultiplier == value) return;
  m_pinnedSizeMultiplier = value;
  emit pinnedSizeMultiplierChanged();
}

void CopyStackWindowController::setShelfWidthMultiplier(double value) {
  if (m_shelfWidthMultiplier == value) return;
  m_shelfWidthMultiplier = value;
  emit shelfWidthMultiplierChanged();
}

void CopyStackWindowController::setCopyPreviewStackSizePreference(double value) {
  if (m_copyPreviewStackSizePreference == value) return;
  m_copyPreviewStackSizePreference = value;
  emit copyPreviewStackSizePreferenceChanged();
}

void CopyStackWindowController::setCopyPreviewSingleLineCardWidth(double value) {
  if (m_copyPreviewSingleLineCardWidth == value) return;
  m_copyPreviewSingleLineCardWidth = value;
  emit copyPreviewSingleLineCardWidthChanged();
}

void CopyStackWindowController::setCopyPreviewSizes(double baseWidth, double baseHeight,
                                                      double contentWidth, double contentHeight) {
  // All four values are stored before the one signal, so a listener never reads a new width with
  // an old height. The signal is sent even if nothing changed.
  m_copyPreviewBaseWidth = baseWidth;
  m_copyPreviewBaseHeight = baseHeight;
  m_copyPreviewContentWidth = contentWidth;
  m_copyPreviewContentHeight = contentHeight;
  emit copyPreviewSizesChanged();
}

void CopyStackWindowController::setIsGlobalDropTargeted(bool value) {
  if (m_isGlobalDropTargeted == value) return;
  m_isGlobalDropTargeted = value;
  emit isGlobalDropTargetedChanged();
}
