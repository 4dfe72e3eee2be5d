// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/ThemeStyle.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTextEdit>
#include <algorithm>

#include "Ui/Kit/ColorMath.h"

namespace {

const char kOwnerProperty[] = "zelkoraFocusRingOwner";
const char kRadiusProperty[] = "zelkoraFocusRingRadius";
constexpr double kDefaultRadius = 6;
// A little over 3 to 1, so that the colour rounded to eight bits still reaches it.
constexpr double kContrast = 3.1;

bool takesText(const QWidget* widget) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return !edit->isReadOnly();
  if (const auto* edit = qobject_cast<const QTextEdit*>(widget)) return !edit->isReadOnly();
  if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget)) return !edit->isReadOnly();
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return !spin->isReadOnly();
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
  return false;
}

bool isModifier(int key) {
  return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_Super_L ||
         key == Qt::Key_Super_R || key == Qt::Key_Hyper_L || key == Qt::Key_Hyper_R ||
         key == Qt::Key_AltGr || key == Qt::Key_unknown;
}

// What the ring goes round when `focus` has the keyboard: the nearest composite holding it (a
// combo box's or a spin box's own text field rings the box), else the control itself.
QWidget* ringTarget(QWidget* focus) {
  if (!focus || focus->isWindow()) return nullptr;
  for (QWidget* widget = focus; widget && !widget->isWindow(); widget = widget->parentWidget()) {
    if (widget->property(kOwnerProperty).toBool()) return widget;
    if (widget != focus &&
        (qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractSpinBox*>(widget)))
      return widget;
  }
  return focus;
}

}  // namespace

// The ring on screen: a child of the control it goes round (of an item view, over its viewport),
// above the control's own children, taking no presses. Being a focus frame, it is no child of
// the control for screen readers. It paints with the style's CE_FocusFrame.
class ThemeStyle::Frame : public QFocusFrame {
 public:
  Frame(const ThemeStyle& style, QWidget* parent) : QFocusFrame(parent), m_style(style) {
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(QStringLiteral("focusRing"));
  }

  // The rectangle the ring goes round, in the frame's own coordinates: an item view's current
  // row (its whole viewport while it has none), else the whole frame.
  QRect ringRect() const {
    const auto* view = qobject_cast<const QAbstractItemView*>(parentWidget());
    if (!view) return rect();
    const QModelIndex current = view->currentIndex();
    const QRect row = current.isValid() ? view->visualRect(current) : QRect();
    return row.isValid() ? row : rect();
  }
  QRect paintedRect() const { return m_painted; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(parentWidget() ? parentWidget() : this);
    option.rect = ringRect();
    m_painted = option.rect;
    m_style.drawControl(QStyle::CE_FocusFrame, &option, &painter, parentWidget());
  }

 private:
  const ThemeStyle& m_style;
  QRect m_painted;
};

ThemeStyle::ThemeStyle(QStyle* base) : QProxyStyle(base) {}

ThemeStyle::~ThemeStyle() { delete m_frame.data(); }

void ThemeStyle::install() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || shared()) return;
  // Over the style the application has now, which honours -style and the desktop's choice.
  QApplication::setStyle(new ThemeStyle(QStyleFactory::create(QApplication::style()->name())));
}

ThemeStyle* ThemeStyle::shared() {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
  return qobject_cast<ThemeStyle*>(QApplication::style());
}

void ThemeStyle::setRingOwner(QWidget* composite) {
  if (composite) composite->setProperty(kOwnerProperty, true);
}

void ThemeStyle::setRingRadius(QWidget* widget, double radius) {
  if (widget) widget->setProperty(kRadiusProperty, radius);
}

QColor ThemeStyle::ringColor(const QPalette& palette) {
  QColor window = palette.color(QPalette::Window);
  window.setAlpha(255);
  return ColorMath::withContrast(palette.color(QPalette::Highlight), window, kContrast).toRgb();
}

QColor ThemeStyle::ringHaloColor(const QPalette& palette) {
  QColor window = palette.color(QPalette::Window);
  window.setAlpha(255);
  return window.toRgb();
}

QWidget* ThemeStyle::ringedWidget() const {
  return m_frame && m_frame->isVisible() ? m_target.data() : nullptr;
}

void ThemeStyle::drawControl(ControlElement element, const QStyleOption* option,
                             QPainter* painter, const QWidget* widget) const {
  if (element != CE_FocusFrame) {
    QProxyStyle::drawControl(element, option, painter, widget);
    return;
  }
  const QRectF shape(option->rect);
  if (shape.isEmpty()) return;
  const QVariant asked = widget ? widget->property(kRadiusProperty) : QVariant();
  const double radius = std::min(asked.isValid() ? asked.toDouble() : kDefaultRadius,
                                 std::min(shape.width(), shape.height()) / 2.0);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setBrush(Qt::NoBrush);
  const auto line = [&](double inset, int width, const QColor& colour) {
    const QRectF inner = shape.adjusted(inset, inset, -inset, -inset);
    const double corner = std::max(0.0, radius - inset);
    painter->setPen(QPen(colour, width));
    painter->drawRoundedRect(inner, corner, corner);
  };
  line(kRingWidth / 2.0, kRingWidth, ringColor(option->palette));
  line(kRingWidth + kHaloWidth / 2.0, kHaloWidth, ringHaloColor(option->palette));
  painter->restore();
}

void ThemeStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget* widget) const {
  // The ring says where the keyboard is; a second, dotted mark inside it would only repeat it.
  if (element == PE_FrameFocusRect) return;
  QProxyStyle::drawPrimitive(element, option, painter, widget);
  // The desktop's style draws a check box's or a radio button's edge a shade off the window
  // colour, which on a dark window hides an unticked box: its edge is drawn again, as far from
  // the window colour as a contrast of 3 to 1 needs (a box that cannot be used is left as it is).
  if ((element == PE_IndicatorCheckBox || element == PE_IndicatorRadioButton) &&
      option->state & State_Enabled && !option->rect.isEmpty()) {
    QColor window = option->palette.color(QPalette::Window);
    window.setAlpha(255);
    const QColor halfway =
        ColorMath::composite(ColorMath::withOpacity(option->palette.color(QPalette::Text), 0.5),
                             window);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(QPen(ColorMath::withContrast(halfway, window, kContrast), 1));
    const QRectF edge = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    if (element == PE_IndicatorRadioButton)
      painter->drawEllipse(edge);
    else
      painter->drawRoundedRect(edge, 2, 2);
    painter->restore();
  }
}

void ThemeStyle::polish(QApplication* application) {
  QProxyStyle::polish(application);
  application->installEventFilter(this);
}

void ThemeStyle::unpolish(QApplication* application) {
  application->removeEventFilter(this);
  delete m_frame.data();
  m_target = nullptr;
  QProxyStyle::unpolish(application);
}

QAbstractItemView* ThemeStyle::ringedView() const {
  return ringedWidget() ? qobject_cast<QAbstractItemView*>(m_target.data()) : nullptr;
}

bool ThemeStyle::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (!m_keyboard && !isModifier(static_cast<QKeyEvent*>(event)->key())) {
        m_keyboard = true;
        refresh();
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      if (m_keyboard) {
        m_keyboard = false;
        refresh();
      }
      break;
    case QEvent::FocusIn:
      switch (static_cast<QFocusEvent*>(event)->reason()) {
        case Qt::TabFocusReason:
        case Qt::BacktabFocusReason:
        case Qt::ShortcutFocusReason:
        case Qt::MenuBarFocusReason: m_keyboard = true; break;
        case Qt::MouseFocusReason: m_keyboard = false; break;
        // The window coming back, a popup closing, a move made by the program: as before.
        default: break;
      }
      refresh();
      break;
    case QEvent::FocusOut: refresh(); break;
    case QEvent::Show:
    case QEvent::Hide:
      if (watched == m_target) refresh();
      break;
    case QEvent::Resize:
      if (m_target && (watched == m_target || (ringedView() && watched == ringedView()->viewport())))
        place();
      break;
    case QEvent::Paint:
      // An item view paints its rows again when its current row moves, when it scrolls and when
      // its rows change: the ring follows the current row.
      if (QAbstractItemView* view = ringedView();
          view && watched == view->viewport() && m_frame->ringRect() != m_frame->paintedRect())
        QMetaObject::invokeMethod(m_frame, qOverload<>(&QWidget::update), Qt::QueuedConnection);
      break;
    case QEvent::ChildAdded:
      if (watched == m_target && ringedWidget()) m_frame->raise();
      break;
    case QEvent::ZOrderChange:
      if (ringedWidget() && watched != m_frame && watched->parent() == m_target) m_frame->raise();
      break;
    default: break;
  }
  return QProxyStyle::eventFilter(watched, event);
}

void ThemeStyle::refresh() {
  QWidget* focus = QApplication::focusWidget();
  QWidget* next = focus && (m_keyboard || takesText(focus)) ? ringTarget(focus) : nullptr;
  if (next && !next->isVisible()) next = nullptr;
  if (!next) {
    if (m_frame) m_frame->hide();
    m_target = nullptr;
    return;
  }
  if (next == m_target && ringedWidget()) return;
  m_target = next;
  if (!m_frame)
    m_frame = new Frame(*this, next);
  else if (m_frame->parentWidget() != next)
    m_frame->setParent(next);
  place();
  m_frame->raise();
  m_frame->show();
}

void ThemeStyle::place() {
  if (!m_frame || !m_target) return;
  if (auto* view = qobject_cast<QAbstractItemView*>(m_target.data()))
    m_frame->setGeometry(view->viewport()->geometry());
  else
    m_frame->setGeometry(m_target->rect());
  m_frame->update();
}
