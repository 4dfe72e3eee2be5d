// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/TesseractTextRecognizer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QStringDecoder>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "Base/LoadableModule.h"
#include "Platform/Linux/TextRecognitionExchange.h"

extern char** environ;

namespace {

namespace Exchange = TextRecognitionExchange;

QString startFailed() { return QStringLiteral("The text recognizer could not be started"); }
QString recognitionFailed() { return QStringLiteral("Failed to extract text from image"); }

// The program's own recognition process, in the folders its modules are found in.
QString ownProgram() {
  for (const QString& folder : LoadableModule::searchFolders()) {
    const QFileInfo program(QDir(folder).filePath(QLatin1String(Exchange::kExecutable)));
    if (program.isFile() && program.isExecutable()) return program.absoluteFilePath();
  }
  return {};
}

// Closes its descriptor when it goes.
struct Descriptor {
  int fd = -1;
  explicit Descriptor(int value = -1) : fd(value) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() { reset(); }
  void reset(int value = -1) {
    if (fd >= 0) ::close(fd);
    fd = value;
  }
  // Moved above the standard streams, where the process's own would be closed ones.
  bool liftAboveStandardStreams() {
    if (fd > STDERR_FILENO) return true;
    if (fd < 0) return false;
    reset(::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
    return fd >= 0;
  }
};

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
TextRecognizer::Result readAnswer(const QByteArray& answer) {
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

// Starts `program` on the request and reads its answer, killing it past the deadline.
TextRecognizer::Result run(const QString& program, int request, int timeLimitMs) {
  TextRecognizer::Result failed{{}, recognitionFailed()};
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return {{}, startFailed()};
  Descriptor reading(ends[0]);
  Descriptor writing(ends[1]);
  if (!reading.liftAboveStandardStreams() || !writing.liftAboveStandardStreams())
    return {{}, startFailed()};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, request, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, writing.fd, STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t mask;
  sigemptyset(&mask);
  posix_spawnattr_setsigmask(&attributes, &mask);
  sigfillset(&mask);
  posix_spawnattr_setsigdefault(&attributes, &mask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const QByteArray path = QFile::encodeName(program);
  char* const arguments[] = {const_cast<char*>(path.constData()), nullptr};
  pid_t child = -1;
  const int spawned = ::posix_spawn(&child, path.constData(), &actions, &attributes, arguments,
                                    environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawned != 0) {
    qWarning("text recognition: %s cannot be started: %s", path.constData(), strerror(spawned));
    return {{}, startFailed()};
  }
  writing.reset();

  // The answer, read until the process closes its output; more than an answer holds, or the
  // deadline, ends it.
  const QDeadlineTimer deadline(timeLimitMs);
  constexpr qsizetype kMaxAnswer = qsizetype(Exchange::kMaxTextBytes) + 64;
  QByteArray answer;
  bool complete = false;
  bool overflow = false;
  while (!deadline.hasExpired()) {
    pollfd ready{reading.fd, POLLIN, 0};
    const int polled = ::poll(&ready, 1, int(std::min<qint64>(deadline.remainingTime(), 1000)));
    if (polled < 0 && errno != EINTR) break;
    if (polled <= 0) continue;
    char chunk[65536];
    const ssize_t got = ::read(reading.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      complete = got == 0;
      break;
    }
    if (answer.size() + got > kMaxAnswer) {
      overflow = true;
      break;
    }
    answer.append(chunk, got);
  }
  int status = 0;
  pid_t ended = 0;
  while (complete && !deadline.hasExpired()) {
    ended = ::waitpid(child, &status, WNOHANG);
    if (ended != 0 && !(ended < 0 && errno == EINTR)) break;
    QThread::msleep(1);
  }
  if (ended != child) {
    ::kill(child, SIGKILL);
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    qWarning("text recognition: %s", overflow ? "the recognizer answered too much, stopped"
                                              : "the recognizer took too long, stopped");
    return failed;
  }
  if (WIFSIGNALED(status)) {
    qWarning("text recognition: the recognizer ended on signal %d", WTERMSIG(status));
    return failed;
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    qWarning("text recognition: the recognizer ended with status %d", WEXITSTATUS(status));
    return failed;
  }
  const TextRecognizer::Result result = readAnswer(answer);
  if (result.failed() && result.errorMessage == recognitionFailed() &&
      answer != Exchange::kRecognitionFailed)
    qWarning("text recognition: the recognizer's answer is not one");
  return result;
}

QMutex& recognitionMutex() {
  static QMutex mutex;
  return mutex;
}

}  // namespace

TesseractTextRecognizer::TesseractTextRecognizer(const QString& language, const QString& program,
                                                 int timeLimitMs)
    : m_language(language), m_program(program), m_timeLimitMs(timeLimitMs) {}

TesseractTextRecognizer::~TesseractTextRecognizer() = default;

void TesseractTextRecognizer::recognize(const QImage& image, Completion completion) {
  Result result;
  if (image.isNull()) {
    result.errorMessage = QStringLiteral("Invalid image provided for text extraction");
    if (completion) completion(result);
    return;
  }
  const QByteArray language = m_language.toUtf8();
  const QString program = m_program.isEmpty() ? ownProgram() : m_program;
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
      result = run(program, request.fd, m_timeLimitMs);
  }
  if (completion) completion(result);
}
