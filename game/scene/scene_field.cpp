// The play field's fixed objects: camera, side walls, top, ground, backdrop and the controller's object.
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/physics/box_collider_2d.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"
#include "game/boundaries.hpp"
#include "game/const.hpp"
#include "game/game.hpp"
#include "game/scene/collision_layers.hpp"
#include "game/scene/game_scene.hpp"
#include "game/scene/play_field_layout.hpp"
#include "game/scene/scene_assets.hpp"
#include "visuals/backdrop.hpp"
#include "visuals/camera.hpp"

namespace game_scene {

namespace {

using namespace play_layout;

// Takes the centre in world coordinates and turns it into an offset from the object, so the object
// must already be in its final place. Moving it afterwards carries the box along.
engine::BoxCollider2D& Box(engine::GameObject& object, engine::Vec2 centre, engine::Vec2 size) {
    engine::BoxCollider2DDef def;
    def.size = size;
    def.offset = centre - object.position();
    return object.addComponent<engine::BoxCollider2D>(def);
}

// Sets the tag and layer but adds no collider; the caller adds the boxes first and then the
// component that needs their addresses.
engine::GameObject& Boundary(engine::World& world, engine::GameObject& parent, const char* szName,
                             const char* szTag, int nLayer) {
    engine::GameObject& object = world.createObject(szName, &parent);
    object.setTag(szTag);
    object.setLayer(nLayer);
    return object;
}

}  // namespace

// The camera hangs from the root, everything else from the PlayField object that carries the
// controller. The controller is created before the backdrop because the backdrop's address is
// stored in it at the end.
CGame& BuildPlayField(engine::World& world, engine::GameObject& root, CSceneAssets& assets) {
    engine::GameObject& cameraObject = world.createObject("Main Camera", &root);
    cameraObject.setTag("MainCamera");
    // Raised so that the top panel sits above the top wall instead of over the field.
    cameraObject.setPosition({0.0f, kCameraY});
    engine::Camera& camera = cameraObject.addComponent<engine::Camera>();
    // The size is half the view's height. kCameraY is worked out for a view 22.4 units high: the
    // camera at about 1.17 plus 11.2 puts the view's top near 12.37, and the panel, about 1.87
    // units high, ends at 10.5, the top wall's face. A different height here would break that fit.
    camera.setOrthographicSize(CConst::CANVAS_HEIGHT * 0.5f);
    cameraObject.addComponentWith<CCamera>([&](CCamera& fit) { fit.camera = &camera; });

    engine::GameObject& field = world.createObject("PlayField", &root);
    CGame& game = field.addComponent<CGame>();
    // A run that logs from launch brings its own log, which outlives scene loads.
    if (CEventLog::Instance() == nullptr) field.addComponent<CEventLog>();

    // Walls: one object, two boxes, so a single CSides hears both.
    const float wallHeight = kWallTop - kWallBottom;
    // Halfway between -13 and 15, so the walls are centred at y = 1 and are 28 high.
    const float wallY = (kWallTop + kWallBottom) * 0.5f;
    // Half a thickness beyond the inner face: 7 + 1 = 8, so the right box spans x from 7 to 9 and
    // the left one mirrors it.
    const float wallX = kHalfWidth + kWallThickness * 0.5f;
    engine::GameObject& sides = Boundary(world, field, "Sides", "Wall", game_layers::kWall);
    engine::BoxCollider2D& left = Box(sides, {-wallX, wallY}, {kWallThickness, wallHeight});
    engine::BoxCollider2D& right = Box(sides, {wallX, wallY}, {kWallThickness, wallHeight});
    sides.addComponentWith<CSides>([&](CSides& c) {
        c.boxCollider2DLeft = &left;
        c.boxCollider2DRight = &right;
    });

    // Reaches the walls' outer faces, 18 units in all, so top and ground overlap the walls and
    // leave no gap in the corners.
    const float width = 2.0f * (kHalfWidth + kWallThickness);
    engine::GameObject& top = Boundary(world, field, "Top", "Top", game_layers::kTop);
    // The centre lies half a thickness above the face: 11.5 for a box from 10.5 to 12.5.
    engine::BoxCollider2D& topBox = Box(top, {0.0f, kTopFace + kTopThickness * 0.5f}, {width, kTopThickness});
    top.addComponentWith<CTop>([&](CTop& c) { c.boxCollider2D = &topBox; });

    // Mirrors the top: the centre lies half a thickness below the face, at -10, for a box from -11
    // to -9.
    engine::GameObject& ground = Boundary(world, field, "Ground", "Ground", game_layers::kGround);
    engine::BoxCollider2D& groundBox =
        Box(ground, {0.0f, kGroundFace - kGroundThickness * 0.5f}, {width, kGroundThickness});
    ground.addComponentWith<CGround>([&](CGround& c) { c.boxCollider2D = &groundBox; });

    engine::GameObject& backdropObject = world.createObject("Backdrop", &field);
    backdropObject.setPosition({0.0f, kCameraY});  // fills the view, wherever the camera looks
    engine::SpriteRenderer& renderer = backdropObject.addComponent<engine::SpriteRenderer>();
    renderer.setOrder(kOrderBackdrop);
    // The first picture is set directly as well as handed to CBackdrop below; without content both
    // sprites are nullptr.
    renderer.setSprite(assets.Sprite("CBackdrop.sprite0"));
    game.backdrop = &backdropObject.addComponentWith<CBackdrop>([&](CBackdrop& b) {
        b.spriteRenderer = &renderer;
        b.sprite0 = assets.Sprite("CBackdrop.sprite0");
        b.sprite1 = assets.Sprite("CBackdrop.sprite1");
    });
    return game;
}

}  // namespace game_scene
