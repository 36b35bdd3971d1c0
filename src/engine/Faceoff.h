#pragma once
// Faceoffs: the takers, the draw, its statistics and its lines.

namespace kvx {

struct Game;

void ChooseFaceoffTakers(Game& game);
// The two takers' weights in the draw (before a human side's zone strategy):
// rating, manpower and coach factors; rel[1] and rel[2].
void FaceoffStrengths(const Game& game, double rel[3]);
void RunFaceoff(Game& game);
void DescribeGameWelcome(Game& game);
void DescribeFaceoff(Game& game);

}  // namespace kvx
