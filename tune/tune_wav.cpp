// tune_wav.cpp -- renders a tune file into a WAV file, so that authors can listen to a tune outside the game.
#include "tune/tune.h"

#include <cstdio>

namespace {

void put16(std::FILE* f, uint32_t v)
{
    std::fputc(static_cast<int>(v & 255), f);
    std::fputc(static_cast<int>((v >> 8) & 255), f);
}

void put32(std::FILE* f, uint32_t v)
{
    put16(f, v & 0xFFFF);
    put16(f, v >> 16);
}

} // namespace

bool tune_write_wav(const char* tune_path, const char* wav_path, int seconds, std::string* error)
{
    Tune tune;
    if (!tune_load_file(tune_path, &tune, error)) return false;
    if (seconds < 1) seconds = 1;
    if (seconds > 600) seconds = 600;
    const int rate = 44100, channels = 2;
    TunePlayer p;
    tune_player_setup(&p, channels, rate, 16);
    tune_player_start(&p, &tune, 0);
    std::vector<int16_t> pcm;
    std::vector<int16_t> block(static_cast<size_t>(rate / 10) * channels);
    for (int i = 0; i < seconds * 10 && p.state != TUNE_IDLE; i++) {
        tune_render(&p, block.data(), rate / 10);
        pcm.insert(pcm.end(), block.begin(), block.end());
    }
    std::FILE* f = std::fopen(wav_path, "wb");
    if (!f) {
        if (error) *error = std::string("cannot write ") + wav_path;
        return false;
    }
    uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
    std::fputs("RIFF", f);
    put32(f, 36 + bytes);
    std::fputs("WAVEfmt ", f);
    put32(f, 16);
    put16(f, 1);
    put16(f, channels);
    put32(f, rate);
    put32(f, rate * channels * 2);
    put16(f, channels * 2);
    put16(f, 16);
    std::fputs("data", f);
    put32(f, bytes);
    for (int16_t s : pcm) put16(f, static_cast<uint16_t>(s));
    bool ok = std::fclose(f) == 0;
    if (!ok && error) *error = std::string("cannot write ") + wav_path;
    return ok;
}
