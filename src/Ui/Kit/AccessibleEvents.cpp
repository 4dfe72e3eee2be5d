// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/AccessibleEvents.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QWidget>

namespace AccessibleEvents {

namespace {

bool spokenWhenShown(QAccessible::Event type) {
  switch (type) {
    case QAccessible::Focus:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::SelectionWithin:
    case QAccessible::StateChanged:
    case QAccessible::ActiveDescendantChanged:
    case QAccessible::Alert:
      return true;
    default:
      return false;
  }
}

// Hands the event to the platform's bridge: with no handler installed, Qt passes an event on to
// it, so the handler steps aside for the one call.
void passToBridge(QAccessibleEvent* event);

void filter(QAccessibleEvent* event) {
  // A table's model change has done its work (the table's own cache) before a handler is asked,
  // and the bridge has nothing to tell of it: sending it again would apply it twice.
  if (event->type() == QAccessible::TableModelChanged) return;
  if (!passesOn(event)) return;
  passToBridge(event);
}

void passToBridge(QAccessibleEvent* event) {
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(filter);
}

}  // namespace

void keepHiddenWidgetsQuiet() {
  static const bool installed = [] {
    QAccessible::installUpdateHandler(filter);
    return true;
  }();
  Q_UNUSED(installed);
}

bool passesOn(QAccessibleEvent* event) {
  if (!event || !spokenWhenShown(event->type())) return true;
  QObject* object = event->object();
  if (!object) {
    QAccessibleInterface* iface = event->accessibleInterface();
    object = iface ? iface->object() : nullptr;
  }
  if (!object || !object->isWidgetType()) return true;
  return static_cast<QWidget*>(object)->isVisible();
}

void announceCurrentItem(QAbstractItemView* view) {
  if (!view || !QAccessible::isActive() || !view->hasFocus()) return;
  const QModelIndex current = view->currentIndex();
  if (!current.isValid()) return;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(view);
  QAccessibleTableInterface* table = list ? list->tableInterface() : nullptr;
  QAccessibleInterface* cell = table ? table->cellAt(current.row(), current.column()) : nullptr;
  const int child = cell ? list->indexOfChild(cell) : -1;
  if (child < 0) return;
  QAccessibleEvent event(view, QAccessible::Focus);
  event.setChild(child);
  QAccessible::updateAccessibility(&event);
}

}  // namespace AccessibleEvents
