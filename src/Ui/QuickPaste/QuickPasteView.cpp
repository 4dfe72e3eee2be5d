#include "Ui/QuickPaste/QuickPasteView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Base/Clock.h"
#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Platform/Pasteboard.h"
#include "Ui/QuickPaste/QuickPasteFiles.h"
#include "Ui/QuickPaste/QuickPasteItemsModel.h"
#include "Ui/QuickPaste/QuickPasteKeys.h"
#include "Ui/QuickPaste/QuickPasteRowDelegate.h"

namespace {

const QString kShowPinKey = QStringLiteral("quickPasteShowPinButtonInTitleBar");
const QString kKeepOpenKey = QStringLiteral("quickPasteKeepWindowOpenAfterPaste");

ThemeColors currentColors() {
  if (ThemeManager* theme = ThemeManager::shared()) return theme->colors();
  return ThemeColors::defaultPalette(ColorScheme::light);
}

}  // namespace

QuickPasteView::QuickPasteView(ClipboardManager* manager, Services services, QWidget* parent)
    : QWidget(parent), m_manager(manager), m_services(std::move(services)) {
  setObjectName(QStringLiteral("QuickPasteView"));
  setAccessibleName(QStringLiteral("Quick Paste"));
  setFixedSize(kWidth, kHeight);
  m_model = new QuickPasteItemsModel(manager, this);
  buildLayout();
  connect(m_model, &QuickPasteItemsModel::rowsRebuilt, this, &QuickPasteView::rowsRebuilt);
  connect(&UserDefaults::standard(), &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key == kShowPinKey || key == kKeepOpenKey) updatePinButton();
  });
  if (ThemeManager* theme = ThemeManager::shared())
    connect(theme, &ThemeManager::themeChanged, this, &QuickPasteView::applyTheme);
  applyTheme();
  rowsRebuilt();
}

QuickPasteView::~QuickPasteView() { handleDisappear(); }

bool QuickPasteView::isPinnedOpen() {
  const UserDefaults& defaults = UserDefaults::standard();
  return defaults.boolForKey(kShowPinKey, false) && defaults.boolForKey(kKeepOpenKey, false);
}

const ClipboardItemList& QuickPasteView::displayItems() const { return m_model->displayItems(); }

bool QuickPasteView::isShowingEmptyView() const { return m_content->currentWidget() == m_empty; }

