// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/QuickPaste/QuickPasteView.h"

#include <QApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QThreadPool>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "Actions/SnippetLibrary.h"
#include "Base/Clock.h"
#include "Base/CountText.h"
#include "Base/Dispatch.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Diagnostics/DebugLog.h"
#include "History/HistoryCopy.h"
#include "History/HistoryFeed.h"
#include "Items/ItemPicture.h"
#include "Items/ThumbnailCache.h"
#include "Platform/Pasteboard.h"
#include "Snippets/SnippetRecords.h"
#include "Ui/HistoryList/ItemDragGesture.h"
#include "Ui/HistoryList/ListPresentation.h"
#include "Ui/Kit/ChipScrollRow.h"
#include "Ui/Kit/Motion.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Preview/HoverPreviewContent.h"
#include "Ui/Preview/HoverPreviewController.h"
#include "Ui/Preview/TextPreviewPopoverManager.h"
#include "Ui/QuickPaste/QuickPasteFiles.h"
#include "Ui/QuickPaste/QuickPasteItemsModel.h"
#include "Ui/QuickPaste/QuickPasteKeys.h"
#include "Ui/QuickPaste/QuickPasteListRows.h"
#include "Ui/QuickPaste/QuickPasteRowDelegate.h"
#include "Ui/QuickPaste/QuickPasteTabBar.h"
#include "Ui/QuickPaste/QuickPasteWindowController.h"

namespace {

// Plain text matters because the file page's status carries a folder name chosen by the user: a
// name with markup in it must show as typed. Wrapping lets the two-line status messages fit the
// panel's width.
QLabel* plainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

// The panel's background. The glass themes leave the background to the window system: an
// opaque stand-in by the brightness of their text. The desktop must not show through the list.
QColor panelFill(const ThemeColors& colors) {
  QColor fill = colors.background;
  // Only the alpha decides whether the theme's own colour is used. With alpha 0.2 the theme counts
  // as glass: text lightness 0.1 gives the pale fill, text lightness 0.9 the dark one.
  if (fill.alphaF() < 0.5f)
    fill = colors.text.lightnessF() < 0.5f ? QColor(246, 246, 248) : QColor(36, 36, 40);
  // Applied to both cases, so a theme background with alpha 0.6 also ends up at 0.97.
  fill.setAlphaF(0.97f);
  return fill;
}

// A list of painted rows on the panel's own background.
void styleRowList(QListWidget* list) {
  list->setAttribute(Qt::WA_TranslucentBackground);
  list->viewport()->setAutoFillBackground(false);
  list->viewport()->setAttribute(Qt::WA_Hover);
  list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
  list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Lets the view measure one row and use that size for the rest, so the delegates must give all
  // rows of a list the same height.
  list->setUniformItemSizes(true);
  // A click pastes at once through itemClicked, so these lists have no selected row to show.
  list->setSelectionMode(QAbstractItemView::NoSelection);
}

// Falls back to the light palette while no theme manager exists, so the painting and theming code
// can call this without a check of its own.
ThemeColors currentColors() {
  if (ThemeManager* theme = ThemeManager::shared()) return theme->colors();
  return ThemeColors::defaultPalette(ColorScheme::light);
}

}  // namespace

// The order counts: the model exists before buildLayout hands it to the list, and the widgets
// exist before applyTheme colours them. The closing calls to rowsRebuilt, rebuildTabRow and
// showContent bring the view to a full state without waiting for a signal. Custom folders are not
// loaded here but in handleAppear, so until then the row holds the built-in tabs alone.
QuickPasteView::QuickPasteView(HistoryFeed* manager, Services services, QWidget* parent)
    : QWidget(parent), m_manager(manager), m_services(std::move(services)) {
  setObjectName(QStringLiteral("QuickPasteView"));
  setAccessibleName(tr("Quick Paste"));
  setFixedSize(kWidth, kHeight);
  m_model = new QuickPasteItemsModel(manager, this);
  buildLayout();
  connect(m_model, &QuickPasteItemsModel::rowsRebuilt, this, &QuickPasteView::rowsRebuilt);
  // The pin button follows the stored settings, not its own clicks. A change made elsewhere, for
  // example in a settings window, therefore reaches it the same way as a click on it.
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key == Settings::quickPasteShowPinButtonInTitleBar.key() ||
        key == Settings::quickPasteKeepWindowOpenAfterPaste.key())
      updatePinButton();
  });
  if (ThemeManager* theme = ThemeManager::shared())
    connect(theme, &ThemeManager::themeChanged, this, &QuickPasteView::applyTheme);
  // Answers the requests made in warmThumbnails. The whole viewport is repainted, since the
  // handler does not look at which item became ready.
  NotificationCenter::defaultCenter().addObserver(
      QStringLiteral("ThumbnailCacheItemReady"), this,
      [this](const Notification&) { m_list->viewport()->update(); });
  // A stored value that names no tab falls back to the history tab.
  m_selectedTab = QuickPasteTabs::fromRawValue(Settings::quickPasteSelectedTab.get())
                      .value_or(PopupMenuTab::history);
  if (SnippetLibrary* snippets = library())
    connect(snippets, &SnippetLibrary::changed, this, [this] {
      // With the tab row gone the user could not leave another tab, so the history is chosen
      // first. selectTab only moves the marks on existing buttons; rebuildTabRow must still follow
      // to hide or show the row itself.
      if (!tabsShown() && m_selectedTab != PopupMenuTab::history) selectTab(PopupMenuTab::history);
      rebuildTabRow();
      reloadSnippets();
      showContent();
    });
  applyTheme();
  if (m_services.presentation)
    m_services.presentation->follow(
        this, [this](const ListPresentation& presentation) { applyPresentation(presentation); });
  rowsRebuilt();
  rebuildTabRow();
  showContent();
}

void QuickPasteView::applyPresentation(const ListPresentation& presentation) {
  const QuickPasteRowDelegate::Look look = QuickPasteRowDelegate::lookOf(presentation);
  // The delegate's current look is the record of what was last applied, so a presentation change
  // that does not touch the rows costs no repaint.
  if (look == m_delegate->look()) return;
  m_delegate->setLook(look);
  m_snippetRows->setLook(look.list);
  m_fileRows->setLook(look.list);
  for (QListView* list : {m_list, static_cast<QListView*>(m_snippetList),
                          static_cast<QListView*>(m_fileList)})
    list->viewport()->update();
}

// Repeats the teardown of a closing panel for a view destroyed while still shown. The child
// widgets it touches are alive at this point, because the base class deletes them after this body
// has run.
QuickPasteView::~QuickPasteView() { handleDisappear(); }

// Both settings are needed. With the button hidden, a keep-open setting left on does not count and
// the panel closes after a paste; otherwise the user would have no button to undo it.
bool QuickPasteView::isPinnedOpen() {
  const UserDefaults& defaults = UserDefaults::standard();
  return Settings::quickPasteShowPinButtonInTitleBar.get(defaults) &&
         Settings::quickPasteKeepWindowOpenAfterPaste.get(defaults);
}

const ClipboardItemList& QuickPasteView::displayItems() const { return m_model->displayItems(); }


