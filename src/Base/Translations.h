// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QObject>
#include <QString>

// The program's texts in the user's language. The catalogs are zelkora_LANGUAGE.qm files
// ("zelkora_de.qm") in one folder; zelkora_en.qm holds the English plural forms and is loaded
// whatever the language. Qt's own texts (its standard dialogs' buttons) come from Qt's catalog
// of the same language, qtbase_LANGUAGE.qm.
namespace Translations {

// The folder of the program's catalogs: PREFIX/share/zelkora/translations for an installed
// program, the build folder's translations/ (beside the program's library) otherwise.
QString catalogFolder();

// Makes `locale` the default one (dates, times, numbers and sizes in its forms) and installs the
// catalogs for the first of its interface languages (QLocale::uiLanguages(), from LANGUAGE,
// LC_ALL, LC_MESSAGES and LANG) that has one, with Qt's for that language. Call once, after the
// application object is made and before any window or text is made. Returns the language of
// the program's catalog in use ("de"), or an empty string for English. The catalogs belong to
// `owner` (the application when none is given) and are taken away with it.
QString install(const QLocale& locale = QLocale::system(), const QString& folder = catalogFolder(),
                QObject* owner = nullptr);

}  // namespace Translations
