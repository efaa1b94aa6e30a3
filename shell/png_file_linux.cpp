/*
 * Moves RgbaImage pixels to and from PNG files with libpng's simplified API, using PNG_FORMAT_RGBA
 * both ways so the layout in memory stays the same.
 */
#include "shell/png_file_linux.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace {

struct FileCloser {
    void operator()(FILE* f) const {
        if (f) std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

bool writePngFile(const std::string& path, const RgbaImage& image) {
    // libpng gets no buffer length, so the size must match exactly: 2 x 3 pixels need 24 bytes.
    if (image.Width < 1 || image.Height < 1 ||
        image.Pixels.size() != static_cast<size_t>(image.Width) * image.Height * 4) {
        return false;
    }
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.Width);
    png.height = static_cast<png_uint_32>(image.Height);
    png.format = PNG_FORMAT_RGBA;
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    const bool written = png_image_write_to_stdio(&png, file.get(), 0, image.Pixels.data(),
                                                  image.Width * 4, nullptr) != 0;
    png_image_free(&png);
    // Buffered bytes can still fail to reach a full disk, so success also needs the flush.
    return written && std::fflush(file.get()) == 0;
}

RgbaImage readPngFile(const std::string& path) {
    png_image png = {};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return {};
    // Set after the header read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
    // which depends on it.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image;
    image.Width = static_cast<int>(png.width);
    image.Height = static_cast<int>(png.height);
    image.Pixels.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.Pixels.data(), 0, nullptr)) {
        png_image_free(&png);
        return {};
    }
    return image;
}
