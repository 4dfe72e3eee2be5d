// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"

class QLabel;
class QProgressBar;
class QToolButton;
class WebPageView;

// The page of a link item in a window of its own: a 40-point bar (close button, the page's host
// or title, a spinner, a button that opens the page in the default browser) above the page. Its
// cookies, caches and site data stay in memory. While it has the keyboard, the arrow keys step
// through the list it was opened from: links stay here, any other item is handed back to Quick
// Look; Escape closes it. One panel serves the whole program (shared()); the opener sets the list,
// the index and the two callbacks before show().
class WebPreviewPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kLoadTimeoutMs = 30000;
  static constexpr int kTitleBarHeight = 40;

  // The one panel, made on first use and kept until the program ends.
  static WebPreviewPanel& shared();
  // Whether shared() was made yet (callers that only close it need not make it).
  static bool hasShared();

  // Whether the panel can show pages; without the web engine, links go to the default browser.
  bool canShowPages() const { return m_webView != nullptr; }

  // Shows the page of `url`; a visible panel keeps its place and size, a hidden one opens centred
  // on the screen. The list, the index and the callbacks stay as the opener set them.
  using QWidget::show;
  void show(const QUrl& url);
  // Hides the panel and empties it: no page, no link, no list, no callbacks.
  void closePanel();
  // While the panel is shown the history views hand it each newly selected item, so the page
  // follows the selection; other kinds, the page already shown and the panel's own arrow-key
  // moves (the item it is about to show) load nothing.
  void followSelection(const ClipboardItemPtr& item);
  // Opens the page shown in the default browser; the panel stays as it is.
  void openInBrowser();
  // Moves to the item at `index` of the list (see the class comment).
  void navigateToIndex(int index);
  // A key pressed in the panel; true when the panel used it (the arrows with a list, Escape).
  bool handleKey(int qtKey, Qt::KeyboardModifiers modifiers);

  // The page a link item previews: its text trimmed, when that is a web address.
  static std::optional<QUrl> linkOf(const ClipboardItem& item);

  std::optional<QUrl> currentURL;
  QList<ClipboardItemPtr> allClipboardItems;
  int currentClipboardIndex = 0;
  // Told about every move of the arrow keys (the new item and its index).
  std::function<void(const ClipboardItemPtr&, int)> onNavigate;
  // Called, one turn after the panel closed, when the arrow keys reach an item that is no link.
  std::function<void(const ClipboardItemPtr&, const QList<ClipboardItemPtr>&, int)>
      showQuickLookForItem;
  // Opens a link in the default browser (tests replace it).
  std::function<bool(const QUrl&)> openLink;

  QString titleText() const;
  bool isLoading() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  WebPreviewPanel();
  ~WebPreviewPanel() override;

  void setLoading(bool loading);

  WebPageView* m_webView = nullptr;
  QWidget* m_titleBar = nullptr;
  QLabel* m_titleLabel = nullptr;
  QToolButton* m_closeButton = nullptr;
  QToolButton* m_openInBrowserButton = nullptr;
  QProgressBar* m_loadingIndicator = nullptr;
  bool m_filterInstalled = false;
};
