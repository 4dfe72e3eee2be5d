// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

#include "Base/Settings.h"
#include "Items/ClipboardItem.h"
#include "Platform/PasteboardOutlet.h"

class HistoryPaste;
class QButtonGroup;
class QLabel;
class QMimeData;
class QScrollArea;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class PasteStackItemRow;

// What the paste stack panel shows of the history's paste stack, apart from the widgets.
namespace PasteStackRows {

// The drag type of a dragged row; its data is the item's id, upper-case, without braces.
inline const QString kDragType = QStringLiteral("com.tavick.zelkora.pastestack-item");
// The setting both the panel and the history read: pastes take the newest item first.

enum class Icon { photo, doc, text };

struct Row {
  int index = 0;
  QString preview;
  Icon icon = Icon::text;
  bool isNextToPaste = false;
};

// The text of a row: the first 100 characters of the text (a concealed text masked), else the
// file name, else "Image" or "Clipboard item".
QString previewText(const ClipboardItem& item);
Icon iconFor(const ClipboardItem& item);
// The position the next paste takes: the top row newest first, the bottom row oldest first;
// -1 for an empty stack.
int nextToPasteIndex(int count, bool newestFirst);
// One row per entry, in the stack's stored order (the newest on top).
QList<Row> rows(const QList<ClipboardItemPtr>& items, bool newestFirst);
// "1 item remaining", "3 items remaining".
QString footerText(int count);
// The setting as the history reads it: anything but a stored false is newest first.
bool readNewestFirst();

// What a dragged row carries: its id under kDragType, and for other programs what a drag of the
// item from the history gives (ItemDragData::mimeData with `pass`). The caller owns the result.
QMimeData* dragData(const PasteboardOutlet::Pass& pass, const ClipboardItem& item);
// The id a drag carries under kDragType; none for any other drag or malformed data.
std::optional<QUuid> draggedId(const QMimeData* data);

// The list move that a drag of `dragged` entering the row of `target` makes: source position
// and insertion offset (counted before the move). None when either is missing or they are the
// same row.
struct Move {
  int from = 0;
  int to = 0;
  bool operator==(const Move&) const = default;
};
std::optional<Move> moveOnEnter(const QList<ClipboardItemPtr>& items, const QUuid& dragged,
                                const QUuid& target);

}  // namespace PasteStackRows

// The content of the paste stack panel: a header (close button, title, the newest/oldest
// switch) that moves the panel when dragged, the queue with the next item marked (or a hint
// while it is empty), and a footer with the count. It keeps no queue of its own: it redraws
// from the history on every change and changes the queue only through the history.
class PasteStackView : public QWidget {
  Q_OBJECT
 public:
  // `paste` is the paste stack of `history` (neither owned); once `history` is gone the view
  // shows an empty queue and changes nothing. Its owner calls reload on every change of the
  // stack (the history's pasteStackChanged).
  PasteStackView(HistoryPaste& paste, QObject* history, std::function<void()> onClose,
                 QWidget* parent = nullptr);
  ~PasteStackView() override;

  bool newestFirst() const { return m_newestFirst; }
  // Stores the choice, moves the marker and puts the newly marked item on the clipboard.
  void setNewestFirst(bool newestFirst);

  // The rows as drawn (for tests and the accessible names).
  const QList<PasteStackRows::Row>& shownRows() const { return m_rows; }
  QList<PasteStackItemRow*> rowWidgets() const { return m_rowWidgets; }
  bool isShowingEmptyState() const;
  QString footerText() const;
  QToolButton* closeButton() const { return m_closeButton; }

  // A drag carrying `data` entered the row at `position`: reorders the queue when it is one of
  // our rows. Whether the drag is one of ours (accepted as a move).
  bool dragEnteredRow(int position, const QMimeData* data);
  void removeRow(int position);
  // Redraws the queue from the history.
  void reload();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The paste stack while its history is there, else null.
  HistoryPaste* paste() const;

  HistoryPaste* m_paste;
  QPointer<QObject> m_history;
  std::function<void()> m_onClose;
  bool m_newestFirst = true;
  QList<ClipboardItemPtr> m_items;
  QList<PasteStackRows::Row> m_rows;
  QList<PasteStackItemRow*> m_rowWidgets;
  QToolButton* m_closeButton = nullptr;
  QButtonGroup* m_order = nullptr;
  QStackedWidget* m_body = nullptr;
  QWidget* m_list = nullptr;
  QVBoxLayout* m_listLayout = nullptr;
  QWidget* m_footerDivider = nullptr;
  QWidget* m_footer = nullptr;
  QLabel* m_count = nullptr;
};

// One row of the queue: the marker or number, the kind, the text and the remove button. The
// row is a drag source (its item) and a drop target (reordering).
class PasteStackItemRow : public QWidget {
  Q_OBJECT
 public:
  PasteStackItemRow(PasteStackView& view, QWidget* parent = nullptr);

  void setRow(const PasteStackRows::Row& row, const ClipboardItemPtr& item);
  const PasteStackRows::Row& row() const { return m_row; }
  QToolButton* removeButton() const { return m_remove; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  PasteStackView& m_view;
  PasteStackRows::Row m_row;
  std::weak_ptr<ClipboardItem> m_item;
  QToolButton* m_remove = nullptr;
  QPoint m_pressAt;
  bool m_pressed = false;
};
