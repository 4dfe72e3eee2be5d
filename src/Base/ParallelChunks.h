// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <thread>
#include <vector>

// Work over [0, count) handed out in chunks to whichever thread asks next.
class ChunkCursor {
 public:
  ChunkCursor(size_t count, size_t chunk) : m_count(count), m_chunk(std::max<size_t>(chunk, 1)) {}

  // The next chunk [begin, end); false once every chunk was handed out.
  bool take(size_t& begin, size_t& end) {
    begin = m_next.fetch_add(m_chunk);
    if (begin >= m_count) return false;
    end = std::min(m_count, begin + m_chunk);
    return true;
  }

  // How many threads are worth starting for the chunks: at most `most`, one per chunk.
  size_t threadsFor(size_t most) const {
    const size_t chunks = (m_count + m_chunk - 1) / m_chunk;
    return std::clamp<size_t>(std::min<size_t>(std::thread::hardware_concurrency(), most), 1,
                              std::max<size_t>(chunks, 1));
  }

 private:
  std::atomic<size_t> m_next{0};
  const size_t m_count;
  const size_t m_chunk;
};

// Runs `body` on the calling thread and on `threads` - 1 more, and returns once all returned.
template <typename Body>
void runOnThreads(size_t threads, const Body& body) {
  std::vector<std::thread> workers;
  for (size_t t = 1; t < threads; ++t) workers.emplace_back(body);
  body();
  for (std::thread& worker : workers) worker.join();
}

// Runs `work(begin, end)` over [0, count) in chunks, on up to `mostThreads` threads.
template <typename Work>
void forEachChunkInParallel(size_t count, size_t chunk, size_t mostThreads, const Work& work) {
  ChunkCursor cursor(count, chunk);
  runOnThreads(cursor.threadsFor(mostThreads), [&] {
    for (size_t begin = 0, end = 0; cursor.take(begin, end);) work(begin, end);
  });
}
