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
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Base/Clock.h"
#include "Base/LocalizedStrings.h"
#include "Base/NotificationCenter.h"
#include "Base/UserDefaults.h"
#include "Items/AppNotifications.h"
#include "Snippets/SnippetRecords.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Kit/ThemeManager.h"
#include "Ui/Snippets/SnippetDrag.h"

namespace SR = SnippetRecords;

namespace {

const ThemeColors& colorsOf(ThemeManager* theme) {
  static const ThemeColors fallback = ThemeColors::defaultPalette(ColorScheme::light);
  return theme ? theme->colors() : fallback;
}

QColor kindColor(SR::ContentKind kind) {
  switch (kind) {
    case SR::ContentKind::image: return QColor(52, 199, 89);
    case SR::ContentKind::files: return QColor(255, 149, 0);
    case SR::ContentKind::text: break;
  }
  return QColor(0, 122, 255);
}

QString kindSymbol(SR::ContentKind kind) {
  switch (kind) {
    case SR::ContentKind::image: return QStringLiteral("photo");
    case SR::ContentKind::files: return QStringLiteral("doc");
    case SR::ContentKind::text: break;
  }
  return QStringLiteral("doc.text");
}

QColor folderColor(const SnippetFolder& folder) {
  const QColor color(folder.color);
  return color.isValid() ? color : QColor(0, 122, 255);
}

// The 24 x 24 icon of a row: a lock, the folder's icon on its circle, or the kind symbol.
QPixmap rowIcon(const Snippet& snippet, const std::optional<SnippetFolder>& folder,
                const QColor& primary, qreal dpr) {
  QPixmap pixmap(QSize(24, 24) * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  const SR::ContentKind kind = SR::contentKind(snippet);
  const auto symbol = [&](const QString& name, int size, const QColor& color) {
    const QPixmap glyph = SymbolIcon::pixmap(name, size, color, dpr);
    const QSizeF s = QSizeF(glyph.size()) / glyph.devicePixelRatio();
    p.drawPixmap(QPointF((24 - s.width()) / 2, (24 - s.height()) / 2), glyph);
  };
  if (snippet.isPrivate) {
    symbol(QStringLiteral("lock.fill"), 16, kindColor(kind));
  } else if (folder) {
    const QColor tint = folderColor(*folder);
    QColor circle = folder->colorFillsCircle ? tint : primary;
    if (!folder->colorFillsCircle) circle.setAlphaF(0.1);
    p.setPen(Qt::NoPen);
    p.setBrush(circle);
    p.drawEllipse(QRectF(0, 0, 24, 24));
    if (SR::isEmojiIcon(folder->icon)) {
      QFont font = p.font();
      font.setPixelSize(12);
      p.setFont(font);
      p.setPen(Qt::black);
      p.drawText(QRectF(0, 0, 24, 24), Qt::AlignCenter, folder->icon);
    } else {
      symbol(folder->icon, 12, folder->colorFillsCircle ? QColor(Qt::white) : tint);
    }
  } else {
    symbol(kindSymbol(kind), 16, kindColor(kind));
  }
  return pixmap;
}

QLabel* textLabel(const QString& text, int pixelSize, QFont::Weight weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  QFont font = label->font();
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  label->setFont(font);
  return label;
}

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

// ---- a folder chip ----

SnippetFolderChip::SnippetFolderChip(QWidget* parent) : QToolButton(parent) {
  setAcceptDrops(true);
  setCheckable(true);
  setAutoRaise(true);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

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
  if (payload && onDrop && onDrop(SnippetDrag::text(payload->kind, payload->id)))
    event->acceptProposedAction();
  else
    event->ignore();
}

void SnippetFolderChip::mousePressEvent(QMouseEvent* event) {
  m_pressAt = event->position().toPoint();
  QToolButton::mousePressEvent(event);
}

void SnippetFolderChip::mouseMoveEvent(QMouseEvent* event) {
  if (m_pressAt && folderId && (event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - *m_pressAt).manhattanLength() >=
          QApplication::startDragDistance()) {
    m_pressAt.reset();
    setDown(false);
    auto* drag = new QDrag(this);
    drag->setMimeData(SnippetDrag::makeMimeData(SnippetDrag::Kind::folder, *folderId));
    drag->exec(Qt::MoveAction);
    return;
  }
  QToolButton::mouseMoveEvent(event);
}

// ---- the row ----

SnippetTabRow::SnippetTabRow(const Snippet& snippet, const std::optional<SnippetFolder>& folder,
                             ThemeManager* themeManager, QWidget* parent)
    : QWidget(parent), m_snippet(snippet), m_themeManager(themeManager) {
  setObjectName(QStringLiteral("snippetRow"));
  setAccessibleName(snippet.title);
  setAccessibleDescription(previewText());
  setAcceptDrops(true);
  setCursor(Qt::PointingHandCursor);
  const ThemeColors& colors = colorsOf(themeManager);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 8, 12, 8);
  row->setSpacing(8);
  m_icon = new QLabel(this);
  m_icon->setFixedSize(24, 24);
  m_icon->setPixmap(rowIcon(snippet, folder, colors.primary, devicePixelRatioF()));
  row->addWidget(m_icon, 0, Qt::AlignTop);

  auto* details = new QVBoxLayout;
  details->setSpacing(4);
  auto* titleLine = new QHBoxLayout;
  QLabel* title = textLabel(snippet.title, 14, QFont::Medium, this);
  title->setObjectName(QStringLiteral("snippetTitle"));
  title->setStyleSheet(QStringLiteral("color: %1").arg(colors.text.name(QColor::HexArgb)));
  titleLine->addWidget(title);
  if (snippet.isPrivate) {
    auto* lock = new QLabel(this);
    lock->setPixmap(SymbolIcon::pixmap(QStringLiteral("lock.fill"), 10, colors.secondaryText,
                                       devicePixelRatioF()));
    lock->setAccessibleName(LocalizedStrings::localized(QStringLiteral("snippets.row.private")));
    titleLine->addWidget(lock);
  }
  titleLine->addStretch(1);
  details->addLayout(titleLine);
  const QString preview = previewText();
  if (!preview.isEmpty()) {
    m_preview = textLabel(preview, 12, QFont::Normal, this);
    m_preview->setObjectName(QStringLiteral("snippetPreview"));
    m_preview->setWordWrap(true);
    m_preview->setMaximumHeight(m_preview->fontMetrics().lineSpacing() * 2 + 2);
    m_preview->setStyleSheet(
        QStringLiteral("color: %1").arg(colors.secondaryText.name(QColor::HexArgb)));
    details->addWidget(m_preview);
  }
  if (!snippet.tags.isEmpty()) {
    auto* tags = new QHBoxLayout;
    tags->setSpacing(4);
    for (const QString& tag : snippet.tags.mid(0, 3)) {
      QLabel* chip = textLabel(tag, 10, QFont::Normal, this);
      chip->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 3px; "
                                         "padding: 1px 4px;")
                              .arg(colors.secondaryText.name(QColor::HexArgb),
                                   colors.secondaryBackground.name(QColor::HexArgb)));
      tags->addWidget(chip);
    }
    tags->addStretch(1);
    details->addLayout(tags);
  }
  row->addLayout(details, 1);
  if (snippet.hotkey) {
    QLabel* badge = textLabel(*snippet.hotkey, 10, QFont::Medium, this);
    badge->setObjectName(QStringLiteral("snippetKeyword"));
    badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 4px; "
                                        "padding: 2px 6px;")
                             .arg(colors.accent.name(QColor::HexArgb)));
    row->addWidget(badge, 0, Qt::AlignTop);
  }
}

