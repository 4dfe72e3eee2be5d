// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <optional>

// The pages of the Settings window, in the order of its sidebar.
enum class SettingsSection {
  general,
  quickPaste,
  copyPreview,
  shortcuts,
  sync,
  snippets,
  ignore,
  categories,
  importExport,
  transformations,
  help,
  debug,
  legal,
};

namespace SettingsSections {
QString rawValue(SettingsSection section);
// Exactly one of the thirteen raw values ("general", "quickPaste", ...); anything else is none.
std::optional<SettingsSection> fromRawValue(const QString& raw);
QString title(SettingsSection section);
// The symbol name of the section's tile.
QString icon(SettingsSection section);
// Whether the window has a page for the section. Sections without one are not offered: the
// sidebar leaves them out and a request to open one opens the General page.
bool hasPage(SettingsSection section);
// The sidebar's rows: the sections that have a page, without debug and legal.
QList<SettingsSection> sidebarSections();
}  // namespace SettingsSections
