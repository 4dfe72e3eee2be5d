// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class CircleSymbolButton;
class QWidget;
class TextToSpeechManager;

// The buttons the speech bars share: pause or resume, and stop.
namespace SpeechButtons {

// A stop button of `diameter` with its symbol `symbolSize` high.
CircleSymbolButton* makeStop(int diameter, int symbolSize, QWidget* parent);
// Pause-or-resume pauses `speech` while it speaks and resumes it otherwise; stop stops it. The
// connections last as long as `context`.
void connect(CircleSymbolButton* pauseResume, CircleSymbolButton* stop, TextToSpeechManager& speech,
             QWidget* context);
// Shows pause while `speaking`, resume otherwise.
void showState(CircleSymbolButton* pauseResume, bool speaking);

}  // namespace SpeechButtons
