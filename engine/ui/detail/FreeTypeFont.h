// FreeType behind GlyphSource: a library handle, a font file's face and that
// face at one pixel size, each released by its owner. Every size of one file
// shares one face, so the file is mapped and its tables loaded once, not once
// a size. Only the font code includes this header.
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

// One opened font file; lives while a size of it does (and not past its library).
class FreeTypeFace {
public:
    // nullptr (with one log line) when the file cannot be opened as a font.
    static std::shared_ptr<FreeTypeFace> open(const FreeTypeLibrary& library, const std::string& path);
    ~FreeTypeFace();
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;

    FT_Face handle() const { return face_; }
    const std::string& path() const { return path_; }

private:
    struct Opened {};  // only open() can build one

public:
    FreeTypeFace(Opened, FT_Face face, std::string path) : face_(face), path_(std::move(path)) {}

private:
    FT_Face face_ = nullptr;
    std::string path_;
};

class FreeTypeFont : public GlyphSource {
public:
    // nullptr (with one log line) when the face has no such size.
    static std::unique_ptr<FreeTypeFont> open(std::shared_ptr<FreeTypeFace> face, int pixelSize);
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
    FreeTypeFont(OpenedFace, std::shared_ptr<FreeTypeFace> face, FT_Size size, int pixelSize)
        : face_(std::move(face)), size_(size), pixelSize_(pixelSize) {}

private:
    // The shared face draws at whichever size was made active last.
    FT_Face activeFace() const;

    std::shared_ptr<FreeTypeFace> face_;
    FT_Size size_ = nullptr;
    int pixelSize_ = 0;
};

}  // namespace sl::detail
