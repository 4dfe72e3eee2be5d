// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Preview/QuickLookPreview.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeDatabase>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <limits>

#include "Actions/RevealGate.h"
#include "Base/CopiedFile.h"
#include "Base/CountText.h"
#include "Base/Dispatch.h"
#include "Items/ItemPicture.h"
#include "Items/ThumbnailCache.h"
#include "Platform/MediaPlayback.h"
#include "Platform/PdfPages.h"
#include "Ui/Kit/ScreenProvider.h"
#include "Ui/Kit/TextHelpers.h"
#include "Ui/Kit/WorkAreaFit.h"
#include "Ui/Preview/HoverPreviewContent.h"
#include "Ui/Preview/InfoRows.h"
#include "Ui/Preview/MarkdownRenderer.h"
#include "Ui/Preview/PreviewImageView.h"
#include "Ui/Preview/QuickLookMediaView.h"
#include "Ui/Preview/WebPreviewPanel.h"
#include "Vault/HistoryGate.h"

namespace {

// Works out what can be shown of a history item (QuickLookContent) and shows it in one reused
// window (QuickLookHelper). A request runs through showPreview, where a concealed item needs a
// reveal, then present, which may turn to the web panel or the browser, then showContent and
// render. Pictures and text files are read on a worker queue; the answer returns to the GUI thread
// and counts only if m_request is unchanged and the window still visible. Arrow keys step through
// m_items and enter showPreview again, so a step passes the same checks as the first request.
constexpr qint64 kTextFileLimit = 5 * 1024 * 1024;

// Adds the detail rows in display order. The kind comes from the last suffix alone: "notes.txt"
// gives "TXT File", and a name without a suffix gives no such row. A missing file keeps its kind
// and path but has no size or date.
void describeFile(QuickLookContent& c, const QFileInfo& info) {
  const QString extension = info.suffix();
  if (!extension.isEmpty())
    c.details.append({QCoreApplication::translate("InfoRows", "Kind"),
                      QCoreApplication::translate("InfoRows", "%1 File").arg(extension.toUpper())});
  if (info.exists()) {
    c.details.append(
        {QCoreApplication::translate("InfoRows", "Size"), CountText::bytes(info.size())});
    c.details.append({QCoreApplication::translate("InfoRows", "Modified"),
                      InfoRows::formatDate(info.lastModified())});
  }
  c.details.append({QCoreApplication::translate("InfoRows", "Where"), info.absoluteFilePath()});
}

// The reads of pictures and text files that Quick Look shows.
DispatchQueue& pictureQueue() {
  // Created on first use and shared by all helpers.
  static DispatchQueue queue(QStringLiteral("Quick Preview reads"));
  return queue;
}

// Where the picture of `item` comes from when it is not decoded yet: its own bytes (in memory or
// in the store) or its image file. Nothing is read here.
QuickLookContent::PictureSource pictureSourceOf(const ClipboardItem& item) {
  const ItemPicture::Source picture = ItemPicture::of(item);
  QuickLookContent::PictureSource source;
  source.bytes = picture.bytes;
  source.storedItem = picture.storedItem;
  source.path = picture.path;
  return source;
}

}  // namespace

// Does the slow reading, so showContent calls it on the worker queue. A null image means failure.
// `problem` may be null and is written just when PDF drawing is unavailable, not for a damaged
// file.
QImage QuickLookContent::readPicture(const PictureSource& source, QString* problem) {
  if (!source.pdfPath.isEmpty()) {
    PdfFirstPage page = PdfPages::firstPage(source.pdfPath, [](QSizeF points) {
      // The width is fixed and the height follows the page's shape: a page of 612 by 792 points is
      // drawn about 1.29 times as high as wide. A page without area asks for an empty size, which
      // also avoids dividing by zero.
      if (points.width() <= 0 || points.height() <= 0) return QSize();
      return QSize(kPdfPageWidth, int(kPdfPageWidth * points.height() / points.width()));
    });
    if (problem && page.status == PdfFirstPage::Status::unavailable) *problem = page.error;
    return std::move(page.image);
  }
  ItemPicture::Source picture;
  picture.bytes = source.bytes;
  picture.storedItem = source.storedItem;
  picture.path = source.path;
  return ItemPicture::read(picture);
}

