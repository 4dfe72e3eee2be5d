// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Platform/Linux/CanberraSoundPlayer.h"
#include "Platform/Linux/DynamicLibrary.h"

TEST(DynamicLibrary, SaysWhichLibraryOrFunctionIsMissing) {
  DynamicLibrary missing("libnothing", "libzelkora-no-such-library.so.0");
  void (*function)() = nullptr;
  missing.resolve(function, "anything");
  EXPECT_FALSE(missing.ok());
  EXPECT_EQ(function, nullptr);
  EXPECT_TRUE(missing.error().startsWith(QStringLiteral("libnothing cannot be loaded: ")))
      << missing.error().toStdString();

  DynamicLibrary canberra("libcanberra", "libcanberra.so.0");
  int (*create)(void**) = nullptr;
  int (*absent)() = nullptr;
  canberra.resolve(create, "ca_context_create");
  EXPECT_TRUE(canberra.ok()) << canberra.error().toStdString();
  EXPECT_NE(create, nullptr);
  canberra.resolve(absent, "ca_no_such_function");
  EXPECT_FALSE(canberra.ok());
  EXPECT_EQ(canberra.error(), QStringLiteral("libcanberra lacks the function ca_no_such_function"));
}

TEST(CanberraSoundPlayer, WithoutItsLibraryPlaysNothingAndDoesNotCrash) {
  CanberraSoundPlayer player("libzelkora-no-such-canberra.so.0");
  EXPECT_FALSE(player.playNamed(QStringLiteral("bell"), 1.0f));
  EXPECT_FALSE(player.playFile(QStringLiteral(__FILE__), 0.5f));
  player.stop();
}

// With the library there, plays are accepted at once (the sound thread starts them, or warns when
// there is no sound device to start them on); a player let go with sounds still waiting and one
// stopped before it played anything end without hanging.
TEST(CanberraSoundPlayer, PlaysAreHandedToItsThreadAndItEndsWithSoundsWaiting) {
  {
    CanberraSoundPlayer player;
    for (int i = 0; i < 20; ++i) {
      EXPECT_TRUE(player.playNamed(QStringLiteral("bell"), 0.5f));
      if (i % 5 == 0) player.stop();
    }
    EXPECT_FALSE(player.playNamed(QString(), 1.0f));
    EXPECT_FALSE(player.playFile(QStringLiteral("/nonexistent/sound.oga"), 1.0f));
  }
  CanberraSoundPlayer quiet;
  quiet.stop();
}

// Each library opened on first use is opened by the file this build found for it, and holds the
// function the program resolves first.
TEST(DynamicLibrary, TheBuildsFileNamesOpenTheirLibraries) {
  const struct {
    const char* what;
    const char* soname;
    const char* function;
  } libraries[] = {
      {"Tesseract", ZELKORA_SONAME_TESSERACT, "TessBaseAPICreate"},
      {"eSpeak NG", ZELKORA_SONAME_ESPEAK, "espeak_Initialize"},
      {"libcanberra", ZELKORA_SONAME_CANBERRA, "ca_context_create"},
      {"libsecret", ZELKORA_SONAME_SECRET, "secret_password_lookup_sync"},
      {"libpq", ZELKORA_SONAME_PQ, "PQconnectdb"},
  };
  for (const auto& library : libraries) {
    DynamicLibrary opened(library.what, library.soname);
    void (*function)() = nullptr;
    opened.resolve(function, library.function);
    EXPECT_TRUE(opened.ok()) << library.what << " (" << library.soname
                             << "): " << opened.error().toStdString();
  }
}
