// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Snippets/SnippetsTabPage.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Base/Clock.h"
#include "Base/LocalizedStrings.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Items/AppNotifications.h"
#include "Snippets/SnippetRecords.h"
#include "Ui/Kit/FolderIcon.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Snippets/SnippetSheets.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Snippets/SnippetDrag.h"
#include "Ui/Snippets/SnippetList.h"

namespace SR = SnippetRecords;

namespace {

// Builds the snippets tab: a header with create buttons, then either an empty state or the folder
// chips, a dismissible drag tip and the snippet list. rebuild() is the centre: changes of the
// library, the theme or the chosen folder lead to it, and it brings the chips, the list model, the
// highlight and the tip in line with m_selectedFolderId and the library. Clicks, menus, drops and
// keyboard steps end in calls to the library or to the callbacks in m_actions, and the page does
// not edit the library's records itself. Drags travel as a text payload that the chips and rows
// hand back to the page, which decides whether to take it.
const ThemeColors& colorsOf(ThemeManager* theme) {
  static const ThemeColors fallback = ThemeColors::defaultPalette(ColorScheme::light);
  return theme ? theme->colors() : fallback;
}

// Plain text format keeps a character such as < literal instead of letting the label detect
// markup.
QLabel* textLabel(const QString& text, int pixelSize, QFont::Weight weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  return label;
}

// The tip doubles as the accessible name, since the button shows an icon and no text.
QToolButton* symbolButton(const QString& symbol, const QString& tip, const QColor& color,
                          QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setIcon(QIcon(SymbolIcon::pixmap(symbol, 16, color, parent->devicePixelRatioF())));
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

}  // namespace

// A colour string that QColor cannot parse, an empty one included, gives the blue #007AFF, which
// is also the colour a new folder starts with.
QColor snippetFolderColour(const SnippetFolder& folder) {
  const QColor color(folder.color);
  return color.isValid() ? color : QColor(0, 122, 255);
}

// Blocks until the box closes. Closing it with Escape or the window's close button counts as
// Cancel, so the result is true only after a click on the delete button.
bool confirmSnippetFolderDeletion(const SnippetFolder& folder, QWidget* parent) {
  QMessageBox box(QMessageBox::Warning,
                  LocalizedStrings::localized(QStringLiteral("snippets.folder.delete.title")),
                  LocalizedStrings::localized(QStringLiteral("snippets.folder.delete.message"))
                      .arg(folder.name),
                  QMessageBox::NoButton, parent);
  // Names come from the user, from sync and from imports: never markup.
  box.setTextFormat(Qt::PlainText);
  box.setObjectName(QStringLiteral("snippetFolderDeleteConfirmation"));
  box.addButton(LocalizedStrings::localized(QStringLiteral("action.cancel")), QMessageBox::RejectRole);
  QPushButton* remove = box.addButton(LocalizedStrings::localized(QStringLiteral("action.delete")),
                                      QMessageBox::DestructiveRole);
  box.exec();
  return box.clickedButton() == static_cast<QAbstractButton*>(remove);
}

// ---- a folder chip ----

namespace {
constexpr int kChipIcon = 12;
QFont chipFont(const QFont& base, int size, QFont::Weight weight) {
  QFont font = base;
  font.setPixelSize(size);
  font.setWeight(weight);
  return font;
}
}  // namespace

// A new name or count changes the width sizeHint() reports, so the layout is told as well as the
// painter. Until a look is set, the chip measures and paints as an ordinary tool button.
void SnippetFolderChip::setLook(const Look& look) {
  m_look = look;
  updateGeometry();
  update();
}

QSize SnippetFolderChip::sizeHint() const {
  if (!m_look) return QToolButton::sizeHint();
  const QFontMetrics name(chipFont(font(), 11, QFont::Medium));
  // These widths have to match the positions in paintEvent(). A name 40 wide gives 8 + 12 + 4 + 40
  // + 8 = 72; a count whose digits are 6 wide adds 4 + 6 + 8 = 18 for its badge, making 90.
  int width = 8 + kChipIcon + 4 + name.horizontalAdvance(m_look->name) + 8;
  if (m_look->count > 0)
    width += 4 + QFontMetrics(chipFont(font(), 9, QFont::Normal))
                     .horizontalAdvance(QString::number(m_look->count)) + 8;
  return {width, 24};
}

void SnippetFolderChip::paintEvent(QPaintEvent* event) {
  if (!m_look) {
    QToolButton::paintEvent(event);
    return;
  }
  const Look& look = *m_look;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset centres the outline, one pixel wide, on whole pixels and keeps it inside
  // the widget; on the bare rectangle its outer half would be cut off.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  QColor outline = look.colour;
  outline.setAlphaF(0.5);
  // A selected chip is filled with the folder's colour and has no outline; the others have only a
  // half-transparent outline, so their text keeps the normal text colour.
  p.setPen(look.selected ? QPen(Qt::NoPen) : QPen(outline, 1));
  p.setBrush(look.selected ? QBrush(look.colour) : QBrush(Qt::NoBrush));
  p.drawRoundedRect(box, 6, 6);
  qreal x = 8;
  const QRectF iconBox(x, 0, kChipIcon, height());
  // An emoji is text and keeps its own colours, so it goes through drawText(); a symbol is a
  // pixmap that has to be made in the wanted tint.
  if (SnippetRecords::isEmojiIcon(look.icon)) {
    p.setFont(chipFont(font(), 12, QFont::Normal));
    p.setPen(look.selected ? QColor(Qt::white) : look.text);
    p.drawText(iconBox, Qt::AlignCenter, look.icon);
  } else {
    const QColor tint = look.selected ? QColor(Qt::white) : look.colour;
    QPixmap glyph = SymbolIcon::pixmap(look.icon, 10, tint, devicePixelRatioF());
    // A symbol the program does not know (an imported library's) draws as a folder.
    if (glyph.isNull()) glyph = SymbolIcon::pixmap(QStringLiteral("folder"), 10, tint, devicePixelRatioF());
    // The pixmap's size is in device pixels while the painter works in logical ones: 20 pixels at
    // a ratio of 2 are 10 here. Centring with the raw size would shift the glyph up and left on a
    // scaled screen.
    const QSizeF s = QSizeF(glyph.size()) / glyph.devicePixelRatio();
    p.drawPixmap(QPointF(iconBox.center().x() - s.width() / 2, iconBox.center().y() - s.height() / 2), glyph);
  }
  x += kChipIcon + 4;
  const QFont nameFont = chipFont(font(), 11, QFont::Medium);
  p.setFont(nameFont);
  p.setPen(look.selected ? QColor(Qt::white) : look.text);
  const int nameWidth = QFontMetrics(nameFont).horizontalAdvance(look.name);
  // The extra unit of width leaves room for rounding, so the last letter is not clipped.
  p.drawText(QRectF(x, 0, nameWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, look.name);
  x += nameWidth + 4;
  if (look.count > 0) {
    const QFont countFont = chipFont(font(), 9, QFont::Normal);
    const QString count = QString::number(look.count);
    const qreal w = QFontMetrics(countFont).horizontalAdvance(count) + 8;
    // The badge is 14 high with a corner radius of 7, which gives round ends; in a chip 24 high it
    // starts at y = 5. A count of zero draws no badge, as sizeHint() reserves no room for one.
    const QRectF badge(x, (height() - 14) / 2.0, w, 14);
    QColor fill = look.selected ? QColor(Qt::white) : QColor(142, 142, 147);
    fill.setAlphaF(0.2);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(badge, 7, 7);
    QColor fg = look.selected ? QColor(255, 255, 255, 204) : look.secondaryText;
    p.setFont(countFont);
    p.setPen(fg);
    p.drawText(badge, Qt::AlignCenter, count);
  }
}

// Being checkable lets the chosen folder show through the style sheet's checked state.
SnippetFolderChip::SnippetFolderChip(QWidget* parent) : QToolButton(parent) {
  setAcceptDrops(true);
  setCheckable(true);
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

// Any snippet or folder payload is welcomed while it hovers. Whether this chip can really take it
// is decided at the drop, by onDrop.
void SnippetFolderChip::dragEnterEvent(QDragEnterEvent* event) {
  if (SnippetDrag::payloadOf(event)) event->acceptProposedAction();
  else event->ignore();
}

void SnippetFolderChip::dragMoveEvent(QDragMoveEvent* event) {
  if (SnippetDrag::payloadOf(event)) event->acceptProposedAction();
  else event->ignore();
}

void SnippetFolderChip::dropEvent(QDropEvent* event) {
  const std::optional<SnippetDrag::Payload> payload = SnippetDrag::payloadOf(event);
  // The payload is turned back into text because onDrop takes it in that form and parses it
  // itself. A refusal, or a chip without a handler, ignores the event, so the drag's source does
  // not see a completed move.
  if (payload && onDrop && onDrop(SnippetDrag::text(payload->kind, payload->id)))
    event->acceptProposedAction();
  else
    event->ignore();
}

void SnippetFolderChip::mousePressEvent(QMouseEvent* event) {
  // Remembered as the point from which mouseMoveEvent() measures whether the pointer has gone far
  // enough for a drag.
  m_pressAt = event->position().toPoint();
  QToolButton::mousePressEvent(event);
  // A right press opens this chip's menu (when it has one), not the window's behind it.
  if (event->button() == Qt::RightButton && contextMenuPolicy() == Qt::CustomContextMenu)
    event->accept();
}

void SnippetFolderChip::mouseMoveEvent(QMouseEvent* event) {
  // The chip for all snippets has no folderId and so cannot be dragged. The distance is the sum of
  // both axes: with a start distance of 10, a move of 6 across and 4 down begins the drag.
  if (m_pressAt && folderId && (event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - *m_pressAt).manhattanLength() >=
          QApplication::startDragDistance()) {
    // Forgetting the press point keeps one press from starting a second drag. The button is raised
    // by hand because the drag takes the mouse release, and without that the chip would stay drawn
    // as pressed.
    m_pressAt.reset();
    setDown(false);
    auto* drag = new QDrag(this);
    drag->setMimeData(SnippetDrag::makeMimeData(SnippetDrag::Kind::folder, *folderId));
    drag->exec(Qt::MoveAction);
    return;
  }
  QToolButton::mouseMoveEvent(event);
}

// ---- the page ----

SnippetsTabPage::SnippetsTabPage(SnippetLibrary* library, ThemeManager* themeManager,
                                 Actions actions, QWidget* parent)
    : QWidget(parent),
      m_library(library),
      m_themeManager(themeManager),
      m_actions(std::move(actions)) {
  setObjectName(QStringLiteral("snippetsTab"));
  setAccessibleName(LocalizedStrings::localized(QStringLiteral("nav.tab.snippets")));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setContentsMargins(12, 6, 12, 6);
  header->setSpacing(10);
  m_title = textLabel(LocalizedStrings::localized(QStringLiteral("nav.tab.snippets")), 13,
                      QFont::DemiBold, this);
  header->addWidget(m_title);
  header->addStretch(1);
  const QColor text = colorsOf(themeManager).text;
  m_create = symbolButton(QStringLiteral("plus.circle"), LocalizedStrings::localized(QStringLiteral("snippets.help.create")), text, this);
  m_createFolder = symbolButton(QStringLiteral("folder.badge.plus"),
                                LocalizedStrings::localized(QStringLiteral("snippets.help.createtabfolder")), text, this);
  // A callback in m_actions may be unset, and calling an empty std::function throws, so each one
  // is tested before its call.
  connect(m_create, &QToolButton::clicked, this, [this] {
    if (m_actions.createSnippet) m_actions.createSnippet();
  });
  connect(m_createFolder, &QToolButton::clicked, this, [this] {
    if (m_actions.createFolder) m_actions.createFolder();
  });
  header->addWidget(m_create);
  header->addWidget(m_createFolder);
  page->addLayout(header);
  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  page->addWidget(divider);

  // The stack holds two pages, the empty state and the content; rebuild() picks the one shown.
  m_body = new QStackedWidget(this);
  page->addWidget(m_body, 1);

  // The empty state.
  m_empty = new QWidget(m_body);
  m_empty->setObjectName(QStringLiteral("snippetsEmptyState"));
  auto* empty = new QVBoxLayout(m_empty);
  empty->setContentsMargins(18, 16, 18, 16);
  empty->setSpacing(10);
  auto* emptyIcon = new QLabel(m_empty);
  emptyIcon->setAlignment(Qt::AlignCenter);
  emptyIcon->setPixmap(SymbolIcon::pixmap(QStringLiteral("doc.text"), 22,
                                          colorsOf(themeManager).secondaryText, devicePixelRatioF()));
  empty->addWidget(emptyIcon);
  QLabel* emptyTitle = textLabel(LocalizedStrings::localized(QStringLiteral("snippets.tab.empty.title")), 14, QFont::DemiBold, m_empty);
  emptyTitle->setAlignment(Qt::AlignCenter);
  empty->addWidget(emptyTitle);
  QLabel* emptyText = textLabel(
      LocalizedStrings::localized(QStringLiteral("snippets.tab.empty.description")), 12,
      QFont::Normal, m_empty);
  emptyText->setAlignment(Qt::AlignCenter);
  emptyText->setWordWrap(true);
  empty->addWidget(emptyText);
  auto* emptyCreate = new QToolButton(m_empty);
  emptyCreate->setObjectName(QStringLiteral("emptyCreateSnippet"));
  emptyCreate->setText(LocalizedStrings::localized(QStringLiteral("snippets.button.create")));
  emptyCreate->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("plus.circle.fill"), 14,
                                                colorsOf(themeManager).accent, devicePixelRatioF())));
  emptyCreate->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  connect(emptyCreate, &QToolButton::clicked, this, [this] {
    if (m_actions.createSnippet) m_actions.createSnippet();
  });
  empty->addWidget(emptyCreate, 0, Qt::AlignHCenter);
  empty->addStretch(1);
  m_body->addWidget(m_empty);

