// CGDPR: skip or ask, and keep the answer on disk as soon as it is given.
#include "app/consent/gdpr.hpp"

#include <string>

#include "app/consent/consent_languages.hpp"
#include "engine/device.hpp"
#include "engine/prefs/preferences.hpp"
#include "engine/texts/texts.hpp"
#include "engine/ui_text.hpp"
#include "engine/world.hpp"
#include "events/event_log.hpp"

namespace App {

bool CGDPR::HasAnswer(std::string_view szStored) {
    return szStored == ANSWER_YES || szStored == ANSWER_NO;
}

void CGDPR::awake() {
    const engine::Device& device = world().device();
    if (_textAppName != nullptr) _textAppName->setText(device.productName());
    const std::string& language = world().texts().language();
    const engine::Preferences* store = world().preferences();
    const bool answered = store != nullptr && HasAnswer(store->getString(KEY));
    asking_ = IsConsentLanguage(language) && !answered;
    CEventLog::Emit("consent", {{"language", language}, {"asked", asking_}});
    if (!asking_) LoadNextSceen();
}

void CGDPR::OnClickYes() {
    Answer(ANSWER_YES);
}

void CGDPR::OnClickNo() {
    Answer(ANSWER_NO);
}

void CGDPR::Answer(std::string_view szAnswer) {
    // The first press decides; a second one before the next scene arrives changes nothing.
    if (!asking_) return;
    asking_ = false;
    if (engine::Preferences* store = world().preferences()) {
        store->setString(KEY, szAnswer);
        // Saved at once: a player who quits on the next screen must not be asked again.
        store->save();
    }
    CEventLog::Emit("consent_answer", {{"answer", szAnswer}});
    LoadNextSceen();
}

void CGDPR::LoadNextSceen() {
    world().loadScene(NEXT_SCENE);
}

}  // namespace App
