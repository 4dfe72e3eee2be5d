// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

#include "Ui/Kit/MaterialStyle.h"

class ThemeManager;

// The translucent layer the glass themes put behind a window's content: it fills its parent,
// stays below every sibling and paints one material at the opacity the window transparency
// gives it. Its object name is "glass-theme-effect".
class GlassEffectView : public QWidget {
  Q_OBJECT
 public:
  GlassEffectView(Material material, const ThemeManager& themeManager, QWidget* parent);

  static const QString& identifier();

  Material material() const { return m_material; }
  double effectOpacity() const { return m_opacity; }
  void setEffectOpacity(double opacity);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  Material m_material;
  const ThemeManager& m_themeManager;
  double m_opacity = 1.0;
};
