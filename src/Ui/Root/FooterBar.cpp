// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Root/FooterBar.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "Actions/RevealGate.h"
#include "Base/Clock.h"
#include "Base/LocalizedStrings.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "History/HistoryCategories.h"
#include "History/HistoryFeed.h"
#include "Items/AppNotifications.h"
#include "Items/DockPosition.h"
#include "Ui/Kit/FastTooltip.h"
#include "Ui/Kit/Motion.h"
#include "Ui/Kit/OverflowMenuRow.h"
#include "Ui/Kit/PopoverHost.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Tray/VaultMenuButton.h"
#include "Vault/VaultStore.h"
#include "Ui/Root/BoardsFooterSection.h"
#include "Ui/Root/ChromeLayout.h"
#include "Ui/Root/FooterText.h"

namespace {

// An 18-pixel icon in a 32-pixel button without padding leaves 7 pixels free on each side.
constexpr int kIconSide = 18;
constexpr int kButtonSide = 32;
const QColor kOrange(255, 149, 0);
const QColor kBlue(0, 122, 255);
const QColor kGreen(52, 199, 89);
const QColor kRed(255, 59, 48);
const Motion::Curve kFooterSpring = Motion::Curve::spring(0.25, 0.8);
const Motion::Curve kBoardsSpring = Motion::Curve::spring(0.22, 0.85);

// Without a theme manager the footer is drawn in the default light palette.
ThemeColors coloursOf(const ThemeManager* themeManager) {
  return themeManager ? themeManager->colors() : ThemeColors::defaultPalette(ColorScheme::light);
}

// Makes a borderless icon button whose tooltip also serves as its accessible name. TabFocus lets
// Tab reach it, while a click leaves the keyboard focus where it was, for example in a search
// field.
QToolButton* iconButton(QWidget* parent, const QString& symbol, const QColor& colour,
                        const QString& tooltip) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::TabFocus);
  button->setFixedSize(kButtonSide, kButtonSide);
  button->setIconSize(QSize(kIconSide, kIconSide));
  button->setIcon(SymbolIcon::pixmap(symbol, kIconSide, colour, button->devicePixelRatioF()));
  button->setAccessibleName(tooltip);
  button->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
  FastTooltip::set(button, tooltip);
  return button;
}

// Decides whether Clear History can be used: null entries are skipped, and a list of pinned items
// alone gives false, as does a missing manager.
bool hasUnpinnedItem(const HistoryFeed* manager) {
  if (!manager) return false;
  for (const ClipboardItemPtr& item : manager->clipboardItems())
    if (item && !item->isPinned()) return true;
  return false;
}

// A running sync wins over the last result: after an error the icon is red, but it turns orange as
// soon as the next sync starts. Blue means that there is no result yet or no manager.
QColor syncColour(const HistoryFeed* manager) {
  if (!manager) return kBlue;
  if (manager->isSyncing()) return kOrange;
  switch (manager->syncResult().kind) {
    case SyncResult::Kind::none: return kBlue;
    case SyncResult::Kind::success: return kGreen;
    case SyncResult::Kind::error: return kRed;
  }
  return kBlue;
}

}  // namespace

