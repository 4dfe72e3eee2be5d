// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QStyledItemDelegate>
#include <functional>

#include "Ui/HistoryList/ListPresentation.h"
#include "Ui/Kit/ThemeColors.h"

class ClipboardItem;
class QPainterPath;

// Paints one history row of the Quick Paste panel: its position (1 to n), the leading visual
// (the item's thumbnail with the source application's icon beside it and a "+N" badge for an
// image stack; else the application's icon; else a symbol of its kind), up to two lines of its
// text (masked for a concealed item), when it was copied, and a pin mark, on the theme's row
// fill and card material; the keyboard selection is tinted and outlined in the accent colour,
// the row under the pointer tinted faintly and grown by 1 %. Never decodes an item's image or
// reads the store: thumbnails come from the thumbnail cache or the item's in-memory images.
// The theme, the cell transparency and the two icon settings are the ones its list hands it.
class QuickPasteRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  static constexpr int kRowHeight = 62;
  static constexpr int kRowSpacing = 6;
  static constexpr double kHoverScale = 1.01;

  explicit QuickPasteRowDelegate(QObject* parent = nullptr);

  // What the rows are drawn with.
  struct Look {
    ListPresentation::Look list;
    // Settings::quickPasteShowSourceAppIcon: the source application's icon when there is no thumbnail.
    bool showSourceAppIcon = true;
    // Settings::quickPasteShowSourceAppIconOnImages: the icon beside a thumbnail.
    bool showSourceAppIconOnImages = true;
    bool operator==(const Look&) const = default;
  };
  // The look a list's presentation gives its Quick Paste rows.
  static Look lookOf(const ListPresentation& presentation);
  void setLook(const Look& look) { m_look = look; }
  const Look& look() const { return m_look; }

  void setSelectedRow(int row) { m_selectedRow = row; }
  void setHoveredRow(int row) { m_hoveredRow = row; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // The copy time of a row: the time alone for today, weekday and time within this week, else
  // a short date and time.
  static QString timeText(const QDateTime& date, const QDateTime& now);
  // The row's fill under the selection and hover tints: light and dark themes a white or black
  // wash, the themed palettes their alternating row colours by position (`alternate` false:
  // their card background, for the snippet and file rows).
  static QColor baseFill(AppTheme theme, const ThemeColors& palette, ColorScheme scheme, int row,
                         bool alternate = true);
  // The symbol drawn when the row has no thumbnail or icon, and its colour.
  static QString iconName(const ClipboardItem& item);
  static QColor iconColor(const ClipboardItem& item, AppTheme theme, const ThemeColors& palette);

  // What the leading visual shows, worked out from the item and the look's two icon settings.
  struct Visual {
    QImage thumbnail;    // null: none
    QImage appIcon;      // null: none shown
    int extraImages = 0;  // the "+N" badge; 0: no badge
    int width = 36;       // 76 with an icon beside the thumbnail
  };
  Visual visualFor(const ClipboardItem& item) const;
  // The source application's icon: the one the item brought along, else the desktop's for its
  // application (both remembered); null when there is none.
  QImage sourceAppIcon(const ClipboardItem& item) const;

  // Where application icons come from (none by default).
  using IconLookup = std::function<QImage(const QString& bundleIdentifier)>;
  void setIconLookup(IconLookup lookup) { m_iconLookup = std::move(lookup); }

 private:
  Look m_look;
  int m_selectedRow = -1;
  int m_hoveredRow = -1;
  IconLookup m_iconLookup;
  mutable QHash<QString, QImage> m_storedIcons;
};

// The background all Quick Paste rows share: the base fill, the card material and the state
// tint in a rounded rectangle of radius 12, outlined.
namespace QuickPasteRowChrome {
bool isTranslucent(AppTheme theme);
void paintBackground(QPainter& painter, const QPainterPath& shape, const QColor& base,
                     const QColor& state, int materialIndex, const ListPresentation::Look& look);
}  // namespace QuickPasteRowChrome
