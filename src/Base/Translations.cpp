// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "Base/ProgramInstallation.h"

namespace Translations {

QString catalogFolder() {
  if (const auto& layout = ProgramInstallation::installed())
    return layout->dataFolder + QStringLiteral("/translations");
  return QDir(ProgramInstallation::libraryFolder()).filePath(QStringLiteral("translations"));
}

QString install(const QLocale& locale, const QString& folder, QObject* owner) {
  QLocale::setDefault(locale);
  QObject* parent = owner ? owner : QCoreApplication::instance();
  // English first: a text the user's catalog lacks falls back to it (the last catalog installed
  // is asked first).
  auto* english = new QTranslator(parent);
  if (english->load(QStringLiteral("zelkora_en"), folder))
    QCoreApplication::installTranslator(english);
  else
    delete english;

  auto* program = new QTranslator(parent);
  if (!program->load(locale, QStringLiteral("zelkora"), QStringLiteral("_"), folder) ||
      program->language().isEmpty() || program->language().startsWith(QLatin1String("en"))) {
    // English (the texts are written in it), or a language without a catalog.
    delete program;
    return {};
  }
  QCoreApplication::installTranslator(program);
  const QString language = program->language();
  auto* qt = new QTranslator(parent);
  if (qt->load(QLocale(language), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(qt);
  else
    delete qt;
  return language;
}

}  // namespace Translations
