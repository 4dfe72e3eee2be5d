// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/CanberraSoundPlayer.h"

#include <canberra.h>

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <cmath>

#include "Platform/Linux/DynamicLibrary.h"

namespace {

struct Canberra {
  decltype(&::ca_context_create) create = nullptr;
  decltype(&::ca_context_destroy) destroy = nullptr;
  decltype(&::ca_context_change_props) changeProps = nullptr;
  decltype(&::ca_context_play) play = nullptr;
  decltype(&::ca_context_cancel) cancel = nullptr;
  QString error;
  bool ok = false;
};

// The functions of the library `soname`, loaded once per name.
const Canberra& canberra(const QByteArray& soname) {
  static QMutex mutex;
  static QHash<QByteArray, Canberra*> loaded;
  QMutexLocker locker(&mutex);
  Canberra*& functions = loaded[soname];
  if (!functions) {
    functions = new Canberra;
    DynamicLibrary library("libcanberra", soname.constData());
    library.resolve(functions->create, "ca_context_create");
    library.resolve(functions->destroy, "ca_context_destroy");
    library.resolve(functions->changeProps, "ca_context_change_props");
    library.resolve(functions->play, "ca_context_play");
    library.resolve(functions->cancel, "ca_context_cancel");
    functions->ok = library.ok();
    functions->error = library.error();
  }
  return *functions;
}

}  // namespace

CanberraSoundPlayer::CanberraSoundPlayer(const char* soname)
    : m_soname(soname ? soname : ZELKORA_SONAME_CANBERRA) {}

CanberraSoundPlayer::~CanberraSoundPlayer() {
  if (m_thread.joinable()) {
    {
      std::lock_guard lock(m_mutex);
      m_quit = true;
    }
    m_wake.notify_one();
    m_thread.join();
  }
  if (m_context) canberra(m_soname).destroy(m_context);
}

bool CanberraSoundPlayer::play(const char* key, const QByteArray& value, float volume) {
  const Canberra& ca = canberra(m_soname);
  if (!ca.ok) {
    if (!m_warned) qWarning("sounds are off: %s", qPrintable(ca.error));
    m_warned = true;
    return false;
  }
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
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_quit || !m_requests.empty(); });
    if (m_quit) return;
    const Request request = std::move(m_requests.front());
    m_requests.pop_front();
    lock.unlock();
    start(request);
    lock.lock();
  }
}

bool CanberraSoundPlayer::ensureContext() {
  if (m_tried) return m_context != nullptr;
  m_tried = true;
  const Canberra& ca = canberra(m_soname);
  if (ca.create(&m_context) != CA_SUCCESS) {
    m_context = nullptr;
    qWarning("sounds are off: libcanberra could not make its context");
    return false;
  }
  ca.changeProps(m_context, CA_PROP_APPLICATION_NAME, "Zelkora", CA_PROP_APPLICATION_ID,
                 "com.brellow.Zelkora", nullptr);
  return true;
}

void CanberraSoundPlayer::start(const Request& request) {
  if (!ensureContext()) return;
  const Canberra& ca = canberra(m_soname);
  if (request.stop) {
    if (m_currentId) ca.cancel(m_context, m_currentId);
    m_currentId = 0;
    return;
  }
  // Volume as decibels relative to the recording.
  const float decibels = request.volume > 0 ? 20.0f * std::log10(request.volume) : 0.0f;
  const QByteArray volumeText = QByteArray::number(decibels, 'f', 2);
  const quint32 id = m_nextId++;
  const int result = ca.play(m_context, id, request.key, request.value.constData(),
                             CA_PROP_CANBERRA_VOLUME, volumeText.constData(),
                             CA_PROP_CANBERRA_CACHE_CONTROL, "volatile", nullptr);
  if (result != CA_SUCCESS) {
    qWarning("sound not played: %s", request.value.constData());
    return;
  }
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
