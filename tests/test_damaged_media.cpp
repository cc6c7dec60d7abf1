// test_damaged_media.cpp -- damaged picture and sound files give no handle, quickly and without huge allocations.
#include "harness/harness.h"
#include "platform/platform.h"
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

struct DamagedMedia : ::testing::Test {
    TempDir dir;
    void SetUp() override
    {
        start_headless(dir.path);
        ASSERT_EQ(pf_init(), 0);
    }
    void TearDown() override { pf_shutdown(); }
};

// A file header and a 40-byte info header declaring w x h at bpp bits, then `pixels`.
std::string bmp_header(int32_t w, int32_t h, int bpp, const std::string& pixels)
{
    return "BM" + le32(54 + uint32_t(pixels.size())) + le32(0) + le32(54) + le32(40) + le32(uint32_t(w)) +
           le32(uint32_t(h)) + le16(1) + le16(uint16_t(bpp)) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0) +
           le32(0) + pixels;
}

long peak_rss_kb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return ru.ru_maxrss;
}

TEST_F(DamagedMedia, PicturesThatCannotBeUsedGiveNoHandle)
{
    std::string good = bmp_bytes(4, 2, [](int x, int) { return x ? 0xffffffu : 0u; });
    struct Case { const char* name; std::string bytes; } cases[] = {
        {"empty", ""},
        {"only the magic", "BM"},
        {"header cut short", good.substr(0, 20)},
        {"pixels cut short", good.substr(0, 60)},
        {"zero width", bmp_header(0, 2, 24, std::string(24, '\1'))},
        {"zero height", bmp_header(2, 0, 24, std::string(24, '\1'))},
        {"wider than the layer keeps", bmp_header(4097, 4096, 24, "")},
        {"unknown bit depth", bmp_header(2, 2, 7, std::string(16, '\1'))},
        {"not a picture", "RIFF....WAVEfmt "},
    };
    for (const Case& c : cases) {
        dir.write("image/bad.bmp", c.bytes);
        EXPECT_EQ(pf_load_image("image/bad.bmp"), -1) << c.name;
    }
    EXPECT_EQ(hl_live_images(), 0);

    dir.write("image/good.bmp", good);
    int img = pf_load_image("image/good.bmp");
    int w = 0, h = 0;
    pf_image_size(img, &w, &h);
    EXPECT_EQ(w * 100 + h, 402);
    dir.write("image/topdown.bmp", bmp_header(1, -1, 24, std::string("\1\2\3\0", 4)));
    EXPECT_NE(pf_load_image("image/topdown.bmp"), -1);
}

// A 60-byte file whose header claims 32768 x 32768 pixels must be refused before a surface
// of that size is made (the fuzzer found a header asking for 77 GB).
TEST_F(DamagedMedia, HugeDeclaredPictureIsRefusedWithoutTouchingMemory)
{
    dir.write("image/huge.bmp", bmp_header(32768, 32768, 8, std::string(8, '\0')));
    long before = peak_rss_kb();
    EXPECT_EQ(pf_load_image("image/huge.bmp"), -1);
    EXPECT_LT(peak_rss_kb() - before, 64 * 1024) << "peak memory grew by " << (peak_rss_kb() - before) << " kB";
}

// A 16-bit mono sound: the RIFF header, the format chunk, then `chunks` as they are.
std::string wav_with_chunks(const std::string& chunks)
{
    std::string fmt = le16(1) + le16(1) + le32(22050) + le32(44100) + le16(2) + le16(16);
    std::string body = "WAVEfmt " + le32(16) + fmt + chunks;
    return "RIFF" + le32(uint32_t(body.size())) + body;
}
std::string wav_with_data(const std::string& data) { return wav_with_chunks("data" + le32(uint32_t(data.size())) + data); }

// The same with the data chunk's length field replaced.
std::string wav_claiming(uint32_t data_len, const std::string& data)
{
    std::string w = wav_with_data(data);
    return w.substr(0, 40) + le32(data_len) + w.substr(44);
}

TEST_F(DamagedMedia, SoundsThatCannotBeUsedGiveNoHandle)
{
    struct Case { const char* name; std::string bytes; } cases[] = {
        {"empty", ""},
        {"no samples", wav_with_data("")},
        {"half a sample", wav_with_data("\1")},
        {"header cut short", wav_bytes(100).substr(0, 30)},
        {"not a sound", bmp_bytes(1, 1, [](int, int) { return 0u; })},
        // The fuzzer's find: a 168-byte file whose data chunk claims 4 GB.
        {"data claims 4 GB", wav_claiming(0xf4480080u, std::string(120, '\x48'))},
        {"data claims one byte too many", wav_claiming(5, std::string("\1\0\2\0", 4))},
        {"a chunk before the data claims too much",
         wav_with_chunks("LIST" + le32(1000) + "data" + le32(4) + std::string("\1\0\2\0", 4))},
    };
    for (const Case& c : cases) {
        dir.write("sound/bad.wav", c.bytes);
        EXPECT_EQ(pf_load_sound("sound/bad.wav"), -1) << c.name;
    }
    EXPECT_EQ(hl_live_sounds(), 0);
    dir.write("sound/one.wav", wav_with_data(le16(1000)));
    int snd = pf_load_sound("sound/one.wav");
    ASSERT_NE(snd, -1);
    // An odd-length chunk before the data is padded to an even length and skipped.
    dir.write("sound/list.wav", wav_with_chunks("LIST" + le32(3) + "abc" + std::string(1, '\0') + "data" + le32(2) + le16(1000)));
    EXPECT_NE(pf_load_sound("sound/list.wav"), -1);
    pf_play_sound(snd);
    int16_t out[2 * 64];
    hl_mix_audio(out, 64);
}

} // namespace
