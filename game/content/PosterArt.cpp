/*
 * Paints the poster and the logo in software, from flat-coloured triangles and procedural noise,
 * and hands them back as textures. facesOf turns meshes into coloured world-space faces,
 * shadeFaces lights and projects them, and Raster fills them with a depth test. The poster is
 * built back to front in one supersampled Raster, since later layers overwrite or blend with the
 * pixels already there, and is then averaged down. The logo shades its faces once and rasterises
 * them band by band into one small reused Raster, keeping coverage as alpha. Both share the
 * title's view and lights, so the lettering matches.
 */
#include "game/content/PosterArt.h"

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/content/DisplayBike.h"
#include "game/content/TitleModel.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

using sl::Mat3;
using sl::Mat4;
using sl::Vec2;
using sl::Vec3;
using sl::Vec4;

// Raster pixels per texture pixel along each axis, so an output pixel averages 2 x 2 = 4 samples.
// Raster sizes, projection scales and the reading loops must all use the same factor.
constexpr int kSupersample = 2;
constexpr int kLogoWidth = 1024;  // pixels: sharp on a 1080-line window

// A small deterministic hash noise in [0, 1).
float hash(int x, int y) {
    // Unsigned arithmetic, so the products wrap in a defined way and negative coordinates are
    // valid input.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Keeps 24 bits, which a float holds exactly: the largest result is 16777215 / 16777216, still
    // below 1.
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777216.0f;
}

// Smooth value noise along one axis.
float noise1(float x, int seed) {
    // floor rather than a plain cast, so that f stays in [0, 1) for negative x too.
    const int i = static_cast<int>(std::floor(x));
    const float f = x - static_cast<float>(i);
    // Smoothstep: the slope is zero at whole x, so neighbouring stretches of noise join without a
    // kink.
    const float s = f * f * (3.0f - 2.0f * f);
    return glm::mix(hash(i, seed), hash(i + 1, seed), s);
}

Vec3 rgb(int r, int g, int b) { return Vec3(r, g, b) / 255.0f; }

