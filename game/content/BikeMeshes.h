// The low-poly look of the bikes: one mesh per moving part, in that part's own
// frame. The frame's mesh has three material slots: 0 the paint (drawn with the
// bike's shared body material, so the garage colour shows), 1 the handlebar
// (the shared handlebar material of bikes 0 and 1), 2 everything else in its
// own vertex colours. The other parts are vertex-coloured, one slot.
#pragma once

#include "engine/render/Mesh.h"
#include "game/content/BikeLayout.h"
#include "game/content/BikeSpecs.h"

namespace bikemesh {

inline constexpr size_t kPaintSlot = 0;
inline constexpr size_t kHandlebarSlot = 1;
inline constexpr size_t kDetailSlot = 2;

// The frame, tank, seat, engine, exhaust and handlebar, around layout.bodyCentre.
sl::Mesh frame(const BikeSpec& tuning, const BikeLayout& layout);
// Fork legs and mudguard, `length` long along local y, centred.
sl::Mesh fork(const BikeSpec& tuning, float length);
// Swing arm and shock, `length` long along local y, centred.
sl::Mesh swingArm(const BikeSpec& tuning, float length);
sl::Mesh wheel(const BikeSpec& tuning);

}  // namespace bikemesh
