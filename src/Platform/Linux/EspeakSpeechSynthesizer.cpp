// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/EspeakSpeechSynthesizer.h"

#if ZELKORA_WITH_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif

#include <QLocale>
#include <QMutex>
#include <QPointer>
#include <cmath>
#include <cstring>
#include <mutex>

#include "Base/Dispatch.h"
#include "Platform/Linux/DynamicLibrary.h"
#include "Platform/Linux/MultimediaLibrary.h"
#include "Platform/Linux/MultimediaModule.h"

#if ZELKORA_WITH_ESPEAK
namespace {

// The functions of eSpeak NG (with the audio libraries it brings in), loaded at the first use.
struct Espeak {
  decltype(&::espeak_Initialize) initialize = nullptr;
  decltype(&::espeak_SetSynthCallback) setSynthCallback = nullptr;
  decltype(&::espeak_SetVoiceByName) setVoiceByName = nullptr;
  decltype(&::espeak_SetParameter) setParameter = nullptr;
  decltype(&::espeak_Synth) synth = nullptr;
  decltype(&::espeak_ListVoices) listVoices = nullptr;
};

// Guarded by engineMutex(); nullptr when the library cannot be loaded (logged once).
const Espeak* espeak() {
  static const Espeak* const functions = []() -> const Espeak* {
    auto* loaded = new Espeak;
    DynamicLibrary library("eSpeak NG", ZELKORA_SONAME_ESPEAK);
    library.resolve(loaded->initialize, "espeak_Initialize");
    library.resolve(loaded->setSynthCallback, "espeak_SetSynthCallback");
    library.resolve(loaded->setVoiceByName, "espeak_SetVoiceByName");
    library.resolve(loaded->setParameter, "espeak_SetParameter");
    library.resolve(loaded->synth, "espeak_Synth");
    library.resolve(loaded->listVoices, "espeak_ListVoices");
    if (library.ok()) return loaded;
    qWarning("speech is off: %s", qPrintable(library.error()));
    delete loaded;
    return nullptr;
  }();
  return functions;
}

QMutex& engineMutex() {
  static QMutex mutex;
  return mutex;
}

// Guarded by engineMutex(): the engine is set up once and used by one synthesis at a time.
int engineSampleRate = 0;

struct SynthesisTarget {
  QByteArray* pcm;
  const std::atomic<bool>* cancelled;
};

int collectSamples(short* samples, int count, espeak_EVENT* events) {
  auto* target = events ? static_cast<SynthesisTarget*>(events->user_data) : nullptr;
  if (!target) return 0;
  if (target->cancelled && target->cancelled->load()) return 1;  // abort
  if (samples && count > 0) {
    target->pcm->append(reinterpret_cast<const char*>(samples), count * int(sizeof(short)));
  }
  return 0;
}

bool ensureEngine() {
  if (engineSampleRate > 0) return true;
  const Espeak* engine = espeak();
  if (!engine) return false;
  const int rate =
      engine->initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) return false;
  engine->setSynthCallback(collectSamples);
  engineSampleRate = rate;
  return true;
}

// eSpeak writes "en-us"; voices are compared in the BCP 47 form "en-US".
QString normalizedLanguage(const QString& language) {
  QStringList parts = language.split(u'-');
  for (int i = 1; i < parts.size(); ++i) {
    if (parts[i].size() == 2) parts[i] = parts[i].toUpper();
  }
  return parts.join(u'-');
}

int wordsPerMinute(float rate) {
  const double r = std::clamp(double(rate), 0.0, 1.0);
  if (r <= 0.5) return int(std::lround(80 + (175 - 80) * (r / 0.5)));
  return int(std::lround(175 + (450 - 175) * ((r - 0.5) / 0.5)));
}

}  // namespace
#endif

EspeakSpeechSynthesizer::EspeakSpeechSynthesizer(QObject* parent)
    : QObject(parent),
      m_queue(std::make_unique<DispatchQueue>(QStringLiteral("com.brellow.Zelkora.speech"))) {}

EspeakSpeechSynthesizer::~EspeakSpeechSynthesizer() {
  if (m_cancelled) *m_cancelled = true;
  m_queue.reset();
  m_output.reset();
}

#if ZELKORA_WITH_ESPEAK
QByteArray EspeakSpeechSynthesizer::synthesize(const SpeechUtterance& utterance, int* sampleRate,
                                               const std::atomic<bool>* cancelled) {
  QMutexLocker locker(&engineMutex());
  if (!ensureEngine()) return {};
  if (sampleRate) *sampleRate = engineSampleRate;
  const QByteArray voice = utterance.voice ? utterance.voice->identifier.toUtf8() : QByteArray();
  const Espeak& engine = *espeak();
  if (voice.isEmpty() || engine.setVoiceByName(voice.constData()) != EE_OK) {
    engine.setVoiceByName("en");
  }
  engine.setParameter(espeakRATE, wordsPerMinute(utterance.rate), 0);
  engine.setParameter(espeakPITCH,
                      std::clamp(int(std::lround(50 * utterance.pitchMultiplier)), 0, 100), 0);
  engine.setParameter(espeakVOLUME, std::clamp(int(std::lround(100 * utterance.volume)), 0, 200),
                      0);

  QByteArray pcm;
  SynthesisTarget target{&pcm, cancelled};
  const QByteArray text = utterance.text.toUtf8();
  const espeak_ERROR rc = engine.synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER,
                                       0, espeakCHARS_UTF8, nullptr, &target);
  if (rc != EE_OK || (cancelled && cancelled->load())) return {};
  return pcm;
}
#else
// A build without eSpeak NG speaks nothing: the first text to speak says what a build needs.
QByteArray EspeakSpeechSynthesizer::synthesize(const SpeechUtterance&, int*, const std::atomic<bool>*) {
  static std::once_flag warned;
  std::call_once(warned, [] {
    qWarning("speech is off: this build of Zelkora was made without eSpeak NG (a build with the "
             "package libespeak-ng-dev installed speaks)");
  });
  return {};
}
#endif

