#include "Launcher/ActionCall.h"

#include <errno.h>
#include <poll.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

/* The instance's name, object and interface (as InstanceBus serves them). */
#define SERVICE "com.brellow.Zelkora"
#define OBJECT "/com/brellow/Zelkora"
#define INTERFACE "com.brellow.Zelkora.Application"
#define BUS "org.freedesktop.DBus"
#define BUS_OBJECT "/org/freedesktop/DBus"

enum { kMethodCall = 1, kMethodReturn = 2, kError = 3 };
enum { kNoAutoStart = 0x2 };
enum { kFieldPath = 1, kFieldInterface = 2, kFieldMember = 3, kFieldErrorName = 4,
       kFieldReplySerial = 5, kFieldDestination = 6, kFieldSignature = 8 };
enum { kHelloSerial = 1, kCallSerial = 2 };

/* ---- the deadline --------------------------------------------------------------------------- */

static long long nowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (long long)ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

/* Waits for `events` on `fd` until `deadline`; 0 once ready, -1 on timeout or error. */
static int waitFor(int fd, short events, long long deadline) {
  for (;;) {
    const long long left = deadline - nowMs();
    if (left <= 0) return -1;
    struct pollfd entry = {fd, events, 0};
    const int ready = poll(&entry, 1, (int)left);
    if (ready > 0) return 0;
    if (ready < 0 && errno != EINTR) return -1;
  }
}

static int sendAll(int fd, const void* data, size_t size, long long deadline) {
  const char* at = (const char*)data;
  while (size > 0) {
    const ssize_t sent = send(fd, at, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0) {
      at += sent;
      size -= (size_t)sent;
    } else if (sent < 0 && (errno == EAGAIN || errno == EINTR)) {
      if (waitFor(fd, POLLOUT, deadline) != 0) return -1;
    } else {
      return -1;
    }
  }
  return 0;
}

/* Reads what is there (at least one byte) into `buffer` after `*filled`; -1 on end, error or
 * timeout. */
static int receiveSome(int fd, char* buffer, size_t capacity, size_t* filled, long long deadline) {
  for (;;) {
    if (*filled >= capacity) return -1;
    const ssize_t got = recv(fd, buffer + *filled, capacity - *filled, MSG_DONTWAIT);
    if (got > 0) {
      *filled += (size_t)got;
      return 0;
    }
    if (got == 0) return -1;
    if (errno != EAGAIN && errno != EINTR) return -1;
    if (waitFor(fd, POLLIN, deadline) != 0) return -1;
  }
}

/* ---- the address ------------------------------------------------------------------------------ */

static int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

/* The unix socket of the first "unix:path=" or "unix:abstract=" entry of `address`; its length
 * for connect(), 0 when there is none. */
static socklen_t socketAddress(const char* address, struct sockaddr_un* target) {
  for (const char* entry = address; entry && *entry;) {
    const char* end = strchr(entry, ';');
    if (!end) end = entry + strlen(entry);
    if ((size_t)(end - entry) > 5 && strncmp(entry, "unix:", 5) == 0) {
      for (const char* key = entry + 5; key < end;) {
        const char* keyEnd = key;
        while (keyEnd < end && *keyEnd != ',') ++keyEnd;
        int abstract = 0;
        const char* value = NULL;
        if ((size_t)(keyEnd - key) > 5 && strncmp(key, "path=", 5) == 0) value = key + 5;
        if ((size_t)(keyEnd - key) > 9 && strncmp(key, "abstract=", 9) == 0) {
          value = key + 9;
          abstract = 1;
        }
        if (value) {
          memset(target, 0, sizeof(*target));
          target->sun_family = AF_UNIX;
          size_t length = abstract ? 1 : 0;
          for (const char* c = value; c < keyEnd; ++c) {
            if (length + 1 >= sizeof(target->sun_path)) return 0;
            char byte = *c;
            if (byte == '%') {
              if (keyEnd - c < 3 || hexValue(c[1]) < 0 || hexValue(c[2]) < 0) return 0;
              byte = (char)(hexValue(c[1]) * 16 + hexValue(c[2]));
              c += 2;
            }
            target->sun_path[length++] = byte;
          }
          return (socklen_t)(offsetof(struct sockaddr_un, sun_path) + length + (abstract ? 0 : 1));
        }
        key = keyEnd < end ? keyEnd + 1 : end;
      }
    }
    entry = *end ? end + 1 : end;
  }
  return 0;
}

/* ---- messages ------------------------------------------------------------------------------- */

typedef struct {
  unsigned char* data;
  size_t size;
  size_t capacity;
  int overflow;
} Writer;

static void put(Writer* w, const void* bytes, size_t count) {
  if (w->size + count > w->capacity) {
    w->overflow = 1;
    return;
  }
  memcpy(w->data + w->size, bytes, count);
  w->size += count;
}

