// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "Ui/Kit/Popover.h"

// Ties a popover's open state to a view's "is presented" flag both ways: setting it true opens
// a popover at the anchor (on the next turn of the event loop, once the anchor is laid out),
// setting it false closes it, and when the user closes the popover (a click elsewhere, Escape)
// the flag turns false and `presentedChanged` tells the view.
class PopoverHost : public QObject {
  Q_OBJECT
 public:
  using ContentFactory = std::function<QWidget*()>;

  PopoverHost(QWidget* anchor, PopoverPlacement::ArrowEdge edge, ContentFactory content,
              const ThemeManager* themeManager,
              Popover::Flavour flavour = Popover::Flavour::menu);
  ~PopoverHost() override;

  bool isPresented() const { return m_presented; }
  // The view's flag changed (or its content did, while presented: the popover then gets fresh
  // content).
  void setPresented(bool presented);
  // The open popover, or null.
  Popover* popover() const { return m_popover; }

 signals:
  void presentedChanged(bool presented);

 private:
  void showStep(QPointer<Popover> popover);
  void popoverClosed(Popover* popover);

  QPointer<QWidget> m_anchor;
  PopoverPlacement::ArrowEdge m_edge;
  ContentFactory m_content;
  const ThemeManager* m_themeManager;
  Popover::Flavour m_flavour;
  bool m_presented = false;
  QPointer<Popover> m_popover;
};
