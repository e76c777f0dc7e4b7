#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backends/glfw_gles/font_atlas.h"
#include "platform/backends/glfw_gles/frame_geometry.h"
#include "platform/backends/glfw_gles/quad_builder.h"
#include "platform/backends/glfw_gles/sprite_atlas.h"
#include "platform/bitmap.h"

namespace Platform::Backends {

// Draws draw lists with OpenGL ES 2.0 (WebGL 1 on the web): one shader, premultiplied alpha
// blending, the atlas pages and the font page as textures, one draw call per batch. Needs a
// current GL context for its whole life.
class GlesRenderer {
 public:
  GlesRenderer(SpriteAtlas& atlas, FontAtlas* font);
  ~GlesRenderer();
  GlesRenderer(const GlesRenderer&) = delete;
  GlesRenderer& operator=(const GlesRenderer&) = delete;

  // False, with the reason, when the shader does not build.
  bool Init(std::string& error);
  void Draw(const DrawList& list, Vector2Int framebuffer);
  // The framebuffer as drawn (before the swap), rows bottom up.
  Bitmap ReadPixels(Vector2Int framebuffer) const;

  const FrameGeometry& LastFrame() const { return geometry; }
  int LastDrawCalls() const { return drawCalls; }

 private:
  void Upload(const std::vector<AtlasUpload>& uploads, std::vector<unsigned>& textures, int pageSize);
  void WarmUp();
  void BeginPass();
  bool DrawBatch(const Batch& batch, const Matrix4& projection);

  SpriteAtlas& atlas;
  FontAtlas* font;
  QuadBuilder builder;
  FrameGeometry geometry;
  unsigned program = 0, vertexBuffer = 0, indexBuffer = 0;
  int projectionUniform = -1, textureUniform = -1;
  int positionAttribute = 0, uvAttribute = 1, colorAttribute = 2;
  std::vector<unsigned> pageTextures;
  std::vector<unsigned> fontTextures;
  int drawCalls = 0;
};

}  // namespace Platform::Backends