// The size limit is applied again here, since the file can have grown after shownOf looked at it.
// Bytes that are not valid UTF-8 become replacement characters and do not make the read fail.
std::optional<QString> QuickLookContent::readText(const QString& path) {
  if (const std::optional<QByteArray> bytes = CopiedFile::read(path, kTextFileLimit))
    return QString::fromUtf8(*bytes);
  return std::nullopt;
}

// The window title is derived last because it depends on the kind and title that shownOf chose.
// Doing it here covers its many early returns.
QuickLookContent QuickLookContent::of(const ClipboardItem& item, bool revealed,
                                      bool unreadable) {
  QuickLookContent c = shownOf(item, revealed, unreadable);
  c.windowTitle = windowTitleOf(item, c);
  return c;
}

QString QuickLookContent::windowTitleOf(const ClipboardItem& item, const QuickLookContent& c) {
  QString kind;
  QString name;
  switch (c.kind) {
    case Kind::none:
      return QString();
    case Kind::text:
      kind = QCoreApplication::translate("QuickLookContent", "Text");
      // A text file is known by its name, a copied text by its first words.
      name = item.isFile() ? c.title : item.displayContent().simplified();
      break;
    case Kind::richText:
      kind = QCoreApplication::translate("QuickLookContent", "Rich Text");
      name = item.displayContent().simplified();
      break;
    case Kind::image:
      kind = QCoreApplication::translate("QuickLookContent", "Image");
      // A picture with neither a file name nor a file URL has "Image" as its title; leaving the
      // name empty avoids "Image – Image".
      if (item.filename())
        name = *item.filename();
      else if (item.fileURL())
        name = c.title;
      break;
    case Kind::pdf:
      kind = QCoreApplication::translate("QuickLookContent", "PDF");
      name = c.title;
      break;
    case Kind::media:
      kind = c.audio ? QCoreApplication::translate("QuickLookContent", "Audio")
                     : QCoreApplication::translate("QuickLookContent", "Video");
      name = c.title;
      break;
    case Kind::file:
      kind = QCoreApplication::translate("QuickLookContent", "File");
      name = c.title;
      break;
    case Kind::link:
      kind = QCoreApplication::translate("QuickLookContent", "Link");
      name = c.url.toString();
      break;
  }
  // The title is read by every program that lists windows: nothing of a concealed item's.
  if (item.isConcealed() || name.trimmed().isEmpty()) return kind;
  // Both values go into a single arg call, so a "%1" or "%2" inside the copied text is not taken
  // for a placeholder. A name that is too long is cut and ends in an ellipsis.
  return QCoreApplication::translate("QuickLookContent", "%1 – %2")
      .arg(kind, TextHelpers::truncated(name.trimmed(), kWindowTitleNameLength, QString(QChar(0x2026))));
}