  // Chips, tip and rows.
  m_content = new QWidget(m_body);
  auto* content = new QVBoxLayout(m_content);
  content->setContentsMargins(0, 0, 0, 0);
  content->setSpacing(0);
  m_chipsRow = new QWidget(m_content);
  m_chipsRow->setObjectName(QStringLiteral("snippetFolderChips"));
  auto* chipsRow = new QHBoxLayout(m_chipsRow);
  chipsRow->setContentsMargins(0, 4, 0, 4);
  chipsRow->setSpacing(0);
  m_chipsLeft = symbolButton(QStringLiteral("chevron.left"), LocalizedStrings::localized(QStringLiteral("snippets.chips.left")),
                             colorsOf(themeManager).secondaryText, m_chipsRow);
  m_chipsRight = symbolButton(QStringLiteral("chevron.right"),
                              LocalizedStrings::localized(QStringLiteral("snippets.chips.right")),
                              colorsOf(themeManager).secondaryText, m_chipsRow);
  m_chipsScroll = new QScrollArea(m_chipsRow);
  m_chipsScroll->setFrameShape(QFrame::NoFrame);
  // Both scroll bars are hidden, but the horizontal one still holds the position, which the arrow
  // buttons change through it.
  m_chipsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_chipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_chipsScroll->setWidgetResizable(true);
  auto* chipsHolder = new QWidget(m_chipsScroll);
  m_chips = new QHBoxLayout(chipsHolder);
  m_chips->setContentsMargins(8, 0, 8, 0);
  m_chips->setSpacing(6);
  m_chipsScroll->setWidget(chipsHolder);
  m_chipsScroll->setFixedHeight(32);
  chipsRow->addWidget(m_chipsLeft);
  chipsRow->addWidget(m_chipsScroll, 1);
  chipsRow->addWidget(m_chipsRight);
  // One click moves the chips by half the visible width, 150 for a viewport of 300, so some of the
  // chips seen before stay in view. The scroll bar limits the value to its range, so clicks at
  // either end need no check.
  const auto scrollChips = [this](int direction) {
    QScrollBar* bar = m_chipsScroll->horizontalScrollBar();
    bar->setValue(bar->value() + direction * m_chipsScroll->viewport()->width() / 2);
  };
  connect(m_chipsLeft, &QToolButton::clicked, this, [scrollChips] { scrollChips(-1); });
  connect(m_chipsRight, &QToolButton::clicked, this, [scrollChips] { scrollChips(+1); });
  content->addWidget(m_chipsRow);