// Runs once, from the constructor. Title bar, search, tab row and content are stacked in one
// column; the pages of the content are made here and later only filled and switched.
// updatePinButton comes last because it needs m_pin.
void QuickPasteView::buildLayout() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* titleBar = new QWidget(this);
  titleBar->setObjectName(QStringLiteral("QuickPasteTitleBar"));
  auto* titleRow = new QHBoxLayout(titleBar);
  titleRow->setContentsMargins(14, 12, 14, 8);
  m_title = new QLabel(tr("Quick Paste"), titleBar);
  m_title->setTextFormat(Qt::PlainText);
  QFont titleFont = m_title->font();
  titleFont.setPixelSize(14);
  titleFont.setWeight(QFont::DemiBold);
  m_title->setFont(titleFont);
  m_hint = new QLabel(tr("1–9, 0 to paste"), titleBar);
  m_hint->setTextFormat(Qt::PlainText);
  QFont hintFont = m_hint->font();
  hintFont.setPixelSize(11);
  m_hint->setFont(hintFont);
  m_pin = new QToolButton(titleBar);
  m_pin->setAutoRaise(true);
  // Buttons and lists of the panel refuse focus so that a click on them leaves the caret in the
  // search field and typing goes on there.
  m_pin->setFocusPolicy(Qt::NoFocus);
  m_close = new QToolButton(titleBar);
  m_close->setAutoRaise(true);
  m_close->setFocusPolicy(Qt::NoFocus);
  m_close->setAccessibleName(tr("Close"));
  m_close->setToolTip(tr("Close Quick Paste"));
  titleRow->addWidget(m_title);
  titleRow->addStretch(1);
  titleRow->addWidget(m_hint);
  titleRow->addSpacing(8);
  titleRow->addWidget(m_pin);
  titleRow->addSpacing(8);
  titleRow->addWidget(m_close);
  column->addWidget(titleBar);
  // Writes the opposite of the stored setting and leaves the button alone. The valueChanged
  // connection made in the constructor then calls updatePinButton, which sets icon, tooltip and
  // checked state.
  connect(m_pin, &QToolButton::clicked, this, [] {
    UserDefaults& defaults = UserDefaults::standard();
    Settings::quickPasteKeepWindowOpenAfterPaste.set(
        !Settings::quickPasteKeepWindowOpenAfterPaste.get(defaults), defaults);
  });
  connect(m_close, &QToolButton::clicked, this, &QuickPasteView::requestClose);

  auto* searchRow = new QWidget(this);
  auto* searchLayout = new QHBoxLayout(searchRow);
  searchLayout->setContentsMargins(24, 8, 24, 8);
  m_search = new QLineEdit(searchRow);
  m_search->setObjectName(QStringLiteral("QuickPasteSearch"));
  m_search->setAccessibleName(tr("Search"));
  m_search->setPlaceholderText(tr("Search"));
  m_search->setAccessibleDescription(
      tr("Home and End switch tabs while the search is empty; Up and Down choose a "
         "row, Return or its number pastes it, Escape closes"));
  m_search->setClearButtonEnabled(true);
  m_search->setFixedHeight(32);
  searchLayout->addWidget(m_search);
  column->addWidget(searchRow);
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
    // The flag stands only while setSearchText runs. A rowsRebuilt emitted within that call starts
    // the selection over, since typing gives a new result list; a rebuild at another time, such as
    // a new copy arriving, keeps the user's row.
    m_resetOnRebuild = true;
    m_model->setSearchText(text);
    m_resetOnRebuild = false;
    // The folder tabs filter what they listed; the folder is not read again.
    if (m_selectedCustomFolderId || m_selectedTab != PopupMenuTab::history) {
      // On the history tab both calls are skipped, because the model has filtered its rows
      // already. Text typed there still reaches the other lists, as selectTab reloads them and
      // they read the search field themselves.
      reloadSnippets();
      showFiles();
    }
  });

  auto* divider = new QFrame(this);
  divider->setObjectName(QStringLiteral("QuickPasteDivider"));
  divider->setFixedHeight(1);
  column->addWidget(divider);

  m_tabBar = new QuickPasteTabBar(this);
  // Both members name the same widget: m_tabBar for its tab methods, m_tabRow for showing and
  // hiding the row.
  m_tabRow = m_tabBar;
  column->addWidget(m_tabRow);
  auto* tabDivider = new QFrame(this);
  tabDivider->setObjectName(QStringLiteral("QuickPasteDivider"));
  tabDivider->setFixedHeight(1);
  m_tabDivider = tabDivider;
  column->addWidget(m_tabDivider);

  m_content = new QStackedWidget(this);
  m_list = new QListView(m_content);
  m_list->setObjectName(QStringLiteral("QuickPasteList"));
  m_list->setAccessibleName(tr("Quick Paste items"));
  m_list->setFrameShape(QFrame::NoFrame);
  m_list->setFocusPolicy(Qt::NoFocus);
  // Without tracking, move events arrive only while a mouse button is held, and hovering would
  // neither highlight a row nor open a preview.
  m_list->setMouseTracking(true);
  m_list->setUniformItemSizes(true);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_list->setAttribute(Qt::WA_TranslucentBackground);
  m_list->viewport()->setAutoFillBackground(false);
  m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  // With the rows' own spacing: 8 above the first row, 12 below the last.
  m_list->setContentsMargins(0, 5, 0, 9);
  m_list->setModel(m_model);
  m_delegate = new QuickPasteRowDelegate(m_list);
  if (m_services.appIcon) m_delegate->setIconLookup(m_services.appIcon);
  m_list->setItemDelegate(m_delegate);
  // The filter reports moves and the pointer leaving. The entered signal alone would not do: it is
  // silent when the pointer goes to the empty space below the rows, and it gives no position for
  // the preview.
  m_list->viewport()->installEventFilter(this);
  connect(m_list, &QListView::clicked, this,
          [this](const QModelIndex& index) { selectAndPaste(index.row()); });
  connect(m_list, &QListView::entered, this,
          [this](const QModelIndex& index) { setHoveredIndex(index.row()); });
  // Rows drag their items out, and tear off as sticky notes.
  ItemDragGesture::Source rowDrags;
  // The gesture asks for the item at the moment of the drag, so it needs no notice when the model
  // is rebuilt. A point without an item gives an empty list.
  rowDrags.itemsAt = [this](QPoint at) {
    const ClipboardItemPtr item = m_model->itemAt(m_list->indexAt(at).row());
    return item ? QList<ClipboardItemPtr>{item} : QList<ClipboardItemPtr>{};
  };
  rowDrags.itemRectAt = [this](QPoint at) { return m_list->visualRect(m_list->indexAt(at)); };
  rowDrags.manager = m_manager;
  rowDrags.onClick = [this](QPoint at) { selectAndPaste(m_list->indexAt(at).row()); };
  new ItemDragGesture(m_list->viewport(), std::move(rowDrags));

  m_empty = new QWidget(m_content);
  m_empty->setObjectName(QStringLiteral("QuickPasteEmpty"));
  auto* emptyLayout = new QVBoxLayout(m_empty);
  emptyLayout->addStretch(1);
  auto* emptyTitle = new QLabel(tr("No items"), m_empty);
  auto* emptySubtitle = new QLabel(tr("Copy something, or change the search."), m_empty);
  for (QLabel* label : {emptyTitle, emptySubtitle}) {
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    emptyLayout->addWidget(label);
  }
  QFont emptyTitleFont = emptyTitle->font();
  emptyTitleFont.setPixelSize(14);
  emptyTitle->setFont(emptyTitleFont);
  QFont emptySubtitleFont = emptySubtitle->font();
  emptySubtitleFont.setPixelSize(12);
  emptySubtitle->setFont(emptySubtitleFont);
  // The layout holds the stretch at 0, the title at 1 and the subtitle at 2, so inserting at 2
  // puts the 4 pixels between title and subtitle. The call must stay after the loop that adds the
  // labels and before other items are put in front of them.
  emptyLayout->insertSpacing(2, 4);
  emptyLayout->addStretch(1);
  m_content->addWidget(m_list);
  m_content->addWidget(m_empty);

  // The snippets tab: folder chips over the snippets.
  m_snippetPage = new QWidget(m_content);
  auto* snippetColumn = new QVBoxLayout(m_snippetPage);
  snippetColumn->setContentsMargins(0, 6, 0, 12);
  // Folder chips in a row 32 high, 8 in from the sides, with round arrows from the fourth chip.
  m_chipRow = new ChipScrollRow(ChipScrollArrow::Face::circle, QSize(22, 22), m_snippetPage);
  m_chipRow->setObjectName(QStringLiteral("QuickPasteSnippetFolders"));
  m_chipRow->setAccessibleName(tr("Snippet folders"));
  m_chipRow->setFixedHeight(32);
  m_chipRow->chipLayout()->setSpacing(4);
  m_chipRow->backArrow()->setChevronSize(9);
  m_chipRow->forwardArrow()->setChevronSize(9);
  auto* chipInset = new QHBoxLayout;
  chipInset->setContentsMargins(8, 0, 8, 0);
  chipInset->addWidget(m_chipRow);
  snippetColumn->addLayout(chipInset);
  m_snippetList = new QListWidget(m_snippetPage);
  m_snippetList->setObjectName(QStringLiteral("QuickPasteSnippets"));
  m_snippetList->setAccessibleName(tr("Snippets"));
  m_snippetList->setFocusPolicy(Qt::NoFocus);
  m_snippetList->setFrameShape(QFrame::NoFrame);
  m_snippetList->setMouseTracking(true);
  m_snippetRows = new QuickPasteListRowDelegate(QuickPasteListRowDelegate::Kind::snippet, m_snippetList);
  m_snippetList->setItemDelegate(m_snippetRows);
  styleRowList(m_snippetList);
  snippetColumn->addWidget(m_snippetList, 1);
  m_snippetEmpty = plainLabel(QString(), m_snippetPage);
  // List and message have the same stretch, and reloadSnippets shows exactly one of them, so
  // whichever is visible fills the page below the chips.
  snippetColumn->addWidget(m_snippetEmpty, 1);
  // The row carries the snippet's id instead of its position. pasteSnippet looks it up afresh, so
  // a snippet deleted or disabled since the list was filled is noticed there.
  connect(m_snippetList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    pasteSnippet(item->data(Qt::UserRole).toUuid());
  });
  m_content->addWidget(m_snippetPage);

  // The vault and folder tabs: the files, or why there are none.
  m_filePage = new QWidget(m_content);
  auto* fileColumn = new QVBoxLayout(m_filePage);
  fileColumn->setContentsMargins(0, 4, 0, 12);
  // The button belongs to the standard folder tabs; showFiles hides it for the vault, for custom
  // folders and during a listing.
  m_folderButton = new QPushButton(m_filePage);
  m_folderButton->setObjectName(QStringLiteral("QuickPasteFolderButton"));
  m_folderButton->setFocusPolicy(Qt::NoFocus);
  connect(m_folderButton, &QPushButton::clicked, this, &QuickPasteView::requestFolderAccess);
  m_fileStatus = plainLabel(QString(), m_filePage);
  m_fileList = new QListWidget(m_filePage);
  m_fileList->setObjectName(QStringLiteral("QuickPasteFiles"));
  m_fileList->setAccessibleName(tr("Files"));
  m_fileList->setFocusPolicy(Qt::NoFocus);
  m_fileList->setFrameShape(QFrame::NoFrame);
  m_fileList->setIconSize(QSize(32, 32));
  m_fileList->setMouseTracking(true);
  m_fileRows = new QuickPasteListRowDelegate(QuickPasteListRowDelegate::Kind::file, m_fileList);
  m_fileList->setItemDelegate(m_fileRows);
  styleRowList(m_fileList);
  fileColumn->addWidget(m_folderButton, 0, Qt::AlignRight);
  fileColumn->addWidget(m_fileStatus, 1);
  fileColumn->addWidget(m_fileList, 1);
  connect(m_fileList, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    pasteFile(item->data(Qt::UserRole).toUrl());
  });
  m_content->addWidget(m_filePage);
  // Stands in when the selected custom folder is not among the loaded ones; see showContent.
  m_blankPage = new QWidget(m_content);
  m_content->addWidget(m_blankPage);
  column->addWidget(m_content, 1);
  // Focus given to the view as a whole lands in the search field.
  setFocusProxy(m_search);
  updatePinButton();
}