// A picture being painted, or a band of its rows: `at` and `covered` take rows
// of the band, `triangle` takes the whole picture's coordinates and draws the
// part that falls in the band.
class Raster {
public:
    // Depths start at zero, which counts as covered and hides faces at z >= 0, so clearDepth()
    // must run before the first triangle; drawShaded sees to that.
    Raster(int w, int h) : w_(w), h_(h), colour_(static_cast<size_t>(w) * h), depth_(static_cast<size_t>(w) * h) {}
    int width() const { return w_; }
    int height() const { return h_; }
    // Only shifts which picture rows `triangle` maps onto the buffer. Colours and depths of the
    // previous band stay until the faces are drawn again.
    void setFirstRow(int row) { firstRow_ = row; }
    Vec3& at(int x, int y) { return colour_[static_cast<size_t>(y) * w_ + x]; }
    // Leaves the colours alone, so faces can be drawn over a painted background. After it, a pixel
    // no face has reached still holds 1e30, which is what `covered` tests for.
    void clearDepth() { std::fill(depth_.begin(), depth_.end(), 1e30f); }
    bool covered(int x, int y) const { return depth_[static_cast<size_t>(y) * w_ + x] < 1e29f; }
    // Drops pixels outside the buffer, which `at` does not check; disc relies on this when it
    // overlaps the border.
    void blend(int x, int y, const Vec3& c, float alpha) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        Vec3& p = at(x, y);
        p = glm::mix(p, c, std::clamp(alpha, 0.0f, 1.0f));
    }
    void disc(Vec2 centre, float radius, const Vec3& c, float alpha) {
        for (int y = static_cast<int>(centre.y - radius); y <= static_cast<int>(centre.y + radius); ++y) {
            for (int x = static_cast<int>(centre.x - radius); x <= static_cast<int>(centre.x + radius); ++x) {
                const float d = glm::length(Vec2(x + 0.5f, y + 0.5f) - centre);
                // Full strength inside, fading over the last pixel: with radius 5, a pixel centre
                // 4.75 away gets a quarter of alpha.
                if (d <= radius) blend(x, y, c, alpha * std::min(1.0f, radius - d));
            }
        }
    }
    // Screen x, y and depth z (smaller is nearer).
    void triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& colour) {
        // Twice the signed area; its sign depends on the winding. Dividing the edge values by it
        // makes the weights positive inside for either winding, so both sides of a face are drawn.
        // Slivers are dropped before that division.
        const float area = edge(a, b, Vec2(c));
        if (std::abs(area) < 1e-6f) return;
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(w_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        // Rows are clipped in whole-picture coordinates: a band of 32 rows starting at row 32
        // accepts rows 32 to 63.
        const int y0 = std::max(firstRow_, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(firstRow_ + h_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            int from = x0, to = x1;
            if (!rowSpan(a, b, c, area, static_cast<float>(y) + 0.5f, from, to)) continue;
            for (int x = from; x <= to; ++x) {
                const Vec2 p(x + 0.5f, y + 0.5f);
                // Barycentric weights of the pixel centre, summing to 1. Zero counts as inside, so
                // faces sharing an edge leave no gap between them.
                const float wa = edge(b, c, p) / area, wb = edge(c, a, p) / area, wc = edge(a, b, p) / area;
                if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
                const float z = wa * a.z + wb * b.z + wc * c.z;
                // Back from picture row to buffer row; x needs no shift because a band spans the
                // full width.
                const size_t i = static_cast<size_t>(y - firstRow_) * w_ + x;
                // At equal depth the face drawn first keeps the pixel.
                if (z >= depth_[i]) continue;
                depth_[i] = z;
                colour_[i] = colour;
            }
        }
    }

private:
    // Narrows [from, to] to the pixels of row `py` that may lie inside the
    // triangle, a pixel wider each side than its edges say, so that the exact
    // test per pixel still decides: a long thin face skips most of its box.
    static bool rowSpan(const Vec3& a, const Vec3& b, const Vec3& c, float area, float py, int& from, int& to) {
        // Example: a = (0,0), b = (4,0), c = (0,4), area 16, py = 1.5. Edge b-c has slope -0.25
        // and offset 0.625, so it crosses at pixel x = 2 and hi becomes 3. Edge c-a crosses at
        // -0.5, which leaves lo at 0. Edge a-b is level with offset 0.375 and sets no bound.
        // Pixels 0 to 3 go on to the exact test.
        float lo = static_cast<float>(from), hi = static_cast<float>(to);
        const Vec3* const edges[3][2] = {{&b, &c}, {&c, &a}, {&a, &b}};
        for (const auto& e : edges) {
            const Vec3& u = *e[0];
            const Vec3& v = *e[1];
            // edge(u, v, p) / area along the row: slope * p.x + offset, never negative inside.
            const float slope = -(v.y - u.y) / area;
            const float offset = ((v.x - u.x) * (py - u.y) + (v.y - u.y) * u.x) / area;
            // The edge runs along the row, so its weight is the same for every pixel and dividing
            // by slope would blow up. The small tolerance leaves borderline rows to the exact
            // test.
            if (std::abs(slope) < 1e-12f) {
                if (offset < -1e-3f) return false;
                continue;
            }
            const float x = -offset / slope - 0.5f;  // pixel x whose centre is on the edge
            // A weight rising with x means the inside lies to the right, so the crossing bounds
            // the left end; a falling one bounds the right end.
            if (slope > 0.0f) lo = std::max(lo, std::floor(x) - 1.0f);
            else hi = std::min(hi, std::ceil(x) + 1.0f);
        }
        // Checked while still in floats. Past this point both ends lie within the caller's range,
        // so the casts to int cannot overflow.
        if (lo > hi) return false;
        from = static_cast<int>(lo);
        to = static_cast<int>(hi);
        return true;
    }

    // Twice the signed area of a, b, p: zero on the line through a and b, with opposite signs on
    // its two sides.
    static float edge(const Vec3& a, const Vec3& b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }
    int w_, h_;
    int firstRow_ = 0;
    std::vector<Vec3> colour_;
    std::vector<float> depth_;
};

Vec3 sampleTexture(const sl::Texture& t, Vec2 uv) {
    // White is neutral here, because the caller multiplies by the sample.
    if (t.width <= 0 || t.height <= 0) return Vec3(1.0f);
    // The second modulo handles negative coordinates, for which % gives a negative remainder:
    // width 4 and uv.x = -0.25 give -1, then 3, the last column.
    const int x = ((static_cast<int>(std::floor(uv.x * t.width)) % t.width) + t.width) % t.width;
    const int y = ((static_cast<int>(std::floor(uv.y * t.height)) % t.height) + t.height) % t.height;
    const size_t i = (static_cast<size_t>(y) * t.width + x) * 4;
    return Vec3(t.rgba[i], t.rgba[i + 1], t.rgba[i + 2]) / 255.0f;
}

// Appends one flat-coloured face per triangle: mean vertex colour times material colour times one
// texture sample at the mean uv. Whatever is absent counts as white. Detail finer than a triangle
// is therefore lost.
void addFaces(const sl::Mesh& mesh, const Mat4& world, const sl::MeshRenderer* renderer,
              std::vector<PaintedFace>& out) {
    for (size_t slot = 0; slot < mesh.subMeshCount(); ++slot) {
        const sl::Material* material = renderer ? renderer->materialAt(slot) : nullptr;
        const Vec3 tint = material ? Vec3(material->color) : Vec3(1.0f);
        const sl::SubMesh range = mesh.subMesh(slot);
        // Clamped to the indices that exist; the loop condition below also drops an incomplete
        // last triple.
        const size_t end = std::min<size_t>(range.firstIndex + range.indexCount, mesh.indices.size());
        for (size_t i = range.firstIndex; i + 3 <= end; i += 3) {
            const std::uint32_t ia = mesh.indices[i], ib = mesh.indices[i + 1], ic = mesh.indices[i + 2];
            Vec3 colour(1.0f);
            if (!mesh.colors.empty()) colour = Vec3(mesh.colors[ia] + mesh.colors[ib] + mesh.colors[ic]) / 3.0f;
            colour *= tint;
            if (material && material->mainTexture && !mesh.uvs.empty()) {
                const Vec2 uv = (mesh.uvs[ia] + mesh.uvs[ib] + mesh.uvs[ic]) / 3.0f;
                colour *= sampleTexture(*material->mainTexture, uv * material->textureScale + material->textureOffset);
            }
            auto p = [&](std::uint32_t k) { return Vec3(world * Vec4(mesh.positions[k], 1.0f)); };
            out.push_back({p(ia), p(ib), p(ic), colour});
        }
    }
}

// Screen position (y down) and depth of a world point under `view`, `scale` pixels a metre.
Vec3 project(const Mat4& view, const Vec3& p, Vec2 centre, float scale) {
    // Parallel projection: depth does not change size. With centre (100, 100) and scale 10, a view
    // point (1, 2, z) lands on (110, 80) and keeps z as its depth.
    const Vec3 v(view * Vec4(p, 1.0f));
    return Vec3(centre.x + v.x * scale, centre.y - v.y * scale, v.z);
}

// Faces lit and projected, ready to be drawn into a picture or its bands.
std::vector<PaintedFace> shadeFaces(const std::vector<PaintedFace>& faces, const Mat4& view, Vec2 centre, float scale,
                                    const Vec3& key, const Vec3& rim, const Vec3& rimColour, float ambient) {
    std::vector<PaintedFace> shaded;
    shaded.reserve(faces.size());
    // The upper 3 x 3 part drops the translation, which must not affect normals. Using it on them
    // directly suits views made of rotations and translations, as here.
    const Mat3 turn(view);
    for (const PaintedFace& f : faces) {
        Vec3 n = turn * glm::cross(f.b - f.a, f.c - f.a);
        const float len = glm::length(n);
        // A face without area has no normal, and dividing by its length would give invalid
        // numbers.
        if (len < 1e-9f) continue;
        n /= len;
        // Smaller z is nearer, so the viewer is on the -z side. Flipping makes the lighting
        // independent of winding.
        if (n.z > 0.0f) n = -n;  // the face seen is the one towards the viewer
        // Runs from `ambient` to 1: with ambient 0.42 and a dot product of 0.5 it is 0.42 + 0.58 *
        // 0.5 = 0.71.
        const float light = ambient + (1.0f - ambient) * std::max(0.0f, glm::dot(n, key));
        // The rim directions passed in point away from the viewer (positive z), so a face seen
        // square on gets nothing and those turned sideways towards the light catch it; squaring
        // narrows the effect.
        const float edge = std::pow(std::max(0.0f, glm::dot(n, rim)), 2.0f);
        const Vec3 c = glm::min(f.colour * light + rimColour * edge, Vec3(1.0f));
        shaded.push_back(
            {project(view, f.a, centre, scale), project(view, f.b, centre, scale), project(view, f.c, centre, scale), c});
    }
    return shaded;
}

// Starts with fresh depths but keeps the colours, so each call paints over whatever earlier calls
// left, however near that was.
void drawShaded(Raster& r, const std::vector<PaintedFace>& shaded) {
    r.clearDepth();
    for (const PaintedFace& f : shaded) r.triangle(f.a, f.b, f.c, f.colour);
}

void drawFaces(Raster& r, const std::vector<PaintedFace>& faces, const Mat4& view, Vec2 centre, float scale,
               const Vec3& key, const Vec3& rim, const Vec3& rimColour, float ambient) {
    drawShaded(r, shadeFaces(faces, view, centre, scale, key, rim, rimColour, ambient));
}

// The sky: dusk blue at the top, a burning band over the horizon, the sun and its rays.
void paintSky(Raster& r, Vec2 sun, float sunRadius, float horizon) {
    const Vec3 top = rgb(38, 30, 86), middle = rgb(214, 84, 72), low = rgb(255, 176, 84);
    for (int y = 0; y < r.height(); ++y) {
        // 0 at the top and 1 at the horizon. The colour reaches `middle` at 0.6 and `low` at 1,
        // and stays `low` below that.
        const float t = static_cast<float>(y) / horizon;
        const Vec3 base = t < 0.6f ? glm::mix(top, middle, t / 0.6f) : glm::mix(middle, low, std::min(1.0f, (t - 0.6f) / 0.4f));
        for (int x = 0; x < r.width(); ++x) {
            const Vec2 d = Vec2(x, y) - sun;
            const float dist = glm::length(d);
            const float angle = std::atan2(d.y, d.x);
            // Sixteen rays, one per positive lobe of the sine. The factor must stay a whole
            // number, or a seam would show where atan2 jumps from pi to -pi.
            const float ray = std::sin(angle * 16.0f) > 0.35f ? 0.09f * std::exp(-dist / (r.height() * 0.9f)) : 0.0f;
            Vec3 c = base + rgb(255, 214, 150) * (0.55f * std::exp(-dist / (sunRadius * 2.6f)) + ray);
            // The disc's edge is softened over its last pixel.
            if (dist < sunRadius) c = glm::mix(c, rgb(255, 240, 196), std::min(1.0f, sunRadius - dist));
            r.at(x, y) = glm::min(c, Vec3(1.0f));
        }
    }
}

// Centre and half width are fractions of the picture's width, height a fraction of its height.
struct Mesa {
    float centre, halfWidth, height;
};

// A row of flat-topped mesas standing on `base`, coloured and hazed towards the sky.
void paintMesas(Raster& r, const std::vector<Mesa>& mesas, float base, float roughness, int seed, const Vec3& colour,
                const Vec3& lit, float haze) {
    const float W = static_cast<float>(r.width());
    for (int x = 0; x < r.width(); ++x) {
        const float u = x / W;
        float h = 0.0f;
        for (const Mesa& m : mesas) {
            const float off = std::abs(u - m.centre) - m.halfWidth;
            // Beyond the flat top the side falls 6 units of height per unit of width: a mesa 0.12
            // high is gone after 0.02 of the width. Taking the maximum merges overlapping mesas,
            // and where none stands the ground line stays near `base`.
            h = std::max(h, off <= 0.0f ? m.height : m.height - off * 6.0f);
        }
        h += (noise1(u * 40.0f, seed) - 0.5f) * roughness;
        const float top = base - h * r.height();
        for (int y = std::max(0, static_cast<int>(top)); y < r.height(); ++y) {
            const float below = (y - top) / r.height();
            // Haze mixes in what is already painted at this pixel, so the sky and farther rows
            // must come first. It is strongest at the top edge and gone a third of the picture's
            // height below it.
            Vec3 c = glm::mix(colour, r.at(x, y), haze * (1.0f - std::min(1.0f, below * 3.0f)));
            if (y - top < r.height() * 0.006f) c = glm::mix(c, lit, 0.7f);  // the sun on the rim
            // Depends on u alone, so the streaks run straight down the rock.
            const float streak = (noise1(u * 180.0f, seed + 7) - 0.5f) * 0.08f;
            r.at(x, y) = glm::clamp(c * (1.0f + streak), Vec3(0.0f), Vec3(1.0f));
        }
    }
}

// The near cliffs either side of the gap the bike jumps.
void paintCliffs(Raster& r, float gapLeft, float gapRight, float leftTop, float rightTop) {
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const Vec3 rock = rgb(92, 34, 26), shade = rgb(44, 16, 18), lit = rgb(255, 150, 70);
    for (int x = 0; x < r.width(); ++x) {
        const float u = x / W;
        float top;
        if (u < gapLeft) {
            // `top` is measured downwards, so adding to it lowers the lip: over the last 0.05
            // before the gap the edge drops by up to 0.125, from 0.8 to 0.925 for the poster's
            // left cliff. The right side mirrors this with its own width and slope.
            top = leftTop + (u > gapLeft - 0.05f ? (u - (gapLeft - 0.05f)) * 2.5f : 0.0f);
        } else if (u > gapRight) {
            top = rightTop + (u < gapRight + 0.04f ? ((gapRight + 0.04f) - u) * 3.0f : 0.0f);
        } else {
            // Columns in the gap keep the scenery painted before.
            continue;
        }
        top += (noise1(u * 60.0f, 31) - 0.5f) * 0.025f;
        const float topY = top * H;
        for (int y = std::max(0, static_cast<int>(topY)); y < r.height(); ++y) {
            const float depth = (y - topY) / H;
            Vec3 c = glm::mix(rock, shade, std::min(1.0f, depth * 3.5f));
            // Varies brightness between 0.85 and 1.15; adding depth to the noise coordinate makes
            // the bands slant.
            c *= 0.85f + 0.3f * noise1(u * 90.0f + depth * 14.0f, 5);
            if (y - topY < H * 0.008f) c = glm::mix(c, lit, 0.8f);
            r.at(x, y) = glm::clamp(c, Vec3(0.0f), Vec3(1.0f));
        }
    }
}

// The flip's path: a dashed arc behind the bike.
void paintTrail(Raster& r, Vec2 centre, float radius, float fromDeg, float toDeg) {
    const float thickness = r.height() * 0.006f;
    for (float a = fromDeg; a < toDeg; a += 0.6f) {
        // Dashes of 7 degrees: 0 to 7 is drawn, 7 to 14 skipped, and so on.
        if (static_cast<int>((a - fromDeg) / 7.0f) % 2) continue;
        const float rad = a * sl::kDegToRad;
        const float fade = (a - fromDeg) / (toDeg - fromDeg);
        // With y down, angles from 115 to 215 degrees sweep from below left to above left.
        // Neighbouring discs overlap, so the blended dash ends up more opaque than the alpha of a
        // single disc.
        r.disc(centre + radius * Vec2(std::cos(rad), std::sin(rad)), thickness, Vec3(1.0f), 0.25f + 0.45f * fade);
    }
}

void finish(Raster& r) {
    const Vec2 mid(r.width() * 0.5f, r.height() * 0.5f);
    const float reach = glm::length(mid);
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            const float d = glm::length(Vec2(x, y) - mid) / reach;
            const float grain = (hash(x, y) - 0.5f) * 0.025f;
            // Darkens with the square of the distance from the middle, down to 0.58 in the
            // corners. The grain is equal in all three channels, so it shifts brightness and not
            // hue. The clamp keeps values in the range downsample's byte casts need.
            r.at(x, y) = glm::clamp(r.at(x, y) * (1.0f - 0.42f * d * d) + Vec3(grain), Vec3(0.0f), Vec3(1.0f));
        }
    }
}

