#include "Ui/Root/StickyNotes.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "History/ClipboardManager.h"
#include "Ui/HistoryList/CardTextEditor.h"
#include "Ui/HistoryList/CardView.h"

namespace StickyNotes {

int noteEdge(double listWidth) {
  const double w = listWidth - 32;
  if (std::isnan(w) || w <= 100) return 100;
  return 2 * int(std::round(std::min(w, 315.0) / 2));
}

QString pairText(double a, double b) {
  const auto number = [](double v) {
    QString text = QString::number(v, 'g', 15);
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e')))
      text += QStringLiteral(".0");
    return text;
  };
  return QLatin1Char('(') + number(a) + QStringLiteral(", ") + number(b) + QLatin1Char(')');
}

}  // namespace StickyNotes

// ---- the note window ----

namespace {
QHash<QUuid, QPointer<StickyNoteWindow>>& openNotes() {
  static QHash<QUuid, QPointer<StickyNoteWindow>> notes;
  return notes;
}
}  // namespace

StickyNoteWindow::StickyNoteWindow(const ClipboardItemPtr& item, ClipboardManager* manager)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_itemId(item->id()),
      m_manager(manager) {
  setAttribute(Qt::WA_DeleteOnClose);
  setAttribute(Qt::WA_TranslucentBackground);
  setObjectName(QStringLiteral("stickyNote"));
  setWindowTitle(QStringLiteral("Sticky Note"));
  setAccessibleName(QStringLiteral("Sticky Note"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(8, 4, 8, 8);
  column->setSpacing(2);
  auto* bar = new QHBoxLayout;
  bar->addStretch();
  m_close = new QToolButton(this);
  m_close->setText(QStringLiteral("\u2715"));
  m_close->setAutoRaise(true);
  m_close->setToolTip(QStringLiteral("Close Sticky Note"));
  m_close->setAccessibleName(QStringLiteral("Close Sticky Note"));
  connect(m_close, &QToolButton::clicked, this, &QWidget::close);
  bar->addWidget(m_close);
  column->addLayout(bar);

  // The item's card, whose pencil edits the text in place.
  m_card = new CardView(manager, this);
  // Only a revealed concealed item gets a note: it shows its text.
  m_card->setRevealsConcealedText(true);
  m_card->setItem(item);
  m_card->editor()->textEdit()->setAccessibleName(QStringLiteral("Sticky note text"));
  column->addWidget(m_card, 1);
  connect(m_card->editor(), &CardTextEditor::editingChanged, this, [this](bool editing) {
    if (!editing) closeIfItemGone();
  });

  if (m_manager)
    connect(m_manager, &ClipboardManager::clipboardItemsChanged, this,
            &StickyNoteWindow::closeIfItemGone);
}

StickyNoteWindow* StickyNoteWindow::open(const ClipboardItemPtr& item, QSize size, QPoint at,
                                         ClipboardManager* manager) {
  if (!item) return nullptr;
  StickyNoteWindow* note = forItem(item->id());
  if (!note) {
    note = new StickyNoteWindow(item, manager);
    const QUuid id = item->id();
    openNotes().insert(id, note);
    connect(note, &QObject::destroyed, [id, note] {
      if (openNotes().value(id) == note || !openNotes().value(id)) openNotes().remove(id);
    });
  }
  note->resize(size);
  QRect frame(at, size);
  if (QScreen* screen = QGuiApplication::screenAt(at) ? QGuiApplication::screenAt(at)
                                                      : QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1)));
  }
  note->move(frame.topLeft());
  note->show();
  note->raise();
  return note;
}

StickyNoteWindow* StickyNoteWindow::forItem(const QUuid& itemId) {
  return openNotes().value(itemId).data();
}

QList<StickyNoteWindow*> StickyNoteWindow::all() {
  QList<StickyNoteWindow*> notes;
  for (const QPointer<StickyNoteWindow>& note : openNotes())
    if (note) notes.append(note.data());
  return notes;
}

void StickyNoteWindow::closeAll() {
  const QList<StickyNoteWindow*> notes = all();
  for (StickyNoteWindow* note : notes) {
    note->setAttribute(Qt::WA_DeleteOnClose, false);
    note->close();
    delete note;
  }
  openNotes().clear();
}

QString StickyNoteWindow::text() const { return m_card->editor()->textEdit()->toPlainText(); }

QToolButton* StickyNoteWindow::editButton() const { return m_card->editButton(); }

CardTextEditor* StickyNoteWindow::editor() const { return m_card->editor(); }

void StickyNoteWindow::closeIfItemGone() {
  if (!m_manager) return;
  for (const ClipboardItemPtr& item : m_manager->clipboardItems())
    if (item && item->id() == m_itemId) {
      // An edit replaces the item: the note shows the new one.
      if (item != m_card->item()) m_card->setItem(item);
      return;
    }
  // A note being edited stays with what was typed; finishing then says the item is gone.
  if (m_card->isEditing()) return;
  close();
}

void StickyNoteWindow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_pressOffset = event->position().toPoint();
  QWidget::mousePressEvent(event);
}

void StickyNoteWindow::mouseMoveEvent(QMouseEvent* event) {
  // The frameless note moves by dragging its edge or bar.
  if (event->buttons() & Qt::LeftButton)
    move(event->globalPosition().toPoint() - m_pressOffset);
  QWidget::mouseMoveEvent(event);
}

void StickyNoteWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QColor(0, 0, 0, 40));
  painter.setBrush(QColor(0xff, 0xf1, 0x9c));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

// ---- tearing a note off the list ----

StickyNoteDrags::StickyNoteDrags(QAbstractItemView* view, ClipboardManager* manager,
                                 ItemAt itemAt, OnCommandDragEnd onCommandDragEnd)
    : QObject(view),
      m_view(view),
      m_manager(manager),
      m_itemAt(std::move(itemAt)),
      m_onEnd(std::move(onCommandDragEnd)) {
  view->viewport()->installEventFilter(this);
}

void StickyNoteDrags::finish() {
  if (m_dragging) {
    QGuiApplication::restoreOverrideCursor();
    if (m_manager) m_manager->setIsDraggingItem(false);
  }
  m_dragging = false;
  m_pressedItem.reset();
}

bool StickyNoteDrags::eventFilter(QObject* watched, QEvent* event) {
  if (!m_view || watched != m_view->viewport()) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      finish();
      if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)) {
        m_pressPos = mouse->position().toPoint();
        m_pressedItem = m_itemAt ? m_itemAt(m_view->indexAt(m_pressPos)) : nullptr;
      }
      break;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (!m_pressedItem || !(mouse->buttons() & Qt::LeftButton)) break;
      if (!m_dragging && (mouse->position().toPoint() - m_pressPos).manhattanLength() >=
                             QApplication::startDragDistance()) {
        m_dragging = true;
        if (m_manager) m_manager->setIsDraggingItem(true);
        QGuiApplication::setOverrideCursor(Qt::DragCopyCursor);
      }
      // The list does not rubber-band rows under a tear-off.
      if (m_dragging) return true;
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) break;
      const bool dragged = m_dragging;
      const ClipboardItemPtr item = m_pressedItem;
      finish();
      if (!dragged || !item) break;
      const QPoint drop = mouse->globalPosition().toPoint();
      QWidget* window = m_view->window();
      if (m_onEnd && !(window && window->frameGeometry().contains(drop))) m_onEnd(item, drop);
      // The end of a tear-off is no click on the row under it.
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}
