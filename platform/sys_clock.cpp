// sys_clock.cpp -- the millisecond clock, the frame wait and the deterministic random generator.
#include "platform/headless.h"
#include "platform/pf_local.h"

int sys_virtual_ms = 0;
static uint32_t rand_state = 1;
static bool seeded_by_caller = false;

static bool headless_real_time = false;

void hl_set_real_time(bool on) { headless_real_time = on; }

int pf_now_ms()
{
    if (pf_headless && !headless_real_time) return sys_virtual_ms;
    return sys_real_ms();
}

void pf_wait_until_ms(int target_ms)
{
    if (pf_headless && !headless_real_time) {
        if (sys_virtual_ms < target_ms) sys_virtual_ms = target_ms;
        return;
    }
    sys_real_wait_until(target_ms);
}

void hl_advance_clock(int ms)
{
    if (ms > 0) sys_virtual_ms += ms;
}

void sys_headless_reset_clock() { sys_virtual_ms = 0; }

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
    return int((uint64_t(next_random()) * (uint64_t(n) + 1)) >> 32);
}

uint32_t hl_random_state() { return rand_state; }
uint32_t pf_random_state() { return rand_state; }

void pf_seed(uint32_t seed)
{
    rand_state = seed ? seed : 0x9E3779B9u;
    seeded_by_caller = true;
}

void sys_seed_default()
{
    if (!seeded_by_caller) rand_state = 1;
    seeded_by_caller = false;
}

void sys_reset_seed()
{
    rand_state = 1;
    seeded_by_caller = false;
}
