// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/CategoryDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include "Categories/CategoryManager.h"
#include "Diagnostics/DebugLog.h"
#include "Items/AppColorRegistry.h"
#include "Ui/Kit/SymbolIcon.h"
#include "Ui/Settings/LayoutControls.h"

namespace {

// Runs a form for one category around a single working copy, m_fields. Input slots write one value
// into it and call refresh(), which redraws the swatches, symbol tiles, preview and confirm button
// from that copy. The manager is left alone until confirm(), which either updates the category
// being edited or appends a new one and saves the list. The swatch and tile lists run parallel to
// the static lists of choices, so a position means the same entry in both.
QColor orGray(const QString& hex) {
  return CategoryDialog::colorFromHex(hex).value_or(QColor(Qt::gray));
}

// Draws a colour disc with a faint shadow and, when selected, a ring. The selection is part of the
// picture, so refresh() has to make a new icon whenever the choice changes.
QIcon swatchIcon(const QColor& colour, bool selected, const QColor& ring) {
  const qreal dpr = 2.0;
  // At a ratio of 2 the pixmap has 88 by 88 real pixels, while the drawing below works in 44 by 44
  // units. The ratio has to be set before the painter starts for that to hold.
  QPixmap pixmap(QSize(44, 44) * dpr);
  pixmap.setDevicePixelRatio(dpr);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 0, 0, 26));
  painter.drawEllipse(QRectF(2, 3, 40, 40));
  painter.setBrush(colour);
  painter.drawEllipse(QRectF(2, 2, 40, 40));
  if (selected) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, 3));
    // The pen is 3 wide and centred on its path, so half of it, 1.5, falls outside the rectangle.
    // Starting at 3.5 puts the ring's outer edge at 2, flush with the disc.
    painter.drawEllipse(QRectF(3.5, 3.5, 37, 37));
  }
  return QIcon(pixmap);
}

QLabel* heading(const QString& text, QWidget* parent) {
  QLabel* label = LayoutControls::label(text, parent);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

}  // namespace

// The order is the order on screen and also the index into m_swatches. Entries are compared as
// exact text with the stored colour, so their spelling matters: "#007aff" would not match the
// first one.
const QStringList& CategoryDialog::availableColors() {
  static const QStringList colors = {
      QStringLiteral("#007AFF"), QStringLiteral("#34C759"), QStringLiteral("#FF9500"),
      QStringLiteral("#FF2D92"), QStringLiteral("#5856D6"), QStringLiteral("#FF3B30"),
      QStringLiteral("#FFCC00"), QStringLiteral("#8E8E93"), QStringLiteral("#00C7BE"),
      QStringLiteral("#AF52DE"), QStringLiteral("#FF6482"), QStringLiteral("#32D74B")};
  return colors;
}

// Like the colours, these are matched by position with m_tiles. The 24 names fill three rows of
// eight.
const QStringList& CategoryDialog::availableIcons() {
  static const QStringList icons = {
      QStringLiteral("folder"),        QStringLiteral("doc.text"),   QStringLiteral("photo"),
      QStringLiteral("link"),          QStringLiteral("curlybraces"), QStringLiteral("briefcase"),
      QStringLiteral("person.circle"), QStringLiteral("hammer"),     QStringLiteral("magnifyingglass"),
      QStringLiteral("heart"),         QStringLiteral("star"),       QStringLiteral("bookmark"),
      QStringLiteral("tag"),           QStringLiteral("flag"),       QStringLiteral("bell"),
      QStringLiteral("calendar"),      QStringLiteral("clock"),      QStringLiteral("location"),
      QStringLiteral("globe"),         QStringLiteral("music.note"), QStringLiteral("video"),
      QStringLiteral("gamecontroller"), QStringLiteral("paintbrush"), QStringLiteral("wrench")};
  return icons;
}

// Spaces around the text are dropped and the leading # is optional, so " #fff " and "fff" are both
// accepted. Forms with another number of digits, such as eight, give no colour.
std::optional<QColor> CategoryDialog::colorFromHex(const QString& text) {
  QString digits = text.trimmed();
  if (digits.startsWith(QLatin1Char('#'))) digits.remove(0, 1);
  if (digits.size() != 3 && digits.size() != 6) return std::nullopt;
  // Just one # has been removed by now, so "##12345" still has six characters but fails here on
  // the second #. The 0x7f test keeps out characters beyond ASCII.
  for (QChar c : digits)
    if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7f) return std::nullopt;
  return AppColorRegistry::colorFromHex(digits);
}

