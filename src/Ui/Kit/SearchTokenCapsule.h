// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>

#include "Search/SearchToken.h"

class QAbstractButton;
class ThemeManager;

// The removable chip of one active search token: its icon, its label and a remove mark, on a
// capsule in the token's colour. Only the mark reacts to clicks; it calls `onRemove`, and the
// owner takes the token out of its list.
class SearchTokenCapsule : public QWidget {
  Q_OBJECT
 public:
  SearchTokenCapsule(const SearchToken& token, ThemeManager* themeManager,
                     QWidget* parent = nullptr);

  const SearchToken& token() const { return m_token; }
  std::function<void()> onRemove;

  QAbstractButton* removeButton() const { return m_remove; }
  bool isHovering() const { return m_hovering; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QFont labelFont() const;

  SearchToken m_token;
  ThemeManager* m_themeManager;
  QAbstractButton* m_remove = nullptr;
  bool m_hovering = false;
};
