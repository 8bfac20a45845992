/*
 * Holds pictures as rows of pixels whose alpha is not premultiplied: decodes PNG or SVG data into
 * them, encodes them as PNG, and cuts, pads, shrinks, greys or bleeds them. Decoding and encoding
 * pass through SDL surfaces and streams held in handles. `BleedColors` and `Desaturate` change the
 * bitmap itself, while `Padded`, `Cut` and `Shrunk` leave it alone and return a new one.
 */
#include "platform/graphics/bitmap.h"

#include <SDL_image.h>

#include "platform/graphics/rendering/sdl_handle.h"

namespace glimmer::inline platform {
namespace {

/// A stream that appends whatever is written to it to `bytes`.
SdlHandle<SDL_RWops> StreamInto(std::string& bytes) {
    SdlHandle<SDL_RWops> stream(Checked(SDL_AllocRW(), "make a stream"));
    // The stream keeps a bare pointer, so the string must stay in place for as long as the stream
    // is written to.
    stream->hidden.unknown.data1 = &bytes;
    stream->write = [](SDL_RWops* self, const void* data, std::size_t size, std::size_t count) {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

// Colours are weighted by alpha as well as by covered area, so clear pixels don't darken the
// result. An opaque red pixel averaged with a clear one gives red 255 with alpha 255 / 2, rounded
// to 128.
Pixel Average(const Bitmap& bitmap, const Rect& area) {
    float r = 0, g = 0, b = 0, alpha = 0;
    // Rounding can put the far edge just past the bitmap, and reading must stop at its last pixel.
    const Vec2i end = glm::min(Vec2i(glm::ceil(area.max)), bitmap.size);
    for (int y = static_cast<int>(area.min.y); y < end.y; ++y) {
        for (int x = static_cast<int>(area.min.x); x < end.x; ++x) {
            const Vec2 covered = area.Intersection({Vec2(x, y), Vec2(x + 1, y + 1)}).Size();
            const Pixel pixel = bitmap.At(x, y);
            const float weight = covered.x * covered.y * pixel.a;
            r += pixel.r * weight;
            g += pixel.g * weight;
            b += pixel.b * weight;
            alpha += weight;
        }
    }
    if (alpha <= 0) return {};
    const auto channel = [](float value) { return static_cast<std::uint8_t>(std::min(value + 0.5f, 255.0f)); };
    return {channel(r / alpha), channel(g / alpha), channel(b / alpha),
            channel(alpha / (area.Size().x * area.Size().y))};
}

}  // namespace

void Bitmap::BleedColors() {
    static constexpr Vec2i Neighbours[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            if (At(x, y).a != 0) continue;
            for (const Vec2i& step : Neighbours) {
                const Pixel other = At(std::clamp(x + step.x, 0, size.x - 1), std::clamp(y + step.y, 0, size.y - 1));
                if (other.a == 0) continue;
                // Alpha stays 0, so a pixel filled here doesn't count as visible for the next one,
                // and colour spreads by one pixel whatever the scan order.
                At(x, y) = {other.r, other.g, other.b, 0};
                break;
            }
        }
    }
}

void Bitmap::Desaturate() {
    for (Pixel& pixel : pixels) {
        // The weights add up to 256, so white stays 255.
        const int brightness = (77 * pixel.r + 150 * pixel.g + 29 * pixel.b) / 256;
        pixel.r = pixel.g = pixel.b = static_cast<std::uint8_t>(brightness);
    }
}

Bitmap Bitmap::Padded() const {
    Bitmap padded(size + 2);
    for (int y = 0; y < padded.size.y; ++y) {
        // The source row is clamped: two rows become four, read as 0, 0, 1, 1. There must be at
        // least one pixel to repeat.
        const Pixel* row = &At(0, std::clamp(y - 1, 0, size.y - 1));
        padded.At(0, y) = row[0];
        std::copy_n(row, size.x, &padded.At(1, y));
        padded.At(size.x + 1, y) = row[size.x - 1];
    }
    return padded;
}

Bitmap Bitmap::Cut(Vec2i from, Vec2i to) const {
    Bitmap part(to - from);
    for (int y = 0; y < part.size.y; ++y) {
        const auto row = pixels.begin() + static_cast<std::ptrdiff_t>(y + from.y) * size.x + from.x;
        std::copy(row, row + part.size.x, part.pixels.begin() + static_cast<std::ptrdiff_t>(y) * part.size.x);
    }
    return part;
}

Bitmap Bitmap::Shrunk(Vec2i newSize) const {
    Bitmap shrunk(newSize);
    // Steps may be fractional: from 5 columns to 2 the step is 2.5, and the middle column counts
    // half towards both.
    const Vec2 step = Vec2(size) / Vec2(newSize);
    for (int y = 0; y < newSize.y; ++y) {
        for (int x = 0; x < newSize.x; ++x) {
            shrunk.At(x, y) = Average(*this, {Vec2(x, y) * step, Vec2(x + 1, y + 1) * step});
        }
    }
    return shrunk;
}

std::string Bitmap::EncodePng() const {
    const SdlHandle<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Pixel*>(pixels.data()), size.x, size.y, 32, Pitch(), SDL_PIXELFORMAT_RGBA32));
    std::string bytes;
    // The surface borrows the bitmap's pixels. The temporary stream lives until the condition has
    // been evaluated, and passing 0 leaves closing it to its handle.
    if (!surface || IMG_SavePNG_RW(surface.get(), StreamInto(bytes).get(), 0) != 0) ThrowSdlError("encode a PNG");
    return bytes;
}

Bitmap Bitmap::Decode(std::string_view bytes, std::string_view format) {
    // The decoder would print its own complaint about a file cut short or gone blank to the terminal.
    constexpr std::string_view PngSignature = "\x89PNG\r\n\x1a\n";
    if (format != "SVG" && !bytes.starts_with(PngSignature)) {
        throw std::invalid_argument(fmt::format("not a readable {}: it does not begin as one", format));
    }
    const SdlHandle<SDL_RWops> stream(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())));
    const auto load = format == "SVG" ? IMG_LoadSVG_RW : IMG_LoadPNG_RW;
    SdlHandle<SDL_Surface> surface(stream ? load(stream.get()) : nullptr);
    if (surface && surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    // One check serves for a stream, a load or a conversion that failed, since all three leave the
    // surface null.
    if (!surface) throw std::invalid_argument(fmt::format("not a readable {}: {}", format, SDL_GetError()));

    Bitmap bitmap({surface->w, surface->h});
    for (int y = 0; y < surface->h; ++y) {
        // Copied row by row, for the surface's pitch may be longer than the bitmap's.
        SDL_memcpy(&bitmap.At(0, y), static_cast<const char*>(surface->pixels) + y * surface->pitch, bitmap.Pitch());
    }
    return bitmap;
}

}  // namespace glimmer::inline platform
