// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSet>
#include <functional>
#include <memory>
#include <QString>

class QFontMetricsF;
#include <optional>

#include "Categories/Category.h"
#include "Items/ClipboardItem.h"
#include "Ui/HistoryList/AudioCard.h"
#include "Ui/HistoryList/CardContent.h"
#include "Ui/HistoryList/CardFileContent.h"
#include "Ui/HistoryList/CardImageContent.h"
#include "Ui/HistoryList/CardObjectCopyContent.h"
#include "Ui/Kit/CardLayout.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

class ItemRowDelegate;
class QPainter;

// Draws one history item as a card: the rounded card in the theme's card colour, its title bar
// (source icon, category, content-type word, tag, the ordered buttons) and the content its kind
// chooses, with the border of its selection, category or cell and the copied effect. The list,
// the tray, the grids, Quick Paste, sticky notes and drag pixmaps all draw through it. Pictures,
// files and object copies are drawn by the card's own content painters, text, links and colour
// codes by the row painters of `content`; pictures are decoded off the GUI thread.
class CardPainter {
 public:
  // One card as its owner sees it.
  struct Card {
    ClipboardItemPtr item;
    double cardWidth = 300;
    CardLayout::Mode mode;
    int rowIndex = 0;
    bool isSelected = false;
    bool wasRecentlyCopied = false;
    bool isScrolling = false;
    // The item's category, looked up by the owner (none while scrolling).
    std::optional<Category> category;
    // The owner's actions that decide buttons: Quick Look, analysis, close, in-place editing.
    bool canPreview = true;
    bool canAnalyze = false;
    bool canSpeak = true;
    bool canRevealFiles = true;
    bool hasClose = false;
    bool hasInlineEdit = false;
    bool isInlineEditing = false;
    // A text editor lies over the content and shows the text itself: the text is not drawn.
    bool textInEditor = false;
    // Speech: this item is being read aloud.
    bool isSpeaking = false;
    // The card's tint over its material (0..1).
    double cardTintOpacity = 0.85;
  };

  explicit CardPainter(ItemRowDelegate& content);
  ~CardPainter();
  CardPainter(const CardPainter&) = delete;
  CardPainter& operator=(const CardPainter&) = delete;

  // Called when something decoded off the GUI thread is ready to be drawn.
  void setChangedCallback(std::function<void()> changed) { m_changed = std::move(changed); }
  // Audio artwork bigger than this is not decoded (the music symbol stands in).
  static constexpr qsizetype kMaxArtworkBytes = 8 * 1024 * 1024;
  static constexpr int kArtworkPixels = 280;
  // The decoded artwork of an audio file, none until its decode came back; starts the decode.
  QImage artwork(const QString& path, const std::optional<QByteArray>& data);
  // Pictures of image files in a card's file stack: bigger files are not read (the file's icon
  // stands in).
  static constexpr qint64 kMaxFilePictureBytes = 32 * 1024 * 1024;
  static constexpr int kFilePicturePixels = 200;
  // The decoded picture of an image file, none until its decode came back (none is started
  // while the list scrolls).
  QImage filePicture(const QUrl& url, bool scrolling);
  // Blocks until the decodes started so far came back (tests).
  void waitForBackgroundWork();

