// SPDX-License-Identifier: GPL-3.0-or-later
// The real program takes pictures without loading Qt's image plugins it does not need: a PNG
// copied, stored, shown in the history window with its thumbnail and application icon loads
// none of them (Qt reads PNG itself), a JPEG only the JPEG plugin. Asked to guess, Qt would load
// every plugin installed with its libraries (TIFF, WebP, MNG, ...) for the rest of the session.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QJsonObject>
#include <QRegularExpression>

#include "Support/ProgramSession.h"

namespace {

const char* kSession = R"SH(
start_desktop
plugins() {
  grep -o '/imageformats/[^ ]*' "/proc/$zelkora/maps" | sort -u | tr '\n' ' '
  echo
}
write_png "$HOME/red.png"
copy --target "image/png=@$HOME/red.png"
open_and_read_rows
# (A second and a half for a decoder library that must not load for a PNG.)
# stays-unchanged: no decoder library loads
sleep 1.5
echo "after the png: $(plugins)"
xdotool key Escape; wait_hidden || echo "still shown"
copy --target "image/jpeg=@$HOME/blue.jpg"
open_and_read_rows
_jpeg_read() { plugins | grep -q libqjpeg; }
wait_until 50 _jpeg_read
echo "after the jpeg: $(plugins)"
)SH";

}  // namespace

TEST(ImagePluginX11Test, APngCopiedAndShownLoadsNoImagePluginAndAJpegOnlyItsOwn) {
  const QString missing = ProgramSession::unavailable({QStringLiteral("trayer")});
  if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
  const QString home = ProgramSession::freshHome(QStringLiteral("image-plugins"));
  QImage blue(40, 30, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  ASSERT_TRUE(blue.save(QDir(home).filePath(QStringLiteral("blue.jpg")), "JPEG"));
  QByteArray output;
  ProgramSession::runProgram(home, QString::fromUtf8(kSession), {}, 90000, &output);
  const QString text = QString::fromUtf8(output);
  const QRegularExpressionMatch png =
      QRegularExpression(QStringLiteral("after the png: ([^\\n]*)")).match(text);
  const QRegularExpressionMatch jpeg =
      QRegularExpression(QStringLiteral("after the jpeg: ([^\\n]*)")).match(text);
  ASSERT_TRUE(png.hasMatch() && jpeg.hasMatch()) << output.toStdString();
  // Both pictures are in the history.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("\\brows [^\\n]*"))), 2)
      << output.toStdString();
  EXPECT_EQ(png.captured(1).trimmed().toStdString(), "") << output.toStdString();
  EXPECT_EQ(jpeg.captured(1).trimmed().toStdString(), "/imageformats/libqjpeg.so")
      << output.toStdString();
}
