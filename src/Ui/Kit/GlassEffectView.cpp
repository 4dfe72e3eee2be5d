// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/GlassEffectView.h"

#include <QEvent>
#include <QPainter>

#include "Ui/Kit/MaterialPainter.h"
#include "Ui/Kit/ThemeManager.h"

// Keeps one painted material layer filling its parent, underneath the other children. The
// constructor takes the parent's size and filters its events, through which later resizes and new
// children are followed. Each paint asks the theme manager for the colour scheme and translucency;
// it is held by reference, so it must outlive the view.
GlassEffectView::GlassEffectView(Material material, const ThemeManager& themeManager,
                                 QWidget* parent)
    : QWidget(parent), m_material(material), m_themeManager(themeManager) {
  setObjectName(identifier());
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  if (parent) {
    setGeometry(parent->rect());
    parent->installEventFilter(this);
  }
  lower();
}

const QString& GlassEffectView::identifier() {
  static const QString name = QStringLiteral("glass-theme-effect");
  return name;
}

void GlassEffectView::setEffectOpacity(double opacity) {
  // Skips the repaint when nothing changes. The comparison is relative, so a step from 0 to any
  // other opacity still counts as a change.
  if (qFuzzyCompare(m_opacity, opacity)) return;
  m_opacity = opacity;
  update();
}

bool GlassEffectView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget()) {
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // lower() acts only on the stacking order of the moment, so it is repeated whenever the parent
    // gains a child.
    if (event->type() == QEvent::ChildAdded) lower();
  }
  // The parent's events are only observed, never consumed, so the parent still handles its own
  // resize.
  return QWidget::eventFilter(watched, event);
}

void GlassEffectView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const ColorScheme scheme = m_themeManager.colorScheme();
  MaterialStyle style;
  style.shape = MaterialStyle::Shape::rectangle;
  style.layers = {MaterialFill::of(m_material)};
  style.opacity = m_opacity;
  if (!m_themeManager.translucentWindows()) {
    // Without compositing the window cannot show what lies behind it: an opaque base, under the
    // material, keeps the see-through fill from turning black.
    painter.fillRect(rect(), MaterialPainter::windowBase(scheme));
  }
  MaterialPainter::paint(painter, rect(), style, scheme);
}
