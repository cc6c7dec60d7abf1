// font_file.h -- where the lettering's Gothic lies (Debian's fonts-ipafont-gothic): the asset builder draws
// with it, the game falls back to it when fontconfig does not know the family, the page is cut from it.
#pragma once

const char* const FONT_FAMILY = "IPAGothic";
const char* const FONT_FILE = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
