// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Tray/OverflowMenuButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "Actions/RevealGate.h"
#include "Base/Clock.h"
#include "Base/CountText.h"
#include "Base/LocalizedStrings.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Categories/CategoryManager.h"
#include "History/HistoryCategories.h"
#include "History/HistoryFeed.h"
#include "Items/AppNotifications.h"
#include "Items/DockPosition.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/FastTooltip.h"
#include "Ui/Kit/Motion.h"
#include "Ui/Kit/OverflowMenuRow.h"
#include "Ui/Kit/PopoverHost.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Tray/VaultMenuButton.h"
#include "Vault/VaultStore.h"

namespace {

// Builds a tool button whose popover menu is put together anew from the settings, the history feed
// and the vault whenever the popover host asks for content. One flag, m_showing, drives both the
// popover and the icon, and setShowingMenu is the way to change it from here. The menu's sections
// are added top to bottom by separate methods through a shared builder. Rows either close the menu
// and then act, or change a setting or filter and present the host again, which redraws the open
// menu. Submenu open states live on the button, so they outlast each rebuild.
const QColor kOrange(255, 149, 0);
const QColor kGreen(52, 199, 89);
const QColor kBlue(0, 122, 255);
const QColor kRed(255, 59, 48);
const Motion::Curve kSubmenuMotion = Motion::Curve::easeInOut(0.2);

// Without a theme manager the light default palette is used, so the callers need no null check.
ThemeColors coloursOf(const ThemeManager* themeManager) {
  return themeManager ? themeManager->colors() : ThemeColors::defaultPalette(ColorScheme::light);
}

QString localized(const char* key) { return LocalizedStrings::localized(QString::fromLatin1(key)); }

// The margins belong to a holder widget around the line, so the spacing differs per call while the
// line itself stays one pixel high.
QWidget* divider(QWidget* parent, int horizontal, int vertical, const QColor& colour) {
  auto* holder = new QWidget(parent);
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(horizontal, vertical, horizontal, vertical);
  auto* line = new QFrame(holder);
  line->setFrameShape(QFrame::HLine);
  line->setFixedHeight(1);
  // A plain QFrame line is drawn with the WindowText role, so the colour is set there.
  QPalette palette = line->palette();
  palette.setColor(QPalette::WindowText, colour);
  line->setPalette(palette);
  layout->addWidget(line);
  return holder;
}

// A line of the vault submenu that is not a button: icon, text, and a trailing widget.
QWidget* infoLine(QWidget* parent, const QString& icon, const QString& label, QWidget* trailing,
                  const ThemeColors& colours, bool labelSecondary) {
  auto* line = new QWidget(parent);
  auto* layout = new QHBoxLayout(line);
  layout->setContentsMargins(10, 6, 10, 6);
  layout->setSpacing(8);
  auto* iconLabel = new QLabel(line);
  iconLabel->setPixmap(SymbolIcon::pixmap(icon, 12, colours.secondaryText, line->devicePixelRatioF()));
  // The 12 pixel symbol sits centred in a fixed 16 pixel box, so the texts of several lines start
  // at the same x whatever the symbol's own width.
  iconLabel->setFixedSize(16, 16);
  iconLabel->setAlignment(Qt::AlignCenter);
  layout->addWidget(iconLabel);
  auto* textLabel = new QLabel(label, line);
  // Plain text keeps markup characters in a label from being interpreted.
  textLabel->setTextFormat(Qt::PlainText);
  QPalette palette = textLabel->palette();
  palette.setColor(QPalette::WindowText, labelSecondary ? colours.secondaryText : colours.text);
  textLabel->setPalette(palette);
  layout->addWidget(textLabel);
  layout->addStretch(1);
  // The trailing widget may arrive without a parent; the line takes ownership of it here, and it
  // is destroyed together with the menu content.
  if (trailing) {
    trailing->setParent(line);
    layout->addWidget(trailing);
  }
  return line;
}

}  // namespace

