// A course file dropped on the window in any scene but the editor is read
// for import (courses::offerImport) and MY COURSES opens to show what came of
// it; during a ride it opens only when the player next goes there. In the
// editor the editor itself takes the drop, so a course open there stays open.
#pragma once

#include "engine/core/System.h"

#include <filesystem>

class CourseDropImport : public sl::System {
public:
    explicit CourseDropImport(std::filesystem::path coursesFolder) : folder_(std::move(coursesFolder)) {}
    void endFrame(sl::Engine& engine) override;

private:
    std::filesystem::path folder_;
};
