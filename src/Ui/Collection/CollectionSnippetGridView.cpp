// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Collection/CollectionSnippetGridView.h"

#include <algorithm>

#include <QCheckBox>
#include <QComboBox>
#include <QDrag>
#include <QDragMoveEvent>
#include <QFontDatabase>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

#include "Base/NotificationCenter.h"
#include "History/HistoryFeed.h"
#include "Items/AppNotifications.h"
#include "Snippets/SnippetRecords.h"
#include "Ui/HistoryList/HistoryListModel.h"
#include "Ui/Snippets/SnippetSheets.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Collection/CollectionGridList.h"
#include "Ui/Collection/CollectionSymbols.h"
#include "Ui/Snippets/SnippetDrag.h"
#include "Ui/Snippets/SnippetCard.h"
#include "Ui/Snippets/SnippetContentEditor.h"
#include "Vault/HistoryGate.h"
#include <QPainterPath>

namespace {

// Shows snippets as a grid of cards that can be selected, copied, edited, deleted and dragged into
// a new order. setSnippets fills the grid's list, a parallel list of ids and the model, from which
// the delegate paints the cards. Clicks arrive through the callbacks of the inner list and keys
// through handleKey; both change the shared GridSelection, and syncSelection must then carry the
// result to the delegate, which paints from its own copy. Edits, deletions and reorders go to the
// SnippetLibrary, and the shown list changes only when setSnippets is called again. While the
// HistoryGate is closed the model reports no rows.
const int kSnippetIdRole = HistoryListModel::IdRole;

// The snippet cards' look (a header strip in the folder's colour, the title, the start of the
// content; "Private snippet" for a private one), with the grid's selection, copied highlight and
// drop outline.
class SnippetGridDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Looks up the folder of each painted snippet. When it is null the card is painted as if the
  // snippet had no folder.
  QPointer<SnippetLibrary> library;
  // The selection and the values below are copies pushed in by the grid view or the list. Setting
  // them repaints nothing, so whoever changes one must also update the viewport.
  QSet<QUuid> selected;
  std::optional<QUuid> copied;
  // Must equal the width given to the list's setCardLayout, since both sizeHint and the painted
  // square come from it.
  double cardWidth = 200;
  std::optional<QUuid> dropTarget;

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return QSize(int(cardWidth), int(cardWidth));
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const QUuid id = index.data(kSnippetIdRole).toUuid();
    const auto* model = qobject_cast<const CollectionSnippetsModel*>(index.model());
    // Painting reads the snippet list directly, not through data(), so the row needs its own
    // bounds check here.
    if (!model || index.row() >= model->snippets().size()) return;
    const Snippet& snippet = model->snippets().at(index.row());
    std::optional<SnippetFolder> folder;
    if (library && snippet.folderId) folder = library->folderWithId(*snippet.folderId);
    const QColor accent = option.palette.color(QPalette::Highlight);
    const QColor tint = SnippetCardStyle::folderColour(folder);
    const SnippetCardStyle::Header header = SnippetCardStyle::header(snippet, folder);
    // Centres the card in its cell, inset by 1.5 on each side so that the 3 wide outline fits. For
    // a cell from 0 to 200 the integer centre is 99, so the left edge is 99 + 1 - 100 + 1.5 = 1.5
    // and the right edge 198.5; the thick pen then covers exactly 0 to 200.
    const QRectF card(option.rect.center().x() + 1 - cardWidth / 2 + 1.5,
                      option.rect.center().y() + 1 - cardWidth / 2 + 1.5, cardWidth - 3, cardWidth - 3);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(card, SnippetCardStyle::kRadius, SnippetCardStyle::kRadius);
    painter->fillPath(shape, option.palette.color(QPalette::Base));
    // The header strip is a plain rectangle; the clip gives its upper corners the card's rounding
    // and keeps long body text inside the card.
    painter->setClipPath(shape);
    // A disabled snippet's card: everything on the fill is dimmed, the outline is not.
    const qreal cardOpacity = painter->opacity();
    // Multiplies the opacity already set on the painter instead of replacing it, so a painter that
    // comes in half transparent stays so.
    if (header.showsDisabled) painter->setOpacity(cardOpacity * SnippetCardStyle::kDisabledOpacity);
    const QRectF strip(card.left(), card.top(), card.width(), 28);
    QColor stripFill = tint;
    stripFill.setAlphaF(0.85f);
    painter->fillRect(strip, stripFill);
    QFont small = option.font;
    small.setPixelSize(11);
    small.setWeight(QFont::DemiBold);
    painter->setFont(small);
    painter->setPen(Qt::white);
    double x = strip.left() + 10;
    if (header.emojiIcon) {
      painter->drawText(QRectF(x, strip.top(), 16, strip.height()), Qt::AlignCenter, header.icon);
    } else {
      // Rendered at the device's pixel ratio and drawn into a 14 by 14 logical rectangle, which
      // keeps the symbol sharp on scaled screens.
      const QPixmap icon = SymbolIcon::pixmap(CollectionSymbols::shown(header.icon), 14, Qt::white,
                                              painter->device()->devicePixelRatioF());
      painter->drawPixmap(QRectF(x, strip.center().y() - 7, 14, 14), icon, icon.rect());
    }
    x += 22;
    // Each mark takes 20: 12 for the symbol and 8 for the gap. The label keeps max(24, marks + 10)
    // free on the right, so 24 without marks, 30 with one and 50 with both.
    const double marks = (header.showsLock ? 20 : 0) + (header.showsDisabled ? 20 : 0);
    painter->drawText(QRectF(x, strip.top(), strip.right() - x - std::max(24.0, marks + 10), strip.height()),
                      Qt::AlignVCenter | Qt::AlignLeft, header.label);
    // Marks are placed from the right edge inwards. With both, the lock covers 22 to 10 from the
    // edge and the pause sign 42 to 30, which leaves 8 between it and the end of the label; a
    // pause sign alone takes the lock's place.
    double markRight = strip.right() - 10;
    if (header.showsLock) {
      const QPixmap lock = SymbolIcon::pixmap(QStringLiteral("lock.fill"), 12, Qt::white,
                                              painter->device()->devicePixelRatioF());
      painter->drawPixmap(QRectF(markRight - 12, strip.center().y() - 6, 12, 12), lock, lock.rect());
      markRight -= 20;
    }
    if (header.showsDisabled) {
      const QPixmap pause = SymbolIcon::pixmap(QStringLiteral("pause.fill"), 12, Qt::white,
                                               painter->device()->devicePixelRatioF());
      painter->drawPixmap(QRectF(markRight - 12, strip.center().y() - 6, 12, 12), pause, pause.rect());
    }
    const QRectF body = card.adjusted(SnippetCardStyle::kBodyPadding, strip.height() + 8,
                                      -SnippetCardStyle::kBodyPadding, -SnippetCardStyle::kBodyPadding);
    QFont title = option.font;
    title.setPixelSize(13);
    title.setWeight(QFont::DemiBold);
    const QFontMetricsF titleMetrics(title);
    painter->setFont(title);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawText(QRectF(body.left(), body.top(), body.width(), titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(snippet.title, Qt::ElideRight, body.width()));
    QFont text = option.font;
    text.setPixelSize(11);
    painter->setFont(text);
    QColor secondary = option.palette.color(QPalette::Text);
    secondary.setAlphaF(0.6f);
    painter->setPen(secondary);
    // Only the first 400 characters are passed on, which bounds the work of wrapping a very long
    // snippet on every repaint.
    painter->drawText(body.adjusted(0, titleMetrics.height() + 4, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      SnippetCardStyle::bodyText(snippet).left(400));
    // Clipping ends before the outline is drawn, because half of the stroke lies outside the path
    // and would be cut off.
    painter->setClipping(false);
    painter->setOpacity(cardOpacity);
    const bool isSelected = selected.contains(id);
    QColor border = option.palette.color(QPalette::Mid);
    double width = 1;
    // An empty optional never equals an id, so a card without any of these states keeps the thin
    // grey outline. The drop target's width of 2 wins over the 3 of a selected or copied card, so
    // it stays distinguishable.
    if (copied == id || isSelected || dropTarget == id) {
      border = accent;
      width = dropTarget == id ? 2 : 3;
    }
    painter->setPen(QPen(border, width));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(shape);
    painter->restore();
  }
};

// A card dropped on another reorders the library.
class SnippetGridList : public CollectionGridList {
 public:
  using CollectionGridList::CollectionGridList;
  // Called after an accepted drop with the dragged id and the id of the card under the pointer,
  // which are never equal.
  std::function<void(const QUuid& dragged, const QUuid& target)> onReorder;
  // Not owned here. It has to be the delegate installed on this list, as setTarget writes the drop
  // outline into it; while it is null no outline is shown.
  SnippetGridDelegate* cards = nullptr;

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    // Takes any snippet payload, folders included, without looking at the position. Qt sends move
    // events only after the enter event was accepted, and dragMoveEvent then decides for each
    // position.
    if (SnippetDrag::payloadOf(event)) event->acceptProposedAction();
    else event->ignore();
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    const auto payload = SnippetDrag::payloadOf(event);
    const QUuid target = idAt(indexAt(event->position().toPoint()));
    // Refuses a folder, a place without a card and the dragged card itself; the outline goes away
    // whenever the position is refused.
    const bool accepts = payload && payload->kind != SnippetDrag::Kind::folder && !target.isNull() &&
                         target != payload->id;
    setTarget(accepts ? std::optional<QUuid>(target) : std::nullopt);
    if (accepts) event->acceptProposedAction();
    else event->ignore();
  }
  void dragLeaveEvent(QDragLeaveEvent*) override { setTarget(std::nullopt); }
  void dropEvent(QDropEvent* event) override {
    // Cleared before any test, so that the outline disappears on a refused drop as well.
    setTarget(std::nullopt);
    const auto payload = SnippetDrag::payloadOf(event);
    const QUuid target = idAt(indexAt(event->position().toPoint()));
    // The same conditions as in dragMoveEvent; keep the two in step, or a card could be outlined
    // and then refuse the drop.
    if (!payload || payload->kind == SnippetDrag::Kind::folder || target.isNull() ||
        target == payload->id)
      return event->ignore();
    event->acceptProposedAction();
    if (onReorder) onReorder(payload->id, target);
  }

