// One entry of the riding scene's `Levels` array. The course is built from its
// level file the first time the entry is activated, so the scene holds twenty
// entries but pays only for the level being ridden. A file that fails to load
// leaves the entry empty and says why in the log (the level loader names the
// file, line and field); `failed()` lets the scene refuse to start it.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "game/content/levels/CourseGeometry.h"
#include "game/scenes/GameDataDirectory.h"

#include <filesystem>
#include <optional>

namespace scenes {

// Where the bike waits at a fresh start: at "MotorcyclePoint" along the course,
// but with its wheels on the surface, so it does not drop in at the start.
sl::Vec3 bikeRestPoint(const levels::CourseGeometry& course);

class LevelCourse : public sl::Behaviour {
public:
    LevelCourse(int number, std::filesystem::path file) : number_(number), file_(std::move(file)) {}

    sl::AudioClipPtr coinSound;  // what a coin plays when picked up; none: silent

    // Hands over a course already built from this entry's file (the scene
    // reads the chosen level up front to place the bike).
    void preload(levels::CourseGeometry course) { geometry_ = std::move(course); }
    void awake() override;

    int number() const { return number_; }
    bool built() const { return built_; }
    bool failed() const { return failed_; }
    // The course as built; nullptr before the first activation or after a failed
    // load. Its pieces' triangles were handed to the renderers and colliders, so
    // their meshes are empty; the profile, markers and placements stay.
    const levels::CourseGeometry* geometry() const { return geometry_ ? &*geometry_ : nullptr; }

private:
    void build(levels::CourseGeometry& course);

    int number_;
    std::filesystem::path file_;
    std::optional<levels::CourseGeometry> geometry_;
    bool failed_ = false;
    bool built_ = false;
};

}  // namespace scenes
