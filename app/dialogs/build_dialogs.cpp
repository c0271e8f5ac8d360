// The dialogs' layouts: a dark or gold panel, a headline, the level title, stars, score and buttons.
#include "app/dialogs/build_dialogs.hpp"

#include <string>

#include "app/dialogs/dialog_finale.hpp"
#include "app/dialogs/dialog_help.hpp"
#include "app/dialogs/dialog_logout.hpp"
#include "app/dialogs/dialog_lost.hpp"
#include "app/dialogs/dialog_options.hpp"
#include "app/dialogs/dialog_play.hpp"
#include "app/dialogs/dialog_quit.hpp"
#include "app/dialogs/dialog_text.hpp"
#include "app/dialogs/dialog_won.hpp"
#include "app/dialogs/dialogs.hpp"
#include "app/dialogs/slider_look.hpp"
#include "app/dialogs/star.hpp"
#include "app/dialogs/ui_particles.hpp"
#include "app/texts/player_texts.hpp"
#include "app/widgets/widgets.hpp"
#include "engine/game_object.hpp"
#include "engine/particle_effect.hpp"
#include "engine/rect_transform.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_slider.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "model/brick_kinds.hpp"
#include "model/english.hpp"
#include "model/play_messages.hpp"
#include "model/spaceship_types.hpp"

