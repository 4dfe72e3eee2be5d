// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Shelves/DetachedShelfView.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Base/CountText.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/LinkOpener.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Shelves/DetachedShelfTiles.h"
#include "Ui/Shelves/FileShelf.h"

namespace {

// Shows a file shelf with a header for selection and layout, a bar of boards, and the files as a
// stack, grid or list, and takes drops onto it. The shelf holds files and boards; this view keeps
// just the selection, the name drafts and what it last drew. Actions call the shelf, whose change
// signals come back to the rebuild functions, so these must cope with being called at any moment,
// even from a click on a widget they are about to replace. The chosen layout is stored in the user
// defaults and read from there at each use. Selection changes repaint the existing tiles, while
// changed files, layout or column count build new ones.
QColor accentOf(const QWidget* widget) { return widget->palette().color(QPalette::Highlight); }

// If the symbol has no pixmap the button keeps what it shows, be it an earlier icon or the letter
// set by makeShelfIconButton().
void tintSymbol(QToolButton* button, const QString& symbol, const QColor& colour) {
  const QPixmap pixmap = SymbolIcon::pixmap(symbol, 14, colour, button->devicePixelRatioF());
  if (!pixmap.isNull()) button->setIcon(QIcon(pixmap));
}

QFrame* divider(Qt::Orientation orientation, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
  line->setFrameShadow(QFrame::Plain);
  if (orientation == Qt::Vertical) line->setFixedHeight(18);
  return line;
}

// The symbols of the three layouts, with stand-ins the symbol table holds.
struct LayoutChoice {
  DetachedShelfView::Layout layout;
  // The text stored in the user defaults. It has to agree with what layoutFor() recognises, or the
  // choice would come back as another layout.
  const char* raw;
  const char* symbol;
  // Only marked for translation here, as a constant table cannot call tr(). The constructor
  // translates it with the same context name.
  const char* toolTip;
};
// The order is that of the buttons: m_layoutButtons[i] belongs to kLayouts[i], and the loops over
// both count to three. A new layout has to be added in all these places.
constexpr LayoutChoice kLayouts[] = {
    {DetachedShelfView::Layout::stack, "stack", "photo.stack",
     QT_TRANSLATE_NOOP("DetachedShelfView", "Stack")},
    {DetachedShelfView::Layout::grid, "grid", "square.grid.2x2",
     QT_TRANSLATE_NOOP("DetachedShelfView", "Grid")},
    {DetachedShelfView::Layout::list, "list", "list.bullet",
     QT_TRANSLATE_NOOP("DetachedShelfView", "List")},
};

// The dashed accent frame over the whole view while a drag hovers over it; clicks pass through.
class DropTargetOverlay : public QWidget {
 public:
  explicit DropTargetOverlay(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The colour comes from the parent, so the overlay has to be created with one.
    QPen pen(parentWidget()->palette().color(QPalette::Highlight), 3);
    // Dash lengths count in pen widths, so dividing by the width of 3 gives dashes of 8 points and
    // gaps of 5.
    pen.setDashPattern({8.0 / 3, 5.0 / 3});
    painter.setPen(pen);
    // With a pen 3 wide on this path, the frame covers the band from 8 to 11 points inside the
    // edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(9.5, 9.5, -9.5, -9.5), 12, 12);
  }
};

}  // namespace

