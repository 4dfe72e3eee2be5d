// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/CardPainter.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <QScopeGuard>
#include <QThreadPool>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "Base/Clock.h"
#include "Base/CopiedFile.h"
#include "Base/ImageBytes.h"
#include "Base/LocalizedStrings.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryColor.h"
#include "LinkPreview/LinkPreviewImageCache.h"
#include "LinkPreview/LinkPreviewService.h"
#include "Media/AudioMetadataService.h"
#include "Media/AudioPlayerManager.h"
#include "Ui/HistoryList/AudioCard.h"
#include "Ui/HistoryList/CardDrawing.h"
#include "Ui/HistoryList/CardFileStack.h"
#include "Ui/HistoryList/ItemRowDelegate.h"
#include "Ui/HistoryList/RichTextContrast.h"
#include "Ui/HistoryList/CardImageContent.h"
#include "Ui/HistoryList/RowChrome.h"
#include "Ui/HistoryList/SourceAppIcons.h"
#include "Ui/HistoryList/SourceAppPlaceholderIcon.h"
#include "Ui/Kit/ColorMath.h"

using namespace CardLayout;
namespace Look = CardTitleBarLook;

namespace {

using CardDrawing::pixelFont;

// Measures, hit-tests and paints item cards, and draws the same kind of title bar above plain list
// rows. Measuring, painting and clicks on a card go through geometry(), which takes its numbers
// from frameInputs(), so a click is tested against the layout that was drawn. Decoding pictures
// and reading file types happen on one pool thread; the results are queued to the application's
// thread, stored in maps there and announced through m_changed. Those callbacks hold m_alive, a
// shared slot that the destructor sets to null. While content is painted, m_text holds text
// colours that show on the card, and the style helpers pick them up through textPalette().
QPainterPath roundedPath(const QRectF& rect, double radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

QColor faded(const QColor& colour, double opacity) { return ColorMath::withOpacity(colour, opacity); }

// The frame gives just the centre; the symbol's extent comes from the size, so an oblong frame
// does not stretch it.
void drawSymbol(QPainter& p, const QString& name, const QRectF& frame, double size,
                const QColor& colour) {
  CardDrawing::drawSymbol(p, name, frame.center(), size, colour);
}

// The theme's material behind a card or a bar: its background colour, translucent.
QColor material(const ThemeColors& colors, double opacity) {
  return faded(colors.background.isValid() ? colors.background : QColor(Qt::white), opacity);
}

}  // namespace

CardPainter::CardPainter(ItemRowDelegate& content)
    : m_content(content),
      m_settings(content.cardSettings()),
      m_alive(std::make_shared<CardPainter*>(this)) {
  // Called in the body because the default metadata request captures m_alive, which has to exist
  // by then. Empty sources ask for the full set of defaults.
  setAudioSources({});
}

// Fills each source left empty with one that asks the shared audio services; a source that was
// given is kept. The defaults look the service up at each call, so it may be created after the
// painter. Until then there is no metadata, a request does nothing, and the player counts as idle.
void CardPainter::setAudioSources(AudioSources sources) {
  if (!sources.cachedMetadata) {
    sources.cachedMetadata = [](const QString& path) -> std::optional<AudioMetadata> {
      if (const AudioMetadataService* service = AudioMetadataService::shared())
        return service->cachedMetadata(path);
      return std::nullopt;
    };
  }
  if (!sources.requestMetadata) {
    // The slot is captured instead of this, since the reply may come after the painter is gone.
    const std::shared_ptr<CardPainter*> alive = m_alive;
    sources.requestMetadata = [alive](const QUrl& url) {
      AudioMetadataService* service = AudioMetadataService::shared();
      if (!service) return;
      // The metadata handed over is not used here: the reply just asks for a redraw, and that
      // redraw reads the values through cachedMetadata.
      service->fetchMetadata(url, false, nullptr, [alive](const AudioMetadata&) {
        CardPainter* self = *alive;
        if (self && self->m_changed) self->m_changed();
      });
    };
  }
  if (!sources.isLoadingMetadata) {
    sources.isLoadingMetadata = [](const QString& path) {
      const AudioMetadataService* service = AudioMetadataService::shared();
      return service && service->isProcessing(path);
    };
  }
  if (!sources.playerState) {
    sources.playerState = [](const QUrl& url) {
      AudioCard::PlayerState state;
      if (const AudioPlayerManager* player = AudioPlayerManager::shared()) {
        // Loading and error are asked of the player as a whole, not for this URL; isCurrent tells
        // whether they concern it.
        state.isCurrent = player->currentURL() && *player->currentURL() == url;
        state.isLoading = player->isLoading();
        state.error = player->error();
        state.isPlaying = player->isPlayingURL(url);
      }
      return state;
    };
  }
  m_audio = std::move(sources);
}

// Clears the shared slot, which the pending callbacks keep alive and test before they touch the
// painter. There is no lock, so the painter has to be destroyed on the application's thread, where
// the queued results run.
CardPainter::~CardPainter() { *m_alive = nullptr; }

namespace {
// One thread shared by the painters, so pictures are decoded one after another and do not compete
// with drawing. The pool is created at first use and not deleted, so no destructor waits for it at
// exit.
QThreadPool& artworkPool() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool;
    p->setMaxThreadCount(1);
    return p;
  }();
  return *pool;
}
}  // namespace

// Answers at once: the decoded picture, or a null image while it is being decoded, when there is
// no data, or when the data exceeds kMaxArtworkBytes. The path alone is the key, so the first
// decoded picture stays the answer for that path.
QImage CardPainter::artwork(const QString& path, const std::optional<QByteArray>& data) {
  if (!data || data->isEmpty() || data->size() > kMaxArtworkBytes) return {};
  const auto found = m_artwork.constFind(path);
  if (found != m_artwork.constEnd()) return *found;
  // A card may be painted many times before its picture is ready; the set keeps it to one job per
  // path.
  if (m_decodingArtwork.contains(path)) return {};
  m_decodingArtwork.insert(path);
  // The job needs its own reference to the bytes, because the caller's metadata may be gone when
  // it runs.
  const QByteArray bytes = *data;
  const std::shared_ptr<CardPainter*> alive = m_alive;
  artworkPool().start([bytes, path, alive] {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    ImageBytes::readAsSignatureSays(reader);
    QImage image;
    const QSize size = reader.size();
    if (size.isValid()) {
      // Scaling is set before read(), so the reader delivers the small picture directly. The
      // longer side becomes kArtworkPixels: a picture twice as wide as high ends at that width and
      // half that height. Smaller ones are left as they are, and an unknown size leaves the image
      // null.
      if (std::max(size.width(), size.height()) > kArtworkPixels)
        reader.setScaledSize(size.scaled(kArtworkPixels, kArtworkPixels, Qt::KeepAspectRatio));
      image = reader.read();
    }
    // The maps have no lock and are touched on the application's thread alone, so the result is
    // queued there instead of being stored by the pool thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [alive, path, image] {
      CardPainter* self = *alive;
      if (!self) return;
      // Both maps are brought up to date before m_changed is called, since a redraw started by it
      // may ask for this very path again.
      self->m_decodingArtwork.remove(path);
      self->m_artwork.insert(path, image);  // a null image: not decodable, not tried again
      if (self->m_changed) self->m_changed();
    });
  });
  return {};
}

// The picture of a copied file, with the same scheme as artwork(): a null image means not yet, not
// a picture, or not readable. The lookup comes before the scrolling test, so pictures that are
// already decoded stay visible while the list moves.
QImage CardPainter::filePicture(const QUrl& url, bool scrolling) {
  if (!url.isLocalFile() || url.toLocalFile().isEmpty()) return {};
  const QString path = url.toLocalFile();
  const auto found = m_filePictures.constFind(path);
  if (found != m_filePictures.constEnd()) return *found;
  // The type is asked last, because that question may itself start a job. Its first answer can be
  // no and turn to yes later; the redraw that follows then comes back here and starts the
  // decoding.
  if (scrolling || m_decodingPictures.contains(path) || !imageTypeOf(url)) return {};
  m_decodingPictures.insert(path);
  const std::shared_ptr<CardPainter*> alive = m_alive;
  artworkPool().start([path, alive] {
    const QImage image = CopiedFile::readImage(path, kMaxFilePictureBytes, kFilePicturePixels);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [alive, path, image] {
      CardPainter* self = *alive;
      if (!self) return;
      self->m_decodingPictures.remove(path);
      self->m_filePictures.insert(path, image);  // a null image: the icon stays
      if (self->m_changed) self->m_changed();
    });
  });
  return {};
}

// Waiting for the pool is not enough: results arrive as queued calls, so the maps are filled when
// the events are processed. Jobs that those results start in turn are not waited for.
void CardPainter::waitForBackgroundWork() {
  artworkPool().waitForDone();
  QCoreApplication::processEvents();
}

// Whether a URL stands for a picture, remembered under the whole URL. The first answer may be
// corrected from no to yes, never from yes to no.
bool CardPainter::imageTypeOf(const QUrl& url) {
  const QString key = url.toString();
  const auto found = m_imageTypes.constFind(key);
  if (found != m_imageTypes.constEnd()) return *found;
  // Cards are measured and drawn on the GUI thread: the name answers now, and the file's first
  // bytes are read on a pool thread (a file named like no picture may still be one; the card
  // is drawn again when it is).
  const bool byName = CardContent::conformsToImageTypeByName(url);
  // Stored before the job is started, so that calls made in the meantime find an answer and start
  // no second job.
  m_imageTypes.insert(key, byName);
  if (!byName && url.isLocalFile()) {
    const std::shared_ptr<CardPainter*> alive = m_alive;
    artworkPool().start([alive, key, url] {
      const bool image = CardContent::conformsToImageType(url);
      // A no confirms what is already stored, so nothing is sent back and no card is redrawn for
      // it.
      if (!image) return;
      QMetaObject::invokeMethod(QCoreApplication::instance(), [alive, key] {
        CardPainter* self = *alive;
        if (!self) return;
        self->m_imageTypes.insert(key, true);
        if (self->m_changed) self->m_changed();
      });
    });
  }
  return byName;
}

