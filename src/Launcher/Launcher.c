// SPDX-License-Identifier: GPL-3.0-or-later
/* The zelkora executable. `zelkora --action NAME` asks the running instance straight over the
 * session bus and ends: it needs none of the program's libraries, whose loading alone took
 * ~20 ms. Everything else (the program itself, and an action the bus could not be asked for
 * here) is the program's library, opened and run with the same arguments. */

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Launcher/ActionCall.h"
#include "Launcher/ActionNames.h"

/* As long as the program waits for the instance's answer. */
enum { kCallTimeoutMs = 5000 };

/* The exit status of an action answered here; -1 when the program has to run. */
static int runActionHere(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (strcmp(argv[i], "--action") != 0) continue;
    /* A missing or unknown name: the program prints its usage. */
    if (i + 1 >= argc) return -1;
    const char* action = argv[i + 1];
    int known = 0;
    for (int n = 0; n < kZelkoraActionCount; ++n)
      if (strcmp(action, kZelkoraActionNames[n]) == 0) known = 1;
    if (!known) return -1;
    static char answer[4096];
    switch (zelkoraCallAction(getenv("DBUS_SESSION_BUS_ADDRESS"), action, kCallTimeoutMs, answer,
                              sizeof answer)) {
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
  return -1;
}

int main(int argc, char** argv) {
  const int status = runActionHere(argc, argv);
  if (status >= 0) return status;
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
