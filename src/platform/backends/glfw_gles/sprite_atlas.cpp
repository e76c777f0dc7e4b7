#include "platform/backends/glfw_gles/sprite_atlas.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "platform/log.h"

namespace Platform::Backends {

SpriteAtlas::SpriteAtlas(SpritePainter painter, int pageSize, int maxPages, double pixelsPerFrame, float draftScale)
    : painter(std::move(painter)),
      pageSize(pageSize),
      maxPages(std::max(1, maxPages)),
      pixelsPerFrame(pixelsPerFrame),
      draftScale(std::clamp(draftScale, 0.05f, 1.0f)) {}

int SpriteAtlas::DraftCount() const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const auto& e) { return e.second.draft; }));
}

float SpriteAtlas::PaintScaleFor(float pixelsPerUnit) {
  if (pixelsPerUnit <= 0) return 1;
  return std::exp2(std::ceil(std::log2(pixelsPerUnit) * 4 - 1e-4f) / 4);
}

std::optional<AtlasRegion> SpriteAtlas::Find(const Sprite& sprite, float pixelsPerUnit) {
  auto it = entries.find(sprite.name);
  // A little coarser than asked is fine: bilinear filtering hides it. A draft waits for PaintAll.
  if (it != entries.end() && (it->second.draft || it->second.region.pixelsPerUnit >= pixelsPerUnit * 0.9f)) {
    it->second.lastUsed = frame;
    pages[it->second.region.page].lastUsed = frame;
    return it->second.region;
  }
  if (unfit.count(sprite.name)) return std::nullopt;
  return Paint(sprite, PaintScaleFor(pixelsPerUnit));
}

bool SpriteAtlas::NeedsPaint(const Sprite& sprite, float pixelsPerUnit) const {
  if (unfit.count(sprite.name)) return false;
  auto it = entries.find(sprite.name);
  return it == entries.end() || it->second.region.pixelsPerUnit < pixelsPerUnit * 0.9f;
}

void SpriteAtlas::PaintAll(const std::vector<Want>& wants) {
  // A picture on its way goes first, a share of it; once whole it is needed no more.
  double pixels = banded ? PaintBand() : 0;
  bool sharpened = pixels > 0;
  // The largest need of each sprite that has to be painted, in the order the frame draws them.
  std::unordered_map<std::string, std::size_t> slot;
  std::vector<Want> needs;
  for (const Want& want : wants) {
    if (!want.sprite || !NeedsPaint(*want.sprite, want.pixelsPerUnit)) continue;
    auto [it, fresh] = slot.try_emplace(want.sprite->name, needs.size());
    if (fresh)
      needs.push_back(want);
    else if (want.pixelsPerUnit > needs[it->second].pixelsPerUnit)
      needs[it->second] = want;
  }
  leftForLater = banded ? 1 : 0;
  if (needs.empty() || !painter) return;
  // Within the frame's share every picture is painted at its scale; past it a new one is
  // drafted and one the atlas has (a draft, or a coarser picture) is kept for now. One the atlas
  // has is sharpened even past the share when nothing else is, so every draft gets sharp; a new
  // one is always drafted past it, so a first frame is never held up by one big picture.
  std::vector<Want> jobs;
  std::vector<bool> drafts;
  for (const Want& need : needs) {
    if (banded && banded->sprite.name == need.sprite->name) continue;  // on its way, counted above
    float scale = PaintScaleFor(need.pixelsPerUnit);
    double nominal = NominalPixels(*need.sprite, scale);
    pixels += nominal;
    auto it = entries.find(need.sprite->name);
    bool withinShare = pixels <= pixelsPerFrame || (!sharpened && it != entries.end());
    if (withinShare && bandPainter && it != entries.end() && nominal > pixelsPerFrame && !banded) {
      int bands = static_cast<int>(std::min(50.0, std::ceil(nominal / std::max(pixelsPerFrame, 1.0))));
      banded = Banded{*need.sprite, scale, std::max(bands, 1), 0, Bitmap()};
      PaintBand();
      sharpened = true;
      if (banded) ++leftForLater;
    } else if (withinShare) {
      jobs.push_back({need.sprite, scale});
      drafts.push_back(false);
      sharpened = true;
    } else if (it == entries.end()) {
      jobs.push_back({need.sprite, PaintScaleFor(need.pixelsPerUnit * draftScale)});
      drafts.push_back(true);
      ++leftForLater;
    } else {
      it->second.draft = true;
      ++leftForLater;
    }
  }
  std::vector<Bitmap> images(jobs.size());
#ifdef __EMSCRIPTEN__
  for (std::size_t i = 0; i < jobs.size(); ++i) images[i] = painter(*jobs[i].sprite, jobs[i].pixelsPerUnit);
#else
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++)
      images[i] = painter(*jobs[i].sprite, jobs[i].pixelsPerUnit);
  };
  unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), 8u) - 1;
  helpers = std::min<unsigned>(helpers, static_cast<unsigned>(jobs.size()) - 1);
  std::vector<std::thread> threads;
  for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
  work();
  for (auto& thread : threads) thread.join();
