// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QSet>
#include <QStyledItemDelegate>
#include <QUuid>
#include <functional>
#include <optional>

#include "Base/NotificationCenter.h"
#include "Categories/Category.h"
#include "Ui/HistoryList/CardPainter.h"
#include "Ui/HistoryList/ItemRowDelegate.h"

// Draws the rows of a history list as item cards, one card per row with a margin around it.
// Heights are measured once per item revision and width, so sizeHint() stays cheap; the
// content of each card comes from the row painters of its own ItemRowDelegate.
class CardListDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  explicit CardListDelegate(QObject* parent = nullptr);
  explicit CardListDelegate(ItemRowDelegate::Sources sources, QObject* parent = nullptr);

  ItemRowDelegate& content() { return *m_content; }
  CardPainter& cardPainter() { return m_painter; }
  const EnhancedClipboardCardSettings& settings() const { return m_painter.settings(); }
  // The snapshot the cards draw with (read from the settings store until one is given).
  void setSettings(const EnhancedClipboardCardSettings& settings);
  void setLayoutMode(const CardLayout::Mode& mode);
  const CardLayout::Mode& layoutMode() const { return m_mode; }
  void setScrolling(bool scrolling);
  bool isScrolling() const { return m_scrolling; }
  void setSelectedIds(const QSet<QUuid>& ids) { m_selected = ids; }
  void setRecentlyCopiedId(const std::optional<QUuid>& id) { m_recentlyCopied = id; }
  const std::optional<QUuid>& recentlyCopiedId() const { return m_recentlyCopied; }
  void setCategoryLookup(std::function<std::optional<Category>(const ClipboardItem&)> lookup) {
    m_categoryLookup = std::move(lookup);
  }
  // What the owner adds to every card (its actions decide some buttons).
  void setCardOptions(std::function<void(CardPainter::Card&)> options) {
    m_options = std::move(options);
  }

  // The card of a row drawn in `rowRect`, and where it is drawn.
  CardPainter::Card cardFor(const QModelIndex& index, const QRect& rowRect, bool selected) const;
  QPointF cardOrigin(const QRect& rowRect) const;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

  static constexpr int kHorizontalMargin = 8;
  static constexpr int kVerticalMargin = 4;
  // The row heights kept beyond two per row of the list.
  static constexpr qsizetype kSpareHeights = 64;
  qsizetype keptHeightCount() const { return m_heights.size(); }

 signals:
  // Heights or looks changed: every row is measured again.
  void layoutChanged();

 protected:
  // The settings the cards take from the store: the history tab's; a list of other cards says
  // its own.
  virtual EnhancedClipboardCardSettings settingsFromStore() const;
  // Takes settingsFromStore() anew unless settings were given.
  void refreshSettings();

 private:
  void forgetHeights();

  ItemRowDelegate* m_content;
  mutable CardPainter m_painter;
  CardLayout::Mode m_mode;
  bool m_scrolling = false;
  bool m_settingsGiven = false;
  QSet<QUuid> m_selected;
  std::optional<QUuid> m_recentlyCopied;
  std::function<std::optional<Category>(const ClipboardItem&)> m_categoryLookup;
  std::function<void(CardPainter::Card&)> m_options;
  struct CachedHeight {
    quint64 revision = 0;
    int width = 0;
    int height = 0;
  };
  mutable QHash<QUuid, CachedHeight> m_heights;
  NotificationObserverToken m_settingsObserver{};
  NotificationObserverToken m_orderObserver{};
};
