// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/CopyPreview/CopyPreviewGeometry.h"
#include "Ui/Kit/ScreenProvider.h"

class HistoryFeed;
class CopyStackWindowDelegate;
class DetachedShelfWindowController;
class CopyPreviewCollapseState;
class CopyPreviewPanel;
class FileShelf;
class CopyPreviewViewHost;
class KeyPressWatcher;
class Pasteboard;
class PointerWatcher;
class QMimeData;
class QWidget;
class TrackingCopyStackHostingView;
class WindowSystem;

// The copy preview: after each copy a small copy preview hangs from the top centre of the screen (the
// "virtual cut-out" here; no screen of this desktop has a camera housing), peeks for a while and
// hides itself, or is pinned into a larger copy preview that holds the shelf. One per process, made by
// the application delegate on first use; main thread only.
//
// Fields other views read are published: each has a getter, a setter and a changed signal. The
// shelf's contents are one shared object, `fileShelf()`, which the detached shelf window shows
// and edits as well.
class CopyStackWindowController : public QObject {
  Q_OBJECT

 public:
  enum class PreviewState { idle, peek, pinned };

  static QString rawValue(PreviewState state);

  // The window system and the desktop the copy preview works with; each may be absent (tests, a
  // desktop without it), and then what needs it is skipped.
  struct Services {
    // The pointer's position in Qt's global coordinates (hover tests, stale hover correction).
    PointerWatcher* pointer = nullptr;
    // Key presses on the whole desktop (Escape while another program has the keyboard); the
    // copy preview's own watcher, started while a copy preview shows and stopped with it.
    KeyPressWatcher* keys = nullptr;
    // Keeps the copy preview above other windows and on every desktop.
    WindowSystem* windowSystem = nullptr;
    // Where the copy preview's tap copies the shelf; Pasteboard::general() when absent and one is set.
    Pasteboard* pasteboard = nullptr;
    // The titles of the program's visible top-level windows; QApplication's when absent.
    std::function<QStringList()> visibleWindowTitles;
  };

  using StatusBarButtonFrameProvider = std::function<std::optional<QRectF>()>;

  // What the copy preview shows in its middle; the copy preview's content views build from it.
  struct CopyPreviewContent {
    enum class Kind { text, image, files };
    Kind kind = Kind::files;
    QList<ClipboardItemPtr> textItems;  // text: at most the first three text items
    QImage image;                       // image: the copied picture
    QList<QUrl> fileURLs;               // files (may be empty: an empty shelf)
    double contentWidth = 0;
    double contentHeight = 0;
    bool singleLine = false;            // a one-line text card
    std::function<void()> closeAction;
  };
  // Puts another widget than the copy preview's own text, image or file shelf view in the copy preview's
  // middle (tests see the content it is built for); empty: the copy preview's own views.
  using ContentViewFactory =
      std::function<QWidget*(const CopyPreviewContent& content, CopyStackWindowController& controller,
                             QWidget* parent)>;
  static void setContentViewFactory(ContentViewFactory factory);
  static const ContentViewFactory& contentViewFactory();

  CopyStackWindowController(HistoryFeed* clipboardManager,
                            StatusBarButtonFrameProvider statusBarButtonFrameProvider,
                            Services services, QObject* parent = nullptr);
  CopyStackWindowController(HistoryFeed* clipboardManager,
                            StatusBarButtonFrameProvider statusBarButtonFrameProvider);
  ~CopyStackWindowController() override;

  // ---- entry and close ------------------------------------------------------------------------
  void showAppropriateCopyPreview(const QList<ClipboardItemPtr>& items,
                                  const QList<QUrl>& fallbackURLs);
  void showCopyPreviewWindow(const QList<ClipboardItemPtr>& items,
                               const QList<QUrl>& fallbackURLs, bool forceTextPreview = false,
                               bool allowEmptyShelf = false, bool preserveShelf = false);
  void closeWindowImmediately();
  void closeCopyStackWindow();
  void closePreviewIfOpen();
  void installEscapeKeyMonitors();
  void handleCopyPreviewTap();

