// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "Items/ClipboardItem.h"
#include "Ui/HistoryList/CardPainter.h"
#include "Ui/Kit/CardLayout.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

class CardListDelegate;
class CardTextEditor;
class HistoryCategories;
class HistoryEditing;
class HistoryFeed;
class ListPresentation;
class QAbstractButton;
class QToolButton;

// One history item drawn as a card in a widget of its own (a sticky note): the card as the lists
// draw it, at the widget's size, with its text edited in place inside the card. The pencil in the
// title bar (in the pin's place) opens the editor over the card's content area, in the card's
// text colour; the check mark, or Ctrl+Return, saves through the history, and Escape drops the
// edit. The other buttons the title bar draws (Quick Look, pin, link, ...) each have an accessible
// stand-in over them; a click on one is reported through titleBarButtonClicked and is no click on
// the card. Presses elsewhere on the card are left to the parent (a note moves by them).
class CardView : public QWidget {
  Q_OBJECT
 public:
  // `editing` (the saves) and `categories` (the card's category) are parts of the history
  // `manager` (all null when there is none).
  CardView(HistoryFeed* manager, HistoryEditing* editing, HistoryCategories* categories,
           QWidget* parent = nullptr);

  void setItem(const ClipboardItemPtr& item);
  ClipboardItemPtr item() const;
  // The snapshot the card draws with (the history tab's until one is given).
  void setSettings(const EnhancedClipboardCardSettings& settings);
  // The title-bar buttons that need the owner: without its action a button is not drawn.
  struct TitleBarOptions {
    bool canPreview = false;
    bool canSpeak = false;
    bool canRevealFiles = false;
    // Whether the item is being read aloud now (its button shows pause).
    std::function<bool(const QUuid&)> isSpeaking;
  };
  void setTitleBarOptions(TitleBarOptions options);
  // The stand-ins of the title-bar buttons drawn now (the pencil is editButton()).
  QList<QAbstractButton*> titleBarButtons() const;
  // A concealed item whose owner let it be revealed shows its text instead of its bullets.
  void setRevealsConcealedText(bool reveals);
  // Draws with the presentation's settings, theme and categories (a note's card: always the
  // full card, without a hotkey number), and again after each change of them.
  void setPresentation(ListPresentation* presentation);
  CardListDelegate* cards() const { return m_cards; }
  // The short "copied" look after the item was copied back.
  void setRecentlyCopied(bool copied);
  bool isRecentlyCopied() const { return m_recentlyCopied; }

  CardTextEditor* editor() const { return m_editor; }
  // The edit toggle over the pencil / check mark drawn in the title bar; hidden for items whose
  // text cannot be edited in place.
  QToolButton* editButton() const { return m_edit; }
  bool isEditing() const;
  // Where the editor sits while editing: the card's content area less its text insets.
  QRect editorRect() const;

 signals:
  void titleBarButtonClicked(const CardLayout::TitleBarHit& hit);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void relayout();
  void editingChanged(bool editing);
  CardPainter::Card cardFor(const ClipboardItemPtr& item, bool editing, bool editorShown) const;
  void placeTitleBarButtons(const CardPainter::Card& card);

  QPointer<HistoryFeed> m_manager;
  HistoryCategories* m_categories;
  CardListDelegate* m_cards = nullptr;
  CardTextEditor* m_editor = nullptr;
  QToolButton* m_edit = nullptr;
  TitleBarOptions m_options;
  QList<QToolButton*> m_buttons;
  QList<CardLayout::TitleBarHit> m_hits;
  QPointer<ListPresentation> m_presentation;
  bool m_revealsConcealed = false;
  bool m_recentlyCopied = false;
};
