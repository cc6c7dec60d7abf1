// wait_counter.cpp -- the frame-wait counter the scripted sequences share: true once a wait of n frames has run.
#include "frame/wait_counter.h"
#include "frame/input_resets.h"

static int wait_target;
static int wait_count;

bool wait_frames(int n)
{
    if (n != wait_target) {
        wait_target = n;
        wait_count = 0;
        return false;
    }
    if (wait_count < n) wait_count++; // saturates: a wait kept up for ever never overflows
    return wait_count >= n;
}

void reset_wait_counter()
{
    wait_target = 0;
    wait_count = 0;
}