  // ---- pin and resize -------------------------------------------------------------------------
  void addConvertedTextFileToShelf();
  void resizeForPinnedState(bool pinned);
  void revertToPeekFrame();
  void resizeFromTextToFileLayout();
  // The copy preview's pin button while pinned: back to a peek that closes when the pointer leaves.
  void unpin();
  // The copy preview's tear-off button: the pinned shelf goes to the detached "File Shelf" window.
  void tearOff();

  // ---- auto-hide and interaction --------------------------------------------------------------
  void resetAutoHideTimer();
  void autoHideWindow();
  void markInteracted();
  void cleanup();
  void cleanupShelfTempFilesIfNeeded();

  // ---- pointer --------------------------------------------------------------------------------
  void mouseEntered();
  void mouseExited();
  // The local mouse-moved monitor: the pointer at `globalPosition` (Qt's global coordinates).
  void handlePreviewMouseMoved(const QPointF& globalPosition);

  // ---- shelf ----------------------------------------------------------------------------------
  FileShelf& fileShelf() const { return *m_fileShelf; }
  // What the copy preview's content views see of this controller (made on first use).
  CopyPreviewViewHost* viewHost();
  const QList<QUrl>& shelfItems() const;
  void setShelfItems(QList<QUrl> items);
  const QList<QImage>& shelfImages() const;
  void setShelfImages(QList<QImage> images);
  const std::optional<QString>& shelfTextContent() const;
  void setShelfTextContent(std::optional<QString> text);
  int shelfEntryCount() const;
  // Removes the top shelf item when `windowPoint` (in the copy preview window's coordinates, y down)
  // hits the X button over it; true when it did.
  bool handleShelfXButtonClick(const QPointF& windowPoint);
  void removeTopShelfItem();
  void removeShelfItem(int index);
  void clearAllShelfItems();
  void updateShelfWindowFrame();
  void preserveShelfTempFilesForDetach();
  void showDetachedShelfWindow(QWidget* relativeTo = nullptr);
  // A drop onto the copy preview: pins it, seeds an empty shelf with the peek's content, then adds the
  // dropped files (pictures without a file are written to PNG files). Always accepted.
  bool performDrop(const QMimeData& data);
  // The folder of the shelf's temporary files (the shelf's; a private folder of ours).
  QString shelfTemporaryDirectory() const;

  // ---- live settings and the settings page ----------------------------------------------------
  void loadSettings();
  void handleUserDefaultsDidChange();
  void handleUserDefaultsDidChangeOnMainThread();
  void handleShowTestPreviewDirectly(const QVariantMap& userInfo);
  void handleCopyPreviewSizeUpdate(const QVariantMap& userInfo);
  void handleSettingsWindowClose(QObject* window);
  bool isSettingsWindowOpen() const;
  QStringList visibleWindowTitles() const;

  // ---- fields ---------------------------------------------------------------------------------
  // The preview window (the copy preview panel); null when no preview is open.
  QWidget* window() const;
  CopyPreviewPanel* panel() const;
  HistoryFeed* clipboardManager() const { return m_clipboardManager; }
  const StatusBarButtonFrameProvider& statusBarButtonFrameProvider() const {
    return m_statusBarButtonFrameProvider;
  }
  const Services& services() const { return m_services; }

  void setIsWindowHovered(bool value);
  bool isMouseOverWindow() const { return m_isMouseOverWindow; }
  void setIsMouseOverWindow(bool value);
  bool isDraggingSessionActive() const { return m_isDraggingSessionActive; }
  bool hasBeenInteractedWith() const { return m_hasBeenInteractedWith; }
  void setHasBeenInteractedWith(bool value);

  double opacity() const { return m_opacity; }
  bool alwaysOnTop() const { return m_alwaysOnTop; }
  double autoHideDelay() const { return m_autoHideDelay; }
  bool autoHideEnabled() const { return m_autoHideEnabled; }
  bool isCopyPreviewMode() const { return m_isCopyPreviewMode; }

  static constexpr double copyPreviewCutoutWidth = 240;
  static constexpr double copyPreviewTextCutoutWidth = 360;
  static constexpr double copyPreviewCutoutCornerRadius = 32;
  static constexpr double copyPreviewTargetHeight = 200;
  static constexpr double copyPreviewShadowPadding = 30;
  static constexpr double copyPreviewCutoutClearance = 50;
  static constexpr double mouseExitGracePeriod = 0.15;
  static constexpr double copyPreviewPinnedSizeMultiplier = 1.25;
  static constexpr double closedPreviewHoverThrottleInterval = 0.04;
  static constexpr double peekWatchdogInterval = 10.0;

