// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class CircleSymbolButton;
class QLabel;
class SymbolView;
class TextToSpeechManager;
class ThemeManager;

// The wide bar of a reading in progress: a speech symbol, the first 50 characters of the text
// read, pause or resume, and stop, in the theme's colours. Shown only while there is a text.
class SpeechControlBar : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kTextLimit = 50;

  SpeechControlBar(TextToSpeechManager& speech, const ThemeManager& theme,
                   QWidget* parent = nullptr);

  // The text shown for `text`: its first 50 characters, with "..." when it is longer.
  static QString shownText(const QString& text);
  // Whether a bar is shown at all for the manager's state.
  static bool isShown(const TextToSpeechManager& speech);

  QString text() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void refresh();

  TextToSpeechManager& m_speech;
  const ThemeManager& m_theme;
  SymbolView* m_icon;
  QLabel* m_text;
  CircleSymbolButton* m_pauseResume;
  CircleSymbolButton* m_stop;
};