// Creates the parts that live as long as the footer: the chevron, the empty row, the overflow
// button with its popover host, and the edge menu. rebuild() decides which of them show and fills
// the row. The manager and the theme manager may be null; their signals are then not connected.
FooterBar::FooterBar(UserDefaults& defaults, ThemeManager* themeManager,
                     HistoryFeed* manager, HistoryCategories* categories, VaultStore* vault,
                     QWidget* parent)
    : QWidget(parent),
      m_defaults(defaults),
      m_themeManager(themeManager),
      m_manager(manager),
      m_categories(categories),
      m_vault(vault) {
  setAccessibleName(tr("Footer"));
  m_layout = new QVBoxLayout(this);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setSpacing(0);

  m_chevron = new QToolButton(this);
  m_chevron->setAutoRaise(true);
  m_chevron->setFocusPolicy(Qt::TabFocus);
  m_chevron->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  m_chevron->setFixedHeight(20);
  m_chevron->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
  // Writes the setting and nothing more; the valueChanged connection below sees the key and calls
  // rebuild(), which opens or shuts the row.
  connect(m_chevron, &QToolButton::clicked, this, [this] {
    Settings::isFooterExpanded.set(!Settings::isFooterExpanded.get(m_defaults), m_defaults);
  });
  m_layout->addWidget(m_chevron);

  m_row = new QWidget(this);
  m_rowLayout = new QHBoxLayout(m_row);
  m_rowLayout->setContentsMargins(0, 4, 0, 4);
  m_layout->addWidget(m_row);

  m_overflow = new QToolButton(this);
  m_overflow->setAutoRaise(true);
  m_overflow->setFocusPolicy(Qt::TabFocus);
  m_overflow->setFixedSize(kButtonSide, kButtonSide);
  m_overflow->setIconSize(QSize(kIconSide, kIconSide));
  m_overflow->setAccessibleName(tr("More options"));
  m_overflow->setObjectName(QStringLiteral("footer-moreOptions"));
  m_overflow->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
  FastTooltip::set(m_overflow, tr("More options"));
  connect(m_overflow, &QToolButton::clicked, this,
          [this] { setOverflowShowing(!m_overflowShowing); });
  // The popover opens above the footer.
  m_overflowHost = new PopoverHost(
      m_overflow, PopoverPlacement::ArrowEdge::bottom, [this] { return makeOverflowContent(); },
      m_themeManager, Popover::Flavour::menu);
  // Parented to the footer, so the host is destroyed along with it.
  m_overflowHost->setParent(this);
  // Catches a popover that closed without setOverflowShowing(), which clears the flag before it
  // closes the host. Without this the flag would stay true, the button would keep its filled look,
  // and the next click would close instead of open.
  connect(m_overflowHost, &PopoverHost::presentedChanged, this, [this](bool shown) {
    if (!shown && m_overflowShowing) {
      m_overflowShowing = false;
      rebuild();
    }
  });

  m_edgeMenu = new QToolButton(this);
  m_edgeMenu->setAutoRaise(true);
  m_edgeMenu->setFixedSize(24, 20);
  m_edgeMenu->setPopupMode(QToolButton::InstantPopup);
  m_edgeMenu->setAccessibleName(tr("Footer menu"));
  m_edgeMenu->setStyleSheet(
      QStringLiteral("QToolButton { border: none; } QToolButton::menu-indicator { image: none; }"));
  m_edgeMenu->setMenu(new QMenu(m_edgeMenu));
  // Filled at each opening, so its entries reflect the state of that moment and no other change
  // has to update them.
  connect(m_edgeMenu->menu(), &QMenu::aboutToShow, this, [this] { fillEdgeMenu(); });
  m_layout->addWidget(m_edgeMenu, 0, Qt::AlignHCenter);

  // Every key that starts with "show" causes a rebuild, whatever setting it belongs to; the other
  // keys are compared in full. A new setting that affects the footer and has another prefix must
  // be added here.
  connect(&m_defaults, &UserDefaults::valueChanged, this, [this](const QString& key) {
    if (key.startsWith(QLatin1String("show")) || key == Settings::isFooterExpanded.key() ||
        key == Settings::copyHistoryDockPosition.key() ||
        key == Settings::isCloudSyncEnabled.key() ||
        key == Settings::footerColoredIcons.key() || key == FooterItems::storageKey())
      rebuild();
  });
  // Registered with this footer as the observer, which the destructor uses to remove it again.
  NotificationCenter::defaultCenter().addObserver(FooterItems::changeNotification(), this,
                                                  [this](const Notification&) { rebuild(); });
  if (m_manager) {
    // A change of the managers touches one item: only its control is made again (a copy
    // arrives often and changes no more than whether Clear History can be used).
    const auto follow = [this](auto signal, FooterItemId item) {
      // The slot takes no arguments, so the same helper fits signals with different parameters.
      connect(m_manager, signal, this, [this, item] { updateItem(item); });
    };
    follow(&HistoryFeed::isEnabledChanged, FooterItemId::pausePlay);
    follow(&HistoryFeed::syncStateChanged, FooterItemId::cloudSync);
    follow(&HistoryFeed::clipboardItemsChanged, FooterItemId::clearHistory);
    follow(&HistoryFeed::activeClipboardBoardIDChanged, FooterItemId::boards);
    follow(&HistoryFeed::selectedCategoryFilterChanged, FooterItemId::categoryFilter);
  }
  // The icons are pixmaps already painted in the theme's colours, so a new theme means making them
  // all again.
  if (m_themeManager)
    connect(m_themeManager, &ThemeManager::themeChanged, this, &FooterBar::rebuild);
  // The row is built by the owner's first rebuild(), once it has set the actions (which decide
  // some of the items).
}