// `shelf` is used without a null test from here on, so it must be valid and stay so as long as the
// view is in use. The header and bar widgets are built once and later only updated; board chips
// and file content are replaced by the rebuild functions.
DetachedShelfView::DetachedShelfView(FileShelf* shelf, QWidget* parent)
    : QWidget(parent), m_shelf(shelf) {
  setAcceptDrops(true);
  setMinimumSize(320, 280);
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Header.
  auto* header = new QWidget(this);
  auto* headerRow = new QHBoxLayout(header);
  headerRow->setContentsMargins(18, 14, 12, 10);
  headerRow->setSpacing(10);
  auto* title = new QLabel(tr("File Shelf"), header);
  QFont titleFont = title->font();
  titleFont.setPixelSize(15);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  headerRow->addWidget(title);
  m_countBadge = new QLabel(header);
  m_countBadge->setAccessibleName(tr("File Count"));
  // The accent colour is written into the style sheet as text here, so the badge keeps the colour
  // of the moment the view was built.
  m_countBadge->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; "
                                             "border-radius: 8px; padding: 2px 7px; "
                                             "font-size: 11px; font-weight: bold; }")
                                  .arg(accentOf(this).name()));
  headerRow->addWidget(m_countBadge);
  headerRow->addStretch(1);
  title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  m_allButton = new QToolButton(header);
  m_allButton->setText(tr("All"));
  m_allButton->setAutoRaise(true);
  m_allButton->setToolTip(tr("Select All"));
  m_allButton->setAccessibleName(tr("All"));
  connect(m_allButton, &QToolButton::clicked, this, &DetachedShelfView::selectAll);
  m_noneButton = new QToolButton(header);
  m_noneButton->setText(tr("None"));
  m_noneButton->setAutoRaise(true);
  m_noneButton->setToolTip(tr("Clear Selection"));
  m_noneButton->setAccessibleName(tr("None"));
  connect(m_noneButton, &QToolButton::clicked, this, &DetachedShelfView::clearSelection);
  m_trashButton = makeShelfIconButton(QStringLiteral("trash"), 24, tr("Clear All Files"), header);
  tintSymbol(m_trashButton, QStringLiteral("trash"), QColor(Qt::red));
  connect(m_trashButton, &QToolButton::clicked, this, &DetachedShelfView::clearAllFiles);
  m_selectionDivider = divider(Qt::Vertical, header);
  // These four are shown and hidden as a group in rebuildHeader(). The casts give the list one
  // element type.
  for (QWidget* widget : {static_cast<QWidget*>(m_allButton), static_cast<QWidget*>(m_noneButton),
                          static_cast<QWidget*>(m_trashButton), m_selectionDivider})
    headerRow->addWidget(widget);
  for (int i = 0; i < 3; ++i) {
    const LayoutChoice& choice = kLayouts[i];
    auto* button = makeShelfIconButton(
        QString::fromLatin1(choice.symbol), 24,
        QCoreApplication::translate("DetachedShelfView", choice.toolTip), header);
    button->setCheckable(true);
    // Clicking a checkable button flips it, but setLayoutRawValue() ends in rebuildHeader(), which
    // sets all three checks from the stored layout. So a click on the current layout's button
    // leaves it checked.
    connect(button, &QToolButton::clicked, this,
            [this, raw = QString::fromLatin1(choice.raw)] { setLayoutRawValue(raw); });
    m_layoutButtons[i] = button;
    headerRow->addWidget(button);
  }
  column->addWidget(header);

  // Board bar.
  auto* bar = new QWidget(this);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(14, 0, 12, 9);
  barRow->setSpacing(8);
  m_createButton = makeShelfIconButton(QStringLiteral("plus"), 24, tr("Create Board"), bar);
  connect(m_createButton, &QToolButton::clicked, this, [this] { setCreatingBoard(true); });
  barRow->addWidget(m_createButton);
  m_newBoardField = new QLineEdit(bar);
  m_newBoardField->setPlaceholderText(tr("Board name"));
  m_newBoardField->setAccessibleName(tr("New Board Name"));
  m_newBoardField->setFixedWidth(150);
  connect(m_newBoardField, &QLineEdit::returnPressed, this, &DetachedShelfView::createBoardFromDraft);
  m_saveBoardButton = makeShelfIconButton(QStringLiteral("checkmark"), 22, tr("Save Board"), bar);
  connect(m_saveBoardButton, &QToolButton::clicked, this, &DetachedShelfView::createBoardFromDraft);
  m_cancelBoardButton = makeShelfIconButton(QStringLiteral("xmark"), 22, tr("Cancel"), bar);
  connect(m_cancelBoardButton, &QToolButton::clicked, this, [this] { setCreatingBoard(false); });
  for (QWidget* widget : {static_cast<QWidget*>(m_newBoardField),
                          static_cast<QWidget*>(m_saveBoardButton),
                          static_cast<QWidget*>(m_cancelBoardButton)})
    barRow->addWidget(widget);
  auto* chipScroll = new QScrollArea(bar);
  chipScroll->setFrameShape(QFrame::NoFrame);
  chipScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipScroll->setWidgetResizable(true);
  chipScroll->setFixedHeight(30);
  chipScroll->viewport()->setAutoFillBackground(false);
  m_chips = new QWidget(chipScroll);
  m_chips->setAccessibleName(tr("Boards"));
  m_chipLayout = new QHBoxLayout(m_chips);
  m_chipLayout->setContentsMargins(0, 1, 0, 1);
  m_chipLayout->setSpacing(6);
  chipScroll->setWidget(m_chips);
  barRow->addWidget(chipScroll, 1);
  column->addWidget(bar);

  auto* line = divider(Qt::Horizontal, this);
  QPalette linePalette = line->palette();
  QColor lineColour = linePalette.color(QPalette::WindowText);
  lineColour.setAlphaF(0.35);
  linePalette.setColor(QPalette::WindowText, lineColour);
  line->setPalette(linePalette);
  column->addWidget(line);

  // Holds one widget at a time, the placeholder or the scroll area, which rebuildContent() swaps.
  m_contentHolder = new QVBoxLayout;
  m_contentHolder->setContentsMargins(0, 0, 0, 0);
  column->addLayout(m_contentHolder, 1);

  connect(m_shelf, &FileShelf::shelfItemsChanged, this, &DetachedShelfView::shelfItemsDidChange);
  connect(m_shelf, &FileShelf::shelfBoardsChanged, this, &DetachedShelfView::rebuildBoardBar);
  connect(m_shelf, &FileShelf::activeShelfBoardIDChanged, this, &DetachedShelfView::rebuildBoardBar);

  m_dropOverlay = new DropTargetOverlay(this);

  // The rebuild functions use the header, bar and holder without null tests, so they may run only
  // once all of these exist.
  rebuildHeader();
  rebuildBoardBar();
  rebuildContent();
}

