// Picture copies.
#include "engine/sdl/picture_copies.hpp"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace engine::sdl {

namespace {

// Sizes round up to one of eight steps per doubling: at most an eighth wasted a side, and a picture that
// grows a little at a time stays in one class for a few sizes.
int sizeClass(int n) {
    int top = 1;
    while (top * 2 <= n) top *= 2;
    const int step = std::max(4, top / 8);
    return (n + step - 1) / step * step;
}

}  // namespace

size_t PictureCopies::KeyHash::operator()(const Key& k) const {
    size_t h = std::hash<uintptr_t>{}(k.source);
    for (int v : {k.x, k.y, k.w, k.h, k.outW, k.outH, k.kind}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
}

bool PictureCopies::softwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name &&
           std::strcmp(info.name, "software") == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

PictureCopies::PictureCopies(SDL_Renderer* renderer, size_t maxPixels)
    : renderer_(renderer), maxPixels_(maxPixels), software_(softwareRenderer(renderer)) {
    constexpr size_t kEntries = 1024;
    entries_.reserve(kEntries);
    // The entries' nodes are made now, so a copy bound to a new picture never allocates one.
    spare_.reserve(kEntries);
    for (size_t i = 0; i < kEntries; ++i) {
        const Key placeholder{~uintptr_t{0} - i};
        spare_.push_back(entries_.extract(entries_.emplace(placeholder, Entry{}).first));
    }
    slots_.reserve(kEntries);
    pages_.reserve(64);
    sources_.reserve(1024);
    sourceAt_.reserve(1024);
}

PictureCopies::~PictureCopies() {
    for (Slot& slot : slots_) destroy(slot);
    for (Page& page : pages_) {
        freeSurface(page.surface);
        SDL_DestroyTexture(page.texture);
    }
    for (Source& s : sources_) SDL_FreeSurface(s.surface);
}

size_t PictureCopies::pages() const {
    return static_cast<size_t>(
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.texture != nullptr; }));
}

uintptr_t PictureCopies::tag(SDL_Texture* texture) {
    // Textures are known by a tag of ours rather than their address: a texture made after another was
    // destroyed (art repainted for a new window size) may get the old one's address.
    auto t = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    if (t == 0) {
        t = nextTag_++;
        SDL_SetTextureUserData(texture, reinterpret_cast<void*>(t));
    }
    return t;
}

SDL_Surface* PictureCopies::windowSurface() const {
    if (surface_) return surface_;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    return window ? SDL_GetWindowSurface(window) : nullptr;
}

int PictureCopies::kindOf(int tint, int blend, int onto, uint32_t format, int access) const {
    int kind = tint | blend << 2 | onto << 8;
    // Onto the window (not a layer texture, whose pixels SDL keeps to itself), from a picture whose pixels a
    // copy is made from, 1:1: pixman's blend instead of SDL's.
    if (onto != 0 || access != SDL_TEXTUREACCESS_STREAMING) return kind;
    const SDL_Surface* window = windowSurface();
    if (!window || !PixmanBlender::blends(format, window->format->format, blend)) return kind;
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer_, &view);
    float sx = 1.f, sy = 1.f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (view.x != 0 || view.y != 0 || sx != 1.f || sy != 1.f) return kind;
    return kind | kPixman;
}

void PictureCopies::freeSurface(SDL_Surface* surface) {
    if (!surface) return;
    blender_.forget(surface);
    SDL_FreeSurface(surface);
}

PictureCopies::Source* PictureCopies::findSource(SDL_Texture* texture, uintptr_t tag) {
    int access = 0, w = 0, h = 0;
    Uint32 format = 0;
    if (SDL_QueryTexture(texture, &format, &access, &w, &h) != 0 || access != SDL_TEXTUREACCESS_STREAMING)
        return nullptr;
    if (auto it = sourceAt_.find(tag); it != sourceAt_.end()) return &sources_[it->second];
    // Once per texture, its pixels seen as a surface. Locking flushes the drawing queued from it; on this
    // renderer it hands out the texture's own pixels, which stay where they are for its life.
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    SDL_UnlockTexture(texture);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, SDL_BITSPERPIXEL(format), pitch, format);
    if (!surface) return nullptr;
    sourceAt_.emplace(tag, sources_.size());
    sources_.push_back({tag, surface});
    return &sources_.back();
}

