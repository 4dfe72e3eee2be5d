#include <gtest/gtest.h>

#include "Support/Fakes/MemoryWindowSystem.h"

namespace {

MemoryWindowSystem::Window window(qint64 pid, WindowSystem::WindowType type, bool hidden = false) {
  MemoryWindowSystem::Window w;
  w.pid = pid;
  w.types = {type};
  w.state.hidden = hidden;
  return w;
}

}  // namespace

// The window a paste goes back to: the front-most normal or dialog window of the process, a
// visible one before a hidden (minimised) one.
TEST(WindowSystemTest, FrontWindowOfAProcess) {
  using Type = WindowSystem::WindowType;
  MemoryWindowSystem windows;
  windows.addWindow(1, window(10, Type::normal));
  windows.addWindow(2, window(20, Type::normal));
  windows.addWindow(3, window(10, Type::dialog));
  windows.addWindow(4, window(10, Type::normal, true));
  windows.addWindow(5, window(10, Type::utility));
  windows.addWindow(6, window(30, Type::normal, true));
  windows.addWindow(7, window(40, Type::dock));

  EXPECT_EQ(windows.frontWindowOfProcess(10), 3u) << "front-most visible normal or dialog";
  EXPECT_EQ(windows.frontWindowOfProcess(20), 2u);
  EXPECT_EQ(windows.frontWindowOfProcess(30), 6u) << "only a hidden one";
  EXPECT_EQ(windows.frontWindowOfProcess(40), std::nullopt) << "a panel is no paste target";
  EXPECT_EQ(windows.frontWindowOfProcess(99), std::nullopt);
  EXPECT_EQ(windows.frontWindowOfProcess(0), std::nullopt);
}