OverflowMenuButton::OverflowMenuButton(UserDefaults& defaults, ThemeManager* themeManager,
                                       HistoryFeed* manager, HistoryCategories* categories,
                                       VaultStore* vault, QWidget* parent)
    : QToolButton(parent),
      m_defaults(defaults),
      m_themeManager(themeManager),
      m_manager(manager),
      m_categories(categories),
      m_vault(vault) {
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(24, 24);
  setIconSize(QSize(14, 14));
  setAccessibleName(tr("More options"));
  setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
  FastTooltip::set(this, tr("More options"));
  // The edge is picked once, at construction, from the position stored at that moment.
  const bool bottom =
      Settings::copyHistoryDockPosition.getUnchecked(m_defaults) == QLatin1String("bottom");
  // Docked at the bottom the menu opens upwards.
  m_host = new PopoverHost(this,
                           bottom ? PopoverPlacement::ArrowEdge::bottom
                                  : PopoverPlacement::ArrowEdge::top,
                           [this] { return makeContent(); }, m_themeManager,
                           Popover::Flavour::menu);
  m_host->setParent(this);
  // Covers a popover that closes by itself, for example on a click outside it. When setShowingMenu
  // did the closing, m_showing is already false and this handler has nothing left to do.
  connect(m_host, &PopoverHost::presentedChanged, this, [this](bool shown) {
    if (!shown && m_showing) {
      m_showing = false;
      syncIcon();
    }
  });
  connect(this, &QToolButton::clicked, this, [this] {
    // The vault submenu shows fresh figures.
    if (m_vault && Settings::showVaultButtonInFooter.get(m_defaults)) m_vault->refreshStats();
    setShowingMenu(!m_showing);
  });
  // An open menu shows the vault's figures as they come (the refresh above answers later).
  if (m_vault) {
    // Both conditions matter: a late answer from the vault must not open a menu that has been
    // closed in the meantime. Presenting an already open host rebuilds its content with the new
    // figures.
    const auto redraw = [this] {
      if (m_showing && m_host->popover()) m_host->setPresented(true);
    };
    connect(m_vault, &VaultStore::statsChanged, this, redraw);
    connect(m_vault, &VaultStore::processingChanged, this, redraw);
  }
  // The icon is a pixmap painted in theme colours, so a theme change needs a newly drawn one.
  if (m_themeManager) connect(m_themeManager, &ThemeManager::themeChanged, this, [this] { syncIcon(); });
  syncIcon();
}

void OverflowMenuButton::syncIcon() {
  const ThemeColors colours = coloursOf(m_themeManager);
  setIcon(SymbolIcon::pixmap(m_showing ? "ellipsis.circle.fill" : "ellipsis.circle", 14,
                             m_showing ? colours.accent : colours.secondaryText,
                             devicePixelRatioF()));
}

// The flag is set before the host is told, because the host's presentedChanged handler compares
// against it. With the old value still in place, closing would run that handler's own reset as
// well. An unchanged state returns early and so does not rebuild an open menu.
void OverflowMenuButton::setShowingMenu(bool showing) {
  if (showing == m_showing) return;
  m_showing = showing;
  m_host->setPresented(showing);
  syncIcon();
}

// Goes through the history rather than the selected ids, so the batch keeps the history's order
// and an id that is no longer in the history is left out. Without a vault or a feed the menu just
// closes.
void OverflowMenuButton::saveToVault(bool selectedOnly) {
  setShowingMenu(false);
  if (!m_vault || !m_manager) return;
  ClipboardItemList items;
  for (const ClipboardItemPtr& item : m_manager->clipboardItems())
    if (item && (!selectedOnly || selectedItemIds.contains(item->id()))) items.append(item);
  // A gate set on this button wins over the shared one; when neither exists the save is started
  // with a null gate.
  RevealGate* gate = revealGate ? revealGate
                                : (RevealGate::hasShared() ? &RevealGate::shared() : nullptr);
  // The result may arrive after the button has been destroyed, so the callback holds a guarded
  // pointer and drops the result in that case.
  QPointer<OverflowMenuButton> self(this);
  VaultSave::saveBatch(*m_vault, items, gate, [self](const VaultOperationResult& result) {
    if (!self) return;
    // The alert shows this save's result.
    self->m_lastVaultResult = result.summaryText();
    // A slot connected to this signal runs before the alert is shown and can already read the
    // stored result.
    emit self->vaultResult(self->m_lastVaultResult);
    VaultAlerts::showSaveResult(self, self->m_lastVaultResult);
  });
}