void PictureCopies::prepare(uint32_t format, int blend, unsigned tints, int pages) {
    if (!software_ || maxPixels_ < kPagesAtLeast * static_cast<size_t>(kPageSide * kPageSide)) return;
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    const int onto = target ? static_cast<int>(tag(target)) : 0;
    for (int tint = 0; tint < 4; ++tint) {
        if ((tints & 1u << tint) == 0) continue;
        const int kind = kindOf(tint, blend, onto, format, SDL_TEXTUREACCESS_STREAMING);
        int found = 0;
        for (size_t i = 0; i < pages_.size() && found < pages; ++i) {
            if (pages_[i].texture && pages_[i].kind == kind && pages_[i].format == format) {
                ready(pages_[i], tint, blend);
                ++found;
            }
        }
        for (; found < pages; ++found) {
            const int index = makePage(kind, format);
            if (index < 0) break;
            ready(pages_[static_cast<size_t>(index)], tint, blend);
        }
    }
}

void PictureCopies::ready(Page& page, int tint, int blend) {
    if (!page.kept) keptPixels_ += static_cast<size_t>(kPageSide * kPageSide);
    page.kept = true;
    if (page.kind & kPixman) return;  // never drawn by SDL
    // A pixel no copy holds, so transparent: drawn with the kind's tint, it changes nothing on screen but
    // makes SDL map the page onto this surface now.
    ShelfPacker::Place at;
    if (!page.room->take(1, 1, at)) return;
    SDL_Rect pixel{at.x, at.y, 1, 1};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(page.texture, &pixel, &pixels, &pitch) != 0) {
        page.room->give(at, 1);
        return;
    }
    std::memset(pixels, 0, static_cast<size_t>(SDL_BYTESPERPIXEL(page.format)));  // a copy may have been here
    SDL_UnlockTexture(page.texture);
    SDL_SetTextureColorMod(page.texture, 255, 255, (tint & 1) ? 254 : 255);
    SDL_SetTextureAlphaMod(page.texture, (tint & 2) ? 254 : 255);
    SDL_SetTextureBlendMode(page.texture, static_cast<SDL_BlendMode>(blend));
    const SDL_Rect corner{0, 0, 1, 1};
    SDL_RenderCopy(renderer_, page.texture, &pixel, &corner);
    SDL_RenderFlush(renderer_);
    page.room->give(at, 1);
}

SDL_Texture* PictureCopies::textureOf(SDL_Surface* surface) {
    if (!software_) return SDL_CreateTextureFromSurface(renderer_, surface);
    static_assert(kTextFormat == SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* argb =
        surface->format->format == kTextFormat ? surface : SDL_ConvertSurfaceFormat(surface, kTextFormat, 0);
    if (!argb) return nullptr;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, kTextFormat, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, argb->pixels, argb->pitch) != 0) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Its pixels seen as a surface now, while rendering the text allocates anyway, not at its first draw.
        if (Source* source = findSource(texture, tag(texture))) source->straight = false;
    }
    if (argb != surface) SDL_FreeSurface(argb);
    return texture;
}

