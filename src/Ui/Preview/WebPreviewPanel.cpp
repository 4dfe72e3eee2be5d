// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/WebPreviewPanel.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "Base/Dispatch.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Preview/DetailPreparation.h"
#include "Ui/Preview/MarkdownRenderer.h"
#include "Ui/Preview/QuickLookPreview.h"
#include "Ui/Preview/WebPageLibrary.h"
#include "Ui/Preview/WebPageView.h"

namespace {

// Runs the one window that previews a clipboard link and steps through the list it was opened
// from. A page reaches it through show(), either from the opener, from followSelection(), or from
// an arrow key that passes eventFilter(), handleKey() and navigateToIndex() in turn. The view
// reports back through onStarted and onFinished, which drive the loading indicator and the title.
// The list, index, callbacks and current URL are shared by these paths and must be set before
// show(), because closePanel() empties them.
QPointer<WebPreviewPanel>& sharedPanel() {
  static QPointer<WebPreviewPanel> panel;
  return panel;
}

void log(const QString& line) { DetailPanelLog::write(QStringLiteral("🌐 [WebPreviewPanel] ") + line); }

QString yesNo(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

QToolButton* barButton(QWidget* parent, const QString& symbol, const QString& name) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setFixedSize(20, 20);
  button->setIconSize(QSize(18, 18));
  const QColor tint = parent->palette().color(QPalette::PlaceholderText);
  button->setIcon(QIcon(SymbolIcon::pixmap(symbol, 18, tint, parent->devicePixelRatioF())));
  button->setAccessibleName(name);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

WebPreviewPanel& WebPreviewPanel::shared() {
  QPointer<WebPreviewPanel>& panel = sharedPanel();
  // The QPointer reads null again if the panel was destroyed, so this also covers making a new
  // one.
  if (!panel) panel = new WebPreviewPanel;
  return *panel;
}

bool WebPreviewPanel::hasShared() { return !sharedPanel().isNull(); }

WebPreviewPanel::WebPreviewPanel()
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("webPreview"));
  setAccessibleName(tr("Web Preview"));
  setWindowTitle(QString());
  // Closing the window must only hide it, since shared() goes on handing out the same object.
  setAttribute(Qt::WA_DeleteOnClose, false);
  resize(800, 600);
  setMinimumSize(400, 300);
  openLink = [](const QUrl& url) { return QDesktopServices::openUrl(url); };

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  m_titleBar = new QWidget(this);
  m_titleBar->setObjectName(QStringLiteral("webPreviewTitleBar"));
  m_titleBar->setFixedHeight(kTitleBarHeight);
  auto* bar = new QHBoxLayout(m_titleBar);
  bar->setContentsMargins(12, 0, 12, 0);
  bar->setSpacing(0);
  m_closeButton = barButton(m_titleBar, QStringLiteral("xmark.circle.fill"), tr("Close"));
  m_closeButton->setObjectName(QStringLiteral("webPreviewClose"));
  m_titleLabel = new QLabel(m_titleBar);
  m_titleLabel->setObjectName(QStringLiteral("webPreviewTitle"));
  // The title can come from the page itself, so any markup in it is shown as plain characters.
  m_titleLabel->setTextFormat(Qt::PlainText);
  m_titleLabel->setFont(MarkdownRenderer::systemFont(13, QFont::Medium));
  // Ignoring the text's width lets a long title be cut off instead of widening the window.
  m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  m_loadingIndicator = new QProgressBar(m_titleBar);
  m_loadingIndicator->setObjectName(QStringLiteral("webPreviewLoading"));
  m_loadingIndicator->setAccessibleName(tr("Loading"));
  // An empty range makes the bar a busy indicator without a percentage.
  m_loadingIndicator->setRange(0, 0);
  m_loadingIndicator->setTextVisible(false);
  m_loadingIndicator->setFixedSize(48, 6);
  m_loadingIndicator->hide();
  m_openInBrowserButton =
      barButton(m_titleBar, QStringLiteral("safari"), tr("Open in Browser"));
  m_openInBrowserButton->setObjectName(QStringLiteral("webPreviewOpenInBrowser"));
  m_openInBrowserButton->setToolTip(tr("Open in Browser"));
  bar->addWidget(m_closeButton);
  bar->addSpacing(12);
  bar->addWidget(m_titleLabel, 1);
  bar->addSpacing(12);
  bar->addWidget(m_loadingIndicator);
  bar->addSpacing(8);
  bar->addWidget(m_openInBrowserButton);
  layout->addWidget(m_titleBar);

