// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>

#include "Search/SearchToken.h"

class ThemeManager;

// One clickable row of a token list (the suggestion list and the filter menu): the token's icon
// and label, a checkmark when the row is disabled as already chosen, a selection highlight in
// the accent colour and a lighter highlight under the pointer. The whole row takes the click.
class TokenRow : public QAbstractButton {
  Q_OBJECT
 public:
  TokenRow(const SearchToken& token, ThemeManager* themeManager, QWidget* parent = nullptr);

  const SearchToken& token() const { return m_token; }
  void setSelected(bool selected);
  bool isSelected() const { return m_selected; }
  bool isHovering() const { return m_hovering; }
  // The icon's symbol colour of an enabled row (gray when the token's colour does not parse).
  QColor symbolColour() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QFont labelFont() const;

  SearchToken m_token;
  ThemeManager* m_themeManager;
  bool m_selected = false;
  bool m_hovering = false;
};
