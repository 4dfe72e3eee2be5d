// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

#include "Base/UserDefaults.h"
#include "Platform/PasteboardType.h"
#include "Support/Fakes/MemoryPasteboard.h"
#include "Ui/Shelves/CopyStackView.h"

namespace {

using Mode = CopyStackView::Mode;
using Presentation = CopyStackView::Presentation;

// Collects the text of each label at any depth below the view, since findChildren searches
// recursively. Tests can then look for a wording without depending on how the view nests its
// labels.
QStringList labelTexts(const QWidget& view) {
  QStringList texts;
  for (const QLabel* label : view.findChildren<QLabel*>()) texts.append(label->text());
  return texts;
}

// The table pins the order in which the rules win. A single picture that loads beats both the mode
// and the stacked flag; one that fails to load falls back to a file form, and outside the copy
// preview that is a row even when stacked is true.
TEST(CopyStackViewRules, EachListOfFilesHasOnePresentation) {
  const QUrl one = QUrl::fromLocalFile("/a"), two = QUrl::fromLocalFile("/b");
  const struct {
    const char* what;
    Mode mode;
    QList<QUrl> files;
    // The stacked flag, not the mode of the same name, chooses between pile and list: Mode::list
    // with the flag true gives stacked, while Mode::stacked with it false gives list. In the copy
    // preview the flag changes nothing in these rows.
    bool isImage, loads, stacked;
    Presentation expected;
  } cases[] = {
      {"nothing", Mode::standard, {}, false, false, true, Presentation::empty},
      {"a picture", Mode::standard, {one}, true, true, true, Presentation::singleImage},
      {"a picture in the copy preview", Mode::copyPreview, {one}, true, true, true, Presentation::singleImage},
      {"an unreadable picture, stacked", Mode::standard, {one}, true, false, true, Presentation::fileRow},
      {"an unreadable picture in the copy preview", Mode::copyPreview, {one}, true, false, true, Presentation::copyPreviewFile},
      {"one file, stacked", Mode::list, {one}, false, false, true, Presentation::stacked},
      {"one file, not stacked", Mode::standard, {one}, false, false, false, Presentation::fileRow},
      {"one file in the copy preview", Mode::copyPreview, {one}, false, false, false, Presentation::copyPreviewFile},
      {"two files, stacked", Mode::standard, {one, two}, false, false, true, Presentation::stacked},
      {"two files, not stacked", Mode::stacked, {one, two}, false, false, false, Presentation::list},
      {"two files in the copy preview", Mode::copyPreview, {one, two}, false, false, false, Presentation::copyPreviewStack},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CopyStackView::presentationFor(c.mode, c.files, c.isImage, c.loads, c.stacked),
              c.expected)
        << c.what;
}

TEST(CopyStackViewRules, SizesFollowTheLargestDimensionAndCardsFanOut) {
  // Both 0 and 50 land on the lower bounds, so a view that has no size yet still gets usable
  // measures. The card is 0.6 of the stack's side: 50 gives 30, and 1000 below gives 600.
  for (double small : {0.0, 50.0}) {
    const auto s = CopyStackView::sizesFor(small);
    EXPECT_EQ(std::tuple(s.rowIcon, s.rowNameWidth, s.stackSide, s.stackCard),
              std::tuple(20.0, 100.0, 50.0, 30.0));
  }
  // At 1000 the row's icon and name width have stopped at 40 and 250, while the stack's side still
  // follows the full dimension.
  const auto big = CopyStackView::sizesFor(1000);
  EXPECT_EQ(std::tuple(big.rowIcon, big.rowNameWidth, big.stackSide, big.stackCard),
            std::tuple(40.0, 250.0, 1000.0, 600.0));

  // Rounds to one decimal so that the exact comparisons below don't depend on floating-point noise
  // in the computed angles and offsets.
  const auto g = [](int i, int n) {
    const auto c = CopyStackView::stackCardGeometry(i, n);
    return std::tuple(std::round(c.rotation * 10) / 10, std::round(c.x * 10) / 10,
                      std::round(c.y * 10) / 10);
  };
  EXPECT_EQ(g(0, 1), std::tuple(0.0, 0.0, 0.0));
  // With three cards the fan is symmetric: rotation goes 5, 0, -5 and x follows it at 0.84 per
  // degree (5 gives 4.2), while y grows by 3 per card.
  EXPECT_EQ(g(0, 3), std::tuple(5.0, 4.2, 0.0));
  EXPECT_EQ(g(1, 3), std::tuple(0.0, 0.0, 3.0));
  EXPECT_EQ(g(2, 3), std::tuple(-5.0, -4.2, 6.0));
  // Two cards are not spread around a centre: the first lies straight, and the second takes the
  // whole turn of -10 degrees, with x at -8.4 and y at 6.
  EXPECT_EQ(g(0, 2), std::tuple(0.0, 0.0, 0.0));
  EXPECT_EQ(g(1, 2), std::tuple(-10.0, -8.4, 6.0));
}

TEST(CopyStackViewWidget, ShowsItsFilesWithACloseButtonOutsideTheCopyPreview) {
  QTemporaryDir dir;
  QList<QUrl> files;
  // The files need only exist, so they stay empty. Each QFile closes at the end of its turn of the
  // loop, before a view is built on the list.
  for (int i = 0; i < 5; ++i) {
    QFile file(dir.filePath(QString("f%1.txt").arg(i)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    files.append(QUrl::fromLocalFile(file.fileName()));
  }
  int closes = 0;
  // The counter is captured by reference and declared before the view, so it outlives the callback
  // that writes to it.
  CopyStackView five(Mode::standard, files, false, [&] { ++closes; });
  EXPECT_EQ(five.presentation(), Presentation::stacked);
  EXPECT_TRUE(labelTexts(five).contains("5 Items"));
  auto* close = five.findChild<QToolButton*>();
  ASSERT_TRUE(close);
  EXPECT_EQ(close->toolTip(), "Close Copy Preview");
  close->click();
  EXPECT_EQ(closes, 1);

  CopyStackView one(Mode::standard, files.mid(0, 1), false, {});
  // A single file needs the singular wording, which a plain count followed by "Items" would get
  // wrong.
  EXPECT_TRUE(labelTexts(one).contains("1 Item"));
  CopyStackView empty(Mode::standard, {}, false, {});
  EXPECT_TRUE(labelTexts(empty).contains("No files in stack"));
  CopyStackView copyPreview(Mode::copyPreview, files, false, {});
  EXPECT_EQ(copyPreview.presentation(), Presentation::copyPreviewStack);
  // The copy preview may have other tool buttons, so the test checks each tooltip instead of
  // expecting no buttons at all.
  for (QToolButton* button : copyPreview.findChildren<QToolButton*>())
    EXPECT_NE(button->toolTip(), "Close Copy Preview");

  // The list's copy button puts the row's file on the clipboard.
  MemoryPasteboard pasteboard;
  Pasteboard::setGeneral(&pasteboard);
  // Set only now because the five-file view above has to come out stacked; with the flag false the
  // same mode and files give a list.
  UserDefaults::standard().set("copyStackStacked", false);
  CopyStackView list(Mode::standard, files, false, {});
  EXPECT_EQ(list.presentation(), Presentation::list);
  QList<QToolButton*> copies;
  // Filtering by tooltip leaves out the other tool buttons, such as the close button. The order
  // found is taken to be the row order, so copies[3] must belong to files[3].
  for (QToolButton* button : list.findChildren<QToolButton*>())
    if (button->toolTip() == "Copy this file") copies.append(button);
  ASSERT_EQ(copies.size(), 5);
  // A row other than the first is clicked, so a button that always copied the first file would be
  // caught.
  copies[3]->click();
  ASSERT_EQ(pasteboard.pasteboardItems().size(), 1);
  // The file URL is stored as its percent-encoded bytes, hence the comparison with toEncoded() and
  // not with a path.
  EXPECT_EQ(pasteboard.pasteboardItems()[0].dataForType(PasteboardType::fileURL),
            files[3].toEncoded());
  // The fake is a local of this test, so the general pasteboard must stop pointing at it before it
  // is destroyed.
  Pasteboard::setGeneral(nullptr);
}

}  // namespace
