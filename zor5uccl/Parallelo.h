// SPDX-License-Identifier: MIT
// Threads of the terrain computations: how many a run uses, and a loop that
// hands numbered tasks to them. Each task writes only its own slot of the
// results, so whatever the count the results are the same.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

// The most threads a run starts, whatever is asked.
inline constexpr int kMaxThreadTerreno = 64;

// Below this many items a run left to choose (0 threads asked) stays on
// the caller's thread: starting threads would cost more than they save.
inline constexpr size_t kMinParallelo = 20000;

// Threads for a run over `elementi` items: `richiesti` when 1 or more (at
// most kMaxThreadTerreno), otherwise one per core present, or one for a
// small run.
inline int ThreadTerreno(int richiesti, size_t elementi = kMinParallelo)
{
    if (richiesti >= 1)
        return std::min(richiesti, kMaxThreadTerreno);
    if (elementi < kMinParallelo)
        return 1;
    const unsigned c = std::thread::hardware_concurrency();
    return c == 0 ? 1 : static_cast<int>(std::min<unsigned>(c, kMaxThreadTerreno));
}

// Calls f(i) for every i in [0, n) on up to `thread` threads, the caller's
// among them, each taking the next task from a shared counter; returns when
// all are done. With one thread (or one task) the tasks run in order on the
// caller's thread. The first exception a task throws stops the handing out
// and is thrown again here once every thread has ended.
template <typename F>
void PerOgniCompito(int thread, size_t n, F&& f)
{
    if (thread <= 1 || n <= 1) {
        for (size_t i = 0; i < n; ++i)
            f(i);
        return;
    }
    std::atomic<size_t> prossimo{0};
    std::exception_ptr errore;
    std::mutex mErrore;
    auto lavora = [&] {
        for (size_t i; (i = prossimo.fetch_add(1, std::memory_order_relaxed)) < n;) {
            try {
                f(i);
            } catch (...) {
                const std::lock_guard<std::mutex> l(mErrore);
                if (!errore)
                    errore = std::current_exception();
                prossimo.store(n, std::memory_order_relaxed);
            }
        }
    };
    {
        std::vector<std::jthread> altri;
        const size_t k = std::min(static_cast<size_t>(thread), n) - 1;
        altri.reserve(k);
        for (size_t t = 0; t < k; ++t) {
            try {
                altri.emplace_back(lavora);
            } catch (const std::system_error&) {
                break;   // no more threads to be had: the ones running do the rest
            }
        }
        lavora();
    }   // joined here
    if (errore)
        std::rethrow_exception(errore);
}

// The range [a, b) of block k when n items are cut into `blocchi` blocks of
// nearly equal size.
inline void Blocco(size_t n, size_t blocchi, size_t k, size_t& a, size_t& b)
{
    a = n * k / blocchi;
    b = n * (k + 1) / blocchi;
}

// The allocator of large vectors of plain records that the threads fill
// whole: a new element is left unset (default-initialised) instead of
// zeroed, so that the memory is first touched by the pass on the threads
// that writes it rather than by a zeroing pass on the caller's thread.
template <typename T>
struct SenzaAzzerare : std::allocator<T> {
    static_assert(std::is_trivially_default_constructible_v<T>);
    template <typename U>
    struct rebind {
        using other = SenzaAzzerare<U>;
    };
    SenzaAzzerare() = default;
    template <typename U>
    SenzaAzzerare(const SenzaAzzerare<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... A>
    void construct(U* p, A&&... a)
    {
        ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
    }
};

// A vector of such records.
template <typename T>
using VettoreGrezzo = std::vector<T, SenzaAzzerare<T>>;