void EspeakSpeechSynthesizer::setNoticeHandler(NoticeHandler handler) {
  m_handler = std::move(handler);
}

void EspeakSpeechSynthesizer::notify(Notice notice, quint64 utterance) {
  if (m_handler) m_handler(notice, utterance);
}

quint64 EspeakSpeechSynthesizer::speak(const SpeechUtterance& utterance) {
  if (m_active) stopImmediately();
  m_active = true;
  m_paused = false;
  const quint64 generation = ++m_generation;
  m_cancelled = std::make_shared<std::atomic<bool>>(false);
  auto cancelled = m_cancelled;
  QPointer<EspeakSpeechSynthesizer> self(this);
  m_queue->async([self, utterance, cancelled, generation]() {
    int rate = 0;
    const QByteArray pcm = synthesize(utterance, &rate, cancelled.get());
    Dispatch::mainAsync([self, pcm, rate, generation]() {
      if (self) self->startPlayback(pcm, rate, generation);
    });
  });
  return generation;
}

void EspeakSpeechSynthesizer::startPlayback(const QByteArray& pcm, int sampleRate,
                                            quint64 generation) {
  if (generation != m_generation || !m_active) return;
  const MultimediaModule* media =
      pcm.isEmpty() || sampleRate <= 0 ? nullptr : MultimediaLibrary::get();
  PcmOutput* output =
      media ? media->makePcmOutput(pcm, sampleRate,
                                   [this, generation](bool played) {
                                     outputEnded(generation, played);
                                   })
            : nullptr;
  if (!output) {
    // Nothing to play, or nowhere to play it.
    m_active = false;
    m_paused = false;
    notify(Notice::Cancelled, generation);
    return;
  }
  m_output.reset(output);
  notify(Notice::Started, generation);
  m_output->start();
  if (m_paused && m_output && generation == m_generation) m_output->suspend();
}

void EspeakSpeechSynthesizer::outputEnded(quint64 generation, bool played) {
  if (generation != m_generation || !m_output) return;
  // The output is deleted inside its own signal; it is made for that.
  m_output.reset();
  m_active = false;
  m_paused = false;
  notify(played ? Notice::Finished : Notice::Cancelled, generation);
}

void EspeakSpeechSynthesizer::stopImmediately() {
  if (!m_active) return;
  const quint64 stopped = m_generation++;
  if (m_cancelled) *m_cancelled = true;
  m_output.reset();
  m_active = false;
  m_paused = false;
  notify(Notice::Cancelled, stopped);
}

void EspeakSpeechSynthesizer::pauseImmediately() {
  if (!m_active || m_paused) return;
  m_paused = true;
  if (m_output) m_output->suspend();
  notify(Notice::Paused, m_generation);
}

void EspeakSpeechSynthesizer::continueSpeaking() {
  if (!m_active || !m_paused) return;
  m_paused = false;
  if (m_output) m_output->resume();
  notify(Notice::Continued, m_generation);
}

bool EspeakSpeechSynthesizer::isPaused() const { return m_active && m_paused; }

#if ZELKORA_WITH_ESPEAK
QList<SpeechVoice> EspeakSpeechSynthesizer::speechVoices() const {
  QMutexLocker locker(&engineMutex());
  QList<SpeechVoice> voices;
  if (!ensureEngine()) return voices;
  const espeak_VOICE** list = espeak()->listVoices(nullptr);
  for (int i = 0; list && list[i]; ++i) {
    const espeak_VOICE* voice = list[i];
    if (!voice->languages || !voice->identifier) continue;
    // languages: a priority byte, then a zero-terminated language, repeated; the first counts.
    const char* language = voice->languages + 1;
    SpeechVoice v;
    v.identifier = QString::fromUtf8(voice->identifier);
    v.language = normalizedLanguage(QString::fromUtf8(language));
    v.quality = SpeechVoice::Default;
    voices << v;
  }
  return voices;
}
#else
QList<SpeechVoice> EspeakSpeechSynthesizer::speechVoices() const { return {}; }
#endif

QString EspeakSpeechSynthesizer::currentLanguageCode() const {
  return QLocale::system().bcp47Name().contains(u'-')
             ? QLocale::system().bcp47Name()
             : QLocale::system().name().replace(u'_', u'-');
}

std::optional<SpeechVoice> EspeakSpeechSynthesizer::voiceWithLanguage(const QString& code) const {
  const QList<SpeechVoice> voices = speechVoices();
  for (const SpeechVoice& voice : voices) {
    if (voice.language.compare(code, Qt::CaseInsensitive) == 0) return voice;
  }
  const QString primary = code.section(u'-', 0, 0);
  for (const SpeechVoice& voice : voices) {
    if (voice.language.compare(primary, Qt::CaseInsensitive) == 0) return voice;
  }
  return std::nullopt;
}

float EspeakSpeechSynthesizer::defaultSpeechRate() const { return 0.5f; }
