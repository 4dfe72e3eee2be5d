// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>
#include <optional>

#include "Capture/IgnoredAppList.h"

class UserDefaults;

// The applications whose copies the user ignores, read from Settings::ignoredApps at launch and
// handed to the history's three sets.
namespace IgnoredApps {

struct Lists {
  int count = 0;  // the records decoded, whatever their flags
  QStringList copies;
  QStringList sounds;
  QStringList previews;
};

// Decodes the stored JSON array; nothing when it is not one array of valid records (one bad
// record discards the whole list). `error` receives why.
std::optional<Lists> decode(const QByteArray& json, QString* error = nullptr);

// Reads the setting and hands the lists to the history through `push` (null: nothing is read).
// The sets stay as they are when the setting is missing or cannot be read.
void load(UserDefaults& defaults, const IgnoredAppList::Push& push);

}  // namespace IgnoredApps
