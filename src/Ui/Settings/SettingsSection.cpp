// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SettingsSection.h"

#include <QCoreApplication>

#include "Ui/Settings/SettingsPages.h"

namespace {

struct SectionInfo {
  SettingsSection section;
  const char* raw;
  const char* title;  // the English title, translated where it is shown
  const char* icon;
};

constexpr SectionInfo kSections[] = {
    {SettingsSection::general, "general", QT_TRANSLATE_NOOP("SettingsSection", "General"), "gear"},
    {SettingsSection::quickPaste, "quickPaste", QT_TRANSLATE_NOOP("SettingsSection", "Quick Paste"),
     "cursorarrow.click.2"},
    {SettingsSection::copyPreview, "copyPreview",
     QT_TRANSLATE_NOOP("SettingsSection", "Copy Preview"), "doc.on.doc"},
    {SettingsSection::shortcuts, "shortcuts", QT_TRANSLATE_NOOP("SettingsSection", "Shortcuts"),
     "keyboard"},
    {SettingsSection::sync, "sync", QT_TRANSLATE_NOOP("SettingsSection", "Sync"), "cloud"},
    {SettingsSection::snippets, "snippets", QT_TRANSLATE_NOOP("SettingsSection", "Snippets"),
     "scissors"},
    {SettingsSection::ignore, "ignore", QT_TRANSLATE_NOOP("SettingsSection", "Ignore"), "nosign"},
    {SettingsSection::categories, "categories", QT_TRANSLATE_NOOP("SettingsSection", "Categories"),
     "folder.badge.gearshape"},
    {SettingsSection::importExport, "importExport",
     QT_TRANSLATE_NOOP("SettingsSection", "Import/Export"), "square.and.arrow.up.on.square"},
    {SettingsSection::transformations, "transformations",
     QT_TRANSLATE_NOOP("SettingsSection", "Transformations"), "wand.and.rays"},
    {SettingsSection::help, "help", QT_TRANSLATE_NOOP("SettingsSection", "Help"),
     "questionmark.circle"},
    {SettingsSection::debug, "debug", QT_TRANSLATE_NOOP("SettingsSection", "Debug"), "ladybug"},
    {SettingsSection::legal, "legal", QT_TRANSLATE_NOOP("SettingsSection", "Legal"), "scroll"},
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
  return QCoreApplication::translate("SettingsSection", info(section).title);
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