  // Where audio cards find their file's metadata and the shared player's state. Members left
  // empty read the program's shared metadata service and audio player (without them: the
  // fallback row and an idle play button).
  struct AudioSources {
    std::function<std::optional<AudioMetadata>(const QString& path)> cachedMetadata;
    // Asked once per file that is shown without metadata while the list is still.
    std::function<void(const QUrl& url)> requestMetadata;
    std::function<AudioCard::PlayerState(const QUrl& url)> playerState;
    // Whether the file's metadata is being read now (its placeholder shows meanwhile).
    std::function<bool(const QString& path)> isLoadingMetadata;
  };
  void setAudioSources(AudioSources sources);
  // The play button of an audio card drawn at `origin` (shown with the file's metadata); none
  // for other cards.
  std::optional<QRectF> audioButton(const Card& card, const QPointF& origin);
  // An audio file as a list row or strip cell draws it in `content` (vertical or horizontal
  // layout): the shimmering placeholder while its metadata is read, the fallback row without
  // usable metadata, else artwork, title, subtitle, details and the play button. `text` and
  // `secondary` are the row's text colours.
  void paintAudioRow(QPainter& p, const QRectF& content, const QUrl& url, AudioCard::Layout layout,
                     bool scrolling, const QColor& text, const QColor& secondary);
  // The play button of such a row; none while the row shows no button.
  std::optional<QRectF> audioRowButton(const QRectF& content, const QUrl& url,
                                       AudioCard::Layout layout);
  // The metadata an audio file shows now, and whether its reading is under way.
  std::optional<AudioMetadata> audioMetadata(const QUrl& url);
  bool audioIsLoading(const QUrl& url) const;

  void setSettings(const EnhancedClipboardCardSettings& settings) { m_settings = settings; }
  const EnhancedClipboardCardSettings& settings() const { return m_settings; }
  ItemRowDelegate& content() { return m_content; }

  // What fills the card (files as last checked, pictures as decoded so far).
  CardContent::Kind contentKind(const ClipboardItem& item);
  bool displaysAsImage(const ClipboardItem& item);
  CardLayout::FrameInputs frameInputs(const Card& card);
  CardLayout::CardGeometry geometry(const Card& card, const QPointF& origin = {});
  // The cell's height (the card and its vertical padding).
  double height(const Card& card);
  CardLayout::ButtonContext buttonContext(const Card& card) const;
  QList<TitleBarItemId> shownButtons(const Card& card) const;
  CardLayout::TitleBarGeometry titleBar(const Card& card, const CardLayout::CardGeometry& g);
  // The title-bar control under a point of the card drawn at `origin`.
  std::optional<CardLayout::TitleBarHit> hitTest(const Card& card, const QPointF& origin,
                                                 const QPointF& point);

  void paint(QPainter& painter, const QPointF& origin, const Card& card);

  // The title bar of a list row (list mode: the row's width is `card.cardWidth`, sizes are the
  // list's, the source icon follows the list's settings).
  double listTitleBarHeight() const;
  CardLayout::TitleBarGeometry listTitleBar(const Card& card, const QRectF& bar);
  void paintListTitleBar(QPainter& painter, const QRectF& bar, const Card& card);
  std::optional<CardLayout::TitleBarHit> hitTestListTitleBar(const Card& card, const QRectF& bar,
                                                             const QPointF& point);

  // The diagnostic caption over a link card: the image cache's status line for the link, after
  // "LOAD | " when only an image is stored and "FALLBACK | " when nothing is; none unless the
  // setting asks for it and the card shows a link preview.
  struct Caption {
    QString text;
    QColor colour;
    bool operator==(const Caption&) const = default;
  };
  std::optional<Caption> linkQueueCaption(const ClipboardItem& item);
  using LinkStatusSource = std::function<QString(const QString& key)>;
  // The drag pixmap: the card at its drag size, divider border, at 0.82 opacity.
  QImage dragPreview(const Card& card, qreal devicePixelRatio = 1.0);

  // The title bar's texts. While the list scrolls the copy time is the one worked out when the
  // bar was last drawn still (for the same item date and setting).
  QString copyTimeText(const Card& card, bool cardMode = true) const;
  // What the copy-time badge shows in `rect`: the whole text, else a paste hotkey's key alone
  // ("2" for "Ctrl+Alt+Shift+2"), elided when even that is too wide.
  QString fittedCopyTimeText(const Card& card, bool cardMode, const QRectF& rect,
                             const QFontMetricsF& metrics) const;
  static QString contentTypeLabel(const ClipboardItem& item);
  // The border of the card: colour and width.
  std::pair<QColor, double> border(const Card& card) const;
  // The colour of the card under its content (its tint over the theme's material).
  QColor surfaceColour(const Card& card) const;
  // The text colours of a card's content: the palette's, except where one would hardly show on
  // the card (the white text of a dark theme on its light cards); that one becomes the
  // system's dark (or light) label colour.
  struct TextColours {
    QColor text, secondaryText, contentText, contentSecondaryText;
  };
  TextColours textColours(const Card& card) const;

