// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/Processes/HelperProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "Base/LoadableModule.h"
#include "Base/ProgramInstallation.h"

extern char** environ;

namespace HelperProcess {

// Takes ownership of `value`, which must not be the descriptor already held: that one is closed
// first.
void Descriptor::reset(int value) {
  if (fd >= 0) ::close(fd);
  fd = value;
}

bool Descriptor::liftAboveStandardStreams() {
  if (fd > STDERR_FILENO) return true;
  if (fd < 0) return false;
  // The duplicate is made before reset() closes the old number. If fcntl fails, the old one is
  // still closed and fd becomes -1.
  reset(::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1));
  return fd >= 0;
}

// The first match in folder order wins.
QString find(const char* executable) {
  // Installed, in the installation's folder of helpers; from a build folder, beside the modules.
  const auto& installation = ProgramInstallation::installed();
  const QStringList folders =
      installation ? QStringList{installation->helperFolder} : LoadableModule::searchFolders();
  for (const QString& folder : folders) {
    const QFileInfo program(QDir(folder).filePath(QLatin1String(executable)));
    if (program.isFile() && program.isExecutable()) return program.absoluteFilePath();
  }
  return {};
}

// The file actions run in the child in the order they are added. The caller keeps its own
// `connection` open and has to reap the child.
pid_t start(const QString& program, int connection, int* error) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Has to precede the closing of descriptors from 3 up, which takes `connection` with it.
  posix_spawn_file_actions_adddup2(&actions, connection, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t mask;
  sigemptyset(&mask);
  posix_spawnattr_setsigmask(&attributes, &mask);
  // The attributes hold a copy of the empty mask, so the variable can be reused. Ignored signals
  // would otherwise stay ignored across exec.
  sigfillset(&mask);
  posix_spawnattr_setsigdefault(&attributes, &mask);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const QByteArray path = QFile::encodeName(program);
  char* const arguments[] = {const_cast<char*>(path.constData()), nullptr};
  pid_t child = -1;
  const int spawned =
      ::posix_spawn(&child, path.constData(), &actions, &attributes, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // posix_spawn returns the error number itself instead of setting errno.
  if (spawned != 0) {
    *error = spawned;
    return -1;
  }
  return child;
}

}  // namespace HelperProcess
