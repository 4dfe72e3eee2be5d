// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPointer>
#include <QProxyStyle>

class QAbstractItemView;
class QFocusFrame;

// The program's widget style: the desktop's own style, with the focus ring of the themes. The
// ring shows which control has the keyboard, on every widget of the program, whether the style
// or the widget itself paints the control: a line of two pixels in the accent colour (the
// palette's highlight) just inside the control's edge, with a pixel of the window colour inside
// it, so that it stands out from the window around the control and from the control's own fill
// alike. In a list (any item view) it goes round the current row.
//
// It shows while the keyboard is being used: once the focus came by Tab, Shift+Tab or a shortcut
// (or any key was pressed), until a mouse press. A control that takes text shows it whenever it
// has the focus. The ring goes round the control itself, or round the composite it belongs to
// (a combo box, a spin box, a widget named with setRingOwner); it never goes round a whole
// window. The style's own focus rectangles give way to it.
class ThemeStyle : public QProxyStyle {
  Q_OBJECT
 public:
  // Over `base` (taken over), or over the desktop's default style.
  explicit ThemeStyle(QStyle* base = nullptr);
  ~ThemeStyle() override;

  // Makes the application's style a ThemeStyle, once; needs a QApplication.
  static void install();
  // The application's ThemeStyle, or null before install().
  static ThemeStyle* shared();

  // The ring goes round `composite` whenever the focus is in it or in one of its descendants.
  static void setRingOwner(QWidget* composite);
  // The corner radius of the ring round `widget` (or round the rows of an item view); at least
  // half its height makes a capsule. By default 6 pixels.
  static void setRingRadius(QWidget* widget, double radius);

  // The ring's colour on `palette`: the highlight, taken as far from the window colour as a
  // contrast of 3 to 1 needs.
  static QColor ringColor(const QPalette& palette);
  // The line just inside the ring: the window colour.
  static QColor ringHaloColor(const QPalette& palette);
  // The width of the ring and of the line inside it, in pixels.
  static constexpr int kRingWidth = 2;
  static constexpr int kHaloWidth = 1;

  // The widget the ring is round now (an item view for a ring round its current row); null while
  // none is shown.
  QWidget* ringedWidget() const;

  // CE_FocusFrame is the ring round the option's rectangle; PE_FrameFocusRect draws nothing.
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  using QProxyStyle::polish;
  using QProxyStyle::unpolish;
  void polish(QApplication* application) override;
  void unpolish(QApplication* application) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  class Frame;
  void refresh();
  void place();
  QAbstractItemView* ringedView() const;

  bool m_keyboard = false;
  QPointer<QWidget> m_target;
  QPointer<Frame> m_frame;
};
