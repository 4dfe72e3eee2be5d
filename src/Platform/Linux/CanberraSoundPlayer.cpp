// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/CanberraSoundPlayer.h"

#if ZELKORA_WITH_CANBERRA
#include <canberra.h>
#endif
#include <dlfcn.h>

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <algorithm>
#include <chrono>
#include <cmath>

#if ZELKORA_WITH_CANBERRA

namespace {

// The library's functions, while it is loaded.
struct Canberra {
  void* handle = nullptr;
  decltype(&::ca_context_create) create = nullptr;
  decltype(&::ca_context_destroy) destroy = nullptr;
  decltype(&::ca_context_change_props) changeProps = nullptr;
  decltype(&::ca_context_play) play = nullptr;
  decltype(&::ca_context_cancel) cancel = nullptr;
  decltype(&::ca_context_playing) playing = nullptr;
};

// Loads the library `soname` (with what it brings in); false, with `error` set, when it or one of
// its functions is missing.
bool load(Canberra& ca, const QByteArray& soname, QString* error) {
  ca.handle = ::dlopen(soname.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!ca.handle) {
    *error = QStringLiteral("libcanberra cannot be loaded: %1").arg(QString::fromLocal8Bit(::dlerror()));
    return false;
  }
  bool missing = false;
  const auto resolve = [&](auto& function, const char* name) {
    function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(ca.handle, name));
    if (!function && !missing) *error = QStringLiteral("libcanberra lacks the function %1").arg(QLatin1String(name));
    missing = missing || !function;
  };
  resolve(ca.create, "ca_context_create");
  resolve(ca.destroy, "ca_context_destroy");
  resolve(ca.changeProps, "ca_context_change_props");
  resolve(ca.play, "ca_context_play");
  resolve(ca.cancel, "ca_context_cancel");
  resolve(ca.playing, "ca_context_playing");
  if (missing) {
    ::dlclose(ca.handle);
    ca = {};
  }
  return !missing;
}

// ALSA, which libcanberra plays through, writes its own complaints to standard error at every
// sound it cannot play (a computer without a sound card: eight lines a copy). Its messages go
// nowhere once its error handler is a quiet one; what was not played is said once, by the player.
extern "C" void quietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
  static const bool done = [] {
    void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return false;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
      set(&quietAlsaError);
    // Kept loaded: the handler lives in this copy of the library, the one libcanberra's ALSA
    // backend uses.
    return true;
  }();
  (void)done;
}

void unload(Canberra& ca) {
  if (ca.handle) ::dlclose(ca.handle);
  ca = {};
}

}  // namespace

CanberraSoundPlayer::CanberraSoundPlayer(const char* soname, int unloadAfterMs)
    : m_soname(soname ? soname : ZELKORA_SONAME_CANBERRA), m_unloadAfterMs(unloadAfterMs) {}

CanberraSoundPlayer::~CanberraSoundPlayer() {
  if (m_thread.joinable()) {
    {
      std::lock_guard lock(m_mutex);
      m_quit = true;
    }
    m_wake.notify_one();
    m_thread.join();
  }
  release();
}

bool CanberraSoundPlayer::play(const char* key, const QByteArray& value, float volume) {
  // Whether the library is there is found once; the sound thread loads it for each run of sounds.
  if (!m_checked) {
    m_checked = true;
    Canberra probe;
    QString error;
    m_available = load(probe, m_soname, &error);
    unload(probe);
    if (!m_available) qWarning("sounds are off: %s", qPrintable(error));
  }
  if (!m_available) return false;
  send(Request{false, key, value, volume});
  return true;
}

void CanberraSoundPlayer::send(Request request) {
  {
    std::lock_guard lock(m_mutex);
    // A sound not started yet is cut off by the next one before it began: only the last waits.
    if (!m_requests.empty() && !request.stop) m_requests.clear();
    m_requests.push_back(std::move(request));
    if (!m_thread.joinable()) m_thread = std::thread([this] { run(); });
  }
  m_wake.notify_one();
}

void CanberraSoundPlayer::run() {
  using Clock = std::chrono::steady_clock;
  // While the library is loaded, it is looked at this often: once the last sound ended and none
  // came for m_unloadAfterMs, the library goes with the sound device's and the decoders'.
  const auto look = std::chrono::milliseconds(std::clamp(m_unloadAfterMs / 4, 1, 250));
  Clock::time_point quietSince = Clock::now();
  std::unique_lock lock(m_mutex);
  for (;;) {
    const auto ready = [this] { return m_quit || !m_requests.empty(); };
    if (m_context)
      m_wake.wait_for(lock, look, ready);
    else
      m_wake.wait(lock, ready);
    if (m_quit) return;
    if (m_requests.empty()) {
      lock.unlock();
      if (playing()) quietSince = Clock::now();
      if (Clock::now() - quietSince >= std::chrono::milliseconds(m_unloadAfterMs)) release();
      lock.lock();
      continue;
    }
    const Request request = std::move(m_requests.front());
    m_requests.pop_front();
    lock.unlock();
    start(request);
    quietSince = Clock::now();
    lock.lock();
  }
}

