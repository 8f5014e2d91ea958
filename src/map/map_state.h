#pragma once
// The model of the current map and the animation of its figures.

namespace nomorika {

struct MapState {};

}  // namespace nomorika