void OverflowMenuButton::openVaultFolder() {
  setShowingMenu(false);
  VaultAlerts::openFolder(m_vault, openFolder);
}

void OverflowMenuButton::confirmClearVault() {
  setShowingMenu(false);
  if (!m_vault) return;
  // Asked once this click has returned and the menu has gone, as a sheet of the window.
  QPointer<VaultStore> vault(m_vault);
  VaultAlerts::confirmClear(this, m_vault->stats().fileCount, [vault] {
    // The confirmation can be answered long after the click, so the vault is checked again before
    // it is cleared.
    if (vault) vault->clearVault({});
  });
}

// The menu's content while it is built: its column, the theme's colours, and rows and
// submenus (a header row whose body slides open under it) added to it.
struct OverflowMenuButton::MenuBuilder {
  // The builder is a local of makeContent and is gone once the menu is shown. Row actions
  // therefore capture the button and plain values, not the builder.
  OverflowMenuButton& menu;
  QWidget* content;
  QVBoxLayout* layout;
  ThemeColors colours;

  // The parent must already have a layout, since the row is appended to it. The parent also owns
  // the row.
  OverflowMenuRow* row(OverflowMenuRow::Entry entry, std::function<void()> action,
                       QWidget* parent) const {
    auto* r = new OverflowMenuRow(entry, menu.m_themeManager, std::move(action), parent);
    parent->layout()->addWidget(r);
    return r;
  }

  // The pointer behind `expanded` is kept by the signal connection, so it must outlive the body;
  // the callers pass members of the button. `fill` runs before this call returns, which lets the
  // callers capture their locals by reference in it.
  void submenu(OverflowMenuRow::Entry entry, bool* expanded,
               const std::function<void(QWidget*)>& fill) const {
    auto* header = new OverflowSubmenuRow(entry, menu.m_themeManager, *expanded, content);
    layout->addWidget(header);
    auto* body = new QWidget(content);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(16, 0, 0, 0);
    bodyLayout->setSpacing(2);
    fill(body);
    // A rebuilt menu takes the stored state at once, without the slide, so a redraw does not
    // replay the animation.
    body->setVisible(*expanded);
    layout->addWidget(body);
    // The submenu slides open from under its header and fades in (and back); the popover
    // follows its height.
    QObject::connect(header, &OverflowSubmenuRow::expandedChanged, body, [body, expanded](bool on) {
      *expanded = on;
      if (on) {
        // The body was hidden while collapsed and has to be visible for its height to be revealed.
        body->show();
        Motion::revealHeight(body, kSubmenuMotion);
      } else {
        Motion::collapseHeight(body, kSubmenuMotion);
      }
    });
  }
};

// Factory for the popover host, called again for a redraw, so each build reads the current
// settings and figures. The order of the add calls is the order on screen. The returned widget has
// no parent here; the host takes it over.
QWidget* OverflowMenuButton::makeContent() {
  auto* content = new QWidget;
  content->setAccessibleName(tr("More options"));
  content->setFixedWidth(220);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(6, 8, 6, 8);
  layout->setSpacing(2);
  const MenuBuilder builder{*this, content, layout, coloursOf(m_themeManager)};
  addViewModes(builder);
  addSyncAndCapture(builder);
  addCategories(builder);
  addVault(builder);
  addToolbarAndPosition(builder);
  addBottomSection(builder);
  return content;
}

