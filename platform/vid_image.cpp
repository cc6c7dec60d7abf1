// vid_image.cpp -- image handles: BMP loading into RGB565, cut-outs, and drawing with key and blend.
#include "platform/media_bytes.h"
#include "platform/vid_local.h"
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Images live in a pool (its free-slot rule in pf_local.h).
enum { MAX_IMAGES = 4096, MAX_IMAGE_PIXELS = 4096 * 4096 };

struct Image {
    int w, h;
    std::vector<uint16_t> px;
};

static PfPool<Image, MAX_IMAGES> images;

static Image* image_of(int handle) { return images.find(handle); }

static int new_image(int w, int h)
{
    int slot = images.free_slot();
    if (slot < 0) return -1;
    Image& im = images.items[slot];
    im.w = w;
    im.h = h;
    im.px.assign(size_t(w) * size_t(h), 0);
    return images.take(slot);
}

static void free_image(Image& im)
{
    images.release(&im);
    im.w = im.h = 0;
    std::vector<uint16_t>().swap(im.px);
}

// A colour that is not pure black must not turn into the key when its low bits are cut
// off, so such pixels keep the smallest green instead.
static uint16_t to_565(uint32_t r, uint32_t g, uint32_t b)
{
    uint16_t c = uint16_t((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
    if (c == 0 && (r | g | b)) c = 1 << 5;
    return c;
}

// The loader makes its whole surface before it reads a pixel, so a damaged header could
// ask for gigabytes; look at the declared size first and refuse what we would refuse anyway.
static bool bmp_size_acceptable(const std::string& file)
{
    uint8_t head[26];
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (got < sizeof head) return false;
    long long w, h;
    if (le32_at(head + 14) == 12) {
        w = le16_at(head + 18);
        h = le16_at(head + 20);
    } else {
        w = int32_t(le32_at(head + 18));
        h = int32_t(le32_at(head + 22));
    }
    if (h < 0) h = -h;
    return w > 0 && h > 0 && w * h <= MAX_IMAGE_PIXELS;
}

int pf_load_image(const char* path)
{
    std::string file = sys_resolve(path);
    if (file.empty() || !bmp_size_acceptable(file)) return -1;
    int w = 0, h = 0;
    std::vector<uint32_t> rgb;
    if (!vid_decode_bmp(file, &w, &h, rgb)) return -1;
    int handle = -1;
    if (w > 0 && h > 0 && (long long)w * h <= MAX_IMAGE_PIXELS) handle = new_image(w, h);
    if (Image* im = image_of(handle)) {
        for (int y = 0; y < im->h; y++) {
            const uint32_t* s = &rgb[size_t(y) * size_t(w)];
            uint16_t* d = &im->px[size_t(y) * size_t(im->w)];
            for (int x = 0; x < im->w; x++) d[x] = to_565(s[x] >> 16 & 255, s[x] >> 8 & 255, s[x] & 255);
        }
    }
    return handle;
}

// The cut is a copy, so it outlives the sheet. Parts outside the sheet are pure black.
int pf_cut_image(int x, int y, int w, int h, int src)
{
    Image* s = image_of(src);
    if (!s || w <= 0 || h <= 0 || (long long)w * h > MAX_IMAGE_PIXELS) return -1;
    int handle = new_image(w, h);
    if (handle == -1) return -1;
    Image* d = image_of(handle);
    for (int row = 0; row < h; row++) {
        long long sy = (long long)y + row;
        if (sy < 0 || sy >= s->h) continue;
        long long x0 = std::max<long long>(x, 0), x1 = std::min<long long>((long long)x + w, s->w);
        if (x0 >= x1) continue;
        std::memcpy(&d->px[size_t(row) * size_t(w) + size_t(x0 - x)], &s->px[size_t(sy) * size_t(s->w) + size_t(x0)],
                    size_t(x1 - x0) * 2);
    }
    return handle;
}

void pf_image_size(int img, int* w, int* h)
{
    Image* im = image_of(img);
    if (w) *w = im ? im->w : 0;
    if (h) *h = im ? im->h : 0;
}

void pf_delete_image(int img)
{
    if (Image* im = image_of(img)) free_image(*im);
}

void pf_delete_all_images()
{
    images.each_used(free_image);
}

void vid_free_images() { pf_delete_all_images(); }

int vid_live_images() { return images.live(); }

static void copy_span(uint16_t* d, const uint16_t* s, int n, bool key)
{
    int a = vid_blend_alpha;
    if (a == 255) {
        if (!key) {
            std::memcpy(d, s, size_t(n) * 2);
            return;
        }
        for (int i = 0; i < n; i++) d[i] = s[i] ? s[i] : d[i];
        return;
    }
    for (int i = 0; i < n; i++)
        if (!key || s[i]) d[i] = vid_blend(d[i], s[i], a);
}

void vid_blit(int x, int y, const uint16_t* px, int w, int h, bool key)
{
    if (vid_blend_alpha == 0) return;
    long long x0 = std::max<long long>(x, vid_clip_x1), x1 = std::min<long long>((long long)x + w, vid_clip_x2);
    long long y0 = std::max<long long>(y, vid_clip_y1), y1 = std::min<long long>((long long)y + h, vid_clip_y2);
    if (x0 >= x1 || y0 >= y1) return;
    int n = int(x1 - x0);
    for (long long row = y0; row < y1; row++) {
        const uint16_t* s = px + size_t(row - y) * size_t(w) + size_t(x0 - x);
        copy_span(vid_draw_buf + row * PF_SCREEN_W + x0, s, n, key);
    }
}

void pf_draw_image(int x, int y, int img, bool key)
{
    if (Image* im = image_of(img)) vid_blit(x, y, im->px.data(), im->w, im->h, key);
}
