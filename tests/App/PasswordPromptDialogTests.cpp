// SPDX-License-Identifier: GPL-3.0-or-later
// The program's password prompt with the authentication manager and a password check of
// tests, driven with the keyboard as a user does.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include "App/PasswordPromptDialog.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryPasswordVerifier.h"

namespace {

QLineEdit* field(PasswordPromptDialog& dialog) { return dialog.findChild<QLineEdit*>(); }

bool showsText(PasswordPromptDialog& dialog, const QString& text) {
  for (QLabel* label : dialog.findChildren<QLabel*>())
    if (label->isVisible() && label->text() == text) return true;
  return false;
}

}  // namespace

TEST(PasswordPromptDialog, ReturnChecksTheTypedPasswordAndEscapeCancels) {
  UserDefaults::standard().set(QStringLiteral("requireAuthOnOpen"), true);
  PasswordPromptDialog dialog;
  PasswordAuthenticationManager manager(std::make_shared<MemoryPasswordVerifier>("pw"), dialog,
                                        UserDefaults::standard());
  std::optional<bool> answer;
  manager.unlockHistory(AuthenticationManager::kOpenReason, [&answer](bool ok) { answer = ok; });
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_TRUE(showsText(dialog, QStringLiteral("Type your password to access your clipboard history.")));
  QLineEdit* edit = field(dialog);
  ASSERT_TRUE(edit);
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);

  // A wrong password: refused in the prompt, which stays open with its field ready again (the
  // keyboard does not pass to Cancel while the password is checked, where Return would cancel).
  QTest::keyClicks(edit, QStringLiteral("wrong"));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(edit->text().isEmpty()) << "what was typed leaves the field at once";
  ASSERT_TRUE(QTest::qWaitFor(
      [&] { return showsText(dialog, QStringLiteral("That password is not right. Try again.")); },
      5000));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(answer.has_value());
  EXPECT_FALSE(edit->isReadOnly());

  // Return on an empty field asks for the password without checking anything.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(showsText(dialog, QStringLiteral("Type your password first.")));

  QTest::keyClicks(edit, QStringLiteral("pw"));
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
  EXPECT_EQ(answer, true);
  EXPECT_FALSE(dialog.isVisible());

  manager.lockHistory();
  answer.reset();
  manager.unlockHistory(AuthenticationManager::kOpenReason, [&answer](bool ok) { answer = ok; });
  ASSERT_TRUE(dialog.isVisible());
  EXPECT_FALSE(showsText(dialog, QStringLiteral("That password is not right. Try again.")))
      << "a new prompt starts clean";
  QTest::keyClick(edit, Qt::Key_Escape);
  EXPECT_EQ(answer, false);
  EXPECT_FALSE(dialog.isVisible());
}