namespace {

using namespace dialog_layout;
using widgets::TextLook;

// Builds the game's dialogs as object trees under one root, each hidden or moved later by its own
// component. A builder first makes a Frame, then hangs texts, stars and buttons on the frame's
// panel, and finally adds the dialog component to the frame's root with pointers to the parts that
// change. Positions are in canvas units from the panel's centre, with y pointing up. Captions are
// translated while building, so the language has to be settled before BuildDialogs runs. CDialogs
// is added and initialised once the whole set exists.
constexpr engine::Color kCoral{1.0f, 0.55f, 0.45f, 1.0f};

/// What every dialog is made of: the sliding root, the shadow behind and the panel.
struct Frame {
    // Carries the dialog component and the size; moving it moves the shadow, backing and panel
    // together.
    engine::GameObject* root = nullptr;
    // Created fully transparent and passed to the dialog as `image` by Wire.
    engine::UIImage* shadow = nullptr;
    // Parent of the dialog's contents, so their coordinates are relative to its centre.
    engine::GameObject* panel = nullptr;
};

// Makes the parts from back to front: shadow, backing, panel. The dialog component is left to the
// caller, which adds it to `root` after the contents exist and calls Wire on it.
Frame MakeFrame(engine::World& world, engine::GameObject& parent, const SceneContent& content,
                std::string name, float fHeight, std::string_view panelKey = "CDialog.spritePanel") {
    Frame frame;
    frame.root = &world.createObject(std::move(name), &parent);
    // The same vector that Wire stores as rVectorStart, so the object already stands where the
    // dialog takes its start to be.
    frame.root->setLocalPosition(kStart);
    frame.root->addComponent<engine::RectTransform>().setSize({kPanelWidth, fHeight});
    // Named like a dialog so it keeps catching touches: nothing behind an open dialog can be pressed.
    frame.shadow = &widgets::Image(world, *frame.root, "DialogShadow", nullptr, {}, kShadowSize,
                                   {0.0f, 0.0f, 0.0f, 0.0f});
    const engine::Sprite* sprite = content.sprite(panelKey);
    // Without the panel art the frame falls back to a flat dark blue at 0.95 opacity, so the texts
    // still have a ground to stand on.
    const engine::Color colour =
        sprite != nullptr ? engine::Color{} : engine::Color{0.1f, 0.13f, 0.26f, 0.95f};
    // The panel art is glassy; laid twice it keeps its glow but the busy map behind no longer shows through.
    widgets::Image(world, *frame.root, "DialogBacking", sprite, {}, {kPanelWidth, fHeight}, colour);
    frame.panel =
        &widgets::Image(world, *frame.root, "DialogPanel", sprite, {}, {kPanelWidth, fHeight}, colour)
             .gameObject();
    return frame;
}

// Sets the fields that the dialogs have in common. Call it inside the addComponentWith callback of
// each dialog; T needs an `image` and the three rVector fields.
template <class T>
void Wire(T& dialog, const Frame& frame) {
    dialog.image = frame.shadow;
    dialog.rVectorStart = kStart;
    dialog.rVectorActive = kActive;
    dialog.rVectorFinish = kFinish;
}

// The box ends 120 units inside each panel edge. The close button is 104 wide and centred 64 from
// the edge, so it reaches 64 + 52 = 116 units in, leaving 4 units between them. Longer
// translations shrink instead of running under the button.
engine::UIText& Headline(engine::World& world, const Frame& frame, std::string_view text, float y,
                         engine::Color colour) {
    return widgets::Text(world, *frame.panel, "Headline", text, {0.0f, y}, {kPanelWidth - 240.0f, 90.0f},
                         {.fontSize = 56.0f, .bold = true, .colour = colour, .fit = engine::TextFit::Shrink});
}

// Starts with the title of level 1 as a filler; callers pass the returned text to their dialog as
// `title`. The width keeps clear of the close button, as in Headline.
engine::UIText& Title(engine::World& world, const Frame& frame, float y, float fontSize) {
    return widgets::Text(world, *frame.panel, "Title", dialog_text::LevelTitle(world.texts(), 1), {0.0f, y},
                         {kPanelWidth - 240.0f, 80.0f},
                         {.fontSize = fontSize, .bold = true, .fit = engine::TextFit::Shrink});
}

// Wider than Headline, with 60 units free at each side, so it must sit below the close button's
// corner. The returned text matters only to callers whose wording changes later.
engine::UIText& Body(engine::World& world, const Frame& frame, std::string_view text, float y) {
    // Three lines: two in English, three in the longer languages.
    return widgets::Text(world, *frame.panel, "Body", text, {0.0f, y}, {kPanelWidth - 120.0f, 150.0f},
                         {.fontSize = 40.0f, .colour = {0.85f, 0.9f, 1.0f, 1.0f}});
}

// `fHeight` must be the height given to MakeFrame, or the button leaves the top right corner. For
// a panel 820 high its centre is at y = 410 - 64 = 346.
void Close(engine::World& world, const Frame& frame, const SceneContent& content, float fHeight) {
    widgets::IconButton(world, *frame.panel, "ButtonClose", "ButtonClose",
                        {kPanelWidth * 0.5f - 64.0f, fHeight * 0.5f - 64.0f}, 104.0f,
                        content.sprite("CDialog.spriteClose"));
}

// `handler` is the name the press is known by, and `caption` must already be translated.
// BuildOptions relies on the result having a child named "Caption".
engine::GameObject& Button(engine::World& world, const Frame& frame, const SceneContent& content,
                           std::string_view handler, std::string_view caption, engine::Vec2 at, float width) {
    return widgets::Button(world, *frame.panel, handler, caption, at, width,
                           content.sprite("CDialog.spriteButton"));
}

/// A star with its burst: the burst's particles are UI images over the star.
CStar& Star(engine::World& world, engine::GameObject& parent, const SceneContent& content, std::string name,
            engine::Vec2 at, float size) {
    // May be null; the star is then drawn as a plain grey square, and the null is passed on as
    // sprite0 below.
    const engine::Sprite* empty = content.sprite("CStar.sprite0");
    engine::UIImage& image =
        widgets::Image(world, parent, std::move(name), empty, at, {size, size},
                       empty != nullptr ? engine::Color{} : engine::Color{0.3f, 0.3f, 0.4f, 1.0f});
    engine::GameObject& star = image.gameObject();
    engine::GameObject& burst = world.createObject("PickupStar", &star);
    // No area of its own: the burst is centred on the star and leaves the star's size alone.
    burst.addComponent<engine::RectTransform>().setSize({0.0f, 0.0f});
    engine::ParticleEffect& effect =
        burst.addComponentWith<engine::ParticleEffect>([size](engine::ParticleEffect& fx) {
            // Otherwise enabling the dialog would set off the burst before the star is earned.
            fx.playOnEnable = false;
            engine::EmitterSettings& s = fx.settings;
            // Particles stay relative to the star, so they travel with a dialog that is still
            // sliding.
            s.worldSpace = false;
            // Equal to maxParticles, so one burst fits in full.
            s.burstCount = 24;
            s.maxParticles = 24;
            // Speed and particle size scale with the star, which keeps the burst in proportion: a
            // 150 star gets speed 480 and start size 51, a 190 star gets 608 and 64.6.
            s.speed = size * 3.2f;
            s.speedSpread = 0.45f;
            s.drag = 2.2f;
            s.startSize = size * 0.34f;
            s.endSize = 0.0f;
            s.sizeSpread = 0.4f;
            s.lifetimeSpread = 0.3f;
            s.duration = 0.05f;
            s.startColor = {1.0f, 0.9f, 0.45f, 1.0f};
            // Fades to zero alpha while endSize shrinks to zero, so particles don't pop out of
            // sight.
            s.endColor = {1.0f, 0.6f, 0.2f, 0.0f};
            fx.setStartLifetime(0.75f);
        });
    // Ties the effect to the UI: it gets the effect that simulates the particles and the sprite to
    // draw them with. Both components sit on the same object, so the raw pointer is to a sibling.
    burst.addComponentWith<CUiParticles>([&](CUiParticles& particles) {
        particles.effect = &effect;
        particles.sprite = content.sprite("CUiParticles.spriteStar");
    });
    // Reset comes before the sprites are assigned, so it can't undo them.
    return star.addComponentWith<CStar>([&](CStar& s) {
        s.Reset();
        s.sprite0 = empty;
        s.sprite1 = content.sprite("CStar.sprite1");
    });
}

// Plain pointers to the components made by StarRow, from left to right; WireStarred copies them
// into the dialog.
struct Stars {
    CStar* star1;
    CStar* star2;
    CStar* star3;
};

// The outer stars cover x from 135 to 285 on either side and the middle one reaches 95, which
// leaves gaps of 40. With its lift of 24 the middle star's lower edge is at y - 71, close to the
// others' y - 75, so the row still looks level at the foot.
Stars StarRow(engine::World& world, const Frame& frame, const SceneContent& content, float y) {
    // The middle star is larger and stands higher, like a podium.
    return {&Star(world, *frame.panel, content, "Star1", {-210.0f, y}, 150.0f),
            &Star(world, *frame.panel, content, "Star2", {0.0f, y + 24.0f}, 190.0f),
            &Star(world, *frame.panel, content, "Star3", {210.0f, y}, 150.0f)};
}

// Returns the number, not the caption, which is fixed once built. `y` is the centre of the number;
// the caption sits 56 above it. The finale calls this twice and gets two objects named "Score", so
// keep the returned reference rather than searching by name.
engine::UIText& ScoreLine(engine::World& world, const Frame& frame, std::string_view caption, float y,
                          engine::Color colour) {
    widgets::Text(
        world, *frame.panel, "ScoreCaption", caption, {0.0f, y + 56.0f}, {kPanelWidth - 240.0f, 50.0f},
        {.fontSize = 34.0f, .bold = true, .colour = widgets::kTextCyan, .fit = engine::TextFit::Shrink});
    return widgets::Text(world, *frame.panel, "Score", "0", {0.0f, y}, {kPanelWidth - 240.0f, 80.0f},
                         {.fontSize = 68.0f, .bold = true, .colour = colour});
}

/// The play, won and hi-score dialogs carry the same title, three stars and a score.
template <class T>
void WireStarred(const Frame& frame, engine::UIText& title, const Stars& stars, engine::UIText& score) {
    // The callback captures locals by reference, so it must finish before addComponentWith
    // returns. T has to offer the title, three star and score fields besides those that Wire sets.
    frame.root->addComponentWith<T>([&](T& d) {
        Wire(d, frame);
        d.title = &title;
        d.star1 = stars.star1;
        d.star2 = stars.star2;
        d.star3 = stars.star3;
        d.score = &score;
    });
}

// Has no headline: the level title takes its place in larger type, which is why the size is a
// parameter of Title.
void BuildPlay(engine::World& world, engine::GameObject& parent, const SceneContent& content) {
    constexpr float kHeight = 820.0f;
    const Frame frame = MakeFrame(world, parent, content, "DialogPlay", kHeight);
    engine::UIText& title = Title(world, frame, 300.0f, 76.0f);
    const Stars stars = StarRow(world, frame, content, 110.0f);
    const engine::Texts& texts = world.texts();
    engine::UIText& score = ScoreLine(world, frame, texts.tr("BEST SCORE"), -110.0f, widgets::kTextLight);
    Button(world, frame, content, "ButtonPlay", texts.tr("PLAY"), {0.0f, -290.0f}, 440.0f);
    Close(world, frame, content, kHeight);
    WireStarred<CDialogPlay>(frame, title, stars, score);
}

/// The won and hi-score dialogs: the same parts in their own words and colours.
template <class T>
void BuildResult(engine::World& world, engine::GameObject& parent, const SceneContent& content,
                 std::string name, std::string_view panelKey, std::string_view headline,
                 std::string_view scoreCaption, engine::Color accent) {
    // 40 units taller than the play dialog, to make room for a headline above the level title. The
    // same constant goes to MakeFrame and Close.
    constexpr float kHeight = 860.0f;
    const Frame frame = MakeFrame(world, parent, content, std::move(name), kHeight, panelKey);
    Headline(world, frame, headline, 330.0f, accent);
    engine::UIText& title = Title(world, frame, 250.0f, 44.0f);
    const Stars stars = StarRow(world, frame, content, 70.0f);
    engine::UIText& score = ScoreLine(world, frame, scoreCaption, -140.0f, accent);
    // Each button is 380 wide and centred 215 from the middle, so its inner edge is at 215 - 190 =
    // 25 and the pair stands 50 units apart. A wider button needs a larger offset.
    Button(world, frame, content, "ButtonRetry", world.texts().tr("RETRY"), {-215.0f, -310.0f}, 380.0f);
    Button(world, frame, content, "ButtonNext", world.texts().tr("NEXT"), {215.0f, -310.0f}, 380.0f);
    Close(world, frame, content, kHeight);
    WireStarred<T>(frame, title, stars, score);
}

// Carries a reason in place of stars and score, so it is wired by hand instead of through
// WireStarred.
void BuildLost(engine::World& world, engine::GameObject& parent, const SceneContent& content) {
    constexpr float kHeight = 700.0f;
    const Frame frame = MakeFrame(world, parent, content, "DialogLost", kHeight);
    const engine::Texts& texts = world.texts();
    Headline(world, frame, texts.tr("LEVEL FAILED"), 250.0f, kCoral);
    engine::UIText& title = Title(world, frame, 160.0f, 44.0f);
    // A first wording; the dialog gets the text as `reason` so that it can be replaced.
    engine::UIText& reason = Body(world, frame, texts.tr(player_texts::kLostOutOfBalls), 0.0f);
    Button(world, frame, content, "ButtonRetry", texts.tr("RETRY"), {0.0f, -230.0f}, 440.0f);
    Close(world, frame, content, kHeight);
    frame.root->addComponentWith<CDialogLost>([&](CDialogLost& d) {
        Wire(d, frame);
        d.title = &title;
        d.reason = &reason;
    });
}

/// A labelled volume slider: the groove on the slider's object, the fill, and a knob; a clear child over
/// the whole groove takes the touches.
engine::UISlider& VolumeSlider(engine::World& world, const Frame& frame, const SceneContent& content,
                               std::string name, std::string_view label, float y) {
    // Length of the groove; the label, touch area and fill width are all derived from it.
    constexpr float kWidth = 600.0f;
    // `label` is the English text and serves twice: as the key for tr and, untranslated, as the
    // start of the object's name. "Sound" gives "SoundLabel" in any language.
    widgets::Text(world, *frame.panel, std::string(label) + "Label", world.texts().tr(label),
                  {0.0f, y + 66.0f}, {kWidth, 56.0f},
                  {.fontSize = 40.0f, .bold = true, .colour = widgets::kTextCyan})
        .setAlignment(engine::TextAlign::Left);
    engine::UIImage& track =
        widgets::Image(world, *frame.panel, std::move(name), content.sprite("CDialogOptions.spriteTrack"),
                       {0.0f, y}, {kWidth, 44.0f}, {0.05f, 0.08f, 0.2f, 1.0f});
    engine::GameObject& object = track.gameObject();
    // Starts with zero width; CSliderLook below receives its RectTransform together with the full
    // width.
    engine::UIImage& fill =
        widgets::Image(world, object, "Fill", nullptr, {}, {0.0f, 20.0f}, {0.35f, 0.82f, 1.0f, 0.9f});
    // Reaches 40 units past each end of the groove. A 96 wide knob centred at the end of the 580
    // unit span would extend to 290 + 48 = 338, still inside this area's 340, so the knob can be
    // grabbed at either extreme.
    widgets::Image(world, object, "HandleArea", nullptr, {}, {kWidth + 80.0f, 110.0f},
                   {0.0f, 0.0f, 0.0f, 0.0f});
    engine::UIImage& knob =
        widgets::Image(world, object, "Handle", content.sprite("CDialogOptions.spriteHandle"), {},
                       {96.0f, 96.0f}, {0.92f, 0.95f, 1.0f, 1.0f});
    // Sits on the groove's object, the parent of the touch area. The range is set before the look
    // is attached, so values run from 0 to 1 from the start.
    engine::UISlider& slider = object.addComponent<engine::UISlider>();
    slider.setRange(0.0f, 1.0f);
    object.addComponentWith<CSliderLook>([&](CSliderLook& look) {
        look.slider = &slider;
        look.fill = fill.gameObject().getComponent<engine::RectTransform>();
        look.handle = &knob.gameObject();
        // 10 units short of the groove at each end, so a full fill of 580 leaves a rim of the
        // track visible.
        look.fWidth = kWidth - 20.0f;
    });
    return slider;
}

void BuildOptions(engine::World& world, engine::GameObject& parent, const SceneContent& content) {
    constexpr float kHeight = 940.0f;
    const Frame frame = MakeFrame(world, parent, content, "DialogOptions", kHeight);
    Headline(world, frame, world.texts().tr("OPTIONS"), 370.0f, widgets::kTextLight);
    // The label goes in untranslated because VolumeSlider translates it and also builds a name
    // from it.
    engine::UISlider& sounds = VolumeSlider(world, frame, content, "SliderSounds", English("Sound"), 170.0f);
    engine::UISlider& music = VolumeSlider(world, frame, content, "SliderMusic", English("Music"), -30.0f);
    // Shows the drag wording at first; its caption is looked up below and given to the dialog so
    // that the wording can change.
    engine::GameObject& mouse = Button(world, frame, content, "ButtonMouse",
                                       world.texts().tr(player_texts::kMouseDrag), {0.0f, -200.0f}, 640.0f);
    // Uses the same handler name as the corner button of other dialogs, so OK closes this one and
    // no Close call is needed.
    Button(world, frame, content, "ButtonClose", world.texts().tr("OK"), {0.0f, -370.0f}, 360.0f);
    // Found by name, so renaming the child in the widget would leave mouseCaption null without an
    // error here.
    engine::GameObject* caption = mouse.findChild("Caption");
    frame.root->addComponentWith<CDialogOptions>([&](CDialogOptions& d) {
        Wire(d, frame);
        d.sliderSounds = &sounds;
        d.sliderMusic = &music;
        d.mouseCaption = caption != nullptr ? caption->getComponent<engine::UIText>() : nullptr;
    });
}

// Borrows the gold panel of the hi-score dialog. Body, stars and score are passed to the component
// to be changed later; headline, captions and hint stay as built.
void BuildFinale(engine::World& world, engine::GameObject& parent, const SceneContent& content) {
    constexpr float kHeight = 1000.0f;
    const Frame frame =
        MakeFrame(world, parent, content, "DialogFinale", kHeight, "CDialogHiScore.spritePanel");
    const engine::Texts& texts = world.texts();
    Headline(world, frame, texts.tr(player_texts::kFinaleHeadline), 400.0f, widgets::kTextGold);
    // trn gets the singular and plural forms with a count of 60, because the wording has to agree
    // with the number in languages with several plural forms.
    engine::UIText& body =
        Body(world, frame, texts.trn(player_texts::kFinaleBody.szOne, player_texts::kFinaleBody.szMany, 60),
             250.0f);
    engine::UIText& stars =
        ScoreLine(world, frame, texts.tr(player_texts::kFinaleStarsCaption), 70.0f, widgets::kTextGold);
    engine::UIText& score =
        ScoreLine(world, frame, texts.tr(player_texts::kFinaleScoreCaption), -110.0f, widgets::kTextLight);
    // The result is dropped on purpose: the hint never changes, unlike the Body text above.
    Body(world, frame, texts.tr(player_texts::kFinaleHint), -240.0f);
    Button(world, frame, content, "ButtonMap", texts.tr(player_texts::kFinaleButton), {0.0f, -390.0f},
           480.0f);
    Close(world, frame, content, kHeight);
    frame.root->addComponentWith<CDialogFinale>([&](CDialogFinale& d) {
        Wire(d, frame);
        d.body = &body;
        d.stars = &stars;
        d.score = &score;
    });
}

/// A legend entry: a picture and its name under it.
void LegendCell(engine::World& world, const Frame& frame, const engine::Sprite* sprite,
                engine::Vec2 pictureSize, std::string_view name, engine::Vec2 at, float width) {
    // `at` is the middle of the whole cell: the picture is centred 22 above it and the name 40
    // below, so the name's box ends 68 below.
    widgets::Image(world, *frame.panel, "LegendPicture", sprite, {at.x, at.y + 22.0f}, pictureSize);
    widgets::Text(
        world, *frame.panel, "LegendName", name, {at.x, at.y - 40.0f}, {width, 56.0f},
        {.fontSize = 24.0f, .bold = true, .colour = widgets::kTextCyan, .fit = engine::TextFit::Shrink});
}

// Filled from the tables of controls, brick kinds and ships, so a new table entry appears by
// itself. The section headings have fixed positions, though, and each section has limited room.
// The component needs no pointers, since nothing here changes after building.
void BuildHelp(engine::World& world, engine::GameObject& parent, const SceneContent& content) {
    constexpr float kHeight = 1400.0f;
    const Frame frame = MakeFrame(world, parent, content, "DialogHelp", kHeight);
    const engine::Texts& texts = world.texts();
    Headline(world, frame, texts.tr(player_texts::kHelpHeadline), 610.0f, widgets::kTextLight);
    // Rows step down by 84: 510, 426, 342, 258. A fifth would be centred at 174 and run into the
    // bricks heading at 160.
    float y = 510.0f;
    for (const player_texts::HelpControls& row : player_texts::kHelpControls) {
        widgets::Text(
            world, *frame.panel, "HelpInput", texts.tr(row.szInput), {-345.0f, y}, {150.0f, 60.0f},
            {.fontSize = 30.0f, .bold = true, .colour = widgets::kTextGold, .fit = engine::TextFit::Shrink})
            .setAlignment(engine::TextAlign::Left);
        widgets::Text(world, *frame.panel, "HelpHow", texts.tr(row.szHow), {100.0f, y}, {720.0f, 76.0f},
                      {.fontSize = 27.0f, .colour = {0.85f, 0.9f, 1.0f, 1.0f}})
            .setAlignment(engine::TextAlign::Left);
        y -= 84.0f;
    }

    // Every brick kind from the kinds table; the three stages of a stone share one entry.
    widgets::Text(world, *frame.panel, "HelpBricks", texts.tr(player_texts::kHelpBricks), {0.0f, 160.0f},
                  {800.0f, 50.0f}, {.fontSize = 32.0f, .bold = true});
    int cell = 0;
    for (const CBrickKinds::KIND& kind : CBrickKinds::kKinds) {
        // Skipped entries don't advance `cell`, so the grid has no holes.
        if (!CBrickKinds::IsKind(kind.colour) || kind.stage > 1) continue;
        // Digits at the end are cut for the player's name of the brick: a title "Stone1" would
        // become "Stone". The sprite key below still uses the full title.
        std::string title(kind.title);
        while (!title.empty() && title.back() >= '0' && title.back() <= '9') title.pop_back();
        const std::string name(texts.tr(player_texts::BrickName(title)));
        // Five columns, filled row by row. Cell 7 is column 2, row 1: x = -360 + 360 = 0 and y =
        // 75 - 118 = -43. Four rows fit; a fifth would be centred at -397, on top of the ships
        // heading.
        const engine::Vec2 at{-360.0f + 180.0f * static_cast<float>(cell % 5),
                              75.0f - 118.0f * static_cast<float>(cell / 5)};
        LegendCell(world, frame, content.sprite("CBrick.sprite" + std::string(kind.title) + "Big"),
                   {112.0f, 56.0f}, name, at, 176.0f);
        ++cell;
    }

    // Every power-up from the ships table.
    widgets::Text(world, *frame.panel, "HelpShips", texts.tr(player_texts::kHelpShips), {0.0f, -400.0f},
                  {860.0f, 50.0f}, {.fontSize = 30.0f, .bold = true, .fit = engine::TextFit::Shrink});
    // Ships count from 1 in the table, while sprites and columns count from 0: ship 1 uses
    // "CSpaceship.sprite0" and stands at x = -375. Six ships end at x = 375 and so centre the row;
    // another count needs a new start or step.
    for (int32_t i = 1; i <= CSpaceshipTypes::kShipCount; ++i) {
        const CSpaceshipTypes::SHIP& ship = CSpaceshipTypes::kShips[i];
        const engine::Vec2 at{-375.0f + 150.0f * static_cast<float>(i - 1), -485.0f};
        LegendCell(world, frame, content.sprite("CSpaceship.sprite" + std::to_string(i - 1)), {80.0f, 80.0f},
                   texts.tr(player_texts::ShipName(ship.name)), at, 146.0f);
    }
    // Closes through the same handler name as the corner button, as in the options dialog.
    Button(world, frame, content, "ButtonClose", texts.tr("OK"), {0.0f, -620.0f}, 360.0f);
    frame.root->addComponentWith<CDialogHelp>([&](CDialogHelp& d) { Wire(d, frame); });
}

/// A question with two answers and the close button: the quit and log-out dialogs.
template <class T>
void BuildQuestion(engine::World& world, engine::GameObject& parent, const SceneContent& content,
                   std::string name, std::string_view headline, std::string_view body,
                   std::string_view leftHandler, std::string_view leftCaption, std::string_view rightHandler,
                   std::string_view rightCaption) {
    // Handlers and captions come in left and right pairs; keep each handler next to its own
    // caption, as all of them are string views and a swap would still compile.
    constexpr float kHeight = 620.0f;
    const Frame frame = MakeFrame(world, parent, content, std::move(name), kHeight);
    Headline(world, frame, headline, 190.0f, widgets::kTextLight);
    Body(world, frame, body, 40.0f);
    Button(world, frame, content, leftHandler, leftCaption, {-215.0f, -170.0f}, 380.0f);
    Button(world, frame, content, rightHandler, rightCaption, {215.0f, -170.0f}, 380.0f);
    Close(world, frame, content, kHeight);
    frame.root->addComponentWith<T>([&](T& d) { Wire(d, frame); });
}

}  // namespace