  m_tipHolder = new QWidget(m_content);
  m_tipLayout = new QVBoxLayout(m_tipHolder);
  m_tipLayout->setContentsMargins(8, 8, 8, 0);
  m_tipHolder->hide();
  content->addWidget(m_tipHolder);
  m_model = new SnippetListModel(library, SnippetListModel::Matching::tab, this);
  m_list = new SnippetListView(m_model, SnippetListView::Style::tab, themeManager, m_content);
  // A row hands over the snippet as the list holds it. Looking it up by id makes the action work
  // on the library's present record, and a snippet deleted meanwhile is passed over.
  m_list->onUse = [this](const Snippet& s) {
    if (m_library)
      if (const std::optional<Snippet> current = m_library->snippetWithId(s.id)) handleSnippetUse(*current);
  };
  m_list->onMenu = [this](const Snippet& s, const QPoint& at) {
    if (m_library)
      if (const std::optional<Snippet> current = m_library->snippetWithId(s.id)) openRowMenu(*current, at);
  };
  m_list->onDrop = [this](const QString& payload, const QUuid& id) { return dropOnRow(payload, id); };
  auto* listHolder = new QHBoxLayout;
  listHolder->setContentsMargins(4, 4, 4, 4);
  listHolder->addWidget(m_list);
  content->addLayout(listHolder, 1);
  m_body->addWidget(m_content);

