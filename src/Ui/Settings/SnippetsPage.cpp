// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SnippetsPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "Base/Clock.h"
#include "Base/LocalizedStrings.h"
#include "Base/NotificationCenter.h"
#include "Base/Settings.h"
#include "History/HistoryFeed.h"
#include "Items/AppNotifications.h"
#include "Base/UserDefaults.h"
#include "Snippets/SnippetRecords.h"
#include "Ui/Kit/KeyCodes.h"
#include "Ui/Settings/SettingsComponents.h"
#include "Ui/Kit/PaletteSymbol.h"
#include "Ui/Snippets/SnippetDrag.h"
#include "Ui/Snippets/SnippetSheets.h"
#include "Ui/Snippets/SnippetList.h"
#include "Ui/Snippets/SnippetsTabPage.h"

namespace SR = SnippetRecords;

namespace {
QToolButton* iconButton(const QString& symbol, const QString& tip, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setAutoRaise(true);
  PaletteSymbol::setIcon(button, symbol, 14, QPalette::Text);
  button->setToolTip(tip);
  button->setAccessibleName(tip);
  return button;
}
}  // namespace

QString SnippetsPage::quickPasteTipText() {
  return withQuickPasteHotkey(LocalizedStrings::localized(QStringLiteral("snippets.tip.quickpaste")));
}

QString SnippetsPage::emptyTipText() {
  return withQuickPasteHotkey(LocalizedStrings::localized(QStringLiteral("snippets.empty.tip")));
}

QString SnippetsPage::withQuickPasteHotkey(QString tip) {
  const UserDefaults& defaults = UserDefaults::standard();
  const int code = int(Settings::popupHistoryHotkeyKeyCode.get(defaults));
  const quint64 mask =
      quint64(Settings::popupHistoryHotkeyModifiers.get(defaults));
  return tip.replace(QStringLiteral("Option+Z"), KeyCodes::displayText(code, mask));
}

