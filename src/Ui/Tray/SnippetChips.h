// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QToolButton>

#include "Ui/Kit/AppTheme.h"

struct SnippetFolder;
struct ThemeColors;

// The buttons of the snippets strip's header row, drawn as capsules: the folder chips ("All"
// and one per folder; tinted, white on the tint when selected) and the two create pills (white
// glyphs on their tint). Both keep QToolButton's accessibility and click handling.
namespace SnippetChips {

// The colours a chip is drawn with.
struct ChipLook {
  QColor fill;         // the capsule (transparent: none)
  QColor outline;      // the white outline at its opacity
  qreal outlineWidth;
  QColor glyph;        // the symbol's colour (an emoji ignores it)
  QColor title;
  QColor shadow;       // the glyph shadow and the outer shadow
};
ChipLook chipLook(bool selected, const QColor& tint, AppTheme theme, const QColor& textColor);
// A folder's tint: its colour read as hex, blue when that reads as nothing.
QColor folderTint(const SnippetFolder& folder);
// The rounded background behind the chips row: the theme's background at the stored
// transparency (at least 0.05), or the secondary background at full opacity on `glass`.
QColor rowBackground(AppTheme theme, const ThemeColors& colors, double transparencyPercent);

}  // namespace SnippetChips

class FolderChipButton : public QToolButton {
  Q_OBJECT
 public:
  // `icon`: a symbol name or an emoji.
  FolderChipButton(const QString& icon, const QString& title, const QColor& tint,
                   QWidget* parent = nullptr);

  QString iconName() const { return m_icon; }
  QColor tint() const { return m_tint; }
  SnippetChips::ChipLook look() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_icon;
  QColor m_tint;
};

class GlassPillButton : public QToolButton {
  Q_OBJECT
 public:
  // `text` may be empty (an icon alone, narrower padding).
  GlassPillButton(const QString& symbol, const QString& text, const QColor& tint,
                  QWidget* parent = nullptr);
  void setTint(const QColor& tint);
  QColor tint() const { return m_tint; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString m_symbol;
  QString m_text;
  QColor m_tint;
};
