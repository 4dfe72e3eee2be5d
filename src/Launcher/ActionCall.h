// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

/* One call of RunAction on the running instance over the session bus, on sd-bus (libsystemd)
 * without the program's libraries: `zelkora --action NAME` answers in a few milliseconds, before
 * those would even have loaded. */

#ifdef __cplusplus
extern "C" {
#endif

enum ZelkoraActionResult {
  /* The instance answered; `answer` holds its text. */
  kZelkoraActionAnswered,
  /* The call failed after it was sent (an error reply, no reply in time, a broken connection);
   * `answer` holds the error text. */
  kZelkoraActionFailed,
  /* Nobody holds the program's bus name. */
  kZelkoraActionNoInstance,
  /* The bus could not be reached or spoken to before anything was sent: the caller may try
   * another way. */
  kZelkoraActionUnreachable,
};

/* Told that the action waits for the user. */
typedef void (*ZelkoraActionWaiting)(void);

/* Calls com.brellow.Zelkora.Application.RunAction(action) on the bus at `address` (a D-Bus
 * address such as "unix:path=/run/user/1000/bus", or a list of them). The answer or error
 * text goes to `answer` (at most `answerSize` bytes with the closing zero). The answer is waited
 * for `timeoutMs`; once the instance says the action waits for the user (its ActionWaiting
 * signal, which is listened for from any sender: it can only make the call wait longer), `waiting`
 * (may be NULL) is called once and the answer is waited for `waitingTimeoutMs` from then on. */
enum ZelkoraActionResult zelkoraCallAction(const char* address, const char* action, int timeoutMs,
                                           int waitingTimeoutMs, ZelkoraActionWaiting waiting,
                                           char* answer, unsigned answerSize);

#ifdef __cplusplus
}
#endif