// The rule asks for types through the remembered check, the same one contentKind() uses, so the
// two agree on what a picture is.
bool CardPainter::displaysAsImage(const ClipboardItem& item) {
  return CardContent::shouldDisplayAsImage(item, [this](const QUrl& url) { return imageTypeOf(url); });
}

// Gathers what the rule needs to know about files and thumbnails. Measuring, painting and the
// audio button each ask here, so they follow the same choice of content.
CardContent::Kind CardPainter::contentKind(const ClipboardItem& item) {
  CardContent::Inputs in;
  if (item.fileURL()) {
    // For a single file the two flags are opposites. For a list they are separate questions and
    // may both be true: of three files, one can be gone and two still there.
    in.fileAvailable = m_content.files().isReachable(*item.fileURL());
    in.fileMissing = !in.fileAvailable;
  } else if (item.fileURLs() && !item.fileURLs()->isEmpty()) {
    in.fileMissing = m_content.files().anyMissing(*item.fileURLs());
    in.fileAvailable = m_content.files().anyReachable(*item.fileURLs());
  }
  const bool asImage = displaysAsImage(item);
  // The thumbnail is looked up just for an item shown as a picture or one whose file is gone;
  // otherwise the flag keeps its default.
  if (asImage || in.fileMissing) in.hasDisplayImage = !m_content.rowStates().thumbnail(item).isNull();
  return CardContent::kind(item, in, [this](const QUrl& url) { return imageTypeOf(url); });
}

// Collects what layoutCard() needs. The content's height is measured only when the mode is neither
// square nor of a given height, because in those modes the content does not decide how tall the
// card is. The card's item must be set: it is used without a test.
FrameInputs CardPainter::frameInputs(const Card& card) {
  FrameInputs in;
  in.cardWidth = card.cardWidth;
  in.mode = card.mode;
  in.hasText = card.item->hasText();
  in.fills = CardContent::fills(*card.item, displaysAsImage(*card.item), m_settings);
  in.titleBarHeight = m_settings.showListEntryTitleBar
                          ? cardTitleBarHeight(card.cardWidth, m_settings.sourceAppIconSize)
                          : 0;
  in.verticalPadding = verticalPadding(card.mode, m_settings);
  if (!card.mode.square && !card.mode.height) {
    const CardContent::Kind kind = contentKind(*card.item);
    // Works from the fields filled in above, so it has to come after them.
    const double width = contentWidth(in);
    switch (kind) {
      case CardContent::Kind::audio:
        // Depends on the width alone, so the card keeps its height when the metadata arrives:
        // artwork of 120 gives 160.
        in.contentHeight = AudioCard::artworkSize(AudioCard::Layout::card, width) + 40;
        break;
      case CardContent::Kind::unknown:
        in.contentHeight = QFontMetricsF(pixelFont(m_settings.listItemFontSize)).lineSpacing();
        break;
      case CardContent::Kind::imagePlaceholder:
        in.contentHeight = CardImageContent::placeholderHeight(*card.item, width, imageStyle());
        break;
      case CardContent::Kind::image:
        // The thumbnail's size goes into the height, so a card has to be measured again once its
        // picture has arrived.
        in.contentHeight = CardImageContent::height(
            CardImageContent::form(m_settings), *card.item,
            m_content.rowStates().thumbnail(*card.item).size().toSizeF(), width, m_settings,
            imageStyle(), card.isScrolling);
        break;
      case CardContent::Kind::objectCopy:
        in.contentHeight = CardObjectCopyContent::height(objectInputs(card), width, objectStyle());
        break;
      case CardContent::Kind::missingFile:
        // A concealed item is measured by its masked text; paintContent() makes the same choice,
        // so the height fits what is shown.
        in.contentHeight = CardFileContent::missingFileHeight(
            card.item->isConcealed() ? card.item->displayContent() : card.item->summaryText(), width,
            fileStyle());
        break;
      case CardContent::Kind::multipleFiles:
        in.contentHeight =
            CardFileContent::multipleFilesHeight(*card.item->fileURLs(), card.cardWidth, fileStyle());
        break;
      case CardContent::Kind::singleFile:
        in.contentHeight =
            CardFileContent::singleFileHeight(*CardContent::singleFileURL(*card.item), width, fileStyle());
        break;
      default:
        // The remaining kinds are measured by the row delegate, under the same row kind that
        // paintContent() later draws with.
        in.contentHeight =
            m_content.contentHeight(*card.item, width, CardContent::rowKind(kind, *card.item));
    }
  }
  return in;
}

CardGeometry CardPainter::geometry(const Card& card, const QPointF& origin) {
  return layoutCard(origin, frameInputs(card));
}

double CardPainter::height(const Card& card) { return geometry(card).cell.height(); }

ButtonContext CardPainter::buttonContext(const Card& card) const { return buttonContext(card, true); }

// The close and inline-edit buttons exist on cards alone, so for a list bar they are off whatever
// the card says.
ButtonContext CardPainter::buttonContext(const Card& card, bool cardMode) const {
  const ClipboardItem& item = *card.item;
  ButtonContext c;
  c.cardMode = cardMode;
  c.width = card.cardWidth;
  c.hasContent = item.hasText();
  c.hasPrimaryFile = item.fileURL() || (item.fileURLs() && !item.fileURLs()->isEmpty());
  c.isSingleURL = item.cachedIsSingleURL();
  // Reads a cached answer: as long as links have not been looked for, the item counts as having
  // none, and no search is started from here.
  c.hasLinks = item.caches()._hasLinks.value_or(false);
  c.canPreview = card.canPreview;
  c.canAnalyze = card.canAnalyze;
  c.canSpeak = card.canSpeak;
  c.canRevealFiles = card.canRevealFiles;
  c.hasClose = cardMode && card.hasClose;
  c.hasInlineEdit = cardMode && card.hasInlineEdit;
  return c;
}

// The order is read from the user defaults at each call, not from the settings snapshot, so a
// changed order shows at the next drawing.
QList<TitleBarItemId> CardPainter::shownButtons(const Card& card) const {
  return CardLayout::shownButtons(TitleBarItemIds::shownOrder(UserDefaults::standard()), m_settings,
                                  buttonContext(card));
}

// The text in the copy-time slot: the row's number with its hotkey, or the time since the copy. It
// is worked out anew at each call except while the list scrolls, when a matching stored text is
// reused.
QString CardPainter::copyTimeText(const Card& card, bool cardMode) const {
  const bool number = m_settings.showItemNumberInsteadOfCopyTime;
  const bool compact = isCompactTime(cardMode, card.cardWidth);
  const QDateTime date = card.item->date();
  auto cached = m_cachedTimestamps.find(card.item->id());
  // The stored text must have been made for the same date and form. The row counts just for
  // numbers: when a new item moves row 3 to row 4, its number is out of date while its time text
  // is not.
  const bool fresh = cached != m_cachedTimestamps.end() && cached->date == date &&
                     cached->itemNumber == number && cached->compact == compact &&
                     (!number || cached->rowIndex == card.rowIndex);
  // Outside scrolling even a matching text is passed over, because the time text depends on the
  // current moment, which the entry does not record.
  if (card.isScrolling && fresh) return cached->text;
  const QString text = number ? itemNumberText(card.rowIndex, m_settings.enableHotkeyPaste)
                              : CardLayout::copyTimeText(date, Clock::shared().now(), compact);
  // One entry per item: asking for the compact form replaces the long one, and the other way
  // round.
  m_cachedTimestamps.insert(card.item->id(), {date, number, compact, card.rowIndex, text});
  return text;
}

// Lays the bar out in up to three steps: with the full copy-time text, with its short form, and
// last with the slot itself cut down. Drawing and hit-testing both use the result, so buttons are
// hit where they are seen.
TitleBarGeometry CardPainter::layoutBar(const Card& card, const QRectF& bar, bool cardMode) {
  // A card bar is sized by this painter's settings and its own width, a list bar by the row
  // delegate's settings.
  const TitleBarMetrics m =
      cardMode ? cardTitleBarMetrics(card.cardWidth, m_settings.sourceAppIconSize)
               : listTitleBarMetrics(false, m_content.cardSettings().sourceAppIconSize);
  const QFontMetricsF timeMetrics(pixelFont(m.smallFontSize));
  const QString time = copyTimeText(card, cardMode);
  const bool hasTag = card.item->customTag() && !card.item->customTag()->isEmpty();
  const QList<TitleBarItemId> shown = CardLayout::shownButtons(
      TitleBarItemIds::shownOrder(UserDefaults::standard()), m_settings, buttonContext(card, cardMode));
  const bool icon = cardMode || m_content.cardSettings().showSourceAppIcon;
  TitleBarGeometry g = layoutTitleBar(bar, m, shown, timeMetrics.horizontalAdvance(time) + 2, hasTag, icon);
  // A paste hotkey too long for a narrow card ("Ctrl+Alt+Shift+2") is shortened to its key, and
  // the badge never reaches past the source icon: it stays inside the card.
  const auto overhangs = [&] {
    // Half a unit of overlap is put down to rounding: with the label starting at 40, a slot
    // starting at 39.6 is accepted and one at 39.4 is not. A bar without a copy time does not
    // overhang.
    for (const auto& [id, rect] : g.buttons)
      if (id == TitleBarItemId::copyTime) return rect.left() < g.label.left() - 0.5;
    return false;
  };
  if (!overhangs()) return g;
  const QString key = shortCopyTimeText(time);
  g = layoutTitleBar(bar, m, shown, timeMetrics.horizontalAdvance(key) + 2, hasTag, icon);
  if (!overhangs()) return g;
  // The left edge moves to the label's start but not past the slot's own right edge, so the width
  // cannot turn negative. A slot from 30 to 70 with the label at 44 becomes 44 to 70, and
  // fittedCopyTimeText() shortens the text to suit.
  for (auto& [id, rect] : g.buttons)
    if (id == TitleBarItemId::copyTime) rect.setLeft(std::min(rect.right(), g.label.left()));
  return g;
}

