#include "platform/backends/glfw_gles/quad_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/backends/glfw_gles/text_layout.h"

namespace Platform::Backends {

namespace {
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The box's part of a picture's atlas rectangle, the picture reaching past it by the margin.
Vector4 BoxUv(const AtlasRegion& region) {
  Vector2 span(region.uv.z - region.uv.x, region.uv.w - region.uv.y);
  Vector2 inset = span * region.margin / (Vector2(1) + 2.0f * region.margin);
  return {region.uv.x + inset.x, region.uv.y + inset.y, region.uv.z - inset.x, region.uv.w - inset.y};
}
}  // namespace

void PremultipliedBytes(Color color, std::uint8_t out[4]) {
  float a = std::clamp(color.a, 0.0f, 1.0f);
  out[0] = Byte(color.r * a);
  out[1] = Byte(color.g * a);
  out[2] = Byte(color.b * a);
  out[3] = Byte(a);
}

void QuadBuilder::Build(const DrawList& list, Vector2Int framebuffer, FrameGeometry& out) {
  out.Reset();
  out.framebuffer = glm::max(framebuffer, Vector2Int(1));
  out.clearColor = list.clearColor;
  Vector2 fb(out.framebuffer);

  float halfHeight = std::max(list.cameraHalfHeight, 1e-3f);
  float halfWidth = halfHeight * fb.x / fb.y;
  Vector2 c = list.cameraCenter;
  out.worldProjection = glm::ortho(c.x - halfWidth, c.x + halfWidth, c.y - halfHeight, c.y + halfHeight);
  worldPass = {DrawSpace::World, fb.y / (2 * halfHeight), Vector2(0)};

  out.canvasViewport = Viewport::Fit(list.canvasSize, out.framebuffer);
  const Viewport& v = out.canvasViewport;
  float scale = list.canvasSize.y > 0 ? v.height / list.canvasSize.y : 1.0f;
  interfacePass = {DrawSpace::Interface, scale, Vector2(v.x, v.y)};
  // Canvas units to framebuffer pixels, then to clip space.
  Matrix4 toPixels = glm::scale(glm::translate(Matrix4(1), Vector3(v.x, v.y, 0)), Vector3(scale, scale, 1));
  out.interfaceProjection = glm::ortho(0.0f, fb.x, 0.0f, fb.y) * toPixels;
  worldScale = worldPass.pixelsPerUnit;
  interfaceScale = scale;

  ++builds;
  atlas.BeginFrame();
  if (font) font->BeginFrame();
  // Beyond the canvas the window shows more of the world; a backdrop picture that fills the
  // canvas grows (aspect kept) to fill the window too, so no bare bars frame the game.
  canvasSize = list.canvasSize;
  Vector2 fbCanvas = fb / scale;
  backdropCover = std::max(fbCanvas.x / canvasSize.x, fbCanvas.y / canvasSize.y);
  PaintNew(list);
  DrawItem grown;
  for (const DrawItem& item : list.items) AddItem(FittedToWindow(item, grown), out);
  // Texts not drawn this frame are laid out again should they come back.
  std::erase_if(laidTexts, [this](const auto& entry) { return entry.second.lastBuild != builds; });
}

void QuadBuilder::AddItem(const DrawItem& item, FrameGeometry& out) {
  const Pass& pass = PassFor(item.space);
  if (item.kind == DrawKind::Text) return AddText(item, pass, out);
  if (!item.sprite) {
    ++out.skippedItems;
    return;
  }
  AddSprite(item, pass, out);
}

float QuadBuilder::PaintNeed(const DrawItem& item, const Pass& pass) {
  const Sprite& sprite = *item.sprite;
  if (sprite.nineSlice) return pass.pixelsPerUnit;  // painted at its own size, corners kept
  float lengthX = glm::length(item.corners[1] - item.corners[0]),
        lengthY = glm::length(item.corners[3] - item.corners[0]);
  float shown = std::max(lengthX / std::max(sprite.size.x, 1e-4f), lengthY / std::max(sprite.size.y, 1e-4f));
  // Never below the sprite's own size: a picture that pops in from nothing is painted once,
  // not again at every step of its growth.
  return std::max(shown, 1.0f) * pass.pixelsPerUnit;
}

const DrawItem& QuadBuilder::FittedToWindow(const DrawItem& item, DrawItem& grown) const {
  bool fillsCanvas = item.space == DrawSpace::Backdrop && glm::length(item.corners[0]) < 1.0f &&
                     glm::length(item.corners[2] - canvasSize) < 1.0f;
  if (!fillsCanvas || backdropCover <= 1.001f) return item;
  grown = item;
  Vector2 centre = canvasSize * 0.5f;
  for (Vector2& corner : grown.corners) corner = centre + (corner - centre) * backdropCover;
  return grown;
}

void QuadBuilder::PaintNew(const DrawList& list) {
  std::vector<SpriteAtlas::Want> wants;
  DrawItem grown;
  for (const DrawItem& item : list.items)
    if (item.kind != DrawKind::Text && item.sprite)
      wants.push_back({item.sprite, PaintNeed(FittedToWindow(item, grown), PassFor(item.space))});
  atlas.PaintAll(wants);
}

void QuadBuilder::AddSprite(const DrawItem& item, const Pass& pass, FrameGeometry& out) {
  const Sprite& sprite = *item.sprite;
  Vector2 axisX = item.corners[1] - item.corners[0], axisY = item.corners[3] - item.corners[0];
  float lengthX = glm::length(axisX), lengthY = glm::length(axisY);
  if (lengthX <= 0 || lengthY <= 0) {
    ++out.skippedItems;
    return;
  }
  float need = PaintNeed(item, pass);
  auto region = atlas.Find(sprite, need);
  if (!region) {
    ++out.skippedItems;
    return;
  }
  std::uint8_t color[4];
  PremultipliedBytes(item.color, color);
  if (sprite.nineSlice && sprite.border > 0) return AddNineSlice(item, pass, *region, out);
  // The picture's margin (shadows, glows) reaches past the box along both axes.
  Vector2 reachX = axisX * region->margin.x, reachY = axisY * region->margin.y;
  const Vector2 corners[4] = {item.corners[0] - reachX - reachY, item.corners[1] + reachX - reachY,
                              item.corners[2] + reachX + reachY, item.corners[3] - reachX + reachY};
  PushQuad(out, item, region->page, corners, region->uv, color);
}

void QuadBuilder::AddNineSlice(const DrawItem& item, const Pass&, const AtlasRegion& region, FrameGeometry& out) {
  const Sprite& sprite = *item.sprite;
  Vector2 origin = item.corners[0];
  Vector2 axisX = item.corners[1] - item.corners[0], axisY = item.corners[3] - item.corners[0];
  Vector2 length(glm::length(axisX), glm::length(axisY));
  Vector2 dirX = axisX / length.x, dirY = axisY / length.y;
  // Square corners of the sprite's own size, shrunk only where the box is too small for two.
  float border = sprite.border * std::min(sprite.size.x, sprite.size.y);
  Vector2 corner = glm::min(Vector2(border), length * 0.5f);
  Vector2 reach = region.margin * sprite.size;
  Vector4 box = BoxUv(region);
  Vector2 cornerUv = Vector2(box.z - box.x, box.w - box.y) * Vector2(border) / glm::max(sprite.size, Vector2(1e-4f));
  const float xs[4] = {-reach.x, corner.x, length.x - corner.x, length.x + reach.x};
  const float ys[4] = {-reach.y, corner.y, length.y - corner.y, length.y + reach.y};
  const float us[4] = {region.uv.x, box.x + cornerUv.x, box.z - cornerUv.x, region.uv.z};
  const float vs[4] = {region.uv.y, box.y + cornerUv.y, box.w - cornerUv.y, region.uv.w};
  std::uint8_t color[4];
  PremultipliedBytes(item.color, color);
  auto at = [&](int i, int j) { return origin + dirX * xs[i] + dirY * ys[j]; };
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      const Vector2 corners[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
      PushQuad(out, item, region.page, corners, Vector4(us[i], vs[j], us[i + 1], vs[j + 1]), color);
    }
}

void QuadBuilder::AddText(const DrawItem& item, const Pass& pass, FrameGeometry& out) {
  if (!font || !font->Loaded() || item.fontSize <= 0) {
    ++out.skippedItems;
    return;
  }
  float shownPixels = item.fontSize * pass.pixelsPerUnit;
  int pixelSize = FontAtlas::PixelSizeFor(shownPixels);
  // Glyphs are rasterised at a stepped size and drawn at the asked one.
  float k = shownPixels / pixelSize;
  Vector2 boxUnits = item.corners[2] - item.corners[0];
  Vector2 boxPixels = boxUnits * pass.pixelsPerUnit / k;
  const LaidText& laid = LaidOut(item, shownPixels, boxPixels);
  // The box's corner on a whole framebuffer pixel, so pens on whole pixels stay sharp.
  Vector2 cornerPixel = glm::round(pass.origin + item.corners[0] * pass.pixelsPerUnit);
  float unitsPerPixel = 1.0f / pass.pixelsPerUnit;
  std::uint8_t color[4];
  PremultipliedBytes(item.color, color);
  for (const LaidGlyph& glyph : laid.glyphs) {
    Vector2 lo = cornerPixel + glyph.offset;
    Vector2 hi = lo + glyph.size;
    lo = (lo - pass.origin) * unitsPerPixel;
    hi = (hi - pass.origin) * unitsPerPixel;
    const Vector2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
    PushQuad(out, item, Batch::FontTexture, corners, glyph.uv, color);
  }
}

std::size_t QuadBuilder::TextKeyHash::operator()(const TextKey& key) const {
  std::size_t h = std::hash<std::string>()(key.text);
  for (float f : {key.shownPixels, key.boxPixels.x, key.boxPixels.y}) h = h * 1000003u ^ std::hash<float>()(f);
  return h * 1000003u ^ std::hash<int>()(key.alignment);
}

const QuadBuilder::LaidText& QuadBuilder::LaidOut(const DrawItem& item, float shownPixels, Vector2 boxPixels) {
  TextKey key{item.text, shownPixels, boxPixels, item.alignment};
  LaidText& laid = laidTexts[key];
  laid.lastBuild = builds;
  if (laid.pageRound == font->PageRound() + 1) return laid;
  laid.glyphs.clear();
  int pixelSize = FontAtlas::PixelSizeFor(shownPixels);
  float k = shownPixels / pixelSize;
  TextBlock block = LayoutText(*font, DecodeUtf8(item.text), boxPixels, pixelSize, item.alignment);
  for (const PlacedGlyph& placed : block.glyphs) {
    Glyph glyph = font->GetGlyph(placed.character, pixelSize);
    if (!glyph.drawable) continue;
    laid.glyphs.push_back({(placed.pen + glyph.offset) * k, glyph.size * k, glyph.uv});
  }
  // Kept only while every glyph it asked for found room: a full page is emptied next frame.
  laid.pageRound = font->Full() ? 0 : font->PageRound() + 1;
  return laid;
}

void QuadBuilder::PushQuad(FrameGeometry& out, const DrawItem& item, int texture, const Vector2 corners[4], Vector4 uv,
                           const std::uint8_t color[4]) {
  DrawSpace space = item.space == DrawSpace::World ? DrawSpace::World : DrawSpace::Interface;
  Vector4 clip(0);
  if (item.clipped) {
    const Pass& pass = PassFor(space);
    clip = Vector4(pass.origin + Vector2(item.clip.x, item.clip.y) * pass.pixelsPerUnit,
                   pass.origin + Vector2(item.clip.z, item.clip.w) * pass.pixelsPerUnit);
    // A quad wholly outside the scissor box the renderer makes of the clip draws nothing: it is
    // left out, so a long masked list costs only what shows and its batches do not break.
    Vector2 lo =
        pass.origin + glm::min(glm::min(corners[0], corners[1]), glm::min(corners[2], corners[3])) * pass.pixelsPerUnit;
    Vector2 hi =
        pass.origin + glm::max(glm::max(corners[0], corners[1]), glm::max(corners[2], corners[3])) * pass.pixelsPerUnit;
    Vector2 boxLo = glm::floor(Vector2(clip.x, clip.y)), boxHi = glm::ceil(Vector2(clip.z, clip.w));
    if (hi.x <= boxLo.x || hi.y <= boxLo.y || lo.x >= boxHi.x || lo.y >= boxHi.y) {
      ++out.culledQuads;
      return;
    }
  }
  bool joins = !out.batches.empty() && out.batches.back().space == space && out.batches.back().texture == texture &&
               out.batches.back().clipped == item.clipped && out.batches.back().clip == clip &&
               out.batches.back().quadCount < MaxBatchQuads;
  if (!joins) {
    Batch batch;
    batch.space = space;
    batch.texture = texture;
    batch.firstVertex = static_cast<int>(out.vertices.size());
    batch.clipped = item.clipped;
    batch.clip = clip;
    out.batches.push_back(batch);
  }
  const Vector2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  for (int i = 0; i < 4; ++i)
    out.vertices.push_back({corners[i].x, corners[i].y, uvs[i].x, uvs[i].y, color[0], color[1], color[2], color[3]});
  ++out.batches.back().quadCount;
}

}  // namespace Platform::Backends
