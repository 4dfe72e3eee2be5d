// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

#include "Base/ProcessWideInstance.h"
#include "Items/ClipboardItem.h"

// Asked before an action uses the content of a concealed item outside the history (opening it,
// saving it as a file, making a snippet of it). The real gate authenticates the user when the
// settings ask for it and answers at once otherwise. Main thread.
// shared(): the process-wide one (not owned; set at start-up or by a test).
class RevealGate : public ProcessWideInstance<RevealGate> {
 public:
  using Completion = std::function<void(bool granted)>;

  virtual ~RevealGate() = default;

  // `purpose` names the action ("open", "save-as-file", "snippet") for the prompt and the log.
  // `completion` runs once on the main thread, possibly before this returns.
  virtual void requestReveal(const ClipboardItemPtr& item, const QString& purpose,
                             Completion completion) = 0;
};
