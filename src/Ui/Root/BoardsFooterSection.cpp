// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/BoardsFooterSection.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "History/HistoryCategories.h"
#include "History/HistoryFeed.h"
#include "Ui/HistoryList/BoardDropTarget.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/FastTooltip.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"

namespace {

// Shows the boards as a column of rows under a small header, with an entry line for a new board
// that appears on demand. The rows are snapshots: each takes its name, count and active state when
// built, and changes of boards, active board, items or theme lead to rebuildRows(), which replaces
// them all. Clicks go through selectBoard() and new names through commitCreation(), both of which
// change the data through HistoryCategories. Without a manager the list stays empty, and without a
// theme manager the default light palette is used.
ThemeColors coloursOf(const ThemeManager* themeManager) {
  return themeManager ? themeManager->colors() : ThemeColors::defaultPalette(ColorScheme::light);
}

// The symbol is drawn at the button's device pixel ratio to stay sharp. The name goes to assistive
// technology, for which an icon alone says nothing.
QToolButton* smallButton(QWidget* parent, const QString& symbol, const QString& name,
                         const QColor& colour) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::TabFocus);
  button->setFixedSize(20, 20);
  button->setIconSize(QSize(11, 11));
  button->setIcon(SymbolIcon::pixmap(symbol, 11, colour, button->devicePixelRatioF()));
  button->setAccessibleName(name);
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
  return button;
}

}  // namespace

// No id means the "All" row. Painting follows m_active, not the checked state, so the toggle that
// a click causes on a checkable button doesn't move the mark; that waits for the rebuilt row.
BoardFooterRow::BoardFooterRow(std::optional<QUuid> id, const QString& name, int count,
                               bool active, HistoryFeed* manager, HistoryCategories* categories,
                               ThemeManager* themeManager, QWidget* parent)
    : QAbstractButton(parent), m_id(id), m_count(count), m_active(active),
      m_themeManager(themeManager) {
  setText(name);
  setFocusPolicy(Qt::TabFocus);
  setCheckable(true);
  setChecked(active);
  // The count is only painted, so this is how a screen reader learns it.
  setAccessibleDescription(QString::number(count));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // "All" is no board to drop into, so it gets no drop target.
  if (id) {
    auto* drop = new BoardDropTarget(this, manager, manager ? categories : nullptr, *id);
    drop->setTargeted = [this](bool on) {
      // Repeated reports of the same state cause no repaint.
      if (m_dropTargeted == on) return;
      m_dropTargeted = on;
      update();
    };
  }
}

// The 12 pixel font matches the one paintEvent() uses for the name; change both together, or the
// fixed row height no longer fits the text. The width is only a hint, as the row expands.
QSize BoardFooterRow::sizeHint() const {
  QFont font = this->font();
  font.setPixelSize(12);
  return {160, QFontMetrics(font).height() + 10};
}

void BoardFooterRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const ThemeColors colours = coloursOf(m_themeManager);
  QColor fill;
  // The drop highlight comes first, so dragging over the active board still shows a visible
  // change.
  if (m_dropTargeted)
    fill = ColorMath::withOpacity(colours.accent, 0.25);
  else if (m_active)
    fill = ColorMath::withOpacity(colours.accent, 0.14);
  // A QColor that was never assigned is invalid, which here means a row without background.
  if (fill.isValid()) {
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(path, fill);
  }
  const qreal dpr = devicePixelRatioF();
  const int mark = 11;
  // The 11 pixel mark is centred in a slot 14 wide that starts at 8, so it is drawn at x = 9.
  painter.drawPixmap(8 + (14 - mark) / 2, (height() - mark) / 2,
                     SymbolIcon::pixmap(m_active ? "checkmark.circle.fill" : "circle", mark,
                                        m_active ? colours.accent : colours.secondaryText, dpr));
  QFont countFont = font();
  countFont.setPixelSize(10);
  countFont.setWeight(QFont::DemiBold);
  const QString countText = QString::number(m_count);
  // The count is measured before the name is laid out, because the name gets only the width that
  // is left.
  const int countWidth = QFontMetrics(countFont).horizontalAdvance(countText);
  painter.setFont(countFont);
  painter.setPen(colours.secondaryText);
  painter.drawText(QRect(width() - 8 - countWidth, 0, countWidth, height()),
                   Qt::AlignVCenter | Qt::AlignRight, countText);
  QFont nameFont = font();
  nameFont.setPixelSize(12);
  nameFont.setWeight(m_active ? QFont::DemiBold : QFont::Normal);
  painter.setFont(nameFont);
  painter.setPen(colours.text);
  const int left = 8 + 14 + 8;
  // In a row 200 wide with a count 12 wide, the name runs from 30 to 174 and is elided beyond 144
  // pixels.
  const int right = width() - 8 - countWidth - 6;
  painter.drawText(QRect(left, 0, right - left, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(nameFont).elidedText(text(), Qt::ElideRight, right - left));
}