// Returns the controller that sits on the common root, above the dialogs it manages. The build
// order sets the order of the children under that root.
CDialogs& BuildDialogs(engine::World& world, engine::GameObject& parent, const SceneContent& content) {
    engine::GameObject& root = world.createObject("Dialogs", &parent);
    root.addComponent<engine::RectTransform>().setSize({1080.0f, 1728.0f});
    BuildPlay(world, root, content);
    const engine::Texts& texts = world.texts();
    BuildResult<CDialogWon>(world, root, content, "DialogWon", "CDialog.spritePanel",
                            texts.tr("LEVEL COMPLETE"), texts.tr("SCORE"), widgets::kTextLight);
    // Differs from the won dialog in its type, name, panel art, words and accent; the layout comes
    // from the same template.
    BuildResult<CDialogHiScore>(world, root, content, "DialogHiScore", "CDialogHiScore.spritePanel",
                                texts.tr("NEW HI-SCORE!"), texts.tr("NEW BEST SCORE"), widgets::kTextGold);
    BuildLost(world, root, content);
    BuildFinale(world, root, content);
    BuildHelp(world, root, content);
    BuildOptions(world, root, content);
    // The harmless answer is on the left and the one that leaves is on the right; the log-out
    // question keeps the same order.
    BuildQuestion<CDialogQuit>(world, root, content, "DialogQuit", texts.tr("QUIT GAME?"),
                               texts.tr("Your progress is saved. See you soon!"), "ButtonResume",
                               texts.tr("RESUME"), "ButtonQuit", texts.tr("QUIT"));
    BuildQuestion<CDialogLogout>(world, root, content, "DialogLogout", texts.tr("LOG OUT?"),
                                 texts.tr("Your progress stays on this device."), "ButtonCancel",
                                 texts.tr("CANCEL"), "ButtonLogout", texts.tr("LOG OUT"));
    CDialogs& dialogs = root.addComponent<CDialogs>();
    // Comes last, when all nine dialogs stand under the root with their components wired.
    dialogs.Initialize();
    return dialogs;
}
