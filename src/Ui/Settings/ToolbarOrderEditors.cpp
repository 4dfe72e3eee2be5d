// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/ToolbarOrderEditors.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Items/DockPosition.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Settings/LayoutControls.h"
#include "Ui/Settings/SettingsComponents.h"

namespace {

UserDefaults& defaults() { return UserDefaults::standard(); }
const char* kRowMime = "application/x-zelkora-toolbar-row";
constexpr int kRowHeight = 28;

bool dockedAcross() {
  return DockPosition(Settings::copyHistoryDockPosition.getUnchecked()).isHorizontalEdge();
}

template <class T>
void swapWithNeighbour(QList<T>& order, T item, int direction) {
  const int at = order.indexOf(item);
  const int other = at + direction;
  if (at < 0 || other < 0 || other >= order.size()) return;
  order.swapItemsAt(at, other);
}

// `list` with its element at `from` moved before the element at `to` (`to` may be the count).
template <class T>
QList<T> moved(QList<T> list, int from, int to) {
  if (from < 0 || from >= list.size() || to < 0 || to > list.size()) return list;
  const T item = list.takeAt(from);
  list.insert(to > from ? to - 1 : to, item);
  return list;
}

QString titleBarLabel(TitleBarItemId item) {
  switch (item) {
    case TitleBarItemId::copyTime:
      return QCoreApplication::translate("ToolbarOrderEditors", "Copy Time");
    case TitleBarItemId::fileManager:
      return QCoreApplication::translate("ToolbarOrderEditors", "Show in Files");
    case TitleBarItemId::analyze:
      return QCoreApplication::translate("ToolbarOrderEditors", "Analyze");
    case TitleBarItemId::quickLook:
      return QCoreApplication::translate("ToolbarOrderEditors", "Quick Preview");
    case TitleBarItemId::link:
      return QCoreApplication::translate("ToolbarOrderEditors", "Open Link");
    case TitleBarItemId::tts:
      return QCoreApplication::translate("ToolbarOrderEditors", "Text to Speech");
    case TitleBarItemId::trash:
      return QCoreApplication::translate("ToolbarOrderEditors", "Delete");
    case TitleBarItemId::pin:
      return QCoreApplication::translate("ToolbarOrderEditors", "Pin");
  }
  return {};
}

QString titleBarSymbol(TitleBarItemId item) {
  switch (item) {
    case TitleBarItemId::copyTime: return QStringLiteral("clock");
    case TitleBarItemId::fileManager: return QStringLiteral("folder");
    case TitleBarItemId::analyze: return QStringLiteral("text.analyze");
    case TitleBarItemId::quickLook: return QStringLiteral("eye");
    case TitleBarItemId::link: return QStringLiteral("link");
    case TitleBarItemId::tts: return QStringLiteral("play.circle.fill");
    case TitleBarItemId::trash: return QStringLiteral("trash");
    case TitleBarItemId::pin: return QStringLiteral("pin");
  }
  return {};
}

QString headerSymbol(HeaderItemId item) {
  switch (item) {
    case HeaderItemId::historySnippetsTabs: return QStringLiteral("rectangle.stack");
    case HeaderItemId::listStyleToggle: return QStringLiteral("list.bullet.rectangle");
    case HeaderItemId::studioView: return QStringLiteral("sidebar.leading");
    case HeaderItemId::collections: return QStringLiteral("square.grid.3x3");
    case HeaderItemId::settings: return QStringLiteral("gear");
    case HeaderItemId::overflowMenu: return QStringLiteral("ellipsis.circle");
  }
  return {};
}

QString footerSymbol(FooterItemId item) {
  switch (item) {
    case FooterItemId::pausePlay: return QStringLiteral("pause.fill");
    case FooterItemId::cloudSync: return QStringLiteral("arrow.triangle.2.circlepath.icloud");
    case FooterItemId::categoryFilter: return QStringLiteral("line.3.horizontal.decrease.circle");
    case FooterItemId::vault: return QStringLiteral("lock.square");
    case FooterItemId::boards: return QStringLiteral("rectangle.on.rectangle.angled");
    case FooterItemId::screenCapture: return QStringLiteral("dot.scope");
    case FooterItemId::clearHistory: return QStringLiteral("trash");
    case FooterItemId::quit: return QStringLiteral("power");
  }
  return {};
}

// What one row of an editor's list shows and does.
struct RowLook {
  QString id;
  QString symbol;
  QString label;
  const Settings::Setting<bool>* setting = nullptr;  // the visibility setting
  bool movable = false;
  bool fixedCheck = false;  // a dimmed check that cannot be changed
  bool headerMark = false;  // "(H)"
  int movableIndex = -1;
  bool first = false;
  bool last = false;
  std::function<void(int)> move;  // -1 up, +1 down
};

// The outlined list of an editor: its rows, and drops of a dragged row between them.
class ReorderList : public QFrame {
 public:
  using Drop = std::function<void(int from, int to)>;
  explicit ReorderList(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAcceptDrops(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 2, 6, 2);
    column->setSpacing(0);
  }
  void setDrop(Drop drop) { m_drop = std::move(drop); }
  void clearRows() {
    m_movable.clear();
    QLayoutItem* item;
    while ((item = layout()->takeAt(0))) {
      if (QWidget* widget = item->widget()) {
        // Out of the list at once; deleted once the event that changed the list is handled.
        widget->hide();
        widget->setParent(nullptr);
        widget->deleteLater();
      }
      delete item;
    }
  }
  void addRow(QWidget* row, bool movable) {
    row->setParent(this);
    row->setFixedHeight(kRowHeight);
    layout()->addWidget(row);
    if (movable) m_movable.append(row);
    setFixedHeight(kRowHeight * layout()->count() + 4);
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override {
    if (event->source() && event->mimeData()->hasFormat(QLatin1String(kRowMime)) &&
        m_movable.contains(qobject_cast<QWidget*>(event->source())))
      event->acceptProposedAction();
  }
  void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
  void dropEvent(QDropEvent* event) override {
    const int from = m_movable.indexOf(qobject_cast<QWidget*>(event->source()));
    if (from < 0 || !m_drop) return;
    int to = m_movable.size();
    for (int i = 0; i < m_movable.size(); ++i)
      if (event->position().y() < m_movable[i]->geometry().center().y()) {
        to = i;
        break;
      }
    event->acceptProposedAction();
    // The rows are made anew after the move: not while the drag still runs from one of them.
    QTimer::singleShot(0, this, [drop = m_drop, from, to] { drop(from, to); });
  }

 private:
  QList<QWidget*> m_movable;
  Drop m_drop;
};

// A movable row starts a drag when pulled by its handle.
class RowWidget : public QWidget {
 public:
  RowWidget(bool movable, QWidget* parent) : QWidget(parent), m_movable(movable) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    m_press = event->position().toPoint();
    QWidget::mousePressEvent(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (!m_movable || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_press).manhattanLength() < QApplication::startDragDistance())
      return QWidget::mouseMoveEvent(event);
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(QLatin1String(kRowMime), objectName().toUtf8());
    drag->setMimeData(data);
    drag->setPixmap(grab());
    drag->exec(Qt::MoveAction);
  }

