#pragma once
// Every context query class by its name, with its instance's accessor, in
// the vocabulary's order: what rule-base builders and tests walk.
#include <array>
#include <cstddef>

#include "AI/Rules/ContextQuery.h"

struct SContextQueryEntry {
    const char* Name; // as GetName gives it
    IContextQuery& (*Instance)();
};

constexpr std::size_t c_uNumContextQueries = 58;

const std::array<SContextQueryEntry, c_uNumContextQueries>& GetContextQueryList();
