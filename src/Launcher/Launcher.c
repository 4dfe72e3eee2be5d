// SPDX-License-Identifier: GPL-3.0-or-later
/* The zelkora executable. `zelkora --action NAME` asks the running instance straight over the
 * session bus and ends: it needs none of the program's libraries, whose loading alone took
 * ~20 ms. Everything else (the program itself, and an action the bus could not be asked for
 * here) is the program's library, opened and run with the same arguments. The help, the
 * version and a mistake in the arguments are answered here, at once and without a display. */

#include <ctype.h>
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Launcher/ActionCall.h"
#include "Launcher/ActionNames.h"

/* As long as the program waits for the instance's answer; once the instance says the action
 * waits for the user (the desktop asks whether it may type the paste), as long as the instance
 * gives the user to answer (two minutes) and a little more, so that no paste follows a failure
 * reported here. */
enum { kCallTimeoutMs = 5000, kWaitingTimeoutMs = 125000 };

static void sayWaiting(void) {
  fprintf(stderr,
          "zelkora: waiting for your answer to the desktop's question whether Zelkora may type "
          "the paste\n");
  fflush(stderr);
}

/* The options, for --help and for a mistake. */
static void printUsage(FILE* out) {
  fprintf(out,
          "Usage: zelkora [--action NAME]\n"
          "A clipboard manager: keeps everything you copy and pastes it again. Without options it\n"
          "runs in the system tray, or shows the history window of the Zelkora already running.\n"
          "\n"
          "Options:\n"
          "  --action NAME  run NAME in the running Zelkora and exit (open starts Zelkora when\n"
          "                 none runs); NAME is one of:\n"
          "                ");
  for (int n = 0; n < kZelkoraActionCount; ++n) fprintf(out, " %s", kZelkoraActionNames[n]);
  fprintf(out, " %sID", kZelkoraTransformationActionPrefix);
  fprintf(out,
          "\n"
          "  -h, --help     show this help and exit\n"
          "  --version      show the version and exit\n");
}

/* Whether `id` is a transformation hotkey's identifier as the program writes and reads them: a
 * UUID (8-4-4-4-12 hexadecimal digits, in braces or not), never the nil one. */
static int isTransformationId(const char* id) {
  size_t length = strlen(id);
  if (length == 38 && id[0] == '{' && id[37] == '}') {
    ++id;
    length = 36;
  }
  if (length != 36) return 0;
  int nonZero = 0;
  for (size_t n = 0; n < length; ++n) {
    if (n == 8 || n == 13 || n == 18 || n == 23) {
      if (id[n] != '-') return 0;
    } else if (!isxdigit((unsigned char)id[n])) {
      return 0;
    } else if (id[n] != '0') {
      nonZero = 1;
    }
  }
  return nonZero;
}

/* Looks the arguments over before anything loads. Returns the exit status when this start ends
 * here (help, version, a mistake), or -1; `action` gets the name after --action, if any. */
static int readArguments(int argc, char** argv, const char** action) {
  *action = NULL;
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (strcmp(argument, "--help") == 0 || strcmp(argument, "-h") == 0) {
      printUsage(stdout);
      return 0;
    }
    if (strcmp(argument, "--version") == 0) {
      printf("zelkora %s\n", ZELKORA_VERSION);
      return 0;
    }
    /* The test probe's switch, which the program reads itself. */
    if (strcmp(argument, "-UITestMode") == 0) continue;
    if (strcmp(argument, "--action") == 0) {
      const char* name = i + 1 < argc ? argv[++i] : NULL;
      int known = 0;
      for (int n = 0; name && n < kZelkoraActionCount; ++n)
        if (strcmp(name, kZelkoraActionNames[n]) == 0) known = 1;
      /* A transformation paste: the prefix and an identifier (which transformation hotkey has
       * it, the running program knows). */
      const size_t prefix = strlen(kZelkoraTransformationActionPrefix);
      if (name && strncmp(name, kZelkoraTransformationActionPrefix, prefix) == 0 &&
          isTransformationId(name + prefix))
        known = 1;
      if (!known || *action) {
        if (!name)
          fprintf(stderr, "zelkora: --action needs a name\n");
        else if (!known)
          fprintf(stderr, "zelkora: unknown action \"%s\"\n", name);
        else
          fprintf(stderr, "zelkora: one action at a time\n");
        printUsage(stderr);
        return 2;
      }
      *action = name;
      continue;
    }
    fprintf(stderr, "zelkora: unknown option \"%s\"\n", argument);
    printUsage(stderr);
    return 2;
  }
  return -1;
}

/* The exit status of an action answered here; -1 when the program has to run. */
static int runActionHere(const char* action) {
  static char answer[4096];
  switch (zelkoraCallAction(getenv("DBUS_SESSION_BUS_ADDRESS"), action, kCallTimeoutMs,
                            kWaitingTimeoutMs, sayWaiting, answer, sizeof answer)) {
    case kZelkoraActionAnswered:
      printf("%s\n", answer);
      return 0;
    case kZelkoraActionFailed:
      fprintf(stderr, "%s\n", answer);
      return 1;
    case kZelkoraActionNoInstance:
      /* With nobody running, open starts the program. */
      if (strcmp(action, "open") == 0) return -1;
      fprintf(stderr, "zelkora: Zelkora is not running\n");
      return 1;
    case kZelkoraActionUnreachable:
      return -1;
  }
  return -1;
}

int main(int argc, char** argv) {
  const char* action = NULL;
  int status = readArguments(argc, argv, &action);
  if (status >= 0) return status;
  if (action && (status = runActionHere(action)) >= 0) return status;
  /* Found beside this executable (its run path). */
  void* program = dlopen("libzelkora_program.so", RTLD_LAZY | RTLD_LOCAL);
  if (!program) {
    fprintf(stderr, "zelkora: %s\n", dlerror());
    return 1;
  }
  int (*programMain)(int, char**) = (int (*)(int, char**))dlsym(program, "main");
  if (!programMain) {
    fprintf(stderr, "zelkora: %s\n", dlerror());
    return 1;
  }
  return programMain(argc, argv);
}
