#include "Platform/Linux/CanberraSoundPlayer.h"

#include <canberra.h>

#include <QFileInfo>
#include <cmath>

CanberraSoundPlayer::CanberraSoundPlayer() {
  if (ca_context_create(&m_context) != CA_SUCCESS) m_context = nullptr;
  if (m_context)
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "Zelkora", CA_PROP_APPLICATION_ID,
                            "com.brellow.Zelkora", nullptr);
}

CanberraSoundPlayer::~CanberraSoundPlayer() {
  if (m_context) ca_context_destroy(m_context);
}

bool CanberraSoundPlayer::play(const char* key, const QByteArray& value, float volume) {
  if (!m_context) return false;
  // Volume as decibels relative to the recording.
  const float decibels = volume > 0 ? 20.0f * std::log10(volume) : 0.0f;
  const QByteArray volumeText = QByteArray::number(decibels, 'f', 2);
  const quint32 id = m_nextId++;
  const int result =
      ca_context_play(m_context, id, key, value.constData(), CA_PROP_CANBERRA_VOLUME,
                      volumeText.constData(), CA_PROP_CANBERRA_CACHE_CONTROL, "volatile", nullptr);
  if (result != CA_SUCCESS) return false;
  // The new sound started: now cut the previous one off.
  if (m_currentId) ca_context_cancel(m_context, m_currentId);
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
  if (m_context && m_currentId) ca_context_cancel(m_context, m_currentId);
  m_currentId = 0;
}