// The view modes, then the list style chooser.
void OverflowMenuButton::addViewModes(const MenuBuilder& b) {
  const QString mode = Settings::activeViewMode.get(m_defaults);
  struct Mode {
    const char* raw;
    const char* icon;
    const char* title;
    const QString& (*notification)();
  };
  // Each entry pairs a stored view mode with the notification that asks for it. A click only posts
  // the notification; the setting itself is not written here.
  for (const Mode& m : {Mode{"list", "list.bullet.rectangle", "statusbar.menu.listview",
                             &AppNotifications::switchToListView},
                        Mode{"studio", "sidebar.leading", "statusbar.menu.studioview",
                             &AppNotifications::switchToStudioView},
                        Mode{"collections", "square.grid.3x3", "statusbar.menu.collectionview",
                             &AppNotifications::switchToCollectionsView}}) {
    const bool current = mode == QLatin1String(m.raw);
    OverflowMenuRow::Entry entry{m.icon, std::nullopt, localized(m.title)};
    if (current) entry.iconColor = b.colours.accent;
    entry.showCheckmark = current;
    // Copied out of the loop entry, which no longer exists when the row is clicked.
    const auto notification = m.notification;
    b.row(entry, [this, notification] {
      setShowingMenu(false);
      NotificationCenter::defaultCenter().post(notification());
    }, b.content);
  }
  b.layout->addWidget(divider(b.content, 8, 2, b.colours.divider));
  if (Settings::showHeaderListStyleToggle.get(m_defaults)) {
    auto* chooser = new QWidget(b.content);
    chooser->setAccessibleName(tr("List style"));
    auto* chooserLayout = new QHBoxLayout(chooser);
    chooserLayout->setContentsMargins(10, 6, 10, 6);
    chooserLayout->setSpacing(8);
    // Two booleans store three styles, and the card layout takes precedence: with both set, only
    // Card is marked as selected.
    const bool cards = Settings::useCardBasedLayout.get(m_defaults);
    const bool minimal = Settings::useMinimalListStyle.get(m_defaults);
    struct Option {
      const char* title;
      const char* icon;
      bool selected;
      bool card;
      bool minimal;
    };
    for (const Option& o : {Option{QT_TRANSLATE_NOOP("OverflowMenuButton", "Minimal"),
                                   "list.bullet.rectangle", !cards && minimal, false, true},
                            Option{QT_TRANSLATE_NOOP("OverflowMenuButton", "Normal"), "list.bullet",
                                   !cards && !minimal, false, false},
                            Option{QT_TRANSLATE_NOOP("OverflowMenuButton", "Card"),
                                   "square.grid.2x2", cards, true, false}}) {
      auto* button = new QToolButton(chooser);
      button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
      // The table holds the source strings marked for translation; the lookup happens here, so a
      // rebuilt menu follows the current language.
      button->setText(QCoreApplication::translate("OverflowMenuButton", o.title));
      button->setCheckable(true);
      button->setChecked(o.selected);
      button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      button->setIconSize(QSize(16, 16));
      button->setIcon(SymbolIcon::pixmap(o.icon, 16, o.selected ? b.colours.accent : b.colours.secondaryText,
                                         button->devicePixelRatioF()));
      const bool card = o.card, min = o.minimal;
      connect(button, &QToolButton::clicked, this, [this, card, min] {
        // Both settings are written for each choice. Going from Minimal to Card, for instance,
        // also turns the minimal style off, so no leftover value comes back into effect later.
        Settings::useCardBasedLayout.set(card, m_defaults);
        Settings::useMinimalListStyle.set(min, m_defaults);
        if (m_host->popover()) m_host->setPresented(true);  // redraw, the menu stays open
      });
      chooserLayout->addWidget(button);
    }
    b.layout->addWidget(chooser);
  }
  b.layout->addWidget(divider(b.content, 0, 4, b.colours.divider));
}

