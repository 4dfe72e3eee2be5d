// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// Which network addresses count as public, for the fetches the program makes on its own (link
// previews): an address on this computer or in a local, private or special-purpose range is
// never one. Addresses are given as their bytes in network order, 4 (IPv4) or 16 (IPv6); an
// IPv6 address that carries an IPv4 one (mapped, compatible, NAT64, 6to4) counts as that one.
namespace PublicAddress {

enum class Range {
  global,
  unspecified,    // 0.0.0.0/8, ::
  loopback,       // 127.0.0.0/8, ::1
  privateUse,     // 10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16
  sharedAddress,  // 100.64.0.0/10 (carrier-grade NAT)
  linkLocal,      // 169.254.0.0/16, fe80::/10
  uniqueLocal,    // fc00::/7, and the former site-local fec0::/10
  multicast,      // 224.0.0.0/4, ff00::/8
  reserved,       // 240.0.0.0/4 with the broadcast address
  invalid,        // not 4 or 16 bytes
};

Range classify(const QByteArray& address);
bool isPublic(const QByteArray& address);

}  // namespace PublicAddress
