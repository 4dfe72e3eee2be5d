// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/ItemRowDelegate.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>
#include <QTextLayout>
#include <cmath>

#include "Base/Clock.h"
#include "Base/CountText.h"
#include "Base/ToastPresenter.h"
#include "Platform/Pasteboard.h"
#include "Platform/PasteboardOutlet.h"
#include "Platform/PasteboardType.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryColor.h"
#include "Diagnostics/DebugLogCapture.h"
#include "Items/ThumbnailCache.h"
#include "Media/AudioPlayerManager.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/HistoryList/RowGeometry.h"
#include "Ui/Kit/CardBackgroundMaterial.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/TextHelpers.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Kit/TitleBarItemId.h"

namespace {

// Paints the rows of the history list, works out their heights and answers clicks inside them.
// kindOf picks a content kind from the item, its thumbnail and whether its files can be reached;
// contentHeight and paintContent both switch on that kind, so a layout change has to be made in
// both. Thumbnails, link images, formatted text and open file stacks are kept in RowStateStore,
// whose rowChanged signal drops a row's cached height and announces a new size. Painting also
// starts the loading: a row that lacks its thumbnail, link image or formatted text asks for it
// when drawn.
constexpr int kTextLimit = 500;
constexpr double kFileLine = 22;
constexpr double kStackHeader = 26;
constexpr double kStackEntry = 22;
constexpr double kSwatchHeight = 60;
const QColor kPurple(175, 82, 222);
const QChar kBullet(0x2022);

QString separator() { return QStringLiteral(" ") + kBullet + QStringLiteral(" "); }

QPainterPath rounded(const QRectF& rect, double radius) {
  QPainterPath path;
  path.addRoundedRect(rect, radius, radius);
  return path;
}

QFont pixelFont(double size, QFont::Weight weight = QFont::Normal) {
  QFont font;
  font.setPixelSize(std::max(1, qRound(size)));
  font.setWeight(weight);
  return font;
}

QFont captionFont() { return pixelFont(11); }

void drawSymbol(QPainter& p, const QString& name, const QPointF& centre, double size,
                const QColor& colour) {
  // `size` is in logical points and becomes a whole number, one at least. The pixmap is asked for
  // at the device's pixel ratio and its full pixel rectangle is drawn into the square of `side`
  // points, so its pixel size does not affect the place it takes.
  const int side = std::max(1, qRound(size));
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const QPixmap pixmap = SymbolIcon::pixmap(name, side, colour, dpr);
  if (pixmap.isNull()) return;
  p.drawPixmap(QRectF(centre - QPointF(side / 2.0, side / 2.0), QSizeF(side, side)), pixmap,
               QRectF(pixmap.rect()));
}

// Centres the scaled image on `frame` and clips it there, within any clip already set. A 200 x 100
// image in a 100 x 100 frame becomes 100 x 50 with KeepAspectRatio; with
// KeepAspectRatioByExpanding it stays 200 x 100 and loses 50 points on each side to the clip.
void drawImage(QPainter& p, const QRectF& frame, const QImage& image, Qt::AspectRatioMode mode,
               double radius) {
  if (image.isNull() || frame.isEmpty()) return;
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.setRenderHint(QPainter::Antialiasing);
  if (radius > 0)
    p.setClipPath(rounded(frame, radius), Qt::IntersectClip);
  else
    p.setClipRect(frame, Qt::IntersectClip);
  const QSizeF size = image.size().toSizeF().scaled(frame.size(), mode);
  p.drawImage(QRectF(frame.center() - QPointF(size.width() / 2, size.height() / 2), size), image);
  p.restore();
}

// The orange question mark on the lower right corner of a missing file's icon.
void drawMissingBadge(QPainter& p, const QRectF& icon, const QColor& background) {
  // The disc in the background colour is 8 points across, the same as the symbol drawn over it,
  // and keeps the file icon from showing through around the question mark.
  const QPointF centre = icon.bottomRight() - QPointF(1.5, 1.5);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(background);
  p.drawEllipse(centre, 4, 4);
  p.restore();
  drawSymbol(p, QStringLiteral("questionmark.circle.fill"), centre, 8, QColor(255, 149, 0));
}

QString lastComponent(const QUrl& url) { return QFileInfo(url.path()).fileName(); }

std::optional<QString> displayName(const ClipboardItem& item) {
  if (item.filename()) return *item.filename();
  if (item.fileURL()) return lastComponent(*item.fileURL());
  return std::nullopt;
}

// The first `limit` characters of `text` and `ellipsis` when there were more; only the head of
// a long text is looked at.
QString cut(const QString& text, int limit, const QString& ellipsis) {
  // With a limit of 500 at most 2004 UTF-16 units are examined, so the cost does not grow with the
  // text. The ellipsis depends on the head being shorter than the whole text, which also covers a
  // text cut by this first step.
  QString head = TextHelpers::prefix(text.left(qsizetype(limit) * 4 + 4), limit);
  if (head.size() < text.size()) head += ellipsis;
  return head;
}

QString plainPreview(const ClipboardItem& item) {
  return cut(item.displayContent(), kTextLimit, QString(QChar(0x2026)));
}

bool richPathApplies(const ClipboardItem& item, const EnhancedClipboardCardSettings& settings) {
  // A concealed item shows its masked text, never its formatted document.
  return !item.isConcealed() && item.hasText() && settings.enableRichTextDisplay &&
         item.hasRtfData() && !item.linkPreviewCanonicalURL();
}

}  // namespace

ItemRowDelegate::ItemRowDelegate(QObject* parent) : ItemRowDelegate(Sources{}, parent) {}

// The initialisers move the thumbnail, link image and file probe members out of `sources`. The
// repair callbacks are other members, so they are still intact when they are copied into
// m_repairs.
ItemRowDelegate::ItemRowDelegate(Sources sources, QObject* parent)
    : QStyledItemDelegate(parent),
      m_states(new RowStateStore(std::move(sources.thumbnails), std::move(sources.linkImages), this)),
      m_files(new FileReachability(std::move(sources.fileProbe), this)),
      m_repairs{{}, {}, {}, sources.hydrateLink, sources.fixOrphanLink, sources.imagesDeferredForScroll} {
  m_cardSettings = EnhancedClipboardCardSettings::read(UserDefaults::standard());
  m_titleBars = std::make_unique<CardPainter>(*this);
  // Audio rows: metadata read and artwork decoded show at once, and play buttons follow the
  // shared player (not its position ticks).
  m_titleBars->setChangedCallback([this] { repaintView(); });
  if (AudioPlayerManager* player = AudioPlayerManager::shared()) {
    connect(player, &AudioPlayerManager::changed, this, [this, player, last = QString()]() mutable {
      // The four joined values stand for what matters here about the player. `last` lives in the
      // lambda between signals, so a signal that changes none of them costs no repaint. The first
      // signal does repaint, since `last` starts empty and the joined text holds its separators at
      // least.
      const QString now = QStringLiteral("%1|%2|%3|%4")
                              .arg(player->currentURL().value_or(QUrl()).toString())
                              .arg(player->isPlaying())
                              .arg(player->isLoading())
                              .arg(player->error().value_or(QString()));
      if (now == last) return;
      last = now;
      repaintView();
    });
  }
  recomputeMetrics();
  m_settingsObserver = NotificationCenter::defaultCenter().addObserver(
      UserDefaults::didChangeNotification(), this, [this](const Notification&) {
        setSettings(EnhancedClipboardCardSettings::read(UserDefaults::standard()));
      });
  connect(m_states, &RowStateStore::rowChanged, this, [this](const QUuid& id) {
    // The cached height has to go before the size change is announced: the view asks for the size
    // hint again, and rowHeight would return the old value, because neither the item's revision
    // nor the width has changed.
    m_heights.remove(id);
    emit rowChanged(id);
    announceSizeChange(id);
  });
  // The signal names no file, and a file that comes or goes can change the content kind of a row
  // and with it the height, so the whole height cache is dropped.
  connect(m_files, &FileReachability::changed, this, [this] { invalidateHeights(); });
  // A new button order redraws every bar.
  m_orderObserver = NotificationCenter::defaultCenter().addObserver(
      TitleBarItemIds::kOrderDidChange, this,
      [this](const Notification&) { emit layoutChanged(); });
}

ItemRowDelegate::~ItemRowDelegate() {
  NotificationCenter::defaultCenter().removeObserver(m_orderObserver);
}

double ItemRowDelegate::titleBarHeight() const { return m_titleBars->listTitleBarHeight(); }

