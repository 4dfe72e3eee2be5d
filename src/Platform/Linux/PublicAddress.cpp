// SPDX-License-Identifier: GPL-3.0-or-later
#include "Platform/Linux/PublicAddress.h"

#include <cstring>

namespace PublicAddress {

namespace {

using Bytes = const unsigned char*;

Range classifyV4(Bytes a) {
  if (a[0] == 0) return Range::unspecified;
  if (a[0] == 127) return Range::loopback;
  if (a[0] == 10 || (a[0] == 172 && (a[1] & 0xF0) == 16) || (a[0] == 192 && a[1] == 168))
    return Range::privateUse;
  if (a[0] == 100 && (a[1] & 0xC0) == 64) return Range::sharedAddress;
  if (a[0] == 169 && a[1] == 254) return Range::linkLocal;
  if ((a[0] & 0xF0) == 224) return Range::multicast;
  if ((a[0] & 0xF0) == 240) return Range::reserved;
  return Range::global;
}

bool startsWith(Bytes a, std::initializer_list<unsigned char> prefix) {
  return std::memcmp(a, prefix.begin(), prefix.size()) == 0;
}

bool allZero(Bytes a, int count) {
  for (int i = 0; i < count; ++i)
    if (a[i]) return false;
  return true;
}

Range classifyV6(Bytes a) {
  if (allZero(a, 16)) return Range::unspecified;
  if (allZero(a, 15) && a[15] == 1) return Range::loopback;
  // ::ffff:a.b.c.d (mapped) and ::a.b.c.d (the former compatible form).
  if (allZero(a, 10) && ((a[10] == 0xFF && a[11] == 0xFF) || (a[10] == 0 && a[11] == 0)))
    return classifyV4(a + 12);
  // 64:ff9b::a.b.c.d (NAT64) and 2002:aabb:ccdd::/48 (6to4).
  if (startsWith(a, {0x00, 0x64, 0xFF, 0x9B}) && allZero(a + 4, 8)) return classifyV4(a + 12);
  if (a[0] == 0x20 && a[1] == 0x02) return classifyV4(a + 2);
  if (a[0] == 0xFE && (a[1] & 0xC0) == 0x80) return Range::linkLocal;
  if ((a[0] & 0xFE) == 0xFC || (a[0] == 0xFE && (a[1] & 0xC0) == 0xC0)) return Range::uniqueLocal;
  if (a[0] == 0xFF) return Range::multicast;
  return Range::global;
}

}  // namespace

Range classify(const QByteArray& address) {
  const auto* bytes = reinterpret_cast<Bytes>(address.constData());
  if (address.size() == 4) return classifyV4(bytes);
  if (address.size() == 16) return classifyV6(bytes);
  return Range::invalid;
}

bool isPublic(const QByteArray& address) { return classify(address) == Range::global; }

}  // namespace PublicAddress