void QuickPasteView::buildLayout() {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* titleBar = new QWidget(this);
  titleBar->setObjectName(QStringLiteral("QuickPasteTitleBar"));
  auto* titleRow = new QHBoxLayout(titleBar);
  titleRow->setContentsMargins(14, 12, 14, 8);
  m_title = new QLabel(QStringLiteral("Quick Paste"), titleBar);
  m_title->setTextFormat(Qt::PlainText);
  QFont titleFont = m_title->font();
  titleFont.setPixelSize(14);
  titleFont.setWeight(QFont::DemiBold);
  m_title->setFont(titleFont);
  m_hint = new QLabel(QStringLiteral("1–9, 0 or Return to paste"), titleBar);
  m_hint->setTextFormat(Qt::PlainText);
  QFont hintFont = m_hint->font();
  hintFont.setPixelSize(11);
  m_hint->setFont(hintFont);
  m_pin = new QToolButton(titleBar);
  m_pin->setAutoRaise(true);
  m_pin->setFocusPolicy(Qt::NoFocus);
  m_close = new QToolButton(titleBar);
  m_close->setAutoRaise(true);
  m_close->setFocusPolicy(Qt::NoFocus);
  m_close->setAccessibleName(QStringLiteral("Close"));
  m_close->setToolTip(QStringLiteral("Close Quick Paste"));
  titleRow->addWidget(m_title);
  titleRow->addStretch(1);
  titleRow->addWidget(m_hint);
  titleRow->addSpacing(8);
  titleRow->addWidget(m_pin);
  titleRow->addSpacing(8);
  titleRow->addWidget(m_close);
  column->addWidget(titleBar);
  connect(m_pin, &QToolButton::clicked, this, [] {
    UserDefaults& defaults = UserDefaults::standard();
    defaults.set(kKeepOpenKey, !defaults.boolForKey(kKeepOpenKey, false));
  });
  connect(m_close, &QToolButton::clicked, this, &QuickPasteView::requestClose);

  auto* searchRow = new QWidget(this);
  auto* searchLayout = new QHBoxLayout(searchRow);
  searchLayout->setContentsMargins(24, 8, 24, 8);
  m_search = new QLineEdit(searchRow);
  m_search->setObjectName(QStringLiteral("QuickPasteSearch"));
  m_search->setAccessibleName(QStringLiteral("Search"));
  m_search->setPlaceholderText(QStringLiteral("Search"));
  m_search->setClearButtonEnabled(true);
  m_search->setFixedHeight(32);
  searchLayout->addWidget(m_search);
  column->addWidget(searchRow);
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_resetOnRebuild = true;
    m_model->setSearchText(text);
    m_resetOnRebuild = false;
  });

  auto* divider = new QFrame(this);
  divider->setObjectName(QStringLiteral("QuickPasteDivider"));
  divider->setFixedHeight(1);
  column->addWidget(divider);

  m_content = new QStackedWidget(this);
  m_list = new QListView(m_content);
  m_list->setObjectName(QStringLiteral("QuickPasteList"));
  m_list->setAccessibleName(QStringLiteral("Quick Paste items"));
  m_list->setFrameShape(QFrame::NoFrame);
  m_list->setFocusPolicy(Qt::NoFocus);
  m_list->setMouseTracking(true);
  m_list->setUniformItemSizes(true);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  m_list->setAttribute(Qt::WA_TranslucentBackground);
  m_list->viewport()->setAutoFillBackground(false);
  m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
  m_list->setContentsMargins(0, 2, 0, 12);
  m_list->setModel(m_model);
  m_delegate = new QuickPasteRowDelegate(m_list);
  m_list->setItemDelegate(m_delegate);
  m_list->viewport()->installEventFilter(this);
  connect(m_list, &QListView::clicked, this,
          [this](const QModelIndex& index) { selectAndPaste(index.row()); });
  connect(m_list, &QListView::entered, this,
          [this](const QModelIndex& index) { setHoveredIndex(index.row()); });

  m_empty = new QWidget(m_content);
  m_empty->setObjectName(QStringLiteral("QuickPasteEmpty"));
  auto* emptyLayout = new QVBoxLayout(m_empty);
  emptyLayout->addStretch(1);
  auto* emptyTitle = new QLabel(QStringLiteral("No items"), m_empty);
  auto* emptySubtitle = new QLabel(QStringLiteral("Copy something, or change the search."), m_empty);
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
  emptyLayout->insertSpacing(2, 4);
  emptyLayout->addStretch(1);
  m_content->addWidget(m_list);
  m_content->addWidget(m_empty);
  column->addWidget(m_content, 1);
  setFocusProxy(m_search);
  updatePinButton();
}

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
  if (auto* divider = findChild<QFrame*>(QStringLiteral("QuickPasteDivider"))) {
    QColor line = colors.divider;
    line.setAlphaF(0.65);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(line.name(QColor::HexArgb)));
  }
  const qreal dpr = devicePixelRatioF();
  m_close->setIcon(QIcon(
      SymbolIcon::pixmap(QStringLiteral("xmark.circle.fill"), 16, colors.secondaryText, dpr)));
  updatePinButton();
  update();
}

void QuickPasteView::updatePinButton() {
  const UserDefaults& defaults = UserDefaults::standard();
  const bool shown = defaults.boolForKey(kShowPinKey, false);
  const bool keptOpen = defaults.boolForKey(kKeepOpenKey, false);
  m_pin->setVisible(shown);
  const ThemeColors colors = currentColors();
  m_pin->setIcon(QIcon(SymbolIcon::pixmap(keptOpen ? QStringLiteral("pin.fill")
                                                   : QStringLiteral("pin"),
                                          14, keptOpen ? colors.accent : colors.secondaryText,
                                          devicePixelRatioF())));
  const QString tip = keptOpen ? QStringLiteral("Unpin Quick Paste window")
                               : QStringLiteral("Pin Quick Paste window open after pasting");
  m_pin->setToolTip(tip);
  m_pin->setAccessibleName(tip);
  m_pin->setCheckable(true);
  m_pin->setChecked(keptOpen);
}

