#pragma once
// The number of plays one game film holds: the play presentation records at most
// this many, and a film file has as many records.

namespace kvx {

constexpr int kFilmCapacity = 500;

}  // namespace kvx
