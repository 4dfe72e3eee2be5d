// SPDX-License-Identifier: GPL-3.0-or-later
#include "History/HistoryCopy.h"
#include "Ui/Collection/CollectionDetailView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "Base/Clock.h"
#include "History/HistoryCategories.h"
#include "History/HistoryEditing.h"
#include "History/HistoryFeed.h"
#include "Ui/Dialogs/DialogReveal.h"
#include "Ui/HistoryList/SourceAppIcons.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Preview/DetailPanelActions.h"
#include "Ui/Preview/DetailPreviewPanel.h"

namespace {

bool passesCodeTest(const QString& text) {
  return text.contains(QLatin1Char('{')) || text.contains(QLatin1String("func "));
}

QIcon symbol(const QString& name, const QColor& colour) {
  return QIcon(SymbolIcon::pixmap(name, 14, colour, 2.0));
}

}  // namespace

CollectionDetailView::Kind CollectionDetailView::kindOf(const ClipboardItem& item) {
  if (item.isImage()) return {QStringLiteral("photo"), tr("Image"), QColor(52, 199, 89)};
  if (item.fileURL() || item.fileURLs()) return {QStringLiteral("doc"), tr("File"), QColor(255, 149, 0)};
  if (item.cachedIsSingleURL()) return {QStringLiteral("link"), QStringLiteral("URL"), QColor(175, 82, 222)};
  if (item.content() && !item.isConcealed() && passesCodeTest(*item.content()))
    return {QStringLiteral("doc.plaintext"), tr("Code"), QColor(255, 45, 85)};
  return {QStringLiteral("doc.text"), tr("Text"), QColor(0, 122, 255)};
}

CollectionDetailView::CollectionDetailView(ClipboardItemPtr item, HistoryFeed& manager,
                                           ThemeManager* theme, QWidget* parent)
    : QDialog(parent), m_item(std::move(item)), m_manager(&manager), m_theme(theme) {
  setObjectName(QStringLiteral("omniscientDetailView"));
  setWindowTitle(tr("Item Details"));
  setWindowModality(Qt::WindowModal);
  setMinimumSize(400, 300);
  setMaximumSize(700, 800);
  resize(500, 500);
  auto* layout = new QVBoxLayout(this);

  // The header: the source, then the kind and the close button.
  auto* header = new QHBoxLayout;
  if (const std::optional<QString>& bundle = m_item->sourceAppBundleIdentifier()) {
    const QImage icon = SourceAppIcons::icon(*bundle, false);
    if (!icon.isNull()) {
      auto* iconLabel = new QLabel(this);
      iconLabel->setPixmap(QPixmap::fromImage(icon).scaled(32, 32, Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation));
      header->addWidget(iconLabel);
    }
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* app = new QLabel(HistoryCategories::applicationDisplayName(*bundle), this);
    QFont bold = app->font();
    bold.setWeight(QFont::DemiBold);
    app->setFont(bold);
    names->addWidget(app);
    names->addWidget(new QLabel(QLocale().toString(m_item->date(), QLocale::ShortFormat), this));
    header->addLayout(names);
  } else {
    header->addWidget(new QLabel(QLocale().toString(m_item->date(), QLocale::ShortFormat), this));
  }
  header->addStretch(1);
  const Kind kind = kindOf(*m_item);
  auto* badge = new QLabel(kind.label, this);
  badge->setObjectName(QStringLiteral("omniscientDetailKind"));
  QColor fill = kind.colour;
  fill.setAlphaF(0.2);
  badge->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border-radius: 6px; "
                                      "padding: 4px 8px; }")
                           .arg(fill.name(QColor::HexArgb), kind.colour.name()));
  header->addWidget(badge);
  auto* close = new QToolButton(this);
  close->setAutoRaise(true);
  close->setIcon(symbol(QStringLiteral("xmark.circle.fill"), QColor(142, 142, 147)));
  close->setToolTip(tr("Close"));
  close->setAccessibleName(tr("Close"));
  connect(close, &QToolButton::clicked, this, &QDialog::reject);
  header->addWidget(close);
  layout->addLayout(header);

  // The content: the detail panel the history window uses.
  m_panel = new DetailPreviewPanel(this);
  DetailPanelServices services = DetailPanelServices::forManager(manager);
  QPointer<CollectionDetailView> self(this);
  services.revealItem = [self](const ClipboardItemPtr&) {
    if (self) self->reveal();
  };
  m_panel->setServices(std::move(services));
  m_panel->setItem(m_item);
  layout->addWidget(m_panel, 1);

  // The actions.
  auto* actions = new QHBoxLayout;
  m_copy = new QPushButton(this);
  m_copy->setObjectName(QStringLiteral("omniscientDetailCopy"));
  m_copy->setDefault(true);
  connect(m_copy, &QPushButton::clicked, this, &CollectionDetailView::copy);
  m_copyClose = new QPushButton(symbol(QStringLiteral("doc.on.clipboard"), palette().color(QPalette::ButtonText)),
                                tr("Copy && Close"), this);
  m_copyClose->setObjectName(QStringLiteral("omniscientDetailCopyClose"));
  connect(m_copyClose, &QPushButton::clicked, this, &CollectionDetailView::copyAndClose);
  m_pin = new QPushButton(this);
  m_pin->setObjectName(QStringLiteral("omniscientDetailPin"));
  connect(m_pin, &QPushButton::clicked, this, &CollectionDetailView::togglePin);
  m_delete = new QPushButton(symbol(QStringLiteral("trash"), QColor(255, 59, 48)), tr("Delete"), this);
  m_delete->setObjectName(QStringLiteral("omniscientDetailDelete"));
  connect(m_delete, &QPushButton::clicked, this, &CollectionDetailView::deleteItem);
  actions->addWidget(m_copy);
  actions->addWidget(m_copyClose);
  actions->addStretch(1);
  actions->addWidget(m_pin);
  actions->addWidget(m_delete);
  layout->addLayout(actions);
  if (m_manager)
    connect(m_manager, &HistoryFeed::clipboardItemsChanged, this,
            &CollectionDetailView::refreshButtons);
  refreshButtons();
}

