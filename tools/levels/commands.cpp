#include "commands.h"

namespace LevelTool {

std::span<const Command> Commands() {
    static const Command commands[] = {
        {"count", "--board WxH --pieces LIST [--shapes FILE]",
         "count the tilings of a rectangle, in all and up to its symmetries", RunCount},
        {"shapes", "--out FILE", "write the catalogue of every fixed polyomino of 1 to 5 cells", RunShapes},
    };
    return commands;
}

} // namespace LevelTool
