// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/DBus/SecretServiceProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "Base/LoadableModule.h"
#include "Platform/Linux/DBus/SecretServiceExchange.h"
#include "Platform/Linux/Processes/HelperProcess.h"

namespace {

namespace Exchange = SecretServiceExchange;
using HelperProcess::Descriptor;

// A reason the store gives: in English for the log, and in the user's language for a window.
struct Reason {
  QString english;
  QString shown;
};

// `text` is marked with QT_TRANSLATE_NOOP in the "SecretServiceProcess" context; `detail`, a
// system's own message, fills its %1.
Reason reason(const char* text, const QString& detail = QString()) {
  QString english = QString::fromUtf8(text);
  QString shown = QCoreApplication::translate("SecretServiceProcess", text);
  if (english.contains(QLatin1String("%1"))) {
    english = english.arg(detail);
    shown = shown.arg(detail);
  }
  return {english, shown};
}

SecretStore::Result unavailable(const Reason& why) {
  SecretStore::Result result;
  result.status = SecretStore::Status::unavailable;
  result.errorString = why.english;
  result.shownError = why.shown;
  return result;
}

Reason notAnswered() {
  return reason(
      QT_TRANSLATE_NOOP("SecretServiceProcess", "The keyring helper ended without an answer"));
}
Reason notUnderstood() {
  return reason(
      QT_TRANSLATE_NOOP("SecretServiceProcess", "The keyring helper's answer was not understood"));
}

// The helper's own error texts (Keyring.cpp), given in the user's language; any other text is
// the Secret Service's and is shown as it came.
Reason helperError(const QString& text) {
  static const char* const known[] = {
      QT_TRANSLATE_NOOP("SecretServiceProcess", "The secret service failed"),
      QT_TRANSLATE_NOOP("SecretServiceProcess", "The entry is too large to be read"),
  };
  if (text.isEmpty()) return reason(known[0]);
  for (const char* each : known)
    if (text == QLatin1String(each)) return reason(each);
  return {text, text};
}

// Wiped when it goes: the bytes of a request or an answer that carried a secret.
struct WipedBytes {
  QByteArray bytes;
  ~WipedBytes() {
    if (!bytes.isEmpty() && bytes.isDetached()) explicit_bzero(bytes.data(), size_t(bytes.size()));
  }
};

// The keyring process for one call, its standard input `connection`; -1 when it cannot be started
// (`problem` says why).
pid_t start(const QString& program, int connection, Reason* problem) {
  int error = 0;
  const pid_t child = HelperProcess::start(program, connection, &error);
  if (child < 0) {
    *problem = reason(QT_TRANSLATE_NOOP("SecretServiceProcess",
                                        "The keyring helper could not be started: %1"),
                      QString::fromLocal8Bit(strerror(error)));
    qWarning("keyring: the helper cannot be started: %s", strerror(error));
  }
  return child;
}

// Waits for the process to end: at once (`kill`), or within a second of its answer (killed
// past that). Returns its wait status.
int finish(pid_t child, bool kill) {
  if (kill) ::kill(child, SIGKILL);
  int status = 0;
  pid_t ended = 0;
  const QDeadlineTimer patience(1000);
  while (!kill && !patience.hasExpired()) {
    ended = ::waitpid(child, &status, WNOHANG);
    if (ended != 0 && !(ended < 0 && errno == EINTR)) break;
    QThread::msleep(1);
  }
  if (ended != child) {
    if (!kill) ::kill(child, SIGKILL);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  return status;
}

// Writes the whole request, waiting for the process to take it until the deadline.
bool sendAll(int connection, const QByteArray& request, const QDeadlineTimer& deadline) {
  const char* data = request.constData();
  size_t size = size_t(request.size());
  while (size > 0) {
    const ssize_t sent = ::send(connection, data, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      data += sent;
      size -= size_t(sent);
      continue;
    }
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (deadline.hasExpired()) return false;
    pollfd ready{connection, POLLOUT, 0};
    ::poll(&ready, 1, int(std::min<qint64>(deadline.remainingTime(), 1000)));
  }
  return true;
}

// A count of an answer's first line: decimal digits as a number is written, at most `most`.
qint64 count(const QByteArray& digits, qint64 most) {
  if (digits.isEmpty() || digits.size() > 9 ||
      std::any_of(digits.begin(), digits.end(), [](char c) { return c < '0' || c > '9'; }) ||
      (digits.size() > 1 && digits.startsWith('0')))
    return -1;
  const qint64 value = digits.toLongLong();
  return value <= most ? value : -1;
}

// The number of bytes the whole answer holds, from its first line; -1 for a line that begins no
// answer.
qint64 expectedSize(const QByteArray& firstLine) {
  if (firstLine == Exchange::kNotFound) return firstLine.size();
  const QByteArray line = firstLine.chopped(1);
  for (const auto& [prefix, most] :
       {std::pair{QByteArray(Exchange::kOkPrefix), qint64(Exchange::kMaxSecretBytes)},
        std::pair{QByteArray(Exchange::kErrorPrefix), qint64(Exchange::kMaxErrorBytes)}}) {
    if (!line.startsWith(prefix)) continue;
    const qint64 n = count(line.mid(prefix.size()), most);
    return n < 0 ? -1 : firstLine.size() + n;
  }
  return -1;
}

enum class Received { answer, ended, notAnAnswer, expired };

// The whole answer, read until it is complete.
Received receive(int connection, const QDeadlineTimer& deadline, QByteArray* answer) {
  qint64 expected = -1;  // known once the first line is in
  for (;;) {
    if (deadline.hasExpired()) return Received::expired;
    pollfd ready{connection, POLLIN, 0};
    const int polled = ::poll(&ready, 1, int(std::min<qint64>(deadline.remainingTime(), 1000)));
    if (polled < 0 && errno != EINTR) return Received::ended;
    if (polled <= 0) continue;
    char chunk[16384];
    const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    // Closed (or reset: a process that ended without reading all of the request).
    if (got <= 0) return answer->isEmpty() ? Received::ended : Received::notAnAnswer;
    answer->append(chunk, got);
    explicit_bzero(chunk, size_t(got));
    if (expected < 0) {
      const qsizetype lineEnd = answer->indexOf('\n');
      if (lineEnd < 0 && answer->size() < qsizetype(Exchange::kMaxFirstLine)) continue;
      if (lineEnd < 0 || lineEnd >= qsizetype(Exchange::kMaxFirstLine))
        return Received::notAnAnswer;
      expected = expectedSize(answer->left(lineEnd + 1));
      if (expected < 0) return Received::notAnAnswer;
    }
    if (answer->size() > expected) return Received::notAnAnswer;
    // Complete: the process ends on its own now (it is waited for a moment, then killed).
    if (answer->size() == expected) return Received::answer;
  }
}

// The result a whole answer gives (SecretServiceExchange.h).
SecretStore::Result parse(const QByteArray& answer, unsigned operation) {
  SecretStore::Result result;
  const qsizetype lineEnd = answer.indexOf('\n');
  const QByteArray body = answer.mid(lineEnd + 1);
  if (answer == Exchange::kNotFound && operation != Exchange::kWrite) {
    result.status = SecretStore::Status::notFound;
    const Reason none =
        reason(QT_TRANSLATE_NOOP("SecretServiceProcess", "No such entry in the secret service"));
    result.errorString = none.english;
    result.shownError = none.shown;
  } else if (answer.startsWith(Exchange::kOkPrefix) &&
             (operation == Exchange::kRead || body.isEmpty())) {
    result.status = SecretStore::Status::ok;
    result.data = body;
  } else if (answer.startsWith(Exchange::kErrorPrefix)) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(body);
    if (decoder.hasError()) return unavailable(notUnderstood());
    return unavailable(helperError(text));
  } else {
    return unavailable(notUnderstood());
  }
  return result;
}

}  // namespace

