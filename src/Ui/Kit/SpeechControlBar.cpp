// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/SpeechControlBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include "Media/TextToSpeechManager.h"
#include "Ui/Kit/CircleSymbolButton.h"
#include "Ui/Kit/MaterialPainter.h"
#include "Ui/Kit/SpeechButtons.h"
#include "Ui/Kit/SymbolView.h"
#include "Ui/Kit/TextHelpers.h"
#include "Ui/Kit/ThemeManager.h"

// Lays out the bar's children and keeps them in step with the speech manager and the theme.
// Signals from either lead to refresh(), which reads text, speaking state and colours afresh, so
// the bar holds no copy of that state that could go stale. paintEvent() draws the background
// beneath the children. Manager and theme are held by reference and must outlive the bar.
SpeechControlBar::SpeechControlBar(TextToSpeechManager& speech, const ThemeManager& theme,
                                   QWidget* parent)
    : QWidget(parent), m_speech(speech), m_theme(theme) {
  setAccessibleName(tr("Speech"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 10, 16, 10);
  row->setSpacing(12);
  m_icon = new SymbolView(16, 20, this);
  m_text = new QLabel(this);
  // The text being read may contain markup; without this the label could detect it and render it
  // as rich text.
  m_text->setTextFormat(Qt::PlainText);
  m_text->setMinimumWidth(0);
  // With its size hint ignored, a long text cannot force the bar wider; the label takes the width
  // the buttons leave.
  m_text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  QFont font = m_text->font();
  font.setPixelSize(12);
  m_text->setFont(font);
  m_pauseResume = new CircleSymbolButton(28, 14, this);
  m_stop = SpeechButtons::makeStop(24, 12, this);
  row->addWidget(m_icon);
  row->addWidget(m_text, 1);
  row->addWidget(m_pauseResume);
  row->addWidget(m_stop);
  SpeechButtons::connect(m_pauseResume, m_stop, m_speech, this);
  connect(&m_speech, &TextToSpeechManager::changed, this, &SpeechControlBar::refresh);
  connect(&m_theme, &ThemeManager::themeChanged, this, &SpeechControlBar::refresh);
  // The signals report only later changes, so the first state is read here.
  refresh();
}

QString SpeechControlBar::shownText(const QString& text) {
  return TextHelpers::truncated(text, kTextLimit);
}

// Tests the same condition refresh() uses for visibility, but needs no bar to exist.
bool SpeechControlBar::isShown(const TextToSpeechManager& speech) {
  return speech.currentText().has_value();
}

QString SpeechControlBar::text() const { return m_text->text(); }

void SpeechControlBar::refresh() {
  const ThemeColors& colors = m_theme.colors();
  const bool speaking = m_speech.isSpeaking();
  m_icon->set(speaking ? QStringLiteral("waveform") : QStringLiteral("speaker.wave.2"), colors.accent);
  const std::optional<QString> current = m_speech.currentText();
  m_text->setText(current ? shownText(*current) : QString());
  QPalette palette = m_text->palette();
  palette.setColor(QPalette::WindowText, colors.text);
  m_text->setPalette(palette);
  SpeechButtons::showState(m_pauseResume, speaking);
  QColor circle = colors.accent;
  // Scales the accent's own alpha instead of replacing it: an accent at 0.5 gives a circle at 0.1.
  circle.setAlphaF(circle.alphaF() * 0.2);
  m_pauseResume->setColors(colors.text, circle);
  m_stop->setColors(colors.secondaryText, colors.secondaryBackground);
  // A hidden bar stays connected, so the next change that brings a text shows it again.
  setVisible(current.has_value());
  update();
}

void SpeechControlBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // A 1-pixel pen is centred on its path, so the half-pixel inset keeps the whole border inside
  // the widget.
  const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const ColorScheme scheme = m_theme.colorScheme();
  QPainterPath path;
  path.addRoundedRect(body, 12, 12);
  painter.fillPath(path, MaterialPainter::windowBase(scheme));
  painter.fillPath(path, MaterialPainter::materialColor(Material::ultraThick, scheme));
  QColor border = m_theme.colors().accent;
  border.setAlphaF(border.alphaF() * 0.5);
  painter.strokePath(path, QPen(border, 1));
}