// Sync now (with how long ago the last sync was) and the screen capture.
void OverflowMenuButton::addSyncAndCapture(const MenuBuilder& b) {
  if (Settings::isCloudSyncEnabled.get(m_defaults) &&
      Settings::showSyncStatusInFooter.get(m_defaults)) {
    OverflowMenuRow::Entry entry{"arrow.triangle.2.circlepath.icloud", std::nullopt,
                               localized("settings.icloud.sync.button")};
    // A running sync takes precedence over the age of the last one and disables the row, so a
    // second sync cannot be started from it.
    const bool syncing = m_manager && m_manager->isSyncing();
    entry.isDisabled = syncing;
    const std::optional<QDateTime> last = m_manager ? m_manager->lastSyncDate() : std::nullopt;
    if (syncing) {
      entry.iconColor = kBlue;
      entry.subtitle = localized("settings.icloud.syncing");
    } else if (last) {
      // The age in seconds picks both colour and text. 59 gives green and "now", 60 gives orange
      // and 1 minute, 300 gives the secondary colour and 5 minutes, 7200 gives 2 hours and 172800
      // gives 2 days. The integer divisions round down. A last sync that lies in the future, after
      // a clock change, has a negative age and also reads "now".
      const qint64 age = last->secsTo(Clock::shared().now());
      entry.iconColor = age < 60 ? kGreen : age < 300 ? kOrange : b.colours.secondaryText;
      entry.subtitle = age < 60     ? tr("now")
                       : age < 3600 ? tr("%1 min. ago").arg(age / 60)
                       : age < 86400
                           ? tr("%1 hr. ago").arg(age / 3600)
                           : tr("%1 ago").arg(CountText::count(age / 86400, tr("day"), tr("days")));
    } else {
      entry.iconColor = b.colours.secondaryText;
    }
    b.row(entry, [this] {
      setShowingMenu(false);
      if (m_manager) m_manager->performManualSync();
    }, b.content);
  }
  // The row needs both the callback and its setting; without a callback it is left out rather than
  // shown disabled.
  if (onScreenCapture && Settings::showScreenCaptureButtonInFooter.get(m_defaults))
    b.row({"dot.scope", std::nullopt, localized("footer.icon.screencapture")}, [this] {
      setShowingMenu(false);
      if (onScreenCapture) onScreenCapture();
    }, b.content);
}

// The category filter, in a submenu.
void OverflowMenuButton::addCategories(const MenuBuilder& b) {
  if (historyTab && Settings::showCategoryFilterInFooter.get(m_defaults) && m_manager) {
    const std::optional<QUuid> filter = m_manager->selectedCategoryFilter();
    const QList<Category> categories = CategoryManager::shared().visibleCategories();
    OverflowMenuRow::Entry entry{"folder", std::nullopt, localized("settings.categories")};
    // The header names the active filter even while the submenu is closed. A filter whose category
    // is not among the visible ones finds no match and leaves the subtitle unset.
    if (!filter) {
      entry.subtitle = localized("overflow.all");
    } else {
      for (const Category& category : categories)
        if (category.id == *filter) {
          entry.subtitle = category.name;
          break;
        }
    }
    b.submenu(entry, &showCategorySubmenu, [&](QWidget* body) {
      OverflowMenuRow::Entry all{"tray.2", std::nullopt, localized("category.all")};
      all.showCheckmark = !filter;
      b.row(all, [this] {
        if (m_manager) m_categories->clearCategoryFilter();
        // The submenu is collapsed before the redraw, because the rebuilt content reads this flag.
        // The menu itself stays open and shows the new filter in the header's subtitle.
        showCategorySubmenu = false;
        if (m_host->popover()) m_host->setPresented(true);
      }, body);
      if (!categories.isEmpty()) body->layout()->addWidget(divider(body, 0, 2, b.colours.divider));
      for (const Category& category : categories) {
        // A category colour that cannot be parsed as hex falls back to grey.
        OverflowMenuRow::Entry entry{"folder.fill",
                                   ColorMath::fromHex(category.color).value_or(QColor(142, 142, 147)),
                                   category.name};
        // An empty filter compares unequal to each id, so without a filter only the row for all
        // categories carries the check mark.
        entry.showCheckmark = filter == category.id;
        const QUuid id = category.id;
        b.row(entry, [this, id] {
          if (m_manager) m_categories->setCategoryFilter(id);
          showCategorySubmenu = false;
          if (m_host->popover()) m_host->setPresented(true);
        }, body);
      }
    });
  }
}

