// SPDX-License-Identifier: GPL-3.0-or-later
// The password gates: the open gate that unlocks the history, the reveal gate that asks every
// time, with the prompt and the password check of tests, and the gates failing closed while no
// manager is installed.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "Base/ToastPresenter.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryPasswordPrompt.h"
#include "Support/Fakes/MemoryPasswordVerifier.h"
#include "Support/Fakes/MemoryToastPresenter.h"
#include "Support/SharedSeams.h"
#include "Vault/HistoryGate.h"
#include "Vault/PasswordAuthenticationManager.h"

namespace {

const QString kOnOpen = QStringLiteral("requireAuthOnOpen");
const QString kToReveal = QStringLiteral("requireAuthToRevealPasswords");

class PasswordGateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UserDefaults::standard().set(kOnOpen, true);
    UserDefaults::standard().set(kToReveal, true);
    manager.emplace(verifier, prompt, UserDefaults::standard());
    managerScope = installShared(&AuthenticationManager::setShared,
                                 static_cast<AuthenticationManager*>(&*manager));
    toastScope = installShared(&ToastPresenter::setShared, static_cast<ToastPresenter*>(&toasts));
  }

  // The answers of one request: how many times its completion ran, and with what.
  struct Answers {
    int count = 0;
    std::optional<bool> last;
    AuthenticationManager::Completion completion() {
      return [this](bool granted) {
        ++count;
        last = granted;
      };
    }
  };

  // Waits for the check on the worker thread to answer on the main thread.
  static bool waitUntilChecked(MemoryPasswordPrompt& prompt) {
    return QTest::qWaitFor([&prompt] { return !prompt.checking; }, 5000);
  }

  std::shared_ptr<MemoryPasswordVerifier> verifier = std::make_shared<MemoryPasswordVerifier>();
  MemoryPasswordPrompt prompt;
  MemoryToastPresenter toasts;
  std::optional<PasswordAuthenticationManager> manager;
  ScopedRestore managerScope;
  ScopedRestore toastScope;
};

TEST_F(PasswordGateTest, TheRightPasswordUnlocksTheHistoryOnceForEveryLaterRequest) {
  EXPECT_FALSE(AuthenticationManager::historyIsOpen());
  Answers first;
  AuthenticationManager::requestHistory(first.completion());
  ASSERT_TRUE(prompt.shown);
  EXPECT_EQ(prompt.reasons, QStringList{AuthenticationManager::kOpenReason});
  EXPECT_EQ(first.count, 0);

  // What was typed leaves the prompt's hands at once; the check gets it as UTF-8.
  EXPECT_TRUE(prompt.type(QStringLiteral("right")).isEmpty());
  EXPECT_TRUE(prompt.checking);
  ASSERT_TRUE(waitUntilChecked(prompt));
  EXPECT_EQ(first.count, 1);
  EXPECT_EQ(first.last, true);
  EXPECT_FALSE(prompt.shown);
  EXPECT_TRUE(AuthenticationManager::historyIsOpen());
  EXPECT_EQ(verifier->given(), QList<QByteArray>{QByteArray("right")});

  Answers later;
  AuthenticationManager::requestHistory(later.completion());
  EXPECT_EQ(later.count, 1) << "answered before returning";
  EXPECT_EQ(later.last, true);
  EXPECT_EQ(prompt.reasons.size(), 1) << "no second prompt";
}

TEST_F(PasswordGateTest, AWrongPasswordIsRefusedWithAMessageAndThePromptStaysForTheNextTry) {
  Answers answers;
  AuthenticationManager::requestHistory(answers.completion());
  prompt.type(QStringLiteral("wrong"));
  ASSERT_TRUE(waitUntilChecked(prompt));
  EXPECT_EQ(answers.count, 0);
  EXPECT_TRUE(prompt.shown);
  EXPECT_EQ(prompt.refusals, QStringList{QStringLiteral("That password is not right. Try again.")});
  EXPECT_FALSE(AuthenticationManager::historyIsOpen());

  prompt.type(QStringLiteral("right"));
  ASSERT_TRUE(waitUntilChecked(prompt));
  EXPECT_EQ(answers.count, 1);
  EXPECT_EQ(answers.last, true);
}

