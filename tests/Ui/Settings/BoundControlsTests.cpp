// SPDX-License-Identifier: GPL-3.0-or-later
// The switch, menu and number field of the settings pages, bound to one setting each: what they
// show, what they write, and what they show when the setting refuses a value.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QWidget>
#include <functional>
#include <memory>

#include "Base/Settings.h"
#include "Base/SettingsDefaults.h"
#include "Base/UserDefaults.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Ui/Settings/SettingsComponents.h"

namespace {

class BoundControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    defaults = std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
    UserDefaults::setStandard(defaults.get());
    SettingsDefaults::registerDefaults(*defaults);
    parent = std::make_unique<QWidget>();
  }
  void TearDown() override {
    parent.reset();
    UserDefaults::setStandard(nullptr);
  }

  std::unique_ptr<UserDefaults> defaults;
  std::unique_ptr<QWidget> parent;
};

// The dock edge offers its six choices; a menu entry outside them is what a refused write looks
// like from the menu.
const SettingsControls::Options kEdges = {{QStringLiteral("left"), QStringLiteral("Left")},
                                          {QStringLiteral("right"), QStringLiteral("Right")},
                                          {QStringLiteral("detached"), QStringLiteral("Detached")}};

void choose(QComboBox* menu, const QString& value) {
  const int index = menu->findData(value);
  ASSERT_GE(index, 0);
  menu->setCurrentIndex(index);
  emit menu->activated(index);
}

TEST_F(BoundControlsTest, AMenuWritesAChoiceAndShowsTheStoredOneAgainWhenTheSettingRefuses) {
  QComboBox* menu = SettingsControls::makePicker(Settings::copyHistoryDockPosition, kEdges,
                                                 QStringLiteral("Edge"), parent.get());
  EXPECT_EQ(menu->currentData().toString(), QStringLiteral("right")) << "the default";
  choose(menu, QStringLiteral("left"));
  EXPECT_EQ(Settings::copyHistoryDockPosition.get(), QStringLiteral("left"));

  choose(menu, QStringLiteral("detached"));
  EXPECT_EQ(defaults->stringForKey(Settings::copyHistoryDockPosition.key()), QStringLiteral("left"))
      << "nothing written";
  EXPECT_EQ(menu->currentData().toString(), QStringLiteral("left"));

  // A refused value stored by other means shows as the setting reads it: its default.
  defaults->set(Settings::copyHistoryDockPosition.key(), QStringLiteral("detached"));
  EXPECT_EQ(menu->currentData().toString(), QStringLiteral("right"));
}

TEST_F(BoundControlsTest, AGuardedSwitchWritesOnlyWhenTheGuardLetsTheChangeThrough) {
  std::function<void()> pending;
  QCheckBox* box = SettingsControls::makeSwitch(
      Settings::playCopySound, QStringLiteral("Sound"), parent.get(),
      [&](const QVariant&, std::function<void()> apply) { pending = std::move(apply); });
  ASSERT_TRUE(box->isChecked()) << "on by default";
  box->click();
  EXPECT_TRUE(box->isChecked()) << "the stored value while the guard decides";
  EXPECT_TRUE(Settings::playCopySound.get());
  ASSERT_TRUE(pending);
  pending();
  EXPECT_FALSE(Settings::playCopySound.get());
  EXPECT_FALSE(box->isChecked());

  // A change made elsewhere shows at once.
  Settings::playCopySound.set(true);
  EXPECT_TRUE(box->isChecked());
}

TEST_F(BoundControlsTest, ANumberFieldShowsTheValueTheSettingKeptAfterAWrite) {
  // The field's range is wider than the setting's (5 to 200 characters).
  QDoubleSpinBox* field =
      SettingsControls::makeNumber(Settings::menuBarPreviewMaxChars, 0, 500, 1, 0, QString(),
                                   QStringLiteral("Characters"), parent.get());
  EXPECT_EQ(field->value(), 30.0) << "the default";
  field->setValue(80);
  EXPECT_EQ(Settings::menuBarPreviewMaxChars.get(), 80.0);
  field->setValue(400);
  EXPECT_EQ(Settings::menuBarPreviewMaxChars.get(), 200.0) << "brought into range";
  EXPECT_EQ(field->value(), 200.0);
  field->setValue(1);
  EXPECT_EQ(field->value(), 5.0);
}

}  // namespace