 private:
  void paintTitleBar(QPainter& p, const Card& card, const CardLayout::TitleBarGeometry& g,
                     bool cardMode);
  // The title bar's look for the theme, the style and the card (read once per bar).
  struct TitleBarLook {
    ThemeColors colors;
    AppTheme theme = AppTheme::system;
    ColorScheme scheme = ColorScheme::light;
    CardTitleBarLook::Style style = CardTitleBarLook::Style::minimal;
    bool light = false;
    bool dark = false;
    CardLayout::TitleBarMetrics m;
    CardTitleBarLook::ButtonColours tint;
    QColor listSecondary;
    // The kind's word on the bar.
    QColor label;
  };
  // The bar's colour under its texts (its fill over the card), opaque.
  QColor titleBarColour(const Card& card, bool cardMode, const TitleBarLook& look) const;
  // The steps of paintTitleBar.
  void paintTitleBarBackground(QPainter& p, const Card& card,
                               const CardLayout::TitleBarGeometry& g, bool cardMode,
                               const TitleBarLook& look) const;
  void paintSourceIcon(QPainter& p, const Card& card, const CardLayout::TitleBarGeometry& g,
                       bool cardMode, const TitleBarLook& look);
  void paintCategoryAndKind(QPainter& p, const Card& card, const CardLayout::TitleBarGeometry& g,
                            bool cardMode, const TitleBarLook& look) const;
  void paintTitleBarButtons(QPainter& p, const Card& card, const CardLayout::TitleBarGeometry& g,
                            bool cardMode, const TitleBarLook& look) const;
  CardLayout::ButtonContext buttonContext(const Card& card, bool cardMode) const;
  CardLayout::TitleBarGeometry layoutBar(const Card& card, const QRectF& bar, bool cardMode);
  static QString shortCopyTimeText(const QString& text);
  void paintLinkCaption(QPainter& p, const ClipboardItem& item, const QRectF& area);
  void paintContent(QPainter& p, const Card& card, const CardLayout::CardGeometry& g);
  void paintAudio(QPainter& p, const QRectF& r, const ClipboardItem& item, bool scrolling);
  void requestAudioMetadata(const QUrl& url, bool scrolling, bool known);
  void paintAudioButton(QPainter& p, const QRectF& button, const QUrl& url, const QColor& accent);
  void paintUnknown(QPainter& p, const QRectF& r);
  CardImageContent::Style imageStyle() const;
  CardFileContent::Style fileStyle() const;
  CardObjectCopyContent::Style objectStyle() const;
  // The palette with the text colours of the card being drawn.
  ThemeColors textPalette() const;
  CardObjectCopyContent::Inputs objectInputs(const Card& card);
  bool imageTypeOf(const QUrl& url);

  ItemRowDelegate& m_content;
  EnhancedClipboardCardSettings m_settings;
  QHash<QString, bool> m_imageTypes;
  AudioSources m_audio;
  std::function<void()> m_changed;
  // Icons decoded from the items' stored icon data, by application.
  QHash<QString, QImage> m_storedIcons;
  QHash<QString, QImage> m_artwork;
  QSet<QString> m_decodingArtwork;
  QHash<QString, QImage> m_filePictures;
  QSet<QString> m_decodingPictures;
  // Shared with the decodes in flight: cleared when the painter goes.
  std::shared_ptr<CardPainter*> m_alive;
  QSet<QString> m_requestedAudio;
  LinkStatusSource m_linkStatus;
  // The text colours of the card whose content is being drawn.
  std::optional<TextColours> m_text;
  struct CachedTimestamp {
    QDateTime date;
    bool itemNumber = false;
    bool compact = false;
    int rowIndex = 0;
    QString text;
  };
  mutable QHash<QUuid, CachedTimestamp> m_cachedTimestamps;
};
