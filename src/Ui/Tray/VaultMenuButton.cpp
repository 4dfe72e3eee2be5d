// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Tray/VaultMenuButton.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "Actions/RevealGate.h"
#include "Base/Dispatch.h"
#include "Base/LocalizedStrings.h"
#include "History/HistoryFeed.h"
#include "Ui/Kit/FastTooltip.h"
#include "Ui/Kit/OverflowMenuRow.h"
#include "Ui/Kit/PopoverHost.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Vault/VaultStore.h"

namespace {

const QColor kRed(255, 59, 48);

ThemeColors coloursOf(const ThemeManager* themeManager) {
  return themeManager ? themeManager->colors() : ThemeColors::defaultPalette(ColorScheme::light);
}

QString localized(const char* key) { return LocalizedStrings::localized(QString::fromLatin1(key)); }

QWidget* divider(QWidget* parent, const QColor& colour) {
  auto* line = new QFrame(parent);
  line->setFrameShape(QFrame::HLine);
  line->setFixedHeight(1);
  QPalette palette = line->palette();
  palette.setColor(QPalette::WindowText, colour);
  line->setPalette(palette);
  return line;
}

QLabel* symbolLabel(QWidget* parent, const QString& symbol, const QColor& colour) {
  auto* label = new QLabel(parent);
  label->setPixmap(SymbolIcon::pixmap(symbol, 12, colour, parent->devicePixelRatioF()));
  label->setFixedSize(16, 16);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

QLabel* textLabel(QWidget* parent, const QString& text, const QColor& colour) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
  return label;
}

// A window-modal box on the anchor's window, opened without waiting for it.
QMessageBox* openBox(QWidget* anchor, const QString& name, QMessageBox::Icon icon,
                     const QString& title, const QString& text) {
  QWidget* window = anchor ? anchor->window() : nullptr;
  auto* box = new QMessageBox(icon, title, text, QMessageBox::NoButton, window);
  box->setObjectName(name);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
  box->setTextFormat(Qt::PlainText);
  return box;
}

// The question before clearing `fileCount` files ("the 1 file" for one).
QString clearQuestion(int fileCount) {
  if (fileCount == 1) return localized("vault.clear.message.one");
  return localized("vault.clear.message").arg(fileCount);
}

}  // namespace

namespace VaultAlerts {

void confirmClear(QWidget* anchor, int fileCount, std::function<void()> clear) {
  QPointer<QWidget> guard(anchor);
  Dispatch::mainAsync(anchor, [guard, fileCount, clear = std::move(clear)] {
    if (!guard) return;
    QMessageBox* box = openBox(guard, QStringLiteral("vaultClearConfirmation"),
                               QMessageBox::Warning, localized("vault.clear.title"),
                               clearQuestion(fileCount));
    QPushButton* cancel = box->addButton(localized("common.cancel"), QMessageBox::RejectRole);
    QPushButton* confirm =
        box->addButton(localized("vault.clear.button"), QMessageBox::DestructiveRole);
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    QObject::connect(box, &QMessageBox::buttonClicked, box, [confirm, clear](QAbstractButton* b) {
      if (b == confirm && clear) clear();
    });
    box->open();
  });
}

void showSaveResult(QWidget* anchor, const QString& summary) {
  QPointer<QWidget> guard(anchor);
  Dispatch::mainAsync(anchor, [guard, summary] {
    if (!guard) return;
    QMessageBox* box = openBox(guard, QStringLiteral("vaultSaveResult"), QMessageBox::Information,
                               localized("vault.operation.complete"), summary);
    box->addButton(localized("common.ok"), QMessageBox::AcceptRole);
    box->open();
  });
}

QMessageBox* openAlert(QWidget* anchor) {
  if (!anchor) return nullptr;
  for (auto* box : anchor->window()->findChildren<QMessageBox*>())
    if (box->isVisible() && (box->objectName() == QLatin1String("vaultClearConfirmation") ||
                             box->objectName() == QLatin1String("vaultSaveResult")))
      return box;
  return nullptr;
}

void openFolder(const VaultStore* vault, const std::function<void(const QString&)>& opener) {
  const QString folder = vault ? vault->folderPath() : QString();
  if (folder.isEmpty()) return;
  if (opener) {
    opener(folder);
  } else {
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
  }
}

}  // namespace VaultAlerts

