// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/AccessibleRoles.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace AccessibleRoles {

namespace {

constexpr const char* kRoleProperty = "zelkoraAccessibleRole";
constexpr const char* kPopupProperty = "zelkoraAccessiblePopup";
// Set on a popup that a button holds as its child (setPopup).
constexpr const char* kHeldPopupProperty = "zelkoraAccessibleHeldPopup";

// The popup a button opened, while it is shown.
QWidget* shownPopup(const QWidget* anchor) {
  QWidget* popup = anchor->property(kPopupProperty).value<QPointer<QWidget>>().data();
  return popup && popup->isVisible() ? popup : nullptr;
}

// A button in a role of its own. A page tab is selected while it is checked (never "checked");
// every such button is pressed as by a click, so that what the click does (switching the page,
// keeping the shown tab checked) happens for a reader too.
class RoledButtonAccessibility : public QAccessibleWidget {
 public:
  RoledButtonAccessibility(QAbstractButton* button, QAccessible::Role role)
      : QAccessibleWidget(button, role) {}

  QString text(QAccessible::Text t) const override {
    QString value = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && value.isEmpty()) value = button()->text().remove(QLatin1Char('&'));
    return value;
  }

  int childCount() const override {
    return QAccessibleWidget::childCount() + (shownPopup(widget()) ? 1 : 0);
  }
  QAccessibleInterface* child(int index) const override {
    const int own = QAccessibleWidget::childCount();
    if (index == own) {
      QWidget* popup = shownPopup(widget());
      return popup ? QAccessible::queryAccessibleInterface(popup) : nullptr;
    }
    return QAccessibleWidget::child(index);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    QWidget* popup = shownPopup(widget());
    if (popup && child && child->object() == popup) return QAccessibleWidget::childCount();
    return QAccessibleWidget::indexOfChild(child);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (widget()->property(kPopupProperty).isValid()) {
      s.hasPopup = true;
      s.expandable = true;
      s.expanded = shownPopup(widget()) != nullptr;
      s.collapsed = !s.expanded;
    }
    if (role() == QAccessible::PageTab) {
      s.selectable = true;
      s.selected = button()->isChecked();
    } else if (button()->isCheckable()) {
      s.checkable = true;
      s.checked = button()->isChecked();
    }
    return s;
  }

  QStringList actionNames() const override {
    QStringList names = QAccessibleWidget::actionNames();
    if (button()->isEnabled()) names.prepend(pressAction());
    return names;
  }

  void doAction(const QString& name) override {
    if (name == pressAction()) {
      if (button()->isEnabled()) button()->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// A closed combo box as readers read one: its name is its label's words (its accessible name or
// its buddy label's), its value and its text the choice it shows, and its one child the list it
// opens. Qt names a closed box by its choice, and gives readers that look for the value no text
// and no selected entry: a reader said the label and the role alone. Editable boxes keep Qt's.
class ComboBoxAccessibility : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit ComboBoxAccessibility(QComboBox* combo)
      : QAccessibleWidget(combo, QAccessible::ComboBox) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return choice();
    QString value = QAccessibleWidget::text(t);
    // A box without a label is known by its choice, as Qt names it.
    if (t == QAccessible::Name && value.isEmpty()) value = choice();
    return value;
  }

  int childCount() const override { return combo()->view() ? 1 : 0; }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && combo()->view() ? QAccessible::queryAccessibleInterface(combo()->view())
                                         : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && combo()->view() && child->object() == combo()->view() ? 0 : -1;
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.hasPopup = true;
    s.expandable = true;
    s.expanded = listShown();
    s.collapsed = !s.expanded;
    return s;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name != showMenuAction() && name != pressAction()) return QAccessibleWidget::doAction(name);
    if (listShown())
      combo()->hidePopup();
    else
      combo()->showPopup();
  }

  // The choice as read-only text.
  QString text(int startOffset, int endOffset) const override {
    const QString shown = choice();
    startOffset = std::clamp(startOffset, 0, int(shown.size()));
    endOffset = endOffset < 0 ? int(shown.size()) : std::clamp(endOffset, startOffset, int(shown.size()));
    return shown.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return int(choice().size()); }
  void selection(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = 0;
  }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return QRect(); }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }

 private:
  QComboBox* combo() const { return static_cast<QComboBox*>(widget()); }
  QString choice() const { return combo()->currentText(); }
  bool listShown() const { return combo()->view() && combo()->view()->isVisible(); }
};

std::optional<QAccessible::Role> windowRole(const QWidget* widget);

// A plain widget: a frame or dialog while it is a window of its own (a widget made without a
// parent is one until it is put in its place), else Qt's plain one (or the role it was given).
// One that hands the keyboard on to another (its focus proxy) does not say it takes the
// keyboard: a reader never lands on it, only on the widget it hands the keyboard to.
class PlainWidgetAccessibility : public QAccessibleWidget {
 public:
  explicit PlainWidgetAccessibility(QWidget* widget,
                                    std::optional<QAccessible::Role> given = std::nullopt)
      : QAccessibleWidget(widget, given.value_or(QAccessible::Client)), m_given(given) {}

