// CApp: the two screens and the dialogs they open.
#include "app/flow/app.hpp"

#include "app/ads/adverts.hpp"
#include "app/dialogs/dialog_finale.hpp"
#include "app/dialogs/dialog_help.hpp"
#include "app/dialogs/dialog_lost.hpp"
#include "app/dialogs/dialog_options.hpp"
#include "app/dialogs/dialog_play.hpp"
#include "app/dialogs/dialog_quit.hpp"
#include "app/dialogs/dialog_won.hpp"
#include "app/links/store_links.hpp"
#include "app/map/map.hpp"
#include "app/map/panel_top.hpp"
#include "engine/game_object.hpp"
#include "events/event_log.hpp"
#include "game/game.hpp"
#include "game/levels/levels.hpp"
#include "progress/data.hpp"

namespace {

// Opening a dialog: its object first, then its slide (dialogs never pause the game).
template <class T>
void Open(float fDelay, float fSpeed) {
    // Without an instance the request is dropped, so a message whose dialog is absent opens
    // nothing.
    T* dialog = T::Instance();
    if (dialog == nullptr) return;
    dialog->gameObject().setActive(true);
    dialog->ScrollOn(fDelay, fSpeed, false);
}

// The message handlers call this before any check of their own, so an icon press that MapShown
// then turns down is still logged.
void Heard(const char* szMessage) {
    CEventLog::Emit("app_message", {{"name", szMessage}});
}

// The map's top panel lifts out over the first 0.3 s of a level: a press on its icons then is too late.
bool MapShown() {
    // StartGame deactivates the map at once while the panel is still sliding, so the map's own
    // activity tells whether the icons still count.
    const CMap* map = CMap::Instance();
    return map != nullptr && map->gameObject().activeInHierarchy();
}

int32_t CurrentLevel() {
    const CData* data = CData::Instance();
    return data != nullptr ? data->GetCurrentLevel() : 1;
}

}  // namespace

void CApp::start() {
    ShowMap();
}

// Also the launch path, so it makes no advert request of its own; it only reads how much the
// banner covers. The map is made active first and run last, after its cover is set.
void CApp::ShowMap() {
    if (CMap* map = CMap::Instance()) map->gameObject().setActive(true);
    if (CPanelMapTop* panel = CPanelMapTop::Instance()) {
        panel->gameObject().setActive(true);
        panel->ScrollOn(0.0f, 0.5f);
    }
    if (CMap* map = CMap::Instance()) {
        // The map rests with its buttons clear of the banner, which may still be loading.
        const CAdverts* adverts = CAdverts::Instance();
        map->fCoverBottom = adverts != nullptr ? adverts->BannerCover() : 0.0f;
        map->Run();
    }
}

// The banner is requested before ShowMap, which reads BannerCover for the map's resting place. The
// play field is switched off before the map comes on, so the two are not active together.
void CApp::StartMap() {
    if (CAdverts* adverts = CAdverts::Instance()) {
        adverts->ShowInterstitial();
        adverts->BannerShow();
    }
    if (CPanelGameTop* panel = CPanelGameTop::Instance()) panel->ScrollOff(0.3f);
    if (CGame* game = CGame::Instance()) game->gameObject().setActive(false);
    ShowMap();
}

// The way into play for both MessagePlay and MessageRetry; neither changes the current level, so a
// retry plays the same one again. The play field is activated before Run, which comes last, once
// the map is off and the game's panel is on its way in.
void CApp::StartGame() {
    if (CAdverts* adverts = CAdverts::Instance()) adverts->BannerHide();
    if (CPanelMapTop* panel = CPanelMapTop::Instance()) panel->ScrollOff(0.3f);
    if (CMap* map = CMap::Instance()) map->gameObject().setActive(false);
    CGame* game = CGame::Instance();
    if (game != nullptr) game->gameObject().setActive(true);
    if (CPanelGameTop* panel = CPanelGameTop::Instance()) {
        panel->gameObject().setActive(true);
        panel->ScrollOn(0.0f, 0.5f);
    }
    if (game != nullptr) game->Run();
}

void CApp::MessagePlay() {
    Heard("MessagePlay");
    StartGame();
}

void CApp::MessageRetry() {
    Heard("MessageRetry");
    StartGame();
}

void CApp::MessageNext() {
    Heard("MessageNext");
    // Without CData this is 1, and then nothing is stored below either.
    const int32_t nLevel = CurrentLevel();
    // Past the last level there is no next one: the finale says the game is finished.
    if (nLevel == LAST_LEVEL || nLevel >= static_cast<int32_t>(CLevels::data().Count())) {
        Open<CDialogFinale>(0.5f, 0.5f);
        return;
    }
    // Stored before the dialog opens, so that whatever it reads about the current level is already
    // the new one. The level itself starts only when MessagePlay arrives.
    if (CData* data = CData::Instance()) data->SetCurrentLevel(nLevel + 1);
    Open<CDialogPlay>(0.5f, 0.3f);
}

void CApp::MessageWon() {
    Heard("MessageWon");
    StartMap();
    // Only LAST_LEVEL is compared, not the number of levels: the end of a shorter set still opens
    // this dialog, and its next button then leads to the finale.
    if (CurrentLevel() != LAST_LEVEL) Open<CDialogWon>(0.5f, 0.5f);
}

void CApp::MessageHiScore() {
    Heard("MessageHiScore");
    StartMap();
    if (CurrentLevel() != LAST_LEVEL) Open<CDialogHiScore>(0.5f, 0.5f);
}

void CApp::MessageLost() {
    Heard("MessageLost");
    StartMap();
    Open<CDialogLost>(0.5f, 0.5f);
}

void CApp::MessageLevel() {
    Heard("MessageLevel");
    // No delay, unlike the 0.5 s after a won or lost level, since no switch of screens comes
    // before it.
    Open<CDialogPlay>(0.0f, 0.3f);
}

void CApp::MessageMap() {
    Heard("MessageMap");
    // Not StartMap: no interstitial is shown and the play field is left as it is.
    ShowMap();
}

void CApp::MessageIconOptions() {
    Heard("MessageIconOptions");
    if (MapShown()) Open<CDialogOptions>(0.0f, 0.3f);
}

void CApp::MessageIconMore() {
    Heard("MessageIconMore");
    if (MapShown()) CMore::Run();
}

void CApp::MessageIconHelp() {
    Heard("MessageIconHelp");
    if (MapShown()) Open<CDialogHelp>(0.0f, 0.3f);
}

void CApp::MessageQuit() {
    Heard("MessageQuit");
    Open<CDialogQuit>(1.0f, 0.3f);
}
