// platform.h -- the game library the game is written against: window, drawing, sound, input, time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Handles are ints; a failed load returns -1. Drawing, playing or deleting -1 or a
// deleted handle does nothing.

// ---- the game it runs (sys_) ----
// The platform knows no game of its own: the game names itself before anything asks for a path.
struct PfIdentity {
    const char* app_folder = nullptr;         // the player's own folder: <data home>/<app_folder>/
    const char* data_from_program = nullptr;  // from an installed program's folder to its data folder
    const char* const* asset_folders = nullptr; // any of these beside the program: the portable layout
    int asset_folder_count = 0;
    int icon_resource = 0;                    // the resource id the game asks for its icon by
    const char* icon_file = nullptr;          // the icon's picture, read as an asset
};
void pf_set_identity(const PfIdentity& identity); // kept (not copied): the strings must outlive the run
const PfIdentity& pf_identity();

// ---- system (sys_) ----
int  pf_init();                       // start window, graphics, sound, input; -1 on failure
void pf_shutdown();                   // close everything; handles become invalid
void pf_set_log_off();                // the layer keeps no log file anyway
int  pf_process_messages();           // 0, or -1 when the window was closed / the run must end
int  pf_now_ms();                     // millisecond clock
// Returns once now >= target_ms; the driver waits, sleeping, never spinning. The desktop sleeps all but
// the last millisecond in one sleep, then in slices of a tenth of one; the page sleeps, and hands itself
// back to the browser for a moment even when the mark is past; the headless driver moves its virtual
// clock to the mark (on the real clock it sleeps as the desktop does).
void pf_wait_until_ms(int target_ms);
int  pf_rand(int n);                  // random integer 0..n inclusive
void pf_seed(uint32_t seed);
uint32_t pf_random_state();          // what decides pf_rand's next numbers; pf_seed(it) goes back there
void pf_message_box(const char* text, const char* caption); // warning icon, OK, no owner
// Assets are read beside the program, or from the data folder of an install tree (the
// identity's data_from_program from the program's folder) when no asset folder stands beside it.
std::string pf_path(const char* relative); // where an asset is read ("" if the folder is unknown)
const std::string& pf_base_dir();          // the program's folder, ending in '/', "" if unknown
// Records live beside the program too, except in an install tree, where they go into the
// player's own folder (made on demand). "" when that folder cannot be found or made.
std::string pf_record_path(const char* name);

// ---- files (sys_files) ----
// Paths are as pf_record_path gives them.
enum PfFileKind { PF_NO_FILE, PF_REGULAR_FILE, PF_FOLDER, PF_OTHER_FILE }; // other: a device, a pipe
PfFileKind pf_file_kind(const std::string& path);
bool pf_file_writable(const std::string& path);   // the file at path may be written by us
std::vector<std::string> pf_folder_names(const std::string& folder); // none when it cannot be read
void pf_remove_file(const std::string& path);
std::string pf_folder_of(const std::string& path); // with its trailing '/'; "./" for a bare name
enum PfFileWrite { PF_WRITTEN, PF_NOT_OPENED, PF_FOLDER_REFUSED, PF_NOT_WRITTEN };
// Replaces path whole: the bytes go to a new temporary file beside it (path, PF_TEMPORARY_MARK,
// six characters), which is synced and renamed over path, and the folder is synced; a crash
// leaves the old file or the new one. On failure the temporary file is gone and path untouched.
// PF_FOLDER_REFUSED: the folder takes no new file (no temporary file could be made there).
const char* const PF_TEMPORARY_MARK = ".tmp.";
enum { PF_TEMPORARY_SUFFIX_CHARS = 6 };
PfFileWrite pf_replace_file(const std::string& path, const std::string& bytes);
// Writes the bytes (one line, no line end) over the file at path where it stands, cuts it to
// their length and syncs it. Killed half-way, the file's first line is the old bytes or the new.
PfFileWrite pf_rewrite_file(const std::string& path, const std::string& bytes);

