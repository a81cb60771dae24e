// FreeType and Fontconfig, opened the first time a font is looked up or read
// (engine/core/SharedLibrary.h): a run that shows no text (headless) never
// loads them or the image and compression libraries they pull in. Only
// engine/ui .cpp files include this.
#pragma once

#ifndef __EMSCRIPTEN__  // a browser has no Fontconfig: the page packs the font file
#include <fontconfig/fontconfig.h>
#endif
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H

#include <string>

namespace sl::fonts {

#define STUNTLINE_FREETYPE_FUNCTIONS(F)                                                                  \
    F(FT_Init_FreeType) F(FT_Done_FreeType) F(FT_New_Face) F(FT_Done_Face) F(FT_New_Size) F(FT_Done_Size) \
    F(FT_Activate_Size) F(FT_Set_Pixel_Sizes) F(FT_Get_Char_Index) F(FT_Load_Glyph) F(FT_Render_Glyph)   \
    F(FT_Get_Kerning)
#define STUNTLINE_FONTCONFIG_FUNCTIONS(F)                                                                \
    F(FcInit) F(FcNameParse) F(FcConfigSubstitute) F(FcDefaultSubstitute) F(FcFontMatch)                 \
    F(FcPatternGetString) F(FcPatternDestroy)

struct FreeType {
#define STUNTLINE_FONT_POINTER(name) decltype(&::name) name = nullptr;
    STUNTLINE_FREETYPE_FUNCTIONS(STUNTLINE_FONT_POINTER)
};
#ifndef __EMSCRIPTEN__
struct Fontconfig {
    STUNTLINE_FONTCONFIG_FUNCTIONS(STUNTLINE_FONT_POINTER)
};
#endif
#undef STUNTLINE_FONT_POINTER

// Each library, opened by its first call; nullptr, with the reason in
// `whyNot`, when it cannot be opened.
const FreeType* openFreeType(std::string& whyNot);
#ifndef __EMSCRIPTEN__
const Fontconfig* openFontconfig(std::string& whyNot);
#endif
// FreeType once openFreeType() has succeeded (a FreeType handle exists).
const FreeType& freeType();

}  // namespace sl::fonts