// The part after the last plus: "Ctrl+Alt+2" gives "2". A text without a plus comes back whole,
// and so does one ending in a plus, where that part would be empty.
QString CardPainter::shortCopyTimeText(const QString& text) {
  const QString key = text.section(QLatin1Char('+'), -1);
  return key.isEmpty() ? text : key;
}

// Finds the text for a slot that layoutBar() may have narrowed: the full text, else its short
// form, else that form elided. The 2 added here is the slack layoutBar() adds to the slot, and the
// two must stay equal, or a text would be shortened in a slot made for it.
QString CardPainter::fittedCopyTimeText(const Card& card, bool cardMode, const QRectF& rect,
                                        const QFontMetricsF& metrics) const {
  const QString full = copyTimeText(card, cardMode);
  // With the slack and the tolerance, a slot of 30 takes a text of up to 28.5.
  if (metrics.horizontalAdvance(full) + 2 <= rect.width() + 0.5) return full;
  const QString key = shortCopyTimeText(full);
  if (metrics.horizontalAdvance(key) + 2 <= rect.width() + 0.5) return key;
  return metrics.elidedText(key, Qt::ElideRight, rect.width());
}

TitleBarGeometry CardPainter::titleBar(const Card& card, const CardGeometry& g) {
  return layoutBar(card, g.titleBar, true);
}

// The origin and the point are in the same coordinates as those given to paint(). With the title
// bar switched off, or a point below it, there is no hit.
std::optional<TitleBarHit> CardPainter::hitTest(const Card& card, const QPointF& origin,
                                                const QPointF& point) {
  if (!m_settings.showListEntryTitleBar) return std::nullopt;
  const CardGeometry g = geometry(card, origin);
  if (!g.titleBar.contains(point)) return std::nullopt;
  return CardLayout::hitTest(titleBar(card, g), point);
}

// Zero means that no bar is drawn: the paint and hit-test methods for list bars both stop at an
// empty rectangle.
double CardPainter::listTitleBarHeight() const {
  if (!m_settings.showListEntryTitleBar || m_content.configuration().isMinimalListStyle) return 0;
  return CardLayout::listTitleBarHeight(false, m_content.cardSettings().sourceAppIconSize);
}

TitleBarGeometry CardPainter::listTitleBar(const Card& card, const QRectF& bar) {
  return layoutBar(card, bar, false);
}

// Saves the painter's state around the bar, because the parts drawn in it leave their own pen,
// brush and font behind.
void CardPainter::paintListTitleBar(QPainter& p, const QRectF& bar, const Card& card) {
  if (!card.item || bar.isEmpty()) return;
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  paintTitleBar(p, card, listTitleBar(card, bar), false);
  p.restore();
}

std::optional<TitleBarHit> CardPainter::hitTestListTitleBar(const Card& card, const QRectF& bar,
                                                            const QPointF& point) {
  if (bar.isEmpty() || !bar.contains(point)) return std::nullopt;
  return CardLayout::hitTest(listTitleBar(card, bar), point);
}

// The first match wins, so special cases stand before general ones. A single address or a colour
// code has text too and would read TEXT if that test came earlier; likewise TEXT+IMAGE has to be
// tried before IMAGE.
QString CardPainter::contentTypeLabel(const ClipboardItem& item) {
  if (item.isObjectCopy()) return QCoreApplication::translate("CardPainter", "OBJECT");
  if (item.isVideoFile()) return QCoreApplication::translate("CardPainter", "VIDEO");
  // Several files read as what the card shows of them: files, not one image.
  if (CardContent::isFileStack(item)) return QCoreApplication::translate("CardPainter", "FILE");
  if (item.hasText() && item.isImage())
    return QCoreApplication::translate("CardPainter", "TEXT+IMAGE");
  if (item.isImage()) return QCoreApplication::translate("CardPainter", "IMAGE");
  if (item.images() && !item.images()->isEmpty())
    return QCoreApplication::translate("CardPainter", "IMAGE");
  if (item.isAudioFile()) return QCoreApplication::translate("CardPainter", "AUDIO");
  if (item.isFile()) return QCoreApplication::translate("CardPainter", "FILE");
  if (item.cachedIsSingleURL()) return QCoreApplication::translate("CardPainter", "LINK");
  // A colour code is drawn as its colour, and named so (a concealed one stays plain text).
  if (!item.isConcealed() && item.cachedHexString() && CategoryColor::initHex(*item.cachedHexString()))
    return QCoreApplication::translate("CardPainter", "COLOR");
  if (item.hasText()) return QCoreApplication::translate("CardPainter", "TEXT");
  return QCoreApplication::translate("CardPainter", "ITEM");
}

// The edge by priority: selection, category, square card, then the general cell border. A selected
// card of a category therefore shows just the selection. The category edge is left out while the
// list scrolls, and an unreadable category colour becomes grey.
std::pair<QColor, double> CardPainter::border(const Card& card) const {
  if (card.isSelected) return {Look::systemBlue(), m_settings.selectionBorderWidth};
  if (!card.isScrolling && card.category && RowChrome::categoryIndicates(*card.category, m_settings))
    return {faded(CategoryColor::initHex(card.category->color).value_or(QColor(Qt::gray)), 0.4),
            double(m_settings.categoryBorderWidth)};
  if (card.mode.square) return {faded(m_content.colors().divider, 0.5), 1.5};
  if (m_settings.showCellBorders) return {m_settings.cellBorderColor, m_settings.cellBorderWidth};
  return {QColor(Qt::transparent), 0};
}

// Draws from back to front: background, title bar and content inside the rounded shape, then the
// edge on top. A card without an item draws nothing.
void CardPainter::paint(QPainter& p, const QPointF& origin, const Card& card) {
  if (!card.item) return;
  const CardGeometry g = geometry(card, origin);
  const ThemeColors colors = m_content.colors();
  const AppTheme theme = m_content.theme();
  const ColorScheme scheme = m_content.scheme();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (card.wasRecentlyCopied) {
    // Scales about the card's centre: the centre is moved to the origin, the scale applied and the
    // centre moved back. Scaling alone would also shift the card away from its place.
    p.translate(g.card.center());
    p.scale(kCopiedScale, kCopiedScale);
    p.translate(-g.card.center());
  }
  // The rounded clip has a save of its own, so that it is gone when the edge is drawn. The edge's
  // line lies half outside the shape, and the clip would cut that half off.
  p.save();
  p.setClipPath(roundedPath(g.card, kCornerRadius), Qt::IntersectClip);
  // surfaceColour() works out the result of these two fills to judge contrast, so a change to them
  // has to be made there as well.
  p.fillRect(g.card, material(colors, 0.9));
  p.fillRect(g.card, faded(cardColour(theme, scheme), card.cardTintOpacity));
  if (!g.titleBar.isEmpty()) paintTitleBar(p, card, titleBar(card, g), true);
  paintContent(p, card, g);
  p.restore();
  const auto [colour, width] = border(card);
  if (width > 0 && colour.alpha() > 0) {
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundedPath(g.card, kCornerRadius));
  }
  p.restore();
}

namespace {

// The least contrast of a title bar's words with the bar: the 4.5 to 1 that small text needs,
// and a little more for the smoothed edges of its letters.
constexpr double kBarTextContrast = 5.0;

// A text colour that hardly shows on `surface` gives way to the system's label colour for it.
QColor readableOn(const QColor& text, const QColor& surface, bool secondary) {
  // Two thresholds: below 3 the theme's colour is given up for a system one; from 3 up to 4.6 it
  // is kept and just adjusted. A colour at 3.5 therefore stays related to the theme, while one at
  // 2 does not.
  constexpr double kLeastContrast = 3;
  // What a reader needs of any text: 4.5 to 1.
  constexpr double kReadable = 4.6;
  // Picks between the system colours for light and for dark surfaces.
  const bool light = ColorMath::relativeLuminance(surface) > 0.4;
  const QColor chosen = ColorMath::contrastRatio(text, surface) >= kLeastContrast ? text
                        : secondary ? Look::systemSecondary(light)
                                    : Look::systemPrimary(light);
  // The chosen colour may be translucent, so it is laid over the surface first and measured as it
  // will look.
  if (ColorMath::contrastRatio(ColorMath::composite(chosen, surface), surface) >= kReadable)
    return chosen;
  return ColorMath::withContrast(chosen, surface, kReadable);
}

}  // namespace

