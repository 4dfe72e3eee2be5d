// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/MediaPlayback.h"

namespace {
MediaPlaybackFactory* g_shared = nullptr;
}

MediaPlaybackFactory* MediaPlaybackFactory::shared() { return g_shared; }
void MediaPlaybackFactory::setShared(MediaPlaybackFactory* factory) { g_shared = factory; }