  // Connected only after the widgets exist, since rebuild() uses them all. With the page as
  // context, the connections end when it is destroyed.
  if (m_library) connect(m_library, &SnippetLibrary::changed, this, [this] { rebuild(); });
  if (m_themeManager) connect(m_themeManager, &ThemeManager::themeChanged, this, [this] { rebuild(); });
  rebuild();
}

// The chips and the tip do not depend on the search, so only the rows and the highlight need to
// follow and no full rebuild is made.
void SnippetsTabPage::setSearchText(const QString& text) {
  if (m_model->searchText() == text) return;
  m_model->setSearchText(text);
  keepHighlight();
}

// An id the library does not know is accepted here, but rebuild() clears it at once, so the page
// falls back to all snippets.
void SnippetsTabPage::setSelectedSnippetFolderId(const std::optional<QUuid>& id) {
  if (m_selectedFolderId == id) return;
  m_selectedFolderId = id;
  rebuild();
}

// These are the same rows, in the same order, that moveHighlight() steps through.
QList<Snippet> SnippetsTabPage::filteredSnippets() const { return m_model->snippets(); }

void SnippetsTabPage::rebuild() {
  // This asks about the whole library, not the filtered rows: a folder or a search without matches
  // keeps the content page, so the chips stay within reach. Without a library the empty state is
  // shown.
  const bool hasSnippets = m_library && !m_library->snippets().isEmpty();
  m_body->setCurrentWidget(hasSnippets ? m_content : m_empty);
  // A chosen folder that is gone: all snippets again.
  if (m_selectedFolderId && m_library && !m_library->folderWithId(*m_selectedFolderId))
    m_selectedFolderId.reset();
  // The order matters: a vanished folder has to be cleared before the chips and the model read the
  // selection, and the highlight can be checked only once the model holds its new rows.
  rebuildChips();
  m_model->setFolderId(m_selectedFolderId);
  m_model->refresh();
  keepHighlight();
  rebuildTip();
}

