// Checks a screenshot: it opens, is at least the given size, and is not one flat colour.
//   skyrail_pngcheck FILE MIN_WIDTH MIN_HEIGHT
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

// Exit codes tell the caller what happened: 2 for a wrong argument count, 1 for an image that
// fails a check or cannot be read, 0 for a pass.
int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s FILE MIN_WIDTH MIN_HEIGHT\n", argv[0]);
        return 2;
    }
    int w = 0, h = 0, n = 0;
    // The last argument forces three bytes per pixel whatever n reports, so the stride of 3 below
    // also holds for grey or RGBA files.
    unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
    if (!px) {
        std::fprintf(stderr, "%s: cannot read the image (%s)\n", argv[1], stbi_failure_reason());
        return 1;
    }
    int minW = std::atoi(argv[2]), minH = std::atoi(argv[3]);
    std::set<unsigned> colours;
    // Every seventh pixel is enough: 700x100 gives 10,000 samples.
    for (int i = 0; i < w * h; i += 7) {
        const unsigned char* p = px + i * 3;
        colours.insert((static_cast<unsigned>(p[0]) << 16) | (static_cast<unsigned>(p[1]) << 8) | p[2]);
    }
    // Freed before the size and colour checks, which return early.
    stbi_image_free(px);
    std::printf("%s: %dx%d, %zu distinct colours sampled\n", argv[1], w, h, colours.size());
    if (w < minW || h < minH) {
        std::fprintf(stderr, "the image is smaller than %dx%d\n", minW, minH);
        return 1;
    }
    if (colours.size() < 16) {
        std::fprintf(stderr, "the image is (nearly) one flat colour\n");
        return 1;
    }
    return 0;
}