// Colours are copied into palettes, style sheets and pixmaps, none of which follow the theme by
// themselves, so all of them are made again here at each theme change. It needs the widgets of
// buildLayout. Rows are coloured elsewhere; this method covers the view's own parts.
void QuickPasteView::applyTheme() {
  const ThemeColors colors = currentColors();
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, colors.text);
  palette.setColor(QPalette::Text, colors.text);
  palette.setColor(QPalette::PlaceholderText, colors.secondaryText);
  setPalette(palette);
  QPalette secondary = palette;
  secondary.setColor(QPalette::WindowText, colors.secondaryText);
  m_hint->setPalette(secondary);
  for (QLabel* label : m_empty->findChildren<QLabel*>()) label->setPalette(secondary);
  QColor line = colors.divider;
  // The alpha replaces the theme's own. HexArgb below keeps it in the style sheet's colour; the
  // usual name without alpha would draw the line opaque.
  line.setAlphaF(0.65);
  // Both divider frames share this object name, which is how one loop reaches them. A divider with
  // another name would stay unstyled.
  for (QFrame* divider : findChildren<QFrame*>(QStringLiteral("QuickPasteDivider")))
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(line.name(QColor::HexArgb)));
  const qreal dpr = devicePixelRatioF();
  // Must be the same colour as paintEvent fills with, or the faded ends would show as patches on
  // the panel.
  m_tabBar->setFadeColour(panelFill(colors));
  QColor circle(Qt::gray);
  circle.setAlphaF(0.15);
  for (ChipScrollArrow* arrow : {m_chipRow->backArrow(), m_chipRow->forwardArrow()})
    arrow->setColors(colors.secondaryText, circle);
  m_close->setIcon(QIcon(
      SymbolIcon::pixmap(QStringLiteral("xmark.circle.fill"), 16, colors.secondaryText, dpr)));
  updatePinButton();
  update();
}

// Derives everything from the stored settings, so it can be called at any time and gives the same
// result when repeated. The icon is redrawn on theme changes too, as its colour is baked into the
// pixmap.
void QuickPasteView::updatePinButton() {
  const UserDefaults& defaults = UserDefaults::standard();
  const bool shown = Settings::quickPasteShowPinButtonInTitleBar.get(defaults);
  const bool keptOpen = Settings::quickPasteKeepWindowOpenAfterPaste.get(defaults);
  m_pin->setVisible(shown);
  const ThemeColors colors = currentColors();
  m_pin->setIcon(QIcon(SymbolIcon::pixmap(keptOpen ? QStringLiteral("pin.fill")
                                                   : QStringLiteral("pin"),
                                          14, keptOpen ? colors.accent : colors.secondaryText,
                                          devicePixelRatioF())));
  const QString tip =
      keptOpen ? tr("Unpin Quick Paste window") : tr("Pin Quick Paste window open after pasting");
  m_pin->setToolTip(tip);
  m_pin->setAccessibleName(tip);
  // Has to precede setChecked, which does nothing on a button that is not checkable. A click flips
  // the checked state by itself; setting it from the settings keeps the two in step.
  m_pin->setCheckable(true);
  m_pin->setChecked(keptOpen);
}

void QuickPasteView::paintEvent(QPaintEvent*) {
  const ThemeColors colors = currentColors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  // The inset of half a pixel puts the centre of the one-pixel outline on pixel centres: a pen 1
  // wide at 0.5 covers 0 to 1. On the bare rectangle half of the outline would fall outside the
  // widget and be cut off.
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
  // The desktop behind must not show through the list.
  painter.fillPath(shape, panelFill(colors));
  QColor outline = colors.divider;
  outline.setAlphaF(0.7);
  painter.setPen(QPen(outline, 1.0));
  painter.drawPath(shape);
}

// ---- appearance ---------------------------------------------------------------------------

void QuickPasteView::handleAppear() {
  // m_monitoring pairs each install with one removal in handleDisappear and also tells the delayed
  // focus call below whether the panel is still up.
  if (!m_monitoring) {
    qApp->installEventFilter(this);
    m_monitoring = true;
  }
  resetSelection();
  focusSearchField();
  // Focus is asked for three times: at once, on a later turn of the event loop, and after
  // kFocusRetryMs together with raising and activating the panel. A window that was just shown may
  // not be active yet, and the first request alone could then leave the keyboard elsewhere.
  Clock::shared().callAfter(0, this, [this] { focusSearchField(); });
  Clock::shared().callAfter(kFocusRetryMs, this, [this] {
    if (m_monitoring) focusWindow();
  });
  m_customFolders = QuickPasteFolders::loadCustomFolders(UserDefaults::standard());
  const QUuid stored = QUuid::fromString(Settings::quickPasteSelectedCustomFolderId.get());
  // The stored id counts only if a loaded folder has it. Otherwise the selection stays empty and
  // the tab in m_selectedTab is shown, so a folder removed from the settings leaves no dead
  // selection.
  m_selectedCustomFolderId.reset();
  for (const CustomFolder& folder : m_customFolders)
    if (!stored.isNull() && folder.id == stored) m_selectedCustomFolderId = stored;
  // Comes after the folders and the selected id are set, because the buttons are made from the one
  // and marked from the other.
  rebuildTabRow();
  reloadSnippets();
  reloadFiles();
  showContent();
}

void QuickPasteView::focusSearchField() { m_search->setFocus(Qt::OtherFocusReason); }

void QuickPasteView::focusWindow() {
  QWidget* panel = QuickPasteWindowController::currentPanel();
  // Without a Quick Paste panel of the controller, the window that is active now is used; with
  // neither, nothing happens.
  if (!panel) panel = QApplication::activeWindow();
  if (!panel) return;
  panel->raise();
  panel->activateWindow();
  focusSearchField();
}