  // May be null, so each later use of m_webView checks it first.
  m_webView = WebPageLibrary::make(this);
  if (m_webView) {
    QWidget* page = m_webView->widget();
    page->setObjectName(QStringLiteral("webPreviewPage"));
    page->setAccessibleName(tr("Web Page"));
    layout->addWidget(page, 1);
    m_webView->onStarted = [this] { setLoading(true); };
    m_webView->onFinished = [this](WebPageView::Outcome outcome) {
      setLoading(false);
      if (outcome == WebPageView::Outcome::finished) {
        // The second comparison catches an address shown without its scheme: for host "h" and path
        // "/docs/", toString() gives "//h/docs" and mid(2) leaves "h/docs". A title equal to that
        // is ignored, and the host that show() put in the bar stays.
        const QString title = m_webView->title();
        // A page without a title of its own is named after its address by the engine.
        if (!title.trimmed().isEmpty() && currentURL && title != currentURL->toString() &&
            title != currentURL->toString(QUrl::RemoveScheme | QUrl::StripTrailingSlash).mid(2))
          m_titleLabel->setText(title);
      } else if (outcome == WebPageView::Outcome::unreachable) {
        // currentURL is kept, so the browser button still works after a failed load. An
        // interrupted load leaves the title alone.
        m_titleLabel->setText(tr("Failed to load"));
      }
    };
  } else {
    layout->addStretch(1);
  }

  connect(m_closeButton, &QToolButton::clicked, this, [this] { closePanel(); });
  connect(m_openInBrowserButton, &QToolButton::clicked, this, [this] { openInBrowser(); });
}

WebPreviewPanel::~WebPreviewPanel() {
  // A base class destructor no longer reaches this class's hideEvent(), so the filter is removed
  // here. qApp is null when the application object is already gone.
  if (m_filterInstalled && qApp) qApp->removeEventFilter(this);
}

QString WebPreviewPanel::titleText() const { return m_titleLabel->text(); }

// isVisibleTo() leaves the panel's own visibility out, so the answer also holds while the window
// is hidden.
bool WebPreviewPanel::isLoading() const { return m_loadingIndicator->isVisibleTo(m_titleBar); }

void WebPreviewPanel::setLoading(bool loading) { m_loadingIndicator->setVisible(loading); }

std::optional<QUrl> WebPreviewPanel::linkOf(const ClipboardItem& item) {
  if (!item.content()) return std::nullopt;
  // Strict parsing refuses text with a space inside it. A bare "example" still parses as a valid
  // relative URL and is turned away by the scheme check below.
  const QUrl url(item.content()->trimmed(), QUrl::StrictMode);
  if (!url.isValid()) return std::nullopt;
  // Only web pages: a script or another program's address in an item is nothing to load here.
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
  return url;
}

void WebPreviewPanel::show(const QUrl& url) {
  // Set before the load starts, because the onFinished handler compares the page's title with it.
  currentURL = url;
  m_titleLabel->setText(url.host().isEmpty() ? url.toString(QUrl::FullyEncoded) : url.host());
  if (m_webView) m_webView->load(url, kLoadTimeoutMs);
  if (!isVisible()) {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (screen) {
      // With a free area of 1920x1040 at the origin and a window of 800x600, the centre is (959,
      // 519) and the window's corner lands on (560, 220).
      QRect area(QPoint(), size());
      area.moveCenter(screen->availableGeometry().center());
      move(area.topLeft());
    }
    QWidget::show();
  }
  raise();
  activateWindow();
}

void WebPreviewPanel::followSelection(const ClipboardItemPtr& item) {
  if (!isVisible() || !item) return;
  const std::optional<QUrl> link = linkOf(*item);
  if (!link || link == currentURL) return;
  // navigateToIndex() moves the index before it calls onNavigate. If that callback changes the
  // selection and leads back here, the ids match and the page is not loaded twice.
  const bool inRange = currentClipboardIndex >= 0 && currentClipboardIndex < allClipboardItems.size();
  if (inRange && allClipboardItems[currentClipboardIndex] &&
      allClipboardItems[currentClipboardIndex]->id() == item->id())
    return;
  // Keeps the arrow keys stepping from the selected item. An item that is not in the list is still
  // shown, and the index stays where it was.
  for (int i = 0; i < allClipboardItems.size(); ++i) {
    if (allClipboardItems[i] && allClipboardItems[i]->id() == item->id()) {
      currentClipboardIndex = i;
      break;
    }
  }
  show(*link);
}

void WebPreviewPanel::closePanel() {
  hide();
  if (m_webView) m_webView->clear();
  // The view's clear() drops its pending state before it stops the load, so onFinished does not
  // come and the indicator has to be hidden here.
  setLoading(false);
  currentURL.reset();
  m_titleLabel->clear();
  allClipboardItems.clear();
  currentClipboardIndex = 0;
  // openLink stays, as the constructor sets it and not the opener.
  onNavigate = nullptr;
  showQuickLookForItem = nullptr;
}

