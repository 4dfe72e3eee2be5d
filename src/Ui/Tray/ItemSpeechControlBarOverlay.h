// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QUuid>
#include <QWidget>

class CompactSpeechControlBar;
class TextToSpeechManager;

// Over the one tray card whose item is being read: a darkening veil (radius 12) and the compact
// speech pill centred on it. Place it with setCardRect (in its parent's coordinates); it shows
// itself only while its item is read. On a card narrower than the pill it reaches past the
// card's sides, the veil staying on the card.
class ItemSpeechControlBarOverlay : public QWidget {
  Q_OBJECT
 public:
  static constexpr double kMinWidth = 140;

  ItemSpeechControlBarOverlay(const QUuid& itemId, TextToSpeechManager& speech,
                              QWidget* parent = nullptr);

  // Whether the card of `itemId` is the one being read.
  static bool isActive(const TextToSpeechManager& speech, const QUuid& itemId);

  void setItemId(const QUuid& itemId);
  void setCardRect(const QRect& card);
  QRect cardRect() const { return m_card; }
  CompactSpeechControlBar* bar() const { return m_bar; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  QUuid m_itemId;
  QRect m_card;
  TextToSpeechManager& m_speech;
  CompactSpeechControlBar* m_bar;
};