CategoryDialog::CategoryDialog(CategoryManager& categories, std::optional<Category> editing,
                               Fields fields, QWidget* parent)
    : QDialog(parent), m_categories(categories), m_editing(std::move(editing)),
      m_fields(std::move(fields)) {
  // Read from the member, because the parameter has been moved from in the initialiser list.
  const bool creating = !m_editing;
  setObjectName(QStringLiteral("categoryDialog"));
  setWindowTitle(LayoutControls::localized(creating ? "category.dialog.create.title"
                                                    : "category.dialog.edit.title"));
  setModal(true);
  resize(650, 650);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QWidget(this);
  auto* headerLine = new QHBoxLayout(header);
  headerLine->setContentsMargins(24, 16, 24, 16);
  QLabel* title = heading(windowTitle(), header);
  QFont big = title->font();
  big.setPointSizeF(big.pointSizeF() * 1.4);
  title->setFont(big);
  headerLine->addWidget(title, 1);
  m_cancel = new QPushButton(LayoutControls::localized("common.button.cancel"), header);
  m_confirm = new QPushButton(
      LayoutControls::localized(creating ? "category.button.create" : "common.button.save"), header);
  // With default and auto-default off on both buttons, pressing Enter in the name field neither
  // saves nor cancels the dialog.
  m_confirm->setDefault(false);
  m_confirm->setAutoDefault(false);
  m_cancel->setAutoDefault(false);
  headerLine->addWidget(m_cancel);
  headerLine->addSpacing(12);
  headerLine->addWidget(m_confirm);
  column->addWidget(header);
  column->addWidget(LayoutControls::divider(this));

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* form = new QWidget(scroll);
  auto* parts = new QVBoxLayout(form);
  parts->setContentsMargins(24, 24, 24, 24);
  parts->setSpacing(24);

  parts->addWidget(heading(LayoutControls::localized("category.field.name"), form));
  // The starting text is given before the signal is connected. refresh() touches widgets that are
  // created further down, so nothing may trigger it until the form is complete.
  m_name = new QLineEdit(m_fields.name, form);
  m_name->setObjectName(QStringLiteral("categoryName"));
  m_name->setPlaceholderText(LayoutControls::localized("category.placeholder.name"));
  m_name->setAccessibleName(LayoutControls::localized("category.field.name"));
  parts->addWidget(m_name);
  connect(m_name, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_fields.name = text;
    refresh();
  });

  parts->addWidget(heading(LayoutControls::localized("category.field.color"), form));
  auto* colours = new QGridLayout;
  colours->setSpacing(12);
  for (int i = 0; i < availableColors().size(); ++i) {
    const QString colour = availableColors()[i];
    auto* swatch = new QToolButton(form);
    swatch->setObjectName(colour);
    swatch->setAccessibleName(colour);
    swatch->setAutoRaise(true);
    swatch->setIconSize(QSize(44, 44));
    swatch->setCheckable(true);
    // Chosen by a click, the keyboard or an assistive tool (which toggles it).
    connect(swatch, &QToolButton::toggled, this, [this, colour](bool on) {
      // An "off" toggle leaves the choice as it is, and refresh() checks the swatch again.
      // Clicking the selected colour therefore cannot leave the form without one.
      if (on) m_fields.color = colour;
      refresh();
    });
    // Six to a row: index 7 goes to row 1, column 1.
    colours->addWidget(swatch, i / 6, i % 6);
    m_swatches << swatch;
  }
  parts->addLayout(colours);

  parts->addWidget(heading(LayoutControls::localized("category.field.icon"), form));
  auto* icons = new QGridLayout;
  icons->setSpacing(8);
  for (int i = 0; i < availableIcons().size(); ++i) {
    const QString icon = availableIcons()[i];
    auto* tile = new QToolButton(form);
    tile->setObjectName(icon);
    tile->setAccessibleName(icon);
    tile->setCheckable(true);
    tile->setFixedSize(36, 36);
    tile->setIconSize(QSize(16, 16));
    connect(tile, &QToolButton::toggled, this, [this, icon](bool on) {
      // Works as for the swatches: switching the chosen tile off is undone by refresh().
      if (on) m_fields.icon = icon;
      refresh();
    });
    // Eight to a row, so "star" at index 10 lands in row 1, column 2.
    icons->addWidget(tile, i / 8, i % 8);
    m_tiles << tile;
  }
  parts->addLayout(icons);

  parts->addWidget(heading(LayoutControls::localized("category.field.preview"), form));
  auto* card = new QFrame(form);
  card->setObjectName(QStringLiteral("categoryPreview"));
  card->setFrameShape(QFrame::StyledPanel);
  card->setAutoFillBackground(true);
  card->setBackgroundRole(QPalette::AlternateBase);
  auto* cardLine = new QHBoxLayout(card);
  cardLine->setContentsMargins(16, 16, 16, 16);
  cardLine->setSpacing(16);
  m_previewBadge = new QLabel(card);
  m_previewBadge->setFixedSize(32, 32);
  m_previewBadge->setAlignment(Qt::AlignCenter);
  cardLine->addWidget(m_previewBadge);
  auto* names = new QVBoxLayout;
  names->setSpacing(2);
  m_previewName = LayoutControls::label(QString(), card);
  m_previewName->setObjectName(QStringLiteral("previewName"));
  m_previewName->setWordWrap(false);
  names->addWidget(m_previewName);
  names->addWidget(LayoutControls::label(LayoutControls::localized("category.type.custom"), card, true));
  cardLine->addLayout(names, 1);
  parts->addWidget(card);
  parts->addStretch(1);
  scroll->setWidget(form);
  column->addWidget(scroll, 1);

  connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_confirm, &QPushButton::clicked, this, &CategoryDialog::confirm);
  // Brings the finished form in line with the starting fields: the marked choices, the preview and
  // whether confirming is possible.
  refresh();
}