void WebPreviewPanel::openInBrowser() {
  if (currentURL && openLink) openLink(*currentURL);
}

bool WebPreviewPanel::handleKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  log(QStringLiteral("sendEvent keyDown: keyCode=%1, allItems=%2")
          .arg(qtKey)
          .arg(allClipboardItems.size()));
  // Shift is not in this mask, so Shift with an arrow still steps. Escape is checked outside this
  // condition and closes the panel with any modifier.
  const bool commandOrOption = modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  if (!commandOrOption && !allClipboardItems.isEmpty()) {
    const int last = int(allClipboardItems.size()) - 1;
    switch (qtKey) {
      case Qt::Key_Left:
      case Qt::Key_Up:
        log(qtKey == Qt::Key_Left ? QStringLiteral("Left arrow - navigating previous")
                                  : QStringLiteral("Up arrow - navigating previous"));
        // The list wraps: with three items, Left at 0 goes to 2 and Right at 2 goes to 0. With a
        // single item the target is the same index, so nothing loads, yet the key counts as used.
        navigateToIndex(currentClipboardIndex == 0 ? last : currentClipboardIndex - 1);
        return true;
      case Qt::Key_Right:
      case Qt::Key_Down:
        log(qtKey == Qt::Key_Right ? QStringLiteral("Right arrow - navigating next")
                                   : QStringLiteral("Down arrow - navigating next"));
        navigateToIndex(currentClipboardIndex == last ? 0 : currentClipboardIndex + 1);
        return true;
      default:
        break;
    }
  }
  if (qtKey == Qt::Key_Escape) {
    closePanel();
    return true;
  }
  return false;
}

void WebPreviewPanel::navigateToIndex(int index) {
  log(QStringLiteral("navigateToIndex called: %1, allItems count: %2")
          .arg(index)
          .arg(allClipboardItems.size()));
  if (index < 0 || index >= allClipboardItems.size()) {
    log(QStringLiteral("❌ Index out of bounds"));
    return;
  }
  if (index == currentClipboardIndex) {
    log(QStringLiteral("❌ Same index, skipping"));
    return;
  }
  const ClipboardItemPtr item = allClipboardItems[index];
  currentClipboardIndex = index;
  const bool web = item && QuickLookHelper::usesWebPreview(*item);
  if (item) {
    log(QStringLiteral("New item uses web preview: %1, isSingleURL: %2, hasImage: %3, hasFileURL: %4")
            .arg(yesNo(web), yesNo(item->fields().cachedIsSingleURL), yesNo(item->isImage()),
                 yesNo(item->fileURL().has_value())));
  }
  if (onNavigate) onNavigate(item, index);
  if (web) {
    // When the item yields no link, the index has moved but the previous page stays.
    if (const std::optional<QUrl> link = linkOf(*item)) show(*link);
    return;
  }
  // Copied first, because closePanel() clears both the list and the callback. The lambda below
  // then holds its own copies until it runs.
  const QList<ClipboardItemPtr> list = allClipboardItems;
  const auto handOver = showQuickLookForItem;
  log(QStringLiteral("Transitioning to Quick Preview, hiding panel..."));
  closePanel();
  log(QStringLiteral("Panel hidden, showQuickLookForItem closure exists: ") + yesNo(bool(handOver)));
  Dispatch::mainAsync(this, [item, list, index, handOver] {
    log(QStringLiteral("Calling showQuickLookForItem closure..."));
    if (handOver) handOver(item, list, index);
    log(QStringLiteral("showQuickLookForItem closure completed"));
  });
}

void WebPreviewPanel::showEvent(QShowEvent* event) {
  if (!m_filterInstalled) {
    // Key presses go to whichever child has the focus, often inside the page, so the panel watches
    // the whole application, but only while it is shown.
    qApp->installEventFilter(this);
    m_filterInstalled = true;
  }
  QWidget::showEvent(event);
}

void WebPreviewPanel::hideEvent(QHideEvent* event) {
  if (m_filterInstalled) {
    qApp->removeEventFilter(this);
    m_filterInstalled = false;
  }
  QWidget::hideEvent(event);
}

bool WebPreviewPanel::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees events of all windows; the window() test keeps keys typed elsewhere out.
  // Returning true stops a used key before the page gets it, so the arrows do not scroll the page
  // while there is a list.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (handleKey(key->key(), key->modifiers())) return true;
  }
  return QWidget::eventFilter(watched, event);
}