// The bar's place inside the row's padding, empty when the list shows no bar. Painting and hit
// testing both take it from here, so a button is clicked where it is drawn. A row narrower than
// its padding gives a width of 0, not a negative one.
QRectF ItemRowDelegate::titleBarRect(const QRectF& rowRect) const {
  const double height = titleBarHeight();
  if (height <= 0) return {};
  const RowFrame::Insets pad = RowFrame::rowPadding(false, m_cardSettings);
  return QRectF(rowRect.left() + pad.left, rowRect.top() + pad.top,
                std::max(0.0, rowRect.width() - pad.left - pad.right), height);
}

// Gathers what the title bar needs to know about a row, for painting and for hit testing alike, so
// both see the same bar. The category is not looked up during a scroll. m_titleBarOptions runs
// last and can therefore override anything set above it.
CardPainter::Card ItemRowDelegate::titleBarCard(const ClipboardItemPtr& item, int row,
                                                double rowWidth) const {
  CardPainter::Card card;
  card.item = item;
  card.cardWidth = rowWidth;
  card.rowIndex = row;
  card.isScrolling = m_config.isScrolling;
  card.isSelected = item && m_selected.contains(item->id());
  if (item && !m_config.isScrolling && m_categoryLookup) card.category = m_categoryLookup(*item);
  if (m_titleBarOptions) m_titleBarOptions(card);
  return card;
}

std::optional<CardLayout::TitleBarHit> ItemRowDelegate::titleBarHit(const QModelIndex& index,
                                                                    const QRect& rowRect,
                                                                    const QPoint& point) {
  const ClipboardItemPtr item = index.data(HistoryListModel::ItemRole).value<ClipboardItemPtr>();
  if (!item) return std::nullopt;
  const QRectF bar = titleBarRect(QRectF(rowRect));
  return m_titleBars->hitTestListTitleBar(titleBarCard(item, index.row(), rowRect.width()), bar,
                                          QPointF(point));
}

void ItemRowDelegate::repaintView() {
  // The delegate may have a parent that is not a view; the signal then is the one way its owner
  // learns that a repaint is due.
  if (auto* view = qobject_cast<QAbstractItemView*>(parent())) view->viewport()->update();
  emit repaintNeeded();
}

void ItemRowDelegate::invalidateHeights() {
  m_heights.clear();
  emit layoutChanged();
  announceSizeChange(std::nullopt);
}

// Without an id the first row is announced, which is enough to have the whole list laid out.
// Nothing is sent while no model is known (paint stores the one it is drawing from) or it is
// empty, nor for an item that has no row.
void ItemRowDelegate::announceSizeChange(const std::optional<QUuid>& id) {
  // A view lays all its rows out again when one row's size hint changes.
  if (!m_model || m_model->rowCount() == 0) return;
  const int row = id ? m_model->rowOf(*id) : 0;
  if (row >= 0) emit sizeHintChanged(m_model->index(row));
}

void ItemRowDelegate::setConfiguration(const RenderingConfiguration& config) {
  m_config = config;
  invalidateHeights();
}

// Changes the flag alone. Unlike setConfiguration it keeps the cached heights and emits nothing,
// so starting or ending a scroll does not lay the list out again.
void ItemRowDelegate::setScrolling(bool scrolling) { m_config.isScrolling = scrolling; }

void ItemRowDelegate::setTheme(AppTheme theme, const ThemeColors& colors, ColorScheme scheme) {
  // Must be read before m_colors is assigned below, because colors() answers from that member. The
  // `this->` is needed since the parameter hides the method.
  const double before = RichTextContrast::themeTextBrightness(this->colors());
  const bool same = m_theme == theme && m_colors && *m_colors == colors && m_scheme == scheme;
  m_theme = theme;
  m_colors = colors;
  m_scheme = scheme;
  if (same) return;
  const double brightness = RichTextContrast::themeTextBrightness(colors);
  // The contrast of formatted text depends on the brightness of the theme's text, so a theme
  // change that keeps the brightness skips this pass. Rows whose formatted text is not loaded are
  // skipped too: loadRichText is given the brightness of the moment when they are painted.
  if (brightness != before && m_model) {
    for (int row = 0, count = m_model->rowCount(); row < count; ++row) {
      const ClipboardItemPtr item = m_model->itemAt(row);
      const RowStateStore::RowState* s = item ? m_states->find(item->id()) : nullptr;
      if (s && s->richText) m_states->recomputeContrast(item, brightness);
    }
  }
  emit layoutChanged();
  repaintView();
}

void ItemRowDelegate::setCellTransparency(double percent) {
  if (percent == m_cellTransparency) return;
  m_cellTransparency = percent;
  repaintView();
}

void ItemRowDelegate::refreshItem(const QUuid& id) {
  m_heights.remove(id);
  emit rowChanged(id);
  announceSizeChange(id);
  repaintView();
}

void ItemRowDelegate::setSettings(const EnhancedClipboardCardSettings& card) {
  // The defaults notification does not say which setting changed, so this comparison keeps
  // unrelated changes from laying the list out again.
  if (card == m_cardSettings) return;
  m_cardSettings = card;
  m_titleBars->setSettings(card);
  // The font metrics come first: invalidateHeights makes the view ask for sizes, and those are
  // computed from the metrics.
  recomputeMetrics();
  invalidateHeights();
}

QColor ItemRowDelegate::primary() const {
  // A colour pair set for the content wins over the theme. Otherwise the theme's own content
  // colour is used, and its general text colour when it has none; secondary() follows the same
  // order.
  if (m_contentText) return m_contentText->first;
  const ThemeColors& c = m_colors ? *m_colors
                         : ThemeManager::shared() ? ThemeManager::shared()->colors()
                                                  : ThemeColors::defaultPalette(ColorScheme::light);
  return c.contentText.value_or(c.text);
}

QColor ItemRowDelegate::secondary() const {
  if (m_contentText) return m_contentText->second;
  const ThemeColors& c = m_colors ? *m_colors
                         : ThemeManager::shared() ? ThemeManager::shared()->colors()
                                                  : ThemeColors::defaultPalette(ColorScheme::light);
  return c.contentSecondaryText.value_or(c.secondaryText);
}

QColor ItemRowDelegate::background() const {
  return colors().background;
}

QFont ItemRowDelegate::textFont() const { return pixelFont(m_cardSettings.listItemFontSize); }

void ItemRowDelegate::recomputeMetrics() {
  const QFontMetricsF text(textFont());
  m_textLineSpacing = text.lineSpacing();
  // At least 1, because the text height estimate divides by it.
  m_textCharWidth = std::max(1.0, text.averageCharWidth());
  m_captionLineSpacing = std::ceil(QFontMetricsF(captionFont()).lineSpacing());
}

RowContentKind ItemRowDelegate::kindOf(const ClipboardItem& item) {
  bool missing = false, available = false;
  // A single file is either missing or available. A list of files can be both at once, for
  // instance when one of three is gone, and rowContentKind gets the two answers separately. A
  // single URL takes precedence over the list.
  if (item.fileURL()) {
    available = m_files->isReachable(*item.fileURL());
    missing = !available;
  } else if (item.fileURLs() && !item.fileURLs()->isEmpty()) {
    missing = m_files->anyMissing(*item.fileURLs());
    available = m_files->anyReachable(*item.fileURLs());
  }
  // A thumbnail is asked for only when the item is an image or a video, and its presence feeds the
  // choice of kind: the same item can change kind, and so height, once its thumbnail has arrived.
  const bool hasThumbnail =
      (item.isImage() || item.isVideoFile()) && !m_states->thumbnail(item).isNull();
  return rowContentKind(item, hasThumbnail, missing, available);
}

LinkRows::Decision ItemRowDelegate::linkDecision(const ClipboardItem& item) {
  // The decision is made afresh at each call from the item, the setting, the time and the images
  // at hand, and is not stored. Measuring and painting each call this, so they agree as long as
  // none of these changes in between.
  LinkRows::ImageLookup lookup;
  const QUuid id = item.id();
  lookup.inMemory = [this, id](const QString& key) { return m_states->hasLinkImageInMemory(id, key); };
  lookup.fileExists = [this](const QString& key) { return m_states->linkImageFileExists(key); };
  return LinkRows::decide(item, m_cardSettings.enableLinkPreviews, Clock::shared().now(), lookup);
}

