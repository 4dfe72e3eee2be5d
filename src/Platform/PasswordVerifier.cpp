// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/PasswordVerifier.h"

#include <cstring>

void wipeSecret(QByteArray& secret) {
  if (!secret.isEmpty()) {
    // data() detaches, so a shared copy would be wiped apart from this one: callers hold the
    // only copy.
    char* bytes = secret.data();
    explicit_bzero(bytes, static_cast<size_t>(secret.size()));
  }
  secret.clear();
}

void wipeSecret(QString& secret) {
  if (!secret.isEmpty()) {
    QChar* chars = secret.data();
    explicit_bzero(chars, static_cast<size_t>(secret.size()) * sizeof(QChar));
  }
  secret.clear();
}
