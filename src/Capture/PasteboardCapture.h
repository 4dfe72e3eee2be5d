// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>
#include <functional>
#include <future>
#include <optional>
#include <utility>

#include "Base/FileBookmark.h"
#include "Capture/CaptureItemOrder.h"
#include "Capture/RunningApplication.h"
#include "History/CaptureState.h"
#include "Items/ClipboardItem.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardItem.h"

class QImage;

// The selection popup's simulated copy, shared process-wide with the change gate (main thread).
namespace SelectionCopyState {
inline int selectionCopySkipCount = 0;
inline bool isSelectionCopyInProgress = false;
inline qint64 selectionCopyChangeCount = 0;
}  // namespace SelectionCopyState

// What the capture needs of the history and of the rest of the program.
class CaptureHost {
 public:
  virtual ~CaptureHost() = default;
  virtual bool isCaptureEnabled() const = 0;
  virtual const QList<ClipboardItemPtr>& historyItems() const = 0;
  // The item at `index` of the history copied again: moves it forward as a repeated copy does
  // (redated), saves it and returns it.
  virtual ClipboardItemPtr moveRecopiedItemForward(int index) = 0;
  virtual void saveItemsInBackground(const QList<ClipboardItemPtr>& items) = 0;
  virtual bool isPasteStackActive() const { return false; }
  virtual void pushToPasteStack(const ClipboardItemPtr&) {}
  // Hands a new item to the history (duplicates, insertion, saving).
  virtual void addClipboardItem(const ClipboardItemPtr& item) = 0;
  // The copy sound of a captured change (reason "pasteboard-monitor").
  virtual void playCopySound() = 0;
  // Takes the items that are built after the tick that saw their copy (a copied video's, once its
  // thumbnail attempt has ended), on the main thread, and hands them to the history like
  // addClipboardItem; once the history is gone they are dropped. Empty: nothing may outlive the
  // tick, and a copied video is captured as its file at once.
  virtual std::function<void(const ClipboardItemPtr&)> laterItemAdder() { return {}; }
  // Starts `work` off the main thread (a copied text being cleaned and transformed) and hands
  // the item it leads to to the history like addClipboardItem, in its place among the
  // capture's items: those copied after it wait. False: the host takes no item after the tick,
  // and nothing was started.
  virtual bool addClipboardItemLater(std::function<CaptureItemOrder::Finish()> work) {
    (void)work;
    return false;
  }
  // Copy feedback.
  virtual void didCopyText(const QString&, const std::optional<QString>&, bool) {}
  virtual void didCopyImage(const std::optional<QString>&, bool) {}
  virtual void didCopyFiles(const QList<QUrl>&, const std::optional<QString>&, bool) {}
};

// The metadata our own writes (and the phone edition's) put on the pasteboard.
struct ZelkoraMetadataPayload {
  std::optional<QUuid> id;
  std::optional<QString> signature;
  std::optional<QString> source;
};

// Turns every change of the general pasteboard into at most one history item: the change gate
// with its skip rules, then the readers in their fixed order (object capture and its fast paths,
// the image checks, files, links, text). Main thread, one change at a time.
class PasteboardCapture {
 public:
  static constexpr qint64 kObjectRepresentationLimit = 52428800;
  static constexpr qsizetype kTextLimit = 200000;
  static constexpr double kPasteboardSignatureWindow = 10.0;
  static inline const QString kOwnBundleIdentifier = QStringLiteral("com.brellow.Zelkora");

  // Services of neighbouring parts of the program; each may be left empty but the video
  // thumbnails, which a copied video file needs.
  struct Services {
    // The application whose window is active now.
    std::function<std::optional<RunningApplication>()> frontmostApplication;
    // The icon (PNG) of the application with this bundle identifier, or nothing. Called off the
    // main thread, once for each new item, which carries it to its save; empty: new items
    // carry no icon.
    std::function<std::optional<QByteArray>(const QString& bundleIdentifier)> appIconData;
    // A frame of the video file at `url`: `completion` runs once, on the main thread, with the
    // frame, or with a null image when none was read within `timeout` seconds.
    std::function<void(const QUrl& url, double timeout,
                       std::function<void(const QImage&)> completion)>
        videoThumbnail;
    // Tracking removal: the cleaned link and the removed parameter names, or nothing when the
    // cleaner changed nothing.
    std::function<std::optional<std::pair<QString, QStringList>>(const QString& url,
                                                                 bool aggressive)>
        cleanURL;
    // The text with every link cleaned, and the number of parameters removed.
    std::function<std::pair<QString, int>(const QString& text, bool aggressive)> cleanText;
    // The automatic transformation rules: the chain of the rules as they are now, which any
    // thread may run (empty: none).
    std::function<bool()> transformationsEnabled;
    std::function<bool()> shouldClearFormatting;
    std::function<std::function<QString(const QString&)>()> automaticTransformations;
  };