// The notification center outlives the footer, and its callback captures this, so the registration
// has to end here.
FooterBar::~FooterBar() { NotificationCenter::defaultCenter().removeObservers(this); }

void FooterBar::setListContentWidth(double width) {
  if (width == m_width) return;
  // The width decides how many items fit in the row and their spacing, nothing else: a width
  // that changes neither leaves the row as it is.
  const int count = int(visibleItems().size());
  // Compares the row at the old and the new width, with the same number of items. If 400 and 410
  // both gave five inline items and equal spacing, the new width would just be stored, which
  // spares a rebuild for each small step of a window resize.
  const bool sameRow =
      FooterLayout::inlineItemCount(width, count) == FooterLayout::inlineItemCount(m_width, count) &&
      FooterLayout::rowSpacing(width) == FooterLayout::rowSpacing(m_width);
  // Stored before rebuild(), which reads m_width for the spacing and for the split between row and
  // popover.
  m_width = width;
  if (!sameRow) rebuild();
}

// The tab is one of the inputs of visibleItems(), so another tab can change which items exist at
// all.
void FooterBar::setSelectedTab(MenuTab tab) {
  if (tab == m_tab) return;
  m_tab = tab;
  rebuild();
}

void FooterBar::setSelectedItemIds(const QSet<QUuid>& ids) {
  // Read when the vault menu opens: moving through the list rebuilds nothing.
  m_selectedItemIds = ids;
}

// The flag is all that is kept here; rebuild() creates or removes the section and recolours the
// boards button.
void FooterBar::setBoardsExpanded(bool expanded) {
  if (expanded == m_boardsExpanded) return;
  m_boardsExpanded = expanded;
  rebuild();
}

void FooterBar::setOverflowShowing(bool showing) {
  if (showing == m_overflowShowing) return;
  // The flag changes before the host does. When closing makes the host report
  // presentedChanged(false), the handler in the constructor finds the flag already false and does
  // not rebuild a second time.
  m_overflowShowing = showing;
  m_overflowHost->setPresented(showing);
  rebuild();
}

// The single source for what the footer offers: stored order, switches and tab together. Screen
// capture also needs its action, so with the switch on but onScreenCapture unset the item is left
// out and does not count towards the width.
QList<FooterItemId> FooterBar::visibleItems() const {
  FooterSwitches switches = FooterSwitches::read(m_defaults);
  switches.showScreenCapture = switches.showScreenCapture && bool(onScreenCapture);
  return FooterLayout::visibleItems(FooterItems::loadOrder(m_defaults), switches, m_tab);
}

// The row and the popover split the same list at the same index. With eight visible items and room
// for five, mid(0, 5) gives the first five and overflowItems() the last three, so no position is
// lost or shown twice.
QList<FooterItemId> FooterBar::inlineItems() const {
  const QList<FooterItemId> items = visibleItems();
  return items.mid(0, FooterLayout::inlineItemCount(m_width, int(items.size())));
}

QList<FooterItemId> FooterBar::overflowItems() const {
  const QList<FooterItemId> items = visibleItems();
  return items.mid(FooterLayout::inlineItemCount(m_width, int(items.size())));
}

// Chooses between the two forms of the footer: true gives the small menu button, false the chevron
// with its row.
bool FooterBar::isEdgeDocked() const {
  return DockPosition(Settings::copyHistoryDockPosition.getUnchecked(m_defaults))
      .isHorizontalEdge();
}

// Null means that the item has no control in the row, because it is hidden or sits in the popover.
// updateItem() and the duplicate check in rebuild() both rely on that.
QWidget* FooterBar::itemControl(FooterItemId item) const {
  for (const auto& [id, control] : m_controls)
    if (id == item) return control;
  return nullptr;
}

bool FooterBar::coloredIcons() const { return Settings::footerColoredIcons.get(m_defaults); }

// Changes the manager and not the button; isEnabledChanged then leads to updateItem(), which makes
// the button again with the other symbol.
void FooterBar::togglePausePlay() {
  if (m_manager) m_manager->setIsEnabled(!m_manager->isEnabled());
}

// A gate set on this footer takes precedence over the shared one. The result is null when neither
// exists, and hasShared() is asked first so that shared() is not called without one.
RevealGate* FooterBar::gate() const {
  if (revealGate) return revealGate;
  return RevealGate::hasShared() ? &RevealGate::shared() : nullptr;
}