// The first test that matches decides, so their order is the order of preference: playable video,
// picture, file, link, text. `unreadable` says that a worker's read has failed; it rules out the
// same picture, PDF or text again, so the retry ends in another form and not in a loop.
QuickLookContent QuickLookContent::shownOf(const ClipboardItem& item, bool revealed,
                                           bool unreadable) {
  QuickLookContent c;
  if (item.isConcealed() && !revealed) return c;
  // A copied video carries its first picture as its image; while the file is there, the video
  // itself plays.
  if (item.isVideoFile() && item.fileURL()) {
    // A URL without the file scheme still has its path tried as a local one.
    const QString path = item.fileURL()->isLocalFile() ? item.fileURL()->toLocalFile()
                                                        : item.fileURL()->path();
    const QFileInfo info(path);
    // The size limit is the largest qint64, so a film is not refused for its length. If the file
    // is gone or refused, the code goes on to the stored first picture.
    if (info.exists() && CopiedFile::check(path, std::numeric_limits<qint64>::max())) {
      c.kind = Kind::media;
      c.url = QUrl::fromLocalFile(path);
      c.title = info.fileName();
      describeFile(c, info);
      return c;
    }
  }
  // A decoded picture shows at once; any other is read on a worker (a large image, or a file
  // that the clipboard's owner named, must not hold up the GUI thread).
  if (!unreadable) {
    const QImage image = item._cachedImage;
    // A source is looked up just when no decoded picture exists, so the content carries one or the
    // other. showContent starts a read on that basis.
    const PictureSource source = image.isNull() ? pictureSourceOf(item) : PictureSource();
    if (!image.isNull() || source.isSet()) {
      c.kind = Kind::image;
      c.image = image;
      c.pictureSource = source;
      c.title = item.fileURL() ? QFileInfo(item.fileURL()->path()).fileName()
                               : QCoreApplication::translate("QuickLookContent", "Image");
      return c;
    }
  }
  if (item.fields().images() && !item.fields().images()->isEmpty()) {
    c.kind = Kind::image;
    c.image = item.fields().images()->first();
    c.title = QCoreApplication::translate("QuickLookContent", "Image");
    return c;
  }
  std::optional<QUrl> file = item.fileURL();
  // Of several copied files the first one is previewed.
  if (!file && item.fileURLs() && !item.fileURLs()->isEmpty()) file = item.fileURLs()->first();
  if (file) {
    const QString path = file->isLocalFile() ? file->toLocalFile() : file->path();
    const QFileInfo info(path);
    c.url = QUrl::fromLocalFile(path);
    c.title = info.fileName();
    // Filled in before the checks below, so that a missing or refused file still shows its details
    // beside the problem.
    describeFile(c, info);
    if (!info.exists()) {
      c.kind = Kind::file;
      c.problem = QCoreApplication::translate("QuickLookContent", "The file is no longer there.");
      return c;
    }
    // Nothing but a regular file outside the hidden folders is handed to a reader.
    if (!CopiedFile::check(path, std::numeric_limits<qint64>::max())) {
      c.kind = Kind::file;
      c.problem = QCoreApplication::translate("QuickLookContent", "The file cannot be read.");
      return c;
    }
    // Must stay after the check: the MIME lookup may open the file and look at its content, not
    // just at its name.
    const QString mime = QMimeDatabase().mimeTypeForFile(info).name();
    if (mime == QStringLiteral("application/pdf")) {
      // The first page is drawn on a worker.
      if (unreadable) {
        c.kind = Kind::file;
        c.problem = QCoreApplication::translate("QuickLookContent", "The PDF could not be read.");
      } else {
        c.kind = Kind::pdf;
        c.pictureSource.pdfPath = path;
      }
      return c;
    }
    if (item.isAudioFile() || item.isVideoFile() || mime.startsWith(QStringLiteral("audio/")) ||
        mime.startsWith(QStringLiteral("video/"))) {
      c.kind = Kind::media;
      // Video wins where the two disagree: an "audio/mpeg" file is audio, but a "video/mp4" file
      // plays as video even if the item counts as audio.
      c.audio = !item.isVideoFile() && !mime.startsWith(QStringLiteral("video/"));
      return c;
    }
    // A text file of exactly 5,242,880 bytes is still shown as text; one byte more and it appears
    // as a file with its details, without a problem line.
    if (mime.startsWith(QStringLiteral("text/")) && info.size() <= kTextFileLimit) {
      // The text is read on a worker.
      if (!unreadable) {
        c.kind = Kind::text;
        c.textPath = path;
        return c;
      }
      // Reached just on the retry after a failed read; the kind is then set to file below.
      c.problem = QCoreApplication::translate("QuickLookContent", "The file cannot be read.");
    }
    c.kind = Kind::file;
    return c;
  }
  if (item.fields().cachedIsSingleURL && item.content()) {
    const QUrl url(item.content()->trimmed(), QUrl::StrictMode);
    // "example.com" parses as a valid relative URL without a scheme, so it is not a link here and
    // goes on to be shown as text.
    if (url.isValid() && !url.scheme().isEmpty()) {
      c.kind = Kind::link;
      c.url = url;
      c.title = url.toString();
      return c;
    }
  }
  if (item.content()) {
    // Rich text keeps its plain text beside it, because render hands both to the text view.
    c.kind = item.rtfData() ? Kind::richText : Kind::text;
    c.text = *item.content();
    c.rtf = item.rtfData();
    c.title = item.rtfData() ? QCoreApplication::translate("QuickLookContent", "Rich Text")
                             : QCoreApplication::translate("QuickLookContent", "Text");
  }
  return c;
}

