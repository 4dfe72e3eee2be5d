// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/SpeechDispatcherSynthesizer.h"

#if ZELKORA_WITH_SPEECHD
#include <libspeechd.h>
#endif

#include <QMutex>
#include <QPointer>
#include <QSemaphore>
#include <cstdlib>
#include <mutex>

#include "Base/Dispatch.h"
#include "Platform/Linux/DynamicLibrary.h"

// What the main thread, the queue that talks to the service and the service's own thread (its
// notices) share. Every call into libspeechd runs on the queue, one at a time.
struct SpeechDispatcherSynthesizer::Connection {
  QMutex mutex;
  // The queue's alone.
  void* spd = nullptr;  // SPDConnection*
  bool opened = false;  // tried once
  // Guarded by `mutex`.
  bool unreachable = false;       // no library, no service: the fallback speaks
  quint64 wanted = 0;             // the utterance the user wants read (0: none)
  quint64 speaking = 0;           // the utterance handed to the service
  quint64 message = 0;            // its message number, once the service answered
  quint64 earlierMessages = 0;    // the highest number of the messages before it
  bool paused = false;
  std::shared_ptr<NoticeHandler> handler;
};

#if ZELKORA_WITH_SPEECHD
namespace {

struct SpeechDispatcher {
  decltype(&::spd_open2) open = nullptr;
  decltype(&::spd_close) close = nullptr;
  decltype(&::spd_say) say = nullptr;
  decltype(&::spd_cancel) cancel = nullptr;
  decltype(&::spd_pause) pause = nullptr;
  decltype(&::spd_resume) resume = nullptr;
  decltype(&::spd_set_notification_on) notificationOn = nullptr;
};

// nullptr when the library cannot be loaded.
const SpeechDispatcher* speechDispatcher() {
  static const SpeechDispatcher* const functions = []() -> const SpeechDispatcher* {
    auto* loaded = new SpeechDispatcher;
    DynamicLibrary library("speech-dispatcher's libspeechd", ZELKORA_SONAME_SPEECHD);
    library.resolve(loaded->open, "spd_open2");
    library.resolve(loaded->close, "spd_close");
    library.resolve(loaded->say, "spd_say");
    library.resolve(loaded->cancel, "spd_cancel");
    library.resolve(loaded->pause, "spd_pause");
    library.resolve(loaded->resume, "spd_resume");
    library.resolve(loaded->notificationOn, "spd_set_notification_on");
    if (library.ok()) return loaded;
    qWarning("speech goes through eSpeak NG: %s", qPrintable(library.error()));
    delete loaded;
    return nullptr;
  }();
  return functions;
}

// The service's notices name no connection: they go to the one open connection of the process.
// Never destroyed: the service's thread may still deliver a notice while the process ends.
QMutex& currentMutex() {
  static QMutex* const mutex = new QMutex;
  return *mutex;
}
std::weak_ptr<SpeechDispatcherSynthesizer::Connection>& current() {
  static auto* const connection = new std::weak_ptr<SpeechDispatcherSynthesizer::Connection>;
  return *connection;
}

void onServiceNotice(size_t message, size_t, SPDNotificationType type) {
  std::shared_ptr<SpeechDispatcherSynthesizer::Connection> connection;
  {
    QMutexLocker locker(&currentMutex());
    connection = current().lock();
  }
  if (!connection) return;
  using Notice = SpeechSynthesizer::Notice;
  Notice notice;
  switch (type) {
    case SPD_EVENT_BEGIN: notice = Notice::Started; break;
    case SPD_EVENT_END: notice = Notice::Finished; break;
    case SPD_EVENT_CANCEL: notice = Notice::Cancelled; break;
    case SPD_EVENT_PAUSE: notice = Notice::Paused; break;
    case SPD_EVENT_RESUME: notice = Notice::Continued; break;
    default: return;
  }
  std::shared_ptr<SpeechSynthesizer::NoticeHandler> handler;
  quint64 utterance = 0;
  {
    QMutexLocker locker(&connection->mutex);
    // A notice of a message before the one under way (cancelled, replaced), or of one whose
    // number is not known yet while another was named, is not this utterance's.
    if (!connection->speaking || connection->speaking != connection->wanted) return;
    if (message <= connection->earlierMessages) return;
    if (connection->message && message != connection->message) return;
    utterance = connection->speaking;
    if (notice == Notice::Paused) connection->paused = true;
    if (notice == Notice::Continued || notice == Notice::Started) connection->paused = false;
    if (notice == Notice::Finished || notice == Notice::Cancelled) {
      connection->speaking = 0;
      connection->wanted = 0;
      connection->paused = false;
    }
    handler = connection->handler;
  }
  if (handler && *handler) (*handler)(notice, utterance);
}

// On the queue: the connection, opened at the first call (the service is started where it is
// installed and not running). False when there is none.
bool ensureOpen(SpeechDispatcherSynthesizer::Connection& connection,
                const std::shared_ptr<SpeechDispatcherSynthesizer::Connection>& shared) {
  if (connection.spd) return true;
  if (connection.opened) return false;
  connection.opened = true;
  const SpeechDispatcher* library = speechDispatcher();
  if (!library) return false;
  char* error = nullptr;
  SPDConnection* spd = library->open("zelkora", "main", nullptr, SPD_MODE_THREADED, nullptr,
                                     /*autospawn=*/1, &error);
  if (!spd) {
    qWarning("speech goes through eSpeak NG: speech-dispatcher cannot be reached (%s)",
             error ? error : "no answer");
    free(error);
    return false;
  }
  free(error);
  {
    QMutexLocker locker(&currentMutex());
    current() = shared;
  }
  spd->callback_begin = onServiceNotice;
  spd->callback_end = onServiceNotice;
  spd->callback_cancel = onServiceNotice;
  spd->callback_pause = onServiceNotice;
  spd->callback_resume = onServiceNotice;
  for (SPDNotification kind : {SPD_BEGIN, SPD_END, SPD_CANCEL, SPD_PAUSE, SPD_RESUME})
    library->notificationOn(spd, kind);
  connection.spd = spd;
  return true;
}

void closeConnection(SpeechDispatcherSynthesizer::Connection& connection) {
  if (!connection.spd) return;
  speechDispatcher()->close(static_cast<SPDConnection*>(connection.spd));
  connection.spd = nullptr;
}

}  // namespace
#endif