  const std::optional<QRectF>& shelfOverlayXButtonFrame() const { return m_shelfOverlayXButtonFrame; }
  // The X button's frame in the copy preview window's coordinates (y down), as the shelf views report
  // it; none when no X button shows.
  void setShelfOverlayXButtonFrame(std::optional<QRectF> frame) { m_shelfOverlayXButtonFrame = frame; }

  void setCopyPreviewStackSizePreference(double value);
  void setCopyPreviewSingleLineCardWidth(double value);
  double copyPreviewBaseWidth() const { return m_copyPreviewBaseWidth; }
  double copyPreviewBaseHeight() const { return m_copyPreviewBaseHeight; }
  double copyPreviewContentWidth() const { return m_copyPreviewContentWidth; }
  double copyPreviewContentHeight() const { return m_copyPreviewContentHeight; }
  // Publishes the copy preview's sizes (base width and height, content width and height) at once.
  void setCopyPreviewSizes(double baseWidth, double baseHeight, double contentWidth,
                             double contentHeight);

  struct PeekSnapshot {
    double baseWidth = 0;
    double baseHeight = 0;
    double contentWidth = 0;
    double contentHeight = 0;
    bool isTextLayout = false;
    QRectF baseFrame;  // copyPreviewPeekBaseFrame
  };

  const std::optional<QList<ClipboardItemPtr>>& lastShownPasteboardItems() const {
    return m_lastShownPasteboardItems;
  }
  const std::optional<QList<QUrl>>& lastShownFallbackURLs() const { return m_lastShownFallbackURLs; }
  // The copied picture the peek shows, whole (decoded on first use); hasInitialClipboardImage
  // answers without decoding.
  const std::optional<QImage>& initialClipboardImage() const;
  bool hasInitialClipboardImage() const {
    return m_initialClipboardImage || m_initialClipboardPictureItem;
  }

  bool openedFromPreviewHover() const { return m_openedFromPreviewHover; }
  void setOpenedFromPreviewHover(bool value) { m_openedFromPreviewHover = value; }
  bool isCopyPreviewAnimating() const { return m_isCopyPreviewAnimating; }
  void setIsCopyPreviewAnimating(bool value) { m_isCopyPreviewAnimating = value; }
  void setPendingPinOnOpen(bool value) { m_pendingPinOnOpen = value; }
  int hoverIntentDelayMs() const { return m_hoverIntentDelayMs; }
  // The screen the next copy preview opens on (set by preview hover; else the primary screen).
  void setPreviewHoverTargetScreen(std::optional<ScreenProvider::Screen> screen) {
    m_previewHoverTargetScreen = std::move(screen);
  }
  bool virtualCutoutEnabled() const { return m_virtualCutoutEnabled; }
  // Recomputes the preview hover zones; the preview hover installs its rule here.
  void refreshPreviewHoverZones();
  void setPreviewHoverZonesRefresher(std::function<void(CopyStackWindowController&)> refresher) {
    m_previewHoverZonesRefresher = std::move(refresher);
  }
  // Cancels a running hover intent (its timer and feedback panel belong to the preview hover); the
  // presentation calls it when a copy arrives.
  void cancelHoverIntent();
  void setHoverIntentCanceller(std::function<void(CopyStackWindowController&)> canceller) {
    m_hoverIntentCanceller = std::move(canceller);
  }