void SnippetsTabPage::keepHighlight() {
  // A negative row means the highlighted snippet is no longer shown, being deleted or filtered
  // out. Dropping it keeps useHighlighted() from using a snippet the user cannot see.
  if (m_highlightedId && m_model->rowOf(*m_highlightedId) < 0) m_highlightedId.reset();
  m_list->setHighlightedId(m_highlightedId);
}

void SnippetsTabPage::rebuildChips() {
  QList<SnippetFolder> folders = m_library ? m_library->folders() : QList<SnippetFolder>{};
  SnippetLibrary::sortFoldersBySortOrder(folders);
  // A use or an edit of a snippet leaves the chips as they are.
  const AppTheme theme = m_themeManager ? m_themeManager->currentTheme() : AppTheme::system;
  // The last test matters on the first run: with no folders and no selection the remembered values
  // can already equal the current ones, and without it the chip for all snippets would never be
  // made.
  if (m_chipsFolders == folders && m_chipsSelection == m_selectedFolderId && m_chipsTheme == theme &&
      !m_chipButtons.isEmpty())
    return;
  m_chipsFolders = folders;
  m_chipsSelection = m_selectedFolderId;
  m_chipsTheme = theme;
  // The chips go with deleteLater() because a chip's own click can lead here, and deleting it at
  // once would destroy the sender while its signal is still running. Deleting the layout items
  // below frees only the items, not the chips.
  for (QToolButton* chip : m_chipButtons) chip->deleteLater();
  m_chipButtons.clear();
  while (QLayoutItem* item = m_chips->takeAt(0)) delete item;
  // Without folders the whole row is hidden, though the chip for all snippets is still built. The
  // arrows appear by the number of folders, not by the measured width: three folders show none,
  // four show both.
  m_chipsRow->setVisible(!folders.isEmpty());
  m_chipsLeft->setVisible(folders.size() >= 4);
  m_chipsRight->setVisible(folders.size() >= 4);
  const ThemeColors& colors = colorsOf(m_themeManager);
  // Called without a folder, this makes the chip for all snippets, with its own icon, grey tint
  // and no id.
  const auto addChip = [&](const std::optional<SnippetFolder>& folder) {
    auto* chip = new SnippetFolderChip(m_chips->parentWidget());
    const QString name = folder ? folder->name : LocalizedStrings::localized(QStringLiteral("snippets.folder.all"));
    const QString icon = folder ? folder->icon : QStringLiteral("tray.2");
    const QColor tint = folder ? snippetFolderColour(*folder) : QColor(142, 142, 147);
    chip->setObjectName(folder ? QStringLiteral("folderChip") : QStringLiteral("allChip"));
    chip->setText(name);
    chip->setAccessibleName(name);
    // An emoji has no pixmap, so it becomes part of the text; the accessible name set above stays
    // the bare name.
    if (folder && SR::isEmojiIcon(icon))
      chip->setText(icon + QLatin1Char(' ') + name);
    else
      chip->setIcon(QIcon(SymbolIcon::pixmap(folder ? FolderIcon::shownSymbol(icon) : icon, 10, tint,
                                             devicePixelRatioF())));
    const std::optional<QUuid> id = folder ? std::optional<QUuid>(folder->id) : std::nullopt;
    chip->folderId = id;
    // Two empty optionals compare equal, so the chip for all snippets is the checked one when no
    // folder is chosen.
    chip->setChecked(m_selectedFolderId == id);
    // The style sheet reads colours as alpha, red, green, blue, which is what HexArgb writes: the
    // folder blue at 0.35 becomes #59007aff.
    QColor selected = tint;
    selected.setAlphaF(0.35);
    QColor idle = QColor(142, 142, 147);
    idle.setAlphaF(0.2);
    chip->setStyleSheet(QStringLiteral("QToolButton { border-radius: 11px; padding: 4px 8px; "
                                       "color: %1; background: %2; }"
                                       "QToolButton:checked { background: %3; }")
                            .arg(colors.text.name(QColor::HexArgb), idle.name(QColor::HexArgb),
                                 selected.name(QColor::HexArgb)));
    connect(chip, &QToolButton::clicked, this, [this, id] {
      m_selectedFolderId = id;
      rebuild();
    });
    chip->onDrop = [this, id](const QString& payload) { return dropOnChip(payload, id); };
    if (folder) {
      chip->setContextMenuPolicy(Qt::CustomContextMenu);
      // The handler runs long after this loop, so it keeps its own copy of the folder; a changed
      // folder list makes new chips with new copies.
      const SnippetFolder f = *folder;
      connect(chip, &QWidget::customContextMenuRequested, this, [this, chip, f](const QPoint& at) {
        QMenu menu(chip);
        QAction* remove = menu.addAction(
            QIcon(SymbolIcon::pixmap(QStringLiteral("trash"), 14, QColor(255, 59, 48))),
            LocalizedStrings::localized(QStringLiteral("snippets.context.deletefolder")));
        // A menu dismissed without a choice returns null, which never equals the action, so
        // nothing is deleted.
        if (menu.exec(chip->mapToGlobal(at)) == remove) requestFolderDeletion(f);
      });
    }
    m_chips->addWidget(chip);
    m_chipButtons << chip;
  };
  // The chip for all snippets comes first, then the folders in their sort order; the stretch at
  // the end keeps them to the left.
  addChip(std::nullopt);
  for (const SnippetFolder& folder : folders) addChip(folder);
  m_chips->addStretch(1);
}