// Nothing stored means the list. Stored text that is neither "stack" nor "list" gives the grid, so
// "grid" needs no test of its own and an unknown word such as "tiles" ends there too.
DetachedShelfView::Layout DetachedShelfView::layoutFor(const std::optional<QString>& stored) {
  if (!stored) return Layout::list;
  if (*stored == QLatin1String("stack")) return Layout::stack;
  if (*stored == QLatin1String("list")) return Layout::list;
  return Layout::grid;
}

DetachedShelfView::Layout DetachedShelfView::currentLayout() const {
  const QVariant stored = UserDefaults::standard().value(kLayoutKey);
  return layoutFor(stored.isValid() ? std::optional<QString>(stored.toString()) : std::nullopt);
}

void DetachedShelfView::setLayoutRawValue(const QString& value) {
  // Stored first, because both rebuilds below read the layout back from the defaults.
  UserDefaults::standard().set(kLayoutKey, value);
  // gridColumns() is at least 1, so 0 matches no column count, and choosing the grid again lays it
  // out anew.
  m_columns = 0;
  rebuildHeader();
  rebuildContent();
}

// ---- Selection -----------------------------------------------------------------------------

void DetachedShelfView::selectAll() {
  m_selected = QSet<QUrl>(m_shelf->shelfItems().cbegin(), m_shelf->shelfItems().cend());
  updateSelectionMarks();
}

void DetachedShelfView::clearSelection() {
  m_selected.clear();
  updateSelectionMarks();
}