 private:
  bool m_movable;
  QPoint m_press;
};

QWidget* makeRow(const RowLook& look, QWidget* parent) {
  auto* row = new RowWidget(look.movable, parent);
  row->setObjectName(QStringLiteral("toolbarRow.") + look.id);
  row->setAccessibleName(look.label);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 2, 0, 2);
  line->setSpacing(8);
  const QColor secondary = row->palette().color(QPalette::PlaceholderText);
  if (look.movable) {
    auto* arrows = new QWidget(row);
    auto* column = new QVBoxLayout(arrows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int direction : {-1, 1}) {
      auto* arrow = new QToolButton(arrows);
      arrow->setObjectName(direction < 0 ? QStringLiteral("up") : QStringLiteral("down"));
      arrow->setAccessibleName(
          direction < 0 ? QCoreApplication::translate("ToolbarOrderEditors", "Move up")
                        : QCoreApplication::translate("ToolbarOrderEditors", "Move down"));
      arrow->setAutoRaise(true);
      arrow->setFixedSize(14, 11);
      const bool disabled = direction < 0 ? look.first : look.last;
      QColor colour = secondary;
      if (disabled) colour.setAlphaF(0.3);
      arrow->setIcon(QIcon(SymbolIcon::pixmap(
          direction < 0 ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down"), 8, colour)));
      arrow->setEnabled(!disabled);
      const auto move = look.move;
      QObject::connect(arrow, &QToolButton::clicked, arrow, [move, direction] {
        if (move) QTimer::singleShot(0, [move, direction] { move(direction); });
      });
      column->addWidget(arrow);
    }
    arrows->setFixedWidth(14);
    arrows->setToolTip(QCoreApplication::translate("ToolbarOrderEditors", "Drag to reorder"));
    line->addWidget(arrows);
  } else {
    line->addSpacing(14);
  }
  const bool on = look.fixedCheck || (look.setting && look.setting->get());
  auto* check = new QCheckBox(row);
  check->setObjectName(QStringLiteral("check"));
  check->setAccessibleName(look.label);
  check->setChecked(on);
  if (look.fixedCheck) {
    // Always shown: a dimmed check that cannot be changed here.
    check->setEnabled(false);
  } else {
    const Settings::Setting<bool>* setting = look.setting;
    // Toggled, not clicked: the accessibility Toggle action changes the box without a click.
    QObject::connect(check, &QCheckBox::toggled, check, [setting](bool checked) {
      if (setting && checked != setting->get()) setting->set(checked);
    });
  }
  line->addWidget(check);
  const QColor text = on ? row->palette().color(QPalette::WindowText) : secondary;
  auto* symbol = new QLabel(row);
  symbol->setPixmap(SymbolIcon::pixmap(look.symbol, 12, text));
  symbol->setFixedWidth(16);
  line->addWidget(symbol);
  QLabel* label = LayoutControls::label(look.label, row);
  label->setWordWrap(false);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, text);
  label->setPalette(palette);
  line->addWidget(label);
  if (look.headerMark)
    line->addWidget(LayoutControls::label(QCoreApplication::translate("ToolbarOrderEditors", "(H)"),
                                          row, true));
  line->addStretch(1);
  return row;
}

}  // namespace

ToolbarOrderEditors::ToolbarOrderEditors(QObject* parent)
    : QObject(parent),
      m_titleBar(TitleBarItemIds::loadOrder(defaults())),
      m_header(HeaderItems::loadOrder(defaults())),
      m_footer(FooterItems::loadOrder(defaults())) {}

QList<HeaderItemId> ToolbarOrderEditors::movableHeaderItems(const QList<HeaderItemId>& order,
                                                            bool across) {
  QList<HeaderItemId> result;
  for (HeaderItemId item : order)
    if (item == HeaderItemId::settings || item == HeaderItemId::overflowMenu ||
        (item == HeaderItemId::listStyleToggle && !across))
      result.append(item);
  return result;
}

const Settings::Setting<bool>& ToolbarOrderEditors::visibility(TitleBarItemId item) {
  switch (item) {
    case TitleBarItemId::copyTime:
      return Settings::showCopyTime;
    case TitleBarItemId::fileManager:
      return Settings::showFileManagerButton;
    case TitleBarItemId::analyze:
      return Settings::showLanguageModelButton;
    case TitleBarItemId::quickLook:
      return Settings::showQuickLookButton;
    case TitleBarItemId::link:
      return Settings::showLinkButton;
    case TitleBarItemId::tts:
      return Settings::showTTSButton;
    case TitleBarItemId::trash:
      return Settings::showTrashButton;
    case TitleBarItemId::pin:
      return Settings::showPinButton;
  }
  return Settings::showPinButton;
}

const Settings::Setting<bool>& ToolbarOrderEditors::visibility(HeaderItemId item) {
  switch (item) {
    case HeaderItemId::historySnippetsTabs:
      return Settings::showHistorySnippetsTabsInFooter;
    case HeaderItemId::listStyleToggle:
      return Settings::showHeaderListStyleToggle;
    case HeaderItemId::studioView:
      return Settings::showDetailViewButtonInHeader;
    case HeaderItemId::collections:
      return Settings::showCollectionsButtonInHeader;
    case HeaderItemId::settings:
      return Settings::showSettingsButtonInFooter;
    case HeaderItemId::overflowMenu:
      return Settings::showOverflowMenuInHeader;
  }
  return Settings::showOverflowMenuInHeader;
}

const Settings::Setting<bool>& ToolbarOrderEditors::visibility(FooterItemId item) {
  switch (item) {
    case FooterItemId::pausePlay:
      return Settings::showPausePlayInFooter;
    case FooterItemId::cloudSync:
      return Settings::showSyncStatusInFooter;
    case FooterItemId::categoryFilter:
      return Settings::showCategoryFilterInFooter;
    case FooterItemId::vault:
      return Settings::showVaultButtonInFooter;
    case FooterItemId::boards:
      return Settings::showClipboardBoardsButtonInFooter;
    case FooterItemId::screenCapture:
      return Settings::showScreenCaptureButtonInFooter;
    case FooterItemId::clearHistory:
      return Settings::showClearHistoryInFooter;
    case FooterItemId::quit:
      return Settings::showQuitButtonInFooter;
  }
  return Settings::showQuitButtonInFooter;
}

// ---- moves and resets ----------------------------------------------------------------------

void ToolbarOrderEditors::moveTitleBarItem(TitleBarItemId item, int direction) {
  const QList<TitleBarItemId> before = m_titleBar;
  swapWithNeighbour(m_titleBar, item, direction);
  if (m_titleBar == before) return;
  TitleBarItemIds::saveOrder(defaults(), m_titleBar);
  emit ordersChanged();
}

void ToolbarOrderEditors::moveHeaderItem(HeaderItemId item, int direction) {
  QList<HeaderItemId> withoutTabs = m_header;
  withoutTabs.removeAll(HeaderItemId::historySnippetsTabs);
  const int at = withoutTabs.indexOf(item);
  const int other = at + direction;
  if (at < 0 || other < 0 || other >= withoutTabs.size()) return;
  const int a = m_header.indexOf(item);
  const int b = m_header.indexOf(withoutTabs[other]);
  m_header.swapItemsAt(a, b);
  HeaderItems::saveOrder(defaults(), m_header);
  emit ordersChanged();
}

void ToolbarOrderEditors::moveFooterItem(FooterItemId item, int direction) {
  const QList<FooterItemId> before = m_footer;
  swapWithNeighbour(m_footer, item, direction);
  if (m_footer == before) return;
  FooterItems::saveOrder(defaults(), m_footer);
  emit ordersChanged();
}

void ToolbarOrderEditors::dropTitleBarItem(int from, int to) {
  m_titleBar = moved(m_titleBar, from, to);
  TitleBarItemIds::saveOrder(defaults(), m_titleBar);
  emit ordersChanged();
}

void ToolbarOrderEditors::dropHeaderItem(int from, int to) {
  const QList<HeaderItemId> listed = movableHeaderItems(m_header, dockedAcross());
  QList<HeaderItemId> order;
  for (HeaderItemId item : m_header)
    if (item == HeaderItemId::historySnippetsTabs) order.append(item);
  for (HeaderItemId item : m_header)
    if (item != HeaderItemId::historySnippetsTabs && !listed.contains(item)) order.append(item);
  order += moved(listed, from, to);
  m_header = order;
  HeaderItems::saveOrder(defaults(), m_header);
  emit ordersChanged();
}

void ToolbarOrderEditors::dropFooterItem(int from, int to) {
  m_footer = moved(m_footer, from, to);
  FooterItems::saveOrder(defaults(), m_footer);
  emit ordersChanged();
}

void ToolbarOrderEditors::resetTitleBarOrder() {
  TitleBarItemIds::resetOrder(defaults());
  m_titleBar = TitleBarItemIds::allCases();
  emit ordersChanged();
}

void ToolbarOrderEditors::resetHeaderOrder() {
  HeaderItems::resetOrder(defaults());
  m_header = HeaderItems::defaultOrder();
  emit ordersChanged();
}

void ToolbarOrderEditors::resetFooterOrder() {
  FooterItems::resetOrder(defaults());
  m_footer = FooterItems::defaultOrder();
  emit ordersChanged();
}

// ---- the editors ---------------------------------------------------------------------------

QWidget* ToolbarOrderEditors::editorBlock(QWidget* parent, const QString& title,
                                          const QString& description, std::function<void()> reset,
                                          QFrame** list) {
  auto* box = new QWidget(parent);
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  column->addWidget(LayoutControls::label(title, box));
  auto* line = new QHBoxLayout;
  line->addWidget(LayoutControls::label(description, box, true), 1);
  auto* resetButton = new QToolButton(box);
  resetButton->setObjectName(QStringLiteral("resetOrder"));
  resetButton->setAutoRaise(true);
  resetButton->setToolTip(tr("Reset order"));
  resetButton->setAccessibleName(tr("Reset order"));
  resetButton->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("arrow.counterclockwise"), 12,
                                                box->palette().color(QPalette::PlaceholderText))));
  connect(resetButton, &QToolButton::clicked, this,
          [reset] { QTimer::singleShot(0, [reset] { reset(); }); });
  line->addWidget(resetButton);
  column->addLayout(line);
  auto* rows = new ReorderList(box);
  column->addWidget(rows);
  *list = rows;
  return box;
}

