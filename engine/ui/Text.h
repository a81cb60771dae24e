// A text label drawn inside its element's box. Size is in canvas units (the
// height of the font's em at the reference resolution); the glyphs come from
// the UiSystem's font library at the size the text is drawn on screen. An
// outline and a drop shadow keep numbers readable over the 3D view. Text wraps
// at spaces to the box width unless wrapping is off; lines beyond the box still
// draw (labels are sized by their scenes). Text is not a raycast target by
// default, so a label on a button never takes the button's press.
#pragma once

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>
#include <string_view>

namespace sl {

class Text : public Graphic {
public:
    Text() : Graphic(false) {}
    explicit Text(std::string text, float size = 32.0f) : Graphic(false), text_(std::move(text)), size_(size) {}

    const std::string& text() const { return text_; }
    void setText(std::string text);

    // Fontconfig pattern, "DejaVu Sans:bold" unless set.
    const std::string& font() const { return font_; }
    void setFont(std::string pattern);
    float size() const { return size_; }
    void setSize(float canvasUnits);
    HorizontalAlign horizontalAlign() const { return horizontal_; }
    VerticalAlign verticalAlign() const { return vertical_; }
    void setAlignment(HorizontalAlign horizontal, VerticalAlign vertical);
    bool wrap() const { return wrap_; }
    void setWrap(bool wrap);

    bool outline() const { return outline_; }
    Vec4 outlineColor() const { return outlineColor_; }
    void setOutline(bool on, Vec4 color = {0.0f, 0.0f, 0.0f, 1.0f});
    bool shadow() const { return shadow_; }
    Vec4 shadowColor() const { return shadowColor_; }
    Vec2 shadowOffset() const { return shadowOffset_; }
    // Offset in canvas units (y up), so (2, -3) falls below and to the right.
    void setShadow(bool on, Vec4 color = {0.0f, 0.0f, 0.0f, 0.6f}, Vec2 offset = {2.0f, -3.0f});

    void draw(const DrawContext& context) override;

private:
    enum class Layer { Shadow, Outline, Fill };
    void refreshLayout(GlyphAtlas& atlas, float boxWidthPx);
    void emit(const DrawContext& context, Layer layer, Vec4 colour, Vec2 offsetUnits) const;

    std::string text_;
    std::string font_{FontLibrary::kDefaultFont};
    float size_ = 32.0f;
    HorizontalAlign horizontal_ = HorizontalAlign::Centre;
    VerticalAlign vertical_ = VerticalAlign::Middle;
    bool wrap_ = true;
    bool outline_ = false;
    Vec4 outlineColor_{0.0f, 0.0f, 0.0f, 1.0f};
    bool shadow_ = false;
    Vec4 shadowColor_{0.0f, 0.0f, 0.0f, 0.6f};
    Vec2 shadowOffset_{2.0f, -3.0f};

    // Laid-out glyphs, kept until what they depend on changes.
    struct Cache {
        bool valid = false;
        const FontLibrary* library = nullptr;
        GlyphAtlas* atlas = nullptr;
        std::string font;
        float boxWidthPx = 0.0f;
        TextBlock block;
    };
    Cache cache_;
};

}  // namespace sl