  // Where a change ended.
  enum class Step {
    disabled,            // capture switched off
    unchanged,           // no new change, or a selection copy still writing
    selectionCopy,       // traffic of the selection popup's copy
    ownWrite,            // our own write (ignoreNextPasteboardChange)
    appendText,          // the text the append hotkey just copied
    phoneContentKnown,   // phone content already in the history
    snippetPaste,        // a snippet paste of ours
    ownCopyBack,         // our copy-back, by its metadata and recent signature
    ownFrontmost,        // a recent signature while we are the active application
    recopyMoved,         // a text already in the history, moved to the top
    ignoredApplication,  // the source application's copies are ignored
    concealedSkipped,    // concealed content with the "skip" setting
    readers,             // handed to the readers
  };

  enum class Reader {
    none,
    object,
    objectSingleFile,
    objectPDF,
    objectImage,
    objectText,
    firstImage,
    icns,
    rtfd,
    files,
    webLink,
    urlType,
    imageStack,
    secondImage,
    text,
    video,  // a copied video: its item is added once the thumbnail attempt has ended
  };

  struct Outcome {
    Step step = Step::unchanged;
    Reader reader = Reader::none;
  };

  // The values of one change that the gate hands to the readers.
  struct Context {
    std::optional<QString> sourceBundleIdentifier;
    std::optional<QString> sourceAppName;
    bool isSafari = false;
    bool isMessages = false;
    bool isConcealedContent = false;  // concealed, whatever the setting: never log its text
    bool markConcealed = false;       // new items get isConcealed
    bool suppressPreview = false;
    std::optional<QString> signature;
    std::optional<ZelkoraMetadataPayload> payload;
    // The source application's icon, looked up once the first item of the change is built.
    mutable std::shared_future<std::optional<QByteArray>> sourceAppIcon;
  };

  PasteboardCapture(Pasteboard& pasteboard, CaptureHost& host, CaptureState& state,
                    Services services = {});

  // One polling tick.
  Outcome checkForChanges();

  Pasteboard& pasteboard() { return m_pasteboard; }
  CaptureState& state() { return m_state; }
  // Sets the last signature and its time (both cleared for nothing).
  void recordPasteboardSignature(const std::optional<QString>& signature);

  // ---- the gate's helpers --------------------------------------------------------------------
  std::optional<ZelkoraMetadataPayload> decodeMetadataPayload();
  bool shouldSkipMetadataImport(const ZelkoraMetadataPayload& payload,
                                const std::optional<QString>& signature) const;
  bool isRecentPasteboardSignature(const QString& signature) const;
  static std::optional<int> indexOfItemWithText(const QList<ClipboardItemPtr>& items,
                                                const QString& text);

  // ---- object capture -------------------------------------------------------------------------
  static const QStringList& proprietaryTypePrefixes();
  static bool isStandardPasteboardType(const QString& type);
  static bool containsProprietaryType(const QStringList& types);
  static std::optional<QString> primaryContentType(const QList<PasteboardItem>& items);
  // Page 1 of the PDF as PNG, its long side at most kMaxPDFRenderSide pixels.
  static constexpr int kMaxPDFRenderSide = 4096;
  static std::optional<QByteArray> convertPDFToPNG(const QByteArray& pdf);

