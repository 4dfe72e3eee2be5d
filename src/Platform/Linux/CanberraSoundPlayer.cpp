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
  if (m_context) canberra(m_soname).destroy(m_context);
}

bool CanberraSoundPlayer::ensureContext() {
  if (m_tried) return m_context != nullptr;
  m_tried = true;
  const Canberra& ca = canberra(m_soname);
  if (!ca.ok) {
    qWarning("sounds are off: %s", qPrintable(ca.error));
    return false;
  }
  if (ca.create(&m_context) != CA_SUCCESS) {
    m_context = nullptr;
    qWarning("sounds are off: libcanberra could not make its context");
    return false;
  }
  ca.changeProps(m_context, CA_PROP_APPLICATION_NAME, "Zelkora", CA_PROP_APPLICATION_ID,
                 "com.brellow.Zelkora", nullptr);
  return true;
}

bool CanberraSoundPlayer::play(const char* key, const QByteArray& value, float volume) {
  if (!ensureContext()) return false;
  const Canberra& ca = canberra(m_soname);
  // Volume as decibels relative to the recording.
  const float decibels = volume > 0 ? 20.0f * std::log10(volume) : 0.0f;
  const QByteArray volumeText = QByteArray::number(decibels, 'f', 2);
  const quint32 id = m_nextId++;
  const int result =
      ca.play(m_context, id, key, value.constData(), CA_PROP_CANBERRA_VOLUME,
              volumeText.constData(), CA_PROP_CANBERRA_CACHE_CONTROL, "volatile", nullptr);
  if (result != CA_SUCCESS) return false;
  // The new sound started: now cut the previous one off.
  if (m_currentId) ca.cancel(m_context, m_currentId);
  m_currentId = id;
  return true;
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
  if (m_context && m_currentId) canberra(m_soname).cancel(m_context, m_currentId);
  m_currentId = 0;
}