void DetachedShelfView::toggleSelection(const QUrl& url) {
  // remove() tells whether the file was in the set, so one call both tests and deselects.
  if (!m_selected.remove(url)) m_selected.insert(url);
  updateSelectionMarks();
}

// Dragging a selected file takes the whole selection, any other file goes alone and leaves the
// selection as it is. With A and C selected out of A, B, C, dragging A yields A and C, dragging B
// just B.
QList<QUrl> DetachedShelfView::dragURLs(const QUrl& url) const {
  if (!m_selected.contains(url)) return {url};
  // The set has no order, so the shelf's list is walked to give the files in shelf order.
  QList<QUrl> urls;
  for (const QUrl& item : m_shelf->shelfItems())
    if (m_selected.contains(item)) urls.append(item);
  return urls;
}

void DetachedShelfView::clearAllFiles() {
  m_shelf->clearAllShelfItems();
  clearSelection();
}

void DetachedShelfView::updateSelectionMarks() {
  // Marks are changed on the living tiles, which keeps scroll position and hover. The stack layout
  // has no entries in m_tiles, so there only the header changes.
  for (DetachedShelfFileTile* tile : std::as_const(m_tiles))
    tile->setSelected(m_selected.contains(tile->url()));
  rebuildHeader();
}

void DetachedShelfView::shelfItemsDidChange() {
  const QList<QUrl>& items = m_shelf->shelfItems();
  // Files that left the shelf leave the selection too. This comes before the header, which
  // compares the number selected with the number of files.
  m_selected.intersect(QSet<QUrl>(items.cbegin(), items.cend()));
  m_shelf->syncActiveShelfBoard();
  rebuildHeader();
  rebuildContent();
}

// ---- Header --------------------------------------------------------------------------------

void DetachedShelfView::rebuildHeader() {
  const int count = static_cast<int>(m_shelf->shelfItems().size());
  m_countBadge->setText(QLocale().toString(count));
  m_countBadge->setAccessibleDescription(m_countBadge->text());
  const bool hasFiles = count > 0;
  for (QWidget* widget : {static_cast<QWidget*>(m_allButton), static_cast<QWidget*>(m_noneButton),
                          static_cast<QWidget*>(m_trashButton), m_selectionDivider})
    widget->setVisible(hasFiles);
  // Comparing sizes is enough because shelfItemsDidChange() cuts the selection down to files on
  // the shelf: 5 selected of 5 means there is nothing left to select.
  m_allButton->setEnabled(m_selected.size() != count);
  m_noneButton->setEnabled(!m_selected.isEmpty());
  const Layout layout = currentLayout();
  for (int i = 0; i < 3; ++i) {
    const bool current = kLayouts[i].layout == layout;
    m_layoutButtons[i]->setChecked(current);
    // The tint is part of the pixmap, so a new icon is set whenever the current layout may have
    // changed.
    tintSymbol(m_layoutButtons[i], QString::fromLatin1(kLayouts[i].symbol),
               current ? accentOf(this) : palette().color(QPalette::PlaceholderText));
  }
}

// ---- Content -------------------------------------------------------------------------------

int DetachedShelfView::gridColumns() const {
  const int available = width() - 32 - 16;  // padding and the scroll bar
  // n tiles need n * 118 + (n - 1) * 12 points, so the largest n is (available + 12) / 130,
  // rounded down. At a width of 320 that is 284 / 130 = 2; the third column appears at 426. At
  // least one is returned, as rebuildContent() divides by it.
  return std::max(1, (available + 12) / (118 + 12));
}

void DetachedShelfView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Rebuilding at each step of a resize would be wasteful; between widths 320 and 425, for
  // instance, the count stays 2 and the layout just stretches the tiles.
  if (currentLayout() == Layout::grid && !m_shelf->shelfItems().isEmpty() &&
      gridColumns() != m_columns)
    rebuildContent();
}

