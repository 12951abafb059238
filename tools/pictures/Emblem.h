#pragma once
// The emblem printed on page 1 of a certificate: the crowned eagle in the one-colour manner
// of an official seal, solid black shapes parted by white lines; head turned to its right
// with the hooked beak open, wings raised with five primaries each and a band ending in a
// trefoil, an open crown of three fleurons, fanned tail, legs spread with curved talons.
// All its ink lies inside its view box. Written as SVG text of plain paths (SVG Tiny, as Qt
// Svg reads it).
#include <QByteArray>

namespace pictures {

QByteArray EmblemSvg();

}  // namespace pictures