 private:
  void setTarget(const std::optional<QUuid>& id) {
    // Move events come in a stream while the pointer stays on one card; comparing first avoids a
    // repaint for each of them.
    if (!cards || cards->dropTarget == id) return;
    cards->dropTarget = id;
    viewport()->update();
  }
};

// The cast is unchecked. It holds because the grid's constructor installs a SnippetGridDelegate,
// so this must not be called before that or for a list with another delegate.
SnippetGridDelegate* cardsOf(CollectionGridList* list) {
  return static_cast<SnippetGridDelegate*>(list->itemDelegate());
}

}  // namespace

// ---- the model ----

CollectionSnippetsModel::CollectionSnippetsModel(QObject* parent) : QAbstractListModel(parent) {
  // Opening or closing the gate switches the row count between 0 and the full list with m_snippets
  // unchanged. Views cache the count, so they need a reset to ask again.
  connect(&HistoryGate::shared(), &HistoryGate::openChanged, this, [this] {
    beginResetModel();
    endResetModel();
  });
}

void CollectionSnippetsModel::setSnippets(const QList<Snippet>& snippets) {
  beginResetModel();
  m_snippets = snippets;
  endResetModel();
}

int CollectionSnippetsModel::rowCount(const QModelIndex& parent) const {
  // Zero for a valid parent, as a flat list model must report, and zero while the gate is closed.
  return parent.isValid() || !HistoryGate::shared().isOpen() ? 0 : int(m_snippets.size());
}