void DetachedShelfView::rebuildContent() {
  // A change that leaves the files and the layout as they are (a sync, a restore of the same
  // board) keeps the tiles, their hover and the scroll position.
  const Layout layout = currentLayout();
  // The order of the files counts in this comparison too, which matters to the tiles: each
  // remembers its index for removal, and that index stays right only while the list is the same.
  if (m_content && m_shownItems && *m_shownItems == m_shelf->shelfItems() && m_shownLayout == layout &&
      (layout != Layout::grid || m_columns == gridColumns())) {
    // The selection can have changed although the files did not, so the marks are still brought up
    // to date.
    updateSelectionMarks();
    return;
  }
  m_shownItems = m_shelf->shelfItems();
  m_shownLayout = layout;
  int scroll = 0;
  // The placeholder for an empty shelf is no scroll area; the cast then gives null and the
  // position stays 0.
  if (auto* area = qobject_cast<QScrollArea*>(m_content)) scroll = area->verticalScrollBar()->value();
  // Emptied before the old tiles go, so that updateSelectionMarks() cannot reach a deleted one.
  m_tiles.clear();
  if (m_content) {
    m_contentHolder->removeWidget(m_content);
    m_content->hide();
    m_content->setParent(nullptr);
    // Deletion waits for the event loop, because a click on a tile's remove button can lead here
    // through the shelf's signal, and that tile must outlive its own handler. Hiding and detaching
    // already take it off the view.
    m_content->deleteLater();
    m_content = nullptr;
  }
  const QList<QUrl>& items = m_shelf->shelfItems();
  if (items.isEmpty()) {
    auto* empty = new QWidget(this);
    auto* layout = new QVBoxLayout(empty);
    layout->setSpacing(10);
    layout->addStretch(1);
    auto* symbol = new QLabel(empty);
    symbol->setPixmap(SymbolIcon::pixmap(QStringLiteral("square.and.arrow.down"), 36,
                                         palette().color(QPalette::PlaceholderText),
                                         devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignCenter);
    auto* text = new QLabel(tr("Drop files or text here"), empty);
    QFont font = text->font();
    font.setPixelSize(14);
    font.setWeight(QFont::Medium);
    text->setFont(font);
    text->setAlignment(Qt::AlignCenter);
    QPalette textPalette = text->palette();
    textPalette.setColor(QPalette::WindowText, palette().color(QPalette::PlaceholderText));
    text->setPalette(textPalette);
    layout->addWidget(symbol);
    layout->addWidget(text);
    layout->addStretch(1);
    m_content = empty;
    m_contentHolder->addWidget(m_content);
    return;
  }

  auto* area = new QScrollArea(this);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  // No horizontal bar is needed: the column count is chosen to fit the width, and rows shorten
  // their text.
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  area->setAccessibleName(tr("Shelf Files"));
  auto* inner = new QWidget(area);
  inner->setAccessibleName(tr("Shelf Files"));

  // The helper captures local variables by reference and is called only within this function. The
  // lambdas it connects run later, so they hold copies of `url` and `index`.
  auto makeTile = [&](DetachedShelfFileTile::Style style, int index, const QUrl& url) {
    auto* tile = new DetachedShelfFileTile(style, url, m_selected.contains(url), inner);
    // Asks for the files when a drag begins, so the selection of that moment counts, not the one
    // at building time.
    tile->setDragPayload([this, url] { return dragURLs(url); });
    connect(tile, &DetachedShelfFileTile::clicked, this, [this, url] { toggleSelection(url); });
    connect(tile, &DetachedShelfFileTile::doubleClicked, this,
            [this, url] { LinkOpener::desktop(this).open(url); });
    // Removes by position. The index cannot go stale, since a changed list gets new tiles.
    connect(tile, &DetachedShelfFileTile::removeRequested, this,
            [this, index] { m_shelf->removeShelfItem(index); });
    m_tiles.append(tile);
    return tile;
  };

  // The stack is one tile without selection marks or remove buttons, so it is made without
  // makeTile() and m_tiles stays empty.
  if (layout == Layout::stack) {
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);
    column->addStretch(1);
    auto* tile = new DetachedShelfStackTile(items, inner);
    column->addWidget(tile, 0, Qt::AlignHCenter);
    const int count = static_cast<int>(items.size());
    auto* caption =
        new QLabel(tr("Drag all %1").arg(CountText::count(count, tr("item"), tr("items"))), inner);
    QFont font = caption->font();
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    caption->setFont(font);
    caption->setAlignment(Qt::AlignCenter);
    column->addWidget(caption);
    column->addStretch(1);
    inner->setMinimumHeight(220);
  } else if (layout == Layout::grid) {
    auto* grid = new QGridLayout(inner);
    grid->setContentsMargins(16, 16, 16, 16);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(12);
    // Remembered so that resizeEvent() and the early return above can tell whether the grid still
    // fits.
    m_columns = gridColumns();
    for (int i = 0; i < items.size(); ++i) {
      auto* tile = makeTile(DetachedShelfFileTile::Style::grid, i, items[i]);
      // Keeps a few tiles in a wide window from growing without limit.
      tile->setMaximumWidth(160);
      // Fills row by row: with 3 columns, index 5 goes to row 1, column 2.
      grid->addWidget(tile, i / m_columns, i % m_columns);
    }
    // The row after the last one takes the spare height, so the tiles stay at the top: 7 files in
    // 3 columns fill rows 0 to 2, and (7 + 2) / 3 = 3 is stretched. The column after the last does
    // the same for the width.
    grid->setRowStretch(static_cast<int>((items.size() + m_columns - 1) / m_columns), 1);
    grid->setColumnStretch(m_columns, 1);
  } else {
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(6);
    for (int i = 0; i < items.size(); ++i)
      column->addWidget(makeTile(DetachedShelfFileTile::Style::list, i, items[i]));
    column->addStretch(1);
  }
  // Handed over after its layout is filled, as a scroll area shows a widget properly only if the
  // layout was there first. The area then owns it.
  area->setWidget(inner);
  m_content = area;
  m_contentHolder->addWidget(m_content);
  area->verticalScrollBar()->setValue(scroll);
}

