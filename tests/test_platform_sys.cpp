// test_platform_sys.cpp -- sound buffers and mixing, the headless present, pointer, clock, chance, messages.
#include "platform_fixture.h"
#include "platform/pf_local.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// A 44100 Hz stereo 16-bit WAV of `frames` frames, every sample `value`: it reaches the
// mixer unconverted, so mixed samples can be checked exactly.
std::string flat_wav(int frames, int16_t value)
{
    // Two interleaved samples per frame, so 100 frames give 200 samples, each equal to value on
    // both channels.
    std::vector<int16_t> samples(size_t(frames) * 2, value);
    return wav_file_bytes(samples.data(), samples.size(), 2, 44100);
}

using Sound = PlatformTest;

// Mixes n frames and returns the left sample of each.
std::vector<int> mix(int n)
{
    // The buffer starts at 12345 so that any sample the mixer failed to write would show up;
    // silence must come back as 0, not as the old contents.
    std::vector<int16_t> out(size_t(n) * 2, 12345);
    hl_mix_audio(out.data(), n);
    std::vector<int> left;
    for (int i = 0; i < n; i++) {
        // Every test sound here is the same on both channels, so the mixer must keep left and
        // right equal.
        EXPECT_EQ(out[size_t(i) * 2], out[size_t(i) * 2 + 1]);
        left.push_back(out[size_t(i) * 2]);
    }
    return left;
}

TEST_F(Sound, ThreeBuffersInTurnAndTheFourthPlayRestartsTheFirst)
{
    dir.write("sound/flat.wav", flat_wav(100, 1000));
    int snd = pf_load_sound("sound/flat.wav");
    ASSERT_NE(snd, -1);
    // With nothing playing, the mixer still overwrites the buffer with silence.
    EXPECT_EQ(mix(4), std::vector<int>(4, 0));
    pf_play_sound(snd);
    EXPECT_EQ(mix(10), std::vector<int>(10, 1000));
    pf_play_sound(snd);
    EXPECT_EQ(mix(10), std::vector<int>(10, 2000));
    pf_play_sound(snd);
    // Each play takes the next of three buffers. After three plays with 10 frames mixed after
    // each, they stand at frames 30, 20 and 10, and the three flat sounds add up to 3000.
    EXPECT_EQ(mix(10), std::vector<int>(10, 3000)); // buffers at 30, 20, 10
    pf_play_sound(snd);                             // the first buffer starts again: 0, 20, 10
    // Over these 80 frames the first buffer goes from 0 to 80, the second from 20 to 100 (its full
    // length) and the third from 10 to 90, so all three sound throughout.
    EXPECT_EQ(mix(80), std::vector<int>(80, 3000));
    EXPECT_EQ(mix(10), std::vector<int>(10, 2000)); // the second has ended
    EXPECT_EQ(mix(10), std::vector<int>(10, 1000)); // the third too
    EXPECT_EQ(mix(10), std::vector<int>(10, 0));
    // Every play is logged by path, including the one that restarted a busy buffer.
    EXPECT_EQ(hl_sounds_played(), std::vector<std::string>(4, "sound/flat.wav"));
}

