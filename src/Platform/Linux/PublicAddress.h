// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>

// Which network addresses the fetches the program makes on its own (link previews) may go to:
// only globally reachable unicast addresses, by the blocks IANA sets aside for special purposes
// (IPv4 and IPv6), and never an address of this computer. Everything else is refused: a block
// that is not globally reachable, multicast, reserved or unassigned space, and IPv6 outside the
// global unicast space 2000::/3. An IPv6 address that carries an IPv4 one (IPv4-mapped, NAT64's
// 64:ff9b::/96, 6to4, Teredo) is judged by the IPv4 addresses it carries.
// Addresses are given as their bytes in network order, 4 (IPv4) or 16 (IPv6).
namespace PublicAddress {

enum class Range {
  global,
  unspecified,          // 0.0.0.0/8 ("this network"), ::/128
  loopback,             // 127.0.0.0/8, ::1/128
  privateUse,           // 10.0.0.0/8, 172.16.0.0/12, 192.168.0.0/16
  sharedAddress,        // 100.64.0.0/10 (carrier-grade NAT)
  linkLocal,            // 169.254.0.0/16, fe80::/10
  uniqueLocal,          // fc00::/7, and the former site-local fec0::/10
  multicast,            // 224.0.0.0/4, ff00::/8
  documentation,        // 192.0.2.0/24, 198.51.100.0/24, 203.0.113.0/24, 2001:db8::/32, 3fff::/20
  benchmarking,         // 198.18.0.0/15, 2001:2::/48
  protocolAssignments,  // 192.0.0.0/24, 2001::/23 (but for its globally reachable parts)
  reserved,             // 240.0.0.0/4 with the broadcast address, and every other block that is
                        // not globally reachable or not global unicast space
  invalid,              // not 4 or 16 bytes
};

Range classify(const QByteArray& address);
// True for a globally reachable unicast address (classify() says global).
bool isPublic(const QByteArray& address);

// The addresses of this computer's network interfaces as they are now (bytes in network order);
// false when they cannot be read.
bool addressesOfThisComputer(QList<QByteArray>* own);
// True when `address` (or an IPv4 address it carries) is one of `own`.
bool isOneOf(const QByteArray& address, const QList<QByteArray>& own);

// The rule of the program's link fetches: a public address that is not one of this computer's,
// its interfaces read again at each call.
bool mayFetchFrom(const QByteArray& address);

}  // namespace PublicAddress
