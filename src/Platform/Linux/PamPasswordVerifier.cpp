// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/PamPasswordVerifier.h"

#include <pwd.h>
#include <security/pam_appl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QStringList>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Checks the running user's password by letting PAM question this code. verify() looks up the
// login name, opens a PAM transaction and authenticates; during that call PAM calls converse(),
// which reaches verify()'s local state through the data pointer, answers the prompts and collects
// messages. The status then becomes an outcome, with text added for failures. The password is
// wiped on each way out of verify().
struct Conversation {
  const QByteArray* password = nullptr;
  const QByteArray* user = nullptr;
  QStringList messages;
  int passwordPrompts = 0;
};

// PAM releases answers with free(), so they must come from malloc, not new or Qt. Null when memory
// runs out.
char* copyOf(const QByteArray& bytes) {
  char* copy = static_cast<char*>(std::malloc(static_cast<size_t>(bytes.size()) + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, bytes.constData(), static_cast<size_t>(bytes.size()));
  copy[bytes.size()] = '\0';
  return copy;
}

// Answers not yet filled in are null from calloc and are skipped, so this works on a half-built
// array.
void freeResponses(pam_response* responses, int count) {
  for (int i = 0; i < count; ++i) {
    if (char* text = responses[i].resp) {
      // A plain memset just before free may be optimised away; explicit_bzero is not.
      explicit_bzero(text, std::strlen(text));
      std::free(text);
    }
  }
  std::free(responses);
}

// Answers PAM's hidden prompt with the password (only once per call: a module asking a second
// time, as for a new password, gets no answer), a visible prompt with the user name, and keeps
// the modules' messages.
int converse(int count, const pam_message** messages, pam_response** answer, void* data) {
  auto* conversation = static_cast<Conversation*>(data);
  if (count <= 0 || count > PAM_MAX_NUM_MSG || !answer) return PAM_CONV_ERR;
  auto* responses = static_cast<pam_response*>(std::calloc(static_cast<size_t>(count),
                                                           sizeof(pam_response)));
  if (!responses) return PAM_BUF_ERR;
  for (int i = 0; i < count; ++i) {
    const pam_message* message = messages[i];
    switch (message->msg_style) {
      case PAM_PROMPT_ECHO_OFF:
        // The count before the increment is tested: 0 at the first prompt, which is answered, and
        // 1 at the second, which fails the conversation.
        if (conversation->passwordPrompts++ > 0) {
          freeResponses(responses, count);
          return PAM_CONV_ERR;
        }
        responses[i].resp = copyOf(*conversation->password);
        break;
      case PAM_PROMPT_ECHO_ON:
        responses[i].resp = copyOf(*conversation->user);
        break;
      case PAM_ERROR_MSG:
      case PAM_TEXT_INFO:
        if (message->msg && *message->msg)
          conversation->messages.append(QString::fromUtf8(message->msg).trimmed());
        break;
      default:
        freeResponses(responses, count);
        return PAM_CONV_ERR;
    }
    // Only prompts need an answer, so a null one here means copyOf ran out of memory; for message
    // styles null is normal.
    if ((message->msg_style == PAM_PROMPT_ECHO_OFF || message->msg_style == PAM_PROMPT_ECHO_ON) &&
        !responses[i].resp) {
      freeResponses(responses, count);
      return PAM_BUF_ERR;
    }
  }
  *answer = responses;
  // From here PAM owns the array and its strings; on the error returns it gets nothing, so they
  // are freed here.
  return PAM_SUCCESS;
}

}  // namespace

PamPasswordVerifier::PamPasswordVerifier(QByteArray service) : m_service(std::move(service)) {}

QByteArray PamPasswordVerifier::currentUserName() {
  const long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when there is no fixed limit; 16384 bytes are used then.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // An unknown user is a return of 0 with `found` null, so both are tested. The name points into
  // `buffer` and is copied before that goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
      !found->pw_name)
    return {};
  return QByteArray(found->pw_name);
}

PasswordVerifier::Result PamPasswordVerifier::verify(QByteArray& password) {
  Result result;
  const QByteArray user = currentUserName();
  if (user.isEmpty()) {
    wipeSecret(password);
    result.message = QCoreApplication::translate("PamPasswordVerifier",
                                                 "The system knows no name for this user.");
    return result;
  }
  Conversation conversation;
  conversation.password = &password;
  conversation.user = &user;
  // PAM keeps the pointer to `conversation`, so it must live until pam_end.
  const pam_conv conv{&converse, &conversation};
  pam_handle_t* handle = nullptr;
  int status = pam_start(m_service.constData(), user.constData(), &conv, &handle);
  if (status != PAM_SUCCESS) {
    wipeSecret(password);
    result.message = QString::fromUtf8(pam_strerror(handle, status));
    if (handle) pam_end(handle, status);
    return result;
  }
  status = pam_authenticate(handle, PAM_DISALLOW_NULL_AUTHTOK);
  // Wiped only after authentication, as converse() reads the password through a pointer during it.
  wipeSecret(password);
  switch (status) {
    case PAM_SUCCESS:
      result.outcome = Outcome::accepted;
      break;
    // These statuses mean that PAM judged the user and said no; anything else, such as a module
    // failure, counts as unavailable.
    case PAM_AUTH_ERR:
    case PAM_USER_UNKNOWN:
    case PAM_MAXTRIES:
    case PAM_PERM_DENIED:
    case PAM_CRED_INSUFFICIENT:
      result.outcome = Outcome::refused;
      break;
    default:
      result.outcome = Outcome::unavailable;
      break;
  }
  if (result.outcome != Outcome::accepted) {
    // The modules' own words are preferred to PAM's general text, which is fetched while the
    // handle is still open.
    result.message = conversation.messages.isEmpty()
                         ? QString::fromUtf8(pam_strerror(handle, status))
                         : conversation.messages.join(QLatin1Char(' '));
  }
  // pam_end overwrites the password PAM kept (its PAM_AUTHTOK item) before freeing it.
  pam_end(handle, status);
  return result;
}