QWidget* ToolbarOrderEditors::itemToolbarEditor(QWidget* parent) {
  QFrame* list = nullptr;
  QWidget* box = editorBlock(
      parent, LayoutControls::localized("settings.toolbar.title"),
      tr("Choose which buttons appear in the item title bar. "
         "Drag to reorder."),
      [this] { resetTitleBarOrder(); }, &list);
  box->setObjectName(QStringLiteral("itemToolbarEditor"));
  static_cast<ReorderList*>(list)->setDrop([this](int from, int to) { dropTitleBarItem(from, to); });
  QStringList keys = {Settings::showContentTypeLabel.key()};
  for (TitleBarItemId item : TitleBarItemIds::allCases()) keys << visibility(item).key();
  const auto fill = [this, list] { fillItemToolbar(list); };
  LayoutControls::follow(list, keys, fill);
  connect(this, &ToolbarOrderEditors::ordersChanged, list, fill);
  return box;
}

void ToolbarOrderEditors::fillItemToolbar(QFrame* frame) {
  auto* list = static_cast<ReorderList*>(frame);
  list->clearRows();
  RowLook content;
  content.id = QStringLiteral("contentType");
  content.symbol = QStringLiteral("textformat");
  content.label = tr("Content Type");
  content.setting = &Settings::showContentTypeLabel;
  list->addRow(makeRow(content, list), false);
  for (int i = 0; i < m_titleBar.size(); ++i) {
    const TitleBarItemId item = m_titleBar[i];
    RowLook look;
    look.id = TitleBarItemIds::rawValue(item);
    look.symbol = titleBarSymbol(item);
    look.label = titleBarLabel(item);
    look.setting = &visibility(item);
    look.movable = true;
    look.movableIndex = i;
    look.first = i == 0;
    look.last = i == m_titleBar.size() - 1;
    QPointer<ToolbarOrderEditors> self(this);
    look.move = [self, item](int direction) {
      if (self) self->moveTitleBarItem(item, direction);
    };
    list->addRow(makeRow(look, list), true);
  }
}