// The vault's saves, folder and size, in a submenu.
void OverflowMenuButton::addVault(const MenuBuilder& b) {
  if (historyTab && Settings::showVaultButtonInFooter.get(m_defaults) && m_vault) {
    // One copy of the figures serves the header, the size line and the clear row, so they agree
    // within one build. New figures arrive through the redraw connected in the constructor.
    const VaultStats stats = m_vault->stats();
    OverflowMenuRow::Entry entry{"lock.square", std::nullopt, localized("footer.icon.vault")};
    entry.subtitle = stats.summaryText();
    b.submenu(entry, &showVaultSubmenu, [&](QWidget* body) {
      // While the vault is working, both saves and the clearing are disabled; opening the folder
      // and the text switch stay available.
      const bool busy = m_vault->isProcessing();
      OverflowMenuRow::Entry saveAll{"square.and.arrow.down", std::nullopt, localized("overflow.vault.saveall")};
      saveAll.isDisabled = busy || !m_manager || m_manager->clipboardItems().isEmpty();
      b.row(saveAll, [this] { saveToVault(false); }, body);
      OverflowMenuRow::Entry saveSelected{"square.and.arrow.down.on.square", std::nullopt,
                                         localized("overflow.vault.saveselected").arg(selectedItemIds.size())};
      saveSelected.isDisabled = busy || selectedItemIds.isEmpty();
      b.row(saveSelected, [this] { saveToVault(true); }, body);
      body->layout()->addWidget(divider(body, 0, 2, b.colours.divider));
      auto* toggle = new QCheckBox;
      toggle->setAccessibleName(localized("vault.include.text"));
      // Set before the signal is connected, so that showing the stored value does not write it
      // back to the vault.
      toggle->setChecked(m_vault->saveTextItems());
      connect(toggle, &QCheckBox::toggled, this, [this](bool on) {
        if (m_vault) m_vault->setSaveTextItems(on);
      });
      body->layout()->addWidget(infoLine(body, "doc.text", localized("vault.include.text"), toggle, b.colours, false));
      body->layout()->addWidget(divider(body, 0, 2, b.colours.divider));
      OverflowMenuRow::Entry open{"folder", std::nullopt, localized("contextmenu.open.finder")};
      // Without a folder path there is nothing to open, so the row is shown disabled.
      open.isDisabled = m_vault->folderPath().isEmpty();
      b.row(open, [this] { openVaultFolder(); }, body);
      auto* size = new QLabel(stats.summaryText());
      size->setTextFormat(Qt::PlainText);
      body->layout()->addWidget(infoLine(body, "info.circle", localized("vault.size.short"), size, b.colours, true));
      body->layout()->addWidget(divider(body, 0, 2, b.colours.divider));
      OverflowMenuRow::Entry clear{"trash", kRed, localized("vault.clear.title"), kRed};
      // An empty vault disables the row too, so the confirmation is not offered for zero files.
      clear.isDisabled = stats.fileCount == 0 || busy;
      b.row(clear, [this] { confirmClearVault(); }, body);
    });
  }
}