ClipboardItemPtr CollectionDetailView::current() const {
  if (m_manager)
    for (const ClipboardItemPtr& held : m_manager->clipboardItems())
      if (held && held->id() == m_item->id()) return held;
  return m_item;
}

void CollectionDetailView::refreshButtons() {
  const QColor text = palette().color(QPalette::ButtonText);
  m_copy->setText(m_copied ? tr("Copied") : tr("Copy"));
  m_copy->setIcon(symbol(m_copied ? QStringLiteral("checkmark") : QStringLiteral("doc.on.doc"), text));
  const bool pinned = current()->isPinned();
  m_pin->setText(pinned ? tr("Unpin") : tr("Pin"));
  m_pin->setIcon(symbol(pinned ? QStringLiteral("pin.slash") : QStringLiteral("pin"), text));
}

// "Copied" shows only when the clipboard took the item.
void CollectionDetailView::copy() {
  if (!m_manager || !m_manager->copyBack().copyItemToPasteboard(current())) {
    m_copied = false;
    refreshButtons();
    return;
  }
  m_copied = true;
  refreshButtons();
  QPointer<CollectionDetailView> self(this);
  Clock::shared().callAfter(kCopiedFeedbackMs, this, [self] {
    if (!self) return;
    self->m_copied = false;
    self->refreshButtons();
  });
}

void CollectionDetailView::copyAndClose() {
  if (m_manager && m_manager->copyBack().copyItemToPasteboard(current())) accept();
}

void CollectionDetailView::togglePin() {
  if (m_manager) m_manager->togglePin(m_item->id());
  refreshButtons();
}

void CollectionDetailView::deleteItem() {
  if (m_manager) m_manager->editing().deleteItem(m_item->id());
  accept();
}

void CollectionDetailView::reveal() {
  QPointer<CollectionDetailView> self(this);
  DialogReveal::whenRevealed(m_item, QStringLiteral("reveal"), [self] {
    if (!self) return;
    self->m_revealed.insert(self->m_item->id());
    self->m_panel->setRevealedConcealedItemIds(self->m_revealed);
  });
}

void CollectionDetailView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), m_theme ? m_theme->colors().background : palette().color(QPalette::Window));
}