QuickLookHelper::QuickLookHelper(QObject* parent) : QObject(parent) {
  // The default can be replaced. It passes http and https to the desktop and returns false for
  // other schemes, so a copied "file:" or "mailto:" link starts no program.
  openLink = [](const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) return false;
    return QDesktopServices::openUrl(url);
  };
  // A locked history closes the preview and lets go of its window and what it showed.
  HistoryGate::shared().guard(this, [this] {
    // Makes reads and reveal requests still under way outdated, so their answers cannot bring the
    // content back after the lock.
    ++m_request;
    close();
    m_items.clear();
    // Deleted later, so that a lock arriving during one of the window's own events does not
    // destroy it under that event. The pointer is cleared at once, and the next render builds a
    // new window.
    if (m_window) m_window->deleteLater();
    m_window = nullptr;
  });
}

QuickLookHelper::~QuickLookHelper() { delete m_window; }

// A single URL with an image or a file behind it is shown as that image or file instead.
bool QuickLookHelper::usesWebPreview(const ClipboardItem& item) {
  return item.fields().cachedIsSingleURL && !item.isImage() && !item.fileURL();
}

QWidget* QuickLookHelper::window() const { return m_window; }

QuickLookMediaView* QuickLookHelper::mediaView() const {
  return m_media;
}

// The web panel counts as the same preview, so toggle and close work whichever of the two is
// showing.
bool QuickLookHelper::isVisible() const {
  return (m_window && m_window->isVisible()) ||
         (WebPreviewPanel::hasShared() && WebPreviewPanel::shared().isVisible());
}

void QuickLookHelper::close() {
  // Hiding the window is enough to silence a playing file, because the media view stops in its
  // hideEvent. The window itself is kept for the next item.
  if (m_window && m_window->isVisible()) m_window->hide();
  else if (WebPreviewPanel::hasShared() && WebPreviewPanel::shared().isVisible())
    WebPreviewPanel::shared().closePanel();
}

// Called by the web panel when its navigation reaches an item for this window. The navigate
// callback and the anchor widget of the earlier request stay in force.
void QuickLookHelper::resumeAfterWebPreview(const ClipboardItemPtr& item,
                                            const QList<ClipboardItemPtr>& list, int index) {
  m_items = list;
  m_index = index;
  showPreview(item, m_from);
}

// Stores the list and callback before showing, because present copies them to the web panel.
void QuickLookHelper::showPreview(const ClipboardItemPtr& item, const QList<ClipboardItemPtr>& list,
                                  int index, Navigate onNavigate, QWidget* from) {
  m_items = list;
  m_index = index;
  m_onNavigate = std::move(onNavigate);
  m_from = from;
  showPreview(item, from);
}

void QuickLookHelper::showPreview(const ClipboardItemPtr& item, QWidget* from) {
  if (!item || !HistoryGate::shared().isOpen()) return;
  // A null `from` keeps the earlier anchor, so the window is still placed beside the widget it was
  // first opened from.
  if (from) m_from = from;
  // Numbers this request. If 7 waits for a reveal and the user moves on to make 8, the late grant
  // for 7 no longer matches and is dropped.
  const quint64 request = ++m_request;
  const bool revealed = item->isConcealed() && isRevealed && isRevealed(*item);
  if (item->isConcealed() && !revealed && RevealGate::hasShared()) {
    QPointer<QuickLookHelper> self(this);
    RevealGate::shared().requestReveal(item, QStringLiteral("quick-look"),
                                       [self, item, request](bool granted) {
                                         if (!self || !granted || request != self->m_request)
                                           return;
                                         self->m_content = QuickLookContent::of(*item, true);
                                         self->showContent(item);
                                       });
    return;
  }
  // With no reveal gate to ask, a concealed item stays unseen.
  if (item->isConcealed() && !revealed) return;
  present(item);
}

void QuickLookHelper::present(const ClipboardItemPtr& item) {
  // showPreview has settled the reveal question already, so `revealed` is passed as true.
  m_content = QuickLookContent::of(*item, true);
  const bool web = usesWebPreview(*item);
  // Closes the panel when the next item belongs in the window, so the two are not open side by
  // side.
  if (!web && WebPreviewPanel::hasShared() && WebPreviewPanel::shared().isVisible())
    WebPreviewPanel::shared().closePanel();
  if (web && m_useWebPanel) {
    const std::optional<QUrl> link = WebPreviewPanel::linkOf(*item);
    WebPreviewPanel& panel = WebPreviewPanel::shared();
    // Both conditions are needed; otherwise the link goes on to the browser below.
    if (link && panel.canShowPages()) {
      if (m_window) m_window->hide();
      if (!m_items.isEmpty()) {
        panel.allClipboardItems = m_items;
        panel.currentClipboardIndex = m_index;
        panel.onNavigate = m_onNavigate;
        // The panel is shared and can call back after this helper is gone, so the callback holds a
        // guarded pointer.
        QPointer<QuickLookHelper> self(this);
        panel.showQuickLookForItem = [self](const ClipboardItemPtr& next,
                                            const QList<ClipboardItemPtr>& list, int index) {
          if (self) self->resumeAfterWebPreview(next, list, index);
        };
      }
      panel.show(*link);
      return;
    }
  }
  if (m_content.kind == QuickLookContent::Kind::link) {
    // Without the web preview the page opens in the default browser; the window steps aside.
    if (m_window) m_window->hide();
    if (openLink) openLink(m_content.url);
    return;
  }
  if (m_content.kind == QuickLookContent::Kind::none) return;
  showContent(item);
}

