// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Dialogs/DialogReveal.h"

#include "Actions/RevealGate.h"

namespace DialogReveal {

void whenRevealed(const ClipboardItemPtr& item, const QString& purpose, std::function<void()> open) {
  if (!item) return;
  if (!item->isConcealed()) {
    open();
    return;
  }
  if (!RevealGate::hasShared()) return;
  RevealGate::shared().requestReveal(item, purpose, [open = std::move(open)](bool granted) {
    if (granted) open();
  });
}

}  // namespace DialogReveal