// Hands over the manager's whole item list, not the selection. The outcome is passed on as summary
// text if onVaultSaved is set.
void FooterBar::saveAllToVault() {
  if (!m_vault || !m_manager) return;
  VaultSave::saveBatch(*m_vault, m_manager->clipboardItems(), gate(),
                       [this](const VaultOperationResult& result) {
                         if (onVaultSaved) onVaultSaved(result.summaryText());
                       });
}

// Brings one item up to date without a full rebuild. The popover comes first, because an item
// shown there has no control in the row and leaves at the null check below.
void FooterBar::updateItem(FooterItemId item) {
  // An open "More options" popover draws its rows again from the new state.
  if (m_overflowShowing && m_overflowHost->isPresented() && overflowItems().contains(item))
    m_overflowHost->setPresented(true);
  QWidget* old = itemControl(item);
  if (!old) return;
  // Only the enabled state depends on the items, so the button itself can stay.
  if (item == FooterItemId::clearHistory) {
    old->setEnabled(hasUnpinnedItem(m_manager));
    return;
  }
  // The fresh control is built completely from the current state, so nothing has to be copied from
  // the old one.
  QWidget* fresh = makeItemControl(item);
  // replaceWidget() returns the layout item that held the old widget and leaves it to the caller;
  // deleting it frees that item, not the widget.
  delete m_rowLayout->replaceWidget(old, fresh);
  // The list must point to the new control before the old one is destroyed, or itemControl() would
  // return a dangling pointer.
  for (auto& [id, control] : m_controls)
    if (control == old) control = fresh;
  fresh->setVisible(true);
  old->hide();
  // Deferred, because this can run inside the old button's own clicked signal: a click on pause
  // changes the manager, whose signal leads back here.
  old->deleteLater();
}

// Creates the control as a child of m_row and names it "footer-" plus the item's raw value.
// Placing it in the layout and recording it in m_controls is left to the callers, rebuild() and
// updateItem().
QWidget* FooterBar::makeItemControl(FooterItemId item) {
  const ThemeColors colours = coloursOf(m_themeManager);
  const bool coloured = coloredIcons();
  const QString id = QStringLiteral("footer-") + FooterItems::rawValue(item);
  QWidget* control = nullptr;
  switch (item) {
    case FooterItemId::pausePlay: {
      // No manager counts as switched off. With coloured icons, a disabled manager gives an orange
      // play symbol; an enabled one gives the pause symbol in the text colour.
      const bool on = m_manager && m_manager->isEnabled();
      auto* button = iconButton(m_row, on ? "pause.fill" : "play.fill",
                                coloured && !on ? kOrange : colours.text,
                                on ? tr("Disable Zelkora") : tr("Enable Zelkora"));
      connect(button, &QToolButton::clicked, this, [this] { togglePausePlay(); });
      control = button;
      break;
    }
    case FooterItemId::cloudSync: {
      const QString tip =
          m_manager ? FooterText::cloudStatusText(m_manager->isSyncing(), m_manager->syncResult(),
                                                  m_manager->lastSyncDate(), Clock::shared().now())
                    : tr("Sync");
      auto* button = iconButton(m_row, "arrow.triangle.2.circlepath.icloud",
                                coloured ? syncColour(m_manager) : colours.text, tip);
      // Replaces the name that iconButton() took from the tooltip: the name stays "Sync", while
      // the changing status is read out as the description.
      button->setAccessibleName(tr("Sync"));
      button->setAccessibleDescription(FooterText::spokenText(tip));
      // Disabled during a sync, so a click cannot ask for a second one; syncStateChanged makes the
      // button again afterwards.
      button->setEnabled(!(m_manager && m_manager->isSyncing()));
      connect(button, &QToolButton::clicked, this, [this] {
        if (m_manager) m_manager->performManualSync();
      });
      control = button;
      break;
    }
    case FooterItemId::categoryFilter: {
      // The factory is optional and may return null. In both cases a plain folder button takes its
      // place, which clears the category filter instead of offering a choice.
      if (makeCategoryFilter) control = makeCategoryFilter(m_row);
      if (!control) {
        auto* button = iconButton(m_row, "folder", colours.text, tr("Filter by category"));
        connect(button, &QToolButton::clicked, this, [this] {
          if (m_manager) m_categories->clearCategoryFilter();
        });
        control = button;
      }
      FastTooltip::set(control, tr("Filter by category"));
      break;
    }
    case FooterItemId::vault: {
      auto* button = new VaultMenuButton(m_vault, m_manager, m_themeManager, m_row);
      // Passed as a callback and not as a copy, so the button sees the selection of the moment it
      // asks. That is why setSelectedItemIds() can do without a rebuild.
      button->selectedItemIds = [this] { return m_selectedItemIds; };
      button->revealGate = revealGate;
      FastTooltip::set(button, tr("Clipboard Vault"));
      control = button;
      break;
    }
    case FooterItemId::boards: {
      // Colour and symbol say different things: with the section shut but a board active, the
      // button shows the outline symbol in the accent colour. The filled symbol stands for an open
      // section alone.
      const bool accent =
          m_boardsExpanded || (m_manager && m_manager->activeClipboardBoardID().has_value());
      auto* button = iconButton(
          m_row,
          m_boardsExpanded ? "rectangle.on.rectangle.angled.fill" : "rectangle.on.rectangle.angled",
          accent ? colours.accent : colours.text, tr("Boards"));
      button->setCheckable(true);
      button->setChecked(m_boardsExpanded);
      // The click reaches rebuild() through setBoardsExpanded(), so this button is replaced while
      // its signal is still running; rebuild() therefore deletes controls with deleteLater().
      connect(button, &QToolButton::clicked, this,
              [this] { setBoardsExpanded(!m_boardsExpanded); });
      control = button;
      break;
    }
    case FooterItemId::screenCapture: {
      auto* button = iconButton(m_row, "dot.scope", colours.text, tr("Capture screen text"));
      connect(button, &QToolButton::clicked, this, [this] {
        if (onScreenCapture) onScreenCapture();
      });
      control = button;
      break;
    }
    case FooterItemId::clearHistory: {
      const QColor trash = colours.iconColor(
          "trash-icon", m_themeManager ? m_themeManager->currentTheme() : AppTheme::system);
      auto* button =
          iconButton(m_row, "trash", coloured ? trash : colours.text, tr("Clear History"));
      // Set here for a new button; later changes of the items go through the short path in
      // updateItem().
      button->setEnabled(hasUnpinnedItem(m_manager));
      connect(button, &QToolButton::clicked, this, [this] {
        if (onClearHistory) onClearHistory();
      });
      control = button;
      break;
    }
    case FooterItemId::quit: {
      auto* button = iconButton(m_row, "power", coloured ? kRed : colours.text, tr("Quit"));
      connect(button, &QToolButton::clicked, this, [this] {
        if (onQuit) onQuit();
      });
      control = button;
      break;
    }
  }
  control->setObjectName(id);
  return control;
}