void QuickLookHelper::showContent(const ClipboardItemPtr& item) {
  // Until its picture is read, an image shows as an empty picture area.
  render();
  QPointer<QuickLookHelper> self(this);
  // Taken without counting up, since showPreview has just done so. The window has to be rendered
  // before a read starts, because answers are dropped while it is not visible.
  const quint64 request = m_request;
  if (!m_content.textPath.isEmpty()) {
    // The path is copied into the task: m_content belongs to the GUI thread and may describe
    // another item by the time the worker runs.
    pictureQueue().async([self, item, request, path = m_content.textPath] {
      std::optional<QString> text = QuickLookContent::readText(path);
      Dispatch::mainAsync([self, item, request, text = std::move(text)] {
        // Back on the GUI thread, where the helper can be tested and used. A closed window or a
        // newer request makes the text useless.
        if (!self || request != self->m_request || !self->m_window || !self->m_window->isVisible())
          return;
        if (text) {
          self->m_content.text = *text;
          self->m_content.textPath.clear();
        } else {
          // A failed read rebuilds the content as unreadable, so the file's details and the
          // problem appear in place of an empty text.
          self->m_content = QuickLookContent::of(*item, true, true);
        }
        self->render();
      });
    });
    return;
  }
  // The picture is here already, or there is none to read.
  if (!m_content.image.isNull() || !m_content.pictureSource.isSet()) return;
  pictureQueue().async([self, item, request, source = m_content.pictureSource] {
    QString problem;
    QImage picture = QuickLookContent::readPicture(source, &problem);
    Dispatch::mainAsync([self, item, request, picture = std::move(picture), problem] {
      // A picture for an item no longer shown is dropped.
      if (!self || request != self->m_request || !self->m_window || !self->m_window->isVisible())
        return;
      if (picture.isNull()) {
        // What shows without a picture; nothing at all closes the window. A PDF that no library
        // can draw says what it needs rather than that the file is unreadable.
        self->m_content = QuickLookContent::of(*item, true, true);
        // The specific reason replaces the general one. It is left out when the fallback found
        // something else to show and has no problem to report.
        if (!problem.isEmpty() && !self->m_content.problem.isEmpty())
          self->m_content.problem = problem;
        if (self->m_content.kind == QuickLookContent::Kind::none)
          self->m_window->hide();
        else
          self->render();
        return;
      }
      self->m_content.image = picture;
      self->m_content.pictureSource = {};
      // Just the picture is swapped. A full render would rebuild the widgets and bring the window
      // to the front again.
      if (auto* view = self->m_window->findChild<PreviewImageView*>(QStringLiteral("quickLookImage")))
        view->setImage(picture);
    });
  });
}

