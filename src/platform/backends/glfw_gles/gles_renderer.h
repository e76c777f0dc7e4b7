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

// The renderer's shader, compiled and linked from construction on. The driver does that beside
// the caller (a browser in its GPU process) and asking how it went waits for it, so a program
// started a little before the renderer asks is ready by then.
class ShaderBuild {
 public:
  ShaderBuild();
  ~ShaderBuild();
  ShaderBuild(ShaderBuild&& other) noexcept;
  ShaderBuild(const ShaderBuild&) = delete;
  ShaderBuild& operator=(const ShaderBuild&) = delete;
  ShaderBuild& operator=(ShaderBuild&&) = delete;

  // The linked program, now the caller's to delete; 0, with the reason, when it did not build.
  unsigned Finish(std::string& error);

  static constexpr int PositionAttribute = 0, UvAttribute = 1, ColorAttribute = 2;

 private:
  unsigned program = 0, vertexShader = 0, fragmentShader = 0;
};

// Draws draw lists with OpenGL ES 2.0 (WebGL 1 on the web): one shader, premultiplied alpha
// blending, the atlas pages and the font page as textures, one draw call per batch. Needs a
// current GL context for its whole life.
class GlesRenderer {
 public:
  GlesRenderer(SpriteAtlas& atlas, FontAtlas* font, ShaderBuild shader = ShaderBuild());
  ~GlesRenderer();
  GlesRenderer(const GlesRenderer&) = delete;
  GlesRenderer& operator=(const GlesRenderer&) = delete;

  // False, with the reason, when the shader does not build.
  bool Init(std::string& error);
  void Draw(const DrawList& list, Vector2Int framebuffer);
  // Draw in two halves. Prepare builds the frame's quads, painting what the atlas paints for
  // them (a share of the pictures still drafted), and tells whether that placed a picture: if
  // not, the frame would show what the last one did. DrawPrepared draws what it built.
  bool Prepare(const DrawList& list, Vector2Int framebuffer);
  void DrawPrepared();
  // The framebuffer as drawn (before the swap), rows bottom up.
  Bitmap ReadPixels(Vector2Int framebuffer) const;

  const FrameGeometry& LastFrame() const { return geometry; }
  int LastDrawCalls() const { return drawCalls; }

 private:
  void Upload(std::vector<AtlasUpload> uploads, std::vector<unsigned>& textures, int pageSize);
  void WarmUp();
  void BeginPass();
  void EnsureIndices(int quads);
  bool DrawBatch(const Batch& batch, const Matrix4& projection);

  SpriteAtlas& atlas;
  FontAtlas* font;
  QuadBuilder builder;
  ShaderBuild shader;
  FrameGeometry geometry;
  unsigned program = 0, vertexBuffer = 0, indexBuffer = 0;
  int projectionUniform = -1, textureUniform = -1;
  static constexpr int positionAttribute = ShaderBuild::PositionAttribute, uvAttribute = ShaderBuild::UvAttribute,
                       colorAttribute = ShaderBuild::ColorAttribute;
  std::vector<unsigned> pageTextures;
  std::vector<unsigned> fontTextures;
  int drawCalls = 0;
  int indexedQuads = 0;  // quads the shared index list covers
};

}  // namespace Platform::Backends