SecretServiceProcess::SecretServiceProcess(const QString& program, int timeLimitMs)
    : m_program(program), m_timeLimitMs(timeLimitMs) {}

SecretStore::Result SecretServiceProcess::read(const QString& service, const QString& account) {
  return call(Exchange::kRead, service, account, {});
}

SecretStore::Result SecretServiceProcess::write(const QString& service, const QString& account,
                                                const QByteArray& data) {
  return call(Exchange::kWrite, service, account, data);
}

SecretStore::Result SecretServiceProcess::remove(const QString& service, const QString& account) {
  return call(Exchange::kRemove, service, account, {});
}

SecretStore::Result SecretServiceProcess::call(unsigned operation, const QString& service,
                                               const QString& account, const QByteArray& data) {
  const QByteArray serviceName = service.toUtf8();
  const QByteArray accountName = account.toUtf8();
  if (serviceName.size() > qsizetype(Exchange::kMaxNameBytes) ||
      accountName.size() > qsizetype(Exchange::kMaxNameBytes) || serviceName.contains('\0') ||
      accountName.contains('\0'))
    return unavailable(reason(QT_TRANSLATE_NOOP(
        "SecretServiceProcess", "The entry's name cannot be kept in the secret service")));
  if (data.size() > qsizetype(Exchange::kMaxSecretBytes))
    return unavailable(reason(QT_TRANSLATE_NOOP(
        "SecretServiceProcess", "The secret is too large for the secret service")));
  const QString program = m_program.isEmpty() ? HelperProcess::find(Exchange::kExecutable) : m_program;
  if (program.isEmpty()) {
    qWarning("keyring: %s is missing", Exchange::kExecutable);
    return unavailable(reason(QT_TRANSLATE_NOOP("SecretServiceProcess",
                                                "The keyring helper %1 is missing"),
                              QLatin1String(Exchange::kExecutable)));
  }

  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
    return unavailable(reason(QT_TRANSLATE_NOOP("SecretServiceProcess",
                                                "The keyring helper could not be started: %1"),
                              QString::fromLocal8Bit(strerror(errno))));
  Descriptor mine(ends[0]);
  Descriptor theirs(ends[1]);
  if (!mine.liftAboveStandardStreams() || !theirs.liftAboveStandardStreams())
    return unavailable(reason(
        QT_TRANSLATE_NOOP("SecretServiceProcess", "The keyring helper could not be started")));

  // The request, secret included, goes over the connection only: never on the process's command
  // line, in its environment or in a file.
  Exchange::RequestHeader header{};
  std::memcpy(header.magic, Exchange::kMagic, sizeof header.magic);
  header.operation = operation;
  header.serviceLength = std::uint32_t(serviceName.size());
  header.accountLength = std::uint32_t(accountName.size());
  header.dataLength = std::uint32_t(data.size());
  WipedBytes request;
  request.bytes.reserve(qsizetype(sizeof header) + serviceName.size() + accountName.size() +
                        data.size());
  request.bytes.append(reinterpret_cast<const char*>(&header), sizeof header);
  request.bytes.append(serviceName).append(accountName).append(data);

  Reason problem;
  const pid_t child = start(program, theirs.fd, &problem);
  theirs.reset();
  if (child < 0) return unavailable(problem);

  const QDeadlineTimer deadline(m_timeLimitMs);
  Received received = Received::ended;
  WipedBytes answer;
  if (sendAll(mine.fd, request.bytes, deadline)) {
    ::shutdown(mine.fd, SHUT_WR);
    received = receive(mine.fd, deadline, &answer.bytes);
  } else if (deadline.hasExpired()) {
    received = Received::expired;
  }
  mine.reset();
  const int status = finish(child, received != Received::answer);
  switch (received) {
    case Received::answer:
      return parse(answer.bytes, operation);
    case Received::expired:
      qWarning("keyring: the secret service did not answer within %d ms, the helper was stopped",
               m_timeLimitMs);
      return unavailable(reason(
          QT_TRANSLATE_NOOP("SecretServiceProcess", "The secret service did not answer in time")));
    case Received::ended:
      if (WIFSIGNALED(status))
        qWarning("keyring: the helper ended on signal %d without an answer", WTERMSIG(status));
      else
        qWarning("keyring: the helper ended with status %d without an answer",
                 WIFEXITED(status) ? WEXITSTATUS(status) : -1);
      return unavailable(notAnswered());
    case Received::notAnAnswer:
      qWarning("keyring: the helper's answer was not one");
      return unavailable(notUnderstood());
  }
  return unavailable(notAnswered());
}