// The text a row shows, with concealed content going through displayContent. Kinds that paint
// something else, and a link that is still loading, give an empty string.
QString ItemRowDelegate::shownText(const ClipboardItem& item) {
  switch (kindOf(item)) {
    case RowContentKind::objectCopy:
      if (!item.content() || item.content()->isEmpty()) return {};
      return cut(item.displayContent(), 200, QStringLiteral("..."));
    case RowContentKind::missingFile:
      return item.isConcealed() ? item.displayContent() : item.summaryText();
    case RowContentKind::linkOrText: {
      const LinkRows::Decision d = linkDecision(item);
      switch (d.presentation) {
        case LinkRows::Presentation::text: return plainPreview(item);
        case LinkRows::Presentation::colourSwatch: return item.cachedHexString().value_or(QString());
        case LinkRows::Presentation::textCard: return d.cardText;
        case LinkRows::Presentation::imageCard:
          // The address in the cached preview is preferred; the one from the decision stands in
          // while no preview is cached.
          return item.caches()._cachedLinkPreview ? item.caches()._cachedLinkPreview->canonicalURL : d.canonicalURL;
        case LinkRows::Presentation::loadingPlaceholder: return {};
      }
      return {};
    }
    default: return {};
  }
}

// Each paragraph takes its length divided by the characters per line, rounded up, and an empty one
// still takes a line. At width 300 and 7 points per character 42 fit on a line, so 100 characters
// need 3 lines; with a line spacing of 16 that is 48 points. The result lies between one line and
// `maxLines`.
double ItemRowDelegate::textBlockHeight(QStringView text, double width, int maxLines) const {
  // An estimate from the average character width, so that measuring never lays text out.
  const double perLine = std::max(1.0, std::floor(std::max(1.0, width) / m_textCharWidth));
  int lines = 0;
  for (const QStringView paragraph : text.split(u'\n')) {
    lines += std::max(1, int(std::ceil(paragraph.size() / perLine)));
    if (lines >= maxLines) break;
  }
  lines = std::clamp(lines, 1, std::max(1, maxLines));
  return std::ceil(lines * m_textLineSpacing);
}

std::optional<double> ItemRowDelegate::textBlockHeight(const ClipboardItem::TextHead& head,
                                                       double width, int maxLines) const {
  // The stored head has to cover the same number of units that contentHeight measures of a text it
  // reads. If the two lengths differed, a row could change height merely because its text had been
  // read.
  static_assert(kTextLimit + 1 == ClipboardItem::kTextHeadUnits);
  // The same estimate, over the paragraph lengths kept; absent when more are needed than kept.
  const double perLine = std::max(1.0, std::floor(std::max(1.0, width) / m_textCharWidth));
  int lines = 0;
  bool full = false;
  for (int i = 0; i < head.count && !full; ++i) {
    lines += std::max(1, int(std::ceil(head.lengths[size_t(i)] / perLine)));
    full = lines >= maxLines;
  }
  // The kept paragraphs ended before `maxLines` was reached and the text goes on, so the count
  // would be too low. The caller then measures the text itself.
  if (!full && head.more) return std::nullopt;
  lines = std::clamp(lines, 1, std::max(1, maxLines));
  return std::ceil(lines * m_textLineSpacing);
}

QString ItemRowDelegate::mediaLabel(ClipboardItem& item, const QString& noName) const {
  const auto size = MinimalRowText::formattedSizeText(item, m_config.isScrolling);
  // The separator is added together with the size, so a name without a known size does not end in
  // a bullet.
  if (const auto name = displayName(item)) return *name + (size ? separator() + *size : QString());
  return noName + (size ? separator() + *size : QString());
}

double ItemRowDelegate::contentHeight(ClipboardItem& item, double width) {
  return contentHeight(item, width, kindOf(item));
}

double ItemRowDelegate::contentHeight(ClipboardItem& item, double width, RowContentKind kind) {
  // Measuring uses a copy with its own width: m_config.availableWidth holds the width of the row
  // painted last, which may differ from the one asked for here.
  RenderingConfiguration config = m_config;
  config.availableWidth = width;
  const double caption = m_captionLineSpacing;
  switch (kind) {
    case RowContentKind::objectCopy: {
      // The badge, the gap of 8 and the preview add up as paintObjectCopy places them. A 400 x 300
      // thumbnail in a row 316 wide would be 225 high at the inner width of 300 and is held to
      // 100. With neither picture nor text, 24 points remain for the note.
      const double badge = caption + 8;
      const QImage thumbnail = item.isImage() ? m_states->thumbnail(item) : QImage();
      double preview;
      if (!thumbnail.isNull())
        preview = std::min(100.0, thumbnail.height() * (width - 16) / std::max(1, thumbnail.width()));
      else if (item.content() && !item.content()->isEmpty())
        preview = textBlockHeight(cut(item.displayContent(), 200, QStringLiteral("...")),
                                  width - 16, textPreviewLines(config, m_cardSettings));
      else
        preview = 24;
      return badge + 8 + preview;
    }
    case RowContentKind::missingFile:
      // The grey box, a gap of 8 and two caption lines, which is the space paintMissingFile fills.
      return config.availableHeight.value_or(80) + 8 + 2 * caption;
    case RowContentKind::multipleImages:
      return (m_cardSettings.showImagePreviewInList
                  ? RowGeometry::multiImageSide(config, m_cardSettings)
                  : 0) +
             6 + caption;
    case RowContentKind::videoThumbnail:
    case RowContentKind::imageThumbnail: {
      if (m_cardSettings.showImagePreviewInList && m_cardSettings.imagePreviewFillCard)
        return RowGeometry::fillCardHeight(config, m_cardSettings);
      double preview = 0;
      // The same sizing call as in paintMedia, so the label below the picture falls into the 6
      // points and one caption line added here. With previews turned off only that label is left.
      if (m_cardSettings.showImagePreviewInList)
        preview = RowGeometry::sizedImagePreview(m_states->thumbnail(item).size().toSizeF(), width,
                                                 config, m_cardSettings)
                      .height();
      return preview + 6 + caption;
    }
    case RowContentKind::imageLoading: return config.availableHeight.value_or(80);
    case RowContentKind::audio: return AudioCard::rowContentHeight(audioLayout(width));
    case RowContentKind::videoFile:
    case RowContentKind::singleFile: return kFileLine;
    case RowContentKind::fileStack: {
      const RowStateStore::RowState* s = m_states->find(item.id());
      double h = kStackHeader;
      // An open stack adds a gap of 4 and 26 points per file: with three files 26 + 4 + 78 = 108.
      // paintFileStack and editorEvent step through the entries with the same numbers, so the
      // three have to change together.
      if (s && s->isFileStackExpanded) h += 4 + item.fileURLs()->size() * (kStackEntry + 4);
      return h;
    }
    case RowContentKind::unknown: return std::ceil(m_textLineSpacing) + 16;
    case RowContentKind::linkOrText: {
      const LinkRows::Decision d = linkDecision(item);
      switch (d.presentation) {
        case LinkRows::Presentation::imageCard:
        case LinkRows::Presentation::loadingPlaceholder:
        case LinkRows::Presentation::textCard:
          return RowGeometry::linkPreviewCardSize(config, m_cardSettings).height();
        case LinkRows::Presentation::colourSwatch: return kSwatchHeight;
        case LinkRows::Presentation::text: break;
      }
      // A row showing its formatted text is as high as that text.
      const RowStateStore::RowState* state = m_states->find(item.id());
      // Formatted text counts only once it is loaded. Until then the plain text sets the height,
      // as paintText also draws it, and the row is measured anew when its state reports a change.
      const bool rich = richPathApplies(item, m_cardSettings) && state && state->richText;
      const double textWidth = RowGeometry::textWidth(config);
      // A text kept in the store is measured on the head it left behind, unread.
      if (const std::optional<ClipboardItem::TextHead> head = rich ? std::nullopt : item.storedTextHead())
        if (const std::optional<double> height =
                textBlockHeight(*head, textWidth, textPreviewLines(config, m_cardSettings)))
          return *height;
      // Measured on the head of the text in UTF-16 units: an estimate needs no grapheme cut.
      const QString& shown = rich ? state->richText->text : item.displayContent();
      // One unit more than the limit is enough, since a row does not show more of the text than
      // that in plain form; a very long text is not scanned to its end.
      return textBlockHeight(QStringView(shown).left(kTextLimit + 1), textWidth,
                             textPreviewLines(config, m_cardSettings));
    }
  }
  return 0;
}

