// CDialogOptions: sliders to the sound and music managers and the store.
#include "app/dialogs/dialog_options.hpp"

#include "app/texts/player_texts.hpp"
#include "audio/music_manager.hpp"
#include "audio/sound_manager.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/ui_slider.hpp"
#include "engine/ui_text.hpp"
#include "game/game.hpp"

void CDialogOptions::awake() {
    if (sliderSounds != nullptr) sliderSounds->setOnValueChanged([this](float) { OnSoundVolumeChanged(); });
    if (sliderMusic != nullptr) sliderMusic->setOnValueChanged([this](float) { OnMusicVolumeChanged(); });
    // The base awake deactivates this object, so it comes after the wiring.
    CDialog::awake();
}

void CDialogOptions::ScrollOn(float fDelay, float fSpeed, bool bPause) {
    (void)bPause;
    CDialog::ScrollOn(fDelay, fSpeed, false);
    const engine::Preferences* prefs = world().preferences();
    // A volume never stored shows the one its manager plays.
    const auto stored = [prefs](std::string_view key, float fDefault) {
        // The default serves both a missing store and a key that was never written.
        return prefs != nullptr ? prefs->getFloat(key, fDefault) : fDefault;
    };
    // Notifying here would also write the default into the store as if the player had chosen it.
    if (sliderSounds != nullptr)
        sliderSounds->setValueWithoutNotify(stored(SOUND_VOLUME_KEY, CSoundManager::DEFAULT_VOLUME));
    if (sliderMusic != nullptr)
        sliderMusic->setValueWithoutNotify(stored(MUSIC_VOLUME_KEY, CMusicManager::DEFAULT_VOLUME));
    ShowMouseMode();
}

bool CDialogOptions::MouseFollows() const {
    const engine::Preferences* prefs = world().preferences();
    // Only a stored 1 means the mouse mode; a missing key, a missing store or another number reads
    // as dragging.
    return prefs != nullptr && prefs->getInt(CGame::MOUSE_FOLLOWS_KEY, 0) == 1;
}

void CDialogOptions::ShowMouseMode() {
    if (mouseCaption != nullptr)
        mouseCaption->setText(
            std::string(MouseFollows() ? player_texts::kMouseFollow : player_texts::kMouseDrag));
}

void CDialogOptions::ButtonMouse() {
    // Answer would close the dialog, so this handler only reads the latch and never sets it: the
    // mode can be switched repeatedly until a closing press.
    if (bResponce) return;  // closing already
    if (engine::Preferences* prefs = world().preferences())
        prefs->setInt(CGame::MOUSE_FOLLOWS_KEY, MouseFollows() ? 0 : 1);
    // The caption is read back from the store, so without one it keeps showing the drag mode.
    ShowMouseMode();
}

void CDialogOptions::ButtonClose() {
    Answer([this] {
        // The handlers only set values as they change; the save is left to this one closing press,
        // which the back key also reaches.
        if (engine::Preferences* prefs = world().preferences()) prefs->save();
    });
}

void CDialogOptions::OnSoundVolumeChanged() {
    // The handler can also be called by message name, without a slider having been wired.
    if (sliderSounds == nullptr) return;
    const float fVolume = sliderSounds->value();
    if (CSoundManager* sound = CSoundManager::Instance()) {
        // The volume is set before the sample plays, so the sample is heard at the new level.
        sound->Volume(fVolume);
        sound->Play(sound->audioClipBallHitBat, true, false);
    }
    if (engine::Preferences* prefs = world().preferences()) prefs->setFloat(SOUND_VOLUME_KEY, fVolume);
}

void CDialogOptions::OnMusicVolumeChanged() {
    if (sliderMusic == nullptr) return;
    const float fVolume = sliderMusic->value();
    // No sample here, unlike the effects; the value is stored even when there is no manager to
    // apply it.
    if (CMusicManager* music = CMusicManager::Instance()) music->Volume(fVolume);
    if (engine::Preferences* prefs = world().preferences()) prefs->setFloat(MUSIC_VOLUME_KEY, fVolume);
}