QVariant CollectionSnippetsModel::data(const QModelIndex& index, int role) const {
  // Testing against rowCount() instead of the list's size also withholds titles and ids from an
  // index that is still held after the gate has closed.
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const Snippet& snippet = m_snippets.at(index.row());
  switch (role) {
    case kSnippetIdRole: return snippet.id;
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole: return snippet.title;
    case Qt::AccessibleDescriptionRole: return SnippetCardStyle::accessibleDescription(snippet);
    default: return {};
  }
}

// ---- the edit sheet ----

SnippetEditSheet::SnippetEditSheet(const Snippet& snippet, SnippetLibrary& library, QWidget* over)
    : SnippetSheetWindow(QStringLiteral("SnippetEditSheet"), tr("Edit Snippet"), QSize(400, 350)),
      m_snippet(snippet),
      m_library(&library) {
  // A sheet of the collection window: over it, and its keys stay its own.
  if (over) {
    // Passing the present window flags keeps the sheet a window of its own; setParent without
    // flags would embed it in the collection window. Changing the parent also hides a widget, so
    // show() has to come afterwards.
    setParent(over->window(), windowFlags());
    setWindowModality(Qt::WindowModal);
  }
  auto* form = new QVBoxLayout;
  m_title = new QLineEdit(snippet.title, this);
  m_title->setPlaceholderText(tr("Title"));
  m_title->setAccessibleName(tr("Title"));
  form->addWidget(m_title);
  m_content = new SnippetContentEditor(this);
  m_content->setContent(snippet.rtfData, snippet.content);
  // Filling the editor must not count as an edit: editedSnippet reads this flag to decide whether
  // the rich text is replaced.
  m_content->editor()->document()->setModified(false);
  m_content->editor()->setAccessibleName(tr("Content"));
  m_content->setMinimumHeight(150);
  form->addWidget(m_content->toolbar());
  form->addWidget(m_content, 1);
  auto* fields = new QFormLayout;
  m_folder = new QComboBox(this);
  m_folder->setAccessibleName(tr("Folder"));
  // Has to stay the first entry, since editedSnippet takes index 0 to mean no folder. It carries
  // no data, unlike the folders from index 1 on, which carry their ids.
  m_folder->addItem(tr("No Folder"));
  QList<SnippetFolder> folders = library.folders();
  // Sorts the local copy in place.
  SnippetLibrary::sortFoldersBySortOrder(folders);
  for (const SnippetFolder& folder : folders) m_folder->addItem(folder.name, folder.id);
  // A folder that is not listed stays the snippet's until another entry is chosen.
  const int current = snippet.folderId ? m_folder->findData(*snippet.folderId) : 0;
  m_folder->setCurrentIndex(current >= 0 ? current : -1);
  fields->addRow(tr("Folder"), m_folder);
  m_private = new QCheckBox(tr("Private"), this);
  m_private->setObjectName(QStringLiteral("snippetEditPrivate"));
  m_private->setChecked(snippet.isPrivate);
  fields->addRow(QString(), m_private);
  form->addLayout(fields);
  addForm(form, m_title, true);
}