VaultMenuButton::VaultMenuButton(VaultStore* vault, HistoryFeed* manager,
                                 ThemeManager* themeManager, QWidget* parent)
    : QToolButton(parent), m_vault(vault), m_manager(manager), m_themeManager(themeManager) {
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(32, 32);
  setIconSize(QSize(18, 18));
  setAccessibleName(tr("Clipboard Vault"));
  setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
  m_host = new PopoverHost(this, PopoverPlacement::ArrowEdge::bottom,
                           [this] { return makeContent(); }, m_themeManager,
                           Popover::Flavour::menu);
  m_host->setParent(this);
  connect(m_host, &PopoverHost::presentedChanged, this, [this](bool shown) {
    if (!shown) m_showing = false;
  });
  connect(this, &QToolButton::clicked, this, [this] {
    // Every click measures the vault again; an open popover follows the new figures.
    if (m_vault) m_vault->refreshStats();
    setShowingPopover(!m_showing);
  });
  if (m_vault) {
    const auto redraw = [this] {
      sync();
      if (m_showing && m_host->popover()) m_host->setPresented(true);
    };
    connect(m_vault, &VaultStore::statsChanged, this, redraw);
    connect(m_vault, &VaultStore::processingChanged, this, redraw);
  }
  if (m_themeManager) connect(m_themeManager, &ThemeManager::themeChanged, this, [this] { sync(); });
  sync();
}

void VaultMenuButton::sync() {
  setIcon(SymbolIcon::pixmap("lock.square", 18, coloursOf(m_themeManager).text,
                             devicePixelRatioF()));
  setEnabled(!(m_vault && m_vault->isProcessing()));
}

void VaultMenuButton::setShowingPopover(bool showing) {
  if (showing == m_showing) return;
  m_showing = showing;
  m_host->setPresented(showing);
}

void VaultMenuButton::saveAllItems() { save(false); }

void VaultMenuButton::saveSelectedItems() { save(true); }

void VaultMenuButton::save(bool selectedOnly) {
  setShowingPopover(false);
  if (!m_vault || !m_manager) return;
  const QSet<QUuid> selected = selectedItemIds ? selectedItemIds() : QSet<QUuid>();
  ClipboardItemList items;
  for (const ClipboardItemPtr& item : m_manager->clipboardItems())
    if (item && (!selectedOnly || selected.contains(item->id()))) items.append(item);
  RevealGate* gate = revealGate ? revealGate
                                : (RevealGate::hasShared() ? &RevealGate::shared() : nullptr);
  QPointer<VaultMenuButton> self(this);
  // The footer may have made a new button by the time the save ends; the report still shows.
  QPointer<QWidget> window(this->window());
  VaultSave::saveBatch(*m_vault, items, gate, [self, window](const VaultOperationResult& result) {
    // The report shows this save's result.
    const QString summary = result.summaryText();
    if (self) {
      self->m_lastResult = summary;
      emit self->saveFinished(summary);
    }
    if (QWidget* anchor = self ? static_cast<QWidget*>(self) : window.data())
      VaultAlerts::showSaveResult(anchor, summary);
  });
}

void VaultMenuButton::revealFolder() {
  setShowingPopover(false);
  VaultAlerts::openFolder(m_vault, openFolder);
}

void VaultMenuButton::requestClear() {
  setShowingPopover(false);
  if (!m_vault) return;
  QPointer<VaultStore> vault(m_vault);
  VaultAlerts::confirmClear(this, m_vault->stats().fileCount, [vault] {
    // A failed clear says nothing here; the size line shows what is left.
    if (vault) vault->clearVault({});
  });
}