// ---- Board bar -----------------------------------------------------------------------------

void DetachedShelfView::rebuildBoardBar() {
  // The field for a new board is shown or hidden, not built anew, so a half-typed name survives a
  // rebuild set off by the shelf.
  m_newBoardField->setVisible(m_isCreatingBoard);
  m_saveBoardButton->setVisible(m_isCreatingBoard);
  m_cancelBoardButton->setVisible(m_isCreatingBoard);
  // takeAt() hands over the layout item, which must be deleted apart from its widget. The stretch
  // at the end comes out here as well and has no widget.
  while (QLayoutItem* item = m_chipLayout->takeAt(0)) {
    if (QWidget* widget = item->widget()) {
      // Out of the view at once (a chip may be the sender of this very change).
      widget->hide();
      widget->setParent(nullptr);
      widget->deleteLater();
    }
    delete item;
  }
  // The old field went with its editor. The pointer is set again only if the board being renamed
  // is still on the shelf, so users of it test for null.
  m_renameField = nullptr;
  const QColor accent = accentOf(this);
  for (const FileShelfBoard& board : m_shelf->shelfBoards()) {
    // While no board is being renamed the optional is empty and equals no id, so all boards get
    // chips.
    if (m_editingBoardID == board.id) {
      auto* editor = new QWidget(m_chips);
      auto* row = new QHBoxLayout(editor);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(4);
      m_renameField = new QLineEdit(m_editingBoardName, editor);
      m_renameField->setPlaceholderText(tr("Board name"));
      m_renameField->setAccessibleName(tr("Board Name"));
      m_renameField->setFixedWidth(135);
      // Follows each keystroke, so that a rebuild during editing can fill the new field with what
      // was typed so far.
      connect(m_renameField, &QLineEdit::textEdited, this,
              [this](const QString& text) { m_editingBoardName = text; });
      connect(m_renameField, &QLineEdit::returnPressed, this, &DetachedShelfView::commitBoardRename);
      auto* save = makeShelfIconButton(QStringLiteral("checkmark"), 22, tr("Save Name"), editor);
      connect(save, &QToolButton::clicked, this, &DetachedShelfView::commitBoardRename);
      auto* cancel = makeShelfIconButton(QStringLiteral("xmark"), 22, tr("Cancel"), editor);
      connect(cancel, &QToolButton::clicked, this, &DetachedShelfView::cancelBoardEditing);
      row->addWidget(m_renameField);
      row->addWidget(save);
      row->addWidget(cancel);
      m_chipLayout->addWidget(editor);
      continue;
    }
    const bool active = m_shelf->activeShelfBoardID() == board.id;
    auto* chip = new QPushButton(board.name, m_chips);
    chip->setToolTip(tr("Open %1").arg(board.name));
    chip->setAccessibleName(board.name);
    chip->setAccessibleDescription(active ? tr("Active Board") : QString());
    chip->setCheckable(true);
    chip->setChecked(active);
    chip->setContextMenuPolicy(Qt::CustomContextMenu);
    QColor fill = accent;
    fill.setAlphaF(0.18);
    QColor outline = accent;
    outline.setAlphaF(0.7);
    QColor plainOutline = palette().color(QPalette::WindowText);
    plainOutline.setAlphaF(0.1);
    // QColor::name() leaves out the transparency, so the translucent colours are written for the
    // style sheet by this helper.
    const auto rgba = [](const QColor& c) {
      return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
    };
    chip->setStyleSheet(QStringLiteral("QPushButton { border-radius: 11px; padding: 4px 10px; "
                                       "font-size: 12px; font-weight: %1; background: %2; "
                                       "border: 1px solid %3; }")
                            .arg(active ? 600 : 400)
                            .arg(active ? rgba(fill) : palette().color(QPalette::Button).name(),
                                 active ? rgba(outline) : rgba(plainOutline)));
    // Copied, as the lambdas run long after this loop, when the shelf's list of boards may have
    // changed.
    const QUuid id = board.id;
    connect(chip, &QPushButton::clicked, this, [this, id, chip] {
      // The click has flipped the chip's check already. This puts it back to what the shelf says,
      // so a click on the active board leaves it checked, and the switch itself shows when the
      // shelf's signal rebuilds the bar.
      chip->setChecked(m_shelf->activeShelfBoardID() == id);
      openBoard(id);
    });
    connect(chip, &QPushButton::customContextMenuRequested, this,
            [this, id, chip](const QPoint& pos) { showBoardMenu(id, chip->mapToGlobal(pos)); });
    m_chipLayout->addWidget(chip);
  }
  // Takes the spare width, so the chips line up at the left.
  m_chipLayout->addStretch(1);
}

