// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

#include "Base/Settings.h"

class DisclosureButton;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QToolButton;
class QVBoxLayout;
class SettingsRow;
class ToolbarOrderEditors;

// The appearance group of the General page: the theme with its transparency, the list font
// size, the hover previews, rich text, the list style and the advanced disclosure with the
// detailed layout of the rows and cards (preview lines, spacing, borders, image and link
// previews, the minimal list, the item title bar and the toolbar orders). Every control writes
// its key at once; the lists read the same keys and redraw. Main thread.
class AppearanceSection : public QWidget {
  Q_OBJECT
 public:
  explicit AppearanceSection(QWidget* parent = nullptr);

  // The rows settings search can reach, by anchor id.
  const QHash<QString, SettingsRow*>& rows() const { return m_rows; }
  // Opens the disclosures the row of `anchorId` sits in.
  void revealRow(const QString& anchorId);

  DisclosureButton* transparencyDisclosure() const { return m_transparency; }
  DisclosureButton* advancedDisclosure() const { return m_advanced; }

  // The preview lines field: what the user types is kept to digits and stored when it is a
  // count from 1 to 20; anything else (also an empty field) makes it 6.
  static QString filterPreviewLines(const QString& typed);
  QLineEdit* previewLinesField() const { return m_previewLines; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  SettingsRow* addRow(QVBoxLayout* column, const QString& anchorId, QWidget* content);
  SettingsRow* addSwitchRow(QVBoxLayout* column, const QString& anchorId,
                            const Settings::Setting<bool>& setting, const QString& title,
                            const QString& help, int indent = 0);
  QWidget* buildThemeRow();
  QWidget* buildTransparencyBlock(bool window);
  QWidget* buildFontSizeRow();
  QWidget* buildHoverPreviewRow();
  QWidget* buildListStyleRow();
  QWidget* buildAdvanced();
  QWidget* buildPreviewLinesRow();
  QWidget* buildSpacingBlock();
  QWidget* buildCellBorders();
  QWidget* buildSelectionBorder();
  QWidget* buildFixedHeight();
  QWidget* buildImagePreview();
  QWidget* buildLinkPreview();
  QWidget* buildMinimalList();
  QWidget* buildTitleBar();
  void applyPreviewLines();
  void saveTransparencyForCurrentTheme();

  QHash<QString, SettingsRow*> m_rows;
  DisclosureButton* m_transparency = nullptr;
  DisclosureButton* m_advanced = nullptr;
  ToolbarOrderEditors* m_toolbars = nullptr;
  QComboBox* m_theme = nullptr;
  QLineEdit* m_previewLines = nullptr;
  bool m_hasInitializedPreviewLines = false;
};