TEST_F(Sound, MusicAndEffectsAddUpWithoutWrapping)
{
    dir.write("sound/loud.wav", flat_wav(50, 30000));
    dir.write("sound/low.wav", flat_wav(50, -30000));
    int loud = pf_load_sound("sound/loud.wav"), low = pf_load_sound("sound/low.wav");
    // The music source adds 7 on top of what it is handed, so the 7 shows that music is mixed even
    // when no effect plays.
    pf_set_music_source([](int16_t* stereo, int frames) {
        for (int i = 0; i < frames * 2; i++) stereo[i] = int16_t(stereo[i] + 7);
    });
    EXPECT_EQ(mix(3), std::vector<int>(3, 7));
    // Two loud sounds over the tune sum past full scale: the mixer turns the sum down, keeping
    // its sign, between its knee (0.6 of full scale) and -1 dBFS.
    auto loud_but_under_full_scale = [](const std::vector<int>& out, int sign) {
        for (int v : out) {
            // 0.6 of 32767 is about 19660, and -1 dBFS is about 0.891 of 32767, or 29205. Summed
            // plainly, 30000 + 30000 + 7 = 60007 would wrap to a negative int16.
            EXPECT_GT(v * sign, 19660);
            EXPECT_LT(v * sign, 29205);
        }
    };
    pf_play_sound(loud);
    pf_play_sound(loud);
    loud_but_under_full_scale(mix(3), 1);
    // The loud sounds are 50 frames long and only 3 have played. Had they kept playing, they would
    // cancel the two low ones to about +7, so the negative check below proves the delete stopped
    // them.
    pf_delete_sound(loud); // while playing
    pf_play_sound(low);
    pf_play_sound(low);
    loud_but_under_full_scale(mix(3), -1);
    pf_delete_all_sounds();
    // Deleting everything leaves no loaded sound, including the low ones that were still playing.
    EXPECT_EQ(hl_live_sounds(), 0);
    pf_shutdown(); // the music source is let go with everything else
    // After shutdown the +7 from the music source is gone, so the mix is plain silence.
    EXPECT_EQ(mix(3), std::vector<int>(3, 0));
}

TEST_F(Sound, ConvertsOtherFormatsAndRefusesBadFiles)
{
    dir.write("sound/mono22k.wav", wav_bytes(2205)); // 0.1 s
    dir.write("sound/bad.wav", "RIFF....WAVEjunk");
    int snd = pf_load_sound("sound/mono22k.wav");
    ASSERT_NE(snd, -1);
    EXPECT_EQ(pf_load_sound("sound/bad.wav"), -1);
    EXPECT_EQ(pf_load_sound("sound/missing.wav"), -1);
    // Neither failed load leaves a sound behind.
    EXPECT_EQ(hl_live_sounds(), 1);
    pf_play_sound(snd);
    // A fifth of a second is twice the sound's length, so the tail after the sound must be silent.
    std::vector<int> out = mix(pf_audio_rate() / 5);
    int sounding = 0;
    for (int v : out) sounding += v != 0;
    // At 44100 Hz this asks for more than 3969 and at most 4474 nonzero frames: at least 90% of
    // 0.1 s, and at most 64 frames over.
    EXPECT_GT(sounding, pf_audio_rate() / 10 * 9 / 10); // about 0.1 s of sound at the mixer's rate
    EXPECT_LE(sounding, pf_audio_rate() / 10 + 64);
}

using Headless = PlatformTest;

// The hook is called on each present with a count starting at 1. It returns false on frame 2, and
// that asks for a close.
TEST_F(Headless, PresentShowsTheFrameAndTheHookCanClose)
{
    std::vector<int> frames;
    hl_set_frame_hook([&](int frame) {
        frames.push_back(frame);
        return frame < 2;
    });
    pf_draw_box(0, 0, 5, 5, 0xF800, true);
    // Drawing goes to the draw buffer only; the frame buffer changes on present.
    EXPECT_EQ(hl_frame_buffer()[0], 0);
    pf_present();
    EXPECT_EQ(hl_frame_buffer()[0], 0xF800);
    pf_clear_draw_screen();
    EXPECT_EQ(hl_draw_buffer()[0], 0);
    EXPECT_EQ(hl_frame_buffer()[0], 0xF800);
    // The first present's hook returned true, so no close is pending yet.
    EXPECT_EQ(pf_process_messages(), 0);
    pf_present();
    // Once the hook has returned false, every later call reports the close.
    EXPECT_EQ(pf_process_messages(), -1);
    EXPECT_EQ(pf_process_messages(), -1);
    EXPECT_EQ(frames, (std::vector<int>{1, 2}));
    EXPECT_EQ(hl_frames_presented(), 2);

    ASSERT_EQ(pf_init(), 0); // a new start forgets the close
    EXPECT_EQ(pf_process_messages(), 0);
    // This stands in for the user closing the window.
    hl_request_close();
    EXPECT_EQ(pf_process_messages(), -1);
}

