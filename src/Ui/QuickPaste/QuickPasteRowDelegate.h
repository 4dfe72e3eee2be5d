#pragma once

#include <QDateTime>
#include <QStyledItemDelegate>

#include "Ui/Kit/ThemeColors.h"

class ClipboardItem;

// Paints one history row of the Quick Paste panel: its position (1 to n), a symbol of its kind
// or its thumbnail, up to two lines of its text (masked for a concealed item), when it was
// copied, and a pin mark; the keyboard selection is filled and outlined in the accent colour,
// the row under the pointer faintly. Never decodes an image or reads the store.
class QuickPasteRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 60;
  static constexpr int kRowSpacing = 6;

  explicit QuickPasteRowDelegate(QObject* parent = nullptr);

  void setSelectedRow(int row) { m_selectedRow = row; }
  void setHoveredRow(int row) { m_hoveredRow = row; }
  int selectedRow() const { return m_selectedRow; }
  int hoveredRow() const { return m_hoveredRow; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The copy time of a row: the time alone for today, weekday and time within this week, else
  // a short date and time.
  static QString timeText(const QDateTime& date, const QDateTime& now);
  // The row's fill under the selection and hover tints: light and dark themes a white or black
  // wash, the themed palettes their alternating row colours by position.
  static QColor baseFill(AppTheme theme, const ThemeColors& palette, int row);
  // The symbol drawn when the row has no thumbnail.
  static QString iconName(const ClipboardItem& item);

 private:
  ThemeColors colors() const;
  int m_selectedRow = -1;
  int m_hoveredRow = -1;
};