QWidget* VaultMenuButton::makeContent() {
  auto* content = new QWidget;
  content->setAccessibleName(tr("Clipboard Vault"));
  content->setFixedWidth(240);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->setSpacing(4);
  const ThemeColors colours = coloursOf(m_themeManager);
  const bool busy = m_vault && m_vault->isProcessing();
  const VaultStats stats = m_vault ? m_vault->stats() : VaultStats{};
  const int selected = selectedItemIds ? int(selectedItemIds().size()) : 0;
  const auto row = [&](OverflowMenuRow::Entry entry, std::function<void()> action) {
    auto* r = new OverflowMenuRow(entry, m_themeManager, std::move(action), content);
    layout->addWidget(r);
    return r;
  };

  OverflowMenuRow::Entry saveAll{"square.and.arrow.down", std::nullopt, localized("vault.save.all")};
  saveAll.isDisabled = busy || !m_manager || m_manager->clipboardItems().isEmpty();
  OverflowMenuRow* saveAllRow = row(saveAll, [this] { saveAllItems(); });
  saveAllRow->setObjectName(QStringLiteral("vault-saveAll"));
  if (busy) {
    // The save under way.
    auto* spinner = new QProgressBar(saveAllRow);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(40, 6);
    spinner->setAccessibleName(tr("Saving"));
    spinner->move(240 - 24 - 40 - 10, 12);
  }
  OverflowMenuRow::Entry saveSelected{"square.and.arrow.down.on.square", std::nullopt,
                                      localized("vault.save.selected")};
  saveSelected.subtitle = QString::number(selected);
  saveSelected.isDisabled = busy || selected == 0;
  row(saveSelected, [this] { saveSelectedItems(); })
      ->setObjectName(QStringLiteral("vault-saveSelected"));
  layout->addWidget(divider(content, colours.divider));

  auto* textLine = new QWidget(content);
  auto* textLayout = new QHBoxLayout(textLine);
  textLayout->setContentsMargins(10, 2, 10, 2);
  textLayout->setSpacing(8);
  textLayout->addWidget(symbolLabel(textLine, "doc.text", colours.secondaryText));
  textLayout->addWidget(textLabel(textLine, localized("vault.include.text"), colours.text));
  textLayout->addStretch(1);
  auto* toggle = new QCheckBox(textLine);
  toggle->setObjectName(QStringLiteral("vault-includeText"));
  toggle->setAccessibleName(localized("vault.include.text"));
  toggle->setChecked(m_vault && m_vault->saveTextItems());
  toggle->setEnabled(m_vault != nullptr);
  connect(toggle, &QCheckBox::toggled, this, [this](bool on) {
    if (m_vault) m_vault->setSaveTextItems(on);
  });
  textLayout->addWidget(toggle);
  layout->addWidget(textLine);
  layout->addWidget(divider(content, colours.divider));

  OverflowMenuRow::Entry reveal{"folder", std::nullopt, localized("vault.reveal.finder")};
  reveal.isDisabled = !m_vault || m_vault->folderPath().isEmpty();
  row(reveal, [this] { revealFolder(); })->setObjectName(QStringLiteral("vault-reveal"));
  layout->addWidget(divider(content, colours.divider));

  auto* sizeLine = new QWidget(content);
  sizeLine->setObjectName(QStringLiteral("vault-size"));
  auto* sizeLayout = new QHBoxLayout(sizeLine);
  sizeLayout->setContentsMargins(10, 4, 10, 4);
  sizeLayout->setSpacing(8);
  sizeLayout->addWidget(symbolLabel(sizeLine, "info.circle", colours.secondaryText));
  sizeLayout->addWidget(textLabel(sizeLine, localized("vault.size"), colours.text));
  sizeLayout->addStretch(1);
  QLabel* summary = textLabel(sizeLine, stats.summaryText(), colours.secondaryText);
  summary->setObjectName(QStringLiteral("vault-sizeSummary"));
  sizeLayout->addWidget(summary);
  sizeLine->setAccessibleName(localized("vault.size") + QStringLiteral(": ") + stats.summaryText());
  layout->addWidget(sizeLine);
  layout->addWidget(divider(content, colours.divider));

  OverflowMenuRow::Entry clear{"trash", kRed, localized("vault.clear"), kRed};
  clear.isDisabled = busy || stats.fileCount == 0;
  row(clear, [this] { requestClear(); })->setObjectName(QStringLiteral("vault-clear"));
  return content;
}
