// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QWidget>

class CircleSymbolButton;
class SymbolView;
class TextToSpeechManager;

// The small pill over a tray card that is being read: a speech symbol, pause or resume, and
// stop, in fixed colours (it does not follow the theme). Shown only while there is a text.
class CompactSpeechControlBar : public QWidget {
  Q_OBJECT
 public:
  CompactSpeechControlBar(TextToSpeechManager& speech, double maxWidth, double minWidth,
                          const QColor& pillBackground, const QColor& buttonBackground,
                          QWidget* parent = nullptr);

  // The widest the pill may be: the larger of the two widths.
  int widthLimit() const;
  void setMaxWidth(double maxWidth);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  TextToSpeechManager& m_speech;
  double m_maxWidth;
  double m_minWidth;
  QColor m_pillBackground;
  SymbolView* m_icon;
  CircleSymbolButton* m_pauseResume;
  CircleSymbolButton* m_stop;
};
