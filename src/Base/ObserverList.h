// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

// Observers of one event, each under the token add() returned, called with the arguments of
// `Signature` (void(Args...)). Not thread-safe: one thread adds, removes and notifies.
template <class Signature>
class ObserverList;

template <class... Args>
class ObserverList<void(Args...)> {
 public:
  using Observer = std::function<void(Args...)>;

  int add(Observer observer) {
    const int token = m_nextToken++;
    m_observers.emplace(token, std::move(observer));
    return token;
  }
  void remove(int token) { m_observers.erase(token); }

  // Calls each observer in the order they were added. An observer may remove itself (or others)
  // while it runs; one removed before its turn is not called.
  void notify(Args... args) {
    std::vector<int> tokens;
    tokens.reserve(m_observers.size());
    for (const auto& entry : m_observers) tokens.push_back(entry.first);
    for (int token : tokens) {
      const auto found = m_observers.find(token);
      if (found == m_observers.end()) continue;
      const Observer observer = found->second;
      observer(args...);
    }
  }

 private:
  std::map<int, Observer> m_observers;
  int m_nextToken = 1;
};
