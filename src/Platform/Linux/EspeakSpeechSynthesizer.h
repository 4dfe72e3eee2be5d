// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QObject>
#include <atomic>
#include <memory>

#include "Platform/SpeechSynthesizer.h"

class DispatchQueue;
class PcmOutput;

// Speaks with eSpeak NG: the text is synthesised to 16-bit mono PCM on a worker thread, then
// played through a Qt audio sink (of the multimedia library), which gives pausing and resuming at
// once. eSpeak NG is loaded at the first synthesis or voice list. Lives on the main thread.
class EspeakSpeechSynthesizer : public QObject, public SpeechSynthesizer {
  Q_OBJECT
 public:
  explicit EspeakSpeechSynthesizer(QObject* parent = nullptr);
  ~EspeakSpeechSynthesizer() override;

  void setNoticeHandler(NoticeHandler handler) override;
  quint64 speak(const SpeechUtterance& utterance) override;
  void stopImmediately() override;
  void pauseImmediately() override;
  void continueSpeaking() override;
  bool isPaused() const override;

  QList<SpeechVoice> speechVoices() const override;
  QString currentLanguageCode() const override;
  std::optional<SpeechVoice> voiceWithLanguage(const QString& code) const override;
  float defaultSpeechRate() const override;

  // Synthesises `utterance` to 16-bit signed mono PCM; `sampleRate` receives its rate. Empty
  // when the engine is missing (logged once) or `cancelled` became true. Safe from any thread
  // (syntheses run one at a time).
  static QByteArray synthesize(const SpeechUtterance& utterance, int* sampleRate,
                               const std::atomic<bool>* cancelled = nullptr);

 private:
  void startPlayback(const QByteArray& pcm, int sampleRate, quint64 generation);
  void outputEnded(quint64 generation, bool played);
  void notify(Notice notice, quint64 utterance);

  NoticeHandler m_handler;
  std::unique_ptr<DispatchQueue> m_queue;
  std::shared_ptr<std::atomic<bool>> m_cancelled;
  quint64 m_generation = 0;
  bool m_active = false;
  bool m_paused = false;
  std::unique_ptr<PcmOutput> m_output;
};
