#pragma once
// The end of a played match as text (zentro-match --summary): per player the
// match statistics, the goals with their scorers, the tracking record and
// the earnings rows, so that what lives outside the state record can be
// compared between runs too.
#include <cstdio>

void PrintMatchSummary(std::FILE* out);
