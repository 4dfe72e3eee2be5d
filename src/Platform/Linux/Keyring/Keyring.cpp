// SPDX-License-Identifier: GPL-3.0-or-later
// zelkora-keyring: asks the Secret Service, through libsecret, for one thing the program wants
// (read, write or remove an entry), answers and ends. The program starts it for each call
// (Platform/Linux/SecretServiceProcess), so that libsecret and GIO never load into the program,
// whose keyring calls are few (the history's key at start, the settings' backup). Requests and
// answers: SecretServiceExchange.h.
//
// Entries are items of the "org.qt.keychain" schema with the attributes "server" (the service),
// "user" (the account) and "type": what earlier versions of the program wrote and what the
// sync guide's secret-tool command stores. Secrets are written base64-coded with type "base64"; a
// "plaintext" item (typed in with secret-tool) is read as its bytes.

#include <libsecret/secret.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "Platform/Linux/DBus/SecretServiceExchange.h"
#include "Platform/Linux/Processes/HelperConnection.h"

namespace {

using HelperConnection::answerAll;

namespace Exchange = SecretServiceExchange;

// How the process ends: answered, a request that is not one, an answer not sent.
enum ExitStatus { kFinished = 0, kBadRequest = 2, kCannotAnswer = 3 };

bool readExactly(char* data, size_t size) {
  while (size > 0) {
    const ssize_t got = ::read(STDIN_FILENO, data, size);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return false;
    data += got;
    size -= size_t(got);
  }
  return true;
}

[[noreturn]] void answer(const char* prefix, const char* data, size_t size) {
  const std::string head = prefix + std::to_string(size) + '\n';
  if (!answerAll(head.data(), head.size()) || !answerAll(data, size)) ::_exit(kCannotAnswer);
  ::_exit(kFinished);
}

[[noreturn]] void answerNotFound() {
  if (!answerAll(Exchange::kNotFound, sizeof Exchange::kNotFound - 1)) ::_exit(kCannotAnswer);
  ::_exit(kFinished);
}

[[noreturn]] void answerError(const char* text) {
  std::string message = "The secret service failed";
  if (text && *text) {
    gchar* valid = g_utf8_make_valid(text, -1);
    message = valid;
    g_free(valid);
  }
  if (message.size() > Exchange::kMaxErrorBytes) {
    // Cut at the start of a character, so the text stays UTF-8.
    size_t end = Exchange::kMaxErrorBytes;
    while (end > 0 && (static_cast<unsigned char>(message[end]) & 0xC0) == 0x80) --end;
    message.resize(end);
  }
  answer(Exchange::kErrorPrefix, message.data(), message.size());
}

const SecretSchema* itemSchema() {
  // DONT_MATCH_NAME: items stored by other tools (secret-tool) carry no schema name.
  static const SecretSchema schema = {.name = "org.qt.keychain",
                                      .flags = SECRET_SCHEMA_DONT_MATCH_NAME,
                                      .attributes = {{"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                                     {"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                                     {"type", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                                     {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
                                      .reserved = 0,
                                      .reserved1 = nullptr,
                                      .reserved2 = nullptr,
                                      .reserved3 = nullptr,
                                      .reserved4 = nullptr,
                                      .reserved5 = nullptr,
                                      .reserved6 = nullptr,
                                      .reserved7 = nullptr};
  return &schema;
}

// The item's secret (nullptr when there is no such item; `error` set on failure).
SecretValue* lookup(const std::string& service, const std::string& account, const char* type,
                    GError** error) {
  if (type)
    return secret_password_lookup_binary_sync(itemSchema(), nullptr, error, "user", account.c_str(),
                                              "server", service.c_str(), "type", type, nullptr);
  return secret_password_lookup_binary_sync(itemSchema(), nullptr, error, "user", account.c_str(),
                                            "server", service.c_str(), nullptr);
}

[[noreturn]] void read(const std::string& service, const std::string& account) {
  GError* error = nullptr;
  // What the program writes is base64-coded; any other item (secret-tool's "plaintext") is
  // taken as it stands.
  bool coded = true;
  SecretValue* value = lookup(service, account, "base64", &error);
  if (!value && !error) {
    coded = false;
    value = lookup(service, account, nullptr, &error);
  }
  if (error) answerError(error->message);
  if (!value) answerNotFound();
  gsize length = 0;
  const gchar* stored = secret_value_get(value, &length);
  std::vector<char> secret(coded ? length / 4 * 3 + 3 : length);
  size_t size = length;
  if (coded) {
    gint state = 0;
    guint save = 0;
    size = g_base64_decode_step(stored, length, reinterpret_cast<guchar*>(secret.data()), &state,
                                &save);
  } else if (length > 0) {
    std::memcpy(secret.data(), stored, length);
  }
  secret_value_unref(value);
  if (size > Exchange::kMaxSecretBytes) answerError("The entry is too large to be read");
  answer(Exchange::kOkPrefix, secret.data(), size);
}

[[noreturn]] void write(const std::string& service, const std::string& account,
                        const std::vector<char>& data) {
  gchar* coded = g_base64_encode(reinterpret_cast<const guchar*>(data.data()), data.size());
  GError* error = nullptr;
  // An item with the same attributes is replaced.
  const gboolean stored = secret_password_store_sync(
      itemSchema(), SECRET_COLLECTION_DEFAULT, service.c_str(), coded, nullptr, &error, "user",
      account.c_str(), "server", service.c_str(), "type", "base64", nullptr);
  g_free(coded);
  if (!stored || error) answerError(error ? error->message : nullptr);
  answer(Exchange::kOkPrefix, nullptr, 0);
}

[[noreturn]] void remove(const std::string& service, const std::string& account) {
  GError* error = nullptr;
  // Every item of the entry, whatever its type.
  const gboolean removed = secret_password_clear_sync(
      itemSchema(), nullptr, &error, "user", account.c_str(), "server", service.c_str(), nullptr);
  if (error) answerError(error->message);
  if (!removed) answerNotFound();
  answer(Exchange::kOkPrefix, nullptr, 0);
}

// A name as the request holds it: no NUL within (libsecret takes C strings), and UTF-8.
bool isName(const std::string& name) {
  return name.find('\0') == std::string::npos &&
         g_utf8_validate(name.data(), gssize(name.size()), nullptr);
}

}  // namespace

int main() {
  struct stat connection {};
  if (::fstat(STDIN_FILENO, &connection) != 0 || !S_ISSOCK(connection.st_mode)) return kBadRequest;
  // A secret of this process is never written to a core file.
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  // The process ends with the program (with the thread that waits for it): a call no one waits
  // for is not carried on, and does not start a Secret Service on a session that is ending.
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // A Secret Service that never answers ends the process, even when no one waits any more.
  ::alarm(Exchange::kProcessTimeLimitSeconds);

  Exchange::RequestHeader header{};
  if (!readExactly(reinterpret_cast<char*>(&header), sizeof header) ||
      std::memcmp(header.magic, Exchange::kMagic, sizeof header.magic) != 0 ||
      header.serviceLength > Exchange::kMaxNameBytes ||
      header.accountLength > Exchange::kMaxNameBytes ||
      header.dataLength > Exchange::kMaxSecretBytes ||
      (header.operation != Exchange::kWrite && header.dataLength != 0))
    ::_exit(kBadRequest);
  std::string service(header.serviceLength, '\0');
  std::string account(header.accountLength, '\0');
  std::vector<char> data(header.dataLength);
  if (!readExactly(service.data(), service.size()) ||
      !readExactly(account.data(), account.size()) || !readExactly(data.data(), data.size()) ||
      !isName(service) || !isName(account))
    ::_exit(kBadRequest);
  switch (header.operation) {
    case Exchange::kRead:
      read(service, account);
    case Exchange::kWrite:
      write(service, account, data);
    case Exchange::kRemove:
      remove(service, account);
    default:
      ::_exit(kBadRequest);
  }
}