TEST_F(Headless, SavedFrameLoadsBackPixelForPixel)
{
    for (int y = 0; y < PF_SCREEN_H; y++)
        for (int x = 0; x < PF_SCREEN_W; x++) pf_draw_box(x, y, x + 1, y + 1, unsigned(x * 977 + y * 131), true);
    pf_present();
    // The presented frame is written as a BMP into the test folder. Writing into a folder that
    // does not exist fails and returns false.
    ASSERT_TRUE(hl_save_frame(dir.file("frame.bmp")));
    int img = pf_load_image("frame.bmp");
    ASSERT_NE(img, -1);
    pf_clear_draw_screen();
    pf_draw_image(0, 0, img, false);
    for (int i = 0; i < PF_SCREEN_W * PF_SCREEN_H; i++) {
        uint16_t want = hl_frame_buffer()[i];
        if (want == 0) continue; // pure black stays black; the check is for the rest
        ASSERT_EQ(hl_draw_buffer()[i], want) << i;
    }
    EXPECT_FALSE(hl_save_frame(dir.file("no/such/folder/frame.bmp")));
}

TEST_F(Headless, PointerMovesInWindowPixelsOrLogicalInFullScreen)
{
    // In a window the set position is divided by the scale and truncated: 51 / 2 gives 25, and 959
    // / 3 gives 319. In full screen the position is taken as logical whatever the scale.
    struct Case { bool windowed; double scale; int set_x, set_y, want_x, want_y; } cases[] = {
        {true, 1.0, 100, 50, 100, 50},
        {true, 2.0, 100, 51, 50, 25},
        {true, 3.0, 959, 719, 319, 239},
        {false, 3.0, 100, 50, 100, 50},
    };
    for (const Case& c : cases) {
        pf_set_windowed(c.windowed);
        pf_set_window_scale(c.scale);
        pf_set_mouse_pos(c.set_x, c.set_y);
        int x, y;
        pf_mouse_pos(&x, &y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.want_x, c.want_y)) << c.windowed << " x" << c.scale;
    }
    hl_set_buttons(5);
    EXPECT_EQ(pf_mouse_buttons(), 5);
    pf_show_cursor(false);
    EXPECT_FALSE(hl_cursor_shown());
    hl_set_escape(true);
    EXPECT_TRUE(pf_escape_held());
}

TEST_F(Headless, ClockWaitsWithoutWaiting)
{
    // The headless clock is virtual. It starts at 0, waiting moves it forward to the target, and
    // it never moves back.
    EXPECT_EQ(pf_now_ms(), 0);
    pf_wait_until_ms(20);
    EXPECT_EQ(pf_now_ms(), 20);
    pf_wait_until_ms(5); // already past
    EXPECT_EQ(pf_now_ms(), 20);
    hl_advance_clock(35);
    EXPECT_EQ(pf_now_ms(), 55);
}

TEST_F(Headless, RandomIsInRangeAndRepeatsFromItsSeed)
{
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 200; i++) v.push_back(pf_rand(3));
        return v;
    };
    std::vector<int> first = draw();
    // pf_rand(n) gives 0 to n inclusive.
    for (int v : first) ASSERT_TRUE(v >= 0 && v <= 3);
    for (int k = 0; k <= 3; k++) EXPECT_NE(std::count(first.begin(), first.end(), k), 0) << k;
    hl_reset();
    ASSERT_EQ(pf_init(), 0);
    // After a reset and a new start, the default seed gives the same sequence again.
    EXPECT_EQ(draw(), first);
    pf_seed(99);
    std::vector<int> seeded = draw();
    EXPECT_NE(seeded, first);
    pf_seed(99);
    ASSERT_EQ(pf_init(), 0); // a seed given before the start is kept
    EXPECT_EQ(draw(), seeded);
    // A limit of zero or below gives 0.
    EXPECT_EQ(pf_rand(0), 0);
    EXPECT_EQ(pf_rand(-4), 0);
    int big = pf_rand(999999);
    EXPECT_TRUE(big >= 0 && big <= 999999);
}

