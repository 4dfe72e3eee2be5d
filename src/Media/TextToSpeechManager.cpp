// SPDX-License-Identifier: GPL-3.0-or-later
#include "Media/TextToSpeechManager.h"

#include <QPointer>

#include "Base/Dispatch.h"
#include "Platform/RequiredService.h"

namespace {
// Drives a speech engine and mirrors its state in the published values. A reading starts in speak,
// which keeps the engine's utterance number in m_utterance; the engine's notices come back through
// the main thread to handleNotice, which uses that number to drop those of other readings. stop
// forgets the number, so what the engine reports afterwards changes nothing. pause leaves the
// speaking flag to the engine's notice, while speak and resume set it at once.
QPointer<TextToSpeechManager>& sharedManager() {
  static QPointer<TextToSpeechManager> manager;
  return manager;
}
}  // namespace

TextToSpeechManager* TextToSpeechManager::shared() { return sharedManager().data(); }

void TextToSpeechManager::setShared(TextToSpeechManager* manager) { sharedManager() = manager; }

TextToSpeechManager::TextToSpeechManager(std::shared_ptr<SpeechSynthesizer> synthesizer,
                                         QObject* parent)
    : QObject(parent),
      m_synthesizer(
          requireService(std::move(synthesizer), "TextToSpeechManager", "SpeechSynthesizer")) {
  // A notice already posted to the main thread can outlive this object; the QPointer is null by
  // then and the notice is dropped.
  QPointer<TextToSpeechManager> self(this);
  m_synthesizer->setNoticeHandler([self](SpeechSynthesizer::Notice notice, quint64 utterance) {
    // Notices take effect on the main thread, after whatever it is doing now.
    Dispatch::mainAsync([self, notice, utterance]() {
      if (self) self->handleNotice(notice, utterance);
    });
  });
}

TextToSpeechManager::~TextToSpeechManager() {
  // The synthesizer is shared and may live on, so the handler is taken out of it here.
  if (m_synthesizer) m_synthesizer->setNoticeHandler(nullptr);
}

void TextToSpeechManager::clearReading() {
  m_isSpeaking = false;
  m_currentText.reset();
  m_currentItemId.reset();
}

void TextToSpeechManager::handleNotice(SpeechSynthesizer::Notice notice, quint64 utterance) {
  using Notice = SpeechSynthesizer::Notice;
  // A late notice of a reading that was stopped or replaced must not end the current one.
  if (!m_utterance || *m_utterance != utterance) return;
  switch (notice) {
    case Notice::Started:
    case Notice::Continued:
      m_isSpeaking = true;
      break;
    // Text, item and utterance number stay, so the later Continued notice still matches this
    // reading.
    case Notice::Paused:
      m_isSpeaking = false;
      break;
    case Notice::Finished:
    case Notice::Cancelled:
      clearReading();
      m_utterance.reset();
      break;
  }
  emit changed();
}

std::optional<SpeechVoice> TextToSpeechManager::chooseVoice(const SpeechSynthesizer& synthesizer) {
  const QString code = synthesizer.currentLanguageCode();
  QList<SpeechVoice> matching;
  for (const SpeechVoice& voice : synthesizer.speechVoices()) {
    if (voice.language == code) matching << voice;
  }
  // Quality outranks list order: an Enhanced voice listed after a Premium one is still returned
  // first.
  for (int quality : {int(SpeechVoice::Enhanced), int(SpeechVoice::Premium)}) {
    for (const SpeechVoice& voice : matching) {
      if (voice.quality == quality) return voice;
    }
  }
  for (const SpeechVoice& voice : matching) {
    if (voice.identifier.contains(QLatin1String("premium")) ||
        voice.identifier.contains(QLatin1String("enhanced"))) {
      return voice;
    }
  }
  return synthesizer.voiceWithLanguage(code);
}

void TextToSpeechManager::speak(const QString& text, std::optional<QUuid> itemId) {
  // Comes before the text check, so blank text also ends the current reading.
  stop();
  m_error.reset();
  if (text.trimmed().isEmpty()) {
    m_error = tr("No text to read");
    emit changed();
    return;
  }
  m_currentText = text;
  m_currentItemId = itemId;
  SpeechUtterance utterance;
  utterance.text = text;
  utterance.rate = m_synthesizer->defaultSpeechRate();
  utterance.pitchMultiplier = 1.0f;
  utterance.volume = 1.0f;
  utterance.voice = chooseVoice(*m_synthesizer);
  // A notice raised during this call is handled only in a later turn of the main thread, when
  // m_utterance already holds the number.
  m_utterance = m_synthesizer->speak(utterance);
  m_isSpeaking = true;
  emit changed();
}

void TextToSpeechManager::speakTexts(const QStringList& texts) {
  stop();
  m_error.reset();
  QStringList kept;
  for (const QString& text : texts) {
    if (!text.trimmed().isEmpty()) kept << text;
  }
  if (kept.isEmpty()) {
    m_error = tr("No text to read");
    emit changed();
    return;
  }
  // The blank texts are gone by now: "a", " ", "b" is read as "a", a line break, "b". Without an
  // item id, togglePause never matches this reading.
  speak(kept.join(u'\n'), std::nullopt);
}

void TextToSpeechManager::stop() {
  if (!m_synthesizer) return;
  m_synthesizer->stopImmediately();
  m_utterance.reset();
  clearReading();
  emit changed();
}

void TextToSpeechManager::pause() {
  if (m_isSpeaking && m_synthesizer) m_synthesizer->pauseImmediately();
}

void TextToSpeechManager::resume() {
  if (!m_synthesizer) return;
  m_synthesizer->continueSpeaking();
  m_isSpeaking = true;
  emit changed();
}

void TextToSpeechManager::togglePause(const QUuid& itemId) {
  if (!m_currentItemId || *m_currentItemId != itemId) return;
  if (!m_synthesizer) return;
  if (m_isSpeaking) {
    m_synthesizer->pauseImmediately();
  } else if (m_synthesizer->isPaused()) {
    m_synthesizer->continueSpeaking();
    m_isSpeaking = true;
    emit changed();
  }
}