void QuickPasteView::handleDisappear() {
  // May run twice, once when the panel closes and again from the destructor; the flag keeps the
  // second run from removing a filter that is no longer installed.
  if (m_monitoring) {
    qApp->removeEventFilter(this);
    m_monitoring = false;
  }
  setHoveredIndex(-1);
  hidePreview();
}

// Serves two installations: on the list's viewport for the pointer, and on the application, while
// the panel is up, for the keys. Viewport events can therefore pass through twice, which does no
// harm because setHoveredIndex ignores an unchanged row. Pointer events are only watched and go on
// to the list; a key that handleKeyPress takes stops here.
bool QuickPasteView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport() && event->type() == QEvent::Leave) setHoveredIndex(-1);
  if (watched == m_list->viewport() && event->type() == QEvent::MouseMove) {
    const auto* move = static_cast<QMouseEvent*>(event);
    // Kept in global coordinates, since presentPreview may use it later, after a picture was read,
    // and maps it to the panel and the viewport then.
    m_pointer = move->globalPosition().toPoint();
    setHoveredIndex(m_list->indexAt(move->position().toPoint()).row());
  }
  // Keys sent to another window, such as an open context menu, are left to that window. The widget
  // check must come before the cast.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == window()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Once per press: the application filter sees the event at each widget it goes through.
    if (watched == QApplication::focusWidget() || watched == window() ||
        !QApplication::focusWidget())
      return handleKeyPress(key->key(), key->modifiers(), key->nativeScanCode());
  }
  return QWidget::eventFilter(watched, event);
}

// ---- keys ---------------------------------------------------------------------------------

bool QuickPasteView::handleKeyPress(int qtKey, Qt::KeyboardModifiers modifiers,
                                    quint32 nativeScanCode) {
  using Kind = QuickPasteKeyCommand::Kind;
  // Stays unknown when the event has no scan code or no lookup service is set; forKey then has the
  // Qt key and modifiers alone to go by.
  QuickPasteKeyCommand::NumberRow numberRow;
  if (nativeScanCode != 0 && m_services.numberRowKey) {
    numberRow.known = true;
    numberRow.place = m_services.numberRowKey(nativeScanCode);
  }
  const QuickPasteKeyCommand command = QuickPasteKeyCommand::forKey(qtKey, modifiers, numberRow);
  switch (command.kind) {
    case Kind::pasteRow:
      // Rows count from 0. With 3 items, rows 0 to 2 paste, while the key for row 3 returns false
      // and reaches the search field as ordinary typing.
      if (command.row >= displayItems().size()) return false;
      selectAndPaste(command.row);
      return true;
    case Kind::pasteSelected:
      // Return is consumed even with nothing selected, so it has no other effect in the panel.
      if (m_selectedIndex != -1) selectAndPaste(m_selectedIndex);
      return true;
    case Kind::close:
      // Asks for closing directly instead of through closeUnlessPinned: the pin keeps the panel
      // open after a paste, not against this key.
      requestClose();
      // The keyboard goes back to the program that had it before the panel came up.
      if (m_services.returnFocus) m_services.returnFocus();
      return true;
    case Kind::previousTab:
    case Kind::nextTab:
      // Without the tab row, or with something typed, the keys reach the search field (its
      // caret).
      if (!tabsShown() || !m_search->text().isEmpty()) return false;
      switchTab(command.kind == Kind::previousTab ? -1 : 1);
      return true;
    case Kind::moveDown:
      moveSelectionDown();
      return true;
    case Kind::moveUp:
      moveSelectionUp();
      return true;
    case Kind::none:
      return false;
  }
  return false;
}

// ---- selection ----------------------------------------------------------------------------

void QuickPasteView::setSelectedIndex(int index) {
  if (index == m_selectedIndex) return;
  m_selectedIndex = index;
  m_delegate->setSelectedRow(index);
  if (index >= 0) {
    const QModelIndex modelIndex = m_model->index(index);
    m_list->selectionModel()->setCurrentIndex(modelIndex,
                                              QItemSelectionModel::ClearAndSelect);
    scrollToSelection(modelIndex);
  } else {
    m_list->selectionModel()->clear();
  }
  m_list->viewport()->update();
  emit selectedIndexChanged(index);
}

// Finds the target by letting the list jump there, reading the scroll bar, and putting the bar
// back before animating. From 100 to a centred 340, the bar jumps to 340, returns to 100 and then
// glides. Working the position out by hand would have to repeat the list's rules for its two ends.
void QuickPasteView::scrollToSelection(const QModelIndex& index) {
  // Where the list would jump to put the row in the middle, reached in 0.3 s instead.
  QScrollBar* bar = m_list->verticalScrollBar();
  const int from = bar->value();
  // An earlier glide still running would go on setting the bar to its own values, so it ends
  // before the new position is measured.
  Motion::stop(this, QByteArrayLiteral("scrollToSelection"));
  m_list->scrollTo(index, QAbstractItemView::PositionAtCenter);
  const int to = bar->value();
  // When the list is hidden the jump is simply kept, as nobody would see the glide.
  if (to == from || !m_list->isVisible()) return;
  bar->setValue(from);
  QPointer<QScrollBar> target(bar);
  Motion::run(this, QByteArrayLiteral("scrollToSelection"), from, to,
              Motion::Curve::easeInOut(kSelectionScrollSeconds), [target](double value) {
                // Rounds to the nearest pixel: 41.6 becomes 42, where a plain cast would give 41.
                // The guarded pointer covers a scroll bar deleted while the animation still runs.
                if (target) target->setValue(int(std::lround(value)));
              });
}

// The new row is stored before the previews are told. The old row is then left first and the new
// one entered second, so that moving from row 2 to row 3 starts the dismissal and the second call
// can cancel or replace it. The bounds checks are needed because the list may have shrunk since
// the old row was hovered.
void QuickPasteView::setHoveredIndex(int index) {
  if (index == m_hoveredIndex) return;
  const int previous = m_hoveredIndex;
  m_hoveredIndex = index;
  m_delegate->setHoveredRow(index);
  m_list->viewport()->update();
  const ClipboardItemList& items = displayItems();
  if (previous >= 0 && previous < items.size()) updateHoverPreview(items[previous], false);
  if (index >= 0 && index < items.size()) updateHoverPreview(items[index], true);
}

// ---- hover preview ------------------------------------------------------------------------

bool QuickPasteView::isHoverPreviewEnabled() {
  const UserDefaults& defaults = UserDefaults::standard();
  // The main switch comes first; with it on, at least one of the two kinds must be on as well.
  if (!Settings::enableQuickPasteHoverPreview.get(defaults)) return false;
  return Settings::enableTextPreview.get(defaults) || Settings::enableImagePreview.get(defaults);
}

// Decides what hovering or leaving a row does: show now, read a picture first, dismiss after a
// delay, or hide at once. Images are tried before text, so an item with both shows its picture,
// and an image without a usable source goes on to its text. Disabled kinds are hidden at once
// instead of after the delay.
void QuickPasteView::updateHoverPreview(const ClipboardItemPtr& item, bool hovering) {
  if (!item) return;
  if (!isHoverPreviewEnabled()) return hidePreview();
  // The pointer has come back to the row whose preview is still open: the pending dismissal is
  // cancelled and the content stays, without being built or read again.
  if (hovering && m_preview && m_preview->isShown() && m_preview->currentItemID == item->id()) {
    m_preview->cancelDismiss();
    return;
  }
  // Whatever shows now, a picture still being read for an earlier row is not it.
  const quint64 request = ++m_previewRequest;
  // A concealed item is never previewed.
  if (item->isConcealed()) return hidePreview();
  if (item->isImage()) {
    ItemPicture::Source source = ItemPicture::of(*item);
    if (source.isSet()) {
      if (!hovering) {
        if (!Settings::enableImagePreview.get()) return hidePreview();
        return schedulePreviewDismiss();
      }
      // Read on the worker at the size the preview shows; shown if the pointer still rests on
      // the item when it arrives, and a picture that does not read leaves the text.
      QPointer<QuickPasteView> self(this);
      ItemPicture::readLater(this, std::move(source), HoverPreviewController::kPictureBound,
                             [self, item, request](const QImage& image) {
                               // The picture for row 2 may arrive under request 7 while the
                               // pointer is already on row 3 with request 8; it is then dropped.
                               // hidePreview raises the number too, so a picture that arrives late
                               // cannot reopen a closed preview.
                               if (!self || request != self->m_previewRequest) return;
                               if (!image.isNull()) return self->showImagePreview(item, true, image);
                               const std::optional<QString>& text =
                                   item->hasText() ? item->content() : std::nullopt;
                               if (text && !text->isEmpty()) return self->showTextPreview(item, true, *text);
                               self->hidePreview();
                             });
      return;
    }
  }
  if (item->hasText()) {
    // Leaving a row needs no text: the text of a stored item is read only to show it.
    if (!hovering) {
      if (Settings::enableTextPreview.get()) return schedulePreviewDismiss();
      return hidePreview();
    }
    const std::optional<QString>& content = item->content();
    if (content && !content->isEmpty()) return showTextPreview(item, hovering, *content);
  }
  // Nothing to show for this item. Entering it removes the old preview at once, while leaving it
  // gives the pointer the usual delay to reach an open preview.
  hovering ? hidePreview() : schedulePreviewDismiss();
}