QWidget* ToolbarOrderEditors::headerIconsEditor(QWidget* parent) {
  QFrame* list = nullptr;
  QWidget* box = editorBlock(
      parent, tr("Header Icons"),
      tr("Choose which icons appear in the header toolbar. Drag "
         "to reorder."),
      [this] { resetHeaderOrder(); }, &list);
  box->setObjectName(QStringLiteral("headerIconsEditor"));
  static_cast<ReorderList*>(list)->setDrop([this](int from, int to) { dropHeaderItem(from, to); });
  QStringList keys = {Settings::copyHistoryDockPosition.key()};
  for (HeaderItemId item : HeaderItems::all()) keys << visibility(item).key();
  const auto fill = [this, list] { fillHeader(list); };
  LayoutControls::follow(list, keys, fill);
  connect(this, &ToolbarOrderEditors::ordersChanged, list, fill);

  // Docked across the top or bottom the footer's items sit in the overflow menu.
  auto* overflow = new QWidget(box);
  overflow->setObjectName(QStringLiteral("overflowMenuEditor"));
  auto* column = new QVBoxLayout(overflow);
  column->setContentsMargins(0, 4, 0, 0);
  column->setSpacing(4);
  auto* line = new QHBoxLayout;
  line->addWidget(LayoutControls::label(tr("Overflow Menu"), overflow, true), 1);
  auto* reset = new QToolButton(overflow);
  reset->setObjectName(QStringLiteral("resetOrder"));
  reset->setAutoRaise(true);
  reset->setToolTip(tr("Reset order"));
  reset->setAccessibleName(tr("Reset order"));
  reset->setIcon(QIcon(SymbolIcon::pixmap(QStringLiteral("arrow.counterclockwise"), 12,
                                          overflow->palette().color(QPalette::PlaceholderText))));
  connect(reset, &QToolButton::clicked, this,
          [this] { QTimer::singleShot(0, this, [this] { resetFooterOrder(); }); });
  line->addWidget(reset);
  column->addLayout(line);
  auto* rows = new ReorderList(overflow);
  rows->setDrop([this](int from, int to) { dropFooterItem(from, to); });
  column->addWidget(rows);
  box->layout()->addWidget(overflow);
  QStringList footerKeys = {Settings::showHeaderListStyleToggle.key()};
  for (FooterItemId item : FooterItems::all()) footerKeys << visibility(item).key();
  const auto fillOverflowRows = [this, rows] { fillOverflow(rows); };
  LayoutControls::follow(rows, footerKeys, fillOverflowRows);
  connect(this, &ToolbarOrderEditors::ordersChanged, rows, fillOverflowRows);
  LayoutControls::showWhile(overflow, {Settings::copyHistoryDockPosition.key()},
                            [] { return dockedAcross(); });
  return box;
}