// ---- video (vid_) ----
enum { PF_SCREEN_W = 320, PF_SCREEN_H = 240 };
enum { PF_BLEND_NONE = 0, PF_BLEND_ALPHA = 1 };
void pf_set_graph_mode(int w, int h, int bits, int hz);
void pf_set_windowed(bool windowed);
void pf_set_window_scale(double factor);
void pf_set_window_title(const char* utf8);
// Advice for what is on the screen, lines split by '\n', shown as text beside the picture where the
// platform has room for it (the page); "" for none. The game draws its own tips too.
void pf_set_tip(const char* utf8);
void pf_set_window_icon(int resource_id);
void pf_set_draw_screen_back();
void pf_set_clip(int x1, int y1, int x2, int y2); // right and bottom exclusive
void pf_present();
void pf_clear_draw_screen();                 // fill the frame buffer with 0
const uint16_t* pf_drawn_pixels();           // 320 x 240 RGB565: the frame being drawn
const uint16_t* pf_shown_pixels();           // 320 x 240 RGB565: the frame last presented
// Where lettering of the outline face may stand in the frame being drawn (since it was last cleared
// or presented): for each text drawn with any of its glyphs, a room that holds the text however the
// face measures it, each character the font's size wide and each line twice its size high. (The
// page's lettering is the browser's: its glyphs differ from the desktop's, nothing outside does.)
struct PfBox { int x1, y1, x2, y2; };         // right and bottom exclusive
const std::vector<PfBox>& pf_lettering_rooms();

unsigned pf_color(int r, int g, int b);      // the RGB565 value
void pf_set_blend(int mode, int param);      // PF_BLEND_NONE with 255, or PF_BLEND_ALPHA with 0..255
void pf_set_filter_nearest();

int  pf_load_image(const char* path);        // BMP; path relative to the program's folder
int  pf_cut_image(int x, int y, int w, int h, int src);
void pf_image_size(int img, int* w, int* h); // 0 x 0 for an invalid handle
void pf_delete_image(int img);
void pf_delete_all_images();
void pf_draw_image(int x, int y, int img, bool key); // key: pure black is transparent
void pf_draw_line(int x1, int y1, int x2, int y2, unsigned color, int thickness);
void pf_draw_box(int x1, int y1, int x2, int y2, unsigned color, bool filled);

int  pf_create_font(const char* face_utf8, int size, int thickness);
void pf_delete_font(int font);
void pf_draw_text(int x, int y, const char* utf8, unsigned color, int font);

// ---- sound (snd_) ----
int  pf_load_sound(const char* path);        // WAV, 3 play buffers; path relative to the program's folder
void pf_play_sound(int snd);                 // background, from the start; buffers used in turn
void pf_delete_sound(int snd);
void pf_delete_all_sounds();
// The music source is called on the audio thread to add its samples into interleaved
// stereo 16-bit output at pf_audio_rate() Hz. It must not block, allocate or open files.
typedef void (*pf_music_fn)(int16_t* stereo, int frames);
void pf_set_music_source(pf_music_fn fn);
int  pf_audio_rate();
void pf_audio_lock();                        // guards what the music source reads
void pf_audio_unlock();

// ---- input (in_) ----
int  pf_mouse_buttons();                     // bit 0 left, bit 1 right, bit 2 middle
void pf_mouse_pos(int* x, int* y);           // logical-screen pixels
// How many field pixels the game moves its hero per pixel of the pointer (the game's play may
// multiply the pointer by a magnified window's factor): a pad's stick moves the pointer so much
// less, so the hero moves as fast in every window. 1 until the game says otherwise.
void pf_set_pad_reach(int field_per_pointer);
void pf_set_mouse_pos(int x, int y);         // client-area pixels, no magnification applied;
                                             // not made while the window lacks input focus
void pf_show_cursor(bool show);
bool pf_escape_held();
bool pf_has_focus();                         // the window has input focus and is not minimised
// A replay file the player handed to the game (in the page: dropped onto the picture or opened
// from the bar), its path, given once; "" when none waits. The desktop's game takes none.
std::string pf_take_handed_file();
