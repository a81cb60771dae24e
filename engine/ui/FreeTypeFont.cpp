/*
 * Owns the FreeType handles and rasterises glyphs with them. Fonts of one file share a face, and
 * each adds its own FT_Size, which is made the active one before glyphs are loaded or kerning is
 * read. Lifetimes nest: sizes are released before their face, and faces before the library.
 * Failures are logged and come back as null or nullopt instead of exceptions.
 */
#include "engine/ui/detail/FreeTypeFont.h"

#include "engine/core/Log.h"
#include "engine/ui/detail/FontLibraries.h"

namespace sl::detail {

namespace {
// FreeType's 26.6 fixed point: 64 units per pixel.
float fromFixed(FT_Pos v) { return static_cast<float>(v) / 64.0f; }
}  // namespace

FreeTypeLibrary::FreeTypeLibrary() {
    std::string whyNot;
    if (!fonts::openFreeType(whyNot)) {
        logError("Interface text: {}; labels will be blank", whyNot);
        return;
    }
    if (fonts::freeType().FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        logError("Interface text: FreeType could not start; labels will be blank");
    }
}

FreeTypeLibrary::~FreeTypeLibrary() {
    if (library_) fonts::freeType().FT_Done_FreeType(library_);
}

std::shared_ptr<FreeTypeFace> FreeTypeFace::open(const FreeTypeLibrary& library, const std::string& path) {
    if (!library.valid()) return nullptr;
    FT_Face face = nullptr;
    if (fonts::freeType().FT_New_Face(library.handle(), path.c_str(), 0, &face) != 0) {
        logWarn("Interface text: cannot open font file '{}'", path);
        return nullptr;
    }
    return std::make_shared<FreeTypeFace>(Opened{}, face, path);
}

FreeTypeFace::~FreeTypeFace() {
    if (face_) fonts::freeType().FT_Done_Face(face_);
}

// Takes a share of the face, so the face outlives the size created on it.
std::unique_ptr<FreeTypeFont> FreeTypeFont::open(std::shared_ptr<FreeTypeFace> face, int pixelSize) {
    if (!face) return nullptr;
    FT_Size size = nullptr;
    // The order matters: FT_New_Size does not activate the new size, and FT_Set_Pixel_Sizes
    // changes whichever size is active. Without the activation it would resize another font on the
    // same face. A width of 0 means the same as the height.
    if (fonts::freeType().FT_New_Size(face->handle(), &size) != 0 || fonts::freeType().FT_Activate_Size(size) != 0 ||
        fonts::freeType().FT_Set_Pixel_Sizes(face->handle(), 0, static_cast<FT_UInt>(pixelSize)) != 0) {
        logWarn("Interface text: font '{}' has no {} px size", face->path(), pixelSize);
        // No FreeTypeFont owns the size yet, so a failure after its creation has to release it
        // here.
        if (size) fonts::freeType().FT_Done_Size(size);
        return nullptr;
    }
    return std::make_unique<FreeTypeFont>(OpenedFace{}, std::move(face), size, pixelSize);
}

// The body runs before the members are destroyed, so the face is still open when its size is
// released.
FreeTypeFont::~FreeTypeFont() {
    if (size_) fonts::freeType().FT_Done_Size(size_);
}

// Another font on the shared face may have activated its own size since the last call, so glyph
// loading and kerning go through here.
FT_Face FreeTypeFont::activeFace() const {
    if (face_->handle()->size != size_) fonts::freeType().FT_Activate_Size(size_);
    return face_->handle();
}

// Reads this font's own size object, so the active size does not matter. A stored ascender of 1216
// becomes 19 pixels.
FontMetrics FreeTypeFont::metrics() const {
    const FT_Size_Metrics& m = size_->metrics;
    return {fromFixed(m.ascender), fromFixed(m.descender), fromFixed(m.height)};
}

std::optional<RasterGlyph> FreeTypeFont::render(char32_t character) {
    const FT_Face face = activeFace();
    const FT_UInt index = fonts::freeType().FT_Get_Char_Index(face, character);
    // Index 0 is FreeType's missing-glyph slot; returning nullopt lets GlyphAtlas substitute its
    // '?'.
    if (index == 0) return std::nullopt;
    if (fonts::freeType().FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) return std::nullopt;
    if (fonts::freeType().FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;
    // The slot belongs to the face and is overwritten by the next glyph loaded, so everything
    // needed is copied out below.
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    RasterGlyph out;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.advance = fromFixed(slot->advance.x);
    out.coverage.resize(static_cast<size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // Source rows are pitch bytes apart, which can differ from the width, while the copy is
        // tightly packed. With width 13 and pitch 16, row 2 is read from byte 32 and written at
        // byte 26. A blank glyph has no rows and keeps just its advance.
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        std::copy(row, row + out.width, out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return out;
}

float FreeTypeFont::kerning(char32_t left, char32_t right) const {
    const FT_Face face = activeFace();
    if (!FT_HAS_KERNING(face)) return 0.0f;
    FT_Vector delta{};
    const FT_UInt a = fonts::freeType().FT_Get_Char_Index(face, left);
    const FT_UInt b = fonts::freeType().FT_Get_Char_Index(face, right);
    // A character the font lacks has no kerning pair, so it adds nothing. A delta of -64 becomes
    // -1 pixel.
    if (a == 0 || b == 0 || fonts::freeType().FT_Get_Kerning(face, a, b, FT_KERNING_DEFAULT, &delta) != 0) return 0.0f;
    return fromFixed(delta.x);
}

}  // namespace sl::detail
