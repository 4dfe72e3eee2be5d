// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

// Media files the tests make for themselves in the temporary home.
namespace MediaTestFiles {
// A PCM WAV file of `seconds` of silence.
QString writeWav(const QString& name, double seconds, int sampleRate = 44100, int channels = 2);
// An image in `format` ("PNG", "JPEG").
QByteArray encodedImage(const QSize& size, const QColor& color, const char* format = "PNG");
// A video (Motion JPEG in a QuickTime container, whatever `name` ends with; GStreamer's base and
// good plugins write and read it) at 25 frames a second: frame i shows
// colors[i / 25 % colors.size()], i.e. one colour per second. `rotation` (degrees, clockwise
// when shown) goes into the track's matrix. Empty when it cannot be written. Only in a build
// with GStreamer.
#if ZELKORA_WITH_GSTREAMER
QString writeVideo(const QString& name, const QSize& size, const QList<QColor>& colorPerSecond,
                   int rotationDegrees = 0);
#endif
// The colour of the centre pixel.
QColor centre(const QImage& image);
}  // namespace MediaTestFiles