void QuickPasteView::showImagePreview(const ClipboardItemPtr& item, bool hovering,
                                      const QImage& image) {
  // Checked here as well as by the caller, because the call can come from a finished read and the
  // setting may have changed meanwhile.
  if (!Settings::enableImagePreview.get()) return hidePreview();
  if (!hovering) return schedulePreviewDismiss();
  // Made only after the checks above, so that no early return leaves an unowned widget. From here
  // presentPreview is responsible for it.
  auto* content = new ImagePreviewContent(image);
  QPointer<QuickPasteView> self(this);
  content->onCloseButtonClick = [self] {
    if (self) self->hidePreview();
  };
  presentPreview(item, content, HoverPreview::imageContentSize(image.size()));
}

void QuickPasteView::showTextPreview(const ClipboardItemPtr& item, bool hovering,
                                     const QString& text) {
  const UserDefaults& defaults = UserDefaults::standard();
  if (!Settings::enableTextPreview.get(defaults)) return hidePreview();
  if (!hovering) return schedulePreviewDismiss();
  if (item->isConcealed()) return;
  // Not a Bool counts as on for both.
  const bool limit = Settings::limitTextPreviewLength.get(defaults);
  const bool rich = Settings::enableRichTextDisplay.get(defaults);
  // The length limit applies to the plain text alone; the rich data is passed on as it is, or left
  // out when rich display is off.
  auto* content = new TextPreviewContent(HoverPreviewController::previewText(text, limit),
                                         rich ? item->rtfData() : std::nullopt);
  QPointer<QuickPasteView> self(this);
  content->onCloseButtonClick = [self] {
    if (self) self->hidePreview();
  };
  presentPreview(item, content, HoverPreview::kTextContentSize);
}

// Takes charge of content: it is deleted here if there is no panel, and otherwise handed to the
// popover manager. The anchor comes from the row under the last known pointer position and not
// from the item, as items do not know their rows. With the pointer off the rows, the pointer
// itself is the anchor.
void QuickPasteView::presentPreview(const ClipboardItemPtr& item, QWidget* content,
                                    const QSize& size) {
  QWidget* panel = window();
  if (!panel) {
    delete content;
    return;
  }
  std::optional<QRect> row;
  const QPoint inViewport = m_list->viewport()->mapFromGlobal(m_pointer);
  const QModelIndex index = m_list->indexAt(inViewport);
  if (index.isValid() && m_list->viewport()->rect().contains(inViewport)) {
    const QRect frame = m_list->visualRect(index);
    row = QRect(m_list->viewport()->mapTo(panel, frame.topLeft()), frame.size());
  }
  const bool rightOfCentre = panelRightOfCentre();
  const QRect anchor =
      previewAnchor(panel->size(), panel->mapFromGlobal(m_pointer), row, rightOfCentre);
  if (!m_preview) m_preview = new TextPreviewPopoverManager(this);
  // A dismissal still pending from the previous row would otherwise close the preview that is
  // about to open.
  m_preview->cancelDismiss();
  m_preview->currentItemID = item->id();
  m_preview->showPreview(content, panel,
                         rightOfCentre ? TextPreviewPopoverManager::Edge::minX
                                       : TextPreviewPopoverManager::Edge::maxX,
                         anchor, size);
}

bool QuickPasteView::panelRightOfCentre() const {
  const QWidget* panel = window();
  QScreen* screen = panel->screen() ? panel->screen() : QGuiApplication::primaryScreen();
  if (!screen) return false;
  // The preview opens towards the side with more room. On a screen 1920 wide, with its centre at
  // 959, a panel centred at 1400 gives true and the preview goes to its left; equal centres give
  // false and it goes to the right.
  return screen->availableGeometry().center().x() < panel->frameGeometry().center().x();
}

// Gives a 6 by 6 square in panel coordinates at the edge where the preview attaches. For a 400 by
// 500 window and a row at 0, 100 sized 400 by 60, a panel left of centre gives x 394 and y 100 +
// 30 - 3 = 127; right of centre x is 0. Without a row, x is 386 or 8 and y follows the pointer.
QRect QuickPasteView::previewAnchor(const QSize& window, const QPoint& pointer,
                                    std::optional<QRect> row, bool panelRightOfCentre) {
  constexpr int kSide = 6;
  int x = panelRightOfCentre ? (row ? row->left() : 8)
                             : (row ? row->right() + 1 - kSide : window.width() - 14);
  int y = (row ? row->y() + row->height() / 2 : pointer.y()) - kSide / 2;
  // Keeps the square within the window even if the row is partly scrolled out. The lower bound is
  // applied last, so a window smaller than the square gives 0 and no negative position.
  x = std::max(std::min(x, window.width() - kSide), 0);
  y = std::max(std::min(y, window.height() - kSide), 0);
  return QRect(x, y, kSide, kSide);
}

void QuickPasteView::hidePreview() {
  // Raised even when no preview exists yet, since a picture may be on its way for the first one.
  ++m_previewRequest;
  if (m_preview) m_preview->hidePreview();
}

void QuickPasteView::schedulePreviewDismiss() {
  // A pointer resting on the preview keeps it open, so the user can move from the row into it and
  // use it.
  if (m_preview && m_preview->isShown() && !m_preview->isMouseOver())
    m_preview->scheduleDismiss(HoverPreviewController::kCloseDelayMs);
}

void QuickPasteView::moveSelectionDown() {
  setSelectedIndex(QuickPasteSelection::movedDown(m_selectedIndex, int(displayItems().size())));
}

void QuickPasteView::moveSelectionUp() {
  setSelectedIndex(QuickPasteSelection::movedUp(m_selectedIndex, int(displayItems().size())));
}

void QuickPasteView::resetSelection() {
  setSelectedIndex(QuickPasteSelection::reset(int(displayItems().size())));
}

void QuickPasteView::warmThumbnails() {
  // The rows only read the thumbnail cache; the pictures of the first rows are asked for here,
  // decoded off the main thread, and drawn when they are ready.
  const ClipboardItemList& items = displayItems();
  ThumbnailCache& cache = ThumbnailCache::shared();
  for (qsizetype row = 0; row < std::min<qsizetype>(items.size(), kThumbnailWarmRows); ++row) {
    const ClipboardItemPtr& item = items[row];
    // Concealed items are passed over, so their pictures are not asked for in advance.
    if (!item || item->isConcealed() || !item->isImage()) continue;
    // Items that carry their images in memory need no entry from the thumbnail cache.
    if (item->images() && !item->images()->isEmpty()) continue;
    if (cache.cachedThumbnail(item->id()).isNull()) cache.requestThumbnail(*item);
  }
}

// Brings the view in line with a rebuilt model. The page is chosen first, because the list may
// have become empty or filled, and setSelectedIndex jumps instead of gliding while the list is
// hidden.
void QuickPasteView::rowsRebuilt() {
  showContent();
  warmThumbnails();
  // The model was reset: the view's own selection went with it.
  const int keep = m_selectedIndex;
  // -2 is neither a row nor the -1 of an empty selection, so setSelectedIndex cannot return early.
  // If row 0 was selected and stays selected, its early return would otherwise leave the list
  // without a current row.
  m_selectedIndex = -2;
  setSelectedIndex(m_resetOnRebuild ? QuickPasteSelection::reset(int(displayItems().size()))
                                    : QuickPasteSelection::clamped(keep, int(displayItems().size())));
  if (m_hoveredIndex >= displayItems().size()) setHoveredIndex(-1);
}

