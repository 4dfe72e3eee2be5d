// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "Base/Settings.h"
#include "Ui/Kit/TitleBarItemId.h"
#include "Ui/Root/ChromeItemOrder.h"

class QFrame;
class QVBoxLayout;
class QWidget;

// The editors of the item title bar's buttons and of the header and footer icons: a checkbox
// per button writes its visibility setting; the arrows of a row (or dragging it) move it and
// store the whole order, which the bars redraw from at once. The working orders are read from
// their stores when the editors are made and only this object changes them. Main thread.
class ToolbarOrderEditors : public QObject {
  Q_OBJECT
 public:
  explicit ToolbarOrderEditors(QObject* parent = nullptr);

  QWidget* itemToolbarEditor(QWidget* parent);
  // With the window docked at the top or bottom, also the footer items shown in the overflow
  // menu.
  QWidget* headerIconsEditor(QWidget* parent);
  QWidget* footerIconsEditor(QWidget* parent);
  QWidget* coloredFooterIconsRow(QWidget* parent);


  // The movable header rows: settings and the overflow menu in order, and the list style toggle
  // unless the window is docked across the top or bottom.
  static QList<HeaderItemId> movableHeaderItems(const QList<HeaderItemId>& order, bool dockedAcross);
  // The visibility setting of each item.
  static const Settings::Setting<bool>& visibility(TitleBarItemId item);
  static const Settings::Setting<bool>& visibility(HeaderItemId item);
  static const Settings::Setting<bool>& visibility(FooterItemId item);

  // One step towards the front (-1) or the back (+1); nothing at an end or for an absent item.
  void moveTitleBarItem(TitleBarItemId item, int direction);
  // The neighbour is taken from the order without the fixed tabs row, so it may be an item the
  // editor does not list.
  void moveHeaderItem(HeaderItemId item, int direction);
  void moveFooterItem(FooterItemId item, int direction);
  // A drop of the movable row at `from` before the movable row at `to` (the count: at the end).
  void dropTitleBarItem(int from, int to);
  void dropHeaderItem(int from, int to);
  void dropFooterItem(int from, int to);
  void resetTitleBarOrder();
  void resetHeaderOrder();
  void resetFooterOrder();

 signals:
  void ordersChanged();

 private:
  QWidget* editorBlock(QWidget* parent, const QString& title, const QString& description,
                       std::function<void()> reset, QFrame** list);
  void fillItemToolbar(QFrame* list);
  void fillHeader(QFrame* list);
  void fillOverflow(QFrame* list);
  void fillFooter(QFrame* list);

  QList<TitleBarItemId> m_titleBar;
  QList<HeaderItemId> m_header;
  QList<FooterItemId> m_footer;
};
