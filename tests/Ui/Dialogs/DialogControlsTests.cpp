#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "Ui/Dialogs/DialogControls.h"

namespace {

Category named(const QString& name, const QString& colour, const QString& icon) {
  Category c;
  c.id = QUuid::createUuid();
  c.name = name;
  c.color = colour;
  c.icon = icon;
  return c;
}

// The colour at the middle of the top edge of the ring (1 px in).
QColor ringColour(CircleIconButton& button) {
  QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  button.render(&image);
  return image.pixelColor(image.width() / 2, 1);
}

}  // namespace

TEST(CategoryIndicatorButtonTest, ShowsTheCategoryOrAGreyFolderWithoutOne) {
  CategoryIndicatorButton button;
  EXPECT_EQ(button.title(), QStringLiteral("Uncategorized"));
  EXPECT_EQ(button.symbolName(), QStringLiteral("folder"));
  EXPECT_EQ(button.discColor(), QColor(142, 142, 147));
  button.setCategory(named(QStringLiteral("Work"), QStringLiteral("#FF9500"), QStringLiteral("briefcase")));
  EXPECT_EQ(button.title(), QStringLiteral("Work"));
  EXPECT_EQ(button.symbolName(), QStringLiteral("briefcase"));
  EXPECT_EQ(button.discColor(), QColor(255, 149, 0));
  // A colour that is not hex: grey, the name and icon kept.
  button.setCategory(named(QStringLiteral("Odd"), QStringLiteral("teal"), QStringLiteral("star")));
  EXPECT_EQ(button.discColor(), QColor(142, 142, 147));
  EXPECT_EQ(button.symbolName(), QStringLiteral("star"));
  // A long name stays on one line: the button does not grow past its cut.
  button.setCategory(named(QString(200, QLatin1Char('w')), QStringLiteral("#000"), QStringLiteral("star")));
  EXPECT_LE(button.sizeHint().width(), 8 + 20 + 6 + 160 + 8);
}

TEST(CircleIconButtonTest, ActiveAndDottedIsARingActiveAloneADisc) {
  CircleIconButton button(QStringLiteral("pin"), false, false);
  const QColor accent = button.palette().color(QPalette::Highlight);
  button.setState(QStringLiteral("pin.fill"), true, false);
  const QColor disc = ringColour(button);
  EXPECT_EQ(disc.rgb(), accent.rgb());
  button.setState(QStringLiteral("pin.fill"), true, true);
  // Dashed: the middle of the top edge is on a dash or a gap, never the filled disc inside.
  QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  button.render(&image);
  EXPECT_EQ(image.pixelColor(16, 8).alpha(), 0);
}