// The toolbar switch and the window position submenu.
void OverflowMenuButton::addToolbarAndPosition(const MenuBuilder& b) {
  // Label and icon name what the click will do, not the present state: an expanded tray offers
  // hiding.
  b.row({showExpandedTray ? "eye.slash" : "eye", std::nullopt,
       showExpandedTray ? tr("Hide Toolbar") : tr("Show Toolbar")},
      [this] {
        setShowingMenu(false);
        // The button's own copy is flipped first and its new value handed to the callback, so the
        // next menu has the right label even when no callback is set.
        showExpandedTray = !showExpandedTray;
        if (setShowExpandedTray) setShowExpandedTray(showExpandedTray);
      }, b.content);

  // Window position.
  {
    const QString stored = Settings::copyHistoryDockPosition.getUnchecked(m_defaults);
    struct Option {
      DockPosition position;
      const char* label;
      const char* icon;
    };
    const Option options[] = {
        {DockPosition::floating, QT_TRANSLATE_NOOP("OverflowMenuButton", "Floating Window"),
         "macwindow.badge.plus"},
        {DockPosition::left, QT_TRANSLATE_NOOP("OverflowMenuButton", "Left Edge"), "sidebar.left"},
        {DockPosition::right, QT_TRANSLATE_NOOP("OverflowMenuButton", "Right Edge"),
         "sidebar.right"},
        {DockPosition::top, QT_TRANSLATE_NOOP("OverflowMenuButton", "Top Edge"),
         "rectangle.topthird.inset.filled"},
        {DockPosition::bottom, QT_TRANSLATE_NOOP("OverflowMenuButton", "Bottom Edge"),
         "rectangle.bottomthird.inset.filled"}};
    // Floating is the starting label, so a stored value that matches none of the four edges also
    // reads as a floating window.
    QString label = tr("Floating Window");
    for (const Option& o : options)
      if (o.position != DockPosition::floating && DockPosition(stored) == o.position)
        label = QCoreApplication::translate("OverflowMenuButton", o.label);
    OverflowMenuRow::Entry entry{"macwindow", std::nullopt, localized("statusbar.menu.windowposition")};
    entry.subtitle = label;
    b.submenu(entry, &showWindowPositionSubmenu, [&](QWidget* body) {
      for (const Option& o : options) {
        const bool current = o.position.matchesStoredValue(stored);
        OverflowMenuRow::Entry option{o.icon, std::nullopt,
                                      QCoreApplication::translate("OverflowMenuButton", o.label)};
        if (current) option.iconColor = b.colours.accent;
        option.showCheckmark = current;
        // The stored form of the position is copied for the action, because the options array ends
        // with this method.
        const QString raw = o.position.rawValue();
        b.row(
            option,
            [this, raw] {
              // The setting is written before the notification goes out, so a receiver that reads
              // the setting finds the new position. The submenu flag is cleared as well, which
              // makes the next opening start collapsed.
              Settings::copyHistoryDockPosition.set(raw, m_defaults);
              showWindowPositionSubmenu = false;
              setShowingMenu(false);
              NotificationCenter::defaultCenter().post(
                  QStringLiteral("ChangeDockPosition"), nullptr,
                  {{QStringLiteral("position"), raw}, {QStringLiteral("source"), "overflowMenu"}});
            },
            body);
      }
    });
  }
}

// Clear history, pause or resume and quit.
void OverflowMenuButton::addBottomSection(const MenuBuilder& b) {
  // Only this row depends on the History tab; pausing and quitting are offered on the other tab
  // too.
  const bool clearRow = historyTab && Settings::showClearHistoryInFooter.get(m_defaults);
  const bool pauseRow = Settings::showPausePlayInFooter.get(m_defaults);
  const bool quitRow = Settings::showQuitButtonInFooter.get(m_defaults);
  // The divider is added only when at least one row follows, so the menu does not end in a bare
  // line.
  if (clearRow || pauseRow || quitRow) b.layout->addWidget(divider(b.content, 0, 4, b.colours.divider));
  if (clearRow) {
    // Pinned items do not count: a history of only pinned items, an empty one or a missing feed
    // leaves the row disabled.
    bool unpinned = false;
    if (m_manager)
      for (const ClipboardItemPtr& item : m_manager->clipboardItems())
        if (item && !item->isPinned()) unpinned = true;
    OverflowMenuRow::Entry entry{"trash", kRed, localized("footer.icon.clearhistory"), kRed};
    entry.isDisabled = !unpinned;
    b.row(entry, [this] {
      setShowingMenu(false);
      if (onClearHistory) onClearHistory();
    }, b.content);
  }
  if (pauseRow) {
    // Without a feed the row looks like a paused one and offers to resume, but its click then only
    // closes the menu.
    const bool on = m_manager && m_manager->isEnabled();
    OverflowMenuRow::Entry entry{on ? "pause.fill" : "play.fill", on ? b.colours.text : kOrange,
                               localized(on ? "overflow.pause.clipboard" : "overflow.resume.clipboard")};
    b.row(entry, [this] {
      setShowingMenu(false);
      // The state is read again at the click, so the row toggles what holds then, even if it
      // changed while the menu was open.
      if (m_manager) m_manager->setIsEnabled(!m_manager->isEnabled());
    }, b.content);
  }
  if (quitRow)
    b.row({"power", kRed, localized("nav.quit"), kRed}, [this] {
      if (onQuit) onQuit();
    }, b.content);
}