  PreviewState previewState() const { return m_previewState; }
  void setPreviewState(PreviewState state);
  double pinnedSizeMultiplier() const { return m_pinnedSizeMultiplier; }
  void setPinnedSizeMultiplier(double value);
  // Animates pinnedSizeMultiplier to `value` along the pin spring.
  void animatePinnedSizeMultiplier(double value);
  double shelfWidthMultiplier() const { return m_shelfWidthMultiplier; }
  void setShelfWidthMultiplier(double value);
  // The text preview written to a "clipboard_text_" file (kept by the shelf).
  const std::optional<QUrl>& convertedTextFileURL() const;
  void setConvertedTextFileURL(std::optional<QUrl> url);
  // Forgets the copy preview's text preview file and removes it, unless the shelf holds it and
  // `evenOnShelf` is false.
  void removeConvertedTextFile(bool evenOnShelf);
  bool isGlobalDropTargeted() const { return m_isGlobalDropTargeted; }
  void setIsGlobalDropTargeted(bool value);
  bool isClosingInProgress() const { return m_isClosingInProgress; }

 signals:
  void isWindowHoveredChanged();
  void previewStateChanged();
  void pinnedSizeMultiplierChanged();
  void shelfWidthMultiplierChanged();
  void copyPreviewStackSizePreferenceChanged();
  void copyPreviewSingleLineCardWidthChanged();
  // Base width and height, content width and height.
  void copyPreviewSizesChanged();
  void isGlobalDropTargetedChanged();
  void hasBeenInteractedWithChanged();
  // A new copy preview window was shown (after it is in `window()`), and the preview window closed.
  void windowShown();
  // The image card of the peek got its picture (decoded off the GUI thread).
  void copyPreviewPictureReady();
  void windowClosed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Timer;  // a one-shot timer on the shared Clock, invalidated by dropping it
  class KeyFilter;

  void registerObservers();
  void loadShelfBoards();
  void correctStaleHover();
  QPointF pointerPosition() const;
  std::optional<ScreenProvider::Screen> copyPreviewScreen() const;
  void replaceExistingWindowSynchronously();
  // The steps of showCopyPreviewWindow. beginShow: false when the copy preview is pinned (the copy
  // is collected instead of a new peek).
  bool beginShow(bool forceTextPreview, bool preserveShelf);
  // Back to a fresh peek; the shelf is cleared unless it is to be kept.
  void resetForPeek(bool preserveShelf);
  // The first copied item's picture, as far as it is known without reading a file.
  struct PrimaryPicture {
    bool present = false;
    QImage image;  // when already decoded
  };
  PrimaryPicture notePrimaryPicture(const ClipboardItemPtr& primary);
  // What the peek shows: text cards, the picture or the files (a text item as a file too).
  struct PeekContent {
    QList<ClipboardItemPtr> textItems;
    QList<QUrl> fileURLs;
    bool usesTextLayout = false;
    bool usesTextSizing = false;
    bool hasImageData = false;
  };
  PeekContent resolvePeekContent(const QList<ClipboardItemPtr>& items,
                                 const QList<QUrl>& fallbackURLs, const ClipboardItemPtr& primary,
                                 bool primaryHasPicture, bool forceTextPreview);
  CopyPreviewGeometry::Sizing sizePeek(const PeekContent& peek,
                                  const CopyPreviewGeometry::Measurement& measurement) const;
  QWidget* buildPeekView(const PeekContent& peek, const CopyPreviewGeometry::Sizing& sizing,
                         const ClipboardItemPtr& primary, const QImage& primaryImage);
  // The peek's view in its animated container and hosting view, in the panel.
  void hostPeek(CopyPreviewPanel* panel, QWidget* content, const CopyPreviewGeometry::Sizing& sizing,
                const CopyPreviewGeometry::Measurement& measurement);
  // Shows the panel at its place and starts the watchdog, auto-hide and Escape monitors.
  void presentPeek(CopyPreviewPanel* panel, const CopyPreviewGeometry::Placement& placement);
  void peekWatchdogFired();
  void peekGraceElapsed();
  void removeEventMonitors();
  void runCleanup();
  void finishCollapse(QPointer<CopyPreviewPanel> closing);
  void autoCollect(const QList<ClipboardItemPtr>& items, const QList<QUrl>& fallbackURLs);
  // `image` scaled to fill a card of `card` points (at the screen's pixel ratio), once.
  static QImage cardPicture(const QImage& image, QSizeF card);
  // Decodes the item's image bytes at the card's size on a worker; the peek's image card takes
  // the picture when it comes (a later peek drops it).
  void startPictureDecode(const ClipboardItem& item, QSizeF card);
  QWidget* buildCopyPreviewContent(const CopyPreviewContent& content, bool singleLine,
                                     double topPadding, double finalWidth, QWidget* parent);
  void afterShelfEmptied();

