#pragma once
#include <string>
#include <vector>

#include "gameplay/data/level.h"
#include "generator/player_grader.h"
#include "generator/shape_catalogue.h"

namespace Generator {

// A level's board and pieces graded as a person solves them. Throws std::invalid_argument for
// a piece the catalogue lacks, a board the solver cannot take, or a level without exactly one
// tiling.
PlayerGrade GradeLevel(const Gameplay::Data::Level& level, const ShapeCatalogue& catalogue);

// The middle value; the mean of the two middle ones for an even count; 0 for none.
double Median(std::vector<double> values);

}  // namespace Generator
