// Test build of the Linux program in which memory runs out on request: with
// VANTREL_FAIL_ALLOCATION=<count> the count-th allocation made by the program's own code fails
// with std::bad_alloc, as if memory had run out there. The libraries' allocations (Mesa's, its
// compiler's) pass, so the run shows what our code does, not what theirs does. With
// VANTREL_COUNT_ALLOCATIONS set, the number of our own allocations is written to stderr at the
// end, so a test can walk the failure through every one of them.
#include <cstdio>
#include <cstdlib>
#include <new>

// The executable's code, between these two symbols of the GNU linker; an allocation asked for
// from there is our own.
extern "C" char __executable_start;
extern "C" char etext;

namespace {

// The replaced operator new has no context, so its count is the process's own; plain data,
// ready before any constructor runs.
long long allocationsSoFar = 0;
long long failingAllocation = 0;  // 0: none fails

struct AllocationCount {
    AllocationCount() {
        if (const char* wanted = std::getenv("VANTREL_FAIL_ALLOCATION"))
            failingAllocation = std::atoll(wanted);
    }
    ~AllocationCount() {
        if (std::getenv("VANTREL_COUNT_ALLOCATIONS"))
            std::fprintf(stderr, "allocations %lld\n", allocationsSoFar);
    }
};
const AllocationCount allocationCount;

bool ownCode(const void* caller) {
    return caller >= &__executable_start && caller < &etext;
}

}  // namespace

void* operator new(std::size_t size) {
    if (ownCode(__builtin_return_address(0)) && ++allocationsSoFar == failingAllocation)
        throw std::bad_alloc();
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}
