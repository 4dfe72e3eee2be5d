// SPDX-License-Identifier: GPL-3.0-or-later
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

// The button drawn alone (no window background) and the colour inside its edge, above the
// symbol.
QColor insideEdge(CircleIconButton& button) {
  QImage image(button.size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  button.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image.pixelColor(image.width() / 2, 5);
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
  EXPECT_LE(button.sizeHint().width(), 8 + 20 + 6 + 160 + 8 + 2);
}

TEST(CircleIconButtonTest, ActiveAndDottedIsARingActiveAloneADisc) {
  CircleIconButton button(QStringLiteral("pin"), false, false);
  const QColor accent = button.palette().color(QPalette::Highlight);
  // Active alone: a disc filled with the accent colour.
  button.setState(QStringLiteral("pin.fill"), true, false);
  EXPECT_EQ(insideEdge(button).rgb(), accent.rgb());
  // Active and dotted, or inactive: a ring with nothing inside it.
  button.setState(QStringLiteral("pin.fill"), true, true);
  EXPECT_EQ(insideEdge(button).alpha(), 0);
  button.setState(QStringLiteral("pin"), false, false);
  EXPECT_EQ(insideEdge(button).alpha(), 0);
}
