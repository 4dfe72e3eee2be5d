// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SettingsSection.h"

#include "Base/LocalizedStrings.h"
#include "Ui/Settings/SettingsPages.h"

namespace {

struct SectionInfo {
  SettingsSection section;
  const char* raw;
  const char* titleKey;
  const char* icon;
};

constexpr SectionInfo kSections[] = {
    {SettingsSection::general, "general", "settings.general", "gear"},
    {SettingsSection::quickPaste, "quickPaste", "settings.section.quickpaste", "cursorarrow.click.2"},
    {SettingsSection::copyPreview, "copyPreview", "settings.preview", "doc.on.doc"},
    {SettingsSection::shortcuts, "shortcuts", "settings.shortcuts", "keyboard"},
    {SettingsSection::sync, "sync", "settings.sync", "cloud"},
    {SettingsSection::snippets, "snippets", "settings.snippets", "scissors"},
    {SettingsSection::ignore, "ignore", "settings.ignore", "nosign"},
    {SettingsSection::categories, "categories", "settings.categories", "folder.badge.gearshape"},
    {SettingsSection::importExport, "importExport", "settings.import.export",
     "square.and.arrow.up.on.square"},
    {SettingsSection::transformations, "transformations", "settings.transformations",
     "wand.and.rays"},
    {SettingsSection::help, "help", "settings.support", "questionmark.circle"},
    {SettingsSection::debug, "debug", "settings.debug", "ladybug"},
    {SettingsSection::legal, "legal", "settings.legal", "scroll"},
};

const SectionInfo& info(SettingsSection section) {
  for (const SectionInfo& entry : kSections)
    if (entry.section == section) return entry;
  return kSections[0];
}

}  // namespace

namespace SettingsSections {

QString rawValue(SettingsSection section) { return QLatin1String(info(section).raw); }

std::optional<SettingsSection> fromRawValue(const QString& raw) {
  for (const SectionInfo& entry : kSections)
    if (raw == QLatin1String(entry.raw)) return entry.section;
  return std::nullopt;
}

QString title(SettingsSection section) {
  return LocalizedStrings::localized(QLatin1String(info(section).titleKey));
}

QString icon(SettingsSection section) { return QLatin1String(info(section).icon); }

bool hasPage(SettingsSection section) { return SettingsPages::has(section); }

QList<SettingsSection> sidebarSections() {
  QList<SettingsSection> result;
  for (const SectionInfo& entry : kSections)
    if (entry.section != SettingsSection::debug && entry.section != SettingsSection::legal &&
        hasPage(entry.section))
      result.append(entry.section);
  return result;
}

}  // namespace SettingsSections