QString SnippetTabRow::previewText() const { return SR::previewText(m_snippet); }

void SnippetTabRow::setHighlighted(bool highlighted) {
  if (m_highlighted == highlighted) return;
  m_highlighted = highlighted;
  update();
}

void SnippetTabRow::setRecentlyCopied(bool copied) {
  if (m_recentlyCopied == copied) return;
  m_recentlyCopied = copied;
  update();
}

void SnippetTabRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeColors& colors = colorsOf(m_themeManager);
  const AppTheme theme = m_themeManager ? m_themeManager->currentTheme() : AppTheme::system;
  QColor fill;
  switch (theme) {
    case AppTheme::light: fill = QColor::fromRgbF(0.95, 0.95, 0.95); break;
    case AppTheme::dark: fill = QColor::fromRgbF(0.18, 0.18, 0.18); break;
    case AppTheme::system:
      fill = colors.text.lightnessF() > 0.5 ? QColor::fromRgbF(0.18, 0.18, 0.18)
                                            : QColor::fromRgbF(0.95, 0.95, 0.95);
      break;
    default:
      fill = colors.cardBackground;
      fill.setAlphaF(0.8);
      break;
  }
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // The feedback of a use: the row shrinks a little for its moment.
  const QRectF shown = m_recentlyCopied
                           ? QRectF(box.center() - QPointF(box.width(), box.height()) * 0.475,
                                    box.size() * 0.95)
                           : box;
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawRoundedRect(shown, 6, 6);
  if (m_highlighted || m_recentlyCopied) {
    QColor accent = colors.accent;
    accent.setAlphaF(m_recentlyCopied ? 0.35 : 0.22);
    p.setBrush(accent);
    p.drawRoundedRect(shown, 6, 6);
  }
}

