// SPDX-License-Identifier: GPL-3.0-or-later
#include "Launcher/ActionCall.h"

#include <errno.h>
#include <stdint.h>
#include <string.h>
#include <systemd/sd-bus.h>
#include <time.h>

/* The instance's name, object and interface (as InstanceBus serves them). */
#define SERVICE "com.brellow.Zelkora"
#define OBJECT "/com/brellow/Zelkora"
#define INTERFACE "com.brellow.Zelkora.Application"

static uint64_t nowUsec(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (uint64_t)ts.tv_sec * 1000000u + (uint64_t)ts.tv_nsec / 1000u;
}

static void copyText(char* target, unsigned size, const char* text) {
  if (size == 0) return;
  size_t length = text ? strlen(text) : 0;
  if (length >= size) length = size - 1;
  if (length > 0) memcpy(target, text, length);
  target[length] = 0;
}

/* A connection to the bus at `address`, opening: the authentication goes out now, the bus's Hello
 * as soon as the bus accepts it. 0, or a negative error number (no such socket, a bad
 * address). */
static int connectTo(const char* address, sd_bus** out) {
  sd_bus* bus = NULL;
  int r = sd_bus_new(&bus);
  if (r < 0) return r;
  if ((r = sd_bus_set_address(bus, address)) < 0 || (r = sd_bus_set_bus_client(bus, 1)) < 0 ||
      (r = sd_bus_start(bus)) < 0) {
    sd_bus_flush_close_unref(bus);
    return r;
  }
  *out = bus;
  return 0;
}

static int keepReply(sd_bus_message* message, void* userdata, sd_bus_error* error) {
  (void)error;
  *(sd_bus_message**)userdata = sd_bus_message_ref(message);
  return 0;
}

/* The call's wait: its deadline, moved on when the instance says it waits for the user. */
struct Wait {
  uint64_t deadline;
  uint64_t waitingUsec;
  ZelkoraActionWaiting waiting;
  int told;
};

/* Whether `message` comes from the instance that holds our name: another program on the bus may
 * send a signal of the same name, and it is not the instance's word. */
static int isFromInstance(sd_bus_message* message) {
  const char* sender = sd_bus_message_get_sender(message);
  sd_bus_creds* creds = NULL;
  const char* owner = NULL;
  int same = 0;
  if (sender &&
      sd_bus_get_name_creds(sd_bus_message_get_bus(message), SERVICE, SD_BUS_CREDS_UNIQUE_NAME,
                            &creds) >= 0 &&
      sd_bus_creds_get_unique_name(creds, &owner) >= 0 && owner)
    same = strcmp(sender, owner) == 0;
  sd_bus_creds_unref(creds);
  return same;
}

static int noteWaiting(sd_bus_message* message, void* userdata, sd_bus_error* error) {
  (void)error;
  struct Wait* wait = userdata;
  if (!isFromInstance(message)) return 0;
  wait->deadline = nowUsec() + wait->waitingUsec;
  if (!wait->told && wait->waiting) wait->waiting();
  wait->told = 1;
  return 0;
}

/* How long a quitting instance may keep the name after its object is gone (its store's close
 * and the quit's last writes come in between). */
#define QUITTING_INSTANCE_GRACE_MS 10000

/* Whether nobody holds the program's name any more, asked every 50 ms for up to `timeoutMs`. */
static int nameGoes(sd_bus* bus, int timeoutMs) {
  const uint64_t until = nowUsec() + (uint64_t)timeoutMs * 1000u;
  for (;;) {
    sd_bus_message* reply = NULL;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    int owned = -1;
    if (sd_bus_call_method(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                           "org.freedesktop.DBus", "NameHasOwner", &error, &reply, "s",
                           SERVICE) >= 0 &&
        sd_bus_message_read(reply, "b", &owned) < 0)
      owned = -1;
    sd_bus_message_unref(reply);
    sd_bus_error_free(&error);
    if (owned == 0) return 1;
    if (owned < 0 || nowUsec() >= until) return 0;
    const struct timespec pause = {0, 50 * 1000 * 1000};
    nanosleep(&pause, NULL);
  }
}

