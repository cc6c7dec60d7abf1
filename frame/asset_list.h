// asset_list.h -- what a scene or module loads, written once as a table: one routine loads it, one releases it, one resets it.
#pragma once

struct AssetList;

// The lines of a table are taken in order:
//   picture, sound -- a file whose handle goes to *handles (a sound only while sound effects
//                     are on; -1 otherwise);
//   sheet          -- a picture the cells lines after it are cut from, deleted after the last of them;
//   cells          -- count cells of w x h cut from the sheet above into handles[0..count-1]:
//                     handles[c] takes cell n = first + c, whose corner is (x + n % across * w, y + n / across * h);
//   include        -- another module's table, loaded and released at this place; its handles are
//                     reset by its own module;
//   mark           -- a flag that is true from the loading of the table's pictures to its release.
enum AssetKind { ASSET_PICTURE, ASSET_SOUND, ASSET_SHEET, ASSET_CELLS, ASSET_INCLUDE, ASSET_MARK };
struct Asset {
    AssetKind kind;
    const char* path;
    int* handles;
    int count;
    int x, y, w, h;
    int across;
    int first;
    const AssetList* include;
    bool* mark;
};
struct AssetList { const Asset* lines; int count; };

template <int N> constexpr AssetList asset_list(const Asset (&lines)[N]) { return {lines, N}; }

constexpr Asset picture(const char* path, int& handle) { return {ASSET_PICTURE, path, &handle, 1, 0, 0, 0, 0, 1, 0, nullptr, nullptr}; }
constexpr Asset sound(const char* path, int& handle) { return {ASSET_SOUND, path, &handle, 1, 0, 0, 0, 0, 1, 0, nullptr, nullptr}; }
constexpr Asset sheet(const char* path) { return {ASSET_SHEET, path, nullptr, 0, 0, 0, 0, 0, 1, 0, nullptr, nullptr}; }
constexpr Asset included(const AssetList& list) { return {ASSET_INCLUDE, nullptr, nullptr, 0, 0, 0, 0, 0, 1, 0, &list, nullptr}; }
constexpr Asset loaded_mark(bool& mark) { return {ASSET_MARK, nullptr, nullptr, 0, 0, 0, 0, 0, 1, 0, nullptr, &mark}; }
// one cell with its corner at (x, y)
constexpr Asset cell_at(int& handle, int x, int y, int w, int h) { return {ASSET_CELLS, nullptr, &handle, 1, x, y, w, h, 1, 0, nullptr, nullptr}; }
// count cells side by side from the sheet's top-left corner, skipping `first`, `across` to a row
constexpr Asset cells(int* handles, int count, int w, int h, int across, int first = 0)
{
    return {ASSET_CELLS, nullptr, handles, count, 0, 0, w, h, across, first, nullptr, nullptr};
}
// every cell of the array in one row, or in one column, from the sheet's top-left corner
template <int N> constexpr Asset cell_row(int (&handles)[N], int w, int h) { return cells(handles, N, w, h, N); }
template <int N> constexpr Asset cell_column(int (&handles)[N], int w, int h) { return cells(handles, N, w, h, 1); }

// Which lines a load takes: tests load a module's sounds or pictures alone.
enum AssetPart { ASSETS_ALL, ASSETS_PICTURES, ASSETS_SOUNDS };

void load_assets(const AssetList& list, AssetPart part = ASSETS_ALL);
void release_assets(const AssetList& list); // deletes what was loaded; every handle holds -1 afterwards
void reset_assets(const AssetList& list);   // every handle of the list's own lines to -1, its mark false
