#pragma once

#include <QString>
#include <functional>

#include "Base/ProcessWideInstance.h"

// Asks the user to prove who they are (the password of the password gates) before a change that
// would lower the protection of the history. The program's authentication manager implements it
// and installs itself with setShared; while none is installed, nothing that asks for it may go
// ahead. Main thread.
class AuthenticationManager : public ProcessWideInstance<AuthenticationManager> {
 public:
  using Completion = std::function<void(bool authenticated)>;

  virtual ~AuthenticationManager() = default;

  // Shows the prompt with `reason` (one sentence saying what is asked for) and calls
  // `completion` once on the main thread, possibly before this returns.
  virtual void authenticate(const QString& reason, Completion completion) = 0;
};
