// SPDX-License-Identifier: GPL-3.0-or-later
#include "Support/Fakes/MemorySpeechSynthesizer.h"

quint64 MemorySpeechSynthesizer::speak(const SpeechUtterance& utterance) {
  spoken << utterance;
  active = true;
  m_paused = false;
  return ++current;
}

void MemorySpeechSynthesizer::stopImmediately() {
  ++stopCount;
  active = false;
  m_paused = false;
}

void MemorySpeechSynthesizer::pauseImmediately() {
  ++pauseCount;
  if (active) m_paused = true;
}

void MemorySpeechSynthesizer::continueSpeaking() {
  ++continueCount;
  m_paused = false;
}

std::optional<SpeechVoice> MemorySpeechSynthesizer::voiceWithLanguage(const QString&) const {
  return fallbackVoice;
}

void MemorySpeechSynthesizer::deliver(Notice notice) { deliver(notice, current); }

void MemorySpeechSynthesizer::deliver(Notice notice, quint64 utterance) {
  if (notice == Notice::Finished || notice == Notice::Cancelled) active = false;
  if (m_handler) m_handler(notice, utterance);
}
