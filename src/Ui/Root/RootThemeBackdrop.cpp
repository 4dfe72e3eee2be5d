// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/RootThemeBackdrop.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/BackgroundMaterial.h"
#include "Ui/Kit/FrostedGlassBackground.h"
#include "Ui/Kit/HeaderBackgroundMaterial.h"
#include "Ui/Kit/ThemeBackground.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Tray/HorizontalClipboardView.h"

// Keeps the theme's own background widget behind the surface and paints the panel, the bar
// materials and the border on the surface itself. refresh() replaces the widget when the theme or
// layout changes and switches the window's glass effect, resize() fits the widget to the surface,
// and paint() draws the rest. Both refresh() and paint() read the current theme anew, so a theme
// change needs a refresh and a repaint to show in full.
RootThemeBackdrop::RootThemeBackdrop(QWidget* surface) : m_surface(surface) {}

void RootThemeBackdrop::refresh(bool vertical) {
  ThemeManager* themes = ThemeManager::shared();
  const AppTheme theme = themes ? themes->currentTheme() : AppTheme::system;
  // All themes share the key -1 outside the list layout, so a theme change there rebuilds nothing.
  // `m_theme` starts empty and differs from any key, so the first call always goes through.
  const int key = vertical ? int(theme) : -1;
  if (m_theme != key) {
    delete m_view;
    m_view = vertical ? ThemeBackground::create(theme, m_surface) : nullptr;
    m_theme = key;
    if (m_view) {
      m_view->setObjectName(QStringLiteral("RootThemeBackground"));
      // Clicks must reach the surface, and lower() puts the view beneath the surface's other
      // children. The explicit show() is needed because a child added to a visible parent starts
      // hidden.
      m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
      m_view->setGeometry(m_surface->rect());
      m_view->lower();
      m_view->show();
    }
  }
  QWidget* window = m_surface->window();
  if (!themes || !window || window == m_surface) return;
  // Outside the key check on purpose of order: when translucentWindows() changes under the same
  // theme, the next refresh still applies or removes the effect.
  if (AppThemes::isGlass(theme) && themes->translucentWindows())
    themes->applyGlassEffect(window);
  else if (themes->hasGlassEffect(window))
    themes->removeGlassEffect(window);
}

void RootThemeBackdrop::resize() {
  if (m_view) m_view->setGeometry(m_surface->rect());
}

void RootThemeBackdrop::paint(const QWidget* header, const QWidget* footer) const {
  const ThemeManager* themes = ThemeManager::shared();
  if (!themes) return;
  const AppTheme theme = themes->currentTheme();
  const QRect rect = m_surface->rect();
  const double transparency = Settings::backgroundTransparency.get() / 100.0;
  QPainter painter(m_surface);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  const double radius = theme == AppTheme::frostedGlass ? 16 : 26;
  QPainterPath panel;
  panel.addRoundedRect(QRectF(rect), radius, radius);
  // Keeps the square fills below inside the rounded corners.
  painter.setClipPath(panel);
  // The theme's layer (the themes with a view of their own have it behind the surface).
  if (theme == AppTheme::glass) {
    painter.fillRect(rect, HorizontalClipboardView::glassTintColor(themes->colors().background,
                                                                  transparency * 100));
  } else if (!ThemeBackground::hasBackground(theme)) {
    painter.save();
    // The setting acts as opacity with a floor: 10 percent still paints at 0.3, while 50 percent
    // paints at 0.5.
    painter.setOpacity(std::max(transparency, 0.3));
    BackgroundMaterial::paint(painter, QRectF(rect), *themes);
    painter.restore();
  }
  // Behind the header and the footer: their material.
  for (const QWidget* bar : {header, footer}) {
    // Visibility is asked relative to the surface, so a bar counts even while the surface itself
    // is not on screen. A null or hidden bar gets no material.
    if (!bar || !bar->isVisibleTo(m_surface)) continue;
    const bool isFooter = bar == footer;
    // A bar may sit deeper in the widget tree, so its origin is mapped to surface coordinates; the
    // surface must be one of its ancestors. The area is then narrowed by 2 pixels on either side.
    const QRectF area =
        QRectF(QRect(bar->mapTo(m_surface, QPoint(0, 0)), bar->size())).adjusted(2, 0, -2, 0);
    if (theme == AppTheme::frostedGlass) {
      if (isFooter) {
        // A raised frosted pane.
        FrostedGlassBackground::paintPaneShadow(painter, area, 12, 0.1, 8, 4);
        FrostedGlassBackground::paintPane(painter, area, 12, 0.4);
      } else {
        // The header's frosted panel over a faint shade.
        painter.fillRect(area, QColor::fromRgbF(0, 0, 0, 0.1));
        FrostedGlassBackground::paintPane(painter, area.adjusted(4, 3, -4, -3), 12, 0.4);
      }
    } else if (theme == AppTheme::glass) {
      if (isFooter) {
        QPainterPath pane;
        pane.addRoundedRect(area, 8, 8);
        painter.fillPath(pane, themes->colors().secondaryBackground);
      } else {
        painter.fillRect(area, themes->colors().secondaryBackground);
      }
    } else {
      painter.save();
      // The floor is higher than the panel's: at 20 percent the panel paints at 0.3 and the bars
      // at 0.4.
      painter.setOpacity(std::max(transparency, 0.4));
      HeaderBackgroundMaterial::paint(painter, area, *themes);
      painter.restore();
    }
  }
  // The thin rounded border around the content.
  painter.setClipping(false);
  const double border = Settings::mainBorderTransparency.get() / 100.0;
  painter.setBrush(Qt::NoBrush);
  // The color components must lie between 0 and 1, so a setting outside 0 to 100 is clamped.
  painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, std::clamp(border, 0.0, 1.0)), 1));
  // The half-pixel inset centers the 1-pixel pen on whole pixels: a width of 100 is drawn from 0.5
  // to 99.5, and the line is neither blurred nor cut off at the edge.
  painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}
