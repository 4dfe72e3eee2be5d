// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>
#include <QUuid>
#include <memory>
#include <optional>

#include "Platform/SpeechSynthesizer.h"

// Reads item text aloud, one reading at a time, and publishes what it reads so that views can
// show a speaking, paused or idle state. Main thread only; `changed` is emitted after every
// change of the published values.
class TextToSpeechManager : public QObject {
  Q_OBJECT
 public:
  // Speaks with `synthesizer` (required).
  explicit TextToSpeechManager(std::shared_ptr<SpeechSynthesizer> synthesizer,
                               QObject* parent = nullptr);
  ~TextToSpeechManager() override;

  // The program's one reader, which every view that reads aloud or shows the reading uses:
  // installed (not owned) by the program at start, taken back with setShared(nullptr) or by
  // its destruction. Null where none is installed (then nothing offers to read aloud).
  static TextToSpeechManager* shared();
  static void setShared(TextToSpeechManager* manager);

  bool isSpeaking() const { return m_isSpeaking; }
  std::optional<QString> currentText() const { return m_currentText; }
  std::optional<QUuid> currentItemId() const { return m_currentItemId; }
  std::optional<QString> error() const { return m_error; }

  void speak(const QString& text, std::optional<QUuid> itemId = std::nullopt);
  void speakTexts(const QStringList& texts);
  void stop();
  // Pauses at once while speaking; `isSpeaking` turns false when the engine reports the pause.
  void pause();
  // Goes on reading (and counts as speaking at once).
  void resume();
  void togglePause(const QUuid& itemId);

  // The voice for the user's language: enhanced, then premium quality, then one whose
  // identifier says premium or enhanced, then the engine's voice for the language.
  static std::optional<SpeechVoice> chooseVoice(const SpeechSynthesizer& synthesizer);

 signals:
  void changed();

 private:
  void handleNotice(SpeechSynthesizer::Notice notice, quint64 utterance);
  void clearReading();

  bool m_isSpeaking = false;
  std::optional<QString> m_currentText;
  std::optional<QUuid> m_currentItemId;
  std::optional<QString> m_error;
  // The utterance being read; notices of earlier ones are ignored.
  std::optional<quint64> m_utterance;
  std::shared_ptr<SpeechSynthesizer> m_synthesizer;
};
