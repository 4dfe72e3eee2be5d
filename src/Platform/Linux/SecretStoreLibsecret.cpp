// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/SecretStoreLibsecret.h"

// libsecret's headers use "signals" as an identifier, which Qt defines as a keyword.
#undef signals
#include <libsecret/secret.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "Platform/Linux/DynamicLibrary.h"

namespace {

// The functions of libsecret (with GIO and the crypto libraries it brings in), loaded at the
// first call of the keyring.
struct Libsecret {
  // `decltype` takes the signature from the header without evaluating the name, so the members are
  // typed like the real functions and yet need no link to the library.
  decltype(&::secret_password_lookup_binary_sync) lookupBinary = nullptr;
  decltype(&::secret_password_store_sync) store = nullptr;
  decltype(&::secret_password_clear_sync) clear = nullptr;
  decltype(&::secret_value_get) valueGet = nullptr;
  decltype(&::secret_value_unref) valueUnref = nullptr;
  decltype(&::secret_service_disconnect) disconnect = nullptr;
  decltype(&::g_cancellable_new) cancellableNew = nullptr;
  decltype(&::g_cancellable_cancel) cancellableCancel = nullptr;
  decltype(&::g_object_unref) objectUnref = nullptr;
  decltype(&::g_error_free) errorFree = nullptr;
  QString error;
  // The entry points test this before they call through any pointer above.
  bool ok = false;
};

// The static is initialised once even when several threads arrive together. A failed load is kept
// as well: it is logged once and not tried again in this process.
const Libsecret& libsecret() {
  static const Libsecret functions = [] {
    Libsecret f;
    DynamicLibrary library("libsecret", ZELKORA_SONAME_SECRET);
    library.resolve(f.lookupBinary, "secret_password_lookup_binary_sync");
    library.resolve(f.store, "secret_password_store_sync");
    library.resolve(f.clear, "secret_password_clear_sync");
    library.resolve(f.valueGet, "secret_value_get");
    library.resolve(f.valueUnref, "secret_value_unref");
    library.resolve(f.disconnect, "secret_service_disconnect");
    library.resolve(f.cancellableNew, "g_cancellable_new");
    library.resolve(f.cancellableCancel, "g_cancellable_cancel");
    library.resolve(f.objectUnref, "g_object_unref");
    library.resolve(f.errorFree, "g_error_free");
    f.ok = library.ok();
    f.error = library.error();
    if (!f.ok) qWarning("the keyring cannot be reached: %s", qPrintable(f.error));
    return f;
  }();
  return functions;
}

SecretStore::Result missingLibrary() {
  SecretStore::Result result;
  result.status = SecretStore::Status::unavailable;
  result.errorString = libsecret().error;
  return result;
}

// libsecret reads the attribute table up to the null name. A search may leave attributes out, and
// then matches items whatever their value there.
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
  // Needs a loaded library, so callers test `ok` first. The thread starts in the constructor's
  // body, when the mutex, the condition and the flags already exist.
  CallDeadline() : m_cancellable(libsecret().cancellableNew()) {
    m_watch = std::thread([this] {
      std::unique_lock lock(m_mutex);
      // Gives false only if the time ran out with `m_finished` still unset. The predicate is
      // tested before the first wait, so a call that ended before this thread got the lock is
      // noticed at once.
      if (!m_done.wait_for(lock, std::chrono::milliseconds(SecretStoreLibsecret::kCallTimeoutMs),
                           [this] { return m_finished; })) {
        // The flag is set and the call cancelled under one lock, so the calling thread, woken by
        // the cancellation, finds `expired()` true.
        m_expired = true;
        libsecret().cancellableCancel(m_cancellable);
      }
    });
  }
  // Ends the watch early, so a quick call does not sit out the limit. The join must come before
  // the unref, because the thread may still be cancelling the object.
  ~CallDeadline() {
    {
      std::lock_guard lock(m_mutex);
      m_finished = true;
    }
    m_done.notify_all();
    m_watch.join();
    libsecret().objectUnref(m_cancellable);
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

// Takes ownership of `error`, which may be null. An expired deadline is asked about first, since
// the error would then merely report a cancelled operation.
SecretStore::Result failure(GError* error, CallDeadline& deadline) {
  SecretStore::Result result;
  result.status = SecretStore::Status::unavailable;
  if (deadline.expired())
    result.errorString = QStringLiteral("The secret service did not answer in time");
  else
    result.errorString = error && error->message ? QString::fromUtf8(error->message)
                                                 : QStringLiteral("The secret service failed");
  if (error) libsecret().errorFree(error);
  return result;
}

// The item's secret as bytes (nullptr when there is no such item; `error` set on failure).
SecretValue* lookup(const QByteArray& service, const QByteArray& account, const char* type,
                    CallDeadline& deadline, GError** error) {
  // The variadic list holds name and value pairs up to a null name. To match any type, the pair
  // has to be left out altogether, hence two calls.
  if (type)
    return libsecret().lookupBinary(itemSchema(), deadline.cancellable(), error, "user",
                                              account.constData(), "server", service.constData(),
                                              "type", type, nullptr);
  return libsecret().lookupBinary(itemSchema(), deadline.cancellable(), error, "user",
                                            account.constData(), "server", service.constData(),
                                            nullptr);
}

}  // namespace

SecretStore::Result SecretStoreLibsecret::read(const QString& service, const QString& account) {
  if (!libsecret().ok) return missingLibrary();
  const QByteArray serviceName = service.toUtf8();
  const QByteArray accountName = account.toUtf8();
  // One deadline covers both lookups below: if the first takes 15000 ms, the second has 5000 ms
  // left.
  CallDeadline deadline;
  GError* error = nullptr;
  // What this program writes is base64-coded; any other item (secret-tool's "plaintext") is
  // taken as it stands.
  bool coded = true;
  SecretValue* value = lookup(serviceName, accountName, "base64", deadline, &error);
  // Only a plain miss leads to the second, wider search. After an error, such as a cancelled call,
  // the first answer stands.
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
  const gchar* bytes = libsecret().valueGet(value, &length);
  // Copies the bytes by length, so zero bytes survive, and does it before the unref, since `bytes`
  // belongs to `value`.
  const QByteArray stored(bytes, qsizetype(length));
  libsecret().valueUnref(value);
  result.status = Status::ok;
  // A stored "aGk=" comes back as "hi" if the first lookup found it, and as the four characters
  // "aGk=" if the second did.
  result.data = coded ? QByteArray::fromBase64(stored) : stored;
  return result;
}

SecretStore::Result SecretStoreLibsecret::write(const QString& service, const QString& account,
                                                const QByteArray& data) {
  if (!libsecret().ok) return missingLibrary();
  const QByteArray serviceName = service.toUtf8();
  const QByteArray accountName = account.toUtf8();
  // The store call takes a null-terminated string, which would cut binary data at its first zero
  // byte. Coded, the bytes 00 01 become "AAE=" and pass whole.
  const QByteArray coded = data.toBase64();
  CallDeadline deadline;
  GError* error = nullptr;
  // An item with the same attributes is replaced.
  const gboolean stored = libsecret().store(
      itemSchema(), SECRET_COLLECTION_DEFAULT, serviceName.constData(), coded.constData(),
      deadline.cancellable(), &error, "user", accountName.constData(), "server",
      serviceName.constData(), "type", "base64", nullptr);
  if (!stored || error) return failure(error, deadline);
  Result result;
  result.status = Status::ok;
  return result;
}

SecretStore::Result SecretStoreLibsecret::remove(const QString& service, const QString& account) {
  if (!libsecret().ok) return missingLibrary();
  const QByteArray serviceName = service.toUtf8();
  const QByteArray accountName = account.toUtf8();
  CallDeadline deadline;
  GError* error = nullptr;
  // Every item of the entry, whatever its type.
  const gboolean removed = libsecret().clear(itemSchema(), deadline.cancellable(), &error,
                                                      "user", accountName.constData(), "server",
                                                      serviceName.constData(), nullptr);
  // The clear call returns false both on failure and when nothing matched; only `error` tells them
  // apart, so it is tested before `removed` is read as found or not found.
  if (error) return failure(error, deadline);
  Result result;
  result.status = removed ? Status::ok : Status::notFound;
  if (!removed) result.errorString = QStringLiteral("No such entry in the secret service");
  return result;
}

void SecretStoreLibsecret::disconnect() {
  // Without the library no connection was ever made, and the pointer may be null.
  if (libsecret().ok) libsecret().disconnect();
}