// Called by the popover host whenever it needs content, and returns a new widget without a parent.
// The rows are a snapshot, so a change of state requires presenting the popover again.
QWidget* FooterBar::makeOverflowContent() {
  auto* content = new QWidget;
  content->setAccessibleName(tr("More options"));
  content->setFixedWidth(220);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(6, 8, 6, 8);
  layout->setSpacing(2);
  const ThemeColors colours = coloursOf(m_themeManager);
  // Run first by every row but Quit. It clears the flag, closes the popover and rebuilds the
  // footer before the action itself changes anything.
  const auto close = [this] { setOverflowShowing(false); };
  for (FooterItemId item : overflowItems()) {
    OverflowMenuRow::Entry entry;
    std::function<void()> action;
    // The colours in these rows do not depend on coloredIcons(): orange, red and the sync colour
    // appear here even when the row's icons are plain.
    switch (item) {
      case FooterItemId::pausePlay: {
        const bool on = m_manager && m_manager->isEnabled();
        entry.icon = on ? "pause.fill" : "play.fill";
        if (!on) entry.iconColor = kOrange;
        entry.title = on ? tr("Disable Zelkora") : tr("Enable Zelkora");
        action = [this, close] { close(); togglePausePlay(); };
        break;
      }
      case FooterItemId::cloudSync:
        entry.icon = "arrow.triangle.2.circlepath.icloud";
        entry.iconColor = syncColour(m_manager);
        entry.title = tr("Sync Now");
        entry.isDisabled = m_manager && m_manager->isSyncing();
        action = [this, close] {
          close();
          if (m_manager) m_manager->performManualSync();
        };
        break;
      case FooterItemId::categoryFilter:
        entry.icon = "folder";
        entry.title = tr("Filter by Category");
        // "All" appears when no filter is set, or when there is no manager to hold one.
        if (!(m_manager && m_manager->selectedCategoryFilter())) entry.subtitle = tr("All");
        action = [this, close] {
          close();
          if (m_manager) m_categories->clearCategoryFilter();
        };
        break;
      case FooterItemId::vault:
        entry.icon = "lock.square";
        entry.title = tr("Clipboard Vault");
        action = [this, close] { close(); saveAllToVault(); };
        break;
      case FooterItemId::boards: {
        const bool accent =
            m_boardsExpanded || (m_manager && m_manager->activeClipboardBoardID().has_value());
        entry.icon = "rectangle.on.rectangle.angled";
        if (accent) entry.iconColor = colours.accent;
        entry.title = m_boardsExpanded ? tr("Hide Boards") : tr("Show Boards");
        action = [this, close] {
          close();
          // rebuild() shows the section only in an expanded footer, so the setting is switched on
          // before the section is toggled.
          Settings::isFooterExpanded.set(true, m_defaults);
          setBoardsExpanded(!m_boardsExpanded);
        };
        break;
      }
      case FooterItemId::screenCapture:
        entry.icon = "dot.scope";
        entry.title = tr("Capture Screen Text");
        action = [this, close] {
          close();
          if (onScreenCapture) onScreenCapture();
        };
        break;
      case FooterItemId::clearHistory:
        entry.icon = "trash";
        entry.iconColor = kRed;
        entry.title = tr("Clear History");
        entry.titleColor = kRed;
        entry.isDisabled = !hasUnpinnedItem(m_manager);
        action = [this, close] {
          close();
          if (onClearHistory) onClearHistory();
        };
        break;
      case FooterItemId::quit:
        entry.icon = "power";
        entry.iconColor = kRed;
        entry.title = tr("Quit");
        entry.titleColor = kRed;
        action = [this] {
          if (onQuit) onQuit();
        };
        break;
    }
    auto* row = new OverflowMenuRow(entry, m_themeManager, action, content);
    row->setObjectName(QStringLiteral("footer-overflow-") + FooterItems::rawValue(item));
    layout->addWidget(row);
  }
  return content;
}