void PictureCopies::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst) {
    // The software renderer keeps whole pixels, truncating position and size.
    const SDL_Rect out{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                       static_cast<int>(dst.h)};
    if (!software_ || out.w <= 0 || out.h <= 0 || src.w <= 0 || src.h <= 0) {
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
        return;
    }
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    Uint32 format = 0;
    int access = 0;
    SDL_QueryTexture(texture, &format, &access, nullptr, nullptr);
    // A copy is drawn onto one surface only (the window, the cached layer): SDL maps a texture anew,
    // allocating, each time it is drawn onto another surface than the time before.
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    const int onto = target ? static_cast<int>(tag(target)) : 0;
    const uintptr_t picture = tag(texture);
    const int kind = kindOf(((r & g & b) != 255 ? 1 : 0) | (a != 255 ? 2 : 0), static_cast<int>(blend), onto,
                            format, access);
    // A whole picture at its own size, untinted, is a plain copy already, and a copy of it would only double
    // it (a backdrop has the window's size): drawn straight, onto the one surface it was first drawn onto.
    if ((kind & 3) == 0 && src.x == 0 && src.y == 0 && src.w == out.w && src.h == out.h) {
        Source* whole = findSource(texture, picture);
        if (whole && whole->straight && whole->surface->w == src.w && whole->surface->h == src.h &&
            (whole->straightOnto < 0 || whole->straightOnto == onto)) {
            whole->straightOnto = onto;
            SDL_RenderCopy(renderer_, texture, &src, &out);
            return;
        }
    }
    const Key key{picture, src.x, src.y, src.w, src.h, out.w, out.h, kind};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        const Source* source = findSource(texture, key.source);
        SDL_Surface* pixels = source ? source->surface : nullptr;
        if (!pixels && (kind & kPixman)) {
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
            return;
        }
        const int index = place(out.w, out.h, kind, format, pixels != nullptr);
        if (index < 0 || !fill(slots_[static_cast<size_t>(index)], texture, pixels, src, out.w, out.h)) {
            if (index >= 0) release(slots_[static_cast<size_t>(index)]);
            SDL_RenderCopyF(renderer_, texture, &src, &dst);
            return;
        }
        bind(index, key);
        it = entries_.find(key);
    }
    it->second.lastUse = frame_;
    Slot& slot = slots_[static_cast<size_t>(it->second.slot)];
    slot.lastUse = frame_;
    const SDL_Rect part{slot.x, slot.y, out.w, out.h};
    if (kind & kPixman) {
        SDL_Rect clip{0, 0, INT_MAX / 2, INT_MAX / 2};
        if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
        SDL_RenderFlush(renderer_);  // what SDL still has queued lies under this
        blender_.draw(slot.surface, part, windowSurface(), out.x, out.y, clip, r, g, b, a, blend);
        ++blended_;
        return;
    }
    SDL_SetTextureColorMod(slot.texture, r, g, b);
    SDL_SetTextureAlphaMod(slot.texture, a);
    SDL_SetTextureBlendMode(slot.texture, blend);
    SDL_RenderCopy(renderer_, slot.texture, &part, &out);
}

int PictureCopies::place(int w, int h, int kind, uint32_t format, bool streaming) {
    const int cw = sizeClass(w);
    const int ch = sizeClass(h);
    // A kept texture serves a copy that fits in it, if it is not much larger.
    const auto fits = [&](const Slot& s) {
        return s.texture && s.w >= cw && s.h >= ch && s.w * s.h <= 2 * cw * ch && s.kind == kind &&
               s.format == format && s.streaming == streaming;
    };
    // One whose copy has not been drawn for a while: the smallest, then the longest idle.
    int best = -1;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!fits(s) || s.lastUse + (streaming ? kIdleFrames : kIdleFramesRendered) > frame_) continue;
        if (best >= 0) {
            const Slot& b = slots_[static_cast<size_t>(best)];
            if (s.w * s.h > b.w * b.h || (s.w * s.h == b.w * b.h && s.lastUse >= b.lastUse)) continue;
        }
        best = static_cast<int>(i);
    }
    if (best >= 0) return best;
    // Else room in a page, or a new texture, making room from the least recently drawn (one of the class is
    // taken as it is).
    // Up to a quarter of a page: a pop-up, a spark, a bat however wide it grows, a line of text.
    const bool paged = streaming && cw <= kPageSide && ch <= kPageSide / 2 &&
                       cw * ch <= kPageSide * kPageSide / 4 &&
                       maxPixels_ >= kPagesAtLeast * static_cast<size_t>(kPageSide * kPageSide);
    const size_t need = paged ? static_cast<size_t>(kPageSide * kPageSide)
                              : static_cast<size_t>(cw) * static_cast<size_t>(ch);
    for (;;) {
        if (paged) {
            if (const int carved = carve(cw, ch, kind, format); carved >= 0) return carved;
            // The pages of a kind hold the copies of a few frames, not every size it ever took.
            if (freeIdleRoom(kind, format)) continue;
        }
        if (bounded() + need <= maxPixels_) break;
        int oldest = -1;
        for (size_t i = 0; i < slots_.size(); ++i) {
            const Slot& s = slots_[i];
            if (!s.texture || s.lastUse >= frame_) continue;
            if (oldest < 0 || s.lastUse < slots_[static_cast<size_t>(oldest)].lastUse)
                oldest = static_cast<int>(i);
        }
        if (oldest < 0) return -1;
        if (fits(slots_[static_cast<size_t>(oldest)])) return oldest;
        destroy(slots_[static_cast<size_t>(oldest)]);
    }
    if (paged) {
        if (makePage(kind, format) < 0) return -1;
        return carve(cw, ch, kind, format);
    }
    Slot slot;
    slot.w = cw;
    slot.h = ch;
    slot.kind = kind;
    slot.format = format;
    slot.streaming = streaming;
    slot.texture = SDL_CreateTexture(
        renderer_, format, streaming ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, cw, ch);
    if (!slot.texture) return -1;
    SDL_SetTextureScaleMode(slot.texture, SDL_ScaleModeNearest);  // only ever drawn 1:1
    if (streaming) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(slot.texture, nullptr, &pixels, &pitch) == 0) {
            SDL_UnlockTexture(slot.texture);
            slot.surface =
                SDL_CreateRGBSurfaceWithFormatFrom(pixels, cw, ch, SDL_BITSPERPIXEL(format), pitch, format);
        }
        if (slot.surface && (kind & kPixman) && !blender_.wrap(slot.surface)) {
            SDL_FreeSurface(slot.surface);
            slot.surface = nullptr;
        }
        if (!slot.surface) {
            SDL_DestroyTexture(slot.texture);
            return -1;
        }
    }
    pixels_ += need;
    peakPixels_ = std::max(peakPixels_, pixels_);
    ++texturesMade_;
    return keep(slot);
}