SpeechDispatcherSynthesizer::SpeechDispatcherSynthesizer(
    std::unique_ptr<SpeechSynthesizer> fallback, QObject* parent)
    : QObject(parent),
      m_fallback(std::move(fallback)),
      m_connection(std::make_shared<Connection>()),
      m_queue(std::make_unique<DispatchQueue>(QStringLiteral("com.brellow.Zelkora.speechd"))),
      m_handler(std::make_shared<NoticeHandler>()) {
  m_connection->handler = m_handler;
#if !ZELKORA_WITH_SPEECHD
  m_connection->unreachable = true;
#endif
  if (m_fallback) {
    QPointer<SpeechDispatcherSynthesizer> self(this);
    // The fallback's notices, on the main thread, under this synthesizer's numbers.
    m_fallback->setNoticeHandler([self](Notice notice, quint64 utterance) {
      if (!self || !self->m_fallbackSpeaking || utterance != self->m_fallbackUtterance) return;
      if (notice == Notice::Finished || notice == Notice::Cancelled) self->m_fallbackSpeaking = false;
      self->notify(notice, self->m_generation);
    });
  }
}

SpeechDispatcherSynthesizer::~SpeechDispatcherSynthesizer() {
  if (m_fallback) m_fallback->setNoticeHandler(nullptr);
  {
    QMutexLocker locker(&m_connection->mutex);
    m_connection->handler.reset();
    m_connection->wanted = 0;
  }
#if ZELKORA_WITH_SPEECHD
  // The connection is closed on the queue; a service that hangs (a call on the queue waiting
  // for its answer) keeps the quit waiting two seconds at most: the queue is then left to the
  // end of the process.
  std::shared_ptr<Connection> connection = m_connection;
  auto closed = std::make_shared<QSemaphore>();
  m_queue->async([connection, closed] {
    closeConnection(*connection);
    closed->release();
  });
  if (!closed->tryAcquire(1, 2000)) {
    qWarning("speech-dispatcher does not answer: its connection is left open");
    (void)m_queue.release();
    return;
  }
#endif
  m_queue.reset();
}

void SpeechDispatcherSynthesizer::setNoticeHandler(NoticeHandler handler) {
  QMutexLocker locker(&m_connection->mutex);
  *m_handler = std::move(handler);
}

void SpeechDispatcherSynthesizer::notify(Notice notice, quint64 utterance) {
  NoticeHandler handler;
  {
    QMutexLocker locker(&m_connection->mutex);
    handler = *m_handler;
  }
  if (handler) handler(notice, utterance);
}