TEST_F(PasswordGateTest, ASystemThatCannotCheckThePasswordKeepsTheGateClosed) {
  verifier->setAvailable(false);
  Answers answers;
  AuthenticationManager::requestHistory(answers.completion());
  prompt.type(QStringLiteral("right"));
  ASSERT_TRUE(waitUntilChecked(prompt));
  EXPECT_EQ(answers.count, 0);
  ASSERT_EQ(prompt.refusals.size(), 1);
  EXPECT_EQ(prompt.refusals.first(),
            QStringLiteral("Zelkora could not check the password: no authentication source."));
  EXPECT_FALSE(AuthenticationManager::historyIsOpen());
  prompt.cancel();
  EXPECT_EQ(answers.count, 1);
  EXPECT_EQ(answers.last, false);
}

TEST_F(PasswordGateTest, CancellingAnswersFalseOnceSaysSoAndTheNextRequestAsksAgain) {
  Answers answers;
  AuthenticationManager::requestHistory(answers.completion());
  prompt.cancel();
  EXPECT_EQ(answers.count, 1);
  EXPECT_EQ(answers.last, false);
  EXPECT_FALSE(AuthenticationManager::historyIsOpen());
  ASSERT_TRUE(toasts.currentToast());
  EXPECT_EQ(toasts.currentToast()->message,
            QStringLiteral("No password given: the clipboard history stays locked"));

  Answers again;
  AuthenticationManager::requestHistory(again.completion());
  EXPECT_TRUE(prompt.shown);
  EXPECT_EQ(prompt.reasons.size(), 2);
}

TEST_F(PasswordGateTest, RequestsWhilePromptingShareOnePromptAndEachIsAnsweredOnce) {
  Answers open, reveal, change;
  AuthenticationManager::requestHistory(open.completion());
  AuthenticationManager::requestReveal(reveal.completion());
  manager->authenticate(QStringLiteral("turn off the password"), change.completion());
  prompt.type(QStringLiteral("right"));
  // A request made while the password is being checked waits for the same answer.
  Answers duringCheck;
  AuthenticationManager::requestReveal(duringCheck.completion());
  ASSERT_TRUE(waitUntilChecked(prompt));
  for (const Answers* answers : {&open, &reveal, &change, &duringCheck}) {
    EXPECT_EQ(answers->count, 1);
    EXPECT_EQ(answers->last, true);
  }
  EXPECT_EQ(verifier->given().size(), 1);
}

// The prompt says the history is locked only while a request that opens it waits; turning a
// protection on, a reveal or a protected change asks to confirm the password.
TEST_F(PasswordGateTest, ThePromptSaysLockedOnlyForARequestThatOpensTheHistory) {
  using Purpose = PasswordPrompt::Purpose;
  Answers reveal, change, open;
  AuthenticationManager::requestReveal(reveal.completion());
  manager->authenticate(QStringLiteral("change a setting"), change.completion());
  manager->proveCanAuthenticate(QStringLiteral("turn it on"), [](bool, const QString&) {});
  EXPECT_EQ(prompt.purposes, (QList<Purpose>{Purpose::confirm, Purpose::confirm, Purpose::confirm}));
  // An unlock joining them turns the open prompt into the unlock.
  AuthenticationManager::requestHistory(open.completion());
  EXPECT_EQ(prompt.purposes.last(), Purpose::unlock);
  prompt.type(QStringLiteral("right"));
  ASSERT_TRUE(waitUntilChecked(prompt));
  EXPECT_EQ(open.last, true);
  // With the history open, a reveal confirms again.
  AuthenticationManager::requestReveal(reveal.completion());
  EXPECT_EQ(prompt.purposes.last(), Purpose::confirm);
}

