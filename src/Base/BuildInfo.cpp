// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/BuildInfo.h"

// Only this file is given the build id, so a new commit recompiles it alone.
#ifndef ZELKORA_BUILD_ID
#define ZELKORA_BUILD_ID ""
#endif

namespace BuildInfo {

QString id() {
  const QString id = QStringLiteral(ZELKORA_BUILD_ID).trimmed();
  return id.isEmpty() ? QStringLiteral("Unknown") : id;
}

}  // namespace BuildInfo