void ToolbarOrderEditors::fillHeader(QFrame* frame) {
  auto* list = static_cast<ReorderList*>(frame);
  list->clearRows();
  for (HeaderItemId item : m_header) {
    if (item != HeaderItemId::historySnippetsTabs) continue;
    RowLook look;
    look.id = HeaderItems::rawValue(item);
    look.symbol = headerSymbol(item);
    look.label = HeaderItems::displayName(item);
    look.setting = &visibility(item);
    look.headerMark = true;
    list->addRow(makeRow(look, list), false);
  }
  const QList<HeaderItemId> movable = movableHeaderItems(m_header, dockedAcross());
  for (int i = 0; i < movable.size(); ++i) {
    const HeaderItemId item = movable[i];
    RowLook look;
    look.id = HeaderItems::rawValue(item);
    look.symbol = headerSymbol(item);
    look.label = HeaderItems::displayName(item);
    look.setting = &visibility(item);
    look.movable = true;
    look.movableIndex = i;
    look.first = i == 0;
    look.last = i == movable.size() - 1;
    look.fixedCheck = item == HeaderItemId::overflowMenu;
    look.headerMark = item == HeaderItemId::settings;
    QPointer<ToolbarOrderEditors> self(this);
    look.move = [self, item](int direction) {
      if (self) self->moveHeaderItem(item, direction);
    };
    list->addRow(makeRow(look, list), true);
  }
}

