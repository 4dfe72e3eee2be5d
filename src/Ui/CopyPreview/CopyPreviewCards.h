// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/CopyPreview/CopyPreviewDragSource.h"

// What the copy preview shows of a copy: up to three cards, stacked, one per item. A text becomes a
// centred card of medium 13-point text, an image a square picture card, a file a row with its
// icon (a picture file's own picture, once read), name and path, and several files a row with a documents symbol and their count. Picture
// and file cards can be dragged out. Drawn with the system's colours, not the theme's.
class CopyPreviewCards : public QWidget {
  Q_OBJECT
 public:
  enum class CardKind { text, image, file, fileGroup, message };

  struct Card {
    CardKind kind = CardKind::message;
    QString text;         // the text shown, the file name, the count text or the message
    QString detail;       // the full path, or the first file's name of a group
    QImage image;         // the picture of an image card
    QList<QUrl> files;    // the file of a file card, the list of a group
    QSizeF size;          // the text card's and image card's frame; the file cards' maximum width
    int maxLines = 1;     // text cards
    ClipboardItemPtr dragItem;  // what dragging the card carries (none: not draggable)
  };

  static constexpr int kMaxCards = 3;
  static constexpr double kSpacing = 8;
  static constexpr double kTopPadding = 5;

  // The cards for `items`, by the first rule that applies to each item; `stackSize` is the card
  // size the caller chose (none: the built-in sizes). Reads no file.
  static QList<Card> cards(const QList<ClipboardItemPtr>& items,
                           std::optional<double> stackSize, bool singleLineTextMode);
  // The "%lld files" text.
  static QString fileCountText(qsizetype count);

  explicit CopyPreviewCards(QWidget* parent = nullptr);
  void setItems(QList<ClipboardItemPtr> items);
  void setStackSizeOverride(std::optional<double> size);
  // Reads Settings::copyPreviewTextSingleLine (true when absent).
  bool singleLineTextMode() const;

  // The frame each card is drawn in, in the widget's coordinates.
  QList<QRectF> cardFrames() const;

  // The drag sessions of the cards.
  std::function<void(bool active)> onDragSession;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void rebuild();
  // The file cards of picture files show the picture, read off the GUI thread (a copied file
  // may be tens of megabytes); the file's symbol stands in until it is there.
  void showFilePictures();
  QSizeF cardSize(const Card& card) const;

  QList<ClipboardItemPtr> m_items;
  std::optional<double> m_stackSize;
  QList<Card> m_cards;
  // The pictures read for the file cards shown, by path (null: the file is no picture), and the
  // paths being read.
  QHash<QString, QImage> m_filePictures;
  QSet<QString> m_readingPictures;
  CopyPreviewDragSource m_drag{this};
};

// Paints one of the copy preview's rounded cards: the window colour at 0.8 behind, the corner radius
// given.
void paintCopyPreviewCardBackground(class QPainter& painter, const QRectF& rect, double radius);