// `r` must be at least kSupersample times `width` and `height`, because `at` does no bounds check.
std::shared_ptr<sl::Texture> downsample(Raster& r, int width, int height) {
    auto texture = std::make_shared<sl::Texture>("Poster", width, height);
    texture->repeat = false;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Vec3 sum(0.0f);
            for (int sy = 0; sy < kSupersample; ++sy) {
                for (int sx = 0; sx < kSupersample; ++sx) sum += r.at(x * kSupersample + sx, y * kSupersample + sy);
            }
            const Vec3 c = sum / static_cast<float>(kSupersample * kSupersample);
            texture->setPixel(x, y, static_cast<std::uint8_t>(c.r * 255.0f + 0.5f),
                              static_cast<std::uint8_t>(c.g * 255.0f + 0.5f),
                              static_cast<std::uint8_t>(c.b * 255.0f + 0.5f));
        }
    }
    return texture;
}

}  // namespace

namespace {

// How the title is seen on the poster and as the logo: a little from below.
Mat4 titleView() {
    // glm appends each transform on the right, so the last one acts first: the title is centred on
    // its mid height, then tilted about that centre.
    Mat4 view = glm::rotate(Mat4(1.0f), glm::radians(10.0f), Vec3(1, 0, 0));
    return glm::translate(view, Vec3(0.0f, -kTitleHeight * 0.5f, 0.0f));
}
const Vec3 kTitleKey = glm::normalize(Vec3(-0.3f, 0.5f, -0.8f));
const Vec3 kTitleRim = glm::normalize(Vec3(0.7f, 0.1f, 0.7f));
constexpr float kLogoMargin = 0.04f;  // of the width, round the letters

}  // namespace

