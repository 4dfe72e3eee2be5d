// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <optional>

struct SpeechVoice {
  enum Quality { Default = 1, Enhanced = 2, Premium = 3 };
  QString identifier;
  QString language;  // BCP 47, e.g. "en-US"
  int quality = Default;
};

struct SpeechUtterance {
  QString text;
  float rate = 0.5f;  // 0 (slowest) to 1 (fastest); 0.5 is the engine's normal pace
  float pitchMultiplier = 1.0f;
  float volume = 1.0f;
  std::optional<SpeechVoice> voice;
};

// A speech engine that reads one utterance at a time. Its notices may arrive on any thread;
// each names the utterance (the number speak() returned) it concerns.
class SpeechSynthesizer {
 public:
  enum class Notice { Started, Finished, Paused, Continued, Cancelled };
  using NoticeHandler = std::function<void(Notice, quint64 utterance)>;

  virtual ~SpeechSynthesizer() = default;
  virtual void setNoticeHandler(NoticeHandler handler) = 0;
  // Starts reading; an utterance under way is cancelled first.
  virtual quint64 speak(const SpeechUtterance& utterance) = 0;
  virtual void stopImmediately() = 0;
  virtual void pauseImmediately() = 0;
  virtual void continueSpeaking() = 0;
  virtual bool isPaused() const = 0;

  virtual QList<SpeechVoice> speechVoices() const = 0;
  virtual QString currentLanguageCode() const = 0;
  virtual std::optional<SpeechVoice> voiceWithLanguage(const QString& code) const = 0;
  virtual float defaultSpeechRate() const = 0;
};
