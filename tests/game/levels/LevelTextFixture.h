// A small valid level file and helpers to break it, for the loader's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace levels::testing {

inline const std::string kValidLevel = R"(number = 2
name = "Fixture"
theme = "canyon"
time_target = 50

[start]
motorcycle = { x = 0.0 }
start_point = { x = -4.0 }

[[sections]]
type = "flat"
length = 60

[[sections]]
type = "kicker"
length = 6
height = 1

[[sections]]
type = "gap"
width = 3

[[sections]]
type = "flat"
length = 60

[[sections]]
type = "finish"
length = 30

[[coins]]
x = 10
count = 20

[[coins]]
x = 60
count = 10

[[checkpoints]]
x = 20

[[checkpoints]]
x = 80
)";

inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "fixture lacks: " << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// 1-based line of the first occurrence of `needle`.
inline int lineOf(const std::string& text, const std::string& needle) {
    const size_t at = text.find(needle);
    if (at == std::string::npos) return -1;
    int line = 1;
    for (size_t i = 0; i < at; ++i) line += text[i] == '\n';
    return line;
}

}  // namespace levels::testing
