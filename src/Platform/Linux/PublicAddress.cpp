// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/PublicAddress.h"

#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <array>
#include <cstring>

namespace PublicAddress {

namespace {

using Bytes = const unsigned char*;

struct Block {
  std::array<unsigned char, 16> prefix;
  int bits;
  Range range;
};

bool inBlock(Bytes a, const Block& block) {
  const int whole = block.bits / 8;
  if (std::memcmp(a, block.prefix.data(), whole) != 0) return false;
  const int rest = block.bits % 8;
  if (rest == 0) return true;
  const unsigned char mask = static_cast<unsigned char>(0xFF << (8 - rest));
  return (a[whole] & mask) == (block.prefix[whole] & mask);
}

// IANA's IPv4 special-purpose blocks that are not globally reachable, and the multicast and
// reserved space; every other IPv4 address is global unicast.
constexpr Block kV4Blocks[] = {
    {{0}, 8, Range::unspecified},
    {{10}, 8, Range::privateUse},
    {{100, 64}, 10, Range::sharedAddress},
    {{127}, 8, Range::loopback},
    {{169, 254}, 16, Range::linkLocal},
    {{172, 16}, 12, Range::privateUse},
    // IETF protocol assignments, whole: its two anycast addresses serve no web pages.
    {{192, 0, 0}, 24, Range::protocolAssignments},
    {{192, 0, 2}, 24, Range::documentation},
    // The former 6to4 relay anycast block.
    {{192, 88, 99}, 24, Range::reserved},
    {{192, 168}, 16, Range::privateUse},
    {{198, 18}, 15, Range::benchmarking},
    {{198, 51, 100}, 24, Range::documentation},
    {{203, 0, 113}, 24, Range::documentation},
    {{224}, 4, Range::multicast},
    // Reserved for future use, with the limited broadcast address 255.255.255.255.
    {{240}, 4, Range::reserved},
};

// IANA's IPv6 special-purpose blocks, the more specific first: the globally reachable parts of
// 2001::/23 come before it (but for its anycast addresses 2001:1::1 to 2001:1::3, which serve no
// web pages, as 192.0.0.9 and 192.0.0.10 do not). The forms that carry an IPv4 address are
// judged in classifyV6.
constexpr Block kV6Blocks[] = {
    {{0x00, 0x64, 0xFF, 0x9B, 0x00, 0x01}, 48, Range::reserved},  // local-use NAT64
    {{0x20, 0x01, 0x00, 0x02, 0x00, 0x00}, 48, Range::benchmarking},
    {{0x20, 0x01, 0x00, 0x03}, 32, Range::global},              // AMT
    {{0x20, 0x01, 0x00, 0x04, 0x01, 0x12}, 48, Range::global},  // AS112-v6
    {{0x20, 0x01, 0x00, 0x10}, 28, Range::reserved},            // the former ORCHID
    {{0x20, 0x01, 0x00, 0x20}, 28, Range::global},              // ORCHIDv2
    {{0x20, 0x01, 0x00, 0x30}, 28, Range::global},              // drone remote ID
    {{0x20, 0x01, 0x0D, 0xB8}, 32, Range::documentation},
    {{0x20, 0x01, 0x00, 0x00}, 23, Range::protocolAssignments},
    {{0x3F, 0xFF}, 20, Range::documentation},
    {{0xFC}, 7, Range::uniqueLocal},
    {{0xFE, 0x80}, 10, Range::linkLocal},
    {{0xFE, 0xC0}, 10, Range::uniqueLocal},  // the former site-local
    {{0xFF}, 8, Range::multicast},
    // Global unicast space; the rest of the IPv6 space (the discard-only 100::/64, the segment
    // routing 5f00::/16, the former IPv4-compatible ::/96, ...) is not.
    {{0x20}, 3, Range::global},
};

Range classifyV4(Bytes a) {
  for (const Block& block : kV4Blocks)
    if (inBlock(a, block)) return block.range;
  return Range::global;
}

bool allZero(Bytes a, int count) {
  for (int i = 0; i < count; ++i)
    if (a[i]) return false;
  return true;
}

bool startsWith(Bytes a, std::initializer_list<unsigned char> prefix) {
  return std::memcmp(a, prefix.begin(), prefix.size()) == 0;
}

// The IPv4 addresses an IPv6 one carries (none, one or, for Teredo, two).
QList<QByteArray> carriedV4(Bytes a) {
  const auto v4 = [](Bytes at) { return QByteArray(reinterpret_cast<const char*>(at), 4); };
  // ::ffff:a.b.c.d, IPv4-mapped
  if (allZero(a, 10) && a[10] == 0xFF && a[11] == 0xFF) return {v4(a + 12)};
  // 64:ff9b::a.b.c.d, NAT64
  if (startsWith(a, {0x00, 0x64, 0xFF, 0x9B}) && allZero(a + 4, 8)) return {v4(a + 12)};
  // 2002:aabb:ccdd::/48, 6to4
  if (a[0] == 0x20 && a[1] == 0x02) return {v4(a + 2)};
  // 2001:0:<server>:<flags>:<port>:<client, inverted>, Teredo
  if (startsWith(a, {0x20, 0x01, 0x00, 0x00})) {
    QByteArray client = v4(a + 12);
    for (char& byte : client) byte = static_cast<char>(~byte);
    return {v4(a + 4), client};
  }
  return {};
}

Range classifyV6(Bytes a) {
  if (allZero(a, 16)) return Range::unspecified;
  if (allZero(a, 15) && a[15] == 1) return Range::loopback;
  const QList<QByteArray> carried = carriedV4(a);
  if (!carried.isEmpty()) {
    for (const QByteArray& v4 : carried)
      if (const Range range = classifyV4(reinterpret_cast<Bytes>(v4.constData()));
          range != Range::global)
        return range;
    return Range::global;
  }
  for (const Block& block : kV6Blocks)
    if (inBlock(a, block)) return block.range;
  return Range::reserved;
}

}  // namespace

Range classify(const QByteArray& address) {
  const auto* bytes = reinterpret_cast<Bytes>(address.constData());
  if (address.size() == 4) return classifyV4(bytes);
  if (address.size() == 16) return classifyV6(bytes);
  return Range::invalid;
}

bool isPublic(const QByteArray& address) { return classify(address) == Range::global; }

bool addressesOfThisComputer(QList<QByteArray>* own) {
  own->clear();
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
    if (!entry->ifa_addr) continue;
    if (entry->ifa_addr->sa_family == AF_INET) {
      const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
      own->append(QByteArray(reinterpret_cast<const char*>(&in->sin_addr), 4));
    } else if (entry->ifa_addr->sa_family == AF_INET6) {
      const auto* in6 = reinterpret_cast<const sockaddr_in6*>(entry->ifa_addr);
      own->append(QByteArray(reinterpret_cast<const char*>(&in6->sin6_addr), 16));
    }
  }
  ::freeifaddrs(list);
  return true;
}

bool isOneOf(const QByteArray& address, const QList<QByteArray>& own) {
  if (own.contains(address)) return true;
  if (address.size() != 16) return false;
  for (const QByteArray& v4 : carriedV4(reinterpret_cast<Bytes>(address.constData())))
    if (own.contains(v4)) return true;
  return false;
}

bool mayFetchFrom(const QByteArray& address) {
  if (!isPublic(address)) return false;
  // When the interfaces cannot be read, no address is known not to be this computer's.
  QList<QByteArray> own;
  return addressesOfThisComputer(&own) && !isOneOf(address, own);
}

}  // namespace PublicAddress
