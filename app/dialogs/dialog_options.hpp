// CDialogOptions: the sound and music volumes, stored under plain keys and saved on close.
#pragma once

#include <string_view>

#include "app/dialogs/dialog.hpp"
#include "engine/message_table.hpp"

namespace engine {
class UISlider;
class UIText;
}  // namespace engine

class CDialogOptions : public CDialog<CDialogOptions> {
  public:
    static constexpr std::string_view SOUND_VOLUME_KEY = "Sound Volume";
    static constexpr std::string_view MUSIC_VOLUME_KEY = "Music Volume";

    // ---- Scene settings -----------------------------------------------------------------------------------
    engine::UISlider* sliderMusic = nullptr;   ///< the music volume
    engine::UISlider* sliderSounds = nullptr;  ///< the sound-effects volume
    engine::UIText* mouseCaption = nullptr;    ///< the pointer mode's button says which mode is on

    // ---- Sliding ------------------------------------------------------------------------------------------
    /// Opens without pausing, whatever bPause says, then loads the stored volumes into the sliders (without
    /// their change handlers: opening plays no sample).
    void ScrollOn(float fDelay, float fSpeed, bool bPause) override;

    // ---- Buttons and sliders ------------------------------------------------------------------------------
    /// Saves the preferences store and closes.
    void ButtonClose();
    /// Sets the effects volume, plays the ball-on-bat sound as a sample of it, and stores it.
    void OnSoundVolumeChanged();
    /// Sets the music volume and stores it.
    void OnMusicVolumeChanged();
    /// Switches the pointer mode (the bat follows a held pointer, or the mouse itself) and stores it; the
    /// dialog stays open.
    void ButtonMouse();

    /// True when the stored pointer mode is the mouse's.
    [[nodiscard]] bool MouseFollows() const;

    // ---- Engine callbacks ---------------------------------------------------------------------------------
    /// Wires the sliders' change events to the two handlers, then hides the dialog.
    void awake() override;

    static constexpr engine::MessageHandler<CDialogOptions> kMessages[] = {
        {"ButtonClose", &CDialogOptions::ButtonClose},
        {"ButtonMouse", &CDialogOptions::ButtonMouse},
        {"OnSoundVolumeChanged", &CDialogOptions::OnSoundVolumeChanged},
        {"OnMusicVolumeChanged", &CDialogOptions::OnMusicVolumeChanged}};
    ENGINE_MESSAGES(kMessages)

  private:
    void ShowMouseMode();
};
