// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QUuid>
#include <functional>

#include "Items/ClipboardItem.h"
#include "Ui/Kit/CardLayout.h"

class QAbstractItemView;
class QAbstractButton;
class QTimer;
class QWidget;

// Makes the title-bar buttons that the cards and rows of a list draw reachable to a screen
// reader: over the list's viewport lies a transparent panel ("Item buttons") with one
// accessible push button per button drawn on the rows in view, at the same place, named for
// what it does and described by its item's row. Pressing one (through accessibility) acts as a
// click on the drawn button would. The panel lets every mouse event through to the list, and
// follows the list's scrolling, size and contents.
class TitleBarAccessibility : public QObject {
  Q_OBJECT
 public:
  // One drawn button of one row, in viewport coordinates.
  struct Button {
    QUuid itemId;
    CardLayout::TitleBarHit hit;
    QRect rect;
    QString name;
    QString description;
  };
  // The buttons drawn in view now.
  using Source = std::function<QList<Button>()>;
  using Press = std::function<void(const QUuid& itemId, const CardLayout::TitleBarHit& hit)>;

  TitleBarAccessibility(QAbstractItemView* view, Source source, Press press,
                        QObject* parent = nullptr);
  ~TitleBarAccessibility() override;

  // The spoken name of a button of `item` ("Pin", "Unpin", "Delete", ...).
  static QString buttonName(const ClipboardItem& item, const CardLayout::TitleBarHit& hit,
                            bool showsItemNumber, bool isSpeaking);

  // Rebuilds the buttons at once (otherwise on the next turn after the list changed).
  void refresh();
  // The panel and its buttons (tests).
  QWidget* panel() const;
  QList<QAbstractButton*> buttons() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void schedule();
  void placePanel();

  // The view while it is one: a view being destroyed answers as a plain widget and is left alone.
  QAbstractItemView* view() const;
  QPointer<QObject> m_view;
  QPointer<QWidget> m_panel;
  Source m_source;
  Press m_press;
  QTimer* m_timer;
  QList<Button> m_shown;
};