// The colour the card's text stands on: the tint over the translucent background, as paint() fills
// them. The alpha is set to 1 so that contrast is measured on a solid colour; what lies behind the
// card is left out.
QColor CardPainter::surfaceColour(const Card& card) const {
  const QColor card_ = faded(cardColour(m_content.theme(), m_content.scheme()), card.cardTintOpacity);
  QColor surface = ColorMath::composite(card_, material(m_content.colors(), 0.9));
  surface.setAlphaF(1);
  return surface;
}

// Checks the four text colours against this card's surface. A theme without content colours of its
// own lends its general ones.
CardPainter::TextColours CardPainter::textColours(const Card& card) const {
  const ThemeColors colors = m_content.colors();
  const QColor surface = surfaceColour(card);
  TextColours out;
  out.text = readableOn(colors.text, surface, false);
  out.secondaryText = readableOn(colors.secondaryText, surface, true);
  out.contentText = readableOn(colors.contentText.value_or(colors.text), surface, false);
  out.contentSecondaryText =
      readableOn(colors.contentSecondaryText.value_or(colors.secondaryText), surface, true);
  return out;
}

// The theme's colours, with the text ones replaced while paintContent() is running. Outside it, as
// when frameInputs() builds a style for measuring, the theme's own text colours are returned.
ThemeColors CardPainter::textPalette() const {
  ThemeColors colors = m_content.colors();
  if (m_text) {
    colors.text = m_text->text;
    colors.secondaryText = m_text->secondaryText;
  }
  return colors;
}

// Draws the inside of a card by its kind. Audio, pictures, files and object copies have painters
// of their own; the remaining kinds go to the row delegate.
void CardPainter::paintContent(QPainter& p, const Card& card, const CardGeometry& g) {
  const ClipboardItem& item = *card.item;
  // The content's text in colours that show on this card, for as long as it is drawn.
  const TextColours text = textColours(card);
  m_text = text;
  m_content.setContentTextColours(std::make_pair(text.contentText, text.contentSecondaryText));
  // Undone on leaving by whichever way. The row delegate and m_text are shared by the cards, so
  // colours left behind would reach the next one.
  const auto restore = qScopeGuard([this] {
    m_text.reset();
    m_content.setContentTextColours(std::nullopt);
  });
  const CardContent::Kind kind = contentKind(item);
  const bool fills = CardContent::fills(item, displaysAsImage(item), m_settings);
  const ThemeColors colors = m_content.colors();
  p.save();
  // Content may be larger than its area in a square card or one of given height; the clip keeps it
  // off the title bar.
  p.setClipRect(g.contentArea, Qt::IntersectClip);
  if (fills) {
    if (!item.cachedHexString())
      p.fillRect(g.contentArea, faded(contentColour(m_content.theme(), m_content.scheme()),
                                      card.cardTintOpacity));
  } else if (m_content.cardSettings().enableRichTextDisplay && item.hasRtfData() &&
             !item.isConcealed()) {
    // There may be no state for this row yet; then no backing is drawn. A light style gets a
    // nearly opaque white behind the text, any other a nearly opaque black.
    const RowStateStore::RowState* state = m_content.rowStates().find(item.id());
    if (state && state->contrastStyle != RichTextContrast::BackgroundStyle::none)
      p.fillRect(g.contentArea, state->contrastStyle == RichTextContrast::BackgroundStyle::light
                                    ? QColor::fromRgbF(1, 1, 1, 0.85)
                                    : QColor::fromRgbF(0, 0, 0, 0.85));
  }
  switch (kind) {
    case CardContent::Kind::audio: paintAudio(p, g.content, item, card.isScrolling); break;
    case CardContent::Kind::unknown: paintUnknown(p, g.content); break;
    case CardContent::Kind::imagePlaceholder:
      CardImageContent::paintPlaceholder(p, g.content, item, imageStyle());
      // Shown: the thumbnail's arrival then re-measures the card (an unseen row is not told).
      m_content.rowStates().appeared(item);
      m_content.rowStates().requestThumbnail(item);  // images only, not pictures by file name
      break;
    case CardContent::Kind::image:
      m_content.rowStates().appeared(item);
      CardImageContent::paint(p, g.content, *card.item, m_content.rowStates().thumbnail(item),
                              m_settings, imageStyle(), card.isScrolling);
      break;
    case CardContent::Kind::objectCopy:
      m_content.rowStates().appeared(item);
      CardObjectCopyContent::paint(p, g.content, objectInputs(card), objectStyle());
      break;
    case CardContent::Kind::missingFile:
      CardFileContent::paintMissingFile(
          p, g.content, item.isConcealed() ? item.displayContent() : item.summaryText(), fileStyle());
      break;
    case CardContent::Kind::singleFile: {
      // Taken without a test, so the rule that names the kind has to choose singleFile only when
      // there is a URL. The multipleFiles case relies on fileURLs() in the same way.
      const QUrl url = *CardContent::singleFileURL(item);
      CardFileContent::paintSingleFile(p, g.content, url, m_content.files().isReachable(url),
                                       CardFileContent::fileIcon(url),
                                       fileStyle());
      break;
    }
    case CardContent::Kind::multipleFiles:
      // Pictures are asked for one by one through filePicture(), which gives a null image for
      // those not decoded yet; the card is redrawn as they arrive.
      CardFileContent::paintMultipleFiles(
          p, g.content, *item.fileURLs(), card.cardWidth,
          [this, &card](const QUrl& url) { return filePicture(url, card.isScrolling); }, fileStyle());
      break;
    default:
      // While the text is in an editor, neither it nor the link caption is drawn beneath. The
      // break leaves just the switch, so the painter's state is still restored.
      if (card.textInEditor) break;
      m_content.paintContent(p, g.content, card.item, CardContent::rowKind(kind, item));
      if (kind == CardContent::Kind::text) paintLinkCaption(p, item, g.contentArea);
  }
  Q_UNUSED(colors);
  p.restore();
}

// The caption over a link card that tells where its preview stands. There is none for concealed
// items, for anything but a single address, or when previews or the caption are switched off.
std::optional<CardPainter::Caption> CardPainter::linkQueueCaption(const ClipboardItem& item) {
  if (!m_settings.showLinkPreviewQueueOverlay || item.isConcealed() || !item.cachedIsSingleURL() ||
      !m_settings.enableLinkPreviews)
    return std::nullopt;
  const QString address = item.content().value_or(QString()).trimmed();
  if (address.isEmpty()) return std::nullopt;
  // The item's stored canonical address is preferred; without one it is derived from the text, so
  // the status is looked up under the canonical form either way.
  const QString key = item.linkPreviewCanonicalURL().value_or(
      LinkPreviewService::canonicalURLString(address));
  const QString status = m_linkStatus ? m_linkStatus(key)
                                      : LinkPreviewImageCache::shared().debugStatus(key);
  // Three cases: a cached preview shows the bare status, an image in memory or on disk puts "LOAD
  // | " before it, and with neither it reads "FALLBACK | " in yellow.
  if (item.caches()._linkPreviewCacheValid && item.caches()._cachedLinkPreview) return Caption{status, Qt::white};
  if (m_content.rowStates().hasLinkImageInMemory(item.id(), key) ||
      m_content.rowStates().linkImageFileExists(key))
    return Caption{QStringLiteral("LOAD | ") + status, Qt::white};
  return Caption{QStringLiteral("FALLBACK | ") + status, QColor(Qt::yellow)};
}

void CardPainter::paintLinkCaption(QPainter& p, const ClipboardItem& item, const QRectF& area) {
  const std::optional<Caption> caption = linkQueueCaption(item);
  if (!caption) return;
  QFont font = pixelFont(9);
  font.setStyleHint(QFont::Monospace);
  font.setFamily(QStringLiteral("monospace"));
  const QFontMetricsF metrics(font);
  // Leaves 4 outside the box and 4 inside it on both sides. An area of 200 allows a text of 184,
  // so the box is at most 192 wide and ends 4 before the right edge.
  const double width = std::max(0.0, area.width() - 16);
  const QString text = metrics.elidedText(caption->text, Qt::ElideRight, width);
  const QRectF box(area.left() + 4, area.top() + 4, metrics.horizontalAdvance(text) + 8,
                   metrics.height() + 8);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor::fromRgbF(0, 0, 0, 0.7));
  p.drawRoundedRect(box, 4, 4);
  p.setFont(font);
  p.setPen(caption->colour);
  p.drawText(box.adjusted(4, 4, -4, -4), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
  p.restore();
}

CardFileContent::Style CardPainter::fileStyle() const {
  const ThemeColors colors = textPalette();
  return {colors.text, colors.secondaryText,
          colors.background.isValid() ? colors.background : QColor(Qt::white),
          m_settings.listItemFontSize};
}

CardObjectCopyContent::Style CardPainter::objectStyle() const {
  const ThemeColors colors = textPalette();
  return {colors.text, colors.secondaryText, m_settings.listItemFontSize,
          textPreviewLines(m_content.configuration(), m_content.cardSettings())};
}

// Used for measuring and for painting, so both see the same picture and text. The text is filled
// in even when there is a thumbnail; the layout then prefers the picture.
CardObjectCopyContent::Inputs CardPainter::objectInputs(const Card& card) {
  const ClipboardItem& item = *card.item;
  CardObjectCopyContent::Inputs in;
  in.kindLabel = item.objectKindLabel();
  in.cardWidth = card.cardWidth;
  in.thumbnail = m_content.rowStates().thumbnail(item);
  // A concealed object shows its masked text.
  if (item.hasText() && item.contentLength() > 0)
    in.text = CardObjectCopyContent::previewText(item.isConcealed() ? item.displayContent()
                                                                    : item.content().value_or(QString()));
  return in;
}

