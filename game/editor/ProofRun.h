// A course's proof being ridden: one headless run of this same program per
// garage bike (`--course FILE --bike N --autopilot --progress`), each in a
// throw-away data folder of its own (under `scratch`, removed when its ride
// ends), read as they go without ever waiting on
// them. The runs are separate processes, so a course that breaks the physics
// breaks only them, and the editor's frames go on meanwhile. Dropping the
// ProofRun (leaving the editor, changing the course) kills what still runs.
#pragma once

#include "engine/platform/Subprocess.h"
#include "game/editor/CourseProof.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace proof {

class ProofRun {
public:
    // The program the rides run in; empty means this one. Tests, whose
    // process is not the game, point it at the game's binary.
    static inline std::filesystem::path program;
    // A ride that has not ended after this many wall seconds is stopped where it is.
    static constexpr double kMostSeconds = 60.0;

    // Starts the rides of the course saved in `file` (whose text has `print`);
    // nothing, with `why`, when not one of them can be started.
    static std::unique_ptr<ProofRun> start(const std::filesystem::path& file, std::uint64_t print,
                                           levels::LevelData course, const std::filesystem::path& scratch,
                                           std::string& why);
    // A run with no rides yet; start() is how one begins.
    ProofRun(std::uint64_t print, levels::LevelData course);
    ~ProofRun();
    ProofRun(const ProofRun&) = delete;
    ProofRun& operator=(const ProofRun&) = delete;

    // Reads what the rides said; call once a frame. `waitSeconds`: how long
    // to wait for a ride to say something first (a run whose frames take no
    // real time waits, so its clock keeps pace with the rides).
    void poll(double waitSeconds = 0.0);
    bool done() const;
    // How far the proof has come, 0 to 1: each bike by its place along the course.
    float progress() const;
    std::uint64_t print() const { return print_; }
    // Once done.
    Proof result() const;

private:
    struct Bike {
        std::optional<sl::Subprocess> process;
        std::filesystem::path dataFolder;
        Ride ride;
        bool ended = false;
    };
    void end(Bike& bike);

    std::uint64_t print_;
    levels::LevelData course_;
    float beginX_ = 0.0f;
    float finishX_ = 1.0f;
    double startedAt_ = 0.0;
    std::vector<Bike> bikes_;
};

}  // namespace proof
