// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

// The current theme behind the history surface's list layout (docked at the top or bottom the
// tray draws its own): the theme's view for the themes that have one, else its material in a
// rounded panel with the header's and footer's materials behind them and a thin border; the
// glass themes give the window their effect where windows can be see-through.
class RootThemeBackdrop {
 public:
  explicit RootThemeBackdrop(QWidget* surface);

  // After a theme or layout change (`vertical`: the list layout is shown).
  void refresh(bool vertical);
  // Whether refresh() has run yet.
  bool isSet() const { return m_theme.has_value(); }
  // From the surface's paintEvent.
  void paint(const QWidget* header, const QWidget* footer) const;
  void resize();
  QWidget* view() const { return m_view; }

 private:
  QWidget* m_surface;
  QPointer<QWidget> m_view;
  std::optional<int> m_theme;
};