int PictureCopies::keep(const Slot& slot) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].texture) {
            slots_[i] = slot;
            return static_cast<int>(i);
        }
    }
    slots_.push_back(slot);
    return static_cast<int>(slots_.size() - 1);
}

int PictureCopies::carve(int cw, int ch, int kind, uint32_t format) {
    for (size_t i = 0; i < pages_.size(); ++i) {
        Page& page = pages_[i];
        ShelfPacker::Place at;
        if (!page.texture || page.kind != kind || page.format != format || !page.room->take(cw, ch, at))
            continue;
        Slot slot;
        slot.texture = page.texture;
        slot.surface = page.surface;
        slot.w = cw;
        slot.h = ch;
        slot.x = at.x;
        slot.y = at.y;
        slot.page = static_cast<int>(i);
        slot.kind = kind;
        slot.format = format;
        slot.streaming = true;
        return keep(slot);
    }
    return -1;
}

int PictureCopies::makePage(int kind, uint32_t format) {
    Page page;
    page.kind = kind;
    page.format = format;
    page.texture = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, kPageSide, kPageSide);
    if (!page.texture) return -1;
    SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeNearest);  // only ever drawn 1:1
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(page.texture, nullptr, &pixels, &pitch) == 0) {
        SDL_UnlockTexture(page.texture);
        page.surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, kPageSide, kPageSide,
                                                          SDL_BITSPERPIXEL(format), pitch, format);
    }
    if (page.surface && (kind & kPixman) && !blender_.wrap(page.surface)) {
        SDL_FreeSurface(page.surface);
        page.surface = nullptr;
    }
    if (!page.surface) {
        SDL_DestroyTexture(page.texture);
        return -1;
    }
    page.room = std::make_unique<ShelfPacker>(kPageSide, kPageSide);
    pixels_ += static_cast<size_t>(kPageSide * kPageSide);
    peakPixels_ = std::max(peakPixels_, pixels_);
    ++texturesMade_;
    for (size_t i = 0; i < pages_.size(); ++i) {
        if (!pages_[i].texture) {
            pages_[i] = std::move(page);
            return static_cast<int>(i);
        }
    }
    pages_.push_back(std::move(page));
    return static_cast<int>(pages_.size() - 1);
}

bool PictureCopies::fill(Slot& slot, SDL_Texture* texture, SDL_Surface* source, const SDL_Rect& src, int w,
                         int h) {
    if (slot.streaming) {
        // The stretch the renderer itself makes on the way to a tinted draw (no tint, no blend), by the same
        // SDL function, straight from the picture's pixels: a plain copy at its own size.
        void* pixels = nullptr;
        int pitch = 0;
        SDL_Rect part{slot.x, slot.y, w, h};
        if (SDL_LockTexture(slot.texture, &part, &pixels, &pitch) != 0) return false;
        bool ok = true;
        if (src.w == w && src.h == h) {
            const int bytes = SDL_BYTESPERPIXEL(slot.format);
            for (int y = 0; y < h; ++y) {
                std::memcpy(
                    static_cast<Uint8*>(slot.surface->pixels) + (slot.y + y) * slot.surface->pitch +
                        slot.x * bytes,
                    static_cast<const Uint8*>(source->pixels) + (src.y + y) * source->pitch + src.x * bytes,
                    static_cast<size_t>(w * bytes));
            }
        } else {
            SDL_ScaleMode mode = SDL_ScaleModeLinear;
            SDL_GetTextureScaleMode(texture, &mode);
            SDL_Rect from = src;
            ok = (mode == SDL_ScaleModeNearest
                      ? SDL_SoftStretch(source, &from, slot.surface, &part)
                      : SDL_SoftStretchLinear(source, &from, slot.surface, &part)) == 0;
        }
        SDL_UnlockTexture(slot.texture);
        if (ok && (slot.kind & kPixman)) PixmanBlender::premultiply(slot.surface, part);
        if (ok) ++made_;
        return ok;
    }
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    bool ok = SDL_SetRenderTarget(renderer_, slot.texture) == 0;
    if (ok) {
        const SDL_Rect part{0, 0, w, h};
        ok = SDL_RenderCopy(renderer_, texture, &src, &part) == 0;
        // Switching back restores the view, clip and scale SDL kept when the target was set.
        ok = SDL_SetRenderTarget(renderer_, previous) == 0 && ok;
    }
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    if (ok) ++made_;
    return ok;
}

