// SPDX-License-Identifier: GPL-3.0-or-later
// The focus ring as the program draws it, in the light and the dark theme: the Ui kit as the
// launch installs it (theme manager, palette and style) and the history window the program
// makes, on the offscreen platform. Each control gets the keyboard as Tab gives it, and the ring
// is looked for in the pixels the control paints: its search field, a header button and the
// list (round its current row), and a push button and a check box the style paints alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

#include "App/StatusBarHistoryWindow.h"
#include "App/UiKitServices.h"
#include "Base/Settings.h"
#include "Base/UserDefaults.h"
#include "Support/ClipboardManagerTestSupport.h"
#include "Support/Fakes/MemoryDefaultsStorage.h"
#include "Support/Fakes/MemoryPointerWatcher.h"
#include "Support/Fakes/MemorySystemAppearance.h"
#include "Support/Fakes/MemoryWindowSystem.h"
#include "Support/SharedSeams.h"
#include "Ui/Kit/ColorMath.h"
#include "Ui/Kit/KeyboardNavigableTextField.h"
#include "Ui/Kit/Popover.h"
#include "Ui/Kit/ScreenGeometry.h"
#include "Ui/Kit/ThemeStyle.h"
#include "Ui/Kit/TokenizedSearchField.h"
#include "Ui/Root/ClipboardRootView.h"
#include "Ui/Root/HeaderBar.h"

namespace {

class OneScreen : public ScreenProvider {
 public:
  QList<Screen> screens() const override {
    return {{QRectF(0, 0, 1920, 1080), QRectF(0, 0, 1920, 1055)}};
  }
};

// The pixels of `image` inside `area` that have `colour` (each channel within a few steps).
int pixelsOf(const QImage& image, const QColor& colour, const QRect& area) {
  int count = 0;
  const QRect inside = area.intersected(image.rect());
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor pixel = image.pixelColor(x, y);
      if (std::abs(pixel.red() - colour.red()) <= 6 &&
          std::abs(pixel.green() - colour.green()) <= 6 &&
          std::abs(pixel.blue() - colour.blue()) <= 6)
        ++count;
    }
  return count;
}

class FocusRingTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    auto replaced = std::make_unique<UserDefaults>(std::make_unique<MemoryDefaultsStorage>());
    UserDefaults::setStandard(replaced.get());
    defaults = std::move(replaced);
    Settings::windowAppearAnimation.set(QStringLiteral("instant"));
    Settings::dockedWindowAutoHide.set(false);
    Settings::copyHistoryDockPosition.set(QStringLiteral("right"));
    Settings::selectedTheme.set(QStringLiteral("Light"));
    styleBefore = QApplication::style()->name();
    uiKit = UiKitServices::install(std::make_unique<MemorySystemAppearance>(), false);
  }

  void TearDown() override {
    for (QWidget* shown : QApplication::topLevelWidgets()) shown->hide();
    window.reset();
    uiKit.reset();
    QApplication::setStyle(QStyleFactory::create(styleBefore));
    HistoryTest::TearDown();
  }

  void settle() {
    TestEnvironment::processEvents();
    clock.advance(300);
    TestEnvironment::processEvents();
  }

  // Makes `top` the active window, so that the focus given in it is the application's.
  static void activate(QWidget* top) {
    top->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(top));
  }

  // How many pixels of the ring colour `ringed` paints (itself and its children, as grabbed)
  // before and after `control` gets the keyboard as Tab gives it.
  struct Counts {
    int before = 0;
    int after = 0;
  };
  static Counts ringPixels(QWidget* control, QWidget* ringed) {
    Counts counts;
    control->clearFocus();
    TestEnvironment::processEvents();
    const QColor ring = ThemeStyle::ringColor(ringed->palette());
    counts.before = pixelsOf(ringed->grab().toImage(), ring, ringed->rect());
    control->setFocus(Qt::TabFocusReason);
    TestEnvironment::processEvents();
    counts.after = pixelsOf(ringed->grab().toImage(), ring, ringed->rect());
    return counts;
  }

  OneScreen screens;
  ScopedRestore screenScope =
      installShared(&ScreenProvider::setShared, static_cast<ScreenProvider*>(&screens));
  MemoryWindowSystem windows;
  MemoryPointerWatcher pointer;
  QString styleBefore;
  std::unique_ptr<UiKitServices> uiKit;
  std::unique_ptr<StatusBarHistoryWindow> window;
};

// The ring is a line round the control's edge: the focus adds at least as many pixels of its
// colour as the width and height of `area` together (the four sides hold about twice that).
void expectRing(const char* what, int before, int after, const QRect& area) {
  EXPECT_GE(after - before, area.width() + area.height())
      << what << ": " << before << " ring pixels before the focus, " << after << " with it";
}

}  // namespace

