// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>

#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"

namespace {
// Every case starts in a fresh home and ends with the shared seams back at their defaults, so
// that the cases of a program pass whole and in any order, as they do one per process.
class CaseIsolation : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    TestEnvironment::startCaseHome();
    SharedSeams::useCaseSettings();
  }
  void OnTestEnd(const ::testing::TestInfo&) override { SharedSeams::restoreDefaults(); }
};
}  // namespace

int main(int argc, char** argv) {
  // The tests read the program's English texts and the forms of the C locale, whatever the
  // developer's session speaks; the programs they start inherit it. A test that runs in another
  // locale sets it, with ZELKORA_TEST_KEEP_LOCALE, for the process it starts.
  if (qEnvironmentVariableIsEmpty("ZELKORA_TEST_KEEP_LOCALE")) {
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
  }
  ::testing::InitGoogleMock(&argc, argv);
  TestEnvironment::setUp();
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // As the program does: the web preview's engine, loaded on first use, needs it from the start.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("Zelkora"));
  // Work a case leaves running may read the settings after the case has ended: it gets settings
  // in memory, never a settings file.
  UserDefaults::setStandardStorage([] { return std::make_unique<MemoryDefaultsStorage>(); });
  // The cases read the program's log lines on standard output, every level of them.
  TestEnvironment::printProgramLogLines();
  TestEnvironment::showProgramLogLines();
  ::testing::UnitTest::GetInstance()->listeners().Append(new CaseIsolation);
  return RUN_ALL_TESTS();
}