void QuickLookHelper::render() {
  if (!m_window) {
    m_window = new QWidget(nullptr, Qt::Window);
    m_window->setObjectName(QStringLiteral("quickLook"));
    // Closing by the window's own button hides it, so m_window stays valid and can be reused.
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->installEventFilter(this);
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(12, 12, 12, 12);
    m_window->resize(720, 540);
  }
  // Cleared before the old widgets go, so that mediaView does not hand out a view about to be
  // deleted.
  m_media = nullptr;
  auto* layout = static_cast<QVBoxLayout*>(m_window->layout());
  // Deleting a layout item does not delete its widget, so both are handled. Hiding stops a playing
  // media view now, while deleteLater waits for the event loop. Removing the parent takes the old
  // widget out of the window, so that findChild in showContent finds the new picture view and not
  // the one on its way out.
  while (QLayoutItem* old = layout->takeAt(0)) {
    if (QWidget* w = old->widget()) {
      w->hide();
      w->setParent(nullptr);
      w->deleteLater();
    }
    delete old;
  }
  const QuickLookContent& c = m_content;
  m_window->setWindowTitle(c.windowTitle);
  m_window->setAccessibleName(tr("Quick Preview: %1").arg(c.windowTitle));
  switch (c.kind) {
    case QuickLookContent::Kind::text:
    case QuickLookContent::Kind::richText: {
      auto* text = new SelectableText(m_window);
      text->setObjectName(QStringLiteral("quickLookText"));
      QPalette p = text->palette();
      p.setColor(QPalette::Text, m_window->palette().color(QPalette::WindowText));
      text->setPalette(p);
      text->setContent(c.text, c.rtf);
      layout->addWidget(text);
      break;
    }
    case QuickLookContent::Kind::image:
    case QuickLookContent::Kind::pdf: {
      auto* view = new PreviewImageView(m_window);
      view->setObjectName(QStringLiteral("quickLookImage"));
      // Null while the worker is still reading; showContent then finds this view by its object
      // name and fills it.
      view->setImage(c.image);
      view->setAccessibleName(c.title);
      layout->addWidget(view);
      break;
    }
    case QuickLookContent::Kind::media:
      // Without a playback factory the case runs on into the default one, which shows the file's
      // icon and details.
      if (MediaPlaybackFactory* factory = MediaPlaybackFactory::shared()) {
        auto* view = new QuickLookMediaView(c.url, c.audio, factory, m_window);
        view->setAccessibleName(c.title);
        m_media = view;
        layout->addWidget(view);
        break;
      }
      [[fallthrough]];
    default: {
      auto* icon = new QLabel(m_window);
      icon->setAlignment(Qt::AlignCenter);
      icon->setPixmap(QFileIconProvider().icon(QFileInfo(c.url.toLocalFile())).pixmap(128, 128));
      layout->addStretch(1);
      layout->addWidget(icon);
      auto addLine = [&](const QString& text, QFont::Weight weight) {
        auto* label = new QLabel(m_window);
        // File names and paths come from outside, so they are shown as they are and not read as
        // markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(text);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        label->setFont(MarkdownRenderer::systemFont(12, weight));
        layout->addWidget(label);
      };
      addLine(c.title, QFont::DemiBold);
      for (const auto& [label, value] : c.details) addLine(label + QStringLiteral(": ") + value, QFont::Normal);
      if (!c.problem.isEmpty()) addLine(c.problem, QFont::Normal);
      layout->addStretch(1);
      break;
    }
  }
  // Placement happens just when the window opens. Stepping to another item keeps the place and
  // size the user gave it.
  if (!m_window->isVisible()) {
    if (m_from && m_from->screen()) {
      const QWidget* from = m_from->window();
      // The frame as the window manager drew it the last time, else as most draw one.
      const QWindow* handle = m_window->windowHandle();
      QMargins frame = handle ? handle->frameMargins() : QMargins();
      if (frame.isNull()) frame = WorkAreaFit::kAssumedFrame;
      m_window->setGeometry(placement(visibleScreenGeometry(*m_from->screen()).toRect(),
                                      from->isVisible() ? from->frameGeometry() : QRect(),
                                      QSize(720, 540), frame));
    }
    m_window->show();
  }
  m_window->raise();
  m_window->activateWindow();
}

