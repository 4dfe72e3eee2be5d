// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The history window's root view takes the keys handed to it as the focused window's, its list
// focused (no text field), for the benchmarks that press keys.

#include "Ui/Root/ClipboardRootView.h"

namespace BenchKeys {

inline void takeKeysAsFocusedWindow(ClipboardRootView& root) {
  ClipboardRootView::FocusProbe probe;
  probe.keyWindowIsOurs = [] { return true; };
  probe.textEntryFocused = [] { return false; };
  probe.textFieldFocused = [] { return false; };
  root.setFocusProbe(probe);
}

}  // namespace BenchKeys