void QuickPasteView::clearSearch() {
  m_search->clear();
  // Clearing an empty field emits no textChanged, so the selection is reset here to cover that
  // case too.
  resetSelection();
}

// ---- paste --------------------------------------------------------------------------------

void QuickPasteView::requestClose() {
  // Only posts the notification. The view does not close its window itself, and code after a call
  // to this must not count on the panel being gone.
  NotificationCenter::defaultCenter().post(kClosePopupHistory);
}

void QuickPasteView::closeUnlessPinned() {
  if (!isPinnedOpen()) requestClose();
}

// Judges by the clipboard's change counter, not by a result of the copy. A count of 41 before and
// after, with no copy pending, means nothing was written and gives false, which keeps
// selectAndPaste from sending a paste.
bool QuickPasteView::copyThroughHistory(HistoryCopy* copyBack, const ClipboardItemPtr& item) {
  if (!copyBack || !item || !Pasteboard::hasGeneral()) return false;
  const qint64 before = Pasteboard::general().changeCount();
  copyBack->copyItemToPasteboard(item);
  // A file copy still reading is written later (the paste waits for it).
  return Pasteboard::general().changeCount() != before || copyBack->isCopyPending();
}

void QuickPasteView::selectAndPaste(int row) {
  const ClipboardItemPtr item = m_model->itemAt(row);
  if (!item) return;
  // A file manager takes files; other applications take the item's own representations, which
  // for images and files hold the image data and the file list already.
  if (m_services.targetIsFileManager && m_services.targetIsFileManager()) {
    pasteItemAsFiles(item, true);
    return;
  }
  // The order is write, close, then paste after a delay: the keystroke goes to whichever window
  // has the keyboard, so the panel has to get out of the way first. Without a copy service this
  // counts as not written. The panel closes even when the write failed.
  const bool written = m_services.copyItem && m_services.copyItem(item);
  closeUnlessPinned();
  // Ctrl+V after a failed write would paste whatever was on the clipboard before.
  if (!written || !m_services.sendPaste) return;
  Clock::shared().callAfter(kPasteDelayMs, this, [this] { m_services.sendPaste(); });
}

void QuickPasteView::pasteItemAsFiles(const ClipboardItemPtr& item, bool targetIsFileManager) {
  const QList<QUrl> urls = QuickPasteFiles::resolveFileURLs(*item, targetIsFileManager);
  bool written = false;
  if (!urls.isEmpty() && Pasteboard::hasGeneral()) {
    // Comes directly before the write, as the change to be ignored is the one writeFileURLs is
    // about to make. It is skipped when there are no files, since a request without a write would
    // swallow the user's next copy.
    if (m_manager) m_manager->ignoreNextChange();
    written = QuickPasteFiles::writeFileURLs(Pasteboard::general(), urls);
  }
  // Unlike selectAndPaste, a failure leaves the panel open, so that the user can choose another
  // item after the message.
  if (!written) {
    if (m_services.showPasteError)
      m_services.showPasteError(tr("Failed to prepare files for the file manager"));
    return;
  }
  closeUnlessPinned();
  if (!m_services.sendPaste) return;
  Clock::shared().callAfter(kPasteDelayMs, this, [this] { m_services.sendPaste(); });
}

// ---- tabs ---------------------------------------------------------------------------------

SnippetLibrary* QuickPasteView::library() const {
  // The library given in the services wins over the shared one. The result can be null, and
  // callers check it.
  return m_services.snippets ? m_services.snippets : SnippetLibrary::shared();
}

bool QuickPasteView::tabsShown() const { return library() && library()->showTabsInHistoryView(); }

// A tab and a custom folder exclude each other, so the folder is cleared in memory and in the
// settings; a stored folder id would win again at the next appearance. The lists are filled before
// showContent brings up their page.
void QuickPasteView::selectTab(PopupMenuTab tab) {
  m_selectedTab = tab;
  m_selectedCustomFolderId.reset();
  Settings::quickPasteSelectedTab.set(QuickPasteTabs::rawValue(tab));
  Settings::quickPasteSelectedCustomFolderId.set(QString());
  updateTabSelection();
  reloadSnippets();
  reloadFiles();
  showContent();
}

// m_selectedTab is left as it was. It becomes visible again when the folder is removed, and the
// tab keys step from it.
void QuickPasteView::selectCustomFolder(const QUuid& id) {
  m_selectedCustomFolderId = id;
  Settings::quickPasteSelectedCustomFolderId.set(id.toString(QUuid::WithoutBraces).toUpper());
  updateTabSelection();
  reloadFiles();
  showContent();
}

void QuickPasteView::switchTab(int delta) {
  // The step starts from the built-in tab even while a custom folder is open, and selectTab then
  // leaves the folder. The keys therefore move among the built-in tabs and do not stop at custom
  // folders.
  selectTab(QuickPasteTabs::shifted(m_selectedTab, delta));
  resetSelection();
}

// Folders are told apart by their last path component: with /a/Work in the list, /b/Work is
// refused, because the two tabs would look the same. Returns false in that case and changes
// nothing.
bool QuickPasteView::appendCustomFolder(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  for (const CustomFolder& folder : m_customFolders)
    if (folder.name == name) {
      DebugLog::console(QStringLiteral("[QuickPaste] A folder of that name is there already"));
      return false;
    }
  CustomFolder folder{QUuid::createUuid(), name, QStringLiteral("folder"), path.toUtf8()};
  m_customFolders.append(folder);
  QuickPasteFolders::saveCustomFolders(m_customFolders, UserDefaults::standard());
  // The button must exist before selectCustomFolder marks it and scrolls it into view.
  rebuildTabRow();
  selectCustomFolder(folder.id);
  return true;
}

void QuickPasteView::removeCustomFolder(const QUuid& id) {
  m_customFolders.removeIf([&id](const CustomFolder& folder) { return folder.id == id; });
  QuickPasteFolders::saveCustomFolders(m_customFolders, UserDefaults::standard());
  // Removing another folder leaves the selection alone. Removing the open one drops back to the
  // tab in m_selectedTab, which rebuildTabRow then marks.
  if (m_selectedCustomFolderId == id) {
    m_selectedCustomFolderId.reset();
    Settings::quickPasteSelectedCustomFolderId.set(QString());
  }
  rebuildTabRow();
  reloadFiles();
  showContent();
}

void QuickPasteView::rebuildTabRow() {
  const bool shown = tabsShown();
  m_tabRow->setVisible(shown);
  m_tabDivider->setVisible(shown);
  // Done before the check below, so a hidden row keeps no buttons from an earlier state.
  m_tabBar->clear();
  if (!shown) return;
  for (PopupMenuTab tab : QuickPasteTabs::allCases()) {
    QuickPasteTabButton* button =
        m_tabBar->addTab(QuickPasteTabs::symbol(tab), QuickPasteTabs::label(tab),
                         !m_selectedCustomFolderId && tab == m_selectedTab);
    // updateTabSelection finds the button to mark by this key: the raw value for a built-in tab,
    // the id with braces for a folder. Both places must use the same form; the settings store the
    // id without braces, which would not match.
    button->setProperty("tabKey", QuickPasteTabs::rawValue(tab));
    connect(button, &QAbstractButton::clicked, this, [this, tab] { selectTab(tab); });
  }
  for (const CustomFolder& folder : m_customFolders) {
    // A copy, because the handlers below outlive this loop and the folder list can change before
    // they run.
    const QUuid id = folder.id;
    QuickPasteTabButton* button = m_tabBar->addTab(
        folder.icon.isEmpty() ? QStringLiteral("folder") : folder.icon, folder.name,
        m_selectedCustomFolderId == id);
    button->setProperty("tabKey", id.toString());
    connect(button, &QAbstractButton::clicked, this, [this, id] { selectCustomFolder(id); });
    button->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(button, &QWidget::customContextMenuRequested, this, [this, id, button](const QPoint& at) {
      QMenu menu;
      QAction* remove =
          menu.addAction(QIcon(SymbolIcon::pixmap(QStringLiteral("trash"), 14, currentColors().text,
                                                  devicePixelRatioF())),
                         tr("Remove Folder"));
      // A dismissed menu returns null, which differs from the action, so nothing is removed.
      if (menu.exec(button->mapToGlobal(at)) == remove) removeCustomFolder(id);
    });
  }
  // Gets no tabKey, which makes updateTabSelection pass over it; it is an action and cannot be
  // selected.
  QuickPasteTabButton* add = m_tabBar->addButton(QStringLiteral("plus"));
  add->setAccessibleName(tr("Add custom folder"));
  add->setToolTip(tr("Add custom folder"));
  connect(add, &QAbstractButton::clicked, this, [this] {
    if (!m_services.chooseFolder) return;
    const QString path = m_services.chooseFolder(tr("Select Folder"), QDir::homePath());
    if (!path.isEmpty()) appendCustomFolder(path);
  });
  m_tabBar->revealSelected();
}