TEST_F(FocusRingTest, EveryFocusedControlShowsTheRingInTheLightAndTheDarkTheme) {
  ASSERT_NE(ThemeStyle::shared(), nullptr) << "the launch's Ui kit installs the program's style";
  ClipboardManager& items = makeManager();
  for (int copy = 0; copy < 5; ++copy)
    items.addClipboardItem(text(QStringLiteral("copy %1").arg(copy), copy));

  for (const char* theme : {"Light", "Dark"}) {
    SCOPED_TRACE(theme);
    Settings::selectedTheme.set(QString::fromLatin1(theme));
    settle();
    const QPalette palette = QApplication::palette();
    EXPECT_GE(ColorMath::contrastRatio(ThemeStyle::ringColor(palette),
                                       palette.color(QPalette::Window)),
              3.0);

    window = std::make_unique<StatusBarHistoryWindow>(items, &windows, &pointer);
    settle();
    window->showWindow();
    settle();
    ASSERT_TRUE(window->isWindowVisible());
    QWidget* history = window->window();
    activate(history);
    auto* root = history->findChild<ClipboardRootView*>();
    auto* list = history->findChild<QListView*>(QStringLiteral("historyList"));
    ASSERT_NE(root, nullptr);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(TestEnvironment::waitUntil([&] { return list->model()->rowCount() == 5; }));

    // The list takes the keyboard with a current row, and the ring goes round that row.
    list->clearFocus();
    list->selectionModel()->clearCurrentIndex();
    TestEnvironment::processEvents();
    const QImage unfocused = list->grab().toImage();
    list->setFocus(Qt::TabFocusReason);
    TestEnvironment::processEvents();
    ASSERT_TRUE(list->currentIndex().isValid()) << "the list has the keyboard and a current row";
    EXPECT_EQ(ThemeStyle::shared()->ringedWidget(), list);
    const QRect row =
        list->visualRect(list->currentIndex()).translated(list->viewport()->pos());
    const QColor ring = ThemeStyle::ringColor(list->palette());
    expectRing("current row", pixelsOf(unfocused, ring, row),
               pixelsOf(list->grab().toImage(), ring, row), row.intersected(list->rect()));

    QToolButton* button = nullptr;
    for (QToolButton* candidate : root->headerBar()->findChildren<QToolButton*>())
      if (candidate->isVisible() && candidate->focusPolicy() & Qt::TabFocus) {
        button = candidate;
        break;
      }
    ASSERT_NE(button, nullptr) << "a button of the header takes the keyboard";
    Counts counts = ringPixels(button, button);
    expectRing("header button", counts.before, counts.after, button->rect());

    // The header's search, opened as typing opens it, then left without the keyboard for a
    // moment (which keeps it open).
    root->headerBar()->showHeaderSearch();
    TokenizedSearchField* field = root->headerBar()->searchField();
    TestEnvironment::processEvents();
    ASSERT_TRUE(field->isVisible());
    counts = ringPixels(field->textField(), field);
    EXPECT_EQ(ThemeStyle::shared()->ringedWidget(), field) << "round the whole field";
    expectRing("search field", counts.before, counts.after, field->rect());

    // Controls the style paints alone.
    QWidget others;
    auto* layout = new QVBoxLayout(&others);
    auto* push = new QPushButton(QStringLiteral("Clear History"), &others);
    auto* check = new QCheckBox(QStringLiteral("Keep pinned items"), &others);
    layout->addWidget(push);
    layout->addWidget(check);
    others.show();
    activate(&others);
    counts = ringPixels(push, push);
    expectRing("push button", counts.before, counts.after, push->rect());
    counts = ringPixels(check, check);
    expectRing("check box", counts.before, counts.after, check->rect());
    others.hide();
    window.reset();
  }
}

// An unticked check box or radio button shows where it is in both themes: its edge stands out
// from the window by 3 to 1 at least (on a dark window the desktop's style drew it a shade off
// the window colour, so a row's switch was a dark square on a dark row).
TEST_F(FocusRingTest, AnUntickedBoxShowsItsEdgeInTheLightAndTheDarkTheme) {
  for (const char* theme : {"Light", "Dark"}) {
    SCOPED_TRACE(theme);
    Settings::selectedTheme.set(QString::fromLatin1(theme));
    settle();
    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    auto* check = new QCheckBox(&holder);
    auto* radio = new QRadioButton(&holder);
    layout->addWidget(check);
    layout->addWidget(radio);
    holder.show();
    TestEnvironment::processEvents();
    for (QAbstractButton* box : {static_cast<QAbstractButton*>(check),
                                 static_cast<QAbstractButton*>(radio)}) {
      const QImage painted = box->grab().toImage();
      QColor window = box->palette().color(QPalette::Window);
      window.setAlpha(255);
      double strongest = 1;
      for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
          strongest = std::max(strongest, ColorMath::contrastRatio(painted.pixelColor(x, y), window));
      EXPECT_GE(strongest, 3.0) << box->metaObject()->className();
    }
  }
}
