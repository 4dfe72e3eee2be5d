// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Base/LoadableModule.h"

TEST(LoadableModule, ResolvesASymbolOfALibraryOfTheBuild) {
  QString error;
  EXPECT_NE(LoadableModule::resolve("libzelkora_pdf.so", "zelkora_pdf_first_page", &error), nullptr)
      << error.toStdString();
}

TEST(LoadableModule, AMissingLibraryOrSymbolGivesNullAndSaysWhy) {
  struct Case {
    const char* file;
    const char* symbol;
    const char* named;  // in the error
  };
  const Case cases[] = {
      {"libzelkora_no_such_library.so", "anything", "libzelkora_no_such_library.so"},
      {"libzelkora_pdf.so", "zelkora_no_such_symbol", "zelkora_no_such_symbol"},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_EQ(LoadableModule::resolve(c.file, c.symbol, &error), nullptr) << c.file;
    EXPECT_TRUE(error.contains(QLatin1String(c.named))) << error.toStdString();
  }
}