void SnippetTabRow::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) m_pressAt = event->position().toPoint();
  QWidget::mousePressEvent(event);
}

void SnippetTabRow::mouseMoveEvent(QMouseEvent* event) {
  if (m_pressAt && (event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - *m_pressAt).manhattanLength() >=
          QApplication::startDragDistance()) {
    m_pressAt.reset();
    auto* drag = new QDrag(this);
    drag->setMimeData(SnippetDrag::makeMimeData(SnippetDrag::Kind::snippetReorder, m_snippet.id));
    drag->setPixmap(grab().scaledToWidth(std::min(width(), 240), Qt::SmoothTransformation));
    drag->exec(Qt::MoveAction);
    return;
  }
  QWidget::mouseMoveEvent(event);
}

void SnippetTabRow::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = m_pressAt && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  m_pressAt.reset();
  if (click && onUse) onUse();
  QWidget::mouseReleaseEvent(event);
}

void SnippetTabRow::contextMenuEvent(QContextMenuEvent* event) {
  if (onMenu) onMenu(event->globalPos());
}

void SnippetTabRow::dragEnterEvent(QDragEnterEvent* event) {
  const std::optional<SnippetDrag::Payload> payload = SnippetDrag::payloadOf(event);
  if (payload && payload->kind == SnippetDrag::Kind::snippetReorder) event->acceptProposedAction();
  else event->ignore();
}

void SnippetTabRow::dragMoveEvent(QDragMoveEvent* event) {
  const std::optional<SnippetDrag::Payload> payload = SnippetDrag::payloadOf(event);
  if (payload && payload->kind == SnippetDrag::Kind::snippetReorder) event->acceptProposedAction();
  else event->ignore();
}

void SnippetTabRow::dropEvent(QDropEvent* event) {
  const std::optional<SnippetDrag::Payload> payload = SnippetDrag::payloadOf(event);
  if (payload && onDrop && onDrop(SnippetDrag::text(payload->kind, payload->id)))
    event->acceptProposedAction();
  else
    event->ignore();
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
  const auto scrollChips = [this](int direction) {
    QScrollBar* bar = m_chipsScroll->horizontalScrollBar();
    bar->setValue(bar->value() + direction * m_chipsScroll->viewport()->width() / 2);
  };
  connect(m_chipsLeft, &QToolButton::clicked, this, [scrollChips] { scrollChips(-1); });
  connect(m_chipsRight, &QToolButton::clicked, this, [scrollChips] { scrollChips(+1); });
  content->addWidget(m_chipsRow);

  m_scroll = new QScrollArea(m_content);
  m_scroll->setObjectName(QStringLiteral("snippetRows"));
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_scroll->setWidgetResizable(true);
  m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* rowsHolder = new QWidget(m_scroll);
  rowsHolder->setAutoFillBackground(false);
  m_scroll->viewport()->setAutoFillBackground(false);
  m_rowsLayout = new QVBoxLayout(rowsHolder);
  m_rowsLayout->setContentsMargins(4, 8, 4, 8);
  m_rowsLayout->setSpacing(8);
  m_scroll->setWidget(rowsHolder);
  content->addWidget(m_scroll, 1);
  m_body->addWidget(m_content);

  if (m_library) connect(m_library, &SnippetLibrary::changed, this, [this] { rebuild(); });
  if (m_themeManager) connect(m_themeManager, &ThemeManager::themeChanged, this, [this] { rebuild(); });
  rebuild();
}

