// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/BuildInfo.h"

// Only this file includes the build id the build writes, so a new commit recompiles it alone.
#include "BuildId.h"

namespace BuildInfo {

QString id() {
  const QString id = QStringLiteral(ZELKORA_BUILD_ID).trimmed();
  return id.isEmpty() ? QStringLiteral("Unknown") : id;
}

}  // namespace BuildInfo