void QuickPasteView::paintEvent(QPaintEvent*) {
  const ThemeColors colors = currentColors();
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath shape;
  shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
  painter.fillPath(shape, colors.background);
  QColor outline = colors.divider;
  outline.setAlphaF(0.7);
  painter.setPen(QPen(outline, 1.0));
  painter.drawPath(shape);
}

// ---- appearance ---------------------------------------------------------------------------

void QuickPasteView::handleAppear() {
  if (!m_monitoring) {
    qApp->installEventFilter(this);
    m_monitoring = true;
  }
  resetSelection();
  m_search->setFocus(Qt::OtherFocusReason);
}

void QuickPasteView::handleDisappear() {
  if (m_monitoring) {
    qApp->removeEventFilter(this);
    m_monitoring = false;
  }
  setHoveredIndex(-1);
}

bool QuickPasteView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_list->viewport() && event->type() == QEvent::Leave) setHoveredIndex(-1);
  if (event->type() == QEvent::KeyPress && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == window()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Once per press: the application filter sees the event at each widget it goes through.
    if (watched == QApplication::focusWidget() || watched == window() ||
        !QApplication::focusWidget())
      return handleKeyPress(key->key(), key->modifiers());
  }
  return QWidget::eventFilter(watched, event);
}

// ---- keys ---------------------------------------------------------------------------------

bool QuickPasteView::handleKeyPress(int qtKey, Qt::KeyboardModifiers modifiers) {
  using Kind = QuickPasteKeyCommand::Kind;
  const QuickPasteKeyCommand command = QuickPasteKeyCommand::forKey(qtKey, modifiers);
  switch (command.kind) {
    case Kind::pasteRow:
      if (command.row >= displayItems().size()) return false;
      selectAndPaste(command.row);
      return true;
    case Kind::pasteSelected:
      if (m_selectedIndex != -1) selectAndPaste(m_selectedIndex);
      return true;
    case Kind::close:
      requestClose();
      return true;
    case Kind::previousTab:
    case Kind::nextTab:
      // No tab row without the snippet library's tabs: the keys reach the search field.
      return false;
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
    m_list->scrollTo(modelIndex, QAbstractItemView::PositionAtCenter);
  } else {
    m_list->selectionModel()->clear();
  }
  m_list->viewport()->update();
  emit selectedIndexChanged(index);
}

void QuickPasteView::setHoveredIndex(int index) {
  if (index == m_hoveredIndex) return;
  m_hoveredIndex = index;
  m_delegate->setHoveredRow(index);
  m_list->viewport()->update();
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

void QuickPasteView::clampSelection() {
  setSelectedIndex(QuickPasteSelection::clamped(m_selectedIndex, int(displayItems().size())));
}

void QuickPasteView::rowsRebuilt() {
  m_content->setCurrentWidget(displayItems().isEmpty() ? m_empty : m_list);
  // The model was reset: the view's own selection went with it.
  const int keep = m_selectedIndex;
  m_selectedIndex = -2;
  setSelectedIndex(m_resetOnRebuild ? QuickPasteSelection::reset(int(displayItems().size()))
                                    : QuickPasteSelection::clamped(keep, int(displayItems().size())));
  if (m_hoveredIndex >= displayItems().size()) setHoveredIndex(-1);
}

void QuickPasteView::clearSearch() {
  m_search->clear();
  resetSelection();
}

// ---- paste --------------------------------------------------------------------------------

void QuickPasteView::requestClose() {
  NotificationCenter::defaultCenter().post(kClosePopupHistory);
}

void QuickPasteView::closeUnlessPinned() {
  if (!isPinnedOpen()) requestClose();
}

bool QuickPasteView::copyThroughHistory(ClipboardManager* manager, const ClipboardItemPtr& item) {
  if (!manager || !item || !Pasteboard::hasGeneral()) return false;
  const qint64 before = Pasteboard::general().changeCount();
  manager->copyItemToPasteboard(item);
  return Pasteboard::general().changeCount() != before;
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
    if (m_manager) m_manager->ignoreNextChange();
    written = QuickPasteFiles::writeFileURLs(Pasteboard::general(), urls);
  }
  if (!written) {
    if (m_services.showPasteError)
      m_services.showPasteError(QStringLiteral("Failed to prepare files for the file manager"));
    return;
  }
  closeUnlessPinned();
  if (!m_services.sendPaste) return;
  Clock::shared().callAfter(kPasteDelayMs, this, [this] { m_services.sendPaste(); });
}