void SnippetsTabPage::setSearchText(const QString& text) {
  if (m_searchText == text) return;
  m_searchText = text;
  rebuildRows();
}

void SnippetsTabPage::setSelectedSnippetFolderId(const std::optional<QUuid>& id) {
  if (m_selectedFolderId == id) return;
  m_selectedFolderId = id;
  rebuild();
}

QList<Snippet> SnippetsTabPage::filteredSnippets() const {
  if (!m_library) return {};
  const QList<Snippet> source = m_selectedFolderId ? m_library->snippetsInFolder(m_selectedFolderId)
                                                   : m_library->sortedSnippets();
  if (m_searchText.isEmpty()) return source;
  const QString query = m_searchText.toLower();
  QList<Snippet> result;
  for (const Snippet& snippet : source) {
    if (snippet.title.toLower().contains(query)) {
      result << snippet;
      continue;
    }
    // Images and files are found by their titles; a private snippet's text is not searched.
    const bool textOnly = !snippet.imageData && !(snippet.fileURLs && !snippet.fileURLs->isEmpty());
    if (textOnly && !snippet.isPrivate && snippet.content &&
        snippet.content->toLower().contains(query))
      result << snippet;
  }
  return result;
}

void SnippetsTabPage::rebuild() {
  const bool hasSnippets = m_library && !m_library->snippets().isEmpty();
  m_body->setCurrentWidget(hasSnippets ? m_content : m_empty);
  // A chosen folder that is gone: all snippets again.
  if (m_selectedFolderId && m_library && !m_library->folderWithId(*m_selectedFolderId))
    m_selectedFolderId.reset();
  rebuildChips();
  rebuildRows();
}

void SnippetsTabPage::rebuildChips() {
  for (QToolButton* chip : m_chipButtons) chip->deleteLater();
  m_chipButtons.clear();
  while (QLayoutItem* item = m_chips->takeAt(0)) delete item;
  QList<SnippetFolder> folders = m_library ? m_library->folders() : QList<SnippetFolder>{};
  SnippetLibrary::sortFoldersBySortOrder(folders);
  m_chipsRow->setVisible(!folders.isEmpty());
  m_chipsLeft->setVisible(folders.size() >= 4);
  m_chipsRight->setVisible(folders.size() >= 4);
  const ThemeColors& colors = colorsOf(m_themeManager);
  const auto addChip = [&](const std::optional<SnippetFolder>& folder) {
    auto* chip = new SnippetFolderChip(m_chips->parentWidget());
    const QString name = folder ? folder->name : LocalizedStrings::localized(QStringLiteral("snippets.folder.all"));
    const QString icon = folder ? folder->icon : QStringLiteral("tray.2");
    const QColor tint = folder ? folderColor(*folder) : QColor(142, 142, 147);
    chip->setObjectName(folder ? QStringLiteral("folderChip") : QStringLiteral("allChip"));
    chip->setText(name);
    chip->setAccessibleName(name);
    if (folder && SR::isEmojiIcon(icon))
      chip->setText(icon + QLatin1Char(' ') + name);
    else
      chip->setIcon(QIcon(SymbolIcon::pixmap(icon, 10, tint, devicePixelRatioF())));
    const std::optional<QUuid> id = folder ? std::optional<QUuid>(folder->id) : std::nullopt;
    chip->folderId = id;
    chip->setChecked(m_selectedFolderId == id);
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
      const SnippetFolder f = *folder;
      connect(chip, &QWidget::customContextMenuRequested, this, [this, chip, f](const QPoint& at) {
        QMenu menu(chip);
        QAction* remove = menu.addAction(
            QIcon(SymbolIcon::pixmap(QStringLiteral("trash"), 14, QColor(255, 59, 48))),
            LocalizedStrings::localized(QStringLiteral("snippets.context.deletefolder")));
        if (menu.exec(chip->mapToGlobal(at)) == remove) requestFolderDeletion(f);
      });
    }
    m_chips->addWidget(chip);
    m_chipButtons << chip;
  };
  addChip(std::nullopt);
  for (const SnippetFolder& folder : folders) addChip(folder);
  m_chips->addStretch(1);
}