// Changes only the marks and keeps the buttons. It runs inside a button's own click, and keeping
// them also leaves the row's scroll position as it is unless the selected tab is out of view.
void QuickPasteView::updateTabSelection() {
  const QString key = m_selectedCustomFolderId ? m_selectedCustomFolderId->toString()
                                               : QuickPasteTabs::rawValue(m_selectedTab);
  for (QuickPasteTabButton* button : m_tabBar->buttons())
    if (button->property("tabKey").isValid())
      button->setSelected(button->property("tabKey").toString() == key);
  m_tabBar->revealSelected();
}

// Chooses the page from the current state and loads nothing; callers fill the lists first. The
// checks go from strongest to weakest: hidden tabs mean the history whatever is selected, then a
// custom folder, then the built-in tab.
void QuickPasteView::showContent() {
  if (!tabsShown()) {
    m_content->setCurrentWidget(displayItems().isEmpty() ? m_empty : m_list);
    return;
  }
  if (m_selectedCustomFolderId) {
    bool known = false;
    for (const CustomFolder& folder : m_customFolders) known = known || folder.id == *m_selectedCustomFolderId;
    m_content->setCurrentWidget(known ? m_filePage : m_blankPage);
    return;
  }
  switch (m_selectedTab) {
    case PopupMenuTab::history:
      m_content->setCurrentWidget(displayItems().isEmpty() ? m_empty : m_list);
      return;
    case PopupMenuTab::snippets:
      m_content->setCurrentWidget(m_snippetPage);
      return;
    default:
      m_content->setCurrentWidget(m_filePage);
      return;
  }
}

// ---- snippets -----------------------------------------------------------------------------

QList<QUuid> QuickPasteView::filteredSnippetIds() const {
  QList<QUuid> ids;
  SnippetLibrary* snippets = library();
  if (!snippets) return ids;
  // All snippets in the library's order, or those of the chosen folder.
  const QList<Snippet> list = m_snippetFolderId ? snippets->snippetsInFolder(m_snippetFolderId)
                                                : snippets->sortedSnippets();
  // Both sides are lowered, so a typed " Foo " finds a snippet titled "My foobar".
  const QString query = m_search->text().trimmed().toLower();
  for (const Snippet& snippet : list) {
    // A disabled snippet is not offered for pasting.
    if (!snippet.isEnabled) continue;
    // A match in the title, the preview text or the hotkey is enough. An empty query lets every
    // enabled snippet through.
    if (!query.isEmpty() && !snippet.title.toLower().contains(query) &&
        !SnippetRecords::previewText(snippet).toLower().contains(query) &&
        !(snippet.hotkey && snippet.hotkey->toLower().contains(query)))
      continue;
    ids.append(snippet.id);
  }
  return ids;
}

// An empty id stands for the All chip. The choice lives in this member and is not written to the
// settings here, unlike the selected tab.
void QuickPasteView::setSnippetFolder(const std::optional<QUuid>& folderId) {
  m_snippetFolderId = folderId;
  reloadSnippets();
}

// Builds chips and rows from the library's current state, so it serves every cause alike: a
// library change, a typed search, a new folder choice. Without a library both are left empty.
void QuickPasteView::reloadSnippets() {
  m_snippetList->clear();
  m_chipRow->clearChips();
  SnippetLibrary* snippets = library();
  if (!snippets) return;
  QList<SnippetFolder> folders = snippets->folders();
  SnippetLibrary::sortFoldersBySortOrder(folders);
  m_chipRow->setVisible(!folders.isEmpty());
  // "All" is chip 0, the folders follow; the arrows step through them two at a time.
  m_chipRow->setArrowsShown(folders.size() + 1 >= 4);
  // The limit is the index of the last chip. Three folders make 4 chips, numbered 0 to 3: the
  // arrows appear and the limit is 3.
  m_chipRow->setScrollLimit(int(folders.size()));
  int chipIndex = 0;
  const auto chip = [&](const QString& icon, const QString& text, const QColor& colour,
                        std::optional<QUuid> id) {
    auto* button = new QuickPasteTabButton(icon, text, QuickPasteTabButton::Style::chip);
    button->setColour(colour);
    // Two empty optionals compare equal, so the All chip, made with no id, is marked when no
    // folder is chosen.
    button->setSelected(m_snippetFolderId == id);
    m_chipRow->addChip(button, chipIndex++);
    connect(button, &QAbstractButton::clicked, this, [this, id] { setSnippetFolder(id); });
  };
  if (!folders.isEmpty()) {
    chip(QStringLiteral("tray.2"), tr("All"), QColor(Qt::gray), std::nullopt);
    for (const SnippetFolder& folder : folders) {
      // Colours are accepted with or without the leading sign: FF8800 and #FF8800 give the same
      // chip. Text that is no colour falls back to blue below.
      const QColor colour(folder.color.startsWith(QLatin1Char('#')) ? folder.color
                                                                    : QLatin1Char('#') + folder.color);
      chip(folder.icon, folder.name, colour.isValid() ? colour : QColor(0x00, 0x7A, 0xFF),
           folder.id);
    }
  }
  for (const QUuid& id : filteredSnippetIds()) {
    const std::optional<Snippet> snippet = snippets->snippetWithId(id);
    if (!snippet) continue;
    const QString preview = SnippetRecords::previewText(*snippet);
    // The item's own text is the title and the preview squeezed to a single line. The separate
    // roles below hold the title and the unsqueezed preview.
    auto* item = new QListWidgetItem(snippet->title + QLatin1Char('\n') + preview.simplified(),
                                     m_snippetList);
    item->setData(Qt::UserRole, id);
    item->setData(Qt::AccessibleTextRole, snippet->title);
    const SnippetRecords::ContentKind kind = SnippetRecords::contentKind(*snippet);
    item->setData(QuickPasteListRows::SymbolRole,
                  kind == SnippetRecords::ContentKind::image   ? QStringLiteral("photo")
                  : kind == SnippetRecords::ContentKind::files ? QStringLiteral("doc")
                                                               : QStringLiteral("doc.text"));
    item->setData(QuickPasteListRows::TitleRole, snippet->title);
    item->setData(QuickPasteListRows::PreviewRole, preview);
    item->setData(QuickPasteListRows::HotkeyRole, snippet->hotkey.value_or(QString()));
  }
  // Covers an empty library, an empty folder and a search without matches; the text below tells
  // only the search apart.
  const bool empty = m_snippetList->count() == 0;
  m_snippetList->setVisible(!empty);
  m_snippetEmpty->setVisible(empty);
  m_snippetEmpty->setText(m_search->text().trimmed().isEmpty()
                              ? tr("No snippets\nSave an item as a snippet to use it here.")
                              : tr("No items\nNothing matches the search."));
}

void QuickPasteView::pasteSnippet(const QUuid& id) {
  SnippetLibrary* snippets = library();
  if (!snippets) return;
  // A copy of the snippet, without marking it used; a library switched off pastes nothing.
  const std::optional<Snippet> snippet = snippets->snippetWithId(id);
  // The copy stands last in the chain, so a disabled library or snippet leaves the clipboard
  // untouched. The panel closes in either case, but a paste is sent only after a successful copy.
  const bool written = snippets->isEnabled() && snippet && snippet->isEnabled &&
                       snippets->copySnippetToPasteboard(id);
  closeUnlessPinned();
  if (written) schedulePaste();
}

// ---- files --------------------------------------------------------------------------------

