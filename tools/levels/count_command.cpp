// tessel-levels count: how many ways the pieces tile a rectangle, in all and up to symmetry.

#include <ostream>

#include "command_line.h"
#include "commands.h"
#include "generator/symmetric_tiling_counter.h"
#include "piece_arguments.h"

namespace LevelTool {

int RunCount(const std::vector<std::string>& args, std::ostream& out) {
  const CommandLine line(args, {"board", "pieces", "shapes"});
  const Generator::Board board = ParseBoardSize(line.Require("board"));
  const std::string piecesText = line.Require("pieces");
  const auto shapesOption = line.Get("shapes");
  // The pointer is null when the option was not given, and otherwise points into shapesOption,
  // which outlives the call.
  const auto catalogue = Generator::ShapeCatalogue::Load(ShapesFile(shapesOption ? &*shapesOption : nullptr));
  // Names are looked up in the catalogue, so it must be loaded first, and a shapes file changes
  // which names are known.
  const PieceList pieces = ParsePieces(piecesText, catalogue);

  out << "board: " << board.Width() << 'x' << board.Height() << " (" << board.CellCount() << " cells)\n";
  out << "pieces:";
  int cells = 0;
  for (std::size_t i = 0; i < pieces.Pieces.size(); ++i) {
    out << ' ' << pieces.Names[i];
    // Turning or mirroring a piece keeps its number of cells, so the first orientation stands for
    // all of them.
    cells += pieces.Pieces[i].Orientations.front().Size();
  }
  out << " (" << cells << " cells; family names take any orientation)\n";
  // This is a remark, not an error: the search still runs, the counts are still printed, and the
  // exit status stays 0.
  if (cells != board.CellCount()) out << "the pieces cannot cover the board exactly\n";

  const auto count = Generator::SymmetricTilingCounter(board, pieces.Pieces).Count();
  out << "tilings: " << count.Tilings << '\n';
  out << "distinct: " << count.Distinct << " (up to the " << count.Symmetries
      << " symmetries of the board that keep the pieces)\n";
  out << "search nodes: " << count.Nodes << '\n';
  return 0;
}

}  // namespace LevelTool
