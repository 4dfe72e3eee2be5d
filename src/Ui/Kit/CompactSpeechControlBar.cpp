// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/CompactSpeechControlBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "Media/TextToSpeechManager.h"
#include "Ui/Kit/CircleSymbolButton.h"
#include "Ui/Kit/SpeechButtons.h"
#include "Ui/Kit/SymbolView.h"

// Lays out a speech symbol, a pause or resume button and a stop button in a row, and paints a
// capsule behind them. The speech manager holds the state: its changed signal runs refresh, which
// sets the button's look and shows or hides the whole bar. The manager is kept by reference, so it
// must outlive the bar.
CompactSpeechControlBar::CompactSpeechControlBar(TextToSpeechManager& speech, double maxWidth,
                                                 double minWidth, const QColor& pillBackground,
                                                 const QColor& buttonBackground, QWidget* parent)
    : QWidget(parent),
      m_speech(speech),
      m_maxWidth(maxWidth),
      m_minWidth(minWidth),
      m_pillBackground(pillBackground) {
  setAccessibleName(tr("Speech"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(16);
  m_icon = new SymbolView(18, 24, this);
  m_icon->set(QStringLiteral("waveform"), Qt::white);
  m_pauseResume = new CircleSymbolButton(36, 16, this);
  m_pauseResume->setColors(Qt::white, buttonBackground);
  m_stop = SpeechButtons::makeStop(28, 14, this);
  m_stop->setColors(QColor::fromRgbF(1, 1, 1, 0.7), Qt::transparent);
  row->addWidget(m_icon);
  row->addWidget(m_pauseResume);
  row->addWidget(m_stop);
  SpeechButtons::connect(m_pauseResume, m_stop, m_speech, this);
  connect(&m_speech, &TextToSpeechManager::changed, this, &CompactSpeechControlBar::refresh);
  setMaximumWidth(widthLimit());
  // Takes over the present state, since the signal reports only later changes.
  refresh();
}

// The minimum wins over a smaller maximum: 120 and 160 give 160. Fractions are cut off.
int CompactSpeechControlBar::widthLimit() const {
  return int(std::max(m_maxWidth, m_minWidth));
}

void CompactSpeechControlBar::setMaxWidth(double maxWidth) {
  m_maxWidth = maxWidth;
  setMaximumWidth(widthLimit());
}

void CompactSpeechControlBar::refresh() {
  SpeechButtons::showState(m_pauseResume, m_speech.isSpeaking());
  // Visibility depends on there being a text, not on isSpeaking.
  setVisible(m_speech.currentText().has_value());
}

void CompactSpeechControlBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath capsule;
  const QRectF body = rect();
  // A radius of half the height makes the ends half circles: 28 for a bar 56 high.
  capsule.addRoundedRect(body, body.height() / 2, body.height() / 2);
  // The shadow goes first so that the pill covers all but its edge.
  painter.fillPath(capsule.translated(0, 2), QColor::fromRgbF(0, 0, 0, 0.15));
  painter.fillPath(capsule, m_pillBackground);
}