static void align(Writer* w, size_t to) {
  static const unsigned char zeros[8] = {0};
  put(w, zeros, (to - w->size % to) % to);
}

static void putByte(Writer* w, unsigned char byte) { put(w, &byte, 1); }

static void putUint32(Writer* w, uint32_t value) {
  align(w, 4);
  const unsigned char bytes[4] = {(unsigned char)value, (unsigned char)(value >> 8),
                                  (unsigned char)(value >> 16), (unsigned char)(value >> 24)};
  put(w, bytes, 4);
}

static void putString(Writer* w, const char* text) {
  const size_t length = strlen(text);
  putUint32(w, (uint32_t)length);
  put(w, text, length + 1);
}

static void putSignature(Writer* w, const char* text) {
  const size_t length = strlen(text);
  putByte(w, (unsigned char)length);
  put(w, text, length + 1);
}

/* A header field: its code and a variant of type `type` ('s', 'o' or 'g'). */
static void putField(Writer* w, unsigned char code, char type, const char* value) {
  align(w, 8);
  putByte(w, code);
  const char signature[2] = {type, 0};
  putSignature(w, signature);
  if (type == 'g')
    putSignature(w, value);
  else
    putString(w, value);
}

/* A method call; `argument` is its one string argument, or none when NULL. */
static void putMethodCall(Writer* w, uint32_t serial, unsigned char flags, const char* destination,
                          const char* path, const char* interface, const char* member,
                          const char* argument) {
  align(w, 8);
  const size_t start = w->size;
  putByte(w, 'l');
  putByte(w, kMethodCall);
  putByte(w, flags);
  putByte(w, 1);
  putUint32(w, 0); /* the body's length, below */
  putUint32(w, serial);
  putUint32(w, 0); /* the fields' length, below */
  const size_t fieldsStart = w->size;
  putField(w, kFieldPath, 'o', path);
  putField(w, kFieldInterface, 's', interface);
  putField(w, kFieldMember, 's', member);
  putField(w, kFieldDestination, 's', destination);
  if (argument) putField(w, kFieldSignature, 'g', "s");
  const size_t fieldsEnd = w->size;
  align(w, 8);
  const size_t bodyStart = w->size;
  if (argument) putString(w, argument);
  if (w->overflow) return;
  const uint32_t bodyLength = (uint32_t)(w->size - bodyStart);
  const uint32_t fieldsLength = (uint32_t)(fieldsEnd - fieldsStart);
  memcpy(w->data + start + 4, &bodyLength, 4);  /* little-endian machine, 'l' messages */
  memcpy(w->data + start + 12, &fieldsLength, 4);
}

typedef struct {
  const unsigned char* data;
  size_t size;
  size_t at;
  int bad;
} Reader;

static void skipTo(Reader* r, size_t to) {
  const size_t next = (r->at + to - 1) / to * to;
  if (next > r->size) r->bad = 1;
  r->at = next;
}

static uint32_t readUint32(Reader* r) {
  skipTo(r, 4);
  if (r->bad || r->at + 4 > r->size) {
    r->bad = 1;
    return 0;
  }
  uint32_t value;
  memcpy(&value, r->data + r->at, 4);
  r->at += 4;
  return value;
}

/* A string ('s', 'o') or, with `small`, a signature ('g'); NULL when malformed. */
static const char* readText(Reader* r, int small, uint32_t* lengthOut) {
  uint32_t length;
  if (small) {
    if (r->at >= r->size) {
      r->bad = 1;
      return NULL;
    }
    length = r->data[r->at++];
  } else {
    length = readUint32(r);
  }
  if (r->bad || r->at + length + 1 > r->size || r->data[r->at + length] != 0) {
    r->bad = 1;
    return NULL;
  }
  const char* text = (const char*)r->data + r->at;
  r->at += length + 1;
  if (lengthOut) *lengthOut = length;
  return text;
}

static void copyText(char* target, unsigned size, const char* text, size_t length) {
  if (!target || size == 0) return;
  if (length >= size) length = size - 1;
  memcpy(target, text, length);
  target[length] = 0;
}

/* ---- the call ------------------------------------------------------------------------------- */

