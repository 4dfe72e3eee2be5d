#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>

#include "Items/ClipboardItem.h"

class CardView;
class CardTextEditor;
class ClipboardManager;
class QToolButton;
class QVariantAnimation;

// The red dot of a note's chrome bar: closes the note; a dark cross stands on it while the
// pointer is over it.
class StickyNoteCloseDot : public QAbstractButton {
  Q_OBJECT
 public:
  explicit StickyNoteCloseDot(QWidget* parent = nullptr);
  bool isHovering() const { return m_hovering; }
  // Follows the chrome's fade; the dot still takes clicks while faded out.
  void setOpacity(double opacity);
  QSize sizeHint() const override { return {12, 12}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  bool m_hovering = false;
  double m_opacity = 0;
};

// What a sticky note shows: the item's card on a rounded plate, with a small chrome bar of three
// dots (the red one closes the note) that fades in while the pointer is near the top of the note.
// The item is looked up by identifier in the history on every change, so edits made elsewhere show
// at once; once the item has left the history the view draws nothing. A click on the card copies
// the item back with a short "copied" look and the copy sound.
class DetachedCardView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int chromeHeight = 52;
  static constexpr int chromePadding = 12;
  static constexpr int chromeBezelSize = 12;
  static constexpr int horizontalWindowPadding = 40;
  static constexpr int verticalWindowPadding = 72;
  static constexpr int minimumCardWidth = 160;
  static constexpr int minimumCardHeight = 78;
  static constexpr int copiedFeedbackMs = 300;
  static constexpr int chromeFadeMs = 200;
  static constexpr int chromeHideDelayMs = 300;

  DetachedCardView(const QUuid& itemId, ClipboardManager* manager, QSize cardSize,
                   std::function<void()> closeAction, QWidget* parent = nullptr);

  // The card size for a view of `available` size: the window less its chrome, never below the
  // smallest card.
  static QSize cardSizeFor(QSize available);

  QUuid itemId() const { return m_itemId; }
  // The item as the history holds it now, or null once it has left.
  ClipboardItemPtr item() const;

  // Copies the item back to the clipboard with the copy sound and the copied look; the note stays.
  void copyWithFeedback();

  // The state the chrome and the card are in (read by tests and the accessibility tree).
  bool showChrome() const { return m_showChrome; }
  double chromeOpacity() const { return m_chromeOpacity; }
  bool wasRecentlyCopied() const { return m_wasRecentlyCopied; }
  bool isInlineEditingText() const;

  CardView* card() const { return m_card; }
  StickyNoteCloseDot* closeButton() const { return m_close; }
  QToolButton* editButton() const;
  CardTextEditor* editor() const;
  // The text the card shows (the editor's while editing).
  QString text() const;
  // Where the card sits in the view.
  QRect cardRect() const;

  // Pointer positions from the window (in this view's coordinates): inside, or gone.
  void pointerMoved(QPoint at);
  void pointerLeft();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void refreshItem();
  void setShowChrome(bool show);
  void layoutChildren();

  QUuid m_itemId;
  QPointer<ClipboardManager> m_manager;
  QSize m_initialCardSize;
  std::function<void()> m_closeAction;
  CardView* m_card = nullptr;
  StickyNoteCloseDot* m_close = nullptr;
  QWidget* m_yellow = nullptr;
  QWidget* m_green = nullptr;
  QVariantAnimation* m_chromeFade = nullptr;
  bool m_showChrome = false;
  double m_chromeOpacity = 0;
  bool m_wasRecentlyCopied = false;
  int m_copyGeneration = 0;
  bool m_pressOnCard = false;
};
