// The display bike looks exactly like the riding bike at rest, down to the
// shared materials the garage colours, and carries nothing that simulates,
// sounds or sprays.
#include "game/content/DisplayBike.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/content/BikeBuilder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds the riding bike and its display copy at the same spot and pairs their parts by object
// name to compare place, direction, mesh and materials. The search goes depth first in child
// order, never matches the root itself, and gives the first match or null, so part names need to
// be unique within a bike. The comparison walks the riding bike's renderers and looks each one up
// in the display bike. A second test builds the bike with the rider left out.
const sl::GameObject* findBelow(const sl::GameObject& root, const std::string& name) {
    for (sl::Transform* c : root.transform().children()) {
        if (c->gameObject().name() == name) return &c->gameObject();
        if (const sl::GameObject* found = findBelow(c->gameObject(), name)) return found;
    }
    return nullptr;
}

TEST(DisplayBike, EveryDrawnPartOfTheRidingBikeIsThereAlikeAndNothingSimulates) {
    for (int index = 0; index < kBikeCount; ++index) {
        // A fresh engine for each bike index, with the material registry in place before either
        // bike is built, so both can draw on the same shared materials.
        sl::Engine engine;
        engine.addSystem(std::make_unique<sl::MaterialRegistry>());
        const sl::Vec3 at(3.0f, 1.0f, -2.0f);
        const BikeAssembly riding = buildBike(engine, index, at);
        const DisplayBike display = buildDisplayBike(engine, index, "Showroom bike", at);
        ASSERT_NE(display.rider, nullptr);

        // Counts the pairs so that the test cannot pass by finding no renderers to compare.
        int compared = 0;
        for (const sl::MeshRenderer* drawn : riding.root->getComponentsInChildren<sl::MeshRenderer>(true)) {
            const sl::GameObject& part = drawn->gameObject();
            const sl::GameObject* twin = findBelow(*display.root, part.name());
            ASSERT_NE(twin, nullptr) << "bike " << index << ": no " << part.name();
            const auto* look = twin->getComponent<sl::MeshRenderer>();
            ASSERT_NE(look, nullptr) << part.name();
            EXPECT_LT(glm::distance(twin->transform().position(), part.transform().position()), 1e-4f) << part.name();
            // Compares where each part's up axis points, which avoids q and -q counting as
            // different though they are the same rotation. A turn about that axis itself does not
            // show here.
            EXPECT_LT(glm::distance(twin->transform().rotation() * sl::Vec3(0, 1, 0),
                                    part.transform().rotation() * sl::Vec3(0, 1, 0)),
                      1e-4f)
                << part.name();
            EXPECT_EQ(look->mesh()->vertexCount(), drawn->mesh()->vertexCount()) << part.name();
            // Stops the test on a mismatch, because the loop below indexes both lists by the same
            // slot.
            ASSERT_EQ(look->materials().size(), drawn->materials().size()) << part.name();
            for (size_t slot = 0; slot < look->materials().size(); ++slot) {
                // Shared materials are the same object, so a garage choice shows on both.
                if (drawn->materials()[slot]->name == "Bike details" || drawn->materials()[slot]->name == "Rider details" ||
                    drawn->materials()[slot]->name == "Handlebar")
                    continue;
                // Compares the material objects themselves, not their colours, so an equal-looking
                // copy fails. The three names skipped above are not required to be shared.
                EXPECT_EQ(look->materials()[slot], drawn->materials()[slot]) << part.name() << " slot " << slot;
            }
            ++compared;
        }
        EXPECT_GE(compared, 5 + 11) << "the bike's five parts and the rider's eleven";

        EXPECT_TRUE(display.root->getComponentsInChildren<sl::Rigidbody>(true).empty());
        EXPECT_TRUE(display.root->getComponentsInChildren<sl::Collider>(true).empty());
        EXPECT_TRUE(display.root->getComponentsInChildren<sl::Joint>(true).empty());
        EXPECT_TRUE(display.root->getComponentsInChildren<sl::AudioSource>(true).empty());
        EXPECT_TRUE(display.root->getComponentsInChildren<sl::ParticleSystem>(true).empty());
    }
}

TEST(DisplayBike, CanStandWithoutItsRider) {
    sl::Engine engine;
    // The final false leaves the rider out.
    const DisplayBike bike = buildDisplayBike(engine, 2, "Bike on its own", sl::Vec3(0.0f), nullptr, false);
    EXPECT_EQ(bike.rider, nullptr);
    // Looks for a rider part by name as well, since a null rider pointer alone would not show that
    // the body is gone.
    EXPECT_EQ(findBelow(*bike.root, "Torso"), nullptr);
    EXPECT_NE(bike.frontWheel, nullptr);
}

}  // namespace
