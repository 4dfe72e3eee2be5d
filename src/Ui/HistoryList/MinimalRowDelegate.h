// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QUuid>
#include <functional>

#include "Base/NotificationCenter.h"
#include "Ui/HistoryList/RowContent.h"
#include "Ui/Kit/EnhancedClipboardCardSettings.h"

#include "Ui/Kit/ThemeColors.h"

// Paints the minimal list style: one line per item with the source application's icon, a glyph
// or thumbnail of the item's kind, the title and the copy time (or item number) at the trailing
// edge. Sizes come from the settings snapshot only, so sizeHint() is constant-time; while the
// list scrolls, the row uses the cheaper title, cached icons and cached time texts.
class RowGestureModifier;

class MinimalRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  // The source application's icon for a bundle identifier; `cachedOnly` while scrolling (an
  // icon not loaded yet is then a null pixmap).
  using IconProvider = std::function<QPixmap(const QString& bundleIdentifier, bool cachedOnly)>;
  // An already decoded thumbnail of the item, or a null image. Never decodes.
  using ThumbnailProvider = std::function<QImage(const QUuid& id)>;

  explicit MinimalRowDelegate(QObject* parent = nullptr);

  void setScrolling(bool scrolling) { m_isScrolling = scrolling; }
  bool isScrolling() const { return m_isScrolling; }
  void setEnableHotkeyPaste(bool enable) { m_enableHotkeyPaste = enable; }
  bool enablesHotkeyPaste() const { return m_enableHotkeyPaste; }
  void setIconProvider(IconProvider provider) { m_iconProvider = std::move(provider); }
  void setThumbnailProvider(ThumbnailProvider provider) { m_thumbnails = std::move(provider); }
  // The click gestures of the rows' view: the time label takes its own clicks only while they
  // leave the row's controls theirs. Without gestures the label always does.
  void setGestures(RowGestureModifier* gestures);

  // The palette rows are drawn with: the one given here, else the installed theme manager's,
  // else the light system palette.
  void setColors(const ThemeColors& colors);
  const ThemeColors& colors() const;

  // The settings snapshot the rows and their chrome are drawn from.
  const EnhancedClipboardCardSettings& settings() const { return m_settings; }
  // Replaces the snapshot (the delegate rebuilds it itself when the settings change).
  void setSettings(const EnhancedClipboardCardSettings& settings);

  // Where the parts of a row go, in the row's rectangle.
  struct Layout {
    QRectF icon;    // empty when the icon is off
    QRectF glyph;   // the glyph, swatch or thumbnail box
    QRectF title;
    QRectF time;    // empty when the time is off
  };
  // `timeWidth`: the width the time text needs, when it is wider than the time column (a date
  // in a long local format): the column widens and the title gives way.
  Layout layout(const QRect& row, double timeWidth = 0) const;
  int rowHeight() const { return m_rowHeight; }

  // The trailing label of row `rowIndex`.
  QString timeText(const ClipboardItem& item, int rowIndex) const;
  // The title as the row draws it now.
  QString titleText(ClipboardItem& item) const;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // A click on the time label switches every row between times and item numbers (unless the
  // row's gestures take every click on the row).
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

  static constexpr int kTimeLabelWidth = 47;

signals:
  // The settings snapshot changed: sizes and texts of every row may differ.
  void settingsChanged();

private:
  void recomputeMetrics();
  QColor primaryColour(const ThemeColors& colors) const;
  QColor secondaryColour(const ThemeColors& colors) const;

  EnhancedClipboardCardSettings m_settings;
  std::optional<ThemeColors> m_colors;
  bool m_isScrolling = false;
  bool m_enableHotkeyPaste = false;
  IconProvider m_iconProvider;
  ThumbnailProvider m_thumbnails;
  QPointer<RowGestureModifier> m_gestures;
  QFont m_titleFont;
  QFont m_timeFont;
  int m_rowHeight = 0;
  // The last time text of each item, reused while the list scrolls.
  mutable QHash<QUuid, QString> m_copyTimeTexts;
  NotificationObserverToken m_settingsObserver{};
};
