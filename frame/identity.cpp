// identity.cpp -- what the platform is told of the game it runs: its folder name, its asset folders and its icon.
#include "frame/module_resets.h"
#include "platform/platform.h"

// The build sets this to the path from the installed program's folder to its data folder.
#ifndef PORONCHIKA_DATA_FROM_PROGRAM
#define PORONCHIKA_DATA_FROM_PROGRAM "../share/poronchika"
#endif

static const char* const ASSET_FOLDERS[] = {"image", "sound", "music", "stage"};

static PfIdentity game_identity()
{
    PfIdentity id;
    id.app_folder = "poronchika";
    id.data_from_program = PORONCHIKA_DATA_FROM_PROGRAM;
    id.asset_folders = ASSET_FOLDERS;
    id.asset_folder_count = int(sizeof ASSET_FOLDERS / sizeof ASSET_FOLDERS[0]);
    id.icon_resource = GAME_ICON_RESOURCE;
    id.icon_file = "image/icon.bmp";
    return id;
}

void name_the_game() { pf_set_identity(game_identity()); }
