#include "platform/backends/glfw_gles/gles_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <glm/gtc/type_ptr.hpp>

#include "platform/backends/glfw_gles/shelf_uploads.h"

namespace Platform::Backends {

namespace {
// ES 2.0 / WebGL 1 shaders: no version line, mediump in the fragment stage.
const char* VertexSource = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform mat4 uProjection;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* FragmentSource = R"(
precision mediump float;
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
  gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// Asked only once the link failed: each question waits for the driver, and in a browser for
// its GPU process, before the first frame.
std::string CompileError(GLuint shader, const char* stage) {
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return "";
  char log[1024] = {};
  glGetShaderInfoLog(shader, sizeof log, nullptr, log);
  return std::string(stage) + " shader: " + log;
}

GLuint NewTexture(int size) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Left unfilled: nothing samples outside the painted pictures, whose gutters keep filtering in.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  return texture;
}
}  // namespace

ShaderBuild::ShaderBuild() {
  vertexShader = Compile(GL_VERTEX_SHADER, VertexSource);
  fragmentShader = Compile(GL_FRAGMENT_SHADER, FragmentSource);
  program = glCreateProgram();
  glAttachShader(program, vertexShader);
  glAttachShader(program, fragmentShader);
  glBindAttribLocation(program, PositionAttribute, "aPosition");
  glBindAttribLocation(program, UvAttribute, "aUv");
  glBindAttribLocation(program, ColorAttribute, "aColor");
  glLinkProgram(program);
  // A browser holds GL calls until a flush or a question: sent now, the link is done by Finish.
  glFlush();
}

ShaderBuild::ShaderBuild(ShaderBuild&& other) noexcept
    : program(other.program), vertexShader(other.vertexShader), fragmentShader(other.fragmentShader) {
  other.program = other.vertexShader = other.fragmentShader = 0;
}

ShaderBuild::~ShaderBuild() {
  if (vertexShader) glDeleteShader(vertexShader);
  if (fragmentShader) glDeleteShader(fragmentShader);
  if (program) glDeleteProgram(program);
}

unsigned ShaderBuild::Finish(std::string& error) {
  if (!program) {
    error = "the shader was already taken";
    return 0;
  }
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = CompileError(vertexShader, "vertex");
    if (error.empty()) error = CompileError(fragmentShader, "fragment");
    if (error.empty()) {
      char log[1024] = {};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      error = std::string("shader link: ") + log;
    }
  }
  glDeleteShader(vertexShader);
  glDeleteShader(fragmentShader);
  vertexShader = fragmentShader = 0;
  unsigned linked = ok ? program : 0;
  if (!ok) glDeleteProgram(program);
  program = 0;
  return linked;
}

GlesRenderer::GlesRenderer(SpriteAtlas& atlas, FontAtlas* font, ShaderBuild shader)
    : atlas(atlas), font(font), builder(atlas, font), shader(std::move(shader)) {}

GlesRenderer::~GlesRenderer() {
  if (!program) return;
  glDeleteProgram(program);
  glDeleteBuffers(1, &vertexBuffer);
  glDeleteBuffers(1, &indexBuffer);
  if (!pageTextures.empty()) glDeleteTextures(static_cast<GLsizei>(pageTextures.size()), pageTextures.data());
  if (!fontTextures.empty()) glDeleteTextures(static_cast<GLsizei>(fontTextures.size()), fontTextures.data());
}

bool GlesRenderer::Init(std::string& error) {
  program = shader.Finish(error);
  if (!program) return false;
  projectionUniform = glGetUniformLocation(program, "uProjection");
  textureUniform = glGetUniformLocation(program, "uTexture");
  glGenBuffers(1, &indexBuffer);
  glGenBuffers(1, &vertexBuffer);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  WarmUp();
  return true;
}

// Every batch indexes its own quads from zero: one shared index list serves them all. It covers
// the largest batch drawn so far, so a start that draws a few hundred quads builds no more.
void GlesRenderer::EnsureIndices(int quads) {
  if (quads <= indexedQuads) return;
  int covered = std::max(indexedQuads, 1024);
  while (covered < quads) covered *= 2;
  covered = std::min(covered, QuadBuilder::MaxBatchQuads);
  std::vector<std::uint16_t> indices(static_cast<std::size_t>(covered) * 6);
  static constexpr int Corners[6] = {0, 1, 2, 0, 2, 3};
  for (std::size_t i = 0; i < indices.size(); ++i)
    indices[i] = static_cast<std::uint16_t>((i / 6) * 4 + static_cast<std::size_t>(Corners[i % 6]));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)), indices.data(),
               GL_STATIC_DRAW);
  indexedQuads = covered;
}

