// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The identifier of the sync container: the store's description carries it when the history is
// mirrored, the cloud database opens it by default, and the deletions name it. Peers and stored
// store descriptions know the container by this spelling, so it stays as it is.
namespace CloudContainer {
inline constexpr const char kIdentifier[] = "iCloud.com.tavick.Zelkora";
}  // namespace CloudContainer
