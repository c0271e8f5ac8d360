// CMuteKey.
#include "app/flow/mute_key.hpp"

#include "app/widgets/widgets.hpp"
#include "audio/music_manager.hpp"
#include "audio/sound_manager.hpp"
#include "engine/game_object.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/rect_transform.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_image.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"

void CMuteKey::Apply() {
    if (CSoundManager* sound = CSoundManager::Instance()) sound->SetMuted(_bMuted);
    if (CMusicManager* music = CMusicManager::Instance()) music->SetMuted(_bMuted);
}

void CMuteKey::Toggle() {
    _bMuted = !_bMuted;
    Apply();
    if (engine::Preferences* prefs = world().preferences()) prefs->setInt(MUTED_KEY, _bMuted ? 1 : 0);
    if (noticeText != nullptr) {
        const engine::Texts& texts = world().texts();
        noticeText->setText(std::string(_bMuted ? texts.tr("SOUND OFF (M)") : texts.tr("SOUND ON")));
    }
    if (notice != nullptr) notice->setActive(true);
    _fShown = NOTICE_SECONDS;
}

void CMuteKey::start() {
    if (notice != nullptr && _fShown <= 0.0f) notice->setActive(false);
    // Muted when the game was left stays muted, silently: the notice is for the key.
    const engine::Preferences* prefs = world().preferences();
    if (prefs != nullptr && prefs->getInt(MUTED_KEY, 0) == 1) {
        _bMuted = true;
        Apply();
    }
}

void CMuteKey::update() {
    if (world().input().muteToggled) Toggle();
    // At zero or below the notice is already hidden, so idle frames stop here.
    if (_fShown <= 0.0f) return;
    _fShown -= world().clock().unscaledDeltaTime();
    if (_fShown <= 0.0f && notice != nullptr) notice->setActive(false);
}

CMuteKey& BuildMuteKey(engine::World& world, engine::GameObject& root) {
    // A dark pill at the very bottom, below the bat where a ball is already lost (the bat rests near -510
    // on the 1728-unit canvas) and clear of the dialogs' buttons; it lets touches through.
    engine::UIImage& back = widgets::Image(world, root, "MuteNotice", nullptr, {0.0f, -790.0f},
                                           {620.0f, 110.0f}, {0.02f, 0.04f, 0.12f, 0.8f});
    back.setRaycastTarget(false);
    engine::UIText& text =
        widgets::Text(world, back.gameObject(), "Caption", world.texts().tr("SOUND OFF (M)"), {0.0f, 0.0f},
                      {580.0f, 90.0f}, {.fontSize = 48.0f, .bold = true, .fit = engine::TextFit::Shrink});
    // Hidden until the key is pressed, from the very first frame.
    back.gameObject().setActive(false);
    return root.addComponentWith<CMuteKey>([&](CMuteKey& key) {
        key.notice = &back.gameObject();
        key.noticeText = &text;
    });
}
