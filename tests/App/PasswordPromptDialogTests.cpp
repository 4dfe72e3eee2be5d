// SPDX-License-Identifier: GPL-3.0-or-later
// The program's password prompt with the authentication manager and a password check of
// tests, driven with the keyboard as a user does.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include "App/PasswordPromptDialog.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryPasswordVerifier.h"
#include "Support/TestEnvironment.h"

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

// The prompt's lines fit it whatever wraps: a long reason and a refusal of several lines are read
// whole, the window growing to hold them rather than cutting their last lines off.
TEST(PasswordPromptDialog, ItsTextFitsTheWindowAfterARefusal) {
  PasswordPromptDialog dialog;
  dialog.present(QStringLiteral("stop asking for your password before a concealed password is "
                                "shown in the history window or the copy preview"),
                 PasswordPrompt::Purpose::confirm, {});
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const auto allShown = [&dialog] {
    // Nothing of the window is cut: its buttons lie wholly inside it, below the text.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (button->isVisible() &&
          !dialog.rect().contains(QRect(button->mapTo(&dialog, QPoint(0, 0)), button->size())))
        return false;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty() || !label->wordWrap()) continue;
      const QRect inDialog(label->mapTo(&dialog, QPoint(0, 0)), label->size());
      if (label->height() < label->heightForWidth(label->width()) ||
          inDialog.bottom() > dialog.rect().bottom())
        return false;
    }
    return true;
  };
  EXPECT_TRUE(TestEnvironment::waitUntil(allShown));
  dialog.showRefusal(QStringLiteral("That password is not right. The system refused it as well: "
                                    "the account is locked for a minute after three wrong "
                                    "passwords in a row, and each further wrong password adds "
                                    "another minute to the wait. Try again later, or ask the "
                                    "administrator of this machine to unlock the account."));
  EXPECT_TRUE(TestEnvironment::waitUntil(allShown)) << dialog.height();
  dialog.dismiss();
}