void SnippetsTabPage::rebuildTip() {
  // The tip is about dragging, so it waits until a folder exists and disappears for good once
  // dismissed.
  const bool tipShown = m_library && !m_library->folders().isEmpty() &&
                        !Settings::snippetDragDropHintDismissed.get();
  const AppTheme theme = m_themeManager ? m_themeManager->currentTheme() : AppTheme::system;
  // Nothing is done while the tip is already in the right state. The theme counts too, because its
  // colour is painted into the dismiss icon and a new theme needs a new tip.
  if (tipShown == bool(m_tip) && m_tipTheme == theme) return;
  m_tipTheme = theme;
  if (m_tip) {
    // The dismiss button belongs to the tip and its click leads here, so the tip has to outlive
    // the running signal.
    m_tip->deleteLater();
    m_tip = nullptr;
  }
  const ThemeColors& colors = colorsOf(m_themeManager);
  if (tipShown) {
    m_tip = new QWidget(m_tipHolder);
    m_tip->setObjectName(QStringLiteral("snippetDragTip"));
    auto* tip = new QHBoxLayout(m_tip);
    tip->setContentsMargins(12, 8, 12, 8);
    tip->setSpacing(8);
    auto* bulb = new QLabel(m_tip);
    bulb->setPixmap(SymbolIcon::pixmap(QStringLiteral("lightbulb.fill"), 16, QColor(0, 122, 255),
                                       devicePixelRatioF()));
    tip->addWidget(bulb, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* line = new QHBoxLayout;
    line->addWidget(textLabel(LocalizedStrings::localized(QStringLiteral("snippets.tip.dragdrop.title")), 14, QFont::Medium, m_tip));
    line->addStretch(1);
    QToolButton* dismiss = symbolButton(QStringLiteral("xmark.circle.fill"),
                                        LocalizedStrings::localized(QStringLiteral("snippets.tip.dismiss")), colors.secondaryText,
                                        m_tip);
    connect(dismiss, &QToolButton::clicked, this, [this] {
      // The setting is stored first; rebuildTip() reads it back and removes the tip.
      Settings::snippetDragDropHintDismissed.set(true);
      rebuildTip();
    });
    line->addWidget(dismiss);
    texts->addLayout(line);
    QLabel* body = textLabel(
        LocalizedStrings::localized(QStringLiteral("snippets.tip.dragdrop.message")), 12,
        QFont::Normal, m_tip);
    body->setWordWrap(true);
    texts->addWidget(body);
    tip->addLayout(texts, 1);
    m_tipLayout->addWidget(m_tip);
  }
  // The holder is hidden along with the tip, as its margins would otherwise leave a gap above the
  // list.
  m_tipHolder->setVisible(bool(m_tip));
}

QToolButton* SnippetsTabPage::chip(const std::optional<QUuid>& folderId) const {
  for (QToolButton* chip : m_chipButtons)
    if (static_cast<SnippetFolderChip*>(chip)->folderId == folderId) return chip;
  return nullptr;
}

// The mark is kept here and handed to the list, and the timer clears both. The guarded pointer
// lets the callback return early if the page has gone by then.
void SnippetsTabPage::showFeedback(const QUuid& id) {
  m_recentlyCopiedId = id;
  m_list->setRecentlyCopiedId(id);
  QPointer<SnippetsTabPage> self(this);
  // The clearing does not look at which row it clears: a second use within the moment ends
  // the first one's early.
  Clock::shared().callAfter(kFeedbackMs, this, [self] {
    if (!self) return;
    self->m_recentlyCopiedId.reset();
    self->m_list->setRecentlyCopiedId(std::nullopt);
  });
}

bool SnippetsTabPage::handleSnippetUse(const Snippet& snippet) {
  // Only the id is used, so the library works from its own record. When there is no library or it
  // refuses, no mark, sound or signal follows.
  if (!m_library || !m_library->useSnippet(snippet.id)) return false;
  // Feedback only for a use that put the snippet on the clipboard.
  showFeedback(snippet.id);
  if (m_actions.playCopySound) m_actions.playCopySound();
  NotificationCenter::defaultCenter().post(AppNotifications::triggerStatusBarIconAnimation());
  emit snippetUsed(snippet.id);
  return true;
}

// Differs from handleSnippetUse() only in the library call; the feedback is the same and
// snippetUsed is emitted here too.
bool SnippetsTabPage::handleSnippetCopy(const Snippet& snippet) {
  if (!m_library || !m_library->copySnippetToPasteboard(snippet.id)) return false;
  showFeedback(snippet.id);
  if (m_actions.playCopySound) m_actions.playCopySound();
  NotificationCenter::defaultCenter().post(AppNotifications::triggerStatusBarIconAnimation());
  emit snippetUsed(snippet.id);
  return true;
}

void SnippetsTabPage::toggleSnippetPrivacy(const Snippet& snippet) {
  if (!m_library) return;
  // The flag is flipped on a copy, so a change the library refuses leaves the caller's snippet
  // untouched.
  Snippet changed = snippet;
  changed.isPrivate = !snippet.isPrivate;
  updateSnippetOrSay(*m_library, changed, this);
}

void SnippetsTabPage::openRowMenu(const Snippet& snippet, const QPoint& globalPos) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("snippetRowMenu"));
  QAction* use = menu.addAction(LocalizedStrings::localized(QStringLiteral("snippets.menu.use")));
  // A disabled snippet cannot be used from the menu, but it can still be copied, edited, made
  // private or deleted.
  use->setEnabled(snippet.isEnabled);
  menu.addSeparator();
  QAction* copy = menu.addAction(LocalizedStrings::localized(QStringLiteral("snippets.menu.copy")));
  QAction* edit = menu.addAction(LocalizedStrings::localized(QStringLiteral("snippets.menu.edit")));
  QAction* privacy =
      menu.addAction(snippet.isPrivate ? LocalizedStrings::localized(QStringLiteral("snippets.menu.public")) : LocalizedStrings::localized(QStringLiteral("snippets.menu.private")));
  menu.addSeparator();
  QAction* remove = menu.addAction(LocalizedStrings::localized(QStringLiteral("snippets.menu.delete")));
  QAction* chosen = menu.exec(globalPos);
  // exec() returns null when the menu is dismissed. The library is tested after the menu closes
  // because the menu runs its own event loop and the branches below need the library.
  if (!chosen || !m_library) return;
  if (chosen == use) handleSnippetUse(snippet);
  else if (chosen == copy) handleSnippetCopy(snippet);
  else if (chosen == edit && m_actions.editSnippet) m_actions.editSnippet(snippet);
  else if (chosen == privacy) toggleSnippetPrivacy(snippet);
  else if (chosen == remove) m_library->deleteSnippet(snippet.id);
}