// Writes the whole menu afresh in a fixed order; the stored item order plays no part, and the
// category filter and boards have no entry.
void FooterBar::fillEdgeMenu() {
  QMenu* menu = m_edgeMenu->menu();
  menu->clear();
  // clear() leaves the submenus of the last opening behind.
  qDeleteAll(menu->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
  const qreal dpr = devicePixelRatioF();
  const QColor ink = coloursOf(m_themeManager).text;
  const auto icon = [dpr, ink](const char* symbol) {
    return QIcon(SymbolIcon::pixmap(QString::fromLatin1(symbol), 16, ink, dpr));
  };
  const QString mode = Settings::activeViewMode.get(m_defaults);
  struct Mode {
    const char* raw;
    const char* title;
    const char* symbol;
    const QString& (*notification)();
  };
  for (const Mode& m :
       {Mode{"list", "statusbar.menu.listview", "list.bullet.rectangle",
             &AppNotifications::switchToListView},
        Mode{"studio", "statusbar.menu.studioview", "sidebar.leading",
             &AppNotifications::switchToStudioView},
        Mode{"collections", "statusbar.menu.collectionview", "square.grid.3x3",
             &AppNotifications::switchToCollectionsView}}) {
    // The current view shows a checkmark in place of its own symbol: in mode "studio" the studio
    // entry is checked and the list entry keeps its list symbol. An unknown mode checks none.
    const bool current = mode == QLatin1String(m.raw);
    QAction* action = menu->addAction(icon(current ? "checkmark" : m.symbol),
                                      LocalizedStrings::localized(m.title));
    // Copied because m refers to an element of a temporary list that is gone after the loop, while
    // the lambda lives as long as the action.
    const auto notification = m.notification;
    connect(action, &QAction::triggered, this,
            [notification] { NotificationCenter::defaultCenter().post(notification()); });
  }
  menu->addSeparator();
  if (m_defaults.isCloudSyncEnabled()) {
    QAction* sync = menu->addAction(icon("arrow.triangle.2.circlepath.icloud"), tr("Sync Now"));
    sync->setEnabled(!(m_manager && m_manager->isSyncing()));
    connect(sync, &QAction::triggered, this, [this] {
      if (m_manager) m_manager->performManualSync();
    });
  }
  // Everything below concerns the clipboard history, so on other tabs the menu ends with the view
  // modes and, if enabled, Sync Now.
  if (m_tab != MenuTab::history) return;
  menu->addSeparator();
  const FooterSwitches s = FooterSwitches::read(m_defaults);
  if (s.showVault) {
    QMenu* vault = menu->addMenu(icon("lock.square"), tr("Clipboard Vault"));
    QAction* saveAll = vault->addAction(icon("square.and.arrow.down"), tr("Save All to Vault"));
    // Pinned items count here, unlike for Clear History: with two pinned items and nothing else,
    // Save All is enabled and Clear History is not.
    saveAll->setEnabled(m_manager && !m_manager->clipboardItems().isEmpty());
    connect(saveAll, &QAction::triggered, this, [this] { saveAllToVault(); });
    QAction* text = vault->addAction(icon("doc.text"), tr("Include Text Items"));
    text->setCheckable(true);
    text->setChecked(m_vault && m_vault->saveTextItems());
    text->setEnabled(m_vault != nullptr);
    // Flips the store's value as it is at the click; the check mark is read from the store again
    // at the next opening.
    connect(text, &QAction::triggered, this, [this] {
      if (m_vault) m_vault->setSaveTextItems(!m_vault->saveTextItems());
    });
    vault->addSeparator();
    // The path is captured by value, so the action opens the folder that was known when the menu
    // was filled. An empty path disables it.
    const QString folder = m_vault ? m_vault->folderPath() : QString();
    QAction* reveal = vault->addAction(icon("folder"),
                                       LocalizedStrings::localized("contextmenu.open.finder"));
    reveal->setEnabled(!folder.isEmpty());
    connect(reveal, &QAction::triggered, this,
            [folder] { QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); });
  }
  if (s.showClearHistory) {
    menu->addSeparator();
    QAction* clear = menu->addAction(icon("trash"), tr("Clear History"));
    clear->setEnabled(hasUnpinnedItem(m_manager));
    connect(clear, &QAction::triggered, this, [this] {
      if (onClearHistory) onClearHistory();
    });
  }
  // Added even if none of the entries below follow; QMenu by default does not draw separators that
  // are doubled or stand at the end.
  menu->addSeparator();
  // Needs both the switch and the action, the same condition as in visibleItems().
  if (s.showScreenCapture && onScreenCapture) {
    QAction* capture = menu->addAction(icon("dot.scope"), tr("Capture Screen Text"));
    connect(capture, &QAction::triggered, this, [this] {
      if (onScreenCapture) onScreenCapture();
    });
  }
  if (s.showPausePlay) {
    const bool on = m_manager && m_manager->isEnabled();
    QAction* capture = menu->addAction(icon(on ? "pause.fill" : "play.fill"),
                                       on ? tr("Disable Zelkora") : tr("Enable Zelkora"));
    connect(capture, &QAction::triggered, this, [this] { togglePausePlay(); });
  }
  if (s.showQuit) {
    QAction* quit = menu->addAction(icon("power"), tr("Quit"));
    connect(quit, &QAction::triggered, this, [this] {
      if (onQuit) onQuit();
    });
  }
}