#endif
  for (std::size_t i = 0; i < jobs.size(); ++i) Place(*jobs[i].sprite, images[i], jobs[i].pixelsPerUnit, drafts[i]);
}

double SpriteAtlas::NominalPixels(const Sprite& sprite, float scale) {
  return static_cast<double>(sprite.size.x) * sprite.size.y * scale * scale;
}

double SpriteAtlas::PaintBand() {
  Banded& job = *banded;
  double nominal = NominalPixels(job.sprite, job.pixelsPerUnit);
  RowBand band{static_cast<double>(job.done) / job.bands,
               job.done + 1 == job.bands ? 1.0 : static_cast<double>(job.done + 1) / job.bands};
  Bitmap part = bandPainter(job.sprite, job.pixelsPerUnit, band);
  bool fits = !part.Empty() && part.Pixels.size() == static_cast<std::size_t>(part.Width) * part.Height * 4;
  if (job.image.Empty()) {
    job.image = fits ? Bitmap(part.Width, part.Height, part.Margin) : Bitmap();
  } else if (!fits || part.Width != job.image.Width || part.Height != job.image.Height) {
    fits = false;  // a painter whose picture changed size between bands: painted whole instead
  }
  if (!fits) {
    Sprite sprite = job.sprite;
    float scale = job.pixelsPerUnit;
    banded.reset();
    Paint(sprite, scale);
    return nominal;
  }
  for (int y = band.First(part.Height); y < band.End(part.Height); ++y)
    std::copy_n(part.At(0, y), static_cast<std::size_t>(part.Width) * 4, job.image.At(0, y));
  if (++job.done == job.bands) {
    Sprite sprite = std::move(job.sprite);
    float scale = job.pixelsPerUnit;
    Bitmap image = std::move(job.image);
    banded.reset();
    Place(sprite, image, scale);
  }
  return nominal * (band.to - band.from);
}

std::optional<AtlasRegion> SpriteAtlas::Paint(const Sprite& sprite, float pixelsPerUnit) {
  return Place(sprite, painter ? painter(sprite, pixelsPerUnit) : Bitmap(), pixelsPerUnit);
}

std::optional<AtlasRegion> SpriteAtlas::Place(const Sprite& sprite, const Bitmap& image, float pixelsPerUnit,
                                              bool draft) {
  ++paints;
  if (image.Empty() || image.BoxWidth() <= 0 || image.BoxHeight() <= 0 ||
      image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height * 4) {
    Log::Error("Sprite \"" + sprite.name + "\": the painter gave no usable picture");
    unfit.insert(sprite.name);
    return std::nullopt;
  }
  auto spot = Allocate(image.Width + 2 * Gutter, image.Height + 2 * Gutter);
  if (!spot) {
    Log::Error("Sprite \"" + sprite.name + "\": a picture of " + std::to_string(image.Width) + " x " +
               std::to_string(image.Height) + " pixels does not fit an atlas page of " + std::to_string(pageSize));
    unfit.insert(sprite.name);
    return std::nullopt;
  }
  auto [page, at] = *spot;
  float size = static_cast<float>(pageSize);
  Entry entry;
  entry.region.page = page;
  entry.region.uv = {(at.x + Gutter) / size, (at.y + Gutter) / size, (at.x + Gutter + image.Width) / size,
                     (at.y + Gutter + image.Height) / size};
  entry.region.margin = {static_cast<float>(image.Margin) / image.BoxWidth(),
                         static_cast<float>(image.Margin) / image.BoxHeight()};
  entry.region.pixelsPerUnit = pixelsPerUnit;
  entry.lastUsed = frame;
  entry.draft = draft;
  pages[page].lastUsed = frame;
  // A repainted sprite leaves its old spot unused until its page is emptied.
  entries[sprite.name] = entry;
  uploads.push_back({page, at.x, at.y, Prepared(image)});
  return entry.region;
}