void SnippetsTabPage::requestFolderDeletion(const SnippetFolder& folder) {
  if (!m_library) return;
  bool confirmed = false;
  // A callback in m_actions can answer in place of the message box, which would block until
  // somebody clicks.
  if (m_actions.confirmFolderDeletion) {
    confirmed = m_actions.confirmFolderDeletion(folder);
  } else {
    confirmed = confirmSnippetFolderDeletion(folder, this);
  }
  if (!confirmed) return;
  // The selection is cleared before the folder goes, so a rebuild set off by the deletion already
  // shows all snippets.
  if (m_selectedFolderId == folder.id) m_selectedFolderId.reset();
  m_library->deleteFolder(folder.id, std::nullopt);
}

bool SnippetsTabPage::dropOnChip(const QString& payloadText,
                                 const std::optional<QUuid>& folderId) {
  const std::optional<SnippetDrag::Payload> payload = SnippetDrag::parse(payloadText);
  if (!payload || !m_library) return false;
  if (payload->kind == SnippetDrag::Kind::folder) {
    // A folder can be dropped only on another folder's chip: the chip for all snippets has no
    // place in the order, a drop on itself would change nothing, and a dragged folder that has
    // since been deleted cannot be moved.
    if (!folderId || payload->id == *folderId || !m_library->folderWithId(payload->id)) return false;
    QList<SnippetFolder> folders = m_library->folders();
    SnippetLibrary::sortFoldersBySortOrder(folders);
    // The target's index is taken from the sorted list because that is the order of the chips.
    // With A, B and C, dropping C on A calls moveFolder() with C and 0.
    for (int i = 0; i < folders.size(); ++i)
      if (folders.at(i).id == *folderId) {
        m_library->moveFolder(payload->id, i);
        return true;
      }
    return false;
  }
  // Any payload that is not a folder is a snippet, and it is filed under this chip's folder. The
  // chip for all snippets passes no folder.
  if (!m_library->snippetWithId(payload->id)) return false;
  m_library->moveSnippets({payload->id}, folderId);
  return true;
}