void PictureCopies::bind(int index, const Key& key) {
    Slot& slot = slots_[static_cast<size_t>(index)];
    // The entry's node moves to its new key: a copy made in a kept texture allocates nothing.
    Map::node_type node;
    if (slot.owned) {
        node = entries_.extract(slot.owner);
    } else if (!spare_.empty()) {
        node = std::move(spare_.back());
        spare_.pop_back();
    }
    if (node) {
        node.key() = key;
        node.mapped() = Entry{index, frame_};
        entries_.insert(std::move(node));
    } else {
        entries_.emplace(key, Entry{index, frame_});
    }
    slot.owned = true;
    slot.owner = key;
    slot.lastUse = frame_;
}

void PictureCopies::release(Slot& slot) {
    if (slot.owned) {
        Map::node_type node = entries_.extract(slot.owner);
        if (node) spare_.push_back(std::move(node));
    }
    slot.owned = false;
    slot.lastUse = 0;
}

bool PictureCopies::freeIdleRoom(int kind, uint32_t format) {
    Slot* oldest = nullptr;
    for (Slot& s : slots_) {
        if (s.page < 0 || !s.texture || s.kind != kind || s.format != format ||
            s.lastUse + kIdleFrames > frame_)
            continue;
        if (!oldest || s.lastUse < oldest->lastUse) oldest = &s;
    }
    if (!oldest) return false;
    destroy(*oldest, true);
    return true;
}

void PictureCopies::destroy(Slot& slot, bool keepPage) {
    if (!slot.texture) return;
    release(slot);
    if (slot.page >= 0) {
        // Its room goes back to the page; an empty page goes.
        Page& page = pages_[static_cast<size_t>(slot.page)];
        page.room->give({slot.x, slot.y}, slot.w);
        if (page.room->held() == 0 && !keepPage && !page.kept) {
            freeSurface(page.surface);
            SDL_DestroyTexture(page.texture);
            page = Page{};
            pixels_ -= std::min(pixels_, static_cast<size_t>(kPageSide * kPageSide));
        }
        slot = Slot{};
        return;
    }
    freeSurface(slot.surface);
    SDL_DestroyTexture(slot.texture);
    pixels_ -= std::min(pixels_, static_cast<size_t>(slot.w) * static_cast<size_t>(slot.h));
    slot = Slot{};
}

void PictureCopies::setLimit(size_t maxPixels) {
    maxPixels_ = maxPixels;
    while (bounded() > maxPixels_) {
        Slot* oldest = nullptr;
        for (Slot& s : slots_) {
            if (s.texture && (!oldest || s.lastUse < oldest->lastUse)) oldest = &s;
        }
        if (!oldest) break;
        destroy(*oldest);
    }
}

void PictureCopies::forget(SDL_Texture* texture) {
    const auto t = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
    if (t == 0) return;
    for (Slot& slot : slots_) {
        if (slot.owned && slot.owner.source == t) release(slot);
    }
    if (auto it = sourceAt_.find(t); it != sourceAt_.end()) {
        const size_t i = it->second;
        sourceAt_.erase(it);
        SDL_FreeSurface(sources_[i].surface);
        if (i + 1 != sources_.size()) {
            sources_[i] = sources_.back();
            sourceAt_[sources_[i].tag] = i;
        }
        sources_.pop_back();
    }
}

}  // namespace engine::sdl