TEST_F(PasswordGateTest, TheRevealGateAsksEveryTimeAndNeverUnlocksTheHistory) {
  for (int round = 0; round < 2; ++round) {
    Answers answers;
    AuthenticationManager::requestReveal(answers.completion());
    ASSERT_TRUE(prompt.shown) << round;
    EXPECT_EQ(prompt.reasons.last(), AuthenticationManager::kRevealReason);
    prompt.type(QStringLiteral("right"));
    ASSERT_TRUE(waitUntilChecked(prompt));
    EXPECT_EQ(answers.last, true);
  }
  EXPECT_FALSE(AuthenticationManager::historyIsOpen());
  // Also right after the history was unlocked.
  Answers open;
  AuthenticationManager::requestHistory(open.completion());
  prompt.type(QStringLiteral("right"));
  ASSERT_TRUE(waitUntilChecked(prompt));
  Answers reveal;
  AuthenticationManager::requestReveal(reveal.completion());
  EXPECT_TRUE(prompt.shown);
  EXPECT_EQ(reveal.count, 0);
}

TEST_F(PasswordGateTest, GatesWhoseSettingIsOffAnswerAtOnceWithoutAPrompt) {
  UserDefaults::standard().set(kOnOpen, false);
  UserDefaults::standard().set(kToReveal, false);
  Answers open, reveal;
  AuthenticationManager::requestHistory(open.completion());
  AuthenticationManager::requestReveal(reveal.completion());
  EXPECT_EQ(open.last, true);
  EXPECT_EQ(reveal.last, true);
  EXPECT_FALSE(prompt.shown);
  EXPECT_TRUE(prompt.reasons.isEmpty());
}

TEST_F(PasswordGateTest, LockingAndTurningTheGateOnAgainAskForThePasswordAgain) {
  const auto unlock = [this] {
    Answers answers;
    AuthenticationManager::requestHistory(answers.completion());
    prompt.type(QStringLiteral("right"));
    return waitUntilChecked(prompt) && answers.last == true;
  };
  QSignalSpy changes(&*manager, &PasswordAuthenticationManager::historyLockChanged);
  ASSERT_TRUE(unlock());
  manager->lockHistory();
  EXPECT_FALSE(AuthenticationManager::historyIsOpen());
  ASSERT_TRUE(unlock());
  UserDefaults::standard().set(kOnOpen, false);
  EXPECT_TRUE(AuthenticationManager::historyIsOpen());
  UserDefaults::standard().set(kOnOpen, true);
  EXPECT_FALSE(AuthenticationManager::historyIsOpen()) << "turning the gate on locks again";
  ASSERT_EQ(changes.size(), 4);
  EXPECT_EQ(changes.at(3).at(0).toBool(), false);
}

TEST_F(PasswordGateTest, ACheckThatAnswersAfterACancelIsIgnored) {
  Answers answers;
  AuthenticationManager::requestHistory(answers.completion());
  prompt.type(QStringLiteral("right"));
  prompt.cancel();
  EXPECT_EQ(answers.count, 1);
  // The worker's answer arrives later and changes nothing.
  // stays-unchanged: the worker's late answer changes nothing
  QTest::qWait(100);
  EXPECT_EQ(answers.count, 1);
  EXPECT_EQ(answers.last, false);
  EXPECT_FALSE(AuthenticationManager::historyIsOpen());
}

TEST_F(PasswordGateTest, TheProofBeforeTurningAGateOnEndsWithTheReasonWhenNothingCanCheck) {
  struct Result {
    int count = 0;
    bool proven = false;
    QString reason;
  };
  const auto prove = [this](Result& result) {
    manager->proveCanAuthenticate(QStringLiteral("turn it on"),
                                  [&result](bool proven, const QString& reason) {
                                    ++result.count;
                                    result.proven = proven;
                                    result.reason = reason;
                                  });
  };
  // The system cannot check: the prompt closes at once with the system's reason.
  verifier->setAvailable(false);
  Result unavailable;
  prove(unavailable);
  EXPECT_TRUE(prompt.shown);
  prompt.type(QStringLiteral("right"));
  ASSERT_TRUE(waitUntilChecked(prompt));
  EXPECT_EQ(unavailable.count, 1);
  EXPECT_FALSE(unavailable.proven);
  EXPECT_EQ(unavailable.reason, QStringLiteral("no authentication source"));
  EXPECT_FALSE(prompt.shown);
  // A wrong password is only refused in the prompt; the right one proves it; a cancel says
  // nothing.
  verifier->setAvailable(true);
  Result checked;
  prove(checked);
  prompt.type(QStringLiteral("wrong"));
  ASSERT_TRUE(waitUntilChecked(prompt));
  EXPECT_EQ(checked.count, 0);
  EXPECT_TRUE(prompt.shown);
  prompt.type(QStringLiteral("right"));
  ASSERT_TRUE(waitUntilChecked(prompt));
  EXPECT_EQ(checked.count, 1);
  EXPECT_TRUE(checked.proven);
  Result cancelled;
  prove(cancelled);
  prompt.cancel();
  EXPECT_EQ(cancelled.count, 1);
  EXPECT_FALSE(cancelled.proven);
  EXPECT_TRUE(cancelled.reason.isEmpty());
  EXPECT_FALSE(AuthenticationManager::historyIsOpen()) << "a proof unlocks nothing";
}

