/*
 * Passes the engine's draws through unchanged, so Fortune fails at 0 and succeeds at 100.
 */
#include "hero/matan.h"

#include "engine/random.h"

bool Matan::Fortune(int chance) {
    return Random::Int(0, 100) < chance;
}

int Matan::Rnd(int min, int max) {
    return Random::Int(min, max);
}

float Matan::Rnd(float min, float max) {
    return Random::Float(min, max);
}
