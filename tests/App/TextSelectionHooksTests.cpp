// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QWidget>

#include "App/TextSelectionHooks.h"
#include "Ui/ScreenText/TextSelectionPopupView.h"
#include "Base/Clock.h"
#include "Base/UserDefaults.h"
#include "Platform/PrimarySelection.h"
#include "Support/Fakes/MemoryClock.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemoryPointerWatcher.h"
#include "Support/SharedSeams.h"
#include "Support/TestEnvironment.h"

namespace {

// Drives TextSelectionHooks with an in-memory pointer, selection, clock and settings store, so a
// text selection in another application can be played out without a desktop. The fixture wires the
// fakes into the hooks' services, and its select() plays one whole gesture. The test then switches
// the setting off and on around such gestures and checks which monitor and popup exist after each
// step. Copy actions write to a list in the fixture, which shows which selection a popup acts on.
class TakenSelection : public PrimarySelection {
 public:
  // Answers within the call itself, so no event loop turn is needed; with a null context, done is
  // never called.
  void readText(QObject* context, Done done) override {
    if (context) done(text);
  }
  quint64 changeCount() override { return changes; }
  // The count rises even when the same text is taken again, so a repeated selection still counts
  // as a change.
  void take(const QString& newText) {
    text = newText;
    ++changes;
  }
  QString text;
  quint64 changes = 0;
};

class TextSelectionHooksTest : public testing::Test {
 protected:
  TextSelectionHooksTest()
      : defaults(std::make_unique<MemoryDefaultsStorage>()),
        clockScope(installShared(&Clock::setShared, static_cast<Clock*>(&clock))) {
    TextSelectionHooks::Services services;
    services.monitor.pointer = &pointer;
    services.monitor.selection = &selection;
    services.popup.pointer = &pointer;
    services.actionsFor = [this](const QString& text) {
      TextSelectionPopupController::Actions actions;
      // The text is captured by value, so each popup's Copy keeps the selection it was made for,
      // even after a later one.
      actions.copy = [this, text] { copied << text; };
      return actions;
    };
    hooks = std::make_unique<TextSelectionHooks>(defaults, std::move(services));
  }

  // A drag over text in another application that selects `text`, and the moment after it.
  void select(QPointF from, const QString& text) {
    // The selection changes while the button is still down, so the new text and count are in place
    // when the release is reported. The clock is then advanced by hand and pending events run, so
    // no real waiting is needed.
    pointer.pressAt(from);
    pointer.dragTo(from + QPointF(80, 0), 5);
    selection.take(text);
    pointer.release();
    clock.advance(100);
    TestEnvironment::processEvents();
  }

  // Members are destroyed in reverse order: the hooks go first, while the pointer and selection
  // they hold by address still exist, and clockScope goes before the clock it installed.
  MemoryClock clock;
  UserDefaults defaults;
  ScopedRestore clockScope;
  MemoryPointerWatcher pointer;
  TakenSelection selection;
  QStringList copied;
  std::unique_ptr<TextSelectionHooks> hooks;
};

}  // namespace

TEST_F(TextSelectionHooksTest, TheSettingStartsAndStopsTheMonitorAndOnePopupIsOpenAtATime) {
  hooks->updateTextSelectionMonitoring();
  EXPECT_EQ(hooks->monitor(), nullptr) << "off by default";
  select({100, 100}, QStringLiteral("ignored"));
  EXPECT_EQ(hooks->popup(), nullptr);

  defaults.set(QStringLiteral("enableTextSelectionPopup"), true);
  hooks->updateTextSelectionMonitoring();
  ASSERT_NE(hooks->monitor(), nullptr);
  TextSelectionMonitor* first = hooks->monitor();
  hooks->updateTextSelectionMonitoring();
  EXPECT_EQ(hooks->monitor(), first) << "an unchanged setting changes nothing";

  select({100, 100}, QStringLiteral("first words"));
  ASSERT_NE(hooks->popup(), nullptr);
  // A QPointer turns null when its object is deleted, which lets the later check see the release
  // without touching freed memory.
  QPointer<TextSelectionPopupController> firstPopup(hooks->popup());
  EXPECT_TRUE(firstPopup->window()->isVisible());
  EXPECT_EQ(TextSelectionPopupController::activePopup(), firstPopup);
  int dismissed = 0;
  firstPopup->onDismiss = [&dismissed] { ++dismissed; };

  select({300, 400}, QStringLiteral("second words"));
  ASSERT_NE(hooks->popup(), nullptr);
  EXPECT_TRUE(firstPopup.isNull()) << "the first popup is released";
  EXPECT_TRUE(hooks->popup()->window()->isVisible());
  EXPECT_EQ(dismissed, 1) << "the replaced popup's onDismiss runs";
  EXPECT_EQ(TextSelectionPopupController::activePopup(), hooks->popup());
  // The new popup's Copy acts on the second selection.
  hooks->popup()->view()->copyButton()->click();
  // Comparing the whole list also shows that the first popup's Copy never ran.
  EXPECT_EQ(copied, QStringList{QStringLiteral("second words")});

  select({300, 400}, QStringLiteral("third"));
  ASSERT_NE(hooks->popup(), nullptr);
  defaults.set(QStringLiteral("enableTextSelectionPopup"), false);
  hooks->updateTextSelectionMonitoring();
  EXPECT_EQ(hooks->monitor(), nullptr);
  EXPECT_EQ(hooks->popup(), nullptr) << "turning the feature off closes the popup";
  EXPECT_EQ(TextSelectionPopupController::activePopup(), nullptr);
  EXPECT_FALSE(pointer.isWatching());

  defaults.set(QStringLiteral("enableTextSelectionPopup"), true);
  hooks->updateTextSelectionMonitoring();
  ASSERT_NE(hooks->monitor(), nullptr);
  EXPECT_TRUE(hooks->monitor()->isMonitoring()) << "a fresh monitor";
  // The setting is still on here, so the monitor goes away through this call alone.
  hooks->stopTextSelectionMonitor();
  EXPECT_EQ(hooks->monitor(), nullptr);
}
