// SPDX-License-Identifier: GPL-3.0-or-later
#include "Base/BlockPool.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <new>
#include <utility>

struct BlockPool::Chunk {
  Chunk* previous = nullptr;  // in the list of chunks with room
  Chunk* next = nullptr;
  void* freed = nullptr;  // freed blocks, each holding the next one's address
  std::uint32_t used = 0;
  std::uint32_t bumped = 0;  // blocks handed out from the chunk's fresh end so far
  bool hasRoomListed = false;
};

struct BlockPool::State {
  std::mutex mutex;
  Chunk* withRoom = nullptr;  // the first chunk with room; allocations come from it
  Chunk* lastWithRoom = nullptr;
  Chunk* spare = nullptr;  // one chunk kept mapped with nothing in use
  std::size_t capacity = 0;
  std::size_t inUse = 0;
  std::size_t chunks = 0;

  void list(Chunk* chunk) {
    chunk->hasRoomListed = true;
    chunk->next = nullptr;
    chunk->previous = lastWithRoom;
    if (lastWithRoom)
      lastWithRoom->next = chunk;
    else
      withRoom = chunk;
    lastWithRoom = chunk;
  }
  void unlist(Chunk* chunk) {
    chunk->hasRoomListed = false;
    if (chunk->previous)
      chunk->previous->next = chunk->next;
    else
      withRoom = chunk->next;
    if (chunk->next)
      chunk->next->previous = chunk->previous;
    else
      lastWithRoom = chunk->previous;
    chunk->previous = chunk->next = nullptr;
  }
};

namespace {
// Where the blocks start in a chunk.
constexpr std::size_t kHeaderBytes = 64;
}  // namespace

BlockPool::BlockPool(std::size_t blockSize)
    : m_blockSize((std::max(blockSize, sizeof(void*)) + 7) / 8 * 8), m_state(new State) {
  static_assert(sizeof(Chunk) <= kHeaderBytes);
  m_state->capacity = (kChunkBytes - kHeaderBytes) / m_blockSize;
}

BlockPool::Chunk* BlockPool::makeChunk() {
  // Mapped at twice the size and trimmed to an aligned chunk: a block's chunk is its address
  // rounded down.
  void* mapped = ::mmap(nullptr, kChunkBytes * 2, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kChunkBytes - 1) & ~std::uintptr_t(kChunkBytes - 1);
  if (aligned > start) ::munmap(mapped, aligned - start);
  const std::uintptr_t end = start + kChunkBytes * 2;
  if (end > aligned + kChunkBytes)
    ::munmap(reinterpret_cast<void*>(aligned + kChunkBytes), end - aligned - kChunkBytes);
  ++m_state->chunks;
  return new (reinterpret_cast<void*>(aligned)) Chunk;
}

void* BlockPool::allocate() {
  State& state = *m_state;
  std::lock_guard lock(state.mutex);
  Chunk* chunk = state.withRoom;
  if (!chunk) {
    chunk = state.spare ? std::exchange(state.spare, nullptr) : makeChunk();
    if (!chunk) throw std::bad_alloc();
    state.list(chunk);
  }
  void* block;
  if (chunk->freed) {
    block = chunk->freed;
    chunk->freed = *static_cast<void**>(block);
  } else {
    block = reinterpret_cast<char*>(chunk) + kHeaderBytes + std::size_t(chunk->bumped) * m_blockSize;
    ++chunk->bumped;
  }
  ++chunk->used;
  ++state.inUse;
  if (!chunk->freed && chunk->bumped == state.capacity) state.unlist(chunk);
  return block;
}

void BlockPool::deallocate(void* block) noexcept {
  if (!block) return;
  State& state = *m_state;
  Chunk* chunk = reinterpret_cast<Chunk*>(reinterpret_cast<std::uintptr_t>(block) &
                                          ~std::uintptr_t(kChunkBytes - 1));
  std::lock_guard lock(state.mutex);
  *static_cast<void**>(block) = chunk->freed;
  chunk->freed = block;
  --chunk->used;
  --state.inUse;
  if (!chunk->hasRoomListed) state.list(chunk);
  if (chunk->used > 0) return;
  // Nothing of it in use: kept as the spare (fresh, its pages given back) or unmapped.
  state.unlist(chunk);
  if (!state.spare) {
    static const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    if (page < kChunkBytes)
      ::madvise(reinterpret_cast<char*>(chunk) + page, kChunkBytes - page, MADV_DONTNEED);
    *chunk = Chunk{};
    state.spare = chunk;
    return;
  }
  --state.chunks;
  ::munmap(chunk, kChunkBytes);
}

std::size_t BlockPool::blocksInUse() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->inUse;
}

std::size_t BlockPool::chunkCount() const {
  std::lock_guard lock(m_state->mutex);
  return m_state->chunks;
}
