#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <functional>

class ClipboardManager;
class QWidget;

// Makes a widget (a board row) a drop target for history items dragged out of a list or card:
// a drop adds their ids to the board. Only our own item-id payload is taken: a drag without it
// is not accepted and does not highlight the row. The widget's clicks are untouched.
class BoardDropTarget : public QObject {
  Q_OBJECT
 public:
  // "com.zelkora.item-id": the dragged items' ids, canonical form, joined by ",".
  static const QString& itemIdMimeType();
  // The ids of a payload, in order, repeats kept. Each part between commas is trimmed of spaces
  // and tabs and must then be a canonical id (8-4-4-4-12 hexadecimal digits, either case, no
  // braces); other parts are dropped.
  static QList<QUuid> parseItemIds(const QString& payload);

  BoardDropTarget(QWidget* row, ClipboardManager* manager, const QUuid& boardId);

  void setBoard(ClipboardManager* manager, const QUuid& boardId);
  // The row's highlight while a drag of items hovers over it.
  std::function<void(bool)> setTargeted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void targeted(bool on);

  QPointer<ClipboardManager> m_manager;
  QUuid m_boardId;
};
