// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class HistoryStore;

// The account state of the cloud the store is mirrored to.
enum class MirrorAccountStatus {
  couldNotDetermine,
  available,
  restricted,
  noAccount,
  temporarilyUnavailable
};

// The cloud mirror of the local store (export of local changes, import of remote ones). The store
// starts it after the local store loaded when cloud sync is on; the local store never depends on
// it: a mirror that fails to start is logged and the store stays loaded.
class StoreMirror {
 public:
  // The store's metadata key under which a mirror keeps the history token it exported through;
  // the history is kept from there on for it.
  static constexpr const char* kExportedHistoryTokenKey = "mirror.exportedHistoryToken";

  virtual ~StoreMirror() = default;
  // Main thread, after a successful local load. False and `error` when it cannot run now.
  virtual bool start(HistoryStore& stack, QString* error) = 0;
  // Main thread; before the store closes or moves.
  virtual void stop() = 0;
  virtual MirrorAccountStatus accountStatus() = 0;
};