// Relies on the tiles having been added in the order of availableIcons(). A name that is not among
// the choices gives null, which callers have to expect.
QToolButton* CategoryDialog::iconTile(const QString& icon) const {
  const int at = availableIcons().indexOf(icon);
  return at < 0 ? nullptr : m_tiles.value(at);
}

// Copies m_fields to the widgets and never the other way, so it can be called after any change. It
// needs all the widgets the constructor makes.
void CategoryDialog::refresh() {
  // A name of nothing but spaces counts as missing, the same test that confirm() repeats.
  m_confirm->setEnabled(!m_fields.name.trimmed().isEmpty());
  const QColor ring = palette().color(QPalette::WindowText);
  for (int i = 0; i < m_swatches.size(); ++i) {
    // A stored colour that is not one of the choices (or differs in case) marks none.
    const bool selected = availableColors()[i] == m_fields.color;
    // Without the blocker, setChecked() would emit toggled, whose slot calls refresh() again in
    // the middle of this loop.
    const QSignalBlocker block(m_swatches[i]);
    m_swatches[i]->setChecked(selected);
    m_swatches[i]->setIcon(swatchIcon(orGray(availableColors()[i]), selected, ring));
  }
  for (int i = 0; i < m_tiles.size(); ++i) {
    const bool selected = availableIcons()[i] == m_fields.icon;
    const QSignalBlocker block(m_tiles[i]);
    m_tiles[i]->setChecked(selected);
    // The chosen tile gets the highlight background below, so its symbol turns white; the others
    // use the normal text colour and drop their style sheet.
    m_tiles[i]->setIcon(QIcon(SymbolIcon::pixmap(
        availableIcons()[i], 16, selected ? QColor(Qt::white) : palette().color(QPalette::WindowText))));
    m_tiles[i]->setStyleSheet(
        selected ? QStringLiteral("QToolButton { background: palette(highlight); border-radius: 8px; }")
                 : QString());
  }
  // Gray is used for display only. An unreadable stored colour stays in m_fields and is handed
  // back unchanged unless another is picked.
  const QColor colour = orGray(m_fields.color);
  QPixmap badge(32, 32);
  badge.fill(Qt::transparent);
  {
    // The inner scope ends the painter before the pixmap is handed to the label. The 20-pixel
    // symbol sits at 6 because (32 - 20) / 2 = 6.
    QPainter painter(&badge);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = colour;
    tint.setAlphaF(0.15);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(0, 0, 32, 32), 8, 8);
    painter.drawPixmap(6, 6, SymbolIcon::pixmap(m_fields.icon, 20, colour));
  }
  m_previewBadge->setPixmap(badge);
  m_previewName->setText(m_fields.name.isEmpty()
                             ? LayoutControls::localized("category.placeholder.categoryname")
                             : m_fields.name);
}

// The one place where the dialog changes the manager. The name is passed on as typed, spaces at
// the ends included, since trimming is used just for the test.
void CategoryDialog::confirm() {
  if (m_fields.name.trimmed().isEmpty()) return;
  if (m_editing) {
    // The category as it was when the dialog opened goes along with the new values, which leaves
    // its other properties to the manager.
    m_categories.updateCategory(*m_editing, m_fields.name, m_fields.color, m_fields.icon);
  } else {
    Category category;
    category.id = QUuid::createUuid();
    category.name = m_fields.name;
    category.color = m_fields.color;
    category.icon = m_fields.icon;
    category.type = CategoryType::userCreated;
    category.isVisible = true;
    category.createdAt = QDateTime::currentDateTime();
    // Works on a copy of the whole list and puts the new entry last. The list is set before
    // saving, so the save comes after the manager has been given the new entry.
    QList<Category> list = m_categories.categories();
    list.append(category);
    m_categories.setCategories(list);
    m_categories.saveCategories();
    DebugLog::console(QStringLiteral("[CategoryManager] Created category: ") +
                      DebugLog::idText(category.id));
  }
  accept();
}
