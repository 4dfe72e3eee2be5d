// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <memory>

#include "Platform/SpeechSynthesizer.h"

class DispatchQueue;

// Speaks through the desktop's speech service (speech-dispatcher), in the voice, rate, pitch and
// language the user chose for it (the screen reader's settings are the same service's), so this
// program sets none of them. libspeechd is loaded, and the service reached (started by it where
// it is installed but not running), at the first text spoken, off the main thread. Where the
// library or the service is missing, or the connection breaks, `fallback` speaks instead.
// Lives on the main thread; its notices come from the service's thread.
class SpeechDispatcherSynthesizer : public QObject, public SpeechSynthesizer {
  Q_OBJECT
 public:
  explicit SpeechDispatcherSynthesizer(std::unique_ptr<SpeechSynthesizer> fallback,
                                       QObject* parent = nullptr);
  ~SpeechDispatcherSynthesizer() override;

  void setNoticeHandler(NoticeHandler handler) override;
  quint64 speak(const SpeechUtterance& utterance) override;
  void stopImmediately() override;
  void pauseImmediately() override;
  void continueSpeaking() override;
  bool isPaused() const override;

  // The service picks the voice of the user's language itself; the list is the fallback's,
  // for when it speaks.
  QList<SpeechVoice> speechVoices() const override;
  QString currentLanguageCode() const override;
  std::optional<SpeechVoice> voiceWithLanguage(const QString& code) const override;
  float defaultSpeechRate() const override;

  struct Connection;

 private:
  void speakWithFallback(const SpeechUtterance& utterance, quint64 generation);
  void notify(Notice notice, quint64 utterance);

  std::unique_ptr<SpeechSynthesizer> m_fallback;
  std::shared_ptr<Connection> m_connection;
  std::unique_ptr<DispatchQueue> m_queue;
  std::shared_ptr<NoticeHandler> m_handler;
  quint64 m_generation = 0;
  // The utterance the fallback speaks, by its own number, when it speaks.
  quint64 m_fallbackUtterance = 0;
  bool m_fallbackSpeaking = false;
};
