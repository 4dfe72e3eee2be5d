// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include "Support/TestEnvironment.h"
#include <QDir>
// Checks that tests run with HOME pointing at an existing folder named by TestEnvironment.
TEST(TestEnvironment, HomeIsPrivateTemporaryFolder) {
  EXPECT_TRUE(QDir(TestEnvironment::home()).exists());
  EXPECT_EQ(qEnvironmentVariable("HOME"), TestEnvironment::home());
}
