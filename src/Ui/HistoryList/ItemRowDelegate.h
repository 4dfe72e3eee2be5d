// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>
#include <optional>

#include "Base/NotificationCenter.h"
#include "Categories/Category.h"
#include "Ui/HistoryList/FileReachability.h"
#include "Ui/HistoryList/LinkRows.h"
#include "Ui/HistoryList/RenderingConfiguration.h"
#include "Ui/HistoryList/RowChrome.h"
#include "Ui/HistoryList/RowContent.h"
#include "Ui/HistoryList/RowStateStore.h"
#include "Ui/HistoryList/CardPainter.h"
#include "Ui/Kit/CardLayout.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"
#include "Ui/Kit/ThemeColors.h"

// Paints the normal list style: each item's content by its kind (object copy, missing file,
// image stack, image or video preview, audio, file or file stack, link card, colour swatch,
// plain or rich text) inside the row chrome (background, selection fill, clip and border).
// Sizes come from the settings snapshots and cached per item, so sizeHint() never decodes,
// parses or touches the file system; slow work happens in the row state store.
class HistoryListModel;
class CardPainter;

class ItemRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  // Where images and file answers come from; empty members use the program's shared caches
  // and the file system.
  struct Sources {
    RowStateStore::ThumbnailSource thumbnails;
    RowStateStore::LinkImageSource linkImages;
    FileReachability::Probe fileProbe;
    // The store repairs of link items (none: rows start no repair).
    std::function<void(const ClipboardItemPtr&, const QString& canonicalURL)> hydrateLink;
    std::function<void(const ClipboardItemPtr&, const QString& text)> fixOrphanLink;
    // Whether the link-image cache holds its deliveries back for a scrolling list.
    std::function<bool()> imagesDeferredForScroll;
  };
  explicit ItemRowDelegate(QObject* parent = nullptr);
  explicit ItemRowDelegate(Sources sources, QObject* parent = nullptr);
  ~ItemRowDelegate() override;

  // What every row of the list shares; availableWidth is taken from the row's width.
  void setConfiguration(const RenderingConfiguration& config);
  const RenderingConfiguration& configuration() const { return m_config; }
  void setScrolling(bool scrolling);
  void setSelectedIds(const QSet<QUuid>& ids) { m_selected = ids; }
  void setRecentlyCopiedId(const std::optional<QUuid>& id) { m_recentlyCopied = id; }
  const std::optional<QUuid>& recentlyCopiedId() const { return m_recentlyCopied; }
  void setNextSequentialId(const std::optional<QUuid>& id) { m_nextSequential = id; }
  // The category of an item (looked up only when the border may show it).
  void setCategoryLookup(std::function<std::optional<Category>(const ClipboardItem&)> lookup) {
    m_categoryLookup = std::move(lookup);
  }
  // The palette and theme rows are drawn with; the installed theme manager's when not given.
  // A new text brightness measures the rich-text backings of the rows holding one again.
  void setTheme(AppTheme theme, const ThemeColors& colors, ColorScheme scheme);
  // The opacity, in percent, of the rows' card material (Settings::cellTransparency).
  void setCellTransparency(double percent);
  double cellTransparency() const { return m_cellTransparency; }
  // The store repairs of link items the rows start (see Sources).
  void setLinkRepair(std::function<void(const ClipboardItemPtr&, const QString&)> hydrate,
                     std::function<void(const ClipboardItemPtr&, const QString&)> fixOrphan) {
    m_repairs.hydrateLink = std::move(hydrate);
    m_repairs.fixOrphanLink = std::move(fixOrphan);
  }
  // Something outside the item's revision changed what its row shows (a repaired preview).
  void refreshItem(const QUuid& id);

  const EnhancedClipboardCardSettings& cardSettings() const { return m_cardSettings; }
  void setSettings(const EnhancedClipboardCardSettings& card);

  RowStateStore& rowStates() { return *m_states; }
  FileReachability& files() { return *m_files; }

  // The kind a row shows now (thumbnail and file answers as cached).
  RowContentKind kindOf(const ClipboardItem& item);
  // The link-or-text form of a text item.
  LinkRows::Decision linkDecision(const ClipboardItem& item);
  // The text the row draws for the item's kind (a concealed item's is its masked text), or
  // empty when the kind draws no text of the item's content.
  QString shownText(const ClipboardItem& item);
  // The height of the item's content at a content width, and of its whole row.
  double contentHeight(ClipboardItem& item, double width);
  // The same for a given kind (what a card chose for the item).
  double contentHeight(ClipboardItem& item, double width, RowContentKind kind);
  int rowHeight(ClipboardItem& item, int rowWidth);

  // The owner's heights of rows (a list's adaptive heights): `height` gives a row's height at a
  // row width, none leaving the row its own; `capped` says whether a row is held to
  // kRowHeightCap. A row never gets less than its content needs, except that a text row held to
  // the cap shows the whole lines that fit.
  struct HeightRule {
    std::function<std::optional<double>(const ClipboardItem&, int rowWidth)> height;
    std::function<bool(const ClipboardItem&)> capped;
  };
  void setHeightRule(HeightRule rule);
  static constexpr double kRowHeightCap = 280;
  // Where a row of `row` draws its content.
  QRectF contentRect(const QRectF& row) const;

  // The title bar above each row's content (list mode), when the settings show one: its
  // height, where it sits in a row, the card it is drawn from and the control under a point.
  double titleBarHeight() const;
  QRectF titleBarRect(const QRectF& rowRect) const;
  CardPainter::Card titleBarCard(const ClipboardItemPtr& item, int row, double rowWidth) const;
  std::optional<CardLayout::TitleBarHit> titleBarHit(const QModelIndex& index, const QRect& rowRect,
                                                     const QPoint& point);
  CardPainter& titleBars() { return *m_titleBars; }
  // The play button of an audio row drawn in `rowRect`; none for other rows, or while the row
  // shows no button (too narrow, no metadata yet).
  std::optional<QRectF> audioButton(const QModelIndex& index, const QRect& rowRect);
  // The layout an audio row of content width `width` uses.
  AudioCard::Layout audioLayout(double width) const;
  // What the owner adds to every bar (its actions decide some buttons).
  void setTitleBarOptions(std::function<void(CardPainter::Card&)> options) {
    m_titleBarOptions = std::move(options);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  // The copy button of one line of an open file stack: puts the file on the clipboard, or
  // tells that it is gone and leaves the clipboard alone.
  void copyFileOrReportMissing(const QUrl& url);

  // Paints one item's content into `rect` (what the card and the tray reuse).
  void paintContent(QPainter& painter, const QRectF& rect, const ClipboardItemPtr& item,
                    int rowIndex);
  void paintContent(QPainter& painter, const QRectF& rect, const ClipboardItemPtr& item,
                    RowContentKind kind);
  // Text colours (primary, secondary) that stand in for the palette's while content is drawn on
  // a surface of its own, such as a card; none: the palette's.
  void setContentTextColours(std::optional<std::pair<QColor, QColor>> colours) {
    m_contentText = std::move(colours);
  }
  // The palette rows are drawn with (the installed theme manager's when none was set).
  ThemeColors colors() const;
  AppTheme theme() const;
  ColorScheme scheme() const;

  static constexpr double kContentPadding = 2;
  static constexpr double kCopyButtonWidth = 24;
  // Link repairs wait this long after a row comes on screen.
  static constexpr int kLinkRepairDelayMs = 300;

 signals:
  // Heights or looks changed: every row is measured again.
  void layoutChanged();
  // One item's row must be drawn again (and may have a new height).
  void rowChanged(const QUuid& id);
  // Rows look different at the same size (audio metadata or the player's state); the view
  // this delegate belongs to is repainted already.
  void repaintNeeded();

 private:
  RowChrome::State chromeState(const ClipboardItem& item, int row, bool selected) const;
  // Whether the row shows plain or rich text, which shows as many lines as fit.
  bool showsFittingText(const ClipboardItem& item);
  int fittingLines(const QRectF& area, int maxLines) const;
  QColor primary() const;
  QColor secondary() const;
  QColor background() const;
  QFont textFont() const;
  QPixmap fileIcon(const QUrl& url);
  void invalidateHeights();
  void repaintView();
  void announceSizeChange(const std::optional<QUuid>& id);
  void scheduleLinkRepair(const ClipboardItemPtr& item, const LinkRows::Decision& decision);
  // The per-kind painters.
  void paintText(QPainter& p, const QRectF& r, const ClipboardItemPtr& item);
  void paintPlainText(QPainter& p, const QRectF& r, const QString& text, const QColor& colour,
                      const QFont& font, int maxLines, Qt::TextElideMode elide);
  void paintSwatch(QPainter& p, const QRectF& r, const ClipboardItem& item);
  void paintLink(QPainter& p, const QRectF& r, const ClipboardItemPtr& item,
                 const LinkRows::Decision& d);
  void paintObjectCopy(QPainter& p, const QRectF& r, const ClipboardItemPtr& item);
  void paintMissingFile(QPainter& p, const QRectF& r, const ClipboardItem& item);
  void paintMultipleImages(QPainter& p, const QRectF& r, ClipboardItem& item);
  void paintMedia(QPainter& p, const QRectF& r, ClipboardItem& item, const QImage& thumbnail,
                  bool video);
  void paintImageLoading(QPainter& p, const QRectF& r);
  void paintAudio(QPainter& p, const QRectF& r, ClipboardItem& item);
  void paintSingleFile(QPainter& p, const QRectF& r, const QUrl& url);
  void paintFileStack(QPainter& p, const QRectF& r, const ClipboardItem& item);
  void paintUnknown(QPainter& p, const QRectF& r);
  double textBlockHeight(QStringView text, double width, int maxLines) const;
  std::optional<double> textBlockHeight(const ClipboardItem::TextHead& head, double width,
                                        int maxLines) const;
  void recomputeMetrics();
  QString mediaLabel(ClipboardItem& item, const QString& noName) const;

  RenderingConfiguration m_config;
  EnhancedClipboardCardSettings m_cardSettings;
  std::optional<AppTheme> m_theme;
  std::optional<ThemeColors> m_colors;
  std::optional<std::pair<QColor, QColor>> m_contentText;
  ColorScheme m_scheme = ColorScheme::light;
  double m_cellTransparency = 85;
  QSet<QUuid> m_selected;
  std::optional<QUuid> m_recentlyCopied;
  std::optional<QUuid> m_nextSequential;
  std::function<std::optional<Category>(const ClipboardItem&)> m_categoryLookup;
  RowStateStore* m_states;
  FileReachability* m_files;
  Sources m_repairs;
  QHash<QString, QPixmap> m_fileIcons;
  // The model last painted, whose views are told when a row's height changes.
  mutable QPointer<const HistoryListModel> m_model;
  struct CachedHeight {
    quint64 revision = 0;
    int width = 0;
    int height = 0;
  };
  mutable QHash<QUuid, CachedHeight> m_heights;
  // Metrics of the text and caption fonts, from the settings snapshot.
  double m_textLineSpacing = 17;
  double m_textCharWidth = 7;
  double m_captionLineSpacing = 14;
  NotificationObserverToken m_settingsObserver{};
  NotificationObserverToken m_orderObserver{};
  std::unique_ptr<CardPainter> m_titleBars;
  std::function<void(CardPainter::Card&)> m_titleBarOptions;
  HeightRule m_heightRule;
};
