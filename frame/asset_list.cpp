// asset_list.cpp -- loading, releasing and resetting the pictures and sounds a table lists.
#include "frame/asset_list.h"
#include "frame/settings.h"
#include "platform/platform.h"

// Lines are taken strictly in order. The part filter decides which lines load, and a sheet is held
// only while cells lines follow it.
void load_assets(const AssetList& list, AssetPart part)
{
    bool pictures = part != ASSETS_SOUNDS, sounds = part != ASSETS_PICTURES;
    bool holding_sheet = false;
    int sheet_image = -1;
    for (int i = 0; i < list.count; i++) {
        const Asset& a = list.lines[i];
        // Any line that is not cells deletes the held sheet first. Cells lines placed after a
        // picture, sound or include therefore find no sheet.
        if (holding_sheet && a.kind != ASSET_CELLS) {
            pf_delete_image(sheet_image);
            holding_sheet = false;
        }
        switch (a.kind) {
        case ASSET_PICTURE:
            if (pictures) *a.handles = pf_load_image(a.path);
            break;
        case ASSET_SOUND:
            // While se_flag is not 1 the file is not opened and the handle is set to -1.
            if (sounds) *a.handles = se_flag == 1 ? pf_load_sound(a.path) : -1;
            break;
        case ASSET_SHEET:
            if (pictures) {
                sheet_image = pf_load_image(a.path);
                holding_sheet = true;
            }
            break;
        case ASSET_CELLS:
            // With no sheet held, whether none came before or the part is ASSETS_SOUNDS, the
            // handles are left untouched.
            if (!holding_sheet) break;
            for (int c = 0; c < a.count; c++) {
                int n = a.first + c;
                // Worked example: with first 2, across 4 and cells of 16 x 8, c = 3 gives n = 5
                // and a corner at (x + 16, y + 8).
                a.handles[c] = pf_cut_image(a.x + n % a.across * a.w, a.y + n / a.across * a.h, a.w, a.h, sheet_image);
            }
            break;
        case ASSET_INCLUDE:
            load_assets(*a.include, part);
            break;
        case ASSET_MARK:
            if (pictures) *a.mark = true;
            break;
        }
    }
    // This deletes a sheet whose cells run to the end of the list.
    if (holding_sheet) pf_delete_image(sheet_image);
}

void release_assets(const AssetList& list)
{
    for (int i = 0; i < list.count; i++) {
        const Asset& a = list.lines[i];
        switch (a.kind) {
        case ASSET_PICTURE:
        case ASSET_CELLS:
            // A picture line has a count of 1, so it deletes its single handle.
            for (int c = 0; c < a.count; c++) {
                pf_delete_image(a.handles[c]);
                a.handles[c] = -1;
            }
            break;
        case ASSET_SOUND:
            if (*a.handles != -1) pf_delete_sound(*a.handles);
            *a.handles = -1;
            break;
        // Sheets were already deleted during loading.
        case ASSET_SHEET:
            break;
        case ASSET_INCLUDE:
            release_assets(*a.include);
            break;
        case ASSET_MARK:
            *a.mark = false;
            break;
        }
    }
}

void reset_assets(const AssetList& list)
{
    for (int i = 0; i < list.count; i++) {
        const Asset& a = list.lines[i];
        // Handles are set to -1 without deleting anything. Sheet, include and mark lines have a
        // count of 0, so an included list's handles are left to its own module.
        for (int c = 0; c < a.count; c++) a.handles[c] = -1;
        if (a.kind == ASSET_MARK) *a.mark = false;
    }
}
