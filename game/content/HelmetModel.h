// The garage's showpiece helmet, a full-face one: a rounded shell a little
// longer than it is wide, open at the neck, with the face opening cut out of
// its front, a dark lining seen through the opening, a tinted visor over its
// upper half, a peak over the brow and a vented chin. Metres, about the centre
// of the head; it faces +x, y up. The shell carries texture coordinates, so
// the helmet looks on sale wrap it as they wrap the rider's.
#pragma once

#include "engine/render/Mesh.h"

struct HelmetMeshes {
    sl::Mesh shell;   // the helmet's own material
    sl::Mesh lining;  // dark, facing inwards
    sl::Mesh visor;   // tinted, over the opening's upper part
    sl::Mesh trim;    // the peak and the chin vent, in the shell's material too
};

HelmetMeshes makeHelmetMeshes(float radius);