void SnippetsTabPage::rebuildRows() {
  for (SnippetTabRow* row : m_rows) row->deleteLater();
  m_rows.clear();
  if (m_tip) {
    m_tip->deleteLater();
    m_tip = nullptr;
  }
  while (QLayoutItem* item = m_rowsLayout->takeAt(0)) delete item;
  QWidget* holder = m_rowsLayout->parentWidget();
  const ThemeColors& colors = colorsOf(m_themeManager);
  const bool tipShown = m_library && !m_library->folders().isEmpty() &&
                        !UserDefaults::standard().boolForKey(QLatin1String(kTipDismissedKey));
  if (tipShown) {
    m_tip = new QWidget(holder);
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
      UserDefaults::standard().set(QLatin1String(kTipDismissedKey), true);
      rebuildRows();
    });
    line->addWidget(dismiss);
    texts->addLayout(line);
    QLabel* body = textLabel(
        LocalizedStrings::localized(QStringLiteral("snippets.tip.dragdrop.message")), 12,
        QFont::Normal, m_tip);
    body->setWordWrap(true);
    texts->addWidget(body);
    tip->addLayout(texts, 1);
    m_rowsLayout->addWidget(m_tip);
  }
  const QList<Snippet> shown = filteredSnippets();
  bool highlightKept = false;
  for (const Snippet& snippet : shown) {
    std::optional<SnippetFolder> folder;
    if (snippet.folderId && m_library) folder = m_library->folderWithId(*snippet.folderId);
    auto* row = new SnippetTabRow(snippet, folder, m_themeManager, holder);
    const QUuid id = snippet.id;
    row->onUse = [this, id] {
      if (m_library)
        if (const std::optional<Snippet> s = m_library->snippetWithId(id)) handleSnippetUse(*s);
    };
    row->onMenu = [this, id](const QPoint& at) {
      if (m_library)
        if (const std::optional<Snippet> s = m_library->snippetWithId(id)) openRowMenu(*s, at);
    };
    row->onDrop = [this, id](const QString& payload) { return dropOnRow(payload, id); };
    row->setHighlighted(m_highlightedId == id);
    row->setRecentlyCopied(m_recentlyCopiedId == id);
    highlightKept = highlightKept || m_highlightedId == id;
    m_rowsLayout->addWidget(row);
    m_rows << row;
  }
  if (!highlightKept) m_highlightedId.reset();
  m_rowsLayout->addStretch(1);
}

SnippetTabRow* SnippetsTabPage::row(const QUuid& snippetId) const {
  for (SnippetTabRow* row : m_rows)
    if (row->snippet().id == snippetId) return row;
  return nullptr;
}

QToolButton* SnippetsTabPage::chip(const std::optional<QUuid>& folderId) const {
  for (QToolButton* chip : m_chipButtons)
    if (static_cast<SnippetFolderChip*>(chip)->folderId == folderId) return chip;
  return nullptr;
}

void SnippetsTabPage::showFeedback(const QUuid& id) {
  m_recentlyCopiedId = id;
  if (SnippetTabRow* r = row(id)) r->setRecentlyCopied(true);
  QPointer<SnippetsTabPage> self(this);
  // The clearing does not look at which row it clears: a second use within the moment ends
  // the first one's early.
  Clock::shared().callAfter(kFeedbackMs, this, [self] {
    if (!self) return;
    self->m_recentlyCopiedId.reset();
    for (SnippetTabRow* r : self->m_rows) r->setRecentlyCopied(false);
  });
}

