// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QUuid>

class QPropertyAnimation;
class QWidget;
class SpeechControlBar;
class TextToSpeechManager;
class ThemeManager;

// Puts the wide speech bar over the top of a list: 70 pixels down, 16 from either side, sliding
// in from the top while something is read and out when it ends.
class SpeechControlBarOverlay : public QObject {
  Q_OBJECT
 public:
  static constexpr int kTopPadding = 70;
  static constexpr int kSidePadding = 16;

  SpeechControlBarOverlay(QWidget* host, TextToSpeechManager& speech, const ThemeManager& theme);

  SpeechControlBar* bar() const { return m_bar; }
  QRect restingGeometry() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void refresh();

  QPointer<QWidget> m_host;
  TextToSpeechManager& m_speech;
  SpeechControlBar* m_bar;
  QPropertyAnimation* m_slide;
  bool m_shown = false;
};
