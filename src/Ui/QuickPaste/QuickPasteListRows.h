// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDateTime>
#include <QStyledItemDelegate>

#include "Ui/HistoryList/ListPresentation.h"

// The snippet and file rows of the Quick Paste panel's other tabs: rounded cards with the
// history rows' base fill (never alternating) and card material, a thin outline and a tint
// while the pointer is over them. The list's items carry what the rows draw in the roles below.
namespace QuickPasteListRows {

enum Role {
  // Snippet rows.
  SymbolRole = Qt::UserRole + 10,  // "doc.text", "photo" or "doc"
  TitleRole,
  PreviewRole,   // empty: the title stands alone
  HotkeyRole,    // empty: no badge
  // File rows: the file's URL (the icon is the item's decoration).
  FileRole,
};

// The kind symbol of a snippet and its colour (text blue, image green, files orange).
QColor symbolColour(const QString& symbol);
// "1.2 MB" (decimal units) for a regular file; empty when its size cannot be read.
QString fileSizeText(const QString& path);
// "3 hr. ago" for a modification `then` seen at `now`; empty for an invalid time.
QString relativeText(const QDateTime& then, const QDateTime& now);
QString modifiedText(const QString& path, const QDateTime& now);

}  // namespace QuickPasteListRows

class QuickPasteListRowDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  enum class Kind { snippet, file };
  static constexpr int kRowHeight = 48;
  static constexpr int kRowSpacing = 6;

  explicit QuickPasteListRowDelegate(Kind kind, QObject* parent = nullptr);

  // The theme and cell transparency the rows are drawn with.
  void setLook(const ListPresentation::Look& look) { m_look = look; }
  const ListPresentation::Look& look() const { return m_look; }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Kind m_kind;
  ListPresentation::Look m_look;
};
