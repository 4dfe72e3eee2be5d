// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Kit/SpeechButtons.h"

#include <QCoreApplication>

#include "Media/TextToSpeechManager.h"
#include "Ui/Kit/CircleSymbolButton.h"

namespace SpeechButtons {

// Makes and wires the buttons that drive a reading. A click only commands the manager and leaves
// the symbol alone, so the owner has to call showState whenever the speaking state changes.
CircleSymbolButton* makeStop(int diameter, int symbolSize, QWidget* parent) {
  auto* stop = new CircleSymbolButton(diameter, symbolSize, parent);
  stop->setSymbol(QStringLiteral("stop.fill"));
  stop->setHelp(QCoreApplication::translate("SpeechButtons", "Stop"));
  return stop;
}

void connect(CircleSymbolButton* pauseResume, CircleSymbolButton* stop, TextToSpeechManager& speech,
             QWidget* context) {
  // The state is read at the moment of the click, not from the symbol shown. `speech` is captured
  // by reference and must outlive `context`, whose destruction ends this connection.
  QObject::connect(pauseResume, &QAbstractButton::clicked, context, [&speech] {
    if (speech.isSpeaking())
      speech.pause();
    else
      speech.resume();
  });
  QObject::connect(stop, &QAbstractButton::clicked, &speech, &TextToSpeechManager::stop);
}

void showState(CircleSymbolButton* pauseResume, bool speaking) {
  pauseResume->setSymbol(speaking ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"));
  pauseResume->setHelp(speaking ? QCoreApplication::translate("SpeechButtons", "Pause")
                                : QCoreApplication::translate("SpeechButtons", "Resume"));
}

}  // namespace SpeechButtons