// The first frame is the slowest to show: the driver builds the shader's pipeline for the
// frame's state and clears each texture at its first use, and where that runs beside the page
// (a browser's GPU process) the first frame waits for it. A transparent quad drawn now with
// that state on each first texture has it done while the game builds its first scene.
void GlesRenderer::WarmUp() {
  pageTextures.push_back(NewTexture(atlas.PageSize()));
  if (font) fontTextures.push_back(NewTexture(FontAtlas::PageSize));
  // A corner of the screen, left as it is: no colour, and blending adds none.
  const Vertex corners[4] = {{-1.0f, -1.0f, 0, 0, 0, 0, 0, 0},
                             {-0.99f, -1.0f, 0, 0, 0, 0, 0, 0},
                             {-0.99f, -0.99f, 0, 0, 0, 0, 0, 0},
                             {-1.0f, -0.99f, 0, 0, 0, 0, 0, 0}};
  EnsureIndices(1);
  BeginPass();
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
  const Matrix4 identity(1.0f);
  Batch batch;
  batch.quadCount = 1;
  DrawBatch(batch, identity);
  if (font) {
    batch.texture = Batch::FontTexture;
    DrawBatch(batch, identity);
  }
  glDisable(GL_SCISSOR_TEST);
  glFlush();  // started now, not at the end of the page's task
}

void GlesRenderer::BeginPass() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program);
  glUniform1i(textureUniform, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  glEnableVertexAttribArray(positionAttribute);
  glEnableVertexAttribArray(uvAttribute);
  glEnableVertexAttribArray(colorAttribute);
}

void GlesRenderer::Upload(std::vector<AtlasUpload> uploads, std::vector<unsigned>& textures, int pageSize) {
  for (const AtlasUpload& upload : JoinShelfUploads(std::move(uploads))) {
    while (static_cast<int>(textures.size()) <= upload.page) textures.push_back(NewTexture(pageSize));
    glBindTexture(GL_TEXTURE_2D, textures[upload.page]);
    glTexSubImage2D(GL_TEXTURE_2D, 0, upload.x, upload.y, upload.image.Width, upload.image.Height, GL_RGBA,
                    GL_UNSIGNED_BYTE, upload.image.Pixels.data());
  }
}

void GlesRenderer::Draw(const DrawList& list, Vector2Int framebuffer) {
  Prepare(list, framebuffer);
  DrawPrepared();
}

bool GlesRenderer::Prepare(const DrawList& list, Vector2Int framebuffer) {
  builder.Build(list, framebuffer, geometry);
  return atlas.HasUploads() || (font && font->HasUploads());
}

void GlesRenderer::DrawPrepared() {
  Upload(atlas.TakeUploads(), pageTextures, atlas.PageSize());
  if (font) Upload(font->TakeUploads(), fontTextures, FontAtlas::PageSize);

  glViewport(0, 0, geometry.framebuffer.x, geometry.framebuffer.y);
  glDisable(GL_SCISSOR_TEST);
  const Color& c = geometry.clearColor;
  glClearColor(c.r, c.g, c.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  int largest = 0;
  for (const Batch& batch : geometry.batches) largest = std::max(largest, batch.quadCount);
  EnsureIndices(largest);
  BeginPass();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(Vertex)),
               geometry.vertices.empty() ? nullptr : geometry.vertices.data(), GL_STREAM_DRAW);
  drawCalls = 0;
  for (const Batch& batch : geometry.batches)
    if (DrawBatch(batch, batch.space == DrawSpace::World ? geometry.worldProjection : geometry.interfaceProjection))
      ++drawCalls;
  glDisable(GL_SCISSOR_TEST);
}

bool GlesRenderer::DrawBatch(const Batch& batch, const Matrix4& projection) {
  const std::vector<unsigned>& textures = batch.texture == Batch::FontTexture ? fontTextures : pageTextures;
  int index = batch.texture == Batch::FontTexture ? 0 : batch.texture;
  if (index < 0 || index >= static_cast<int>(textures.size())) return false;
  glBindTexture(GL_TEXTURE_2D, textures[index]);
  glUniformMatrix4fv(projectionUniform, 1, GL_FALSE, glm::value_ptr(projection));
  if (batch.clipped) {
    glEnable(GL_SCISSOR_TEST);
    Vector2Int lo(glm::floor(Vector2(batch.clip.x, batch.clip.y)));
    Vector2Int hi(glm::ceil(Vector2(batch.clip.z, batch.clip.w)));
    glScissor(lo.x, lo.y, std::max(hi.x - lo.x, 0), std::max(hi.y - lo.y, 0));
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  // GL takes the offset into the bound vertex buffer as a pointer.
  auto offset = [&](std::size_t field) {
    return reinterpret_cast<const void*>(  // NOLINT(performance-no-int-to-ptr)
        static_cast<std::size_t>(batch.firstVertex) * sizeof(Vertex) + field);
  };
  glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, x)));
  glVertexAttribPointer(uvAttribute, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, u)));
  glVertexAttribPointer(colorAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), offset(offsetof(Vertex, r)));
  glDrawElements(GL_TRIANGLES, batch.quadCount * 6, GL_UNSIGNED_SHORT, nullptr);
  return true;
}

Bitmap GlesRenderer::ReadPixels(Vector2Int framebuffer) const {
  Bitmap image(framebuffer.x, framebuffer.y);
  glReadPixels(0, 0, framebuffer.x, framebuffer.y, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
  return image;
}

}  // namespace Platform::Backends
