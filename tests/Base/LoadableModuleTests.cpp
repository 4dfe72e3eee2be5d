// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Base/LoadableModule.h"

TEST(LoadableModule, ResolvesASymbolOfALibraryOfTheBuild) {
  QString error;
  // (The network's library is built in every build, the optional libraries' only with them.)
  EXPECT_NE(LoadableModule::resolve("libzelkora_network.so", "zelkora_network_module", &error),
            nullptr)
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
      {"libzelkora_network.so", "zelkora_no_such_symbol", "zelkora_no_such_symbol"},
  };
  for (const Case& c : cases) {
    QString error;
    EXPECT_EQ(LoadableModule::resolve(c.file, c.symbol, &error), nullptr) << c.file;
    EXPECT_TRUE(error.contains(QLatin1String(c.named))) << error.toStdString();
  }
}