// The room left for content after the padding, the title bar and kContentPadding above and below.
// rowHeight adds these same amounts to the content height, and painting and clicks both start from
// this rectangle, so an amount changed here must be changed there.
QRectF ItemRowDelegate::contentRect(const QRectF& row) const {
  const RowFrame::Insets pad = RowFrame::rowPadding(false, m_cardSettings);
  return row.adjusted(pad.left, pad.top + titleBarHeight() + kContentPadding, -pad.right,
                      -pad.bottom - kContentPadding);
}

int ItemRowDelegate::rowHeight(ClipboardItem& item, int rowWidth) {
  // A fixed height skips the cache and the height rule. Of the padding, only what exceeds 2 points
  // at the top and at the bottom is added: a fixed height of 80 with 4 points on both sides gives
  // 84.
  if (const auto fixed = RowFrame::fixedRowHeight(m_cardSettings)) {
    const RowFrame::Insets pad = RowFrame::rowPadding(false, m_cardSettings);
    return int(std::ceil(*fixed + (pad.top - 2) + (pad.bottom - 2)));
  }
  const auto cached = m_heights.constFind(item.id());
  // An entry holds for one revision of the item at one width. Whatever else can change a height,
  // such as settings, loaded pictures or the height rule, has to remove the entry itself.
  if (cached != m_heights.constEnd() && cached->revision == item.revision() && cached->width == rowWidth)
    return cached->height;
  // The height of 1000 is arbitrary; just the content width is taken from this rectangle.
  const QRectF content = contentRect(QRectF(0, 0, rowWidth, 1000));
  const RowFrame::Insets pad = RowFrame::rowPadding(false, m_cardSettings);
  const double chrome = pad.top + pad.bottom + titleBarHeight() + 2 * kContentPadding;
  const double own = contentHeight(item, content.width()) + chrome;
  double height = own;
  // The rule can raise a row above what its content needs but not lower it, and an infinite or
  // undefined result is ignored.
  if (m_heightRule.height)
    if (const std::optional<double> adaptive = m_heightRule.height(item, rowWidth);
        adaptive && std::isfinite(*adaptive))
      height = std::max(height, *adaptive);
  if (m_heightRule.capped && m_heightRule.capped(item)) {
    // Text shows the lines that fit (one at least); other content keeps the room it needs.
    const double least = showsFittingText(item) ? chrome + m_textLineSpacing : own;
    // The cap cuts the height, and `least` then wins over the cap. If the cap were 200, a picture
    // row needing 230 would keep 230, while one needing 150 and raised to 260 by the rule would
    // get 200. A text row needing 230 would be cut to 200, because its text can lose lines.
    height = std::max(std::min(height, kRowHeightCap), least);
  }
  const int rounded = int(std::ceil(height));
  m_heights.insert(item.id(), CachedHeight{item.revision(), rowWidth, rounded});
  return rounded;
}

void ItemRowDelegate::setHeightRule(HeightRule rule) {
  m_heightRule = std::move(rule);
  // A rule may concern any row, so heights computed under the former one cannot stay in the cache.
  invalidateHeights();
}

bool ItemRowDelegate::showsFittingText(const ClipboardItem& item) {
  return kindOf(item) == RowContentKind::linkOrText &&
         linkDecision(item).presentation == LinkRows::Presentation::text;
}

int ItemRowDelegate::fittingLines(const QRectF& area, int maxLines) const {
  // Lines are as high as the font (QTextLayout adds no leading).
  const double line = std::max(1.0, QFontMetricsF(textFont()).height());
  // The half point absorbs rounding: in an area 47.6 high with lines of 16, three lines are
  // allowed instead of two. At least one line is returned, even for an area lower than a line, and
  // never more than `maxLines` unless that is below 1.
  const int fit = int(std::floor((area.height() + 0.5) / line));
  return std::max(1, std::min(std::max(1, maxLines), fit));
}

QSize ItemRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const ClipboardItemPtr item = HistoryListModel::displayItem(index);
  // A view may ask before it has given the row a width; 360 then stands in. A row without an item
  // takes no height.
  const int width = option.rect.width() > 0 ? option.rect.width() : 360;
  if (!item) return QSize(width, 0);
  return QSize(width, const_cast<ItemRowDelegate*>(this)->rowHeight(*item, width));
}

RowChrome::State ItemRowDelegate::chromeState(const ClipboardItem& item, int row, bool selected) const {
  RowChrome::State s;
  s.place = RowChrome::Place::row;
  s.isMinimal = false;
  s.isScrolling = m_config.isScrolling;
  // A row counts as selected when either the view's own selection or the set kept in m_selected
  // says so.
  s.isSelected = selected || m_selected.contains(item.id());
  s.isRecentlyCopied = m_recentlyCopied == item.id();
  s.isNextSequential = m_nextSequential == item.id();
  s.index = row;
  s.theme = m_theme.value_or(ThemeManager::shared() ? ThemeManager::shared()->currentTheme()
                                                    : AppTheme::system);
  s.scheme = m_scheme;
  s.cellTransparency = m_cellTransparency;
  return s;
}

void ItemRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  // Painting fills caches and starts loading, which the const interface of a Qt delegate does not
  // allow directly. sizeHint casts for the same reason.
  auto* self = const_cast<ItemRowDelegate*>(this);
  const ClipboardItemPtr item = HistoryListModel::displayItem(index);
  if (!item) return;
  // Remembered for announceSizeChange and setTheme, which need to get from an item to its row and
  // have no index to start from.
  m_model = qobject_cast<const HistoryListModel*>(index.model());
  const ThemeColors colors = m_colors ? *m_colors
                             : ThemeManager::shared() ? ThemeManager::shared()->colors()
                                                      : ThemeColors::defaultPalette(ColorScheme::light);
  const RowChrome::State state =
      chromeState(*item, index.row(), option.state.testFlag(QStyle::State_Selected));
  const RowFrame::Insets pad = RowFrame::rowPadding(false, m_cardSettings);
  const double border = m_cardSettings.showCellBorders ? m_cardSettings.cellBorderWidth * 0.5 : 0;
  const QRectF row = QRectF(option.rect).adjusted(pad.left, border, -pad.right, -border);
  std::optional<Category> category;
  if (RowChrome::looksUpCategory(state) && m_categoryLookup) category = m_categoryLookup(*item);

  painter->save();
  const double scale = RowChrome::copyFeedbackScale(state);
  if (scale != 1.0) {
    // Moving the origin to the row's centre and back makes the copy feedback scale around that
    // centre; scaling alone would shift the row towards the painter's origin.
    painter->translate(row.center());
    painter->scale(scale, scale);
    painter->translate(-row.center());
  }
  RowChrome::paintBackground(*painter, row, RowChrome::backgroundLayer(state, m_cardSettings, colors),
                             state.scheme);
  RowChrome::paintFill(*painter, row, RowChrome::selectionHighlight(state, m_cardSettings, colors));
  // This inner state holds just the rounded clip, for the title bar and the content. It is
  // restored before the border is drawn, so the clip does not cut into the stroke, while the scale
  // from the outer state still applies.
  painter->save();
  if (const auto radius = RowChrome::rowClipRadius(state)) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(rounded(row, *radius), Qt::IntersectClip);
  }
  const QRectF bar = titleBarRect(QRectF(option.rect));
  if (!bar.isEmpty())
    m_titleBars->paintListTitleBar(*painter, bar, titleBarCard(item, index.row(), option.rect.width()));
  self->paintContent(*painter, contentRect(QRectF(option.rect)), item, index.row());
  painter->restore();
  RowChrome::paintStroke(*painter, row,
                         RowChrome::borderOverlay(state, m_cardSettings, colors, category));
  painter->restore();
  // Drawn after the outer restore, over the whole option rectangle, so neither the copy feedback
  // scale nor the clip affects the marker.
  if (index.data(HistoryListModel::IsDropTargetRole).toBool())
    RowChrome::paintDropTargetMarker(*painter, QRectF(option.rect));
}

void ItemRowDelegate::paintContent(QPainter& p, const QRectF& rect, const ClipboardItemPtr& item,
                                   int) {
  paintContent(p, rect, item, kindOf(*item));
}

