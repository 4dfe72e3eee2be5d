// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Engines receive their platform services from their owner (the program's LinuxPlatform, or a
// test's fakes); none of them falls back to a real implementation of its own. A missing service
// is a wiring fault, so it stops the program at once and names what is missing.
template <class Service>
Service requireService(Service service, const char* owner, const char* serviceName) {
  if (!service)
    qFatal("%s: no %s was given (LinuxPlatform provides it; tests install a fake)", owner,
           serviceName);
  return service;
}