  HistoryFeed* m_clipboardManager = nullptr;
  StatusBarButtonFrameProvider m_statusBarButtonFrameProvider;
  Services m_services;

  QPointer<CopyPreviewPanel> m_window;
  std::unique_ptr<CopyStackWindowDelegate> m_windowDelegate;
  std::unique_ptr<DetachedShelfWindowController> m_detachedShelfWindowController;
  std::unique_ptr<QObject> m_keyEventMonitor;
  std::unique_ptr<QObject> m_localKeyEventMonitor;
  std::unique_ptr<QObject> m_mouseEventMonitor;
  std::unique_ptr<Timer> m_autoHideTimer;
  bool m_isWindowHovered = false;
  bool m_isMouseOverWindow = false;
  bool m_isDraggingSessionActive = false;
  bool m_hasBeenInteractedWith = false;
  QPointer<TrackingCopyStackHostingView> m_copyPreviewHostingView;
  bool m_hasCleanedUp = false;
  double m_opacity = 0.95;
  bool m_alwaysOnTop = true;
  double m_autoHideDelay = 3.0;
  bool m_autoHideEnabled = true;
  bool m_isCopyPreviewMode = false;
  double m_copyPreviewContentTopPadding = 50;
  double m_copyPreviewContentPadding = 4;
  std::optional<QRectF> m_shelfOverlayXButtonFrame;
  bool m_suppressNextCopyPreviewTap = false;
  double m_copyPreviewStackSizePreference = 100;
  double m_copyPreviewSingleLineCardWidth = 180;
  double m_copyPreviewBaseWidth = 0;
  double m_copyPreviewBaseHeight = 0;
  double m_copyPreviewContentWidth = 0;
  double m_copyPreviewContentHeight = 0;
  PeekSnapshot m_peek;
  std::unique_ptr<Timer> m_mouseExitGraceTimer;
  std::unique_ptr<Timer> m_peekWatchdogTimer;
  // The copy preview's frame at its current base size, in the screens' coordinates (y up); empty while
  // no copy preview is laid out.
  QRectF m_copyPreviewBaseFrame;
  std::optional<QList<ClipboardItemPtr>> m_lastShownPasteboardItems;
  std::optional<QList<QUrl>> m_lastShownFallbackURLs;
  bool m_openedFromPreviewHover = false;
  bool m_isCopyPreviewAnimating = false;
  bool m_pendingPinOnOpen = false;
  int m_hoverIntentDelayMs = 500;
  std::optional<ScreenProvider::Screen> m_hoverIntentScreen;
  std::optional<ScreenProvider::Screen> m_previewHoverTargetScreen;
  // The screen of the copy preview on show.
  std::optional<ScreenProvider::Screen> m_peekScreen;
  bool m_virtualCutoutEnabled = true;
  QHash<quint32, bool> m_cachedScreenCutoutStatus;
  QHash<quint32, QRectF> m_cachedPreviewHoverZones;
  double m_cachedClosedHoverMinY;
  double m_lastClosedPreviewHoverCheckUptime = 0;
  std::unique_ptr<CopyPreviewCollapseState> m_collapseState;
  PreviewState m_previewState = PreviewState::idle;
  double m_pinnedSizeMultiplier = 1.0;
  FileShelf* m_fileShelf = nullptr;  // child
  CopyPreviewViewHost* m_viewHost = nullptr;  // child
  double m_shelfWidthMultiplier = 1.0;
  bool m_isGlobalDropTargeted = false;
  mutable std::optional<QImage> m_initialClipboardImage;
  // The item whose picture the peek shows, until initialClipboardImage decodes it.
  mutable ClipboardItemPtr m_initialClipboardPictureItem;
  // Counts the peeks: a picture decoded for an earlier one is dropped.
  quint64 m_pictureGeneration = 0;
  bool m_isClosingInProgress = false;
  QDateTime m_lastUserActivityDate;
  std::function<void(CopyStackWindowController&)> m_previewHoverZonesRefresher;
  std::function<void(CopyStackWindowController&)> m_hoverIntentCanceller;
};