void ItemRowDelegate::paintContent(QPainter& p, const QRectF& rect, const ClipboardItemPtr& item,
                                   RowContentKind kind) {
  // The row's content width is the width its content may use.
  m_config.availableWidth = rect.width();
  // A tagged item's cell of the strip gives one text line to its tag, for this item only.
  const RenderingConfiguration shared = m_config;
  // Puts back the configuration on leaving, with the new width kept but without the change made
  // for this item. Otherwise a tagged item's smaller line count would carry over to the rows
  // painted after it.
  const auto restoreConfig = qScopeGuard([this, &shared] { m_config = shared; });
  if (m_config.layoutType == RenderingConfiguration::LayoutType::horizontal)
    m_config = effectiveConfiguration(m_config, LayoutStyle::horizontal, *item);
  m_states->appeared(*item);
  const RowStateStore::RowState* state = m_states->find(item->id());
  // Formatted text loaded for an earlier revision must go before painting, or paintText would find
  // it and draw the old content. Once it is reset, paintText shows the plain text and starts a new
  // load.
  if (state && state->richText && state->richTextRevision != item->revision())
    m_states->resetRichText(item->id());
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  switch (kind) {
    case RowContentKind::objectCopy: paintObjectCopy(p, rect, item); break;
    case RowContentKind::missingFile: paintMissingFile(p, rect, *item); break;
    case RowContentKind::multipleImages: paintMultipleImages(p, rect, *item); break;
    case RowContentKind::videoThumbnail:
      paintMedia(p, rect, *item, m_states->thumbnail(*item), true);
      break;
    case RowContentKind::imageThumbnail:
      paintMedia(p, rect, *item, m_states->thumbnail(*item), false);
      break;
    case RowContentKind::imageLoading:
      paintImageLoading(p, rect);
      // Drawing the placeholder is what asks for the thumbnail, so items that are not painted do
      // not start a load from here.
      m_states->requestThumbnail(*item);
      break;
    case RowContentKind::audio: paintAudio(p, rect, *item); break;
    case RowContentKind::videoFile:
    case RowContentKind::singleFile: paintSingleFile(p, rect, *item->fileURL()); break;
    case RowContentKind::fileStack: paintFileStack(p, rect, *item); break;
    case RowContentKind::unknown: paintUnknown(p, rect); break;
    case RowContentKind::linkOrText: {
      const LinkRows::Decision d = linkDecision(*item);
      if (!d.logLine.isEmpty() && DebugLogCapture::shared().isEnabled() &&
          DebugLogCapture::shared().isCapturing())
        DebugLogCapture::shared().log(DebugConfig::LogType::clipboard, d.logLine);
      // While the list scrolls the image is not requested. The decision is made again at the next
      // paint, so a row still showing after the scroll asks for it then.
      if (d.onAppear == LinkRows::OnAppear::requestImage && !m_config.isScrolling)
        m_states->requestLinkImage(item->id(), d.canonicalURL);
      if (d.onAppear == LinkRows::OnAppear::hydrate || d.onAppear == LinkRows::OnAppear::orphanFix)
        scheduleLinkRepair(item, d);
      if (d.presentation == LinkRows::Presentation::text)
        paintText(p, rect, item);
      else if (d.presentation == LinkRows::Presentation::colourSwatch)
        paintSwatch(p, rect, *item);
      else
        paintLink(p, rect, item, d);
      break;
    }
  }
  p.restore();
}

void ItemRowDelegate::scheduleLinkRepair(const ClipboardItemPtr& item, const LinkRows::Decision& d) {
  // A row shown while the list scrolls starts no store work; one repair per appearance.
  RowStateStore::RowState& state = m_states->state(item->id());
  if (m_config.isScrolling || state.linkRepairScheduled) return;
  const bool hydrate = d.onAppear == LinkRows::OnAppear::hydrate;
  // Checked before the flag is set: without a callback for this repair nothing is scheduled, and
  // the row is not marked as if it were.
  if (hydrate ? !m_repairs.hydrateLink : !m_repairs.fixOrphanLink) return;
  state.linkRepairScheduled = true;
  const QString key = hydrate ? d.canonicalURL : item->content().value_or(QString()).trimmed();
  // A weak pointer, so waiting for the delay does not keep alive an item that is removed in the
  // meantime.
  std::weak_ptr<ClipboardItem> weak = item;
  Clock::shared().callAfter(kLinkRepairDelayMs, this, [this, weak, key, hydrate] {
    const ClipboardItemPtr item = weak.lock();
    // The item may have been concealed, or a scroll may have begun, since the repair was
    // scheduled, so the conditions are tested again when the delay is over. The checks below do
    // the same for a preview that has arrived by itself.
    if (!item || item->isConcealed() || m_config.isScrolling) return;
    if (m_repairs.imagesDeferredForScroll && m_repairs.imagesDeferredForScroll()) return;
    if (hydrate) {
      if (item->caches()._linkPreviewCacheValid && item->caches()._cachedLinkPreview) return;
      m_repairs.hydrateLink(item, key);
    } else {
      if (item->linkPreviewCanonicalURL()) return;
      m_repairs.fixOrphanLink(item, key);
    }
  });
}

void ItemRowDelegate::paintPlainText(QPainter& p, const QRectF& r, const QString& text,
                                     const QColor& colour, const QFont& font, int maxLines,
                                     Qt::TextElideMode elide) {
  // QTextLayout breaks lines at line separators only.
  QString laidOut = text;
  // One character is replaced by one, so positions in `laidOut` are also positions in `text`. The
  // cut of the last line below relies on that.
  laidOut.replace(QChar('\n'), QChar::LineSeparator);
  QTextLayout layout(laidOut, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  const QFontMetricsF metrics(font);
  p.setPen(colour);
  p.setFont(font);
  layout.beginLayout();
  double y = r.top();
  for (int n = 0; n < std::max(1, maxLines); ++n) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(r.width());
    // Whole lines only: the first always, the others while they fit (a laid-out line can be
    // taller than the font's height).
    if (n > 0 && y + line.height() > r.bottom() + 0.5) break;
    const bool last = n == std::max(1, maxLines) - 1;
    // When the permitted lines run out with text left over, the rest is drawn as a single elided
    // line, with line breaks turned into spaces. A stop for lack of height, just above, draws no
    // ellipsis; paintText limits the count with fittingLines, so that normally the count ends
    // first.
    if (last && line.textStart() + line.textLength() < text.size()) {
      // The last line shows what is left, cut at its end.
      QString rest = text.mid(line.textStart());
      rest.replace(QChar('\n'), QChar(' '));
      p.drawText(QPointF(r.left(), y + metrics.ascent()),
                 metrics.elidedText(rest, elide, r.width()));
      break;
    }
    line.setPosition(QPointF(r.left(), y));
    line.draw(&p, QPointF(0, 0));
    y += line.height();
  }
  layout.endLayout();
}

void ItemRowDelegate::paintText(QPainter& p, const QRectF& r, const ClipboardItemPtr& item) {
  // Inset by 8 points on the left, and as wide as contentHeight assumed when it estimated the
  // lines, since both use RowGeometry::textWidth.
  const QRectF area(r.left() + 8, r.top(), RowGeometry::textWidth(m_config), r.height());
  if (richPathApplies(*item, m_cardSettings)) {
    const RowStateStore::RowState* s = m_states->find(item->id());
    const double brightness = RichTextContrast::themeTextBrightness(colors());
    if (s && s->richText) {
      const QColor backdrop = RichTextContrast::backdropColour(s->contrastStyle);
      if (backdrop.isValid()) p.fillPath(rounded(r.adjusted(4, 0, -4, 0), 4), backdrop);
      QString laidOut = s->richText->text;
      // The format runs refer to positions in the text, so a line break may only be replaced by
      // exactly one character; anything else would shift the formatting that follows it.
      laidOut.replace(QChar('\n'), QChar::LineSeparator);
      QTextLayout layout(laidOut, textFont());
      // The formats have to be in place before the lines are made: bold or larger runs change
      // where lines break and how high they are.
      layout.setFormats(s->richText->runs);
      QTextOption option;
      option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
      layout.setTextOption(option);
      layout.beginLayout();
      double y = area.top();
      // Whole lines only: the first always, the others while they fit.
      int shown = 0;
      for (int n = 0; n < std::max(1, textPreviewLines(m_config, m_cardSettings)); ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(area.width());
        if (n > 0 && y + line.height() > area.bottom() + 0.5) break;
        line.setPosition(QPointF(area.left(), y));
        y += line.height();
        ++shown;
      }
      layout.endLayout();
      p.setPen(primary());
      // Lines are drawn after the layout is complete, and just those that were given a position.
      // The pen set above colours the runs that bring no colour of their own.
      for (int n = 0; n < shown; ++n) layout.lineAt(n).draw(&p, QPointF(0, 0));
      return;
    }
    // Nothing is loaded yet, or it was reset as outdated: the load is started, and the plain text
    // below is drawn for now.
    m_states->loadRichText(item, brightness);
  }
  paintPlainText(p, area, shownText(*item), primary(), textFont(),
                 fittingLines(area, textPreviewLines(m_config, m_cardSettings)), Qt::ElideRight);
}