bool SnippetsTabPage::dropOnRow(const QString& payloadText, const QUuid& rowSnippetId) {
  const std::optional<SnippetDrag::Payload> payload = SnippetDrag::parse(payloadText);
  // Only a snippet dragged for reordering counts on a row; a folder or another kind of snippet
  // drag is refused, and the row is told so by false.
  if (!payload || payload->kind != SnippetDrag::Kind::snippetReorder || !m_library) return false;
  m_library->reorderSnippet(payload->id, rowSnippetId);
  return true;
}

void SnippetsTabPage::moveHighlight(int step) {
  const QList<Snippet>& shown = m_model->snippets();
  if (shown.isEmpty()) return;
  qsizetype index = -1;
  for (qsizetype i = 0; i < shown.size(); ++i)
    if (m_highlightedId == shown.at(i).id) index = i;
  // With nothing highlighted, a step down starts at the first row and a step up at the last.
  // Otherwise the result stops at the ends and does not wrap: among five rows, one step down from
  // index 4 stays at 4.
  index = index < 0 ? (step > 0 ? 0 : shown.size() - 1)
                    : std::clamp<qsizetype>(index + step, 0, shown.size() - 1);
  m_highlightedId = shown.at(index).id;
  m_list->setHighlightedId(m_highlightedId);
  m_list->scrollToSnippet(*m_highlightedId);
}

bool SnippetsTabPage::useHighlighted() {
  if (!m_highlightedId || !m_library) return false;
  // The highlight holds only an id, so the snippet is fetched anew. False tells the caller that
  // nothing was used: no highlight, no library, a deleted snippet or a use the library refused.
  const std::optional<Snippet> snippet = m_library->snippetWithId(*m_highlightedId);
  return snippet && handleSnippetUse(*snippet);
}
