#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

// Memory per live object (the object, its transform and one small component, with everything the world keeps
// for them) against the same data in plain C++ (a heap object with a vtable, position, rotation, scale and an
// int, held by pointer in a vector). Counted by this program's operator new (the engine's block pools take
// their slabs from it too): bytes/object is what was asked for, heap/object what glibc's malloc would take for
// it (16-byte granules, an 8-byte header, 32 bytes at least). ratio = bytes/object / plain bytes/object.

namespace {

// A replaced operator new can only keep its count in a global.
std::atomic<long long> liveBytes{0};
std::atomic<long long> liveHeap{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

long long MallocChunk(std::size_t size) {
  const std::size_t chunk = (size + 8 + 15) & ~static_cast<std::size_t>(15);
  return static_cast<long long>(chunk < 32 ? 32 : chunk);
}

// Each block starts with a header: the size asked for and where the malloc'd block begins.
struct Header {
  std::size_t size;
  void* block;
};

void* Allocate(std::size_t size, std::size_t alignment = kHeader) noexcept {
  void* block = std::aligned_alloc(alignment, (size + alignment + alignment - 1) / alignment * alignment);
  if (block == nullptr) return nullptr;
  char* user = static_cast<char*>(block) + alignment;
  *(reinterpret_cast<Header*>(user) - 1) = {size, block};
  liveBytes += static_cast<long long>(size);
  liveHeap += MallocChunk(size);
  return user;
}

void Release(void* p) noexcept {
  if (p == nullptr) return;
  const Header header = *(static_cast<Header*>(p) - 1);
  liveBytes -= static_cast<long long>(header.size);
  liveHeap -= MallocChunk(header.size);
  std::free(header.block);
}

}  // namespace

void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void* operator new(std::size_t size, std::align_val_t alignment) {
  const auto align = static_cast<std::size_t>(alignment);
  if (void* p = Allocate(size, align < kHeader ? kHeader : align)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }

namespace {

class Small : public engine::Component {
 public:
  int value = 0;

 protected:
  void Update() override { ++value; }
};

class PlainObject {
 public:
  virtual ~PlainObject() = default;
  virtual void Update() { ++value; }
  engine::Vector3 position{0.0f};
  engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Vector3 scale{1.0f};
  int value = 0;
};

void BM_MemoryPerObject(benchmark::State& state) {
  const auto n = static_cast<long long>(state.range(0));
  double bytes = 0.0;
  double heap = 0.0;
  double plainBytes = 0.0;
  for (auto _ : state) {
    {
      engine::World world;
      world.Step(0.0f);
      const long long bytesBefore = liveBytes;
      const long long heapBefore = liveHeap;
      for (long long i = 0; i < n; ++i) world.CreateGameObject("GameObject")->AddComponent<Small>();
      world.Step(0.0f);  // awake, enabled and started: the steady state of a level
      bytes = static_cast<double>(liveBytes - bytesBefore) / static_cast<double>(n);
      heap = static_cast<double>(liveHeap - heapBefore) / static_cast<double>(n);
    }
    const long long plainBefore = liveBytes;
    std::vector<std::unique_ptr<PlainObject>> plain;
    for (long long i = 0; i < n; ++i) plain.push_back(std::make_unique<PlainObject>());
    plainBytes = static_cast<double>(liveBytes - plainBefore) / static_cast<double>(n);
    benchmark::DoNotOptimize(plain.data());
  }
  state.counters["bytes/object"] = bytes;
  state.counters["heap/object"] = heap;
  state.counters["plain_bytes"] = plainBytes;
  state.counters["ratio"] = bytes / plainBytes;
  state.counters["sizeof_GameObject"] = sizeof(engine::GameObject);
  state.counters["sizeof_Transform"] = sizeof(engine::Transform);
  state.counters["sizeof_Small"] = sizeof(Small);
}
BENCHMARK(BM_MemoryPerObject)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
