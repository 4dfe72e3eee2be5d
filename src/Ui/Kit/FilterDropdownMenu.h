// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QScrollArea>
#include <QStringList>
#include <functional>

#include "Categories/Category.h"
#include "Search/SearchToken.h"

class ThemeManager;
class TokenRow;

// The pick list of filter tokens behind a search field's filter button: the six type tokens,
// then the categories, applications and devices given (each section only when it has rows).
// A row whose filter is already among `existingTokens` is disabled and checked; a click on an
// enabled row hands its token to `onSelectToken`. 200 points wide, scrolling past 300 high.
class FilterDropdownMenu : public QScrollArea {
  Q_OBJECT
 public:
  static constexpr int kWidth = 200;
  static constexpr int kMaximumHeight = 300;

  FilterDropdownMenu(const QList<Category>& availableCategories,
                     const QList<AppInfo>& availableApps, const QStringList& availableDevices,
                     const QList<SearchToken>& existingTokens, ThemeManager* themeManager,
                     QWidget* parent = nullptr);

  std::function<void(const SearchToken&)> onSelectToken;

  const QList<TokenRow*>& rows() const { return m_rows; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  void addHeader(const QString& title, bool spaceAbove);
  TokenRow* addRow(const SearchToken& token, bool disabled, std::function<SearchToken()> pick);

  QWidget* m_body;
  ThemeManager* m_themeManager;
  QList<TokenRow*> m_rows;
};
