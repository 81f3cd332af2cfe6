#pragma once

#include <string>

// An effect as the hero's language names it. Effects are stored by their Russian names; an
// English player reads the four the rules know in English, any other as stored.
std::string ShownEffectName(const std::string& stored);