CardImageContent::Style CardPainter::imageStyle() const {
  const ThemeColors colors = textPalette();
  return {colors.text, colors.secondaryText, m_settings.listItemFontSize};
}

void CardPainter::paintUnknown(QPainter& p, const QRectF& r) {
  const ThemeColors colors = textPalette();
  p.setPen(colors.secondaryText);
  p.setFont(pixelFont(m_settings.listItemFontSize));
  p.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
             LocalizedStrings::localized(QString::fromLatin1(CardContent::kUnknownContentKey)));
}

namespace {

// The text bar along the bottom of an audio card: the title (up to two lines), the artist and
// album, the details, and the play button beside them, centred in the bar.
struct AudioBar {
  QRectF bar;
  // As high as the text lines together and centred in the bar, beside the button.
  QRectF text;
  QStringList titleLines;
  // When the subtitle or the details are absent, their line and the gap above it are left out.
  std::optional<QString> subtitle;
  std::optional<QString> details;
  // Not yet cut to the visible content area; audioButton() does that before it reports the button.
  QRectF button;
};

// Places the parts of the bar for both painting and clicks. The height added up here has to match
// the steps paintAudio() takes from line to line.
AudioBar audioBar(const QRectF& r, const AudioMetadata& metadata) {
  const double d = AudioCard::playButtonDiameter(AudioCard::Layout::card);
  AudioBar b;
  // 12 at either edge and 10 between text and button: a width of 280 with a button of 36 leaves
  // 280 - 24 - 36 - 10 = 210.
  const double textWidth = std::max(1.0, r.width() - 24 - d - 10);
  const QFont titleFont = pixelFont(14, QFont::DemiBold);
  b.titleLines = CardDrawing::wrappedLines(metadata.title, titleFont, textWidth, 2);
  b.subtitle = AudioCard::subtitleText(metadata);
  b.details = AudioCard::detailsText(metadata);
  double height = b.titleLines.size() * QFontMetricsF(titleFont).lineSpacing();
  if (b.subtitle) height += 2 + QFontMetricsF(pixelFont(12)).lineSpacing();
  if (b.details) height += 2 + QFontMetricsF(pixelFont(10)).lineSpacing();
  // The taller of text and button, with 10 above and below: a text of 52 beside a button of 36
  // gives 72. The bar does not grow beyond the content itself.
  const double barHeight = std::min(r.height(), std::max(height, d) + 20);
  b.bar = QRectF(r.left(), r.bottom() - barHeight, r.width(), barHeight);
  b.text = QRectF(b.bar.left() + 12, b.bar.center().y() - height / 2, textWidth, height);
  b.button = QRectF(b.bar.right() - 12 - d, b.bar.center().y() - d / 2, d, d);
  return b;
}

}  // namespace

// Looks at what is cached and starts no read; requestAudioMetadata() does that.
std::optional<AudioMetadata> CardPainter::audioMetadata(const QUrl& url) {
  std::optional<AudioMetadata> cached;
  if (m_audio.cachedMetadata) cached = m_audio.cachedMetadata(url.toLocalFile());
  return AudioCard::displayMetadata(std::nullopt, std::nullopt, cached);
}

bool CardPainter::audioIsLoading(const QUrl& url) const {
  return m_audio.isLoadingMetadata && m_audio.isLoadingMetadata(url.toLocalFile());
}

// Asks once for each URL. A URL seen while scrolling is not recorded, so the first drawing after
// the list stops can still ask for it.
void CardPainter::requestAudioMetadata(const QUrl& url, bool scrolling, bool known) {
  if (known || scrolling || !m_audio.requestMetadata || m_requestedAudio.contains(url.toString()))
    return;
  // Recorded before the request goes out, so that redraws during the read do not ask again.
  m_requestedAudio.insert(url.toString());
  m_audio.requestMetadata(url);
}

// Where the play button can be clicked, or nothing when the card is not in its full audio layout.
std::optional<QRectF> CardPainter::audioButton(const Card& card, const QPointF& origin) {
  if (!card.item || !card.item->fileURL() || contentKind(*card.item) != CardContent::Kind::audio)
    return std::nullopt;
  const std::optional<AudioMetadata> shown = audioMetadata(*card.item->fileURL());
  if (AudioCard::state(false, shown, AudioCard::Layout::card) != AudioCard::State::cardLayout)
    return std::nullopt;
  const CardGeometry g = geometry(card, origin);
  // The painted button is clipped to the content area, so a part that is cut off must not take
  // clicks either.
  const QRectF button = audioBar(g.content, *shown).button & g.contentArea;
  if (button.isEmpty()) return std::nullopt;
  return button;
}

namespace {

// Milliseconds since the first call. The animations share this clock, so rings on different cards
// turn in step, and a change of the system time does not disturb them.
qint64 animationClock() {
  static QElapsedTimer clock = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return clock.elapsed();
}

const QColor kOrange(0xFF, 0x95, 0x00);

QColor gray(double opacity) { return QColor::fromRgbF(0.5, 0.5, 0.5, opacity); }

// The fallback row: the music symbol, the name, and the file's type or the reading's error.
void paintAudioFallback(QPainter& p, const QRectF& r, const QUrl& url,
                        const std::optional<AudioMetadata>& shown, double art, const QColor& text,
                        const QColor& secondary) {
  const QRectF row = r.adjusted(8, 8, -8, -8);
  const QRectF icon(row.left(), row.center().y() - art / 2, art, art);
  p.setPen(Qt::NoPen);
  p.setBrush(gray(0.15));
  p.drawRoundedRect(icon, 6, 6);
  drawSymbol(p, QStringLiteral("music.note"), icon, 24, secondary);
  const QRectF column(icon.right() + 12, row.top(), std::max(1.0, row.right() - icon.right() - 12),
                      row.height());
  p.setPen(text);
  p.setFont(pixelFont(13, QFont::Medium));
  const QFontMetricsF name(p.font());
  // The name ends at the column's middle and the second line starts 3 below it, so the two stay
  // apart whatever the name's height.
  p.drawText(QRectF(column.left(), column.center().y() - name.height(), column.width(), name.height()),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
             name.elidedText(AudioCard::fallbackName(url, shown), Qt::ElideRight, column.width()));
  // Having no metadata is not a failure: the second line then shows the plain detail without the
  // warning sign.
  const bool failed = shown && shown->errorMessage;
  QRectF second(column.left(), column.center().y() + 3, column.width(), 16);
  if (failed) {
    drawSymbol(p, QStringLiteral("exclamationmark.triangle"),
               QRectF(second.left(), second.top(), 10, 13), 9, kOrange);
    // Makes room for the warning sign of 10 and a gap of 4.
    second.setLeft(second.left() + 14);
    p.setPen(kOrange);
    p.setFont(pixelFont(10));
  } else {
    p.setPen(secondary);
    p.setFont(pixelFont(11));
  }
  p.drawText(second, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
             QFontMetricsF(p.font()).elidedText(AudioCard::fallbackDetail(url, shown),
                                                Qt::ElideRight, second.width()));
}

// The placeholder while the metadata is read: a grey artwork square with a turning ring and two
// shimmering bars; it asks its widget for the next frame.
void paintAudioPlaceholder(QPainter& p, const QRectF& r, AudioCard::Layout layout,
                           const QColor& ring) {
  // Read once, so the ring and the bars belong to the same moment of the animation.
  const qint64 now = animationClock();
  const double phase = AudioCard::shimmerPhase(now);
  const double art = AudioCard::artworkSize(layout, r.width());
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  if (layout == AudioCard::Layout::card) {
    // The artwork, a gap, the first bar of 12, a gap and the second bar of 10. With artwork of 100
    // that is 142: the bars start at 110 and 132 below the top and the second ends at 142.
    const double height = art + 10 + 12 + 10 + 10;
    const double top = r.center().y() - height / 2;
    const QRectF square(r.center().x() - art / 2, top, art, art);
    p.setBrush(gray(0.15));
    p.drawRoundedRect(square, 12, 12);
    AudioCard::paintSpinner(p, square.center(), 20 * 0.9, ring, now);
    const double first = std::min(120.0, r.width());
    AudioCard::paintShimmerBar(p, QRectF(r.center().x() - first / 2, square.bottom() + 10, first, 12),
                               4, gray(0.2), phase);
    const double second = std::min(90.0, r.width());
    AudioCard::paintShimmerBar(p, QRectF(r.center().x() - second / 2, square.bottom() + 32, second, 10),
                               4, gray(0.15), phase);
  } else {
    const QRectF row = r.adjusted(8, 8, -8, -8);
    const QRectF square(row.left(), row.center().y() - art / 2, art, art);
    p.setBrush(gray(0.2));
    p.drawRoundedRect(square, 6, 6);
    AudioCard::paintSpinner(p, square.center(), 20 * 0.7, ring, now);
    const double left = square.right() + 12;
    const double width = std::max(0.0, row.right() - left);
    // Centres the two bars and the gap between them, 30 in all; the second starts 14 + 4 = 18
    // below the first.
    const double top = row.center().y() - (14 + 4 + 12) / 2.0;
    AudioCard::paintShimmerBar(p, QRectF(left, top, width, 14), 3, gray(0.2), phase);
    AudioCard::paintShimmerBar(p, QRectF(left, top + 18, std::min(120.0, width), 12), 3, gray(0.15),
                               phase);
  }
  p.restore();
  // Each drawn frame asks for the next. The animation stops by itself once the metadata is there,
  // because the placeholder is then no longer painted.
  AudioCard::requestNextFrame(p);
}

}  // namespace