Snippet SnippetEditSheet::editedSnippet() const {
  // Starts from the snippet the sheet was opened with, so its id and the fields without a control
  // here are carried over unchanged.
  Snippet edited = m_snippet;
  edited.title = m_title->text();
  const QString content = m_content->plainText();
  edited.content = content.isEmpty() ? std::nullopt : std::optional<QString>(content);
  // The rich text is the edited text's, as the Edit Snippet window saves it; an untouched
  // content keeps the stored rich text as it is.
  const bool changed = content != m_snippet.content.value_or(QString()) ||
                       m_content->editor()->document()->isModified();
  // Without text the rich text is dropped too, so that the two forms cannot disagree.
  if (content.isEmpty()) edited.rtfData.reset();
  else if (changed) edited.rtfData = m_content->rtfData();
  edited.isPrivate = m_private->isChecked();
  // Index 0 removes the folder and a higher one sets it. At -1, the state for a folder that was
  // not listed, neither branch runs and the stored folder id remains.
  if (m_folder->currentIndex() == 0) edited.folderId.reset();
  else if (m_folder->currentIndex() > 0) edited.folderId = m_folder->currentData().toUuid();
  return edited;
}

SnippetLibrary::Result SnippetEditSheet::commit() {
  if (!m_library) return SnippetLibrary::Result::failure(tr("The snippet library is not available."));
  return m_library->updateSnippet(editedSnippet());
}

