// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/HistoryList/SourceAppIcons.h"

namespace {

SourceAppIcons::Provider& installed() {
  static SourceAppIcons::Provider provider;
  return provider;
}

}  // namespace

void SourceAppIcons::setProvider(Provider provider) { installed() = std::move(provider); }

QImage SourceAppIcons::icon(const QString& bundleIdentifier, bool cachedOnly) {
  const Provider& provider = installed();
  return provider ? provider(bundleIdentifier, cachedOnly) : QImage();
}