SnippetsPage::SnippetsPage(SnippetLibrary* library, HistoryFeed* history, QWidget* parent)
    : SettingsPage(parent), m_library(library), m_history(history) {
  setObjectName(QStringLiteral("snippetsSettingsPage"));
  m_sheets = new SnippetSheets(library, this);
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(12, 8, 12, 8);
  page->setSpacing(8);

  // The title row: the title, the sort menu, the create buttons.
  auto* title = new QHBoxLayout;
  auto* heading = new QLabel(LocalizedStrings::localized(QStringLiteral("snippets.title")), this);
  QFont headingFont = heading->font();
  headingFont.setPixelSize(17);
  headingFont.setWeight(QFont::DemiBold);
  heading->setFont(headingFont);
  title->addWidget(heading);
  title->addStretch(1);
  m_sort = iconButton(QStringLiteral("arrow.up.arrow.down"), LocalizedStrings::localized(QStringLiteral("snippets.help.sortorder")), this);
  m_sort->setPopupMode(QToolButton::InstantPopup);
  auto* sortMenu = new QMenu(m_sort);
  for (SnippetSortOrder order : SR::allSortOrders())
    sortMenu->addAction(SR::label(order), this, [this, order] {
      if (m_library) m_library->setSortOrder(order);
    });
  m_sort->setMenu(sortMenu);
  title->addWidget(m_sort);
  m_create = iconButton(QStringLiteral("plus"), LocalizedStrings::localized(QStringLiteral("snippets.help.create")), this);
  QToolButton* create = m_create;
  connect(create, &QToolButton::clicked, this, [this] {
    m_sheets->setSelectedSnippetFolderId(m_selectedFolderId);
    m_sheets->requestSnippetCreation();
  });
  title->addWidget(create);
  m_createFolder = iconButton(QStringLiteral("folder.badge.plus"), LocalizedStrings::localized(QStringLiteral("snippets.help.createfolder")), this);
  connect(m_createFolder, &QToolButton::clicked, this,
          [this] { m_sheets->requestSnippetFolderCreation(); });
  title->addWidget(m_createFolder);
  page->addLayout(title);

  m_search = new QLineEdit(this);
  m_search->setPlaceholderText(LocalizedStrings::localized(QStringLiteral("snippets.placeholder.search")));
  m_search->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.placeholder.search")));
  m_search->setClearButtonEnabled(true);
  connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_model->setSearchText(text);
  });
  page->addWidget(m_search);

  m_historyTabs = new QCheckBox(LocalizedStrings::localized(QStringLiteral("snippets.toggle.historyview")), this);
  m_historyTabs->setChecked(library && library->showTabsInHistoryView());
  connect(m_historyTabs, &QCheckBox::toggled, this, [this](bool on) {
    if (m_library) m_library->setShowTabsInHistoryView(on);
  });
  auto* tabsRow = new SettingsRow(QStringLiteral("snippets.historyTabs"),
                                  LocalizedStrings::localized(QStringLiteral("snippets.row.historytabs")), QString(),
                                  m_historyTabs, this);
  registerRow(tabsRow->anchorId(), tabsRow);
  page->addWidget(tabsRow);
  m_tip = new QLabel(quickPasteTipText(), this);
  m_tip->setWordWrap(true);
  page->addWidget(m_tip);

  m_body = new QStackedWidget(this);
  page->addWidget(m_body, 1);
  m_empty = new QWidget(m_body);
  auto* empty = new QVBoxLayout(m_empty);
  empty->setContentsMargins(40, 40, 40, 40);
  empty->setSpacing(16);
  auto* emptyIcon = new QLabel(m_empty);
  emptyIcon->setAlignment(Qt::AlignCenter);
  PaletteSymbol::setPixmap(emptyIcon, QStringLiteral("doc.text"), 48, QPalette::PlaceholderText);
  empty->addWidget(emptyIcon);
  auto* emptyTitle = new QLabel(LocalizedStrings::localized(QStringLiteral("snippets.empty.title")), m_empty);
  emptyTitle->setAlignment(Qt::AlignCenter);
  empty->addWidget(emptyTitle);
  auto* emptyText = new QLabel(
      LocalizedStrings::localized(QStringLiteral("snippets.empty.description")), m_empty);
  emptyText->setAlignment(Qt::AlignCenter);
  emptyText->setWordWrap(true);
  empty->addWidget(emptyText);
  m_emptyTip = new QLabel(emptyTipText(), m_empty);
  m_emptyTip->setObjectName(QStringLiteral("snippetsEmptyTip"));
  m_emptyTip->setTextFormat(Qt::PlainText);
  m_emptyTip->setAlignment(Qt::AlignCenter);
  m_emptyTip->setWordWrap(true);
  m_emptyTip->setContentsMargins(0, 8, 0, 0);
  empty->addWidget(m_emptyTip);
  auto* emptyCreate = new QPushButton(LocalizedStrings::localized(QStringLiteral("snippets.button.create")), m_empty);
  emptyCreate->setDefault(true);
  connect(emptyCreate, &QPushButton::clicked, create, &QToolButton::click);
  empty->addWidget(emptyCreate, 0, Qt::AlignHCenter);
  empty->addStretch(1);
  m_body->addWidget(m_empty);

  m_list = new QWidget(m_body);
  auto* list = new QVBoxLayout(m_list);
  list->setContentsMargins(0, 0, 0, 0);
  // The folder chips scroll on their own: many folders never widen the page.
  auto* chipsScroll = new QScrollArea(m_list);
  chipsScroll->setObjectName(QStringLiteral("snippetFolderChips"));
  chipsScroll->setFrameShape(QFrame::NoFrame);
  chipsScroll->setWidgetResizable(true);
  chipsScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  chipsScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  chipsScroll->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  auto* chipsHolder = new QWidget(chipsScroll);
  m_chips = new QHBoxLayout(chipsHolder);
  m_chips->setContentsMargins(0, 0, 0, 0);
  m_chips->setSpacing(6);
  chipsScroll->setWidget(chipsHolder);
  m_chipsHolder = chipsScroll;
  list->addWidget(chipsScroll);
  m_model = new SnippetListModel(library, SnippetListModel::Matching::page, this);
  m_rowsView = new SnippetListView(m_model, SnippetListView::Style::page, nullptr, m_list);
  m_rowsView->onUse = [this](const Snippet& s) { handleSnippetUse(s.id); };
  m_rowsView->onMenu = [this](const Snippet& s, const QPoint& at) {
    if (m_library)
      if (const std::optional<Snippet> current = m_library->snippetWithId(s.id)) openRowMenu(*current, at);
  };
  m_rowsView->onHoverButton = [this](const Snippet& s, SnippetListView::HoverButton button) {
    if (!m_library) return;
    const std::optional<Snippet> current = m_library->snippetWithId(s.id);
    if (!current) return;
    switch (button) {
      case SnippetListView::HoverButton::privacy: {
        Snippet changed = *current;
        changed.isPrivate = !current->isPrivate;
        updateSnippetOrSay(*m_library, changed, this);
        break;
      }
      case SnippetListView::HoverButton::edit: m_sheets->requestSnippetEdit(*current); break;
      case SnippetListView::HoverButton::remove: m_library->deleteSnippet(current->id); break;
    }
  };
  m_rowsView->onDrop = [this](const QString& payload, const QUuid& id) { return dropOnRow(payload, id); };
  list->addWidget(m_rowsView, 1);
  m_body->addWidget(m_list);

  if (m_library)
    connect(m_library, &SnippetLibrary::changed, this, [this] {
      m_historyTabs->setChecked(m_library->showTabsInHistoryView());
      rebuild();
    });
  connect(&UserDefaults::standard(), &UserDefaults::changed, this,
          [this] {
            m_tip->setText(quickPasteTipText());
            m_emptyTip->setText(emptyTipText());
          });
  rebuild();
}

