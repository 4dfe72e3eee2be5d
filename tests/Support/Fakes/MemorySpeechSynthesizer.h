// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

#include "Platform/SpeechSynthesizer.h"

// A synthesizer that speaks nothing: it records what it was asked and sends notices only when
// told to (deliver*), as an engine would from its own thread.
class MemorySpeechSynthesizer : public SpeechSynthesizer {
 public:
  void setNoticeHandler(NoticeHandler handler) override { m_handler = std::move(handler); }
  quint64 speak(const SpeechUtterance& utterance) override;
  void stopImmediately() override;
  void pauseImmediately() override;
  void continueSpeaking() override;
  bool isPaused() const override { return m_paused; }

  QList<SpeechVoice> speechVoices() const override { return voices; }
  QString currentLanguageCode() const override { return languageCode; }
  std::optional<SpeechVoice> voiceWithLanguage(const QString& code) const override;
  float defaultSpeechRate() const override { return 0.5f; }

  // Sends `notice` for the current utterance (or the given one).
  void deliver(Notice notice);
  void deliver(Notice notice, quint64 utterance);

  QList<SpeechVoice> voices;
  QString languageCode = QStringLiteral("en-US");
  std::optional<SpeechVoice> fallbackVoice;
  QList<SpeechUtterance> spoken;
  int stopCount = 0;
  int pauseCount = 0;
  int continueCount = 0;
  // Whether the engine is in the middle of an utterance (not stopped, not finished).
  bool active = false;
  quint64 current = 0;

 private:
  NoticeHandler m_handler;
  bool m_paused = false;
};
