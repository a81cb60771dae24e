// A filled box: a plain colour or a texture multiplied by the colour, with
// optional rounded corners. Images are raycast targets unless told otherwise.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace sl {

class Image : public Graphic {
public:
    Image() : Graphic(true) {}
    explicit Image(Vec4 color) : Graphic(true) { setColor(color); }

    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }
    // The part of the texture shown, in texture coordinates (v = 0 is the top row).
    Rect uvRect() const { return uvRect_; }
    void setUvRect(Rect uv) { uvRect_ = uv; }
    // Canvas units; scaled with the element.
    float cornerRadius() const { return cornerRadius_; }
    void setCornerRadius(float radius) { cornerRadius_ = radius; }

    void draw(const DrawContext& context) override;

private:
    std::shared_ptr<const Texture> texture_;
    Rect uvRect_{Vec2(0.0f), Vec2(1.0f)};
    float cornerRadius_ = 0.0f;
};

}  // namespace sl
