// The tags the game's contact handlers sort objects by, declared once: the
// level files give props theirs (the vocabulary's prop tags are these), the
// scenes tag the ground, coins, checkpoints and the finish. They are compared
// exactly, case included.
#pragma once

#include <string_view>

namespace tags {

inline constexpr std::string_view kGround = "Ground";
inline constexpr std::string_view kUntagged = "Untagged";
inline constexpr std::string_view kTransparent = "transparent";  // a see-through prop: crashes the rider
inline constexpr std::string_view kDestroy = "destroy";
inline constexpr std::string_view kFlame = "flame";
inline constexpr std::string_view kRigidOn = "rigidon";    // a prop that falls the moment a bike part hits it
inline constexpr std::string_view kRigidOnLater = "rigidon1";  // one that falls 0.6 s after
inline constexpr std::string_view kCoin = "coin";
inline constexpr std::string_view kCheckpoint = "Checkpoint";
inline constexpr std::string_view kCheckpointAnim = "CheckpointAnim";
inline constexpr std::string_view kFinish = "Finish";
inline constexpr std::string_view kEndRider = "EndRider";

// A prop the rider crashes into (the ground crashes him too, but is no prop).
constexpr bool isCrashProp(std::string_view tag) { return tag == kUntagged || tag == kTransparent; }

}  // namespace tags