  // ---- files -----------------------------------------------------------------------------------
  static const QStringList& videoFileExtensions();
  static bool allFilesAreImages(const QList<QUrl>& urls);
  static bool isFileDataSyncEnabled();
  static qint64 maxFileDataSizeBytes();
  // The bytes of a copied file, for the media kinds only (image, audio, video) and only of a
  // regular file of a real file system outside the home's hidden folders, within the limit.
  static std::optional<QByteArray> captureInlineFileData(const QUrl& url);
  static bool isInlineDataKind(const QString& path);
  // The path (as named, or where its links lead) is inside a folder of the home whose name
  // starts with a dot, or is such an entry itself.
  static bool isInHiddenFolderOfHome(const QString& path);
  static QUrl makeSecurityScopedBookmark(const QUrl& url);
  // makeSecurityScopedBookmark for each of `urls`, in place; from `looks` (lookAtFiles of the same
  // URLs, made with the reading) when given.
  static void makeSecurityScopedBookmarks(
      QList<QUrl>& urls, const std::optional<QList<Pasteboard::FileLook>>& looks = std::nullopt);
  // The bookmark resolution of each file, in order: the thousands of files of a whole folder's
  // copy on several threads. Any thread.
  static QList<Pasteboard::FileLook> lookAtFiles(const QList<QUrl>& files);
  // A copied video's thumbnail attempt may take this long (seconds).
  static constexpr double kVideoThumbnailTimeLimit = 5.0;
  // The thumbnail as JPEG (quality 85), or nothing.
  static std::optional<QByteArray> jpegThumbnailData(const QImage& image);

  // ---- text ------------------------------------------------------------------------------------
  // What link cleaning and the automatic transformations make of a copied text, and whether its
  // formatting is to be dropped: set up here with the settings and rules of now, then run on any
  // thread. Empty when neither would touch `text`.
  using TextTransformation = std::function<std::pair<QString, bool>(const QString& text)>;
  TextTransformation captureTransformation(const QString& text) const;
  static bool isInternalDebugString(const QString& text);
  static std::optional<QUrl> fileURLFromText(const QByteArray& data);
  // The first `limit` grapheme clusters of the text followed by "…", or the text itself.
  static QString limitText(const QString& text, qsizetype limit, bool* truncated = nullptr);
  static qsizetype graphemeCount(const QString& text);

 private:
  // The URL a bookmark resolution leads to (the resolved one once access started, else `url`),
  // with its message.
  static QUrl securedURL(const QUrl& url, const Pasteboard::FileLook& look);
  Outcome skip(Step step, qint64 current, bool recordSignature,
               const std::optional<QString>& signature);
  Reader runReaders(const Context& context);

  Reader objectCapture(const Context& context, bool* handled);
  Reader objectBypass(const Context& context, bool* handled);
  Reader firstImageCheck(const Context& context, bool* handled);
  Reader icnsCheck(const Context& context, bool* handled);
  Reader fileCapture(const Context& context, bool* handled);
  Reader urlTypeCheck(const Context& context, bool* handled);
  Reader secondImageCheck(const Context& context);
  Reader textHandler(const Context& context);
  // Starts the thumbnail attempt of a copied video; false when the host takes no late items.
  bool captureVideo(const Context& context, const QUrl& url,
                    const std::optional<QByteArray>& fileData);
  Reader addWebLink(const Context& context, const QUrl& url);
  // The text on the pasteboard that `url` was read from, exactly as the owner wrote it.
  std::optional<QString> copiedLinkText(const QUrl& url);

  void add(const ClipboardItemPtr& item, const Context& context, bool recordSignature);
  // The rich kinds of a text copy, kept as the owner offered them so that a paste gives them back
  // byte for byte: its HTML and the other text kinds the owner offered with it (a browser's
  // context of the HTML, say), together within kObjectRepresentationLimit. Nothing without HTML
  // and for concealed content. The text itself, its RTF, files, links and images are kept in
  // the item's own fields.
  std::optional<PasteboardRepresentations> richKindsOfCopy(const Context& context);
  // Adds the item `build` makes of `text` once the capture transformations ran over it: off the
  // main thread where the host takes items after the tick, else here and now. `build` runs on
  // the main thread and may outlive this capture.
  using TextItemBuilder = std::function<ClipboardItemPtr(const QString& text, bool clearFormatting)>;
  void addTransformed(const QString& text, const Context& context, bool recordSignature,
                      TextItemBuilder build);
  void moveItemForRecopy(int index);
  bool canReadImage();
  // Why a change the readers recorded nothing of was dropped, for the log (never its content):
  // its image or text could not be read, or its image does not decode. Empty when it offered
  // nothing the readers take.
  QString droppedChangeReason();
  ClipboardItem::Basics basics(const Context& context) const;
  // The lookup of the change's source application icon, started on first use.
  std::shared_future<std::optional<QByteArray>> sourceAppIcon(const Context& context) const;

  Pasteboard& m_pasteboard;
  CaptureHost& m_host;
  // Items the readers added so far (a change that adds none is logged when it was dropped).
  int m_itemsAdded = 0;
  CaptureState& m_state;
  Services m_services;
};