// Brings the whole footer in line with settings, theme, tab, width and manager, and can be called
// at any time after construction. The fixed widgets are adjusted, the row's controls are thrown
// away and made again, and the boards section is kept unless its visibility changes.
void FooterBar::rebuild() {
  const ThemeColors colours = coloursOf(m_themeManager);
  const QList<FooterItemId> visible = visibleItems();
  // With no visible items the whole footer disappears, chevron and edge menu included.
  setVisible(!visible.isEmpty());
  const bool edge = isEdgeDocked();
  const bool expanded = Settings::isFooterExpanded.get(m_defaults);

  m_edgeMenu->setVisible(edge);
  m_edgeMenu->setIcon(SymbolIcon::pixmap("ellipsis", 14, colours.text, devicePixelRatioF()));
  m_chevron->setVisible(!edge);
  m_chevron->setIcon(SymbolIcon::pixmap(expanded ? "chevron.compact.down" : "chevron.compact.up",
                                        18, colours.text, devicePixelRatioF()));
  m_chevron->setIconSize(QSize(18, 18));
  const QString chevronTip = expanded ? tr("Hide footer") : tr("Show footer");
  m_chevron->setAccessibleName(chevronTip);
  FastTooltip::set(m_chevron, chevronTip);
  // The edge form keeps 24 pixels and the collapsed form 26, so the remaining button has room;
  // expanded, the contents alone set the height.
  setMinimumHeight(edge ? 24 : expanded ? 0 : 26);

  // The chevron springs the row open and shut; a change of dock or tab just shows the result.
  const bool rowShown = !edge && expanded;
  // Animates only a real change seen by a visible footer. The first rebuild has no recorded state
  // and so does not spring. If the row was shown, the setting is now off and the dock is
  // unchanged, this is true and the row leaves.
  const bool springRow = m_rowShown.has_value() && *m_rowShown != rowShown && !edge &&
                         m_shownEdgeDocked == edge && isVisible();
  // Has to run before the controls are removed and the row is hidden, while the row still has its
  // contents and the height that is halved here.
  if (springRow && !rowShown) Motion::leave(m_row, kFooterSpring, 1.0, m_row->height() / 2);
  // Recorded after the comparison above, as the starting point for the next rebuild.
  m_rowShown = rowShown;
  m_shownEdgeDocked = edge;

  // The row, rebuilt from the current state.
  for (const auto& [id, control] : m_controls) {
    m_rowLayout->removeWidget(control);
    control->hide();
    control->deleteLater();
  }
  // Emptied before the refill, since the duplicate check below looks in this list and would
  // otherwise find the old controls and skip their items.
  m_controls.clear();
  // The overflow button is reused, so it is just taken out of the layout. The loop below then
  // deletes the layout items that remain, the stretches of the previous build.
  m_rowLayout->removeWidget(m_overflow);
  while (m_rowLayout->count() > 0) delete m_rowLayout->takeAt(0);
  m_row->setVisible(rowShown);
  m_rowLayout->setSpacing(FooterLayout::rowSpacing(m_width));
  // This stretch and the one after the last control keep the items centred.
  m_rowLayout->addStretch(1);
  for (FooterItemId item : inlineItems()) {
    // An item the stored order names twice is shown once.
    if (itemControl(item)) continue;
    QWidget* control = makeItemControl(item);
    m_rowLayout->addWidget(control);
    m_controls.append({item, control});
  }
  const bool overflow = !overflowItems().isEmpty();
  m_overflow->setVisible(overflow);
  if (overflow) {
    m_rowLayout->addWidget(m_overflow);
    m_overflow->setIcon(SymbolIcon::pixmap(m_overflowShowing ? "ellipsis.circle.fill" : "ellipsis.circle",
                                           kIconSide,
                                           m_overflowShowing ? colours.accent : colours.text,
                                           devicePixelRatioF()));
  } else if (m_overflowShowing) {
    // Reached when everything fits in the row while the popover is open, for instance after
    // widening: its button is now hidden, so it closes. The flag goes first, which keeps
    // presentedChanged from starting a nested rebuild.
    m_overflowShowing = false;
    m_overflowHost->setPresented(false);
  }
  m_rowLayout->addStretch(1);
  // Presenting an open popover again renews its rows, as in updateItem().
  if (m_overflowShowing && m_overflowHost->isPresented()) m_overflowHost->setPresented(true);
  // Comes after the row has been shown and refilled, so the reveal applies to the new contents.
  if (springRow && rowShown) Motion::revealHeight(m_row, kFooterSpring);

  // The boards section under the row.
  const bool boards = !edge && expanded && m_boardsExpanded;
  // m_boards is null exactly while no section exists, so an open section survives further
  // rebuilds. A factory that returns null leaves it null and is asked again next time.
  if (boards && !m_boards) {
    if (makeBoardsSection) {
      m_boards = makeBoardsSection(this);
    } else {
      auto* section = new BoardsFooterSection(m_manager, m_categories, m_themeManager, this);
      // Looks up the footer's own callback when called, so the owner may set or change it after
      // the section was made.
      section->clearSelection = [this] {
        if (clearSelection) clearSelection();
      };
      m_boards = section;
    }
    if (m_boards) {
      m_layout->addWidget(m_boards);
      // It comes up from the bottom edge as it fades in.
      if (isVisible()) Motion::revealHeight(m_boards, kBoardsSpring);
    }
  } else if (!boards && m_boards) {
    // Started while the section is still visible and has its height. Clearing the pointer
    // afterwards makes the next opening create a new section.
    Motion::leave(m_boards, kBoardsSpring, 1.0, m_boards->height() / 2);
    m_boards->hide();
    m_boards->deleteLater();
    m_boards = nullptr;
  }
}
