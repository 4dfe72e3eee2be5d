// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Processes/TesseractTextRecognizer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringDecoder>
#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "Base/Clock.h"
#include "Base/Dispatch.h"
#include "Base/FreedMemory.h"
#include "Base/LoadableModule.h"
#include "Platform/Linux/Processes/HelperProcess.h"
#include "Platform/Linux/Processes/TextRecognitionExchange.h"

namespace {

namespace Exchange = TextRecognitionExchange;
using HelperProcess::Descriptor;

QString startFailed() {
  return QCoreApplication::translate("TesseractTextRecognizer",
                                     "The text recognizer could not be started");
}
QString recognitionFailed() {
  return QCoreApplication::translate("TesseractTextRecognizer",
                                     "Failed to extract text from image");
}

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= size_t(written);
  }
  return true;
}

// The request as a sealed memory file (TextRecognitionExchange.h); -1 when it could not be made.
// The picture is converted a band of rows at a time, so no second copy of it is made whole.
int requestFile(const QImage& image, const QByteArray& language) {
  Descriptor file(::memfd_create("zelkora-text-recognition", MFD_CLOEXEC | MFD_ALLOW_SEALING));
  if (file.fd < 0) return -1;
  Exchange::RequestHeader header{};
  std::memcpy(header.magic, Exchange::kMagic, sizeof header.magic);
  header.width = std::uint32_t(image.width());
  header.height = std::uint32_t(image.height());
  header.dotsPerInch = image.dotsPerMeterX() > 0 ? std::uint32_t(image.dotsPerMeterX() * 0.0254) : 0;
  header.languageLength = std::uint32_t(language.size());
  if (!writeAll(file.fd, reinterpret_cast<const char*>(&header), sizeof header) ||
      !writeAll(file.fd, language.constData(), size_t(language.size())))
    return -1;
  const size_t rowBytes = size_t(image.width()) * 3;
  constexpr int kBandRows = 64;
  QByteArray band;
  for (int top = 0; top < image.height(); top += kBandRows) {
    const int rows = std::min(kBandRows, image.height() - top);
    const QImage converted = image.format() == QImage::Format_RGB888
                                 ? image
                                 : image.copy(0, top, image.width(), rows)
                                       .convertToFormat(QImage::Format_RGB888);
    const int first = image.format() == QImage::Format_RGB888 ? top : 0;
    band.resize(qsizetype(rowBytes) * rows);
    for (int row = 0; row < rows; ++row)
      std::memcpy(band.data() + qsizetype(rowBytes) * row, converted.constScanLine(first + row),
                  rowBytes);
    if (!writeAll(file.fd, band.constData(), size_t(band.size()))) return -1;
  }
  if (::fcntl(file.fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
    return -1;
  const int fd = file.fd;
  file.fd = -1;
  return fd;
}

// The recognised text of a whole answer (TextRecognitionExchange.h).
TextRecognizer::Result parseAnswer(const QByteArray& answer) {
  TextRecognizer::Result result;
  if (answer == Exchange::kStartFailed) {
    result.errorMessage = startFailed();
    return result;
  }
  result.errorMessage = recognitionFailed();
  const QByteArray prefix(Exchange::kTextPrefix);
  const qsizetype lineEnd = answer.indexOf('\n');
  if (!answer.startsWith(prefix) || lineEnd < 0) return result;
  const QByteArray count = answer.mid(prefix.size(), lineEnd - prefix.size());
  if (count.isEmpty() || count.size() > 9 ||
      std::any_of(count.begin(), count.end(), [](char c) { return c < '0' || c > '9'; }))
    return result;
  const QByteArray text = answer.mid(lineEnd + 1);
  if (text.size() != count.toLongLong() || (!text.isEmpty() && !text.endsWith('\n')))
    return result;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString decoded = decoder.decode(text);
  if (decoder.hasError()) return result;
  result.errorMessage.clear();
  result.text = decoded.split(u'\n', Qt::SkipEmptyParts).join(u' ');
  return result;
}

QMutex& recognitionMutex() {
  static QMutex mutex;
  return mutex;
}

// The recognition process while pictures come. Guarded by recognitionMutex().
struct Recognizer {
  pid_t pid = -1;
  Descriptor connection;
  QString program;
};
Recognizer& running() {
  static Recognizer process;
  return process;
}

// Ends the process: at once (`kill`), or once it saw the connection close (killed if it does not
// end within a second).
void stop(Recognizer& process, bool kill) {
  if (process.pid < 0) return;
  process.connection.reset();
  if (kill) ::kill(process.pid, SIGKILL);
  int status = 0;
  pid_t ended = 0;
  const QDeadlineTimer patience(1000);
  while (!kill && !patience.hasExpired()) {
    ended = ::waitpid(process.pid, &status, WNOHANG);
    if (ended != 0 && !(ended < 0 && errno == EINTR)) break;
    QThread::msleep(1);
  }
  if (ended != process.pid) {
    if (!kill) ::kill(process.pid, SIGKILL);
    while (::waitpid(process.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (WIFSIGNALED(status) && !kill)
    qWarning("text recognition: the recognizer ended on signal %d", WTERMSIG(status));
  process.pid = -1;
  process.program.clear();
}

// Whether the process can take a request: running, and with nothing left unread on its
// connection (an answer to no request, or the connection closed). One that ended is forgotten
// (its id may be another process's soon).
bool usable(Recognizer& process) {
  if (process.pid < 0) return false;
  int status = 0;
  if (::waitpid(process.pid, &status, WNOHANG) != 0) {
    process.connection.reset();
    process.pid = -1;
    process.program.clear();
    return false;
  }
  pollfd pending{process.connection.fd, POLLIN, 0};
  return ::poll(&pending, 1, 0) == 0;
}

// Starts `program` on a new connection; false when it cannot be started.
bool start(Recognizer& process, const QString& program) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return false;
  Descriptor mine(ends[0]);
  Descriptor theirs(ends[1]);
  if (!mine.liftAboveStandardStreams() || !theirs.liftAboveStandardStreams()) return false;

  int error = 0;
  const pid_t child = HelperProcess::start(program, theirs.fd, &error);
  if (child < 0) {
    qWarning("text recognition: the recognizer cannot be started: %s", strerror(error));
    return false;
  }
  process.pid = child;
  process.connection.reset(mine.fd);
  mine.fd = -1;
  process.program = program;
  return true;
}

bool sendRequest(int connection, int request) {
  char byte = Exchange::kRequest;
  iovec data{&byte, 1};
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  cmsghdr* header = CMSG_FIRSTHDR(&message);
  header->cmsg_level = SOL_SOCKET;
  header->cmsg_type = SCM_RIGHTS;
  header->cmsg_len = CMSG_LEN(sizeof(int));
  std::memcpy(CMSG_DATA(header), &request, sizeof request);
  ssize_t sent;
  do {
    sent = ::sendmsg(connection, &message, MSG_NOSIGNAL);
  } while (sent < 0 && errno == EINTR);
  return sent == 1;
}

// The whole answer to one request, read until it is complete; empty when the connection closed,
// the deadline passed, or more came than the answer holds.
QByteArray readAnswer(int connection, const QDeadlineTimer& deadline, const char** problem) {
  QByteArray answer;
  qsizetype expected = -1;  // known once the first line is in
  while (expected < 0 || answer.size() < expected) {
    if (deadline.hasExpired()) {
      *problem = "the recognizer took too long, stopped";
      return {};
    }
    pollfd ready{connection, POLLIN, 0};
    const int polled = ::poll(&ready, 1, int(std::min<qint64>(deadline.remainingTime(), 1000)));
    if (polled < 0 && errno != EINTR) return {};
    if (polled <= 0) continue;
    char chunk[65536];
    const ssize_t got = ::recv(connection, chunk, sizeof chunk, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      *problem = "the recognizer ended without an answer";
      return {};
    }
    answer.append(chunk, got);
    if (expected < 0) {
      const qsizetype lineEnd = answer.indexOf('\n');
      if (lineEnd < 0 && answer.size() <= qsizetype(Exchange::kMaxFirstLine)) continue;
      if (lineEnd < 0 || lineEnd >= qsizetype(Exchange::kMaxFirstLine)) {
        *problem = "the recognizer's answer is not one";
        return {};
      }
      expected = lineEnd + 1;
      const QByteArray prefix(Exchange::kTextPrefix);
      const QByteArray count = answer.mid(prefix.size(), lineEnd - prefix.size());
      if (answer.startsWith(prefix) && !count.isEmpty() && count.size() <= 9 &&
          std::all_of(count.begin(), count.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
          count.toLongLong() <= qint64(Exchange::kMaxTextBytes))
        expected += count.toLongLong();
    }
    if (expected >= 0 && answer.size() > expected) {
      *problem = "the recognizer answered more than it counted";
      return {};
    }
  }
  return answer;
}

// Hands the request to the process (started if none runs) and reads its answer; a process that
// fails in any way is killed, to be started anew for the next picture.
TextRecognizer::Result exchange(const QString& program, int request, int timeLimitMs) {
  Recognizer& process = running();
  if (process.pid >= 0 && process.program != program) stop(process, true);
  if (process.pid >= 0 && !usable(process)) stop(process, true);
  if (process.pid < 0 && !start(process, program)) return {{}, startFailed()};
  const QDeadlineTimer deadline(timeLimitMs);
  const char* problem = "the recognizer's answer is not one";
  if (!sendRequest(process.connection.fd, request)) {
    stop(process, true);
    qWarning("text recognition: the recognizer took no request");
    return {{}, recognitionFailed()};
  }
  const QByteArray answer = readAnswer(process.connection.fd, deadline, &problem);
  const TextRecognizer::Result result =
      answer.isEmpty() ? TextRecognizer::Result{{}, recognitionFailed()} : parseAnswer(answer);
  const bool understood = !result.failed() || answer == Exchange::kStartFailed ||
                          answer == Exchange::kRecognitionFailed;
  if (!understood) {
    stop(process, true);
    qWarning("text recognition: %s", problem);
  }
  return result;
}

std::atomic<quint64> lastRecognition{0};

// Lets the process go, and gives back what the pictures' requests and answers left freed here.
void stopOnceIdle() {
  if (!recognitionMutex().tryLock()) return;  // that recognition asks for a later stop
  const bool wasRunning = running().pid >= 0;
  stop(running(), false);
  recognitionMutex().unlock();
  if (wasRunning) FreedMemory::release();
}

// The process stays while pictures come one after another and is let go once none came for
// TesseractTextRecognizer::kStopAfterIdleMs: most sessions recognise text now and then.
void stopRecognizerOnceIdle() {
  const quint64 mine = ++lastRecognition;
  Dispatch::mainAsync([mine] {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) return;
    Clock::shared().callAfter(TesseractTextRecognizer::kStopAfterIdleMs, application, [mine] {
      if (mine == lastRecognition.load()) QThreadPool::globalInstance()->start(stopOnceIdle);
    });
  });
}

}  // namespace

TesseractTextRecognizer::TesseractTextRecognizer(const QString& language, const QString& program,
                                                 int timeLimitMs)
    : m_language(language), m_program(program), m_timeLimitMs(timeLimitMs) {}

TesseractTextRecognizer::~TesseractTextRecognizer() = default;

void TesseractTextRecognizer::recognize(const QImage& image, Completion completion) {
  Result result;
  if (image.isNull()) {
    result.errorMessage = QCoreApplication::translate("TesseractTextRecognizer",
                                                      "Invalid image provided for text extraction");
    if (completion) completion(result);
    return;
  }
#if !ZELKORA_WITH_TESSERACT
  // A build without Tesseract has no recognition process of its own.
  if (m_program.isEmpty()) {
    result.errorMessage = QCoreApplication::translate(
        "TesseractTextRecognizer",
        "This build of Zelkora was made without Tesseract: a build with the packages "
        "libtesseract-dev and libleptonica-dev installed recognizes text");
    if (completion) completion(result);
    return;
  }
#endif
  const QByteArray language = m_language.toUtf8();
  const QString program = m_program.isEmpty() ? HelperProcess::find(Exchange::kExecutable) : m_program;
  if (program.isEmpty() ||
      !Exchange::isLanguageName(language.constData(), size_t(language.size()))) {
    if (program.isEmpty()) qWarning("text recognition: %s is missing", Exchange::kExecutable);
    result.errorMessage = startFailed();
  } else if (uint(image.width()) > Exchange::kMaxEdge || uint(image.height()) > Exchange::kMaxEdge) {
    result.errorMessage = recognitionFailed();
  } else {
    QMutexLocker locker(&recognitionMutex());
    Descriptor request(requestFile(image, language));
    if (!request.liftAboveStandardStreams())
      result.errorMessage = startFailed();
    else
      result = exchange(program, request.fd, m_timeLimitMs);
  }
  stopRecognizerOnceIdle();
  if (completion) completion(result);
}