void DetachedShelfView::showBoardMenu(const QUuid& id, const QPoint& globalPos) {
  auto* menu = new QMenu(this);
  // popup() returns at once, so the menu lives on the heap and deletes itself when closed. Its
  // actions hold the board's id, not the chip, which a rebuild may replace meanwhile.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->addAction(tr("Rename"), this, [this, id] { beginRenamingBoard(id); });
  QAction* remove = menu->addAction(tr("Delete"), this, [this, id] { deleteBoard(id); });
  // The last board cannot be deleted. deleteBoard() tests again, as the count can change while the
  // menu is open.
  remove->setEnabled(m_shelf->shelfBoards().size() >= 2);
  menu->popup(globalPos);
}

void DetachedShelfView::setCreatingBoard(bool creating) {
  m_isCreatingBoard = creating;
  // Cleared both ways: a new draft starts blank and a cancelled one is dropped.
  m_newBoardField->clear();
  rebuildBoardBar();
  // Comes after the rebuild, which makes the field visible; a hidden field could not take the
  // focus yet.
  if (creating) m_newBoardField->setFocus();
}

void DetachedShelfView::createBoardFromDraft() {
  const QString name = m_newBoardField->text();
  m_shelf->createShelfBoard(name);
  m_selected.clear();
  m_newBoardField->clear();
  m_isCreatingBoard = false;
  // The shelf's signals may have rebuilt the bar while the flag was still set, so it is rebuilt
  // now to hide the name field.
  rebuildBoardBar();
  updateSelectionMarks();
}