QToolButton* SnippetsPage::chip(const std::optional<QUuid>& folderId) const {
  for (QToolButton* chip : m_chipButtons)
    if (static_cast<SnippetFolderChip*>(chip)->folderId == folderId) return chip;
  return nullptr;
}

QList<Snippet> SnippetsPage::filteredSnippets() const { return m_model->snippets(); }

void SnippetsPage::setSelectedFolderId(const std::optional<QUuid>& id) {
  m_selectedFolderId = id;
  rebuild();
}

void SnippetsPage::rebuild() {
  if (m_selectedFolderId && m_library && !m_library->folderWithId(*m_selectedFolderId))
    m_selectedFolderId.reset();
  const bool hasSnippets = m_library && !m_library->snippets().isEmpty();
  m_body->setCurrentWidget(hasSnippets ? m_list : m_empty);

  m_model->setFolderId(m_selectedFolderId);
  m_model->refresh();
  rebuildChips();
}

void SnippetsPage::rebuildChips() {
  QList<SnippetFolder> folders = m_library ? m_library->folders() : QList<SnippetFolder>{};
  SnippetLibrary::sortFoldersBySortOrder(folders);
  QHash<QUuid, int> counts;
  int total = 0;
  if (m_library)
    for (const Snippet& snippet : m_library->snippets()) {
      ++total;
      if (snippet.folderId) ++counts[*snippet.folderId];
    }
  // A use or an edit of a snippet leaves the chips as they are.
  const QColor text = palette().color(QPalette::Text);
  if (!m_chipButtons.isEmpty() && m_chipsFolders == folders && m_chipsCounts == counts &&
      m_chipsTotal == total && m_chipsSelection == m_selectedFolderId && m_chipsText == text)
    return;
  m_chipsFolders = folders;
  m_chipsCounts = counts;
  m_chipsTotal = total;
  m_chipsSelection = m_selectedFolderId;
  m_chipsText = text;
  for (QToolButton* chip : m_chipButtons) chip->deleteLater();
  m_chipButtons.clear();
  while (QLayoutItem* item = m_chips->takeAt(0)) delete item;
  m_chipsHolder->setVisible(!folders.isEmpty());
  const auto addChip = [&](const std::optional<SnippetFolder>& folder) {
    auto* chip = new SnippetFolderChip(m_chips->parentWidget());
    const std::optional<QUuid> id = folder ? std::optional<QUuid>(folder->id) : std::nullopt;
    chip->folderId = id;
    const QString name =
        folder ? folder->name : LocalizedStrings::localized(QStringLiteral("snippets.folder.all"));
    const int count = folder ? counts.value(folder->id) : total;
    SnippetFolderChip::Look look;
    look.name = name;
    look.icon = folder ? folder->icon : QStringLiteral("tray.2");
    look.colour = folder ? snippetFolderColour(*folder) : QColor(142, 142, 147);
    look.text = text;
    look.secondaryText = palette().color(QPalette::PlaceholderText);
    look.count = count;
    look.selected = m_selectedFolderId == id;
    chip->setLook(look);
    chip->setText(name);
    chip->setAccessibleName(name);
    chip->setChecked(look.selected);
    connect(chip, &QToolButton::clicked, this, [this, id] { setSelectedFolderId(id); });
    chip->onDrop = [this, id](const QString& payload) { return dropOnChip(payload, id); };
    if (folder) {
      const SnippetFolder f = *folder;
      chip->setContextMenuPolicy(Qt::CustomContextMenu);
      connect(chip, &QWidget::customContextMenuRequested, this, [this, chip, f](const QPoint& at) {
        QMenu menu(chip);
        QAction* edit = menu.addAction(LocalizedStrings::localized(QStringLiteral("snippets.context.editfolder")));
        QAction* remove = menu.addAction(
            LocalizedStrings::localized(QStringLiteral("snippets.context.deletefolder")));
        QAction* chosen = menu.exec(chip->mapToGlobal(at));
        if (chosen == edit) editFolder(f);
        if (chosen == remove && m_library) {
          // The folder's snippets stay, in no folder.
          if (confirmSnippetFolderDeletion(f, this)) m_library->deleteFolder(f.id, std::nullopt);
        }
      });
    }
    m_chips->addWidget(chip);
    m_chipButtons << chip;
  };
  addChip(std::nullopt);
  for (const SnippetFolder& folder : folders) addChip(folder);
  m_chips->addStretch(1);
  // Room for the chips and, below them, the scroll bar when they are wider than the page.
  m_chipsHolder->setFixedHeight(m_chips->sizeHint().height() +
                                style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2);
}