  QAccessible::Role role() const override {
    if (m_given) return *m_given;
    return windowRole(widget()).value_or(QAccessible::Client);
  }

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (widget()->focusProxy()) {
      s.focusable = false;
      s.focused = false;
    }
    return s;
  }

 private:
  std::optional<QAccessible::Role> m_given;
};

// A window on screen of its own: a dialog when the window says it is one, else a frame.
std::optional<QAccessible::Role> windowRole(const QWidget* widget) {
  if (!widget->isWindow()) return std::nullopt;
  switch (widget->windowType()) {
    case Qt::Dialog:
    case Qt::Sheet:
      return QAccessible::Dialog;
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
      return std::nullopt;
    default:
      return QAccessible::Window;
  }
}

// The pop-up windows shown now that readers would otherwise not find: Qt leaves every popup
// window out of the application's children. Menus (readers meet them through the focus of their
// entries), a combo box's list (a child of its box) and the popups a button holds stay out.
QList<QWidget*> shownLoosePopups() {
  QList<QWidget*> found;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->windowType() == Qt::Popup && window->isVisible() &&
        !qobject_cast<QMenu*>(window) && !qobject_cast<QComboBox*>(window->parentWidget()) &&
        !window->property(kHeldPopupProperty).toBool())
      found << window;
  return found;
}

// The program for readers: its windows as Qt lists them, then its loose pop-ups while they are
// shown (each says the program is its parent).
class ApplicationAccessibility : public QAccessibleApplication {
 public:
  int childCount() const override {
    return QAccessibleApplication::childCount() + int(shownLoosePopups().size());
  }
  QAccessibleInterface* child(int index) const override {
    const int own = QAccessibleApplication::childCount();
    if (index < own) return QAccessibleApplication::child(index);
    const QList<QWidget*> popups = shownLoosePopups();
    return index - own < popups.size() ? QAccessible::queryAccessibleInterface(popups[index - own])
                                       : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const int own = QAccessibleApplication::indexOfChild(child);
    if (own >= 0 || !child || !child->object() || !child->object()->isWidgetType()) return own;
    const qsizetype at = shownLoosePopups().indexOf(static_cast<QWidget*>(child->object()));
    return at < 0 ? -1 : QAccessibleApplication::childCount() + int(at);
  }
};

QAccessibleInterface* roledAccessibility(const QString& className, QObject* object) {
  if (object && object == QCoreApplication::instance()) return new ApplicationAccessibility;
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  const QVariant given = widget->property(kRoleProperty);
  if (given.isValid()) {
    const auto role = QAccessible::Role(given.toInt());
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
      return new RoledButtonAccessibility(button, role);
    return new PlainWidgetAccessibility(widget, role);
  }
  // Qt reads a plain widget as a nameless "filler", also when it is a window of its own; and a
  // stack of pages as a layered pane, which readers speak on every focus change inside it.
  if (className == QLatin1String("QWidget") || className == QLatin1String("QFrame")) {
    return new PlainWidgetAccessibility(widget);
  }
  if (className == QLatin1String("QStackedWidget"))
    return new QAccessibleWidget(widget, QAccessible::Pane);
  if (className == QLatin1String("QComboBox"))
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !combo->isEditable())
      return new ComboBoxAccessibility(combo);
  return nullptr;
}

}  // namespace

void install() {
  static const bool installed = [] {
    QAccessible::installFactory(roledAccessibility);
    // The program's interface made before (a reader asked early) is made again as the one above.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(qApp);
        made && !dynamic_cast<ApplicationAccessibility*>(made))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    return true;
  }();
  Q_UNUSED(installed);
}

void set(QWidget* widget, QAccessible::Role role) {
  if (!widget) return;
  widget->setProperty(kRoleProperty, int(role));
  // An interface made already (an event of the widget's setting up asked for one) is made again
  // in the role; no reader can know the widget before it shows.
  if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
      made && made->role() != role)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void setPopup(QAbstractButton* anchor, QWidget* popup) {
  if (!anchor) return;
  if (!anchor->property(kRoleProperty).isValid()) set(anchor, QAccessible::PushButton);
  if (!anchor->property(kPopupProperty).isValid())
    // Made again as one that can hold the popup.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(anchor);
        made && !dynamic_cast<RoledButtonAccessibility*>(made))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  const bool wasExpanded = shownPopup(anchor) != nullptr;
  anchor->setProperty(kPopupProperty, QVariant::fromValue(QPointer<QWidget>(popup)));
  if (popup) {
    set(popup, QAccessible::PopupMenu);
    popup->setProperty(kHeldPopupProperty, true);
  }
  if (QAccessible::isActive() && wasExpanded != (shownPopup(anchor) != nullptr)) {
    QAccessible::State expanded;
    expanded.expanded = true;
    expanded.collapsed = true;
    QAccessibleStateChangeEvent changed(anchor, expanded);
    QAccessible::updateAccessibility(&changed);
  }
}

void tabSelectionChanged(QAbstractButton* tab) {
  if (!tab || !QAccessible::isActive()) return;
  QAccessibleEvent event(tab, QAccessible::Selection);
  QAccessible::updateAccessibility(&event);
}

}  // namespace AccessibleRoles
