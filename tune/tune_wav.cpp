// tune_wav.cpp -- renders a tune file into a WAV file, so that authors can listen to a tune outside the game.
#include "tune/tune.h"

#include "platform/media_bytes.h"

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
    if (write_file_bytes(wav_path, wav_file_bytes(pcm.data(), pcm.size(), channels, rate))) return true;
    if (error) *error = std::string("cannot write ") + wav_path;
    return false;
}