void ToolbarOrderEditors::fillOverflow(QFrame* frame) {
  auto* list = static_cast<ReorderList*>(frame);
  list->clearRows();
  RowLook toggle;
  toggle.id = QStringLiteral("overflowListStyleToggle");
  toggle.symbol = QStringLiteral("list.bullet.rectangle");
  toggle.label = tr("List Style Toggle");
  toggle.setting = &Settings::showHeaderListStyleToggle;
  list->addRow(makeRow(toggle, list), false);
  fillFooter(list);
}

void ToolbarOrderEditors::fillFooter(QFrame* frame) {
  auto* list = static_cast<ReorderList*>(frame);
  for (int i = 0; i < m_footer.size(); ++i) {
    const FooterItemId item = m_footer[i];
    RowLook look;
    look.id = FooterItems::rawValue(item);
    look.symbol = footerSymbol(item);
    look.label = FooterItems::displayName(item);
    look.setting = &visibility(item);
    look.movable = true;
    look.movableIndex = i;
    look.first = i == 0;
    look.last = i == m_footer.size() - 1;
    QPointer<ToolbarOrderEditors> self(this);
    look.move = [self, item](int direction) {
      if (self) self->moveFooterItem(item, direction);
    };
    list->addRow(makeRow(look, list), true);
  }
}

QWidget* ToolbarOrderEditors::footerIconsEditor(QWidget* parent) {
  QFrame* list = nullptr;
  QWidget* box = editorBlock(
      parent, tr("Footer Icons"),
      tr("Choose which icons appear in the footer toolbar. Drag "
         "to reorder."),
      [this] { resetFooterOrder(); }, &list);
  box->setObjectName(QStringLiteral("footerIconsEditor"));
  static_cast<ReorderList*>(list)->setDrop([this](int from, int to) { dropFooterItem(from, to); });
  QStringList keys;
  for (FooterItemId item : FooterItems::all()) keys << visibility(item).key();
  const auto fill = [this, list] {
    static_cast<ReorderList*>(list)->clearRows();
    fillFooter(list);
  };
  LayoutControls::follow(list, keys, fill);
  connect(this, &ToolbarOrderEditors::ordersChanged, list, fill);
  return box;
}

QWidget* ToolbarOrderEditors::coloredFooterIconsRow(QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  line->addWidget(LayoutControls::titled(
                      tr("Colored Footer Icons"),
                      tr("Use colored icons for sync, trash, pause, and quit buttons."), box),
                  1);
  line->addWidget(
      SettingsControls::makeSwitch(Settings::footerColoredIcons, tr("Colored Footer Icons"), box));
  return box;
}
