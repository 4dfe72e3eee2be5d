// SPDX-License-Identifier: GPL-3.0-or-later
// The program's catalogs as the build makes them: a German locale gets the German texts, Qt's
// German buttons and the German forms of numbers, sizes and dates; English and a language without
// a catalog keep the English texts. Every text of the shared table has its German.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "Base/CountText.h"
#include "Base/DateFormatting.h"
#include "Base/LocalizedStrings.h"
#include "Base/Translations.h"

namespace {

const QString kCatalogs = QStringLiteral(ZELKORA_TRANSLATION_DIR);

// The default locale as it was before a case installs one, given back when the case ends.
class TranslationsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    owner.reset();
    QLocale::setDefault(previous);
  }
  QLocale previous;
  std::unique_ptr<QObject> owner = std::make_unique<QObject>();
};

TEST_F(TranslationsTest, AGermanLocaleGetsTheGermanTextsAndForms) {
  ASSERT_EQ(
      Translations::install(QLocale(QLocale::German, QLocale::Germany), kCatalogs, owner.get()),
      QStringLiteral("de"));
  EXPECT_EQ(LocalizedStrings::localized(QStringLiteral("nav.settings")), "Einstellungen");
  EXPECT_EQ(LocalizedStrings::localized(QStringLiteral("nav.search.placeholder")), "Suchen");
  // The product's name stays as it is.
  EXPECT_EQ(LocalizedStrings::localized(QStringLiteral("app.title")), "Zelkora");
  EXPECT_EQ(CountText::bytes(1), "1 Byte");
  EXPECT_EQ(CountText::bytes(512), "512 Bytes");
  EXPECT_EQ(CountText::bytes(1500), "1,5 kB");
  EXPECT_EQ(CountText::count(1234, QStringLiteral("Eintrag"), QStringLiteral("Einträge")),
            "1.234 Einträge");
  const QDateTime moment(QDate(2026, 12, 16), QTime(21, 7, 37), Qt::LocalTime);
  EXPECT_EQ(DateFormatting::mediumDateTime(moment), "16. Dez. 2026 21:07:37");
  // Qt's own texts from Qt's catalog, where the system has it.
  if (QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                    QStringLiteral("/qtbase_de.qm"))) {
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
  }
  // The catalogs go with their owner.
  owner.reset();
  EXPECT_EQ(LocalizedStrings::localized(QStringLiteral("nav.settings")), "Settings");
  EXPECT_EQ(CountText::bytes(512), "512 bytes");
}

TEST_F(TranslationsTest, EnglishAndLanguagesWithoutACatalogKeepTheEnglishTexts) {
  const struct {
    const char* name;
    QLocale locale;
  } cases[] = {{"English", QLocale(QLocale::English, QLocale::UnitedStates)},
               {"French", QLocale(QLocale::French, QLocale::France)},
               {"C", QLocale::c()}};
  for (const auto& each : cases) {
    auto caseOwner = std::make_unique<QObject>();
    EXPECT_EQ(Translations::install(each.locale, kCatalogs, caseOwner.get()), QString())
        << each.name;
    EXPECT_EQ(LocalizedStrings::localized(QStringLiteral("nav.settings")), "Settings") << each.name;
    EXPECT_EQ(CountText::bytes(1), "1 byte") << each.name;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel") << each.name;
  }
  // No catalogs at all: English as well.
  EXPECT_EQ(
      Translations::install(QLocale(QLocale::German, QLocale::Germany),
                            QDir::temp().filePath(QStringLiteral("no-catalogs-here")), owner.get()),
      QString());
  EXPECT_EQ(LocalizedStrings::localized(QStringLiteral("nav.settings")), "Settings");
}

TEST(TranslationsCatalog, EveryTextOfTheSharedTableHasItsGerman) {
  QTranslator german;
  ASSERT_TRUE(german.load(QStringLiteral("zelkora_de"), kCatalogs));
  QStringList missing;
  for (const QString& key : LocalizedStrings::keys()) {
    if (key == QLatin1String("app.title")) continue;
    const QByteArray english = LocalizedStrings::localized(key).toUtf8();
    if (german.translate("LocalizedStrings", english.constData()).isEmpty()) missing << key;
  }
  EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