// The faces are copies with the transforms already applied, so they stay usable after the objects
// are gone; paintGamePoster depends on this.
std::vector<PaintedFace> facesOf(const sl::GameObject& root) {
    std::vector<PaintedFace> out;
    for (const sl::MeshRenderer* renderer : root.getComponentsInChildren<sl::MeshRenderer>(true)) {
        if (!renderer->mesh()) continue;
        addFaces(*renderer->mesh(), renderer->transform().localToWorldMatrix(), renderer, out);
    }
    return out;
}

// Without a renderer there is no material: vertex colours alone count, and the mesh's own space is
// taken as world space.
std::vector<PaintedFace> facesOf(const sl::Mesh& mesh) {
    std::vector<PaintedFace> out;
    addFaces(mesh, Mat4(1.0f), nullptr, out);
    return out;
}

std::shared_ptr<sl::Texture> paintPoster(int width, int height, const std::vector<PaintedFace>& bike,
                                         const std::vector<PaintedFace>& title) {
    Raster r(width * kSupersample, height * kSupersample);
    const float W = static_cast<float>(r.width()), H = static_cast<float>(r.height());
    const Vec2 sun(W * 0.68f, H * 0.6f);
    // The horizon at 0.74 of the height is also the base of the far mesas below; the two values
    // belong together.
    paintSky(r, sun, H * 0.13f, H * 0.74f);
    paintMesas(r, {{0.08f, 0.06f, 0.14f}, {0.3f, 0.04f, 0.1f}, {0.86f, 0.08f, 0.16f}, {0.56f, 0.03f, 0.08f}}, H * 0.74f,
               0.02f, 3, rgb(150, 64, 92), rgb(255, 170, 120), 0.55f);
    paintMesas(r, {{0.0f, 0.12f, 0.12f}, {0.22f, 0.05f, 0.08f}, {0.97f, 0.1f, 0.1f}, {0.75f, 0.04f, 0.06f}}, H * 0.82f,
               0.03f, 9, rgb(128, 44, 40), rgb(255, 150, 90), 0.3f);
    paintCliffs(r, 0.34f, 0.66f, 0.8f, 0.84f);

    // The bike over the gap, nose up in a back flip, turned a little towards us.
    const Vec2 bikeCentre(W * 0.5f, H * 0.53f);
    // Drawn before the bike, so the bike covers the arc where they meet.
    paintTrail(r, bikeCentre + Vec2(-W * 0.02f, H * 0.03f), H * 0.33f, 115.0f, 215.0f);
    // Read from the bottom up: the bike is lowered by 0.7 to turn about its body rather than its
    // wheels, turned 28 degrees about y, then pitched 52 degrees in the picture plane.
    Mat4 bikeView = glm::rotate(Mat4(1.0f), glm::radians(52.0f), Vec3(0, 0, 1));
    bikeView = glm::rotate(bikeView, glm::radians(-28.0f), Vec3(0, 1, 0));
    bikeView = glm::translate(bikeView, Vec3(0.0f, -0.7f, 0.0f));
    const Vec3 key = glm::normalize(Vec3(-0.45f, 0.6f, -0.65f));
    const Vec3 rim = glm::normalize(Vec3(0.7f, 0.1f, 0.7f));
    drawFaces(r, bike, bikeView, bikeCentre, H * 0.2f, key, rim, rgb(255, 150, 70), 0.42f);

    // The title across the top, seen a little from below.
    const float titleScale = W * 0.86f / titleSize().x;
    // Scaled so the title's width takes 86% of the picture. Its depths start afresh, so the bike
    // cannot hide it.
    drawFaces(r, title, titleView(), Vec2(W * 0.5f, H * 0.17f), titleScale, kTitleKey, kTitleRim, rgb(255, 190, 90), 0.55f);
    // Comes last so that the darkened corners and the grain cover every layer alike.
    finish(r);
    return downsample(r, width, height);
}