void SnippetsPage::handleSnippetUse(const QUuid& snippetId) {
  if (!m_library || !m_library->useSnippet(snippetId)) return;
  // The feedback follows a use that put the snippet on the clipboard.
  m_rowsView->setRecentlyCopiedId(snippetId);
  QPointer<SnippetsPage> self(this);
  Clock::shared().callAfter(400, this, [self] {
    if (self) self->m_rowsView->setRecentlyCopiedId(std::nullopt);
  });
  if (m_history) m_history->playCopySound();
  NotificationCenter::defaultCenter().post(AppNotifications::triggerStatusBarIconAnimation());
}

void SnippetsPage::changeEvent(QEvent* event) {
  SettingsPage::changeEvent(event);
  // The chips follow the window's light or dark palette (the header's symbols follow it as they
  // paint).
  if (event->type() == QEvent::PaletteChange && m_sort) rebuildChips();
}

void SnippetsPage::openRowMenu(const Snippet& snippet, const QPoint& globalPos) {
  QMenu menu(this);
  QAction* use = menu.addAction(LocalizedStrings::localized(QStringLiteral("snippets.menu.use")));
  use->setEnabled(snippet.isEnabled);
  menu.addSeparator();
  QAction* edit = menu.addAction(LocalizedStrings::localized(QStringLiteral("snippets.menu.editshort")));
  QAction* duplicate = menu.addAction(LocalizedStrings::localized(QStringLiteral("snippets.menu.duplicate")));
  menu.addSeparator();
  QAction* privacy =
      menu.addAction(snippet.isPrivate ? LocalizedStrings::localized(QStringLiteral("snippets.menu.public")) : LocalizedStrings::localized(QStringLiteral("snippets.menu.private")));
  QAction* enabled =
      menu.addAction(snippet.isEnabled ? LocalizedStrings::localized(QStringLiteral("snippets.menu.disable")) : LocalizedStrings::localized(QStringLiteral("snippets.menu.enable")));
  menu.addSeparator();
  QAction* remove = menu.addAction(LocalizedStrings::localized(QStringLiteral("snippets.menu.deleteshort")));
  QAction* chosen = menu.exec(globalPos);
  if (!chosen || !m_library) return;
  if (chosen == use) {
    handleSnippetUse(snippet.id);
  } else if (chosen == edit) {
    m_sheets->requestSnippetEdit(snippet);
  } else if (chosen == duplicate) {
    duplicateSnippet(snippet);
  } else if (chosen == privacy) {
    Snippet changed = snippet;
    changed.isPrivate = !snippet.isPrivate;
    updateSnippetOrSay(*m_library, changed, this);
  } else if (chosen == enabled) {
    toggleEnabled(snippet);
  } else if (chosen == remove) {
    m_library->deleteSnippet(snippet.id);
  }
}

