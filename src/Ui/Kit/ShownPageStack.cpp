// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ShownPageStack.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

class ShownPageAccessibility : public QAccessibleWidget {
 public:
  explicit ShownPageAccessibility(QStackedWidget* stack)
      : QAccessibleWidget(stack, QAccessible::Pane) {}

  int childCount() const override { return shown() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && shown() ? QAccessible::queryAccessibleInterface(shown()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && shown() && child->object() == shown() ? 0 : -1;
  }

 private:
  QWidget* shown() const { return static_cast<QStackedWidget*>(widget())->currentWidget(); }
};

QAccessibleInterface* shownPageAccessibility(const QString& className, QObject* object) {
  if (className == QLatin1String("ShownPageStack") && object && object->isWidgetType())
    return new ShownPageAccessibility(static_cast<QStackedWidget*>(object));
  return nullptr;
}

}  // namespace

ShownPageStack::ShownPageStack(QWidget* parent) : QStackedWidget(parent) {
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(shownPageAccessibility);
    return true;
  }();
  Q_UNUSED(factoryInstalled);
  // A reader that keeps the tree learns of the page that came in.
  connect(this, &QStackedWidget::currentChanged, this, [this](int index) {
    if (!QAccessible::isActive()) return;
    if (QWidget* page = widget(index)) {
      QAccessibleEvent event(page, QAccessible::ObjectCreated);
      QAccessible::updateAccessibility(&event);
    }
  });
}