std::optional<std::pair<int, Vector2Int>> SpriteAtlas::Allocate(int width, int height) {
  if (width > pageSize || height > pageSize) return std::nullopt;
  for (int i = 0; i < static_cast<int>(pages.size()); ++i)
    if (auto at = pages[i].packer.Insert(width, height)) return std::make_pair(i, *at);
  // Empty the page used longest ago, unless this frame already draws from it: then grow.
  int oldest = -1;
  for (int i = 0; i < static_cast<int>(pages.size()); ++i)
    if (pages[i].lastUsed < frame && (oldest < 0 || pages[i].lastUsed < pages[oldest].lastUsed)) oldest = i;
  if (static_cast<int>(pages.size()) < maxPages || oldest < 0) {
    pages.push_back({AtlasPacker(pageSize), frame});
    oldest = static_cast<int>(pages.size()) - 1;
  } else {
    EmptyPage(oldest);
  }
  if (auto at = pages[oldest].packer.Insert(width, height)) return std::make_pair(oldest, *at);
  return std::nullopt;
}

void SpriteAtlas::EmptyPage(int page) {
  pages[page].packer.Reset();
  for (auto it = entries.begin(); it != entries.end();)
    it = it->second.region.page == page ? entries.erase(it) : std::next(it);
  uploads.erase(std::remove_if(uploads.begin(), uploads.end(), [&](const AtlasUpload& u) { return u.page == page; }),
                uploads.end());
}

std::vector<AtlasUpload> SpriteAtlas::TakeUploads() {
  std::vector<AtlasUpload> out;
  out.swap(uploads);
  return out;
}

void SpriteAtlas::Clear() {
  banded.reset();
  pages.clear();
  entries.clear();
  unfit.clear();
  uploads.clear();
}

Bitmap SpriteAtlas::Prepared(const Bitmap& image) {
  // Edge pixels repeated outward, so filtering at a picture's border never reaches a neighbour;
  // colours premultiplied by alpha, as the renderer blends, so soft edges filter without fringes.
  // Row by row through plain pointers: the web build keeps this file small, not inlined.
  Bitmap out(image.Width + 2 * Gutter, image.Height + 2 * Gutter, 0);
  const auto inRow = static_cast<std::size_t>(image.Width) * 4;
  const auto outRow = static_cast<std::size_t>(out.Width) * 4;
  for (int y = 0; y < out.Height; ++y) {
    const std::uint8_t* in =
        image.Pixels.data() + static_cast<std::size_t>(std::clamp(y - Gutter, 0, image.Height - 1)) * inRow;
    std::uint8_t* px = out.Pixels.data() + static_cast<std::size_t>(y) * outRow;
    for (int x = 0; x < out.Width; ++x, px += 4) {
      const std::uint8_t* from = in;
      if (x >= Gutter + image.Width)
        from = in + inRow - 4;
      else if (x > Gutter)
        from = in + static_cast<std::size_t>(x - Gutter) * 4;
      unsigned a = from[3];
      px[0] = static_cast<std::uint8_t>((from[0] * a + 127) / 255);
      px[1] = static_cast<std::uint8_t>((from[1] * a + 127) / 255);
      px[2] = static_cast<std::uint8_t>((from[2] * a + 127) / 255);
      px[3] = from[3];
    }
  }
  return out;
}

}  // namespace Platform::Backends
