// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <utility>

// Process-wide seams (the shared clock, clipboard, settings, secret store, ...) are installed by
// tests and must be put back when the test ends, also when an ASSERT returns early, so that the
// next test of the same program starts from the defaults.
class ScopedRestore {
 public:
  ScopedRestore() = default;
  explicit ScopedRestore(std::function<void()> restore) : restore_(std::move(restore)) {}
  ScopedRestore(ScopedRestore&& other) noexcept : restore_(std::exchange(other.restore_, {})) {}
  ScopedRestore& operator=(ScopedRestore&& other) noexcept {
    if (this != &other) {
      run();
      restore_ = std::exchange(other.restore_, {});
    }
    return *this;
  }
  ScopedRestore(const ScopedRestore&) = delete;
  ScopedRestore& operator=(const ScopedRestore&) = delete;
  ~ScopedRestore() { run(); }

  // Restores now instead of at the end of the scope.
  void run() {
    if (auto restore = std::exchange(restore_, {})) restore();
  }

 private:
  std::function<void()> restore_;
};

// Installs `object` through `install` and uninstalls it (installs null) when the returned guard
// ends: `auto clockScope = installShared(&Clock::setShared, &clock);`.
template <class Installed>
[[nodiscard]] ScopedRestore installShared(void (*install)(Installed*), Installed* object) {
  install(object);
  return ScopedRestore([install] { install(nullptr); });
}

namespace SharedSeams {
// Puts every process-wide seam back to its default and forgets what tests set in the shared
// helpers. The test main calls it after each test, as a last guard behind the fixtures.
void restoreDefaults();
// Installs settings read from and written to the settings file of the current home as the
// standard settings, as a program started there has (the program's own standard settings keep
// the file of the home they were first used in). The test main calls it before each test.
void useCaseSettings();
}  // namespace SharedSeams