enum ZelkoraActionResult zelkoraCallAction(const char* address, const char* action, int timeoutMs,
                                           int waitingTimeoutMs, ZelkoraActionWaiting waiting,
                                           char* answer, unsigned answerSize) {
  copyText(answer, answerSize, "");
  if (!address || !*address) return kZelkoraActionUnreachable;
  struct Wait wait;
  wait.deadline = nowUsec() + (uint64_t)(timeoutMs > 0 ? timeoutMs : 0) * 1000u;
  wait.waitingUsec = (uint64_t)(waitingTimeoutMs > 0 ? waitingTimeoutMs : 0) * 1000u;
  wait.waiting = waiting;
  wait.told = 0;
  sd_bus* bus = NULL;
  if (connectTo(address, &bus) < 0) return kZelkoraActionUnreachable;

  enum ZelkoraActionResult result = kZelkoraActionUnreachable;
  sd_bus_message* call = NULL;
  sd_bus_message* reply = NULL;
  sd_bus_slot* slot = NULL;
  sd_bus_slot* waitingSlot = NULL;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  /* Straight to the name, without starting a service for it: the bus answers at once when
   * nobody holds it. */
  if (sd_bus_message_new_method_call(bus, &call, SERVICE, OBJECT, INTERFACE, "RunAction") < 0 ||
      sd_bus_message_set_auto_start(call, 0) < 0 || sd_bus_message_append(call, "s", action) < 0)
    goto done;

  /* Listened for before the call goes out, so that no word of the instance's is missed. */
  if (sd_bus_match_signal_async(bus, &waitingSlot, NULL, OBJECT, INTERFACE, "ActionWaiting",
                                noteWaiting, NULL, &wait) < 0)
    goto done;

  /* Sent from here on: a failure is the call's. */
  result = kZelkoraActionFailed;
  const uint64_t now = nowUsec();
  /* sd-bus's own timeout lies beyond any deadline of ours: the loop keeps the deadline. */
  const uint64_t left =
      (wait.deadline > now ? wait.deadline - now : 1) + wait.waitingUsec + 1000000u;
  /* Sent right behind the Hello, without waiting for its answer (sd_bus_call would): one
   * exchange with the bus fewer. The reply (or the error sd-bus makes up on a lost connection)
   * comes to keepReply. */
  int r = sd_bus_call_async(bus, &slot, call, keepReply, &reply, left);
  while (r >= 0 && !reply) {
    r = sd_bus_process(bus, NULL);
    if (r != 0) continue;
    const uint64_t at = nowUsec();
    if (at >= wait.deadline) {
      r = -ETIMEDOUT;
      break;
    }
    r = sd_bus_wait(bus, wait.deadline - at);
  }
  if (r >= 0 && sd_bus_message_is_method_error(reply, NULL)) {
    sd_bus_error_copy(&error, sd_bus_message_get_error(reply));
    r = -EIO;
  }
  /* The bus never answered its Hello (refused, not a bus, silent): nothing reached the
   * instance. */
  if (r < 0 && sd_bus_is_ready(bus) <= 0) {
    result = kZelkoraActionUnreachable;
    goto done;
  }
  if (r < 0) {
    if (sd_bus_error_has_names(&error, SD_BUS_ERROR_SERVICE_UNKNOWN, SD_BUS_ERROR_NAME_HAS_NO_OWNER))
      result = kZelkoraActionNoInstance;
    /* An instance that is quitting has taken its object off the bus but holds the name for a
     * moment yet: the action did not run there. Once the name is free it is as if none ran (an
     * open then starts a new one); an instance that keeps the name gets the error told. */
    else if (sd_bus_error_has_name(&error, SD_BUS_ERROR_UNKNOWN_OBJECT) &&
             nameGoes(bus, QUITTING_INSTANCE_GRACE_MS))
      result = kZelkoraActionNoInstance;
    else if (sd_bus_error_is_set(&error))
      copyText(answer, answerSize, error.message ? error.message : error.name);
    else
      copyText(answer, answerSize, "Did not receive a reply from Zelkora");
    goto done;
  }
  result = kZelkoraActionAnswered;
  const char* text = NULL;
  if (sd_bus_message_read(reply, "s", &text) > 0) copyText(answer, answerSize, text);

done:
  sd_bus_slot_unref(waitingSlot);
  sd_bus_slot_unref(slot);
  sd_bus_error_free(&error);
  sd_bus_message_unref(reply);
  sd_bus_message_unref(call);
  sd_bus_flush_close_unref(bus);
  return result;
}
