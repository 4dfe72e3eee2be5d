#include "Ui/Kit/CompactSpeechControlBar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "Media/TextToSpeechManager.h"
#include "Ui/Kit/CircleSymbolButton.h"
#include "Ui/Kit/SymbolView.h"

CompactSpeechControlBar::CompactSpeechControlBar(TextToSpeechManager& speech, double maxWidth,
                                                 double minWidth, const QColor& pillBackground,
                                                 const QColor& buttonBackground, QWidget* parent)
    : QWidget(parent),
      m_speech(speech),
      m_maxWidth(maxWidth),
      m_minWidth(minWidth),
      m_pillBackground(pillBackground) {
  setAccessibleName(QStringLiteral("Speech"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(16);
  m_icon = new SymbolView(18, 24, this);
  m_icon->set(QStringLiteral("waveform"), Qt::white);
  m_pauseResume = new CircleSymbolButton(36, 16, this);
  m_pauseResume->setColors(Qt::white, buttonBackground);
  m_stop = new CircleSymbolButton(28, 14, this);
  m_stop->setSymbol(QStringLiteral("stop.fill"));
  m_stop->setColors(QColor::fromRgbF(1, 1, 1, 0.7), Qt::transparent);
  m_stop->setHelp(QStringLiteral("Stop"));
  row->addWidget(m_icon);
  row->addWidget(m_pauseResume);
  row->addWidget(m_stop);
  connect(m_pauseResume, &QAbstractButton::clicked, this, [this] {
    if (m_speech.isSpeaking())
      m_speech.pause();
    else
      m_speech.resume();
  });
  connect(m_stop, &QAbstractButton::clicked, &m_speech, &TextToSpeechManager::stop);
  connect(&m_speech, &TextToSpeechManager::changed, this, &CompactSpeechControlBar::refresh);
  setMaximumWidth(widthLimit());
  refresh();
}

int CompactSpeechControlBar::widthLimit() const {
  return int(std::max(m_maxWidth, m_minWidth));
}

void CompactSpeechControlBar::setMaxWidth(double maxWidth) {
  m_maxWidth = maxWidth;
  setMaximumWidth(widthLimit());
}

void CompactSpeechControlBar::refresh() {
  const bool speaking = m_speech.isSpeaking();
  m_pauseResume->setSymbol(speaking ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
  m_pauseResume->setHelp(speaking ? QStringLiteral("Pause") : QStringLiteral("Resume"));
  setVisible(m_speech.currentText().has_value());
}

void CompactSpeechControlBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath capsule;
  const QRectF body = rect();
  capsule.addRoundedRect(body, body.height() / 2, body.height() / 2);
  painter.fillPath(capsule.translated(0, 2), QColor::fromRgbF(0, 0, 0, 0.15));
  painter.fillPath(capsule, m_pillBackground);
}