enum ZelkoraActionResult zelkoraCallAction(const char* address, const char* action, int timeoutMs,
                                           char* answer, unsigned answerSize) {
  copyText(answer, answerSize, "", 0);
  struct sockaddr_un target;
  const socklen_t targetLength = address ? socketAddress(address, &target) : 0;
  if (targetLength == 0) return kZelkoraActionUnreachable;
  const long long deadline = nowMs() + timeoutMs;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return kZelkoraActionUnreachable;
  enum ZelkoraActionResult result = kZelkoraActionUnreachable;
  static unsigned char buffer[1 << 16];
  size_t filled = 0;

  if (connect(fd, (const struct sockaddr*)&target, targetLength) != 0) goto done;
  /* The peer credentials prove who we are: the EXTERNAL mechanism with our uid in hex. */
  {
    char uid[16], line[64];
    const int digits = snprintf(uid, sizeof uid, "%u", (unsigned)getuid());
    int length = snprintf(line, sizeof line, "%cAUTH EXTERNAL ", 0);
    for (int i = 0; i < digits; ++i) length += snprintf(line + length, 3, "%02x", uid[i]);
    length += snprintf(line + length, sizeof line - (size_t)length, "\r\n");
    if (sendAll(fd, line, (size_t)length, deadline) != 0) goto done;
  }
  for (;;) {
    if (receiveSome(fd, (char*)buffer, sizeof buffer, &filled, deadline) != 0) goto done;
    const unsigned char* end = memchr(buffer, '\n', filled);
    if (!end) continue;
    if (filled < 3 || memcmp(buffer, "OK ", 3) != 0) goto done;
    filled = 0;
    break;
  }
  /* BEGIN, Hello (the bus wants it first) and the call in one write. */
  {
    static unsigned char out[2048];
    Writer w = {out, 0, sizeof out, 0};
    put(&w, "BEGIN\r\n", 7);
    const size_t messages = w.size;
    Writer m = {out + messages, 0, sizeof out - messages, 0};
    putMethodCall(&m, kHelloSerial, 0, BUS, BUS_OBJECT, BUS, "Hello", NULL);
    putMethodCall(&m, kCallSerial, kNoAutoStart, SERVICE, OBJECT, INTERFACE, "RunAction", action);
    if (m.overflow) goto done;
    if (sendAll(fd, out, messages + m.size, deadline) != 0) goto done;
  }

  /* Sent: from here on a failure is the call's. */
  result = kZelkoraActionFailed;
  copyText(answer, answerSize, "Did not receive a reply from Zelkora", 36);
  for (;;) {
    while (filled < 16) {
      if (receiveSome(fd, (char*)buffer, sizeof buffer, &filled, deadline) != 0) goto done;
    }
    if (buffer[0] != 'l') goto done;
    uint32_t bodyLength, fieldsLength;
    memcpy(&bodyLength, buffer + 4, 4);
    memcpy(&fieldsLength, buffer + 12, 4);
    const size_t headerEnd = (16 + (size_t)fieldsLength + 7) / 8 * 8;
    const size_t total = headerEnd + bodyLength;
    if (total > sizeof buffer) goto done;
    while (filled < total) {
      if (receiveSome(fd, (char*)buffer, sizeof buffer, &filled, deadline) != 0) goto done;
    }
    const unsigned char type = buffer[1];
    uint32_t replySerial = 0;
    const char* errorName = NULL;
    const char* signature = "";
    Reader r = {buffer, 16 + (size_t)fieldsLength, 16, 0};
    while (!r.bad && r.at < r.size) {
      skipTo(&r, 8);
      if (r.bad || r.at >= r.size) break;
      const unsigned char code = buffer[r.at++];
      const char* fieldType = readText(&r, 1, NULL);
      if (!fieldType) break;
      if (strcmp(fieldType, "u") == 0) {
        const uint32_t value = readUint32(&r);
        if (code == kFieldReplySerial) replySerial = value;
      } else if (strcmp(fieldType, "s") == 0 || strcmp(fieldType, "o") == 0) {
        const char* value = readText(&r, 0, NULL);
        if (code == kFieldErrorName) errorName = value;
      } else if (strcmp(fieldType, "g") == 0) {
        const char* value = readText(&r, 1, NULL);
        if (code == kFieldSignature && value) signature = value;
      } else {
        r.bad = 1;
      }
    }
    if (r.bad) goto done;
    /* The first string of the body: the answer, or the error's message. */
    const char* text = NULL;
    uint32_t textLength = 0;
    if (signature[0] == 's') {
      Reader body = {buffer, total, headerEnd, 0};
      text = readText(&body, 0, &textLength);
    }
    const int ours = replySerial == kCallSerial || replySerial == kHelloSerial;
    if (ours && type == kError) {
      if (errorName && replySerial == kCallSerial &&
          (strcmp(errorName, "org.freedesktop.DBus.Error.ServiceUnknown") == 0 ||
           strcmp(errorName, "org.freedesktop.DBus.Error.NameHasNoOwner") == 0)) {
        result = kZelkoraActionNoInstance;
      } else if (text) {
        copyText(answer, answerSize, text, textLength);
      } else if (errorName) {
        copyText(answer, answerSize, errorName, strlen(errorName));
      }
      goto done;
    }
    if (type == kMethodReturn && replySerial == kCallSerial) {
      result = kZelkoraActionAnswered;
      if (text)
        copyText(answer, answerSize, text, textLength);
      else
        copyText(answer, answerSize, "", 0);
      goto done;
    }
    /* Hello's answer, the NameAcquired signal: the next message. */
    memmove(buffer, buffer + total, filled - total);
    filled -= total;
  }

done:
  close(fd);
  return result;
}