// Categories must be given whenever a manager is: the methods below test only the manager before
// using both.
BoardsFooterSection::BoardsFooterSection(HistoryFeed* manager, HistoryCategories* categories,
                                         ThemeManager* themeManager, QWidget* parent)
    : QWidget(parent), m_manager(manager), m_categories(categories), m_themeManager(themeManager) {
  setAccessibleName(tr("Boards"));
  const ThemeColors colours = coloursOf(themeManager);
  const QColor foreground = palette().color(QPalette::ButtonText);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 2, 10, 8);
  layout->setSpacing(6);

  auto* header = new QHBoxLayout;
  header->setSpacing(6);
  auto* title = new QLabel(tr("Boards"), this);
  QFont titleFont = title->font();
  titleFont.setPixelSize(11);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  QPalette titlePalette = title->palette();
  titlePalette.setColor(QPalette::WindowText, colours.secondaryText);
  title->setPalette(titlePalette);
  header->addWidget(title);
  header->addStretch(1);
  m_plus = smallButton(this, "plus", tr("Create Board"), foreground);
  FastTooltip::set(m_plus, tr("Create Board"));
  connect(m_plus, &QToolButton::clicked, this, [this] { setCreating(true); });
  header->addWidget(m_plus);
  layout->addLayout(header);

  m_nameRow = new QWidget(this);
  auto* nameLayout = new QHBoxLayout(m_nameRow);
  nameLayout->setContentsMargins(0, 0, 0, 0);
  nameLayout->setSpacing(6);
  m_name = new QLineEdit(m_nameRow);
  m_name->setPlaceholderText(tr("Board name"));
  m_name->setAccessibleName(tr("Board name"));
  QFont nameFont = m_name->font();
  nameFont.setPixelSize(11);
  m_name->setFont(nameFont);
  // Return and the checkmark button share commitCreation(), so both treat a refused name alike.
  connect(m_name, &QLineEdit::returnPressed, this, [this] { commitCreation(); });
  nameLayout->addWidget(m_name, 1);
  QToolButton* commit = smallButton(m_nameRow, "checkmark", tr("Create"), foreground);
  connect(commit, &QToolButton::clicked, this, [this] { commitCreation(); });
  nameLayout->addWidget(commit);
  QToolButton* cancel = smallButton(m_nameRow, "xmark", tr("Cancel"), foreground);
  connect(cancel, &QToolButton::clicked, this, [this] { setCreating(false); });
  nameLayout->addWidget(cancel);
  // Hidden until the plus button calls setCreating(true).
  m_nameRow->hide();
  layout->addWidget(m_nameRow);

  m_list = new QVBoxLayout;
  m_list->setSpacing(3);
  layout->addLayout(m_list);

  if (m_manager) {
    connect(m_manager, &HistoryFeed::clipboardBoardsChanged, this,
            &BoardsFooterSection::rebuildRows);
    connect(m_manager, &HistoryFeed::activeClipboardBoardIDChanged, this,
            &BoardsFooterSection::rebuildRows);
    // Items matter here because the rows show counts, for "All" as well as for each board.
    connect(m_manager, &HistoryFeed::clipboardItemsChanged, this,
            &BoardsFooterSection::rebuildRows);
  }
  if (m_themeManager)
    connect(m_themeManager, &ThemeManager::themeChanged, this, &BoardsFooterSection::rebuildRows);
  // The first fill comes last, since it needs m_list to be in place.
  rebuildRows();
}

// Clears the field when opening and when closing, so a cancelled name isn't there the next time.
void BoardsFooterSection::setCreating(bool creating) {
  m_creating = creating;
  m_name->clear();
  m_nameRow->setVisible(creating);
  if (creating) m_name->setFocus();
}

// None selects "All". The callback, when set, runs before the active board changes. The rebuild
// doesn't rely on a signal from the feed: clicking the board that is already active must also
// restore the row's checked state.
void BoardsFooterSection::selectBoard(const std::optional<QUuid>& id) {
  if (clearSelection) clearSelection();
  if (m_manager) m_categories->setActiveClipboardBoard(id);
  rebuildRows();
}

void BoardsFooterSection::commitCreation() {
  if (!m_manager) return;
  if (!m_categories->createClipboardBoard(m_name->text())) return;  // the text stays
  if (clearSelection) clearSelection();
  // Reached only after the board was created; it empties and hides the entry line.
  setCreating(false);
  rebuildRows();
}

void BoardsFooterSection::rebuildRows() {
  for (BoardFooterRow* row : m_rows) {
    m_list->removeWidget(row);
    // deleteLater() leaves the row alive until control returns to the event loop. It has to,
    // because the row may be the sender of the click being handled; hiding it keeps it from
    // showing among its successors meanwhile.
    row->hide();
    row->deleteLater();
  }
  m_rows.clear();
  // Tested after the old rows are gone, so a missing manager leaves an empty list, not a stale
  // one.
  if (!m_manager) return;
  const std::optional<QUuid> active = m_manager->activeClipboardBoardID();
  const auto add = [this](BoardFooterRow* row) {
    const std::optional<QUuid> id = row->boardId();
    // The id is captured by value, so the handler depends on neither the row nor the board list.
    connect(row, &QAbstractButton::clicked, this, [this, id] { selectBoard(id); });
    m_list->addWidget(row);
    m_rows.append(row);
  };
  // "All" is active exactly when no board is, and counts the whole item list.
  add(new BoardFooterRow(std::nullopt, tr("All"), int(m_manager->clipboardItems().size()),
                         !active, m_manager, m_categories, m_themeManager, this));
  // Comparing the optional with an id is false when it is empty, so no board is marked while "All"
  // is active.
  for (const ClipboardBoard& board : m_manager->clipboardBoards())
    add(new BoardFooterRow(board.id, board.name, m_categories->clipboardBoardItemCount(board),
                           active == board.id, m_manager, m_categories, m_themeManager, this));
}