void QuickPasteView::reloadFiles() {
  // Everything from the previous tab is dropped before the new listing starts, so old files cannot
  // be clicked under a new title while it loads.
  m_fileList->clear();
  m_shownFiles.clear();
  m_listedFiles.clear();
  m_folderAccessible = false;
  QString path;
  bool vault = false;
  if (m_selectedCustomFolderId) {
    // An id without a folder leaves the path empty, and the worker then reports the folder as not
    // accessible.
    for (const CustomFolder& folder : m_customFolders)
      if (folder.id == *m_selectedCustomFolderId) path = folder.path();
  } else if (m_selectedTab == PopupMenuTab::vault) {
    vault = true;
  } else if (QuickPasteTabs::isFolderTab(m_selectedTab)) {
    path = QuickPasteFolders::folderPath(m_selectedTab, UserDefaults::standard());
  } else {
    // No folder here: a listing still under way is for a tab no longer shown.
    ++m_listingGeneration;
    m_listing = false;
    return;
  }
  // Listed once, off the GUI thread; the search then filters the list in memory. A listing
  // that comes back after another one started is dropped.
  m_listing = true;
  // If a listing starts as 5 and the user picks another tab, the new one is 6; the first result
  // then finds 6 instead of 5 and is thrown away, whichever finishes first.
  const quint64 generation = ++m_listingGeneration;
  // Called with m_listing set and the lists empty, it puts up the loading message until the worker
  // is done.
  showFiles();
  QPointer<QuickPasteView> self(this);
  // Copied, as the worker must not read the view's members: the view can be changed or destroyed
  // meanwhile. The other values it needs are captured the same way.
  const std::function<QList<QUrl>()> vaultFiles = m_services.vaultFiles;
  QThreadPool::globalInstance()->start([self, generation, path, vault, vaultFiles] {
    bool accessible = vault;
    QList<QUrl> urls;
    if (vault) {
      urls = vaultFiles ? vaultFiles() : QuickPasteFolders::listVault(QuickPasteFolders::vaultPath());
    } else {
      const QFileInfo folder(path);
      // An unset, missing or unreadable folder gives an empty list together with accessible as
      // false, which showFiles needs to tell it from a folder that is merely empty.
      accessible = !path.isEmpty() && folder.isDir() && folder.isReadable();
      if (accessible) urls = QuickPasteFolders::listFolder(path);
    }
    QList<ListedFile> files;
    const QLocale locale;
    for (const QUrl& url : urls) {
      // Size, date and kind are read from disk here on the worker and kept as finished text, so
      // filtering while the user types touches no files.
      const QFileInfo info(url.toLocalFile());
      files.append({url,
                    info.fileName(),
                    (info.isDir() ? tr("Folder") : CountText::bytes(info.size())) +
                        QStringLiteral(" · ") +
                        locale.toString(info.lastModified(), QLocale::ShortFormat),
                    info,
                    {}});
    }
    Dispatch::mainAsync([self, generation, accessible, files] {
      // Runs on the main thread, where the view is also destroyed, so the pointer cannot become
      // null between this check and the lines after it.
      if (!self || generation != self->m_listingGeneration) return;
      self->m_listing = false;
      self->m_folderAccessible = accessible;
      self->m_listedFiles = files;
      // The icons once per listing (finding a file's type may read it), not at every keystroke.
      QFileIconProvider icons;
      for (ListedFile& file : self->m_listedFiles) file.icon = icons.icon(file.info);
      self->showFiles();
    });
  });
}

// Shows what m_listedFiles holds, filtered by the search text, without touching the disk. It runs
// when a listing starts, when it ends and at each change of the search. On the history and
// snippets tabs it only clears the list.
void QuickPasteView::showFiles() {
  m_fileList->clear();
  m_shownFiles.clear();
  QString title;
  bool vault = false;
  if (m_selectedCustomFolderId) {
    for (const CustomFolder& folder : m_customFolders)
      if (folder.id == *m_selectedCustomFolderId) title = folder.name;
  } else if (m_selectedTab == PopupMenuTab::vault) {
    vault = true;
    title = tr("Vault");
  } else if (QuickPasteTabs::isFolderTab(m_selectedTab)) {
    title = QuickPasteTabs::label(m_selectedTab);
  } else {
    return;
  }
  QList<QUrl> listed;
  // filterBySearch hands back URLs alone; this leads from a URL to its details and icon. The
  // pointers go into m_listedFiles, which must not be changed until the rows below are made.
  QHash<QUrl, const ListedFile*> byUrl;
  for (const ListedFile& file : std::as_const(m_listedFiles)) {
    listed.append(file.url);
    byUrl.insert(file.url, &file);
  }
  m_shownFiles = QuickPasteFolders::filterBySearch(listed, m_search->text());
  const bool standardTab = !m_selectedCustomFolderId && QuickPasteTabs::isFolderTab(m_selectedTab);
  // Hidden during a listing because m_folderAccessible is not known yet, and with it which of the
  // two captions is right.
  m_folderButton->setVisible(standardTab && !m_listing);
  m_folderButton->setText(m_folderAccessible ? tr("Change Folder")
                                             : tr("Select %1 Folder").arg(title));
  for (const QUrl& url : m_shownFiles) {
    const ListedFile* file = byUrl.value(url);
    if (!file) continue;
    auto* item = new QListWidgetItem(file->icon, file->name + QLatin1Char('\n') + file->details,
                                     m_fileList);
    item->setData(Qt::UserRole, url);
    item->setData(QuickPasteListRows::FileRole, url);
    item->setData(Qt::AccessibleTextRole, file->name);
  }
  const bool empty = m_shownFiles.isEmpty();
  m_fileList->setVisible(!empty);
  m_fileStatus->setVisible(empty);
  // The order of the tests matters. During a listing the access flag is still false and the list
  // empty, so a later place would show the access message first. A non-empty listing with nothing
  // shown means the search hid it all; after that only empty places remain.
  if (m_listing)
    m_fileStatus->setText(tr("Loading…"));
  else if (!m_folderAccessible)
    m_fileStatus->setText(
        tr("Access Required\nGrant access to your %1 folder to see files").arg(title));
  else if (!m_listedFiles.isEmpty())
    m_fileStatus->setText(tr("No Files\nNothing matches the search"));
  else if (vault)
    m_fileStatus->setText(tr("Vault is Empty\nSave items to your vault for permanent storage"));
  else if (m_selectedCustomFolderId)
    m_fileStatus->setText(tr("No Files\nThis folder is empty"));
  else
    m_fileStatus->setText(tr("No Files\nYour %1 folder is empty").arg(title));
}

QString QuickPasteView::fileStatusText() const {
  // Asks whether the label is hidden within its page. A plain isVisible would also be false
  // whenever another page is in front or the panel is closed.
  return m_fileStatus->isVisibleTo(m_filePage) ? m_fileStatus->text() : QString();
}

void QuickPasteView::requestFolderAccess() {
  if (!m_services.chooseFolder || !QuickPasteTabs::isFolderTab(m_selectedTab)) return;
  const QString title = QuickPasteTabs::label(m_selectedTab);
  const QString path = m_services.chooseFolder(
      tr("Select %1 Folder").arg(title),
      QuickPasteFolders::folderPath(m_selectedTab, UserDefaults::standard()));
  // An empty path means the choice was called off: the stored folder and the list stay as they
  // are.
  if (path.isEmpty()) return;
  // Stored before the reload, because reloadFiles takes the path from the same settings.
  QuickPasteFolders::setFolderPath(m_selectedTab, path, UserDefaults::standard());
  reloadFiles();
}

void QuickPasteView::pasteFile(const QUrl& url) {
  if (!Pasteboard::hasGeneral()) return;
  // As in pasteItemAsFiles, this has to come before the write it refers to.
  if (m_manager) m_manager->ignoreNextChange();
  // A vault file also goes as its name, for applications that take no files.
  const bool vaultFile = !m_selectedCustomFolderId && m_selectedTab == PopupMenuTab::vault;
  const bool written = QuickPasteFiles::writeFileURLs(
      Pasteboard::general(), {url}, vaultFile ? url.fileName() : QString());
  // The panel closes whether or not the write succeeded; only the paste depends on it.
  closeUnlessPinned();
  if (written) schedulePaste();
}

// The delay gives a closing panel time to hand the keyboard back to the target window. Without a
// paste service the content simply stays on the clipboard for the user to paste.
void QuickPasteView::schedulePaste() {
  if (!m_services.sendPaste) return;
  Clock::shared().callAfter(kPasteDelayMs, this, [this] { m_services.sendPaste(); });
}