// Works on plain rectangles and returns the geometry without the frame, as setGeometry expects.
// With a window covering x 0 to 399 of a 1920 by 1080 area, the band to its right is 1520 wide and
// holds the wanted 720 by 540 whole, so the preview is centred there.
QRect QuickLookHelper::placement(const QRect& available, const QRect& beside, QSize wanted,
                                 const QMargins& frame) {
  constexpr int kMargin = 12;
  constexpr QSize kLeast(360, 270);
  const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
  // The window with its frame, as large as wanted if the area holds it, in the area's middle.
  const auto centred = [&](const QRect& area, QSize size) {
    // The frame is added before limiting the size and removed again at the end, so it is the
    // framed window that stays within the area.
    QRect outer(QPoint(0, 0), (size + framing).boundedTo(area.size()));
    outer.moveCenter(area.center());
    return outer.marginsRemoved(frame);
  };
  const QRect covered = beside.intersected(available);
  // No visible window to avoid, or one on another screen: the whole area is used.
  if (covered.isEmpty()) return centred(available, wanted);
  // The free bands of the screen beside the window, the roomiest one first.
  QList<QRect> bands = {
      QRect(QPoint(available.left(), available.top()), QPoint(covered.left() - 1, available.bottom())),
      QRect(QPoint(covered.right() + 1, available.top()), available.bottomRight()),
      QRect(available.topLeft(), QPoint(available.right(), covered.top() - 1)),
      QRect(QPoint(available.left(), covered.bottom() + 1), available.bottomRight()),
  };
  // Rates a band by the pixels of preview it could hold, after margins and frame. Negative sides
  // count as 0; otherwise two of them would multiply into a large positive area. qint64 keeps the
  // product from overflowing.
  const auto shown = [&](const QRect& band) {
    const QSize room = band.adjusted(kMargin, kMargin, -kMargin, -kMargin).size() - framing;
    const QSize size = wanted.boundedTo(room);
    return qint64(std::max(0, size.width())) * std::max(0, size.height());
  };
  // Room beyond the wanted size earns nothing, so two bands that hold the full preview are equal.
  // The stable sort then keeps the list's order: left, right, above, below.
  std::stable_sort(bands.begin(), bands.end(),
                   [&](const QRect& a, const QRect& b) { return shown(a) > shown(b); });
  // A band 380 wide leaves 356 between the margins, less than the 360 asked for, so the preview
  // would go over the window.
  const QRect band = bands.first().adjusted(kMargin, kMargin, -kMargin, -kMargin);
  // Without room for a readable preview beside the window, it goes over the window's middle.
  if (band.width() - framing.width() < kLeast.width() ||
      band.height() - framing.height() < kLeast.height())
    return centred(available, wanted);
  return centred(band, wanted);
}

// Returns whether a preview is visible afterwards. It closes an open one whatever item is passed,
// so the same key opens and closes.
bool QuickLookHelper::toggle(const ClipboardItemPtr& item, const QList<ClipboardItemPtr>& displayed,
                             Navigate onNavigate, QWidget* from) {
  if (isVisible()) {
    close();
    return false;
  }
  if (!item) return false;
  QList<ClipboardItemPtr> list;
  for (const ClipboardItemPtr& entry : displayed)
    if (entry && (!entry->isConcealed() || (isRevealed && isRevealed(*entry)))) list.append(entry);
  // Stays 0 if the item is not in the filtered list, which leaves out concealed entries that are
  // not revealed.
  int index = 0;
  for (int i = 0; i < list.size(); ++i) {
    if (list[i]->id() == item->id()) {
      index = i;
      break;
    }
  }
  showPreview(item, list, index, std::move(onNavigate), from);
  // Asked anew because showing can end without a preview: a link may go to the browser, and a
  // reveal may still be waiting.
  return isVisible();
}

bool QuickLookHelper::handleArrowKey(int qtKey) {
  const bool back = qtKey == Qt::Key_Left || qtKey == Qt::Key_Up;
  const bool forward = qtKey == Qt::Key_Right || qtKey == Qt::Key_Down;
  if (!back && !forward) return false;
  // The key counts as handled even with nothing to step through, so it is not passed on.
  if (m_items.isEmpty()) return true;
  const int last = int(m_items.size()) - 1;
  // Steps wrap round: with three items, back from index 0 goes to 2 and forward from 2 goes to 0.
  if (back) navigateToIndex(m_index >= 1 ? m_index - 1 : last);
  else navigateToIndex(m_index < last ? m_index + 1 : 0);
  return true;
}

void QuickLookHelper::navigateToIndex(int index) {
  // With a single item the wrapped index equals the current one, so an arrow key does not restart
  // what is showing.
  if (index < 0 || index >= m_items.size() || index == m_index) return;
  m_index = index;
  // A copy of the pointer, so the item stays valid even if the callback replaces m_items.
  const ClipboardItemPtr item = m_items[index];
  if (m_onNavigate) m_onNavigate(item, index);
  showPreview(item, m_from);
}

bool QuickLookHelper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Keys a focused child has used do not get here. The event is consumed, so the key that closed
    // the preview has no further effect in it.
    if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Space) {
      close();
      return true;
    }
    if (handleArrowKey(key->key())) return true;
  }
  return QObject::eventFilter(watched, event);
}