TEST_F(Headless, MessageBoxesAreRecordedAndPathsSitInTheFolder)
{
    pf_message_box("screen_mode error", "ERROR");
    ASSERT_EQ(hl_messages().size(), 1u);
    EXPECT_EQ(hl_messages()[0].text, "screen_mode error");
    EXPECT_EQ(hl_messages()[0].caption, "ERROR");
    // The base folder ends in a slash, and pf_path joins a file name onto it.
    EXPECT_EQ(pf_path("config.dat"), dir.path + "/config.dat");
    EXPECT_EQ(pf_base_dir(), dir.path + "/");
    hl_set_base_dir("");
    EXPECT_EQ(pf_path("config.dat"), ""); // no folder, no file
}

TEST_F(Headless, WindowSettingsAreKeptAcrossModeChanges)
{
    // The image is white, which in 16-bit colour is 0xFFFF.
    int img = image("image/a.bmp", 2, 2, [](int, int) { return 0xFFFFFFu; });
    pf_set_window_title("ポロンチカ");
    pf_set_windowed(false);
    pf_set_windowed(true);
    pf_set_window_scale(3.0);
    EXPECT_EQ(hl_window_title(), "ポロンチカ");
    EXPECT_TRUE(hl_windowed());
    EXPECT_DOUBLE_EQ(hl_window_scale(), 3.0);
    pf_draw_image(0, 0, img, false);
    EXPECT_EQ(hl_draw_buffer()[0], 0xFFFF);
}

} // namespace

namespace {

// The present's scaler: whole factor, letterbox border, and nothing written outside the target.
TEST(PresentScale, WholeFactorLetterboxedAndClipped)
{
    std::vector<uint16_t> src(PF_SCREEN_W * PF_SCREEN_H);
    for (size_t i = 0; i < src.size(); i++) src[i] = uint16_t(i);
    static uint32_t lut[65536];
    // Every source colour maps to a nonzero value, so a 0 in the output can only come from the
    // border.
    for (uint32_t c = 0; c < 65536; c++) lut[c] = c + 1; // never the border value 0
    struct Case { int w, h, factor, off_x, off_y; } cases[] = {
        {960, 720, 3, 0, 0},     // a 3x window
        {1024, 768, 3, 32, 24},  // full screen: bars on all sides
        {700, 500, 2, 30, 10},
        {300, 200, 1, -10, -20}, // smaller than the picture: cut, never overrun
        {640, 480, 2, 0, 0},
        {1280, 1024, 4, 0, 32},  // full screen on a 1280 x 1024 desktop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " f" << c.factor);
        // Seven spare words at the end of each row, plus 64 after the last row, hold a guard
        // pattern. Any write outside w by h would overwrite it.
        const int pitch = c.w + 7, guard = 0x5A5A5A5A;
        std::vector<uint32_t> dst(size_t(pitch) * size_t(c.h) + 64, uint32_t(guard));
        // The last argument, 0, is the border value.
        vid_scale_frame(src.data(), dst.data(), c.w, c.h, pitch, c.factor, c.off_x, c.off_y, lut, 0);
        for (int y = 0; y < c.h; y++) {
            for (int x = 0; x < c.w; x++) {
                int lx = x - c.off_x, ly = y - c.off_y;
                bool inside = lx >= 0 && ly >= 0 && lx < PF_SCREEN_W * c.factor && ly < PF_SCREEN_H * c.factor;
                // A pixel inside the scaled picture takes its source pixel by integer division.
                // With the -10, -20 offset, output (0, 0) maps to lx 10 and ly 20, which is source
                // column 3, row 6.
                uint32_t want = inside ? lut[src[size_t(ly / c.factor * PF_SCREEN_W + lx / c.factor)]] : 0;
                ASSERT_EQ(dst[size_t(y) * size_t(pitch) + size_t(x)], want) << x << "," << y;
            }
            for (int x = c.w; x < pitch; x++) ASSERT_EQ(dst[size_t(y) * size_t(pitch) + size_t(x)], uint32_t(guard));
        }
        // The words after the last row must still hold the guard.
        for (size_t i = size_t(pitch) * size_t(c.h); i < dst.size(); i++) ASSERT_EQ(dst[i], uint32_t(guard));
    }
}

} // namespace