void DetachedShelfView::openBoard(const QUuid& id) {
  // Cleared before the switch. Otherwise a file that is on both boards would pass the intersection
  // in shelfItemsDidChange() and stay selected on the new board.
  m_selected.clear();
  updateSelectionMarks();
  m_shelf->selectShelfBoard(id);
}

void DetachedShelfView::beginRenamingBoard(const QUuid& id) {
  // Creating and renaming exclude each other, so an open draft is dropped.
  m_isCreatingBoard = false;
  m_newBoardField->clear();
  m_editingBoardID = id;
  m_editingBoardName.clear();
  // With an unknown id the name stays empty and the rebuild makes no editor, which is why
  // m_renameField is tested before it gets the focus.
  for (const FileShelfBoard& board : m_shelf->shelfBoards())
    if (board.id == id) m_editingBoardName = board.name;
  rebuildBoardBar();
  if (m_renameField) m_renameField->setFocus();
}

void DetachedShelfView::commitBoardRename() {
  if (!m_editingBoardID) return;
  if (m_renameField) m_editingBoardName = m_renameField->text();
  // Copied, because cancelBoardEditing() clears both members. Editing ends before the shelf is
  // called, so a rebuild set off by the rename shows a chip with the new name, not the editor
  // again.
  const QUuid id = *m_editingBoardID;
  const QString name = m_editingBoardName;
  cancelBoardEditing();
  m_shelf->renameShelfBoard(id, name);
}

void DetachedShelfView::cancelBoardEditing() {
  m_isCreatingBoard = false;
  m_newBoardField->clear();
  m_editingBoardID.reset();
  m_editingBoardName.clear();
  rebuildBoardBar();
}

void DetachedShelfView::deleteBoard(const QUuid& id) {
  if (m_shelf->shelfBoards().size() < 2) return;
  m_selected.clear();
  // Only an edit of the deleted board ends; one of another board stays open.
  if (m_editingBoardID == id) cancelBoardEditing();
  m_shelf->deleteShelfBoard(id);
  updateSelectionMarks();
}

// ---- Drops ---------------------------------------------------------------------------------

void DetachedShelfView::dragEnterEvent(QDragEnterEvent* event) {
  // Files dragged out of this very window come back as a no-op.
  event->setDropAction(Qt::CopyAction);
  // Any drag is accepted here, whatever it carries. The data is first looked at on the drop, by
  // the shelf.
  event->accept();
  setDropTargeted(true);
}

void DetachedShelfView::dragMoveEvent(QDragMoveEvent* event) {
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void DetachedShelfView::dragLeaveEvent(QDragLeaveEvent*) {
  setDropTargeted(false);
}

void DetachedShelfView::dropEvent(QDropEvent* event) {
  // Qt sends no leave event after a drop, so the frame has to be taken away here.
  setDropTargeted(false);
  m_shelf->noteInteraction();
  if (const QMimeData* data = event->mimeData()) m_shelf->handleShelfDrop(*data);
  // Reports a copy to the source, so one that also offers a move does not remove its originals.
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void DetachedShelfView::setDropTargeted(bool targeted) {
  m_isDropTargeted = targeted;
  // The overlay is in no layout and does not follow resizes, so it gets the view's size each time.
  m_dropOverlay->setGeometry(rect());
  m_dropOverlay->setVisible(targeted);
  // Content built after the overlay lies above it, so it has to be raised whenever it is shown.
  if (targeted) m_dropOverlay->raise();
}