float logoAspect() {
    const Vec3 size = titleSize();
    // The margin is a share of the title's width on all four sides. For a title of 4 by 1 this is
    // 1.08 * 4 / (1.25 + 0.32) = 2.75, so a logo 1024 wide is 372 high.
    return (1.0f + 2.0f * kLogoMargin) * size.x / (size.y * 1.25f + 2.0f * kLogoMargin * size.x);
}

namespace {

// Painted a band of rows at a time: the whole supersampled picture would be
// 15 MB of fresh memory, and filling it cost more than the drawing (start-up).
constexpr int kLogoBandRows = 16;  // texture rows

std::shared_ptr<sl::Texture> paintLogo(int width) {
    const int height = std::max(1, static_cast<int>(std::lround(width / logoAspect())));
    const float W = static_cast<float>(width * kSupersample), H = static_cast<float>(height * kSupersample);
    const float scale = W / (1.0f + 2.0f * kLogoMargin) / titleSize().x;
    // Projected once in whole-picture coordinates; each band then only rasterises the same list
    // again.
    const std::vector<PaintedFace> shaded = shadeFaces(facesOf(makeTitleMesh()), titleView(), Vec2(W * 0.5f, H * 0.5f),
                                                       scale, kTitleKey, kTitleRim, rgb(255, 190, 90), 0.55f);
    auto texture = std::make_shared<sl::Texture>("GameLogo", width, height);
    texture->repeat = false;
    constexpr int kSamples = kSupersample * kSupersample;
    Raster band(width * kSupersample, kLogoBandRows * kSupersample);
    for (int y = 0; y < height; ++y) {
        const int bandRow = y % kLogoBandRows;
        // Each band is drawn when its first row is reached: at y = 16 it covers picture rows 32 to
        // 63. The last band may reach past the bottom, and those rows are not read.
        if (bandRow == 0) {
            band.setFirstRow(y * kSupersample);
            drawShaded(band, shaded);
        }
        for (int x = 0; x < width; ++x) {
            Vec3 sum(0.0f);
            int covered = 0;
            for (int sy = 0; sy < kSupersample; ++sy) {
                for (int sx = 0; sx < kSupersample; ++sx) {
                    const int px = x * kSupersample + sx, py = bandRow * kSupersample + sy;
                    // Uncovered samples must be skipped, as their colour may be left over from an
                    // earlier band.
                    if (!band.covered(px, py)) continue;
                    sum += band.at(px, py);
                    ++covered;
                }
            }
            // Averaged over the covered samples only, so edges do not darken; the alpha carries
            // the coverage instead. With 3 of 4 samples covered it is 255 * 3 / 4 = 191.
            const Vec3 c = covered ? sum / static_cast<float>(covered) : Vec3(0.0f);
            const size_t i = (static_cast<size_t>(y) * width + x) * 4;
            texture->rgba[i] = static_cast<std::uint8_t>(c.r * 255.0f + 0.5f);
            texture->rgba[i + 1] = static_cast<std::uint8_t>(c.g * 255.0f + 0.5f);
            texture->rgba[i + 2] = static_cast<std::uint8_t>(c.b * 255.0f + 0.5f);
            texture->rgba[i + 3] = static_cast<std::uint8_t>(255 * covered / kSamples);
        }
    }
    return texture;
}

}  // namespace

std::shared_ptr<const sl::Texture> gameLogo(sl::Engine& engine) {
    auto* registry = engine.findSystem<sl::MaterialRegistry>();
    // Without a registry there is nowhere to keep the picture, so every call paints a new one.
    if (!registry) return paintLogo(kLogoWidth);
    const std::shared_ptr<sl::Material> wearer = registry->get("GameLogo");
    // The material holds the texture, so later calls return the same one without painting.
    if (!wearer->mainTexture) wearer->mainTexture = paintLogo(kLogoWidth);
    return wearer->mainTexture;
}

std::shared_ptr<sl::Texture> paintGamePoster(sl::Engine& engine, int width, int height) {
    // Built at the origin, the placement paintPoster's bike view is set up for.
    DisplayBike bike = buildDisplayBike(engine, 0, "PosterBike", Vec3(0.0f));
    const std::vector<PaintedFace> bikeFaces = facesOf(*bike.root);
    bike.root->destroy();
    return paintPoster(width, height, bikeFaces, facesOf(makeTitleMesh()));
}