// Draws the round button for cards and rows alike. The sign in it is sized from the button's
// diameter, so it keeps its proportions in either place.
void CardPainter::paintAudioButton(QPainter& p, const QRectF& button, const QUrl& url,
                                   const QColor& accent) {
  // Loading, this file's error, pause while it plays, else play.
  const AudioCard::PlayerState player =
      m_audio.playerState ? m_audio.playerState(url) : AudioCard::PlayerState{};
  const double d = button.width();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(faded(accent, 0.15));
  p.drawEllipse(button);
  switch (AudioCard::buttonGlyph(player)) {
    case AudioCard::ButtonGlyph::progress:
      AudioCard::paintSpinner(p, button.center(), d / 2, accent, animationClock());
      // Requested for the turning ring alone; the other signs stand still and need no further
      // frames.
      AudioCard::requestNextFrame(p);
      break;
    case AudioCard::ButtonGlyph::warning:
      drawSymbol(p, QStringLiteral("exclamationmark.triangle"), button, d / 2.5, kOrange);
      break;
    case AudioCard::ButtonGlyph::pause:
      drawSymbol(p, QStringLiteral("pause.fill"), button, d / 2.4, accent);
      break;
    case AudioCard::ButtonGlyph::play:
      // A triangle centred by its box looks shifted to the left, so it is moved one unit to the
      // right.
      drawSymbol(p, QStringLiteral("play.fill"), button.translated(1, 0), d / 2.4, accent);
      break;
  }
  p.restore();
}

