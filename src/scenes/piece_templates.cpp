/*
 * Registers two templates per catalogue shape, whose callbacks fill an empty root object with
 * either a playable piece or its ghost. Both builders draw on the same size, pivot and cell-offset
 * helpers, so sprites, markers and collider boxes line up around one origin cell. Each creates its
 * child objects first, adds renderers and animators to them, and ends by handing pointers to these
 * parts to the gameplay component on the root. The sprites come from a catalogue shared by name,
 * so pieces of the same shape use the same ones.
 */
#include "scenes/piece_templates.h"

#include "gameplay/pentomino_cell.h"
#include "gameplay/pentomino_ghost.h"
#include "gameplay/pentomino_shape.h"
#include "platform/animator.h"
#include "platform/composite_collider_2d.h"
#include "platform/game_object.h"
#include "platform/legacy_animation.h"
#include "platform/particle_system.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "scenes/animation_library.h"
#include "scenes/game_sounds.h"
#include "scenes/layout.h"
#include "scenes/palette.h"
#include "scenes/sprite_catalog.h"

namespace Scenes {
using namespace Platform;

namespace {
// One cell is one world unit, matching the 1 by 1 collider boxes, so the cell counts serve
// directly as the sprite size.
Vector2 FigureSize(const Generator::Shape& shape) {
  return {static_cast<float>(shape.Cells.Width()), static_cast<float>(shape.Cells.Height())};
}

// The figure's sprites are drawn around the origin cell, so the pivot sits at its corner.
Vector2 FigurePivot(const Generator::Shape& shape) {
  // Integer division picks the origin cell, and must stay the same as in CellCentreOffset or the
  // picture slides off its cells. A figure 3 wide and 2 high gives ox = 1 and oy = 1, hence a
  // pivot of (1/3, 1/2).
  int ox = shape.Cells.Width() / 2, oy = shape.Cells.Height() / 2;
  return {static_cast<float>(ox) / shape.Cells.Width(), static_cast<float>(oy) / shape.Cells.Height()};
}

SpritePtr FigureSprite(const Generator::Shape& shape, const std::string& layer) {
  // The shape name and layer together form the cache key; size and pivot count only on the first
  // request for that key.
  return SpriteCatalog::Get("piece/" + shape.Name + "/" + layer, FigureSize(shape), FigurePivot(shape));
}

// Returns the markers in the order of the shape's cell list, which is also the order of their
// numbered names. Only ghost markers carry a PentominoCell; a piece's markers are bare transforms.
std::vector<Transform*> AddCellMarkers(GameObject& group, const Generator::Shape& shape, bool ghostMarkers) {
  std::vector<Transform*> markers;
  Scene& scene = group.GetScene();
  int i = 0;
  for (const auto& cell : shape.Cells.Cells()) {
    GameObject& marker = scene.CreateObject("Cell " + std::to_string(i++), &group.GetTransform());
    marker.GetTransform().SetLocalPosition(Vector3(CellCentreOffset(shape, cell), 0));
    if (ghostMarkers) marker.AddComponent<Gameplay::PentominoCell>();
    markers.push_back(&marker.GetTransform());
  }
  return markers;
}

void BuildPiece(GameObject& root, const Generator::Shape& shape) {
  Scene& scene = root.GetScene();
  Color color = Palette::ShapeColor(shape);
  auto& collider = root.AddComponent<CompositeCollider2D>();
  // One unit box per cell, centred where that cell's marker goes, so the touchable area follows
  // the figure and leaves its notches open.
  for (const auto& cell : shape.Cells.Cells()) collider.AddBox(CellCentreOffset(shape, cell), Vector2(1, 1));

  GameObject& cellGroup = scene.CreateObject("Cells", &root.GetTransform());
  auto markers = AddCellMarkers(cellGroup, shape, false);

  GameObject& graphicsGroup = scene.CreateObject("Graphics", &root.GetTransform());
  // Returns the new object so that animators can be attached to single layers further down; the
  // order argument decides which layer draws over which.
  auto layer = [&](const char* name, const std::string& spriteLayer, int order, Color tint) -> GameObject& {
    GameObject& object = scene.CreateObject(name, &graphicsGroup.GetTransform());
    object.AddComponent<SpriteRenderer>(FigureSprite(shape, spriteLayer), order, tint);
    return object;
  };
  GameObject& shadowObject = layer("Shadow", "shadow", Layout::PieceShadowOrder, Palette::Shadow);
  GameObject& outlineObject = layer("Outline", "outline", Layout::PieceOutlineOrder, Palette::Outline);
  GameObject& bodyObject = layer("Body", "body", Layout::PieceBodyOrder, color);
  // The flare tint has zero alpha, so this layer starts out fully transparent.
  GameObject& flareObject = layer("Flare", "flare", Layout::PieceFlareOrder, Palette::Flare);

  GameObject& particleObject = scene.CreateObject("Particles", &root.GetTransform());
  auto& particles = particleObject.AddComponent<ParticleSystem>();
  Animations::ConfigureGrabParticles(particles.Settings(), color);

  GameObject& pivot = scene.CreateObject("Pivot", &root.GetTransform());

  auto& shapeAnimator = root.AddComponent<Animator>();
  shapeAnimator.SetController(Animations::PieceController());
  auto& shadowAnimator = shadowObject.AddComponent<Animator>();
  shadowAnimator.SetController(Animations::ShadowController());
  auto& flareAnimation = flareObject.AddComponent<LegacyAnimation>();
  flareAnimation.SetClip(Animations::ShineClip());

  // From here on the parts built above are only wired up. The component holds plain pointers into
  // its own object tree, so a part removed or rebuilt here needs its pointer changed too.
  auto& piece = root.AddComponent<Gameplay::PentominoShape>();
  piece.cellGroup = &cellGroup.GetTransform();
  piece.subCollider = &collider;
  piece.cells = markers;
  piece.shapeAnimator = &shapeAnimator;
  piece.graphicsGroup = &graphicsGroup.GetTransform();
  piece.shadow = shadowObject.GetComponent<SpriteRenderer>();
  piece.outline = outlineObject.GetComponent<SpriteRenderer>();
  piece.graphics = bodyObject.GetComponent<SpriteRenderer>();
  piece.flare = flareObject.GetComponent<SpriteRenderer>();
  piece.particles = &particles;
  piece.pivot = &pivot.GetTransform();
  piece.shadowAnimator = &shadowAnimator;
  piece.flareAnimation = &flareAnimation;
  piece.popSound = GameSounds::Get("piece_pop");
  piece.grabSound = GameSounds::Get("piece_grab");
  piece.placeSound = GameSounds::Get("piece_place");
  piece.rejectSound = GameSounds::Get("piece_reject");
}

void BuildGhost(GameObject& root, const Generator::Shape& shape) {
  Scene& scene = root.GetScene();
  GameObject& cellGroup = scene.CreateObject("Cells", &root.GetTransform());
  // Passing true gives each marker a PentominoCell, unlike the markers of a piece.
  auto markers = AddCellMarkers(cellGroup, shape, true);
  GameObject& figure = scene.CreateObject("Figure", &root.GetTransform());
  // A ghost has a single sprite instead of four layers. Its tint is lightened per channel: 0.4
  // becomes 0.4 * 0.75 + 0.25 = 0.55.
  auto& graphics = figure.AddComponent<SpriteRenderer>(
      SpriteCatalog::Get("ghost/" + shape.Name, FigureSize(shape), FigurePivot(shape)), Layout::GhostOrder,
      Palette::Ghost(Palette::ShapeColor(shape)));
  auto& animator = root.AddComponent<Animator>();
  animator.SetController(Animations::GhostController());
  auto& ghost = root.AddComponent<Gameplay::PentominoGhost>();
  ghost.animator = &animator;
  ghost.cellGroup = &cellGroup.GetTransform();
  ghost.graphics = &graphics;
  ghost.cells = markers;
  ghost.hintSound = GameSounds::Get("hint");
}
}  // namespace

Vector2 CellCentreOffset(const Generator::Shape& shape, const Generator::Cell& cell) {
  // The half unit moves from a cell's corner to its centre. With a width of 3, ox is 1 and columns
  // 0, 1, 2 land at -0.5, 0.5 and 1.5; with a width of 2 they land at -0.5 and 0.5.
  int ox = shape.Cells.Width() / 2, oy = shape.Cells.Height() / 2;
  return {cell.X - ox + 0.5f, cell.Y - oy + 0.5f};
}

void RegisterPieceTemplates(Resources& resources, const Generator::ShapeCatalogue& catalogue) {
  for (const auto& shape : catalogue.Shapes()) {
    // The callback captures the shape by value, so it stays usable after this loop and does not
    // depend on the catalogue staying alive.
    resources.RegisterTemplate("Shapes/" + shape.Name,
                               {"Piece " + shape.Name, [shape](GameObject& root) { BuildPiece(root, shape); }});
    resources.RegisterTemplate("Ghosts/" + shape.Name,
                               {"Ghost " + shape.Name, [shape](GameObject& root) { BuildGhost(root, shape); }});
  }
}

}  // namespace Scenes
