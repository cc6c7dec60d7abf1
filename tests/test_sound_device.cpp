// test_sound_device.cpp -- the sound through an output device that goes away and comes back: the null driver's stand-in device.
#include "harness/scene_script.h"
#include "frame/main_loop.h"
#include "music_player/music.h"
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {

enum { FRAME_SAMPLES = 882 };                // what the device takes in one 20 ms frame
const int RETRY_FRAMES = 100; // the 2 s between tries
// Lost once the title's tune plays: a stalled stream mixes nothing until it is noticed, so a
// tune started in that time would come back ahead by the time from the stall to its start.
const int LOSE_AT = 300, BACK_AT = 550, RUN_FRAMES = 850;
const double MAX_OFF_BEAT = 0.05;

// A tune of notes and rests in an uneven pattern four seconds long, so where it is can be heard.
void write_tunes(const TempDir& dir)
{
    for (const char* name : {"splay", "title"})
        dir.write(std::string("music/") + name + ".pttune",
                  "#tempo 240\nA @2 v12 q8 L c4 r4 e4 r8 g8 r4 >c4 <r4 b4 r2 g4 r8 e8 r4 d4 r4\n");
}

struct Heard {
    std::vector<std::vector<int16_t>> frames; // frames[k]: what the device took at presented frame k (empty: nothing)
    std::vector<std::string> log;
    int opens = 0;
};

// The game from its start with the stand-in device pulling one frame's sound at every
// presented frame; change(frame) pulls it out, plugs it back, takes the focus away.
// The device is there at the start unless told otherwise.
Heard play_with_device(const TempDir& dir, std::function<void(int)> change, int device_at_start = HL_DEVICE_THERE)
{
    Heard h;
    h.frames.resize(1);
    start_headless(dir.path);
    hl_use_sound_device(true);
    hl_set_sound_device(device_at_start);
    hl_set_frame_hook([&](int frame) {
        if (change) change(frame);
        std::vector<int16_t> buf(FRAME_SAMPLES * 2);
        if (!hl_pull_sound(buf.data(), FRAME_SAMPLES)) buf.clear();
        h.frames.push_back(buf);
        return frame < RUN_FRAMES;
    });
    WinMain(nullptr, nullptr, nullptr, 0);
    hl_set_frame_hook(nullptr);
    h.log = hl_sound_log();
    h.opens = hl_sound_device_opens();
    hl_use_sound_device(false);
    return h;
}

int first_silent(const Heard& h, int from)
{
    for (int k = from; k < int(h.frames.size()); k++)
        if (h.frames[k].empty()) return k;
    return -1;
}
int first_heard(const Heard& h, int from)
{
    for (int k = from; k < int(h.frames.size()); k++)
        if (!h.frames[k].empty()) return k;
    return -1;
}

bool sounding(const std::vector<int16_t>& frame)
{
    int peak = 0;
    for (int16_t s : frame) peak = std::max(peak, std::abs(int(s)));
    return peak > 500;
}

// The share of frames from..to in which a note sounded in one run and not in the run that
// never lost its device (0: the tune is where it is in that run; a tune a few frames off
// differs at every note's start and end, some 20% of the frames).
double off_beat(const Heard& a, const Heard& ref, int from, int to)
{
    int differ = 0;
    for (int k = from; k < to; k++) differ += sounding(a.frames[k]) != sounding(ref.frames[k]);
    return double(differ) / (to - from);
}

struct SoundDevice : ::testing::Test {
    TempDir dir;
    Heard ref;
    void SetUp() override
    {
        write_scene_fixtures(dir);
        write_tunes(dir);
        ref = play_with_device(dir, nullptr);
        if (!music_available) GTEST_SKIP() << "this build has no tune player";
    }
};

TEST_F(SoundDevice, NeverLostPlaysEveryFrameAndLogsNothing)
{
    EXPECT_EQ(first_silent(ref, 1), -1);
    EXPECT_TRUE(ref.log.empty());
    EXPECT_EQ(ref.opens, 1);
}

// Pulled out (the device says it is gone, or its stream just stops taking sound) and plugged
// back in: one line for each, tries no more often than every two seconds, and the sound comes
// back where the game is: what is heard then is what the run that never lost it heard.
TEST_F(SoundDevice, LostAndBackResumesWhereTheGameIs)
{
    struct Case {
        const char* what;
        int how;
    } cases[] = {
        {"the device is removed", HL_DEVICE_REMOVED},
        {"the stream stops taking sound", HL_DEVICE_SILENT},
    };
    for (const Case& c : cases) {
        Heard h = play_with_device(dir, [&](int frame) {
            if (frame == LOSE_AT) hl_set_sound_device(c.how);
            if (frame == BACK_AT) hl_set_sound_device(HL_DEVICE_THERE);
        });
        int back = first_heard(h, BACK_AT);
        ASSERT_EQ(first_silent(h, 1), LOSE_AT) << c.what;
        EXPECT_GE(back, BACK_AT) << c.what;
        EXPECT_LE(back, BACK_AT + RETRY_FRAMES) << c.what;
        EXPECT_EQ(first_silent(h, back), -1) << c.what << ": plays on once back";
        ASSERT_EQ(h.log.size(), 2u) << c.what;
        EXPECT_NE(h.log[0].find("gone"), std::string::npos) << h.log[0];
        EXPECT_NE(h.log[1].find("back"), std::string::npos) << h.log[1];
        // one opening at the start, then one try every two seconds at most
        EXPECT_LE(h.opens, 1 + (BACK_AT - LOSE_AT) / RETRY_FRAMES + 2) << c.what;
        double d = off_beat(h, ref, back, RUN_FRAMES);
        std::printf("%s: back at frame %d (plugged in at %d), %d openings, %.1f%% of the frames after it off the beat\n",
                    c.what, back, BACK_AT, h.opens, d * 100);
        EXPECT_LT(d, MAX_OFF_BEAT) << c.what << ": the sound after the return is not where the game is";
    }
}

// The window getting its focus back tries at once, before the next two-second try.
TEST_F(SoundDevice, FocusRegainedTriesAtOnce)
{
    const int UNFOCUSED = LOSE_AT + 20, PLUGGED = LOSE_AT + 30, FOCUSED = LOSE_AT + 40;
    Heard h = play_with_device(dir, [&](int frame) {
        if (frame == LOSE_AT) hl_set_sound_device(HL_DEVICE_REMOVED);
        if (frame == UNFOCUSED) hl_set_focus(false);
        if (frame == PLUGGED) hl_set_sound_device(HL_DEVICE_THERE);
        if (frame == FOCUSED) hl_set_focus(true);
    });
    int back = first_heard(h, LOSE_AT);
    EXPECT_GE(back, FOCUSED);
    EXPECT_LE(back, FOCUSED + 2);
}

// No device at the start: silent play, then the sound once one is plugged in.
TEST_F(SoundDevice, NoneAtTheStartComesLater)
{
    const int PLUGGED = 120;
    Heard h = play_with_device(dir, [&](int frame) {
        if (frame == PLUGGED) hl_set_sound_device(HL_DEVICE_THERE);
    }, HL_DEVICE_REMOVED);
    int back = first_heard(h, 1);
    EXPECT_GE(back, PLUGGED);
    EXPECT_LE(back, PLUGGED + RETRY_FRAMES);
    EXPECT_LT(off_beat(h, ref, back, RUN_FRAMES), MAX_OFF_BEAT);
}

} // namespace
