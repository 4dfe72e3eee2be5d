// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Tray/ItemSpeechControlBarOverlay.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "Media/TextToSpeechManager.h"
#include "Ui/Kit/CompactSpeechControlBar.h"

// Keeps a veil and a speech pill in step with the speech manager: its change signal, like a new
// item id, leads to refresh, which decides visibility. Geometry comes separately through
// setCardRect, whose stored card rectangle the paint code uses to place the veil.
ItemSpeechControlBarOverlay::ItemSpeechControlBarOverlay(const QUuid& itemId,
                                                         TextToSpeechManager& speech,
                                                         QWidget* parent)
    : QWidget(parent), m_itemId(itemId), m_speech(speech) {
  setAttribute(Qt::WA_NoSystemBackground);
  m_bar = new CompactSpeechControlBar(speech, width(), kMinWidth,
                                      QColor::fromRgbF(0.15, 0.2, 0.3),
                                      QColor::fromRgbF(0.25, 0.32, 0.42), this);
  connect(&speech, &TextToSpeechManager::changed, this, &ItemSpeechControlBarOverlay::refresh);
  refresh();
}

bool ItemSpeechControlBarOverlay::isActive(const TextToSpeechManager& speech,
                                           const QUuid& itemId) {
  // An item id alone is not enough: without a current text the card does not count as being read.
  return speech.currentItemId() && *speech.currentItemId() == itemId &&
         speech.currentText().has_value();
}

void ItemSpeechControlBarOverlay::setItemId(const QUuid& itemId) {
  m_itemId = itemId;
  refresh();
}

void ItemSpeechControlBarOverlay::refresh() {
  const bool active = isActive(m_speech, m_itemId);
  setVisible(active);
  // Raised on each refresh so that sibling widgets stacked later do not cover it.
  if (active) raise();
}

void ItemSpeechControlBarOverlay::setCardRect(const QRect& card) {
  m_card = card;
  m_bar->setMaxWidth(card.width());
  const QSize size(std::min(m_bar->sizeHint().width(), m_bar->widthLimit()),
                   m_bar->sizeHint().height());
  // QRect::center() rounds down for even sizes, hence the + 1. A card at x 0 with width 200 has
  // centre 99, so a 140 wide pill starts at 100 - 70 = 30, leaving 30 on both sides.
  const QRect pill(QPoint(card.center().x() + 1 - size.width() / 2,
                          card.center().y() + 1 - size.height() / 2),
                   size);
  const QRect area = card.united(pill);
  setGeometry(area);
  // The bar is a child, so its parent-based position is shifted into this widget's coordinates.
  m_bar->setGeometry(pill.translated(-area.topLeft()));
  update();
}

void ItemSpeechControlBarOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath veil;
  veil.addRoundedRect(QRectF(m_card.translated(-geometry().topLeft())), 12, 12);
  painter.fillPath(veil, QColor::fromRgbF(0, 0, 0, 0.4));
}
