// test_sound_play.cpp -- what a player hears in real play: a stage played by the autoplayer, mixed as the audio thread mixes it.
#include "harness/harness.h"
#include "tools/bots/autoplayer.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr int MIX_FRAMES_PER_FRAME = 882;   // 20 ms at 44100 Hz
constexpr int AFTER_SCRIPT = 400;           // frames played on after the stage ends: the clear and its tune
constexpr int FULL_SCALE = 32767;
constexpr int KNEE = 19660;                 // where the mixer's limiter begins
constexpr int STAGE_FRAMES = 16000;         // presented frames the autoplayer may take for a stage
const int PEAK_LIMIT = int(32768 * std::pow(10.0, -1.0 / 20)); // -1 dBFS

struct PlayedSound {
    long samples = 0;
    long at_full_scale = 0;
    long nonzero = 0;
    long over_knee = 0;   // samples the limiter turned down (or would have, before it)
    int peak = 0;
    int effects = 0;
};

// A stage played by the autoplayer from the title's continue entry, its input kept.
struct PlayedStage {
    TempDir dir;
    int stage;
    std::vector<ScriptFrame> frames;

    PlayedStage(int stage, AutoplayStyle style) : stage(stage)
    {
        copy_game_assets(TEST_BINARY_DIR, dir.path);
        StageRun run = autoplay_run(dir.path, stage, style, STAGE_FRAMES, &frames);
        EXPECT_TRUE(run.cleared) << "stage " << stage;
    }

    // Replays the input from the program's start with the given settings (none: defaults),
    // mixing each frame's 20 ms of audio as the device would take it.
    PlayedSound listen(const char* config)
    {
        for (const char* f : {"save.dat", "config.dat", "hiscore.dat"}) std::filesystem::remove(dir.file(f));
        dir.write("save.dat", std::to_string(stage));
        if (config) dir.write("config.dat", config);
        PlayedSound heard;
        std::vector<int16_t> block(MIX_FRAMES_PER_FRAME * 2);
        run_game(dir.path, int(frames.size()) + AFTER_SCRIPT, [&](int frame) {
            hl_mix_audio(block.data(), MIX_FRAMES_PER_FRAME);
            for (int16_t s : block) {
                int a = std::abs(int(s));
                heard.peak = std::max(heard.peak, a);
                heard.at_full_scale += a >= FULL_SCALE;
                heard.nonzero += a != 0;
                heard.over_knee += a > KNEE;
            }
            heard.samples += long(block.size());
            size_t k = size_t(frame) - 1;
            ScriptFrame f = k < frames.size() ? frames[k] : ScriptFrame{frames.back().x, frames.back().y, 0, 0};
            hl_set_mouse(f.x, f.y);
            hl_set_buttons(f.buttons);
        });
        heard.effects = int(hl_sounds_played().size());
        return heard;
    }
};

void print(const char* what, int stage, const PlayedSound& s)
{
    std::printf("stage %2d, %s: %ld samples, %d effects played, %ld over the knee, %ld at full scale, peak %d (%.2f dBFS)\n",
                stage, what, s.samples, s.effects, s.over_knee, s.at_full_scale, s.peak,
                20 * std::log10(std::max(1, s.peak) / 32768.0));
}

TEST(SoundInPlay, StagesPlayedThroughNeverReachFullScale)
{
    struct Case {
        int stage;
        AutoplayStyle style;
    };
    for (Case c : {Case{1, STYLE_NEWCOMER}, Case{5, STYLE_EXPERT}, Case{21, STYLE_EXPERT}}) {
        PlayedStage played(c.stage, c.style);
        PlayedSound s = played.listen(nullptr);
        print("44100 Hz 16 bit stereo", c.stage, s);
        EXPECT_GT(s.effects, 10) << "stage " << c.stage;
        EXPECT_EQ(s.at_full_scale, 0) << "stage " << c.stage;
        EXPECT_LT(s.peak, PEAK_LIMIT) << "stage " << c.stage;
    }
}

TEST(SoundInPlay, RoughestSettingsStillSoundAndSoundOffIsSilent)
{
    PlayedStage played(1, STYLE_NEWCOMER);
    PlayedSound rough = played.listen("1,1,1,0,0");   // mono music at 11025 Hz, 8 bit
    print("11025 Hz 8 bit mono", 1, rough);
    EXPECT_GT(rough.effects, 10);
    EXPECT_GT(rough.nonzero, rough.samples / 2);
    EXPECT_EQ(rough.at_full_scale, 0);
    EXPECT_LT(rough.peak, PEAK_LIMIT);
    PlayedSound off = played.listen("1,0,0,2,1");      // no effects, no music
    EXPECT_EQ(off.effects, 0);
    EXPECT_EQ(off.nonzero, 0);
}

} // namespace
