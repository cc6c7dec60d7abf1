// sys_clock.cpp -- the millisecond clock, the frame wait and the deterministic random generator.
#include "platform/headless.h"
#include "platform/pf_local.h"

static uint32_t rand_state = 1;
static bool seeded_by_caller = false;

int pf_now_ms() { return pf_driver->now_ms(); }
void pf_wait_until_ms(int target_ms) { pf_driver->wait_until(target_ms); }

// xorshift32; the state is never 0.
static uint32_t next_random()
{
    uint32_t x = rand_state;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    rand_state = x;
    return x;
}

int pf_rand(int n)
{
    if (n <= 0) return 0;
    // Takes the top 32 bits of x * (n + 1), which gives 0..n inclusive. For n = 5 and x =
    // 0x80000000 the result is 3, and the largest x gives 5.
    return int((uint64_t(next_random()) * (uint64_t(n) + 1)) >> 32);
}

uint32_t hl_random_state() { return rand_state; }
uint32_t pf_random_state() { return rand_state; }

void pf_seed(uint32_t seed)
{
    // A xorshift state of 0 stays 0 for ever, so a zero seed is replaced by a fixed nonzero state.
    rand_state = seed ? seed : 0x9E3779B9u;
    seeded_by_caller = true;
}

void sys_seed_default()
{
    // A caller's seed lasts through one default seeding, then the flag clears.
    if (!seeded_by_caller) rand_state = 1;
    seeded_by_caller = false;
}

void sys_reset_seed()
{
    rand_state = 1;
    seeded_by_caller = false;
}
