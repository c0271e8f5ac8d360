// Art book: lists every sprite with its world size and painter, packs them, paints each into its own atlas
// region and repeats the edge pixels into the gaps so filtering never pulls in a neighbour.
#include "visuals/art/art_book.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <thread>

#include "engine/threads.hpp"
#include "visuals/art/ad_art.hpp"
#include "visuals/art/atlas_packer.hpp"
#include "visuals/art/backdrop_art.hpp"
#include "visuals/art/brick_art.hpp"
#include "visuals/art/map_art.hpp"
#include "visuals/art/palette.hpp"
#include "visuals/art/play_art.hpp"
#include "visuals/art/resample.hpp"
#include "visuals/art/ui_art.hpp"

namespace art {

namespace {

constexpr float kBrickWidth = 1.28f, kSmallBrickWidth = 0.64f, kBrickHeight = 0.64f;
constexpr float kBallSize = 0.64f;
constexpr float kBatEndWidth = 0.32f, kBatCentreWidth = 0.64f, kBatHeight = 0.64f;
constexpr float kShipWidth = 1.28f, kShipHeight = 1.1f;
constexpr float kBulletWidth = 0.32f, kBulletHeight = 0.74f;
constexpr float kPopupGlyphHeight = 0.4f;  // about 10 px at its smallest in a 360 x 640 window

// The density the painters were drawn for: some of their lines and rims are whole pixels wide at it. A
// sprite wanted smaller is painted at this density and averaged down, so it keeps its look.
constexpr float kDesignDensity = 100.0f;

struct Job {
    std::string name;
    int w = 0, h = 0;
    std::function<void(Canvas&)> paint;
    int corner = 0;
    int designW = 0, designH = 0;  ///< painted at this size first when it is larger than w x h
};

int Pixels(float world, float ppu) {
    return std::max(1, static_cast<int>(std::lround(world * ppu)));
}

std::vector<Job> Jobs(const ArtOptions& o) {
    const float ppu = o.pixelsPerUnit;
    std::vector<Job> jobs;
    auto add = [&](std::string name, float ww, float wh, std::function<void(Canvas&)> paint) {
        jobs.push_back(Job{std::move(name), Pixels(ww, ppu), Pixels(wh, ppu), std::move(paint), 0,
                           Pixels(ww, kDesignDensity), Pixels(wh, kDesignDensity)});
    };
    for (const CBrickKinds::KIND& row : CBrickKinds::kKinds) {
        if (!CBrickKinds::IsKind(row.colour)) continue;
        const int kind = KindValue(row.colour);
        const uint32_t seed = o.seed * 1000u + static_cast<uint32_t>(kind);
        add(BrickSpriteName(kind, false), kBrickWidth, kBrickHeight,
            [kind, seed](Canvas& c) { PaintBrick(c, kind, seed); });
        add(BrickSpriteName(kind, true), kSmallBrickWidth, kBrickHeight,
            [kind, seed](Canvas& c) { PaintBrick(c, kind, seed + 500u); });
    }
    for (int colour = 1; colour <= kColours; ++colour) {
        add(BallSpriteName(colour), kBallSize, kBallSize, [colour](Canvas& c) { PaintBall(c, colour); });
        add(BatSpriteName(0, colour), kBatEndWidth, kBatHeight,
            [colour](Canvas& c) { PaintBatPiece(c, 0, colour); });
        add(BatSpriteName(1, colour), kBatCentreWidth, kBatHeight,
            [colour](Canvas& c) { PaintBatPiece(c, 1, colour); });
        add(BatSpriteName(2, colour), kBatEndWidth, kBatHeight,
            [colour](Canvas& c) { PaintBatPiece(c, 2, colour); });
    }
    for (int type = 1; type <= kSpaceshipTypes; ++type) {
        add(SpaceshipSpriteName(type), kShipWidth, kShipHeight,
            [type](Canvas& c) { PaintSpaceship(c, type); });
    }
    add(std::string(kBulletSprite), kBulletWidth, kBulletHeight, [](Canvas& c) { PaintBullet(c); });

    // Pop-ups are as wide as their text; painted large first, like the other sprites, when wanted small.
    const float glyph = kPopupGlyphHeight * ppu, designGlyph = kPopupGlyphHeight * kDesignDensity;
    auto popup = [&](std::string name, std::string text) {
        const auto size = [&text](float g, int& w, int& h) {
            const TextStyle st = PopupStyle(g);
            w = static_cast<int>(std::ceil(MeasureText(text, st))) + 2;
            h = static_cast<int>(std::ceil(TextHeight(st))) + 2;
        };
        Job job{std::move(name), 0, 0, {}};
        size(glyph, job.w, job.h);
        size(designGlyph, job.designW, job.designH);
        job.paint = [text, glyph, designGlyph, designH = job.designH](Canvas& c) {
            PaintPopup(c, text, c.h == designH ? designGlyph : glyph);
        };
        jobs.push_back(std::move(job));
    };
    for (int score = 10; score <= 100; score += 10) popup(ScoreSpriteName(score), std::to_string(score));
    popup(ScoreSpriteName(1000), "1000");
    for (int bonus = 1; bonus <= 10; ++bonus) {
        std::string text(1, 'x');
        text += std::to_string(bonus);
        popup(BonusSpriteName(bonus), text);
    }

    add(std::string(kParticleDot), 0.32f, 0.32f, [](Canvas& c) { PaintParticleDot(c); });
    add(std::string(kParticleSpark), 0.12f, 0.48f, [](Canvas& c) { PaintParticleSpark(c); });
    add(std::string(kParticleStar), 0.32f, 0.32f, [](Canvas& c) { PaintParticleStar(c); });
    const uint32_t smokeSeed = o.seed * 77u + 3u;
    add(std::string(kParticleSmoke), 0.64f, 0.64f,
        [smokeSeed](Canvas& c) { PaintParticleSmoke(c, smokeSeed); });
    // UI pieces, in canvas units: the dialog panel's width, the pill's height, the map's buttons and icons.
    // `design` is the width in play-field units the painter was drawn for; `corner` in canvas units.
    struct Piece {
        float w, h, design, corner = 0.0f;
    };
    auto ui = [&](std::string_view name, Piece p, std::function<void(Canvas&)> paint) {
        add(std::string(name), p.w * kUnitsPerCanvas, p.h * kUnitsPerCanvas, std::move(paint));
        jobs.back().designW = Pixels(p.design, kDesignDensity);
        jobs.back().designH = Pixels(p.design * p.h / p.w, kDesignDensity);
        if (p.corner > 0.0f) jobs.back().corner = Pixels(p.corner * kUnitsPerCanvas, ppu);
    };
    // Panels keep the corners they had as 6.4 x 1.6 unit pictures with 0.36 unit corners.
    constexpr float kPanelW = 920.0f;
    constexpr Piece kPanel{kPanelW, kPanelW / 4.0f, 6.4f, kPanelW * 0.36f / 6.4f};
    ui(kUiPanel, kPanel, [](Canvas& c) { PaintPanel(c); });
    ui(kUiPanelGold, kPanel, [](Canvas& c) { PaintGoldPanel(c); });
    // The shape of the panel on the sheet (1080 x 144), so it is drawn whole, never sliced.
    ui(kUiTopPanel, {1080.0f, 144.0f, 14.0f}, [](Canvas& c) { PaintTopPanel(c); });
    ui(kUiPause, {100.0f, 100.0f, 0.8f}, [](Canvas& c) { PaintPauseIcon(c); });
    // The pill's rounded ends are half its height; only its middle stretches.
    ui(kUiButton, {384.0f, 120.0f, 3.2f, 60.0f}, [](Canvas& c) { PaintButton(c); });
    ui(kUiStarLit, {190.0f, 190.0f, 0.8f}, [](Canvas& c) { PaintStarIcon(c, true); });
    ui(kUiStarUnlit, {190.0f, 190.0f, 0.8f}, [](Canvas& c) { PaintStarIcon(c, false); });
    ui(kUiClose, {104.0f, 104.0f, 1.0f}, [](Canvas& c) { PaintCloseButton(c); });
    ui(kUiOptions, {116.0f, 116.0f, 1.2f}, [](Canvas& c) { PaintOptionsIcon(c); });
    ui(kUiMore, {116.0f, 116.0f, 1.2f}, [](Canvas& c) { PaintMoreIcon(c); });
    ui(kUiHelp, {116.0f, 116.0f, 1.2f}, [](Canvas& c) { PaintHelpIcon(c); });
    ui(kUiSliderTrack, {600.0f, 50.0f, 6.0f, 25.0f}, [](Canvas& c) { PaintSliderTrack(c); });
    ui(kUiSliderHandle, {96.0f, 96.0f, 0.9f}, [](Canvas& c) { PaintSliderHandle(c); });
    ui(kMapPathDot, {28.0f, 28.0f, 0.32f}, [](Canvas& c) { PaintPathDot(c); });
    for (int stars = -1; stars <= 3; ++stars) {
        ui(LevelButtonSpriteName(stars), {190.0f, 190.0f, 2.0f},
           [stars](Canvas& c) { PaintLevelButton(c, stars); });
    }
    // House adverts and the consent screen. The banner is as large as the device's banner, which no
    // density of the play field foretells: it keeps its 728 x 90 pixels and is scaled (it never shows
    // during play).
    jobs.push_back(Job{std::string(kAdBanner), 728, 90, [](Canvas& c) { PaintAdBanner(c); }});
    ui(kAdCard, {840.0f, 1120.0f, 4.8f}, [](Canvas& c) { PaintAdCard(c); });
    ui(kAdCardShips, {840.0f, 1120.0f, 4.8f}, [](Canvas& c) { PaintAdCardShips(c); });
    ui(kAdCardStone, {840.0f, 1120.0f, 4.8f}, [](Canvas& c) { PaintAdCardStone(c); });
    ui(kAdClose, {130.0f, 130.0f, 0.8f}, [](Canvas& c) { PaintAdClose(c); });
    ui(kConsentEmblem, {300.0f, 350.0f, 2.4f}, [](Canvas& c) { PaintConsentEmblem(c); });
    return jobs;
}

// Repeats the sprite's outermost pixels into the padding around it.
void Extrude(Image& img, const SpriteEntry& e, int pad) {
    for (int y = e.y - pad; y < e.y + e.h + pad; ++y) {
        const int sy = std::clamp(y, e.y, e.y + e.h - 1);
        for (int x = e.x - pad; x < e.x + e.w + pad; ++x) {
            if (y >= e.y && y < e.y + e.h && x >= e.x && x < e.x + e.w) {
                x = e.x + e.w - 1;  // skip the inside of the row
                continue;
            }
            const int sx = std::clamp(x, e.x, e.x + e.w - 1);
            img.at(x, y) = img.at(sx, sy);
        }
    }
}

// Runs the tasks on a few threads; each task writes only its own pixels, so the result does not depend on
// the order they run in.
void RunAll(std::vector<std::function<void()>>& tasks, int threads) {
    std::atomic<size_t> next{0};
    auto worker = [&] {
        for (size_t i = next++; i < tasks.size(); i = next++) tasks[i]();
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(worker);
    worker();
    for (std::thread& t : pool) t.join();
}

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

}  // namespace

const SpriteEntry* ArtBook::Find(std::string_view name) const {
    for (const SpriteEntry& e : sprites) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

const BackdropImage* ArtBook::FindBackdrop(std::string_view name) const {
    for (const BackdropImage& b : backdrops) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

Image ArtBook::Extract(std::string_view name) const {
    const SpriteEntry* e = Find(name);
    return e ? Crop(atlas, e->x, e->y, e->w, e->h) : Image{};
}

ArtBook GenerateArt(const ArtOptions& options) {
    ArtOptions o = options;
    if (!std::isfinite(o.pixelsPerUnit))
        o.pixelsPerUnit = ArtOptions{}.pixelsPerUnit;  // a bad setting, not a crash
    o.pixelsPerUnit = std::clamp(o.pixelsPerUnit, 8.0f, 800.0f);
    o.padding = std::clamp(o.padding, 0, 16);
    const int pad = o.padding;

    std::vector<Job> jobs = Jobs(o);
    std::vector<PackItem> items;
    items.reserve(jobs.size());
    long long area = 0;
    int widest = 0;
    for (const Job& j : jobs) {
        items.push_back(PackItem{j.w + 2 * pad, j.h + 2 * pad});
        area += static_cast<long long>(j.w + 2 * pad) * (j.h + 2 * pad);
        widest = std::max(widest, j.w + 2 * pad);
    }
    const int width = std::max(NextPowerOfTwo(static_cast<int>(std::sqrt(static_cast<double>(area) * 1.1))),
                               NextPowerOfTwo(widest));
    const int height = PackAll(items, width);

    ArtBook book;
    book.atlas = Image(width, (height + 3) / 4 * 4);
    book.sprites.reserve(jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        book.sprites.push_back(SpriteEntry{jobs[i].name, items[i].x + pad, items[i].y + pad, jobs[i].w,
                                           jobs[i].h, static_cast<float>(jobs[i].w) / o.pixelsPerUnit,
                                           static_cast<float>(jobs[i].h) / o.pixelsPerUnit, jobs[i].corner});
    }

    std::vector<std::function<void()>> tasks;
    if (o.backdrops) {
        const int bw = std::clamp(o.backdropWidth, 16, 4096);
        const int bh = o.backdropHeight > 0 ? std::clamp(o.backdropHeight, 16, 8192)
                                            : static_cast<int>(std::lround(static_cast<double>(bw) * 1.6));
        book.backdrops.push_back(BackdropImage{std::string(kBackdropMenu), Image(bw, bh)});
        book.backdrops.push_back(BackdropImage{std::string(kBackdropSpace), Image(bw, bh)});
        // The backdrops are the longest tasks: start them first.
        tasks.emplace_back(
            [&book, seed = o.seed] { PaintMenuBackdrop(book.backdrops[0].image, seed + 101u); });
        tasks.emplace_back(
            [&book, seed = o.seed] { PaintSpaceBackdrop(book.backdrops[1].image, seed + 202u); });
    }
    for (size_t i = 0; i < jobs.size(); ++i) {
        tasks.emplace_back([&book, &jobs, i, pad] {
            const SpriteEntry& e = book.sprites[i];
            const Job& job = jobs[i];
            if (job.designW > e.w && job.designH > e.h) {
                Image large(job.designW, job.designH);
                Canvas c = Canvas::Of(large);
                job.paint(c);
                Downsample(large, 0, 0, large.width, large.height, book.atlas, e.x, e.y, e.w, e.h);
            } else {
                Canvas c{&book.atlas, e.x, e.y, e.w, e.h};
                job.paint(c);
            }
            if (pad > 0) Extrude(book.atlas, e, pad);
        });
    }
    const int threads = o.threads > 0 ? o.threads : static_cast<int>(std::thread::hardware_concurrency());
    RunAll(tasks, engine::kThreadsAvailable ? std::clamp(threads, 1, 8) : 1);
    return book;
}

std::string BrickSpriteName(int kind, bool small) {
    const std::string_view k = BrickKindName(kind);
    if (k.empty()) return {};
    return "brick" + std::string(k) + (small ? "Small" : "Big");
}

std::string BallSpriteName(int colour) {
    const std::string_view c = ColourName(colour);
    return c.empty() ? std::string{} : "ball" + std::string(c);
}

std::string BatSpriteName(int piece, int colour) {
    static constexpr std::string_view kPieces[] = {"batLeft", "batCentre", "batRight"};
    const std::string_view c = ColourName(colour);
    if (c.empty() || piece < 0 || piece > 2) return {};
    return std::string(kPieces[piece]) + std::string(c);
}

std::string SpaceshipSpriteName(int type) {
    const std::string_view t = SpaceshipTypeName(type);
    return t.empty() ? std::string{} : "spaceship" + std::string(t);
}

std::string ScoreSpriteName(int score) {
    if ((score >= 10 && score <= 100 && score % 10 == 0) || score == 1000)
        return "score" + std::to_string(score);
    return {};
}

std::string BonusSpriteName(int bonus) {
    return bonus >= 1 && bonus <= 10 ? "bonus" + std::to_string(bonus) : std::string{};
}

std::string LevelButtonSpriteName(int stars) {
    if (stars == -1) return "mapButtonLocked";
    return stars >= 0 && stars <= 3 ? "mapButton" + std::to_string(stars) : std::string{};
}

}  // namespace art