bool SnippetsTabPage::handleSnippetUse(const Snippet& snippet) {
  if (!m_library || !m_library->useSnippet(snippet.id)) return false;
  // Feedback only for a use that put the snippet on the clipboard.
  showFeedback(snippet.id);
  if (m_actions.playCopySound) m_actions.playCopySound();
  NotificationCenter::defaultCenter().post(AppNotifications::triggerStatusBarIconAnimation());
  emit snippetUsed(snippet.id);
  return true;
}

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
  Snippet changed = snippet;
  changed.isPrivate = !snippet.isPrivate;
  m_library->updateSnippet(changed);
}

void SnippetsTabPage::openRowMenu(const Snippet& snippet, const QPoint& globalPos) {
  QMenu menu(this);
  menu.setObjectName(QStringLiteral("snippetRowMenu"));
  QAction* use = menu.addAction(LocalizedStrings::localized(QStringLiteral("snippets.menu.use")));
  menu.addSeparator();
  QAction* copy = menu.addAction(LocalizedStrings::localized(QStringLiteral("snippets.menu.copy")));
  QAction* edit = menu.addAction(LocalizedStrings::localized(QStringLiteral("snippets.menu.edit")));
  QAction* privacy =
      menu.addAction(snippet.isPrivate ? LocalizedStrings::localized(QStringLiteral("snippets.menu.public")) : LocalizedStrings::localized(QStringLiteral("snippets.menu.private")));
  menu.addSeparator();
  QAction* remove = menu.addAction(LocalizedStrings::localized(QStringLiteral("snippets.menu.delete")));
  QAction* chosen = menu.exec(globalPos);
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
  if (m_actions.confirmFolderDeletion) {
    confirmed = m_actions.confirmFolderDeletion(folder);
  } else {
    QMessageBox box(QMessageBox::Warning,
                    LocalizedStrings::localized(QStringLiteral("snippets.folder.delete.title")),
                    LocalizedStrings::localized(QStringLiteral("snippets.folder.delete.message"))
                        .arg(folder.name),
                    QMessageBox::NoButton, this);
    box.addButton(LocalizedStrings::localized(QStringLiteral("action.cancel")), QMessageBox::RejectRole);
    QPushButton* remove = box.addButton(LocalizedStrings::localized(QStringLiteral("action.delete")),
                                        QMessageBox::DestructiveRole);
    box.exec();
    confirmed = box.clickedButton() == reinterpret_cast<QAbstractButton*>(remove);
  }
  if (!confirmed) return;
  if (m_selectedFolderId == folder.id) m_selectedFolderId.reset();
  m_library->deleteFolder(folder.id, std::nullopt);
}

bool SnippetsTabPage::dropOnChip(const QString& payloadText,
                                 const std::optional<QUuid>& folderId) {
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

bool SnippetsTabPage::dropOnRow(const QString& payloadText, const QUuid& rowSnippetId) {
  const std::optional<SnippetDrag::Payload> payload = SnippetDrag::parse(payloadText);
  if (!payload || payload->kind != SnippetDrag::Kind::snippetReorder || !m_library) return false;
  m_library->reorderSnippet(payload->id, rowSnippetId);
  return true;
}

void SnippetsTabPage::moveHighlight(int step) {
  const QList<Snippet> shown = filteredSnippets();
  if (shown.isEmpty()) return;
  qsizetype index = -1;
  for (qsizetype i = 0; i < shown.size(); ++i)
    if (m_highlightedId == shown.at(i).id) index = i;
  index = index < 0 ? (step > 0 ? 0 : shown.size() - 1)
                    : std::clamp<qsizetype>(index + step, 0, shown.size() - 1);
  m_highlightedId = shown.at(index).id;
  for (SnippetTabRow* r : m_rows) r->setHighlighted(r->snippet().id == m_highlightedId);
  if (SnippetTabRow* r = row(*m_highlightedId)) m_scroll->ensureWidgetVisible(r);
}

bool SnippetsTabPage::useHighlighted() {
  if (!m_highlightedId || !m_library) return false;
  const std::optional<Snippet> snippet = m_library->snippetWithId(*m_highlightedId);
  return snippet && handleSnippetUse(*snippet);
}
