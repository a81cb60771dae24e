// Writes the game's icon into a hicolor icon theme folder: the PNG sizes the
// desktop asks for and the scalable SVG, all from the art the game draws its
// window icon with (game/content/IconArt).
//
//     stuntline_icons OUTPUT_FOLDER
//
// gives OUTPUT_FOLDER/48x48/apps/stuntline.png ... 256x256 and
// OUTPUT_FOLDER/scalable/apps/stuntline.svg.
#include "engine/core/Engine.h"
#include "engine/render/ImageFile.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/Texture.h"
#include "game/content/IconArt.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    sl::Engine engine;
    engine.addSystem(std::make_unique<sl::MaterialRegistry>());
    const IconArt art = makeGameIconArt(engine);
    for (const int size : {48, 64, 128, 256}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        std::filesystem::create_directories(out / dir / "apps");
        if (!sl::writePng(*rasterIcon(art, size), (out / dir / "apps" / "stuntline.png").string())) return 1;
    }
    std::filesystem::create_directories(out / "scalable" / "apps");
    std::ofstream svg(out / "scalable" / "apps" / "stuntline.svg");
    svg << iconSvg(art);
    svg.close();
    if (!svg) {
        std::fprintf(stderr, "could not write %s\n", (out / "scalable" / "apps" / "stuntline.svg").c_str());
        return 1;
    }
    return 0;
}