void SnippetsPage::duplicateSnippet(const Snippet& snippet) {
  if (!m_library) return;
  Snippet copy = SR::makeSnippet(tr("%1 Copy").arg(snippet.title));
  copy.content = snippet.content;
  copy.rtfData = snippet.rtfData;
  copy.imageData = snippet.imageData;
  copy.fileURLs = snippet.fileURLs;
  copy.folderId = snippet.folderId;
  copy.tags = snippet.tags;
  copy.isPrivate = snippet.isPrivate;
  m_library->createSnippet(copy);
}

void SnippetsPage::toggleEnabled(const Snippet& snippet) {
  if (!m_library) return;
  Snippet changed = snippet;
  changed.isEnabled = !snippet.isEnabled;
  m_library->updateSnippet(changed);
}

void SnippetsPage::editFolder(const SnippetFolder& folder) { m_sheets->requestFolderEdit(folder); }

bool SnippetsPage::dropOnChip(const QString& payloadText, const std::optional<QUuid>& folderId) {
  const std::optional<SnippetDrag::Payload> payload = SnippetDrag::parse(payloadText);
  if (!payload || !m_library) return false;
  if (payload->kind == SnippetDrag::Kind::folder) {
    if (!folderId || payload->id == *folderId || !m_library->folderWithId(payload->id)) return false;
    QList<SnippetFolder> folders = m_library->folders();
    SnippetLibrary::sortFoldersBySortOrder(folders);
    for (int i = 0; i < folders.size(); ++i)
      if (folders.at(i).id == *folderId) {
        m_library->moveFolder(payload->id, i);
        return true;
      }
    return false;
  }
  if (!m_library->snippetWithId(payload->id)) return false;
  m_library->moveSnippets({payload->id}, folderId);
  return true;
}

bool SnippetsPage::dropOnRow(const QString& payloadText, const QUuid& rowSnippetId) {
  const std::optional<SnippetDrag::Payload> payload = SnippetDrag::parse(payloadText);
  if (!payload || payload->kind == SnippetDrag::Kind::folder || !m_library) return false;
  if (payload->id == rowSnippetId) return false;
  m_library->reorderSnippet(payload->id, rowSnippetId);
  return true;
}
