// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

#include "Items/ClipboardItem.h"
#include "Ui/ContextMenu/UnifiedContextMenu.h"
#include "Ui/Kit/CardLayout.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"
#include "Ui/Kit/StickyNoteMetrics.h"

class CardView;
class CardTextEditor;
class EditTextWindowController;
class HistoryFeed;
class QMenu;
class QToolButton;
class QVariantAnimation;
class QuickLookHelper;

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
// the item back with a short "copied" look and the copy sound. The card's own buttons and its
// menu pin, delete (which also closes the note), preview and edit the item; the card is drawn
// with the note's fixed settings.
class DetachedCardView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int chromeHeight = 52;
  static constexpr int chromePadding = 12;
  static constexpr int chromeBezelSize = 12;
  static constexpr int horizontalWindowPadding = StickyNoteMetrics::horizontalWindowPadding;
  static constexpr int verticalWindowPadding = StickyNoteMetrics::verticalWindowPadding;
  static constexpr int minimumCardWidth = 160;
  static constexpr int minimumCardHeight = 78;
  static constexpr int copiedFeedbackMs = 300;
  static constexpr int chromeFadeMs = 200;
  static constexpr int chromeHideDelayMs = 300;

  DetachedCardView(const QUuid& itemId, HistoryFeed* manager, QSize cardSize,
                   std::function<void()> closeAction, QWidget* parent = nullptr);

  // The card size for a view of `available` size: the window less its chrome, never below the
  // smallest card.
  static QSize cardSizeFor(QSize available);

  QUuid itemId() const { return m_itemId; }
  // The item as the history holds it now, or null once it has left.
  ClipboardItemPtr item() const;

  // Copies the item back to the clipboard with the copy sound and the copied look; the note stays.
  void copyWithFeedback();
  // The card's actions; each does nothing once the item has left the history.
  void togglePin();
  // Deletes the item from the history, then closes the note.
  void deleteItem();
  // Quick Look on the item, from the active window of the program (else its first window).
  void showQuickLook();
  // The edit dialog: its Done edits the text, sets the category when it was changed and the pin.
  void showEditDialog();
  // The card's menu: the item menu every list shows, with the note's actions.
  QMenu* buildContextMenu(QWidget* parent);
  // The desktop's parts of the item menu (share, tag editor, opening files), installed by the
  // program for every note; none in tests.
  using CompleteMenuActions = std::function<void(UnifiedContextMenu::Actions&, QWidget* parent)>;
  static void setCompleteMenuActions(CompleteMenuActions complete);

  QuickLookHelper* quickLookHelper() const;
  EditTextWindowController* editTextWindowController() const { return m_editText; }

  // The state the chrome and the card are in (read by tests and the accessibility tree).
  bool showChrome() const { return m_showChrome; }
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
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 signals:
  // The card's menu is about to show (tests close it).
  void menuShown(QMenu* menu);

 private:
  void performTitleBarButton(const CardLayout::TitleBarHit& hit);
  void readAloud(const ClipboardItemPtr& item);
  void applySettings();
  void refreshItem();
  void setShowChrome(bool show);
  void layoutChildren();

  QUuid m_itemId;
  QPointer<HistoryFeed> m_manager;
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
  std::optional<EnhancedClipboardCardSettings> m_settings;
  QPointer<QuickLookHelper> m_quickLook;
  EditTextWindowController* m_editText = nullptr;
};
