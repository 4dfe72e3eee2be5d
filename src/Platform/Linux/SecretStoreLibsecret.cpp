#include "Platform/Linux/SecretStoreLibsecret.h"

// libsecret's headers use "signals" as an identifier, which Qt defines as a keyword.
#undef signals
#include <libsecret/secret.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

const SecretSchema* itemSchema() {
  // DONT_MATCH_NAME: items stored by other tools (secret-tool) carry no schema name.
  static const SecretSchema schema = {.name = "org.qt.keychain",
                                      .flags = SECRET_SCHEMA_DONT_MATCH_NAME,
                                      .attributes = {{"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                                     {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                                     {"type", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                                     {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}}};
  return &schema;
}

// Cancels the call's GCancellable once the time limit passes, unless the call came back first.
class CallDeadline {
 public:
  CallDeadline() : m_cancellable(g_cancellable_new()) {
    m_watch = std::thread([this] {
      std::unique_lock lock(m_mutex);
      if (!m_done.wait_for(lock, std::chrono::milliseconds(SecretStoreLibsecret::kCallTimeoutMs),
                           [this] { return m_finished; })) {
        m_expired = true;
        g_cancellable_cancel(m_cancellable);
      }
    });
  }
  ~CallDeadline() {
    {
      std::lock_guard lock(m_mutex);
      m_finished = true;
    }
    m_done.notify_all();
    m_watch.join();
    g_object_unref(m_cancellable);
  }
  GCancellable* cancellable() const { return m_cancellable; }
  bool expired() {
    std::lock_guard lock(m_mutex);
    return m_expired;
  }

 private:
  GCancellable* m_cancellable;
  std::mutex m_mutex;
  std::condition_variable m_done;
  bool m_finished = false;
  bool m_expired = false;
  std::thread m_watch;
};

SecretStore::Result failure(GError* error, CallDeadline& deadline) {
  SecretStore::Result result;
  result.status = SecretStore::Status::unavailable;
  if (deadline.expired())
    result.errorString = QStringLiteral("The secret service did not answer in time");
  else
    result.errorString = error && error->message ? QString::fromUtf8(error->message)
                                                 : QStringLiteral("The secret service failed");
  if (error) g_error_free(error);
  return result;
}

// The item's secret as bytes (nullptr when there is no such item; `error` set on failure).
SecretValue* lookup(const QByteArray& service, const QByteArray& account, const char* type,
                    CallDeadline& deadline, GError** error) {
  if (type)
    return secret_password_lookup_binary_sync(itemSchema(), deadline.cancellable(), error, "user",
                                              account.constData(), "server", service.constData(),
                                              "type", type, nullptr);
  return secret_password_lookup_binary_sync(itemSchema(), deadline.cancellable(), error, "user",
                                            account.constData(), "server", service.constData(),
                                            nullptr);
}

}  // namespace

SecretStore::Result SecretStoreLibsecret::read(const QString& service, const QString& account) {
  const QByteArray serviceName = service.toUtf8();
  const QByteArray accountName = account.toUtf8();
  CallDeadline deadline;
  GError* error = nullptr;
  // What this program writes is base64-coded; any other item (secret-tool's "plaintext") is
  // taken as it stands.
  bool coded = true;
  SecretValue* value = lookup(serviceName, accountName, "base64", deadline, &error);
  if (!value && !error) {
    coded = false;
    value = lookup(serviceName, accountName, nullptr, deadline, &error);
  }
  if (error) return failure(error, deadline);
  Result result;
  if (!value) {
    result.status = Status::notFound;
    result.errorString = QStringLiteral("No such entry in the secret service");
    return result;
  }
  gsize length = 0;
  const gchar* bytes = secret_value_get(value, &length);
  const QByteArray stored(bytes, qsizetype(length));
  secret_value_unref(value);
  result.status = Status::ok;
  result.data = coded ? QByteArray::fromBase64(stored) : stored;
  return result;
}

SecretStore::Result SecretStoreLibsecret::write(const QString& service, const QString& account,
                                                const QByteArray& data) {
  const QByteArray serviceName = service.toUtf8();
  const QByteArray accountName = account.toUtf8();
  const QByteArray coded = data.toBase64();
  CallDeadline deadline;
  GError* error = nullptr;
  // An item with the same attributes is replaced.
  const gboolean stored = secret_password_store_sync(
      itemSchema(), SECRET_COLLECTION_DEFAULT, serviceName.constData(), coded.constData(),
      deadline.cancellable(), &error, "user", accountName.constData(), "server",
      serviceName.constData(), "type", "base64", nullptr);
  if (!stored || error) return failure(error, deadline);
  Result result;
  result.status = Status::ok;
  return result;
}

SecretStore::Result SecretStoreLibsecret::remove(const QString& service, const QString& account) {
  const QByteArray serviceName = service.toUtf8();
  const QByteArray accountName = account.toUtf8();
  CallDeadline deadline;
  GError* error = nullptr;
  // Every item of the entry, whatever its type.
  const gboolean removed = secret_password_clear_sync(itemSchema(), deadline.cancellable(), &error,
                                                      "user", accountName.constData(), "server",
                                                      serviceName.constData(), nullptr);
  if (error) return failure(error, deadline);
  Result result;
  result.status = removed ? Status::ok : Status::notFound;
  if (!removed) result.errorString = QStringLiteral("No such entry in the secret service");
  return result;
}

void SecretStoreLibsecret::disconnect() { secret_service_disconnect(); }
