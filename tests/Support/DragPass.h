// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>

#include "Platform/PasteboardOutlet.h"

// The leave the one way out gives a drag in a test without gates (every drag is let go), for
// content that is concealed or not.
inline PasteboardOutlet::Pass testDragPass(bool concealed = false) {
  std::optional<PasteboardOutlet::Pass> given;
  PasteboardOutlet::ask(concealed, QStringLiteral("test"),
                        [&given](std::optional<PasteboardOutlet::Pass> pass) { given = pass; });
  return *given;
}
