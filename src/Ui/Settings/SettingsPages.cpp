// SPDX-License-Identifier: GPL-3.0-or-later
#include "Ui/Settings/SettingsPages.h"

#include "History/ClipboardManager.h"
#include "Ui/Settings/CategoriesPage.h"
#include "Ui/Settings/CopyPreviewPage.h"
#include "Ui/Settings/GeneralPage.h"
#include "Ui/Settings/HelpCenterPage.h"
#include "Ui/Settings/IgnorePage.h"
#include "Ui/Settings/QuickPastePage.h"
#include "Ui/Settings/ShortcutsPage.h"
#include "Ui/Settings/SnippetsPage.h"
#include "Ui/Settings/TransformationsPage.h"
#include "Ui/Settings/ImportExportPage.h"
#include "Ui/Settings/SyncPage.h"

namespace {

using Factory = SettingsPage* (*)(const SettingsPageServices&, QWidget*);

// Ties each section of the Settings window to a function that builds its page. has() and make()
// both walk kPages from the top, so a section has a page exactly when a line for it stands there,
// and the first matching line wins. The lambdas capture nothing, which is what lets them convert
// to the plain function pointer Factory; what a page needs therefore has to arrive through the
// services argument.
struct PageEntry {
  SettingsSection section;
  Factory make;
};

// One line per page; the sidebar shows them in the order of SettingsSection.
const PageEntry kPages[] = {
    {SettingsSection::general,
     [](const SettingsPageServices& services, QWidget* parent) -> SettingsPage* {
       return new GeneralPage(services.history, parent, services.loginItemBuildProgram,
                              services.checkForUpdates);
     }},
    {SettingsSection::copyPreview,
     [](const SettingsPageServices&, QWidget* parent) -> SettingsPage* {
       return new CopyPreviewPage(parent);
     }},
    {SettingsSection::categories,
     [](const SettingsPageServices& services, QWidget* parent) -> SettingsPage* {
       // Without a history there is no manager to take the address of, so the page gets null;
       // dropping the test would dereference a null pointer.
       return new CategoriesPage(services.history ? &services.history->categoryManager() : nullptr,
                                 parent);
     }},
    {SettingsSection::quickPaste,
     [](const SettingsPageServices& services, QWidget* parent) -> SettingsPage* {
       return new QuickPastePage(services.hotkeys, parent);
     }},
    {SettingsSection::shortcuts,
     [](const SettingsPageServices& services, QWidget* parent) -> SettingsPage* {
       return new ShortcutsPage(services.hotkeys, parent);
     }},
    {SettingsSection::ignore,
     [](const SettingsPageServices& services, QWidget* parent) -> SettingsPage* {
       // Stays an empty function when there is no history, so the page can tell that changes have
       // nowhere to go.
       IgnoredAppList::Push push;
       if (services.history)
         push = [history = QPointer<ClipboardManager>(services.history)](
                    const QStringList& copies, const QStringList& sounds,
                    const QStringList& previews) {
           // The QPointer turns null when the history is destroyed, so a page that outlives it
           // makes this call do nothing. The three lists go over together in one update.
           if (history) history->updateIgnoredApps(copies, sounds, previews);
         };
       return new IgnorePage(services.history, std::move(push), services.applications, parent);
     }},
    {SettingsSection::transformations,
     [](const SettingsPageServices& services, QWidget* parent) -> SettingsPage* {
       return new TransformationsPage(services.transformations, services.pasteHotkeys,
                                      services.hotkeys, services.canSendKeystrokes, parent);
     }},
    {SettingsSection::snippets,
     [](const SettingsPageServices& services, QWidget* parent) -> SettingsPage* {
       return new SnippetsPage(services.snippets, services.history, parent);
     }},
    {SettingsSection::sync,
     [](const SettingsPageServices& s, QWidget* p) -> SettingsPage* {
       // The version is taken from the transfer services, the one place in SettingsPageServices
       // that carries it.
       return new SyncPage(s, s.transfer.appVersion, p);
     }},
    {SettingsSection::importExport,
     [](const SettingsPageServices& s, QWidget* p) -> SettingsPage* {
       return new ImportExportPage(s, p);
     }},
    {SettingsSection::help,
     [](const SettingsPageServices& services, QWidget* parent) -> SettingsPage* {
       return new HelpCenterPage(HelpCenterPage::servicesFrom(services, services.history), parent);
     }},
};

}  // namespace

namespace SettingsPages {

bool has(SettingsSection section) {
  for (const PageEntry& entry : kPages)
    if (entry.section == section) return true;
  return false;
}

// Nothing is cached: two calls for one section build two pages. Callers have to be ready for null,
// which comes back for a section without a line in kPages.
SettingsPage* make(SettingsSection section, const SettingsPageServices& services,
                   QWidget* parent) {
  for (const PageEntry& entry : kPages)
    if (entry.section == section) return entry.make(services, parent);
  return nullptr;
}

}  // namespace SettingsPages