bool CanberraSoundPlayer::ensureContext() {
  if (m_context) return true;
  quietAlsa();
  auto* ca = new Canberra;
  QString error;
  if (!load(*ca, m_soname, &error)) {
    delete ca;
    if (!m_warned) qWarning("sounds are off: %s", qPrintable(error));
    m_warned = true;
    return false;
  }
  if (ca->create(&m_context) != CA_SUCCESS) {
    m_context = nullptr;
    unload(*ca);
    delete ca;
    if (!m_warned) qWarning("sounds are off: libcanberra could not make its context");
    m_warned = true;
    return false;
  }
  ca->changeProps(m_context, CA_PROP_APPLICATION_NAME, "Zelkora", CA_PROP_APPLICATION_ID,
                  "com.brellow.Zelkora", nullptr);
  m_library = ca;
  return true;
}

bool CanberraSoundPlayer::playing() {
  if (!m_context || !m_currentId) return false;
  int playing = 0;
  auto* ca = static_cast<Canberra*>(m_library);
  return ca->playing(m_context, m_currentId, &playing) == CA_SUCCESS && playing;
}

void CanberraSoundPlayer::release() {
  auto* ca = static_cast<Canberra*>(m_library);
  if (!ca) return;
  if (m_context) ca->destroy(m_context);
  m_context = nullptr;
  m_currentId = 0;
  unload(*ca);
  delete ca;
  m_library = nullptr;
}

void CanberraSoundPlayer::start(const Request& request) {
  if (request.stop) {
    auto* ca = static_cast<Canberra*>(m_library);
    if (ca && m_currentId) ca->cancel(m_context, m_currentId);
    m_currentId = 0;
    return;
  }
  if (!ensureContext()) return;
  const Canberra& ca = *static_cast<Canberra*>(m_library);
  // Volume as decibels relative to the recording.
  const float decibels = request.volume > 0 ? 20.0f * std::log10(request.volume) : 0.0f;
  const QByteArray volumeText = QByteArray::number(decibels, 'f', 2);
  const quint32 id = m_nextId++;
  const int result = ca.play(m_context, id, request.key, request.value.constData(),
                             CA_PROP_CANBERRA_VOLUME, volumeText.constData(),
                             CA_PROP_CANBERRA_CACHE_CONTROL, "volatile", nullptr);
  if (result != CA_SUCCESS) {
    // Once until a sound plays again: a computer without sound would say it at every copy.
    if (!m_playFailed) qWarning("sounds are not played: libcanberra error %d", result);
    m_playFailed = true;
    return;
  }
  m_playFailed = false;
  // The new sound started: now cut the previous one off.
  if (m_currentId) ca.cancel(m_context, m_currentId);
  m_currentId = id;
}

bool CanberraSoundPlayer::playNamed(const QString& name, float volume) {
  if (name.isEmpty()) return false;
  return play(CA_PROP_EVENT_ID, name.toUtf8(), volume);
}

bool CanberraSoundPlayer::playFile(const QString& path, float volume) {
  const QFileInfo info(path);
  if (!info.isFile() || !info.isReadable()) return false;
  return play(CA_PROP_MEDIA_FILENAME, QFile::encodeName(info.absoluteFilePath()), volume);
}

void CanberraSoundPlayer::stop() {
  if (!m_thread.joinable()) return;
  send(Request{true, nullptr, {}, 0.0f});
}

#else

// A build without libcanberra plays no sound: the first one asked for says what a build needs.
CanberraSoundPlayer::CanberraSoundPlayer(const char* soname, int unloadAfterMs)
    : m_soname(soname), m_unloadAfterMs(unloadAfterMs) {}

CanberraSoundPlayer::~CanberraSoundPlayer() = default;

bool CanberraSoundPlayer::play(const char*, const QByteArray&, float) {
  if (!m_checked) {
    m_checked = true;
    qWarning("sounds are off: this build of Zelkora was made without libcanberra (a build with "
             "the package libcanberra-dev installed plays them)");
  }
  return false;
}

bool CanberraSoundPlayer::playNamed(const QString& name, float volume) {
  return !name.isEmpty() && play(nullptr, {}, volume);
}

bool CanberraSoundPlayer::playFile(const QString& path, float volume) {
  return QFileInfo(path).isFile() && play(nullptr, {}, volume);
}

void CanberraSoundPlayer::stop() {}

#endif
