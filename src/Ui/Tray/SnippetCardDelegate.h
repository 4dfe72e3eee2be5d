#pragma once

#include <QStyledItemDelegate>
#include <QWidget>

// The snippet cards of the tray's Snippets tab: a rounded card in the theme's card colour with a
// thin outline, the title over up to a few lines of the snippet's text; an accent outline on the
// snippet just used. The items carry what the cards draw in the roles below.
class SnippetCardDelegate : public QStyledItemDelegate {
 public:
  enum Role { TitleRole = Qt::UserRole + 20, PreviewRole };
  static constexpr int kRadius = 12;
  static constexpr int kPadding = 10;

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

// The drag tip's card behind its texts: the same rounded card as the snippets.
class SnippetTipCard : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent* event) override;
};