quint64 SpeechDispatcherSynthesizer::speak(const SpeechUtterance& utterance) {
  stopImmediately();
  const quint64 generation = ++m_generation;
  bool unreachable = false;
  {
    QMutexLocker locker(&m_connection->mutex);
    m_connection->wanted = generation;
    m_connection->paused = false;
    unreachable = m_connection->unreachable;
  }
  if (unreachable) {
    speakWithFallback(utterance, generation);
    return generation;
  }
#if ZELKORA_WITH_SPEECHD
  std::shared_ptr<Connection> connection = m_connection;
  QPointer<SpeechDispatcherSynthesizer> self(this);
  const QByteArray text = utterance.text.toUtf8();
  m_queue->async([connection, self, utterance, text, generation] {
    const auto fallBack = [&] {
      {
        QMutexLocker locker(&connection->mutex);
        connection->unreachable = true;
      }
      Dispatch::mainAsync([self, utterance, generation] {
        if (self) self->speakWithFallback(utterance, generation);
      });
    };
    // A connection that broke is opened again once.
    for (int attempt = 0; attempt < 2; ++attempt) {
      if (!ensureOpen(*connection, connection)) return fallBack();
      {
        QMutexLocker locker(&connection->mutex);
        if (connection->wanted != generation) return;  // stopped or replaced meanwhile
        connection->speaking = generation;
        connection->earlierMessages = std::max(connection->earlierMessages, connection->message);
        connection->message = 0;
      }
      const int message =
          speechDispatcher()->say(static_cast<SPDConnection*>(connection->spd), SPD_TEXT, text.constData());
      if (message > 0) {
        QMutexLocker locker(&connection->mutex);
        connection->message = quint64(message);
        return;
      }
      closeConnection(*connection);
      connection->opened = false;
      if (attempt == 1) qWarning("speech goes through eSpeak NG: speech-dispatcher stopped answering");
    }
    fallBack();
  });
#endif
  return generation;
}

void SpeechDispatcherSynthesizer::speakWithFallback(const SpeechUtterance& utterance,
                                                    quint64 generation) {
  {
    QMutexLocker locker(&m_connection->mutex);
    if (m_connection->wanted != generation) return;
    m_connection->wanted = 0;
  }
  if (generation != m_generation) return;
#if !ZELKORA_WITH_SPEECHD
  static std::once_flag told;
  std::call_once(told, [] {
    qWarning("speech goes through eSpeak NG: this build of Zelkora was made without "
             "speech-dispatcher (a build with the package libspeechd-dev installed speaks through it)");
  });
#endif
  if (!m_fallback) {
    notify(Notice::Cancelled, generation);
    return;
  }
  // The fallback's own pace and voice: the ones this program chooses for it.
  SpeechUtterance own = utterance;
  own.rate = m_fallback->defaultSpeechRate();
  own.voice = m_fallback->voiceWithLanguage(m_fallback->currentLanguageCode());
  m_fallbackSpeaking = true;
  m_fallbackUtterance = m_fallback->speak(own);
}

void SpeechDispatcherSynthesizer::stopImmediately() {
  if (m_fallbackSpeaking) {
    m_fallbackSpeaking = false;
    m_fallback->stopImmediately();
    notify(Notice::Cancelled, m_generation);
    return;
  }
  quint64 stopped = 0;
  bool handed = false;
  {
    QMutexLocker locker(&m_connection->mutex);
    stopped = m_connection->wanted;
    handed = m_connection->speaking != 0;
    m_connection->wanted = 0;
    m_connection->paused = false;
  }
  if (!stopped) return;
#if ZELKORA_WITH_SPEECHD
  if (handed) {
    std::shared_ptr<Connection> connection = m_connection;
    m_queue->async([connection] {
      if (connection->spd) speechDispatcher()->cancel(static_cast<SPDConnection*>(connection->spd));
    });
  }
#else
  (void)handed;
#endif
  notify(Notice::Cancelled, stopped);
}

void SpeechDispatcherSynthesizer::pauseImmediately() {
  if (m_fallbackSpeaking) return m_fallback->pauseImmediately();
#if ZELKORA_WITH_SPEECHD
  {
    QMutexLocker locker(&m_connection->mutex);
    if (!m_connection->wanted || m_connection->paused) return;
    m_connection->paused = true;
  }
  std::shared_ptr<Connection> connection = m_connection;
  m_queue->async([connection] {
    if (connection->spd) speechDispatcher()->pause(static_cast<SPDConnection*>(connection->spd));
  });
#endif
}

void SpeechDispatcherSynthesizer::continueSpeaking() {
  if (m_fallbackSpeaking) return m_fallback->continueSpeaking();
#if ZELKORA_WITH_SPEECHD
  {
    QMutexLocker locker(&m_connection->mutex);
    if (!m_connection->wanted || !m_connection->paused) return;
    m_connection->paused = false;
  }
  std::shared_ptr<Connection> connection = m_connection;
  m_queue->async([connection] {
    if (connection->spd) speechDispatcher()->resume(static_cast<SPDConnection*>(connection->spd));
  });
#endif
}

bool SpeechDispatcherSynthesizer::isPaused() const {
  if (m_fallbackSpeaking) return m_fallback->isPaused();
  QMutexLocker locker(&m_connection->mutex);
  return m_connection->wanted && m_connection->paused;
}

QList<SpeechVoice> SpeechDispatcherSynthesizer::speechVoices() const { return {}; }

QString SpeechDispatcherSynthesizer::currentLanguageCode() const {
  return m_fallback ? m_fallback->currentLanguageCode() : QString();
}

std::optional<SpeechVoice> SpeechDispatcherSynthesizer::voiceWithLanguage(const QString&) const {
  return std::nullopt;
}

float SpeechDispatcherSynthesizer::defaultSpeechRate() const { return 0.5f; }
