#pragma once

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSet>
#include <functional>
#include <memory>
#include <QString>
#include <optional>

#include "Categories/Category.h"
#include "Items/ClipboardItem.h"
#include "Ui/HistoryList/AudioCard.h"
#include "Ui/HistoryList/CardContent.h"
#include "Ui/HistoryList/CardImageContent.h"
#include "Ui/Kit/CardLayout.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

class ItemRowDelegate;
class QPainter;

// Draws one history item as a card: the rounded card in the theme's card colour, its title bar
// (source icon, category, content-type word, tag, the ordered buttons) and the content its kind
// chooses, with the border of its selection, category or cell and the copied effect. The list,
// the tray, the grids, Quick Paste, sticky notes and drag pixmaps all draw through it. Content
// is drawn by the row painters of `content`; nothing here decodes or parses.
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
  // Blocks until the decodes started so far came back (tests).
  void waitForBackgroundWork();

  // Where audio cards find their file's metadata and the shared player's state; empty members
  // show the fallback row and an idle play button.
  struct AudioSources {
    std::function<std::optional<AudioMetadata>(const QString& path)> cachedMetadata;
    // Asked once per file that is shown without metadata while the list is still.
    std::function<void(const QUrl& url)> requestMetadata;
    std::function<AudioCard::PlayerState(const QUrl& url)> playerState;
  };
  void setAudioSources(AudioSources sources) { m_audio = std::move(sources); }
  // The icon of a source application (`cachedOnly` while the list scrolls); none given: the
  // item's own stored icon, else a placeholder.
  using IconProvider = std::function<QImage(const QString& bundleIdentifier, bool cachedOnly)>;
  void setIconProvider(IconProvider provider) { m_iconProvider = std::move(provider); }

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
  // The drag pixmap: the card at its drag size, divider border, at 0.82 opacity.
  QImage dragPreview(const Card& card, qreal devicePixelRatio = 1.0);

  // The title bar's texts.
  QString copyTimeText(const Card& card) const;
  static QString contentTypeLabel(const ClipboardItem& item);
  // The border of the card: colour and width.
  std::pair<QColor, double> border(const Card& card) const;

 private:
  void paintTitleBar(QPainter& p, const Card& card, const CardLayout::TitleBarGeometry& g);
  void paintContent(QPainter& p, const Card& card, const CardLayout::CardGeometry& g);
  void paintAudio(QPainter& p, const QRectF& r, const ClipboardItem& item, bool scrolling);
  void paintUnknown(QPainter& p, const QRectF& r);
  CardImageContent::Style imageStyle() const;
  bool imageTypeOf(const QUrl& url);

  ItemRowDelegate& m_content;
  EnhancedClipboardCardSettings m_settings;
  QHash<QString, bool> m_imageTypes;
  AudioSources m_audio;
  std::function<void()> m_changed;
  IconProvider m_iconProvider;
  // Icons decoded from the items' stored icon data, by application.
  QHash<QString, QImage> m_storedIcons;
  QHash<QString, QImage> m_artwork;
  QSet<QString> m_decodingArtwork;
  // Shared with the decodes in flight: cleared when the painter goes.
  std::shared_ptr<CardPainter*> m_alive;
  QSet<QString> m_requestedAudio;
};
