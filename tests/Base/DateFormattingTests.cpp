// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "Base/DateFormatting.h"

namespace {

TEST(DateFormatting, MediumStyleHasNoWeekdayOrZone) {
  // A local time is formatted without a zone conversion, so the expected hour holds on any
  // machine.
  const QDateTime moment(QDate(2026, 12, 16), QTime(21, 7, 37), Qt::LocalTime);
  EXPECT_EQ(
      DateFormatting::mediumDateTime(moment, QLocale(QLocale::English, QLocale::UnitedStates)),
      "Dec 16, 2026 9:07:37 PM");
  const QString german =
      DateFormatting::mediumDateTime(moment, QLocale(QLocale::German, QLocale::Germany));
  EXPECT_TRUE(german.endsWith("21:07:37")) << german.toStdString();
  // 16 December 2026 is a Wednesday, so this is the word a style with the weekday would print.
  EXPECT_FALSE(german.contains("Mittwoch")) << german.toStdString();
  EXPECT_TRUE(german.contains("2026")) << german.toStdString();
}

}  // namespace
