// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <atomic>
#include <optional>

#include "Platform/Linux/MultimediaModule.h"

// Lengths and single frames of local media files, read by GStreamer (a playbin prerolled into
// an appsink, with no clock and no output). Any thread; see MultimediaModule.
namespace GStreamerMediaReader {

std::optional<double> duration(const QString& path, MediaTrack required, QString* error,
                               const std::atomic<bool>* cancelled);
QImage frameNear(const QString& path, double seconds, double toleranceSeconds,
                 const QSize& maxSize, QString* error, const std::atomic<bool>* cancelled);

}  // namespace GStreamerMediaReader