TEST_F(PasswordGateTest, TheHistoryGateClosesItsWindowsOnALockAndOpensWhatWaitedOnTheUnlock) {
  HistoryGate& gate = HistoryGate::shared();
  gate.refresh();
  ASSERT_FALSE(gate.isOpen());
  QObject window;
  int closed = 0, shownAsked = 0, shownAfterUnlock = 0, shownIfOpen = 0;
  gate.guard(&window, [&closed] { ++closed; });
  // Closed: a quiet request is dropped, a waiting one waits, an asking one prompts.
  gate.whenOpen(&window, [&shownIfOpen] { ++shownIfOpen; }, HistoryGate::Ask::ifOpen);
  gate.whenOpen(&window, [&shownAfterUnlock] { ++shownAfterUnlock; },
                HistoryGate::Ask::afterUnlock);
  {
    QObject gone;
    gate.whenOpen(&gone, [] { ADD_FAILURE() << "ran for a context that is gone"; },
                  HistoryGate::Ask::afterUnlock);
  }
  gate.whenOpen(&window, [&shownAsked] { ++shownAsked; });
  EXPECT_TRUE(prompt.shown);
  EXPECT_EQ(shownAsked + shownAfterUnlock + shownIfOpen, 0);
  QSignalSpy changes(&gate, &HistoryGate::openChanged);
  prompt.type(QStringLiteral("right"));
  ASSERT_TRUE(waitUntilChecked(prompt));
  EXPECT_TRUE(gate.isOpen());
  EXPECT_EQ(shownAsked, 1);
  EXPECT_EQ(shownAfterUnlock, 1);
  EXPECT_EQ(shownIfOpen, 0);
  EXPECT_EQ(closed, 0);
  // Open: every request runs at once.
  gate.whenOpen(&window, [&shownIfOpen] { ++shownIfOpen; }, HistoryGate::Ask::ifOpen);
  EXPECT_EQ(shownIfOpen, 1);
  // A lock, and the setting turned on again while open (it locks too), close the windows once
  // each.
  manager->lockHistory();
  EXPECT_EQ(closed, 1);
  UserDefaults::standard().set(kOnOpen, false);
  EXPECT_TRUE(gate.isOpen());
  UserDefaults::standard().set(kOnOpen, true);
  EXPECT_EQ(closed, 2);
  ASSERT_EQ(changes.size(), 4);
  EXPECT_EQ(changes.at(3).at(0).toBool(), false);
}

TEST(PasswordGateWithoutManager, BothGatesStayClosedWhileTheirSettingIsOn) {
  UserDefaults::standard().set(kOnOpen, true);
  UserDefaults::standard().set(kToReveal, true);
  ASSERT_FALSE(AuthenticationManager::hasShared());
  EXPECT_FALSE(AuthenticationManager::historyIsOpen());
  std::optional<bool> open, reveal;
  AuthenticationManager::requestHistory([&open](bool granted) { open = granted; });
  AuthenticationManager::requestReveal([&reveal](bool granted) { reveal = granted; });
  EXPECT_EQ(open, false);
  EXPECT_EQ(reveal, false);
}

}  // namespace