void ItemRowDelegate::paintSwatch(QPainter& p, const QRectF& r, const ClipboardItem& item) {
  // A value that does not parse as a colour gives a grey swatch. The label's colour is derived
  // from the colour actually drawn, so the fallback gets a matching text too.
  const QColor colour = CategoryColor::initHex(item.cachedHexString().value_or(QString()))
                            .value_or(QColor(Qt::gray));
  p.fillPath(rounded(r, 8), colour);
  QFont font = pixelFont(m_cardSettings.listItemFontSize + 2, QFont::Bold);
  font.setStyleHint(QFont::Monospace);
  font.setFamily(QStringLiteral("monospace"));
  p.setFont(font);
  p.setPen(CategoryColor::contrastingTextColor(colour));
  p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, shownText(item));
}

void ItemRowDelegate::paintLink(QPainter& p, const QRectF& r, const ClipboardItemPtr& item,
                                const LinkRows::Decision& d) {
  QSizeF size = RowGeometry::linkPreviewCardSize(
      [&] {
        RenderingConfiguration c = m_config;
        c.availableWidth = r.width();
        return c;
      }(),
      m_cardSettings);
  // A card of fixed height (the strip docked at the top or bottom) gives less room than the
  // preview asks for: the preview shrinks to it, so its address bar stays on the card.
  if (r.height() > 0) size.setHeight(std::min(size.height(), r.height()));
  const QRectF card(r.topLeft(), size);
  const ThemeColors colors = m_colors ? *m_colors : ThemeColors::defaultPalette(ColorScheme::light);
  const QPainterPath shape = rounded(card, 8);
  p.save();
  if (d.presentation == LinkRows::Presentation::loadingPlaceholder) {
    p.fillPath(shape, ColorMath::withOpacity(colors.background, 0.3));
    drawSymbol(p, QStringLiteral("link"), card.center(), 28, ColorMath::withOpacity(colors.text, 0.3));
    p.restore();
    return;
  }
  // The picture and the dark bar are painted as plain rectangles and get their rounded corners
  // from this clip. The outline is drawn after the restore, because the clip would cut away the
  // outer half of its line.
  p.setClipPath(shape);
  const QString urlText = shownText(*item);
  double strokeOpacity = 0.15;
  const QFont caption = captionFont();
  const QFontMetricsF captionMetrics(caption);
  QRectF bar;
  if (d.presentation == LinkRows::Presentation::imageCard) {
    strokeOpacity = 0.1;
    const QImage image = m_states->linkImage(item->id(), d.canonicalURL);
    drawImage(
        p, card, image,
        m_cardSettings.linkPreviewFillCard ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio,
        0);
    if (m_cardSettings.showLinkTextOverlay) {
      const QFont title = pixelFont(13, QFont::DemiBold);
      // 10 points of margin above and below, the title, a gap of 4 and the address line, but not
      // under 44. A title 16 high and a caption 14 high give 54. The title is then aligned to the
      // top of the inner area and the address to its bottom.
      const double h = std::max(44.0, 20 + QFontMetricsF(title).height() + 4 + captionMetrics.height());
      bar = QRectF(card.left(), card.bottom() - h, card.width(), h);
      p.fillRect(bar, ColorMath::withOpacity(Qt::black, 0.6));
      const QRectF text = bar.adjusted(12, 10, -12, -10);
      p.setFont(title);
      p.setPen(Qt::white);
      const QString titleText = item->caches()._cachedLinkPreview && item->caches()._cachedLinkPreview->title
                                    ? *item->caches()._cachedLinkPreview->title
                                    : QString();
      p.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                 QFontMetricsF(title).elidedText(titleText, Qt::ElideRight, text.width()));
      p.setFont(caption);
      p.setPen(ColorMath::withOpacity(Qt::white, 0.9));
      p.drawText(text, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                 captionMetrics.elidedText(urlText, Qt::ElideRight, text.width()));
    }
  } else {
    QLinearGradient gradient(card.topLeft(), card.bottomRight());
    gradient.setColorAt(0, ColorMath::withOpacity(colors.background, 0.5));
    gradient.setColorAt(1, ColorMath::withOpacity(colors.background, 0.3));
    p.fillPath(shape, gradient);
    drawSymbol(p, QStringLiteral("link.circle.fill"), card.center() - QPointF(0, 22), 56,
               ColorMath::withOpacity(colors.text, 0.4));
    // Room for two caption lines and the margins: a line spacing of 14 gives 48, one of 12 gives
    // the minimum of 44.
    const double h = std::max(44.0, 20 + 2 * captionMetrics.lineSpacing());
    bar = QRectF(card.left(), card.bottom() - h, card.width(), h);
    p.fillRect(bar, ColorMath::withOpacity(Qt::black, 0.6));
    // The extra 17 points on the left hold the 11 point link symbol and a gap of 6.
    const QRectF text = bar.adjusted(12 + 17, 10, -12, -10);
    drawSymbol(p, QStringLiteral("link.circle.fill"), QPointF(bar.left() + 12 + 5.5, text.center().y()),
               11, ColorMath::withOpacity(Qt::white, 0.95));
    // Centres the address vertically on an estimate of its lines: its full length over the
    // available width, rounded up and held to two. An address 500 long in a width of 300 counts as
    // two lines, so with a spacing of 14 the text starts 14 points above the middle.
    paintPlainText(p, QRectF(text.left(), text.center().y() - std::min(2.0, std::ceil(
                                                                  captionMetrics.horizontalAdvance(urlText) /
                                                                  std::max(1.0, text.width()))) *
                                                                  captionMetrics.lineSpacing() / 2,
                             text.width(), text.height()),
                   urlText, ColorMath::withOpacity(Qt::white, 0.95), caption, 2, Qt::ElideRight);
  }
  p.restore();
  p.save();
  p.setPen(QPen(ColorMath::withOpacity(colors.text, strokeOpacity), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
  p.restore();
}

void ItemRowDelegate::paintObjectCopy(QPainter& p, const QRectF& rect, const ClipboardItemPtr& item) {
  const QRectF r = rect.adjusted(8, 0, -8, 0);
  // The badge: the kind of object in purple.
  QFont label = captionFont();
  label.setWeight(QFont::Medium);
  const QFontMetricsF metrics(label);
  const QString kind = item->objectKindLabel();
  // From the left: margin 8, symbol 12, gap 4, the label and margin 8. A label 60 wide makes a
  // badge of 92. Its height is what contentHeight reserves for it.
  const QRectF badge(r.left(), r.top(), 8 + 12 + 4 + metrics.horizontalAdvance(kind) + 8,
                     metrics.lineSpacing() + 8);
  p.fillPath(rounded(badge, 6), ColorMath::withOpacity(kPurple, 0.15));
  drawSymbol(p, QStringLiteral("cube.box.fill"), QPointF(badge.left() + 8 + 6, badge.center().y()), 12,
             kPurple);
  p.setFont(label);
  p.setPen(kPurple);
  p.drawText(badge.adjusted(8 + 12 + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, kind);

  const QRectF preview(r.left(), badge.bottom() + 8, r.width(), std::max(0.0, r.bottom() - badge.bottom() - 8));
  const QImage thumbnail = item->isImage() ? m_states->thumbnail(*item) : QImage();
  if (!thumbnail.isNull()) {
    // Fitted to the width and to 100 points of height, the same limits contentHeight uses: a 400 x
    // 300 thumbnail in a width of 300 is drawn 133 x 100, centred.
    const QSizeF size = thumbnail.size().toSizeF().scaled(QSizeF(preview.width(), 100), Qt::KeepAspectRatio);
    drawImage(p, QRectF(QPointF(preview.center().x() - size.width() / 2, preview.top()), size), thumbnail,
              Qt::KeepAspectRatio, 8);
  } else if (item->content() && !item->content()->isEmpty()) {
    // A concealed object's excerpt is its masked text.
    paintPlainText(p, preview, shownText(*item), primary(), textFont(),
                   textPreviewLines(m_config, m_cardSettings), Qt::ElideRight);
  } else {
    const QColor muted = ColorMath::withOpacity(secondary(), 0.7);
    drawSymbol(p, QStringLiteral("doc.richtext"), QPointF(preview.left() + 7, preview.top() + 12), 14,
               ColorMath::withOpacity(secondary(), 0.6));
    QFont note = pixelFont(12);
    note.setItalic(true);
    p.setFont(note);
    p.setPen(muted);
    p.drawText(QRectF(preview.left() + 20, preview.top() + 4, preview.width() - 20, 16),
               Qt::AlignLeft | Qt::AlignVCenter, tr("Design preserved with the copy"));
  }
}

void ItemRowDelegate::paintMissingFile(QPainter& p, const QRectF& r, const ClipboardItem& item) {
  // The same fallback of 80 as in contentHeight; the caption below the box gets what remains of
  // the row.
  const double h = m_config.availableHeight.value_or(80);
  const QRectF box(r.left() + 8, r.top(), r.width() - 16, h);
  p.fillPath(rounded(box, 6), ColorMath::withOpacity(Qt::gray, 0.12));
  drawSymbol(p, QStringLiteral("questionmark.folder"), box.center(), 28, secondary());
  p.setFont(captionFont());
  p.setPen(secondary());
  const QRectF text(r.left() + 12, box.bottom() + 8, r.width() - 24, r.bottom() - box.bottom() - 8);
  paintPlainText(p, text, shownText(item), secondary(), captionFont(), 2, Qt::ElideRight);
}

void ItemRowDelegate::paintMultipleImages(QPainter& p, const QRectF& r, ClipboardItem& item) {
  RenderingConfiguration config = m_config;
  config.availableWidth = r.width();
  const QList<QImage>& images = *item.images();
  double top = r.top();
  if (m_cardSettings.showImagePreviewInList) {
    const double side = RowGeometry::multiImageSide(config, m_cardSettings);
    const QPointF centre(r.center().x(), r.top() + side / 2);
    // Layers are painted in the order given, so a later picture covers an earlier one. Each
    // `position` is an index into the item's images.
    for (const RowGeometry::StackLayer& layer : RowGeometry::stackLayers(images.size())) {
      const QImage& image = images[layer.position];
      // Pictures are fitted into 0.87 of the side, which leaves a margin for their shift and turn.
      // One without a size is passed over.
      const QSizeF size = RowGeometry::fitInSquare(image.size().toSizeF(), 0.87 * side);
      if (size.isEmpty()) continue;
      p.save();
      // The origin moves to the picture's centre before the turn and the picture is drawn around
      // it, so it turns about its own middle and not about a corner.
      p.translate(centre + layer.offset);
      p.rotate(layer.rotationDegrees);
      drawImage(p, QRectF(QPointF(-size.width() / 2, -size.height() / 2), size), image,
                Qt::KeepAspectRatio, 3);
      p.restore();
    }
    top += side;
  }
  const auto size = MinimalRowText::formattedSizeText(item, m_config.isScrolling);
  const QString line = CountText::count(images.size(), tr("image"), tr("images")) + separator() + size.value_or(QString());
  const QRectF text(r.left(), top + 6, r.width(), QFontMetricsF(captionFont()).lineSpacing());
  // The symbol with its gap takes 16 points and is counted with the text, so the two are centred
  // together as one block.
  const double width = 16 + QFontMetricsF(captionFont()).horizontalAdvance(line);
  const double left = text.center().x() - width / 2;
  drawSymbol(p, QStringLiteral("photo.stack"), QPointF(left + 6, text.center().y()), 12, secondary());
  p.setFont(captionFont());
  p.setPen(primary());
  p.drawText(text.adjusted(left - text.left() + 16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, line);
}

void ItemRowDelegate::paintMedia(QPainter& p, const QRectF& r, ClipboardItem& item,
                                 const QImage& thumbnail, bool video) {
  RenderingConfiguration config = m_config;
  config.availableWidth = r.width();
  const QString noName = video ? tr("Untitled video") : tr("Untitled image");
  const QString symbol = video ? QStringLiteral("video") : QStringLiteral("photo");
  const AppTheme theme = m_theme.value_or(AppTheme::system);
  if (m_cardSettings.showImagePreviewInList && m_cardSettings.imagePreviewFillCard) {
    const double w = RowGeometry::fillCardWidth(config);
    // A row made higher than the preview needs (the list's adaptive height) is filled.
    const double h = std::max(RowGeometry::fillCardHeight(config, m_cardSettings), r.height());
    const QRectF card(r.center().x() - w / 2, r.top(), w, h);
    p.save();
    p.setClipPath(rounded(card, RowGeometry::mediaCardCornerRadius(theme)), Qt::IntersectClip);
    drawImage(p, card, thumbnail, Qt::KeepAspectRatioByExpanding, 0);
    const double g = RowGeometry::overlayGradientHeight(h);
    // The shade runs upwards from the card's lower edge, dark where the label stands and almost
    // clear at the top of the strip, so the white text stays readable on a bright picture.
    QLinearGradient shade(QPointF(0, card.bottom()), QPointF(0, card.bottom() - g));
    shade.setColorAt(0, ColorMath::withOpacity(Qt::black, 0.75));
    shade.setColorAt(0.5, ColorMath::withOpacity(Qt::black, 0.35));
    shade.setColorAt(1, ColorMath::withOpacity(Qt::black, 0.05));
    p.fillRect(QRectF(card.left(), card.bottom() - g, card.width(), g), shade);
    if (video) {
      p.setBrush(ColorMath::withOpacity(Qt::black, 0.6));
      p.setPen(Qt::NoPen);
      p.drawEllipse(card.center(), 25, 25);
      // Shifted 2 points to the right, because a triangle centred by its box looks too far left
      // inside a circle.
      drawSymbol(p, QStringLiteral("play.fill"), card.center() + QPointF(2, 0), 22, Qt::white);
    }
    QFont caption = captionFont();
    caption.setWeight(QFont::DemiBold);
    const QFontMetricsF metrics(caption);
    const double left = video ? 8 : 12;
    const double bottom = video ? 6 : 10;
    // 17 points are kept for the symbol and its gap. The label's width takes off the margins on
    // both sides as well, so a long name is elided before it reaches the card's edge.
    const QRectF line(card.left() + left + 17, card.bottom() - bottom - metrics.height(),
                      card.width() - 2 * left - 17, metrics.height());
    drawSymbol(p, symbol, QPointF(card.left() + left + 5.5, line.center().y()), 11, Qt::white);
    p.setFont(caption);
    p.setPen(Qt::white);
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(mediaLabel(item, noName), Qt::ElideMiddle, line.width()));
    p.restore();
    return;
  }
  double top = r.top();
  if (m_cardSettings.showImagePreviewInList) {
    const QSizeF size = RowGeometry::sizedImagePreview(thumbnail.size().toSizeF(), r.width(),
                                                       config, m_cardSettings);
    const QRectF frame(r.center().x() - size.width() / 2, top, size.width(), size.height());
    drawImage(p, frame, thumbnail, Qt::KeepAspectRatio, 4);
    if (video) {
      p.setBrush(ColorMath::withOpacity(Qt::black, 0.6));
      p.setPen(Qt::NoPen);
      p.drawEllipse(frame.center(), 22, 22);
      drawSymbol(p, QStringLiteral("play.fill"), frame.center() + QPointF(2, 0), 18, Qt::white);
    }
    top += size.height();
  }
  const QFontMetricsF metrics(captionFont());
  const QRectF line(r.left(), top + 6, r.width(), metrics.lineSpacing());
  const QString label = mediaLabel(item, noName);
  // The block of symbol and label is centred, but not made wider than the row. A label that is too
  // long is cut in the middle, which keeps both the start of the name and its end visible.
  const double width = std::min(line.width(), 16 + metrics.horizontalAdvance(label));
  const double left = line.center().x() - width / 2;
  drawSymbol(p, symbol, QPointF(left + 6, line.center().y()), 12, secondary());
  p.setFont(captionFont());
  p.setPen(primary());
  p.drawText(QRectF(left + 16, line.top(), width - 16, line.height()), Qt::AlignLeft | Qt::AlignVCenter,
             metrics.elidedText(label, Qt::ElideMiddle, width - 16));
}

void ItemRowDelegate::paintImageLoading(QPainter& p, const QRectF& r) {
  const QRectF box = r.adjusted(8, 0, -8, 0);
  p.fillPath(rounded(box, 6), ColorMath::withOpacity(Qt::gray, 0.15));
  drawSymbol(p, QStringLiteral("photo"), box.center(), 28, ColorMath::withOpacity(Qt::gray, 0.4));
}

// Height, painting and the button's hit area all get their layout here, so the play button stays
// where it is drawn.
AudioCard::Layout ItemRowDelegate::audioLayout(double width) const {
  return AudioCard::rowLayout(m_config.layoutType == RenderingConfiguration::LayoutType::horizontal,
                              width);
}

void ItemRowDelegate::paintAudio(QPainter& p, const QRectF& r, ClipboardItem& item) {
  m_titleBars->paintAudioRow(p, r, *item.fileURL(), audioLayout(r.width()), m_config.isScrolling,
                             primary(), secondary());
}

std::optional<QRectF> ItemRowDelegate::audioButton(const QModelIndex& index, const QRect& rowRect) {
  const ClipboardItemPtr item = HistoryListModel::displayItem(index);
  // The file URL is tested before anything uses it: audioRowButton below dereferences it.
  if (!item || !item->fileURL() || kindOf(*item) != RowContentKind::audio) return std::nullopt;
  const QRectF content = contentRect(QRectF(rowRect));
  const auto button = m_titleBars->audioRowButton(content, *item->fileURL(), audioLayout(content.width()));
  if (!button) return std::nullopt;
  // Only the part of the button inside the row counts. What would stick out lies over a
  // neighbouring row and must not take its clicks.
  const QRectF shown = *button & QRectF(rowRect);
  if (shown.isEmpty()) return std::nullopt;
  return shown;
}

QPixmap ItemRowDelegate::fileIcon(const QUrl& url) {
  const QString key = url.path();
  const auto it = m_fileIcons.constFind(key);
  if (it != m_fileIcons.constEnd()) return *it;
  // While the list scrolls, no icon is looked up: the generic one stands in.
  if (m_config.isScrolling) return SymbolIcon::pixmap(QStringLiteral("doc"), 16, secondary());
  const QPixmap icon = QPixmap::fromImage(ThumbnailCache::fileIcon(url, 32));
  m_fileIcons.insert(key, icon);
  return icon;
}

void ItemRowDelegate::paintSingleFile(QPainter& p, const QRectF& r, const QUrl& url) {
  const QRectF icon(r.left() + 8, r.center().y() - 8, 16, 16);
  {
    const QPixmap pixmap = fileIcon(url);
    p.drawPixmap(icon, pixmap, QRectF(pixmap.rect()));
  }
  if (!m_files->isReachable(url)) drawMissingBadge(p, icon, background());
  const QFontMetricsF metrics(textFont());
  // The name starts 8 points after the icon and ends 8 points before the row's right edge, which
  // is where the 16 comes from.
  const QRectF text(icon.right() + 8, r.top(), r.right() - icon.right() - 16, r.height());
  p.setFont(textFont());
  p.setPen(primary());
  p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
             metrics.elidedText(lastComponent(url), Qt::ElideMiddle, text.width()));
}

void ItemRowDelegate::paintFileStack(QPainter& p, const QRectF& r, const ClipboardItem& item) {
  const QList<QUrl>& urls = *item.fileURLs();
  const RowStateStore::RowState* s = m_states->find(item.id());
  const bool expanded = s && s->isFileStackExpanded;
  const QRectF header(r.left() + 8, r.top() + 4, r.width() - 16, kStackHeader - 8);
  drawSymbol(p, expanded ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
             QPointF(header.left() + 5, header.center().y()), 10, secondary());
  drawSymbol(p, QStringLiteral("doc.on.doc.fill"), QPointF(header.left() + 26, header.center().y()), 16,
             primary());
  p.setFont(textFont());
  p.setPen(primary());
  p.drawText(header.adjusted(44, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, tr("%1 Files").arg(urls.size()));
  // A closed stack ends at its header, matching the height without entries from contentHeight.
  if (!expanded) return;
  double y = r.top() + kStackHeader + 4;
  const QFontMetricsF metrics(captionFont());
  for (const QUrl& url : urls) {
    const QRectF line(r.left() + 8, y, r.width() - 16, kStackEntry);
    const QRectF icon(line.left() + 6, line.center().y() - 8, 16, 16);
    {
    const QPixmap pixmap = fileIcon(url);
    p.drawPixmap(icon, pixmap, QRectF(pixmap.rect()));
  }
    if (!m_files->isReachable(url)) drawMissingBadge(p, icon, background());
    // The width less the indent of 6, the icon of 16, a gap of 8 and 28 for the copy symbol at the
    // right: a line of 300 leaves 242 for the name.
    const QRectF name(icon.right() + 8, line.top(), line.width() - 6 - 16 - 8 - 28, line.height());
    p.setFont(captionFont());
    p.setPen(primary());
    p.drawText(name, Qt::AlignLeft | Qt::AlignVCenter,
               metrics.elidedText(lastComponent(url), Qt::ElideMiddle, name.width()));
    drawSymbol(p, QStringLiteral("doc.on.doc"), QPointF(line.right() - 12, line.center().y()), 14, secondary());
    y += kStackEntry + 4;
  }
}

void ItemRowDelegate::copyFileOrReportMissing(const QUrl& url) {
  // A click asks for a fresh check, where painting goes by isReachable. If the file is gone, a
  // message is shown and the clipboard is left as it was.
  if (!m_files->checkNow(url)) {
    if (ToastPresenter* toasts = ToastPresenter::shared())
      toasts->show(ToastMessage::make(
          tr("\"%1\" can't be found. It may have been moved or deleted.").arg(lastComponent(url)),
          QStringLiteral("questionmark.folder"), ToastMessage::ToastType::error, 4));
    return;
  }
  // A file of a history item: it leaves through the history's gates.
  if (const std::optional<PasteboardOutlet::Pass> pass =
          PasteboardOutlet::openPass(QStringLiteral("copy-file")))
    PasteboardOutlet::write(*pass, {{PasteboardType::fileURL, url.toEncoded()}});
}

void ItemRowDelegate::paintUnknown(QPainter& p, const QRectF& r) {
  p.setFont(textFont());
  p.setPen(primary());
  p.drawText(r.adjusted(8, 8, -8, -8), Qt::AlignLeft | Qt::AlignVCenter, tr("Unknown Item Type"));
}

bool ItemRowDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                  const QStyleOptionViewItem& option, const QModelIndex& index) {
  // A click on a file stack's header opens or closes it.
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const ClipboardItemPtr item = index.data(HistoryListModel::ItemRole).value<ClipboardItemPtr>();
    // The kind is determined again at the click, so a row now showing as missing or as another
    // kind does not react as a file stack.
    if (item && mouse->button() == Qt::LeftButton && kindOf(*item) == RowContentKind::fileStack) {
      const QRectF content = contentRect(QRectF(option.rect));
      if (QRectF(content.left(), content.top(), content.width(), kStackHeader).contains(mouse->position())) {
        m_states->toggleFileStack(item->id());
        // Opening or closing changes the row's height, so the view has to ask for its size again.
        emit sizeHintChanged(index);
        return true;
      }
      const RowStateStore::RowState* state = m_states->find(item->id());
      // The copy buttons exist only while the stack is open. On a closed one the click passes on
      // to the base class.
      if (state && state->isFileStackExpanded) {
        double y = content.top() + kStackHeader + 4;
        for (const QUrl& url : *item->fileURLs()) {
          // The area ends 8 points before the content's right edge, like the entry lines in
          // paintFileStack, and `y` advances by the same step. The copy symbol is drawn 12 points
          // inside that edge.
          const QRectF button(content.right() - 8 - kCopyButtonWidth, y, kCopyButtonWidth, kStackEntry);
          if (button.contains(mouse->position())) {
            copyFileOrReportMissing(url);
            return true;
          }
          y += kStackEntry + 4;
        }
      }
    }
  }
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

ThemeColors ItemRowDelegate::colors() const {
  if (m_colors) return *m_colors;
  if (ThemeManager::shared()) return ThemeManager::shared()->colors();
  return ThemeColors::defaultPalette(ColorScheme::light);
}

AppTheme ItemRowDelegate::theme() const {
  if (m_theme) return *m_theme;
  return ThemeManager::shared() ? ThemeManager::shared()->currentTheme() : AppTheme::system;
}

ColorScheme ItemRowDelegate::scheme() const {
  // m_scheme is set together with the colours in setTheme. Until colours have been given it says
  // nothing about the theme in use, so the shared manager is asked, if there is one.
  if (m_colors || !ThemeManager::shared()) return m_scheme;
  return ThemeManager::shared()->colorScheme();
}
