// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/TagPopover.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Ui/Kit/SymbolIcon.h"

namespace {

QFont pointFont(double size, QFont::Weight weight = QFont::Normal) {
  QFont font;
  font.setPointSizeF(size);
  font.setWeight(weight);
  return font;
}

QPushButton* plainButton(const QString& title, const QString& symbol, const QColor& colour,
                         QWidget* parent) {
  auto* button = new QPushButton(title, parent);
  button->setFlat(true);
  button->setFont(pointFont(12));
  button->setIcon(QIcon(SymbolIcon::pixmap(symbol, 12, colour, parent->devicePixelRatioF())));
  button->setCursor(Qt::PointingHandCursor);
  if (colour.isValid())
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; padding: 2px; }")
                              .arg(colour.name()));
  return button;
}

}  // namespace

TagPopoverView::TagPopoverView(const QString& tagText, std::function<void()> onEdit,
                               std::function<void()> onDelete, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("tagPopover"));
  setAccessibleName(tr("Tag"));
  setMinimumWidth(140);
  setMaximumWidth(260);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(10, 10, 10, 10);
  column->setSpacing(8);

  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  auto* symbol = new QLabel(this);
  const QColor secondary = palette().color(QPalette::PlaceholderText);
  symbol->setPixmap(SymbolIcon::pixmap(QStringLiteral("tag.fill"), 11, secondary, devicePixelRatioF()));
  symbol->setAlignment(Qt::AlignTop);
  top->addWidget(symbol, 0, Qt::AlignTop);
  m_tag = new QLabel(tagText, this);
  m_tag->setObjectName(QStringLiteral("tagText"));
  m_tag->setFont(pointFont(13));
  m_tag->setWordWrap(true);
  m_tag->setTextFormat(Qt::PlainText);
  m_tag->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  m_tag->setAccessibleName(tagText);
  // At most three lines.
  m_tag->setMaximumHeight(3 * QFontMetrics(m_tag->font()).lineSpacing());
  top->addWidget(m_tag, 1);
  column->addLayout(top);

  auto* divider = new QFrame(this);
  divider->setFrameShape(QFrame::HLine);
  divider->setFrameShadow(QFrame::Plain);
  divider->setStyleSheet(QStringLiteral("color: rgba(128, 128, 128, 90);"));
  column->addWidget(divider);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  m_edit = plainButton(tr("Edit"), QStringLiteral("pencil"), palette().color(QPalette::ButtonText), this);
  m_remove = plainButton(tr("Remove"), QStringLiteral("xmark"), QColor(0xff, 0x3b, 0x30), this);
  connect(m_edit, &QPushButton::clicked, this, [onEdit = std::move(onEdit)] {
    if (onEdit) onEdit();
  });
  connect(m_remove, &QPushButton::clicked, this, [onDelete = std::move(onDelete)] {
    if (onDelete) onDelete();
  });
  buttons->addWidget(m_edit);
  buttons->addWidget(m_remove);
  buttons->addStretch();
  column->addLayout(buttons);
}
