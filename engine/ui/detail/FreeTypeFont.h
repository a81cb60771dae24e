// FreeType behind GlyphSource: a library handle and a face opened at one pixel
// size, each released by its owner. Only the font code includes this header.
#pragma once

#include "engine/ui/GlyphSource.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>

namespace sl::detail {

class FreeTypeLibrary {
public:
    FreeTypeLibrary();
    ~FreeTypeLibrary();
    FreeTypeLibrary(const FreeTypeLibrary&) = delete;
    FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;

    bool valid() const { return library_ != nullptr; }
    FT_Library handle() const { return library_; }

private:
    FT_Library library_ = nullptr;
};

class FreeTypeFont : public GlyphSource {
public:
    // nullptr (with one log line) when the file cannot be opened as a font.
    static std::unique_ptr<FreeTypeFont> open(const FreeTypeLibrary& library, const std::string& path, int pixelSize);
    ~FreeTypeFont() override;
    FreeTypeFont(const FreeTypeFont&) = delete;
    FreeTypeFont& operator=(const FreeTypeFont&) = delete;

    int pixelSize() const override { return pixelSize_; }
    FontMetrics metrics() const override;
    std::optional<RasterGlyph> render(char32_t character) override;
    float kerning(char32_t left, char32_t right) const override;

private:
    struct OpenedFace {};  // only open() can build one

public:
    FreeTypeFont(OpenedFace, FT_Face face, int pixelSize) : face_(face), pixelSize_(pixelSize) {}

private:
    FT_Face face_ = nullptr;
    int pixelSize_ = 0;
};

}  // namespace sl::detail
