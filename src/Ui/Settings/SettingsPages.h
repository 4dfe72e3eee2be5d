// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Ui/Settings/SettingsPage.h"
#include "Ui/Settings/SettingsSection.h"

// The pages the Settings window can show, one factory for each section that has a page.
namespace SettingsPages {
// Whether `section` has a page.
bool has(SettingsSection section);
// A new page for `section`, or null when it has none.
SettingsPage* make(SettingsSection section, const SettingsPageServices& services,
                   QWidget* parent);
}  // namespace SettingsPages
