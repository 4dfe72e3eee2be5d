// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/KeyRouter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "Ui/Kit/KeyCodes.h"

KeyRouter::KeyRouter(QObject* parent) : QObject(parent) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

KeyRouter::~KeyRouter() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void KeyRouter::registerRoot(QWidget* root, Handler handler) {
  if (!root) return;
  unregisterRoot(root);
  m_roots.append({root, std::move(handler)});
}

void KeyRouter::unregisterRoot(QWidget* root) {
  m_roots.removeIf([root](const Root& r) { return r.widget.isNull() || r.widget == root; });
}

KeyRouter::KeyPress KeyRouter::translate(const QKeyEvent& event) {
  KeyPress press;
  press.qtKey = event.key();
  press.keyCode = KeyCodes::keyCode(event.key(), event.modifiers() & Qt::KeypadModifier);
  press.modifiers = KeyCodes::modifierMask(event.modifiers());
  press.text = event.text();
  press.isAutoRepeat = event.isAutoRepeat();
  return press;
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
    return QObject::eventFilter(watched, event);
  auto* widget = static_cast<QWidget*>(watched);
  // Pressing a modifier alone changes the modifiers; it is no key press of its own.
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R: return QObject::eventFilter(watched, event);
    default: break;
  }
  // A key press reaches the filter again at each parent it propagates to: take it only where
  // it was sent, the focus widget (or the window when nothing has the focus).
  const QWidget* target = QApplication::focusWidget();
  if (target ? widget != target : widget != widget->window())
    return QObject::eventFilter(watched, event);
  for (const Root& root : m_roots) {
    if (!root.widget || !root.widget->isVisible()) continue;
    // A window in which nothing has the focus gets its keys itself: they are its root view's
    // (the history window on Xwayland under sway is active with nothing in it focused).
    const bool inRoot = root.widget == widget || root.widget->isAncestorOf(widget) ||
                        (!target && root.widget->window() == widget);
    if (!inRoot) continue;
    if (root.handler && root.handler(translate(*static_cast<QKeyEvent*>(event)))) return true;
    break;
  }
  return QObject::eventFilter(watched, event);
}
