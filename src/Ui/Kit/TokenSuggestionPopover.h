// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <optional>

#include "Search/SearchTokenSuggestion.h"

class ThemeManager;
class TokenRow;

// The list of token suggestions under a search field: one row per suggestion in the given
// order, the keyboard selection in the accent colour. A click on a row hands its token to
// `onSelectSuggestion`. It only draws; the field decides where and when it is shown.
class TokenSuggestionPopover : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kMinimumWidth = 200;
  static constexpr int kMaximumWidth = 280;

  TokenSuggestionPopover(const QList<SearchTokenSuggestion>& suggestions,
                         std::optional<int> selectedIndex, ThemeManager* themeManager,
                         QWidget* parent = nullptr);

  std::function<void(const SearchToken&)> onSelectSuggestion;

  // Moves the selection highlight (an index outside the list selects no row).
  void setSelectedIndex(std::optional<int> index);
  const QList<TokenRow*>& rows() const { return m_rows; }

  QSize sizeHint() const override;

 private:
  QList<SearchTokenSuggestion> m_suggestions;
  QList<TokenRow*> m_rows;
};