QString SnippetEditSheet::failurePrefix() const { return tr("The snippet could not be saved: "); }

// ---- the grid ----

CollectionSnippetGridView::CollectionSnippetGridView(SnippetLibrary* library,
                                                     HistoryFeed* history, ThemeManager* theme,
                                                     GridSelection& selection, QWidget* parent)
    : QWidget(parent), m_library(library), m_history(history), m_theme(theme), m_selection(selection) {
  setObjectName(QStringLiteral("omniscientSnippets"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* list = new SnippetGridList(kSnippetIdRole, this);
  m_list = list;
  m_list->setObjectName(QStringLiteral("omniscientSnippetList"));
  m_list->setAccessibleName(tr("Snippets"));
  m_list->setAcceptDrops(true);
  m_model = new CollectionSnippetsModel(this);
  m_list->setModel(m_model);
  auto* cards = new SnippetGridDelegate(m_list);
  cards->library = library;
  list->cards = cards;
  m_list->setItemDelegate(cards);
  layout->addWidget(m_list);
  // The callback holds a guarded pointer of its own, so a drop after the library is gone does
  // nothing.
  QPointer<SnippetLibrary> held(m_library);
  list->onReorder = [held](const QUuid& dragged, const QUuid& target) {
    if (held) held->reorderSnippet(dragged, target);
  };
  const auto snippetAt = [this](const QModelIndex& index) { return snippetWithId(m_list->idAt(index)); };
  m_list->onClick = [this, snippetAt](const QModelIndex& index, Qt::KeyboardModifiers modifiers) {
    if (const auto snippet = snippetAt(index)) handleSnippetTap(*snippet, modifiers);
  };
  m_list->onContextMenu = [this, snippetAt](const QModelIndex& index, const QPoint& pos) {
    const auto snippet = snippetAt(index);
    if (!snippet) return;
    // popup returns at once, so the menu must live on after this handler; it deletes itself when
    // it closes.
    QMenu* menu = contextMenu(*snippet, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(pos);
  };
  m_list->onStartDrag = [this](const QModelIndex& index) { startDrag(index); };
  // Comes last, as it needs both the list and its delegate in place.
  setCardLayout(200, 16);
}

void CollectionSnippetGridView::setSnippets(const QList<Snippet>& snippets) {
  m_snippets = snippets;
  // Row for row the same order as m_snippets. snippetWithId turns a position in one into an entry
  // of the other, and the selection calls work on this list, so both must be replaced together and
  // before the model resets the view.
  m_ids.clear();
  for (const Snippet& snippet : snippets) m_ids.append(snippet.id);
  m_model->setSnippets(snippets);
}

void CollectionSnippetGridView::setCardLayout(double cardMinWidth, double cardSpacing) {
  // The delegate paints with this width and the list lays out with the same one; changing only one
  // would leave cards too large or too small for their cells.
  cardsOf(m_list)->cardWidth = cardMinWidth;
  m_list->setCardLayout(cardMinWidth, cardSpacing);
}

// Returns a copy, so the result stays valid when a change in the library leads to a new list. An
// id that is not shown gives an empty result.
std::optional<Snippet> CollectionSnippetGridView::snippetWithId(const QUuid& id) const {
  const qsizetype row = m_ids.indexOf(id);
  if (row < 0) return std::nullopt;
  return m_snippets.at(row);
}

// Call after every change to m_selection. It refreshes the delegate's copy, scrolls to a pending
// target, repaints, and emits the signal last, when the cards already have the new state.
void CollectionSnippetGridView::syncSelection() {
  cardsOf(m_list)->selected = m_selection.selected();
  if (const std::optional<QUuid> target = m_selection.takeScrollTarget())
    m_list->scrollToCentre(*target, m_arrowRepeating);
  m_list->viewport()->update();
  emit selectionChanged();
}

void CollectionSnippetGridView::appear() {
  m_selection.resetViewState();
  syncSelection();
  QPointer<CollectionGridList> list(m_list);
  // By the time the delay ends the list may be deleted or hidden, hence the guarded pointer and
  // the visibility check; a hidden list must not take the focus.
  QTimer::singleShot(kFocusDelayMs, this, [list] {
    if (list && list->isVisible()) list->setFocus(Qt::OtherFocusReason);
  });
}

bool CollectionSnippetGridView::handleKey(QKeyEvent* event) {
  // The flag is true only while an arrow key is held down: a fresh press clears it, and move sets
  // it from the event. syncSelection passes it to the scrolling, so a later single key press does
  // not count as repeating.
  if (!event->isAutoRepeat()) m_arrowRepeating = false;
  const Qt::KeyboardModifiers keys = event->modifiers();
  const auto move = [&](GridDirection direction) {
    m_arrowRepeating = event->isAutoRepeat();
    m_selection.move(direction, m_ids, m_list->columnCount(), true,
                     {keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier)});
    syncSelection();
    return true;
  };
  switch (event->key()) {
    case Qt::Key_Up: return move(GridDirection::up);
    case Qt::Key_Down: return move(GridDirection::down);
    case Qt::Key_Left: return move(GridDirection::left);
    case Qt::Key_Right: return move(GridDirection::right);
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The key counts as handled even without a cursor or when its snippet is no longer shown;
      // nothing is copied then.
      if (m_selection.cursor())
        if (const auto snippet = snippetWithId(*m_selection.cursor())) copySnippet(*snippet);
      return true;
    case Qt::Key_Backspace:
    case Qt::Key_Delete: {
      const std::optional<QUuid> cursor = m_selection.cursor();
      const std::optional<Snippet> snippet = cursor ? snippetWithId(*cursor) : std::nullopt;
      const QList<QUuid> targets = m_selection.deleteTargets(m_ids);
      if (snippet && !targets.isEmpty() && m_library) m_library->deleteSnippet(snippet->id);
      syncSelection();
      return true;
    }
    case Qt::Key_A:
      // A plain A is left unhandled, so the caller can still use it.
      if (!keys.testFlag(Qt::ControlModifier)) return false;
      m_selection.selectAll(m_ids);
      syncSelection();
      return true;
    default: return false;
  }
}

void CollectionSnippetGridView::handleSnippetTap(const Snippet& snippet, Qt::KeyboardModifiers keys) {
  m_list->setFocus(Qt::MouseFocusReason);
  // The tap updates the selection and reports whether it was a plain one. Only then is the snippet
  // copied, so a click that just changes the selection leaves the clipboard alone.
  const bool plain = m_selection.tap(
      snippet.id, m_ids, {keys.testFlag(Qt::ShiftModifier), keys.testFlag(Qt::ControlModifier)});
  syncSelection();
  if (plain) copySnippet(snippet);
}

void CollectionSnippetGridView::setRecentlyCopied(const std::optional<QUuid>& id) {
  m_recentlyCopied = id;
  cardsOf(m_list)->copied = id;
  m_list->viewport()->update();
}

// Copies for a click or the Enter key, with sound, status bar animation and a highlight on the
// card for kCopyFlashMs. History and library may each be null, in which case their step is
// skipped.
void CollectionSnippetGridView::copySnippet(const Snippet& snippet) {
  if (m_history) m_history->playCopySound();
  NotificationCenter::defaultCenter().post(AppNotifications::triggerStatusBarIconAnimation());
  if (m_library) m_library->copySnippetToPasteboard(snippet.id);
  setRecentlyCopied(snippet.id);
  QPointer<CollectionSnippetGridView> self(this);
  QTimer::singleShot(kCopyFlashMs, this, [self] {
    if (self) self->setRecentlyCopied(std::nullopt);
  });
}

void CollectionSnippetGridView::editSnippet(const Snippet& snippet) {
  if (!m_library) return;
  // One sheet at a time: an open one is closed before the next is made.
  if (m_sheet) m_sheet->close();
  m_sheet = new SnippetEditSheet(snippet, *m_library, this);
  m_sheet->show();
}

void CollectionSnippetGridView::deleteSnippet(const Snippet& snippet) {
  if (m_library) m_library->deleteSnippet(snippet.id);
  // The id is taken out of the selection and the cursor as well, because setSnippets does not
  // touch them and later key presses would still refer to the deleted snippet.
  QSet<QUuid> selected = m_selection.selected();
  selected.remove(snippet.id);
  m_selection.setSelected(selected);
  if (m_selection.cursor() == snippet.id) m_selection.setCursor(std::nullopt);
  syncSelection();
}

// Builds the menu without showing it; unless the caller arranges deletion, it lives as long as its
// parent. The actions check a guarded pointer to the grid, and those that capture the snippet work
// on its state at the time the menu was built.
QMenu* CollectionSnippetGridView::contextMenu(const Snippet& snippet, QWidget* parent) {
  auto* menu = new QMenu(parent);
  const QColor text = palette().color(QPalette::WindowText);
  const auto icon = [&](const QString& name) {
    return QIcon(SymbolIcon::pixmap(CollectionSymbols::shown(name), 14, text, devicePixelRatioF()));
  };
  QPointer<CollectionSnippetGridView> self(this);
  const QUuid id = snippet.id;
  menu->addAction(icon(QStringLiteral("doc.on.clipboard")), tr("Use Snippet"), menu, [self, id] {
    if (self && self->m_library) self->m_library->useSnippet(id);
  });
  // Goes straight to the library, so unlike copySnippet it plays no sound and highlights no card.
  menu->addAction(icon(QStringLiteral("doc.on.doc")), tr("Copy Content"), menu, [self, id] {
    if (self && self->m_library) self->m_library->copySnippetToPasteboard(id);
  });
  menu->addAction(icon(QStringLiteral("pencil")), tr("Edit Snippet"), menu, [self, snippet] {
    if (self) self->editSnippet(snippet);
  });
  menu->addAction(icon(snippet.isPrivate ? QStringLiteral("lock.open") : QStringLiteral("lock")),
                  snippet.isPrivate ? tr("Make Public") : tr("Make Private"), menu, [self, snippet] {
                    if (!self || !self->m_library) return;
                    // The whole snippet is sent for the update, with only the private flag
                    // inverted.
                    Snippet flipped = snippet;
                    flipped.isPrivate = !snippet.isPrivate;
                    updateSnippetOrSay(*self->m_library, flipped, self);
                  });
  menu->addSeparator();
  menu->addAction(icon(QStringLiteral("trash")), tr("Delete Snippet"), menu, [self, snippet] {
    if (self) self->deleteSnippet(snippet);
  });
  return menu;
}

void CollectionSnippetGridView::startDrag(const QModelIndex& index) {
  const QUuid id = m_list->idAt(index);
  // No drag starts from a place without a snippet.
  if (id.isNull()) return;
  // Must be on the heap: Qt deletes the drag object itself once the drag is over, and the drag
  // owns its mime data.
  auto* drag = new QDrag(m_list->viewport());
  drag->setMimeData(SnippetDrag::makeMimeData(SnippetDrag::Kind::snippetReorder, id));
  drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}