// Draws one of three states: the animated placeholder, the fallback row, or the full card with
// artwork, shade, text and button. The item must have a file URL, which is taken without a test.
void CardPainter::paintAudio(QPainter& p, const QRectF& r, const ClipboardItem& item,
                             bool scrolling) {
  const QUrl url = *item.fileURL();
  const std::optional<AudioMetadata> shown = audioMetadata(url);
  // Asked before the state is worked out, so that a read which counts as loading at once brings up
  // the placeholder in this same drawing.
  requestAudioMetadata(url, scrolling, shown.has_value());
  // The card's own text colours: the palette's may hardly show on the card.
  const ThemeColors colors = textPalette();
  const AudioCard::State state = AudioCard::state(audioIsLoading(url), shown, AudioCard::Layout::card);
  const double art = AudioCard::artworkSize(AudioCard::Layout::card, r.width());
  if (state == AudioCard::State::loadingPlaceholder) {
    paintAudioPlaceholder(p, r, AudioCard::Layout::card, colors.secondaryText);
    return;
  }
  if (state != AudioCard::State::cardLayout) {
    paintAudioFallback(p, r, url, shown, art, colors.text, colors.secondaryText);
    return;
  }

  // From here on the metadata is used without a test: the cardLayout state must not be given
  // without it.
  const QImage artwork = this->artwork(url.toLocalFile(), shown->artworkData);
  if (!artwork.isNull()) {
    // The artwork covers the whole box and keeps its proportions. One of 200 by 100 in a box of
    // 280 by 160 becomes 320 by 160 and reaches 20 past either side, where only the clip set by
    // paintContent() limits it.
    const QSizeF scaled = QSizeF(artwork.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
    p.drawImage(QRectF(r.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled), artwork);
  } else {
    p.fillRect(r, gray(0.2));
    // The symbol takes the shorter side less 60, so a box of 280 by 160 gets one of 100; very
    // small boxes still get 8.
    drawSymbol(p, QStringLiteral("music.note"), r.adjusted(30, 30, -30, -30),
               std::max(8.0, std::min(r.width(), r.height()) - 60), colors.secondaryText);
  }
  const AudioBar b = audioBar(r, *shown);
  // Runs from the bottom up, darkest at the lower edge, so that white text shows on bright artwork
  // too.
  QLinearGradient shade(b.bar.bottomLeft(), b.bar.topLeft());
  shade.setColorAt(0, QColor::fromRgbF(0, 0, 0, 0.7));
  shade.setColorAt(1, QColor::fromRgbF(0, 0, 0, 0.35));
  p.fillRect(b.bar, shade);
  double y = b.text.top();
  // Draws one line and moves y down by its spacing. The calls have to follow the order of the
  // lines, and the gaps of 2 between the groups are those audioBar() counted.
  const auto line = [&](const QString& text, const QFont& font, const QColor& colour) {
    p.setFont(font);
    p.setPen(colour);
    const QFontMetricsF metrics(font);
    p.drawText(QRectF(b.text.left(), y, b.text.width(), metrics.lineSpacing()),
               Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
               metrics.elidedText(text, Qt::ElideRight, b.text.width()));
    y += metrics.lineSpacing();
  };
  for (const QString& title : b.titleLines) line(title, pixelFont(14, QFont::DemiBold), Qt::white);
  if (b.subtitle) {
    y += 2;
    line(*b.subtitle, pixelFont(12), QColor::fromRgbF(1, 1, 1, 0.8));
  }
  if (b.details) {
    y += 2;
    line(*b.details, pixelFont(10), QColor::fromRgbF(1, 1, 1, 0.7));
  }
  paintAudioButton(p, b.button, url, colors.accent);
}

// Uses the same state and row geometry as paintAudioRow(), so a button is reported only while the
// row is in the layout that has one.
std::optional<QRectF> CardPainter::audioRowButton(const QRectF& content, const QUrl& url,
                                                  AudioCard::Layout layout) {
  const std::optional<AudioMetadata> shown = audioMetadata(url);
  if (AudioCard::state(audioIsLoading(url), shown, layout) != AudioCard::State::rowLayout)
    return std::nullopt;
  const QRectF button = AudioCard::rowGeometry(content, layout).button;
  if (button.isEmpty()) return std::nullopt;
  return button;
}

// The audio row of a plain list, with the same three states as the card. The text colours come
// from the caller, since the row does not stand on a card; the accent is the theme's.
void CardPainter::paintAudioRow(QPainter& p, const QRectF& r, const QUrl& url,
                                AudioCard::Layout layout, bool scrolling, const QColor& text,
                                const QColor& secondary) {
  const std::optional<AudioMetadata> shown = audioMetadata(url);
  requestAudioMetadata(url, scrolling, shown.has_value());
  const ThemeColors colors = m_content.colors();
  const AudioCard::State state = AudioCard::state(audioIsLoading(url), shown, layout);
  const double art = AudioCard::artworkSize(layout, r.width());
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (state == AudioCard::State::loadingPlaceholder) {
    paintAudioPlaceholder(p, r, layout, secondary);
  } else if (state != AudioCard::State::rowLayout) {
    paintAudioFallback(p, r, url, shown, art, text, secondary);
  } else {
    const AudioCard::RowGeometry g = AudioCard::rowGeometry(r, layout);
    // The box: the control background, half see-through, with a faint grey edge inside it.
    const QColor control = colors.secondaryBackground.isValid() ? colors.secondaryBackground
                                                                : colors.background;
    p.setPen(Qt::NoPen);
    p.setBrush(faded(control, 0.5));
    p.drawRoundedRect(g.box, 8, 8);
    p.setPen(QPen(gray(0.2), 0.5));
    p.setBrush(Qt::NoBrush);
    // The line is 0.5 wide, so moving it in by 0.25 keeps it wholly inside the box. The radius
    // shrinks by the same amount to stay parallel to the corner.
    p.drawRoundedRect(g.box.adjusted(0.25, 0.25, -0.25, -0.25), 7.75, 7.75);
    // The artwork, with its soft shadow.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(0, 0, 0, 0.1));
    // The shadow is half a unit larger on each side and one unit lower. The artwork's square is
    // drawn over it, which leaves just a rim in view.
    p.drawRoundedRect(g.artwork.translated(0, 1).adjusted(-0.5, -0.5, 0.5, 0.5), 6.5, 6.5);
    p.setBrush(gray(0.15));
    p.drawRoundedRect(g.artwork, 6, 6);
    const QImage artwork = this->artwork(url.toLocalFile(), shown->artworkData);
    if (!artwork.isNull()) {
      // Keeps the rounded clip to the artwork; the text lines that follow would otherwise be cut
      // away.
      p.save();
      p.setClipPath(roundedPath(g.artwork, 6), Qt::IntersectClip);
      const QSizeF scaled =
          QSizeF(artwork.size()).scaled(g.artwork.size(), Qt::KeepAspectRatioByExpanding);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(QRectF(g.artwork.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled),
                  artwork);
      p.restore();
    } else {
      drawSymbol(p, QStringLiteral("music.note"), g.artwork, std::max(8.0, art - 24), secondary);
    }
    // Title, subtitle and (in a full-size vertical row) the details.
    struct Line {
      QString text;
      QFont font;
      QColor colour;
    };
    QList<Line> lines{{shown->title, pixelFont(12, QFont::Medium), text}};
    if (const auto subtitle = AudioCard::subtitleText(*shown))
      lines.append({*subtitle, pixelFont(10), secondary});
    if (AudioCard::showsDetails(layout))
      if (const auto details = AudioCard::detailsText(*shown))
        lines.append({*details, pixelFont(9), faded(secondary, 0.8)});
    // Starts at -2 because each line adds a gap and the last one needs none: spacings of 15 and 12
    // give -2 + 17 + 14 = 29, which is 15 + 2 + 12.
    double height = -2;
    for (const Line& line : lines) height += QFontMetricsF(line.font).lineSpacing() + 2;
    double y = g.text.center().y() - height / 2;
    for (const Line& line : lines) {
      const QFontMetricsF metrics(line.font);
      p.setFont(line.font);
      p.setPen(line.colour);
      p.drawText(QRectF(g.text.left(), y, g.text.width(), metrics.lineSpacing()),
                 Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                 metrics.elidedText(line.text, Qt::ElideRight, g.text.width()));
      y += metrics.lineSpacing() + 2;
    }
    if (!g.button.isEmpty()) paintAudioButton(p, g.button, url, colors.accent);
  }
  p.restore();
}

// Settles the bar's colours and sizes once in a look and hands it to the four painters of its
// parts, so that they agree with each other.
void CardPainter::paintTitleBar(QPainter& p, const Card& card, const TitleBarGeometry& g,
                                bool cardMode) {
  TitleBarLook look;
  look.colors = m_content.colors();
  look.theme = m_content.theme();
  look.scheme = m_content.scheme();
  look.style = Look::style(m_settings.cardTitleBarStyleRaw);
  look.light = Look::isLightAppearance(look.theme, look.scheme);
  look.dark = Look::usesDarkGlyphs(look.theme, look.scheme, look.style);
  look.m = cardMode ? cardTitleBarMetrics(card.cardWidth, m_settings.sourceAppIconSize)
                    : listTitleBarMetrics(false, m_content.cardSettings().sourceAppIconSize);
  look.tint = Look::buttonColours(look.style, cardMode, look.theme, look.scheme, look.colors);
  look.listSecondary = look.colors.contentSecondaryText.value_or(look.colors.secondaryText);
  if (cardMode)
    look.label = look.dark ? Look::systemPrimary(true) : QColor::fromRgbF(1, 1, 1, 0.95);
  else
    look.label = look.light ? Look::systemSecondary(true) : look.listSecondary;
  // The bar's words are read at a small size: they keep a contrast of 4.5 to 1 with the bar
  // (a little more, for the edges of small letters).
  const QColor bar = titleBarColour(card, cardMode, look);
  look.label = ColorMath::withContrast(look.label, bar, kBarTextContrast);
  look.tint.timestamp = ColorMath::withContrast(look.tint.timestamp, bar, kBarTextContrast);
  // The background goes first, since it covers the whole bar.
  paintTitleBarBackground(p, card, g, cardMode, look);
  paintSourceIcon(p, card, g, cardMode, look);
  paintCategoryAndKind(p, card, g, cardMode, look);
  paintTitleBarButtons(p, card, g, cardMode, look);
}

// The bar's colour as one solid value. With the application tint it is also what gets painted; in
// the other styles it just stands in for the layers of paintTitleBarBackground() when contrast is
// measured. The soft gradient is not part of it.
QColor CardPainter::titleBarColour(const Card& card, bool cardMode, const TitleBarLook& look) const {
  const QColor surface = surfaceColour(card);
  const ClipboardItem& item = *card.item;
  QColor bar;
  if (look.style == Look::Style::appTint) {
    // The application's colour, darkened where a light one would not carry white words.
    bar = ColorMath::composite(faded(item.appColor(look.scheme), cardMode ? 0.91 : 0.85), surface);
    bar.setAlphaF(1);
    return ColorMath::withContrast(bar, Qt::white, kBarTextContrast);
  } else if (cardMode) {
    bar = ColorMath::composite(material(look.colors, 0.6), surface);
    // Only the polished style lays a second fill over the background, so only there is it mixed
    // in.
    if (look.style == Look::Style::polished)
      bar = ColorMath::composite(
          Look::fillColour(look.style, look.theme, look.scheme, look.colors, card.rowIndex), bar);
  } else {
    bar = ColorMath::composite(
        Look::fillColour(look.style, look.theme, look.scheme, look.colors, card.rowIndex), surface);
  }
  bar.setAlphaF(1);
  return bar;
}

void CardPainter::paintTitleBarBackground(QPainter& p, const Card& card, const TitleBarGeometry& g,
                                          bool cardMode, const TitleBarLook& look) const {
  // The gradient changes the composition mode; the restore at the end sets it back for the icon
  // and the words.
  p.save();
  if (cardMode) {
    switch (look.style) {
      case Look::Style::appTint: p.fillRect(g.bar, titleBarColour(card, cardMode, look)); break;
      case Look::Style::minimal: p.fillRect(g.bar, material(look.colors, 0.6)); break;
      case Look::Style::polished: {
        p.fillRect(g.bar, material(look.colors, 0.6));
        p.fillRect(g.bar, Look::fillColour(look.style, look.theme, look.scheme, look.colors, card.rowIndex));
        if (const auto gradient = Look::gradient(look.style, look.light)) {
          QLinearGradient fill(g.bar.topLeft(), g.bar.bottomLeft());
          fill.setColorAt(0, gradient->first);
          fill.setColorAt(1, gradient->second);
          // Soft light brightens or darkens what is already there, so the gradient has to follow
          // the fills.
          p.setCompositionMode(QPainter::CompositionMode_SoftLight);
          p.fillRect(g.bar, fill);
        }
        break;
      }
    }
  } else {
    const QPainterPath shape = topBarShape(g.bar, listTopBarCornerRadius(look.theme));
    if (look.style == Look::Style::appTint) {
      p.fillPath(shape, titleBarColour(card, cardMode, look));
    } else {
      p.fillPath(shape, Look::fillColour(look.style, look.theme, look.scheme, look.colors, card.rowIndex));
      const auto gradient = Look::gradient(look.style, look.light);
      // A list bar leaves the gradient out while scrolling and gets it back with the next drawing
      // after that.
      if (gradient && !card.isScrolling) {
        QLinearGradient fill(g.bar.topLeft(), g.bar.bottomLeft());
        fill.setColorAt(0, gradient->first);
        fill.setColorAt(1, gradient->second);
        p.setCompositionMode(QPainter::CompositionMode_SoftLight);
        p.fillPath(shape, fill);
      }
    }
  }
  p.restore();
}

// The source application's icon, a link badge, or a placeholder.
void CardPainter::paintSourceIcon(QPainter& p, const Card& card, const TitleBarGeometry& g,
                                  bool cardMode, const TitleBarLook& look) {
  const ClipboardItem& item = *card.item;
  // An empty rectangle means that the layout gave the icon no place.
  if (!g.sourceIcon.isEmpty()) {
    QImage icon;
    if (const auto& bundle = item.sourceAppBundleIdentifier()) {
      // The application's icon (only a cached one while the list scrolls), else the item's
      // own stored icon, else a placeholder.
      icon = SourceAppIcons::icon(*bundle, card.isScrolling);
      // The lookup gives a null image both for an application not tried yet and for one whose icon
      // could not be decoded; contains() below tells the two apart.
      if (icon.isNull()) icon = m_storedIcons.value(*bundle);
      // The icon the item brought along, decoded once per application (not while scrolling).
      if (icon.isNull() && !card.isScrolling && item.sourceAppIconData() &&
          !m_storedIcons.contains(*bundle)) {
        QImage stored;
        stored = ImageBytes::decode(*item.sourceAppIconData());
        if (!stored.isNull())
          stored = stored.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // A failed decoding is stored as well, as a null image, so it is not repeated at each
        // drawing.
        m_storedIcons.insert(*bundle, stored);
        icon = stored;
      }
    }
    p.save();
    if (!icon.isNull()) {
      // Rounds the icon's corners; the surrounding save and restore end the clip before the words
      // are drawn.
      p.setClipPath(roundedPath(g.sourceIcon, look.m.sourceIconRadius), Qt::IntersectClip);
      p.drawImage(g.sourceIcon, icon);
    } else if (item.cachedIsSingleURL()) {
      p.setPen(Qt::NoPen);
      p.setBrush(Look::systemBlue());
      p.drawEllipse(g.sourceIcon);
      drawSymbol(p, QStringLiteral("link"), g.sourceIcon, 0.45 * look.m.sourceIconSize, Qt::white);
    } else if (!cardMode) {
      SourceAppPlaceholderIcon::paint(
          p, g.sourceIcon, look.m.sourceIconSize,
          item.isFromAnotherDevice() ? QStringLiteral("iphone") : QStringLiteral("questionmark"));
    } else {
      p.setClipPath(roundedPath(g.sourceIcon, look.m.sourceIconRadius), Qt::IntersectClip);
      drawSymbol(p,
                 item.isFromAnotherDevice() ? QStringLiteral("iphone")
                                            : QStringLiteral("questionmark.app.fill"),
                 g.sourceIcon, look.m.sourceIconSize, Look::glyphColour(look.dark));
    }
    p.restore();
  }
}

// The category chip or dot, then the content-type word and the tag mark.
void CardPainter::paintCategoryAndKind(QPainter& p, const Card& card, const TitleBarGeometry& g,
                                       bool cardMode, const TitleBarLook& look) const {
  const ClipboardItem& item = *card.item;
  // The next free place in the label area. A chip or a dot moves it to the right, and the
  // content-type word gets what is left.
  double x = g.label.left();
  const double midY = g.label.center().y();
  bool showWord = m_settings.showContentTypeLabel;
  if (card.category) {
    const Category& category = *card.category;
    bool indicate = false;
    // Each type of category has a switch of its own. When it is off, neither chip nor dot is drawn
    // and the word starts at the label's edge.
    switch (category.type) {
      case CategoryType::userCreated: indicate = m_settings.showIndicatorsForUserCategories; break;
      case CategoryType::smart: indicate = m_settings.showIndicatorsForSmartCategories; break;
      case CategoryType::system: indicate = m_settings.showIndicatorsForSystemCategories; break;
    }
    if (indicate) {
      const QColor base = CategoryColor::initHex(category.color).value_or(Look::systemGray());
      const bool showIcon = m_settings.showCategoryIcons;
      const bool showText = m_settings.showCategoryTextLabels;
      const double chipSize = cardMode ? look.m.smallFontSize : 9;
      // The category's name takes the place of the content-type word; a chip with just an icon
      // leaves the word in.
      if (showText) showWord = false;
      if (showIcon || showText) {
        const QFont font = pixelFont(chipSize, QFont::DemiBold);
        const QFontMetricsF fm(font);
        const double iconWidth = showIcon ? chipSize : 0;
        const CardLayout::CategoryChip laid = CardLayout::layoutCategoryChip(
            g, look.m, fm.height() + 6, iconWidth, showText ? category.name : QString(), fm);
        const QRectF chip = laid.rect;
        p.setPen(Qt::NoPen);
        p.setBrush(faded(m_settings.showCategoryColorIndicators ? base : Look::systemSecondary(false), 0.85));
        p.drawRoundedRect(chip, 8, 8);
        // The chip has 6 of padding at both ends. One from 40 to 120 with an icon of 11 draws the
        // icon at 46 and the name from 59 to 114.
        double cx = chip.left() + 6;
        if (showIcon) {
          drawSymbol(p, category.icon, QRectF(cx, chip.top(), iconWidth, chip.height()), chipSize,
                     Qt::white);
          cx += iconWidth + 2;
        }
        // The text to draw comes from the layout, which measured it with this font, and not from
        // the category directly. It is empty when names are switched off.
        if (!laid.text.isEmpty()) {
          p.setPen(Qt::white);
          p.setFont(font);
          p.drawText(QRectF(cx, chip.top(), chip.right() - 6 - cx, chip.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, laid.text);
        }
        x = chip.right() + look.m.spacing;
      } else if (m_settings.showCategoryColorIndicators) {
        // With neither icon nor name to show, a dot of 8 in the category's colour is drawn
        // instead, centred on the label's height.
        p.setPen(Qt::NoPen);
        p.setBrush(faded(base, 0.85));
        p.drawEllipse(QRectF(x, midY - 4, 8, 8));
        x += 8 + look.m.spacing;
      }
    }
  }
  // Card bars narrower than 150 go without the word, and so does a bar whose chip has used up the
  // label area.
  if (showWord && (!cardMode || card.cardWidth >= 150) && x < g.label.right()) {
    const QFont font = cardMode ? pixelFont(look.m.smallFontSize, QFont::DemiBold) : pixelFont(10);
    p.setFont(font);
    p.setPen(look.label);
    const QRectF word(x, g.label.top(), g.label.right() - x, g.label.height());
    // A word the buttons leave no room for is left out rather than cut to a stub ("VI…").
    const QString label = contentTypeLabel(item);
    if (QFontMetricsF(font).horizontalAdvance(label) <= word.width())
      p.drawText(word, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
  }

  if (g.tag)
    drawSymbol(p, QStringLiteral("tag.fill"), *g.tag, cardMode ? look.m.smallFontSize : 10,
               cardMode ? Look::glyphColour(look.dark) : look.listSecondary);
}

// The bar's buttons and the copy time, where the layout put them.
void CardPainter::paintTitleBarButtons(QPainter& p, const Card& card, const TitleBarGeometry& g,
                                       bool cardMode, const TitleBarLook& look) const {
  const ClipboardItem& item = *card.item;
  // The layout's list is the same one hit-testing searches, so a button it left out is neither
  // drawn nor clickable.
  for (const auto& [id, rect] : g.buttons) {
    switch (id) {
      case TitleBarItemId::copyTime:
        p.setPen(look.tint.timestamp);
        p.setFont(pixelFont(look.m.smallFontSize));
        // The slot may be narrower than the text it was first laid out for, so the text is fitted
        // again here.
        p.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine,
                   fittedCopyTimeText(card, cardMode, rect, QFontMetricsF(p.font())));
        break;
      case TitleBarItemId::fileManager:
        drawSymbol(p, QStringLiteral("folder"), rect, look.m.iconFontSize, look.tint.interactive);
        break;
      case TitleBarItemId::analyze:
        drawSymbol(p, QStringLiteral("text.analyze"), rect, look.m.iconFontSize, look.tint.interactive);
        break;
      case TitleBarItemId::quickLook:
        drawSymbol(p, QStringLiteral("eye"), rect, look.m.iconFontSize, look.tint.preview);
        break;
      case TitleBarItemId::link:
        drawSymbol(p, QStringLiteral("link"), rect, look.m.iconFontSize, look.tint.interactive);
        break;
      case TitleBarItemId::tts:
        drawSymbol(p, card.isSpeaking ? QStringLiteral("pause.fill") : QStringLiteral("speaker.wave.2"),
                   rect, look.m.iconFontSize, look.tint.interactive);
        break;
      case TitleBarItemId::trash:
        drawSymbol(p, QStringLiteral("trash"), rect, look.m.iconFontSize,
                   !cardMode ? faded(Look::systemRed(), 0.8)
                   : look.dark    ? Look::systemSecondary(true)
                             : QColor::fromRgbF(1, 1, 1, 0.9));
        break;
      case TitleBarItemId::pin:
        // One slot serves three purposes. The context is built just as it was for the layout, so
        // the sign drawn fits the bar that was laid out.
        switch (pinPlace(buttonContext(card, cardMode))) {
          case PinPlace::pin:
            drawSymbol(p, item.isPinned() ? QStringLiteral("pin.fill") : QStringLiteral("pin"), rect,
                       look.m.iconFontSize, item.isPinned() ? Look::systemBlue() : look.tint.pin);
            break;
          case PinPlace::editToggle:
            if (card.isInlineEditing)
              drawSymbol(p, QStringLiteral("checkmark"), rect, 0.95 * look.m.iconFontSize, look.tint.interactive);
            else
              drawSymbol(p, QStringLiteral("pencil"), rect, look.m.iconFontSize, look.tint.pin);
            break;
          case PinPlace::close:
            p.setPen(Qt::NoPen);
            p.setBrush(faded(Look::systemRed(), 0.85));
            p.drawEllipse(rect);
            drawSymbol(p, QStringLiteral("xmark"), rect, 0.65 * look.m.iconFontSize, Qt::white);
            break;
        }
        break;
    }
  }
}

// Draws the card at the fixed size used for dragging, then fades the finished picture as a whole.
// The geometry is put together here by hand, because the size is given and not derived from the
// content. An empty size gives a null image.
QImage CardPainter::dragPreview(const Card& card, qreal dpr) {
  const QSizeF size = dragPreviewSize(card.cardWidth, card.mode);
  if (size.isEmpty()) return {};
  // The image holds device pixels while the drawing uses logical ones: 200 by 100 at a ratio of 2
  // makes an image of 400 by 200. It has to be cleared first, because a new QImage starts with
  // undefined contents.
  QImage image((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(dpr);
  image.fill(Qt::transparent);
  {
    // Lives in its own block so that it has finished with the image before the image is drawn into
    // the second one.
    QPainter p(&image);
    Card fixed = card;
    // The changes are made to a copy, so the caller's card stays as it was. With the height given,
    // frameInputs() has no content to measure.
    fixed.mode = Mode::adaptive(size.height());
    fixed.wasRecentlyCopied = false;
    fixed.isSelected = false;
    CardGeometry g;
    g.card = g.cell = QRectF(QPointF(0, 0), size);
    const double bar = m_settings.showListEntryTitleBar ? dragPreviewTitleBarHeight(size.width()) : 0;
    // The bar is held to the preview's height, and the content gets the rest: a height of 100 with
    // a bar of 28 leaves 72. Without a bar its height is 0 and the content starts at the top.
    if (bar > 0) g.titleBar = QRectF(0, 0, size.width(), std::min(bar, size.height()));
    g.contentArea = QRectF(0, g.titleBar.height(), size.width(),
                           std::max(0.0, size.height() - g.titleBar.height()));
    const FrameInputs in = frameInputs(fixed);
    const Insets insets = contentInsets(in.fills, in.hasText, size.width());
    g.content = g.contentArea.adjusted(insets.left, insets.top, -insets.right, -insets.bottom);
    p.setRenderHint(QPainter::Antialiasing);
    p.setClipPath(roundedPath(g.card, kCornerRadius));
    const ThemeColors colors = m_content.colors();
    p.fillRect(g.card, material(colors, 0.9));
    p.fillRect(g.card, faded(cardColour(m_content.theme(), m_content.scheme()), card.cardTintOpacity));
    if (!g.titleBar.isEmpty()) paintTitleBar(p, fixed, titleBar(fixed, g), true);
    paintContent(p, fixed, g);
    // The edge is centred on the rounded outline, so the clip has to go first or it would trim the
    // outer half at the corners.
    p.setClipping(false);
    p.setPen(QPen(faded(colors.divider, 0.5), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(roundedPath(g.card, kCornerRadius));
  }
  // From here on this name hides the helper function faded().
  QImage faded(image.size(), QImage::Format_ARGB32_Premultiplied);
  faded.setDevicePixelRatio(dpr);
  faded.fill(Qt::transparent);
  QPainter p(&faded);
  // The opacity is applied once to the finished picture. Set while the parts were drawn, it would
  // let the background layers show through each other and through the text.
  p.setOpacity(kDragPreviewOpacity);
  p.drawImage(QPointF(0, 0), image);
  // Painting has to be finished before the image is handed to the caller.
  p.end();
  return faded;
}
